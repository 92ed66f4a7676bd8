// The Pag-For return's positions and decisions.
//
// The situation of each line is told by its own codes rather than by a flag of the header:
// position 68 of a Pag-For header is the file's origin, the same on every return, so a
// scheduling ("BD", "HA") is confirmed as such in any file and never shown as rejected.
#include "plugin/returns/retorno_bradesco.h"

#include <memory>

#include "platform/db/field.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "plugin/common/texto.h"
#include "plugin/returns/itens_e_transferencias.h"
#include "plugin/returns/registro.h"

namespace kelto::retorno {
namespace {

using platform::db::Dataset;

constexpr int kOrigem = 106;          // header: "0" on a remittance file
constexpr int kTipoIdentificador = 120;
constexpr int kModalidade = 264;
constexpr int kDataPagamento = 266;   // AAAAMMDD, "00000000" when none
constexpr int kOcorrencias[] = {279, 281, 283, 285, 287};

// AAAAMMDD as the DDMMAAAA the shared conversions read.
std::string DiaMesAno(const std::string& aaaammdd) {
  // A field that is not exactly eight characters, a blank one included, goes back unchanged, so
  // the substr calls never run past its end and the caller's date conversion decides what to make
  // of it.
  if (aaaammdd.size() != 8) return aaaammdd;
  // "20240315" is cut into "15", "03" and "2024" and becomes "15032024".
  return aaaammdd.substr(6, 2) + aaaammdd.substr(4, 2) + aaaammdd.substr(0, 4);
}

// A code counts in whichever of the five slots it stands, so its place among the occurrences
// carries no weight.
bool TemCodigo(const LinhaRetorno& linha, std::initializer_list<const char*> codigos) {
  for (const int pos : kOcorrencias) {
    const std::string codigo = linha.Texto(pos, 2);
    for (const char* c : codigos) {
      if (codigo == c) return true;
    }
  }
  return false;
}

}  // namespace

void LeiauteRetornoBradesco::Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) {
  // Situacao only ever raises these flags and Terminar judges the whole file by them, so they have
  // to start false for each file.
  pagos_ = agendados_ = rejeitados_ = false;
  LinhaRetorno header;
  // Reading the header here also takes it out of the file: Classificar calls every line a detail,
  // so a header left unread would be loaded as a payment.
  arquivo.Ler(header);
  if (header.Texto(kOrigem, 1) == "0") {
    platform::ui::GetApplication().MessageWarning("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!");
    platform::Abort();
  }
  colunas_.Resolver(janela.Q_Retorno);
}

TipoLinha LeiauteRetornoBradesco::Classificar(const LinhaRetorno& /*linha*/) { return TipoLinha::kDetalhe; }

const std::vector<std::string>& LeiauteRetornoBradesco::ConsultaItem() const { return ConsultaItemOuTransferencia(); }

// With a letter at 120 the number is the 15 columns after it; without one the number fills all 16,
// 120 to 135. "D4711" gives "4711", while "T12" goes through ChaveTransferencia so that it cannot
// match payment item 12.
std::string LeiauteRetornoBradesco::Chave(const LinhaRetorno& linha) const {
  const std::string tipo = linha.Texto(kTipoIdentificador, 1);
  if (tipo == "T") return ChaveTransferencia(linha.Texto(121, 15));
  if (tipo == "D") return linha.Texto(121, 15);
  return linha.Texto(120, 16);
}

void LeiauteRetornoBradesco::Preencher(Dataset& retorno, const LinhaRetorno& linha, const platform::db::RowLookup& item) {
  const ColunasRetorno& c = colunas_;
  c.Texto(retorno, Col::kCgc, linha, 3, 15);
  c.Texto(retorno, Col::kFornecedor, linha, 18, 30);
  c.Texto(retorno, Col::kBanco, linha, 96, 3);
  c.Texto(retorno, Col::kAgencia, linha, 99, 5);
  c.Texto(retorno, Col::kDigitoAgencia, linha, 104, 1);
  c.Texto(retorno, Col::kContaCorrente, linha, 105, 13);
  c.Texto(retorno, Col::kDigitoContaCorrente, linha, 118, 2);
  if (const auto vencimento = DataOuNada(DiaMesAno(linha.Texto(166, 8)))) {
    c(retorno, Col::kDataVencimento).SetAsDateTime(*vencimento);
  } else {
    c(retorno, Col::kDataVencimento).Clear();
  }
  c(retorno, Col::kValorDocumento).SetAsFloat(Valor(linha.Texto(195, 10)));
  c(retorno, Col::kValorPagamento).SetAsFloat(Valor(linha.Texto(205, 15)));
  c.Texto(retorno, Col::kTipoDocumento, linha, 250, 2);
  c.Texto(retorno, Col::kFormaPagamento, linha, kModalidade, 2);
  const Col ocorrencias[] = {Col::kIr1, Col::kIr2, Col::kIr3, Col::kIr4, Col::kIr5};
  // Slot k goes to column IR(k+1), so both arrays must keep five entries in the same order.
  for (int k = 0; k < 5; ++k) c.Texto(retorno, ocorrencias[k], linha, kOcorrencias[k], 2);
  c.Texto(retorno, Col::kNumeroTitulo, linha, 416, 35);
  // Built from the row's own columns, so it must come after the five bank fields are set above.
  // Bank 237, branch 1234-5 and account 6789-0 give "237/1234-5/6789-0".
  c(retorno, Col::kCampoTotal)
      .SetAsString(c.Gravado(retorno, Col::kBanco) + "/" + c.Gravado(retorno, Col::kAgencia) + "-" +
                   c.Gravado(retorno, Col::kDigitoAgencia) + "/" + c.Gravado(retorno, Col::kContaCorrente) + "-" +
                   c.Gravado(retorno, Col::kDigitoContaCorrente));
  const std::string tipo = linha.Texto(kTipoIdentificador, 1);
  const bool com_letra = tipo == "D" || tipo == "T";
  c(retorno, Col::kTipo).SetAsString(com_letra ? tipo : "X");
  c(retorno, Col::kNumeroPagamento).SetAsString(com_letra ? linha.Texto(121, 15) : linha.Texto(120, 16));
  // The matched item decides here, not the line's letter: a transfer has no modality, so the
  // column is cleared.
  if (item.Value("tipo").AsText() == "T") {
    c(retorno, Col::kIdTituloPagarModalidade).Clear();
  } else {
    c(retorno, Col::kIdTituloPagarModalidade).SetValue(item.Value("id_titulo_pagar_modalidade"));
  }
}

void LeiauteRetornoBradesco::Situacao(Dataset& retorno, const LinhaRetorno& linha) {
  const std::string data = linha.Texto(kDataPagamento, 8);
  // Without a payment date the row's situation stays as it was and no flag is raised, so such a
  // line has no say in Terminar, whatever its codes.
  if (data.empty() || data == "00000000") return;
  const bool pago = TemCodigo(linha, {"BW", "HF"});
  // Paid wins: a line carrying both "BD" and "BW" counts as a payment only.
  const bool agendado = !pago && TemCodigo(linha, {"BD", "HA"});
  if (pago || agendado) {
    colunas_(retorno, Col::kSituacao).SetAsString("OK");
    colunas_(retorno, Col::kDataPagamento).SetAsDateTime(Data(DiaMesAno(data)));
    (pago ? pagos_ : agendados_) = true;
    return;
  }
  colunas_(retorno, Col::kSituacao).SetAsString("REJEITADO");
  colunas_(retorno, Col::kDataPagamento).Clear();
  rejeitados_ = true;
}

void LeiauteRetornoBradesco::Terminar(TF_Processar_Retorno& janela) {
  // One payment is enough to make the file a payment confirmation, even among many schedulings.
  const bool agendamento = agendados_ && !pagos_;
  janela.FlagAgendamento = agendamento ? 1 : 0;
  janela.Label8.SetCaption(agendamento ? "Confirmação de Agendamento" : "Confirmação de Pagamentos");
  // Three scheduled lines alone disable the button; with one rejected line added the caption stays
  // the scheduling one but the button is enabled.
  janela.b_processa.SetEnabled(!agendamento || rejeitados_);
}

namespace {
const bool kRegistrado =
    RegistrarLeiauteRetorno("bradesco", [] { return std::make_unique<LeiauteRetornoBradesco>(); });
}  // namespace

}  // namespace kelto::retorno
