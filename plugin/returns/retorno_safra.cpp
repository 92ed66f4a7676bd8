// The Safra return's positions and decisions.
//
// A rejected line is rejected whatever its reason fields hold: its codes are the
// occurrence and the reasons it gives, never a "00" that would read as paid.
#include "plugin/returns/retorno_safra.h"

#include <memory>

#include "platform/db/field.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"
#include "platform/ui/application.h"
#include "plugin/common/texto.h"
#include "plugin/returns/itens_e_transferencias.h"
#include "plugin/returns/registro.h"

namespace kelto::retorno {
namespace {

using platform::db::Dataset;

// Added to 50 in both DataCurta calls of this file, so the year handed over is a fixed 2050 and
// not today's.
constexpr int kAnoAtual = 2000;  // DDMMAA dates are of the years 2000-2099

// The kind's positions: bank, agency, account, document and paid amounts, payment date
// (0 where the kind has none).
struct Posicoes {
  // Positions count from 1. The widths are not kept here: the readers use 3 for the bank, 7 for
  // the agency, 10 for the account, 13 for an amount and 6 for the date.
  int banco, agencia, conta, valor_documento, valor_pago, data_pagamento;
};
// Gives nullptr for a kind other than C, L or K, which the callers must test. The tables are
// static, so the pointer stays valid after the return.
const Posicoes* PosicoesDoTipo(const std::string& tipo) {
  // Both amounts come from 153, so the paid amount equals the document's. With no date position, a
  // line of this kind gets no OK from Situacao.
  static const Posicoes c{127, 346, 353, 153, 153, 0};
  static const Posicoes l{247, 250, 260, 153, 218, 385};
  static const Posicoes k{0, 0, 0, 358, 358, 371};
  if (tipo == "C") return &c;
  if (tipo == "L") return &l;
  if (tipo == "K") return &k;
  return nullptr;
}

// An amount that is 0 when empty or not a number.
double ValorOuZero(const std::string& texto) {
  try {
    // Valor reports a bad number with ConversionError. Caught here, it costs the row its amount
    // and does not stop the load; other exceptions still pass.
    return Valor(texto);
  } catch (const platform::ConversionError&) {
    return 0;
  }
}

// The payment number at 39-62, 0 when it is not a number.
std::int64_t NumeroPagamento(const LinhaRetorno& linha) {
  try {
    // Going through an integer drops the field's leading zeros: twenty-four characters ending in
    // 000457 give 457.
    return platform::sys::StrToInt64(linha.Texto(39, 24));
  } catch (const platform::ConversionError&) {
    return 0;
  }
}

// An unknown kind and a kind without a date both give an empty text, which Situacao treats like a
// date field left blank.
std::string DataDoTipo(const LinhaRetorno& linha) {
  const Posicoes* p = PosicoesDoTipo(linha.Texto(108, 1));
  return p == nullptr || p->data_pagamento == 0 ? std::string() : linha.Texto(p->data_pagamento, 6);
}

}  // namespace

bool OcorrenciaDeRejeicao(const std::string& ocorrencia) {
  // The comparison is exact, on both characters. 17 and 18 are not in the list, so such lines go
  // on to be judged by their payment date.
  static const char* const kRejeicoes[] = {"11", "12", "13", "14", "15", "16", "19", "20", "21"};
  for (const char* r : kRejeicoes) {
    if (ocorrencia == r) return true;
  }
  return false;
}

void LeiauteRetornoSafra::Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) {
  // Reading the header here also moves the file past it, so the header does not come up as a
  // detail, which Classificar would make of it.
  LinhaRetorno header;
  arquivo.Ler(header);
  if (header.Texto(2, 1) == "1") {
    platform::ui::GetApplication().MessageWarning("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!");
    platform::Abort();
  }
  // Preencher and Situacao reach their columns through colunas_, so this must have run before
  // either of them.
  colunas_.Resolver(janela.Q_Retorno);
}

TipoLinha LeiauteRetornoSafra::Classificar(const LinhaRetorno& /*linha*/) { return TipoLinha::kDetalhe; }

const std::vector<std::string>& LeiauteRetornoSafra::ConsultaItem() const { return ConsultaItemOuTransferencia(); }

std::string LeiauteRetornoSafra::Chave(const LinhaRetorno& linha) const {
  // Tested before the kind and the payment number, because a transfer is matched by its own field
  // at 121-135 and needs neither.
  if (linha.Texto(38, 1) == "T") return ChaveTransferencia(linha.Texto(121, 15));
  const std::string tipo = linha.Texto(108, 1);
  const std::int64_t numero = NumeroPagamento(linha);
  // An empty key stands for "no item to look for". Zero covers both a field of zeros and one that
  // is not a number.
  if (numero <= 0 || tipo == "A" || (tipo == "K" && linha.Bytes(109, 2) == "11")) return {};
  return std::to_string(numero);
}

void LeiauteRetornoSafra::Preencher(Dataset& retorno, const LinhaRetorno& linha, const platform::db::RowLookup& item) {
  const ColunasRetorno& c = colunas_;
  // Written from the integer, so the column shows the number without leading zeros, and "0" when
  // the field holds no number.
  c(retorno, Col::kNumeroPagamento).SetAsString(std::to_string(NumeroPagamento(linha)));
  c.Texto(retorno, Col::kCgc, linha, 63, 14);
  c.Texto(retorno, Col::kNumeroTitulo, linha, 80, 10);
  c.Texto(retorno, Col::kFornecedor, linha, 296, 30);
  // A due date that cannot be read empties the column and the row goes on, whereas an unreadable
  // payment date in Situacao raises an error.
  if (const auto vencimento = DataCurta(linha.Texto(147, 6), false, kAnoAtual + 50)) {
    c(retorno, Col::kDataVencimento).SetAsDateTime(*vencimento);
  } else {
    c(retorno, Col::kDataVencimento).Clear();
  }
  const std::string tipo = linha.Texto(108, 1);
  const Posicoes* p = PosicoesDoTipo(tipo);
  if (p == nullptr) {
    c(retorno, Col::kValorDocumento).SetAsFloat(0);
    c(retorno, Col::kValorPagamento).SetAsFloat(0);
  } else {
    // Kind K has position 0 for bank, agency and account, so it must stay out of the branch that
    // reads them from the line.
    if (tipo == "K") {
      c(retorno, Col::kAgencia).SetAsString("");
      c(retorno, Col::kContaCorrente).Clear();
      c(retorno, Col::kDigitoAgencia).SetAsString("");
      c(retorno, Col::kDigitoContaCorrente).SetAsString("");
      c(retorno, Col::kCampoTotal)
          .SetAsString(c.Gravado(retorno, Col::kBanco) + "/" + c.Gravado(retorno, Col::kFornecedor));
    } else {
      c.Texto(retorno, Col::kBanco, linha, p->banco, 3);
      c.Texto(retorno, Col::kAgencia, linha, p->agencia, 7);
      c.Texto(retorno, Col::kContaCorrente, linha, p->conta, 10);
      // Joined from the columns just written, so it must follow them. Bank 123, agency 0000456 and
      // account 0000007890 give "123/0000456/0000007890".
      c(retorno, Col::kCampoTotal)
          .SetAsString(c.Gravado(retorno, Col::kBanco) + "/" + c.Gravado(retorno, Col::kAgencia) + "/" +
                       c.Gravado(retorno, Col::kContaCorrente));
    }
    c(retorno, Col::kValorDocumento).SetAsFloat(ValorOuZero(linha.Texto(p->valor_documento, 13)));
    c(retorno, Col::kValorPagamento).SetAsFloat(ValorOuZero(linha.Texto(p->valor_pago, 13)));
  }
  c(retorno, Col::kTipoDocumento).SetAsString("00");
  c(retorno, Col::kFormaPagamento).SetAsString("00");
  // Whether the row is a transfer is taken from the item found, not from the line's letter at 38.
  // A transfer is stored as "X" with modality 0.
  const bool transferencia = item.Value("tipo").AsText() == "T";
  c(retorno, Col::kTipo).SetAsString(transferencia ? "X" : linha.Texto(38, 1));
  if (transferencia) {
    c(retorno, Col::kIdTituloPagarModalidade).SetAsInteger(0);
  } else {
    c(retorno, Col::kIdTituloPagarModalidade).SetValue(item.Value("id_titulo_pagar_modalidade"));
  }
}

void LeiauteRetornoSafra::Situacao(Dataset& retorno, const LinhaRetorno& linha) {
  const ColunasRetorno& c = colunas_;
  const Col ir[] = {Col::kIr1, Col::kIr2, Col::kIr3, Col::kIr4, Col::kIr5};
  const std::string ocorrencia(linha.Bytes(109, 2));
  if (OcorrenciaDeRejeicao(ocorrencia)) {
    const std::string motivos = Aparar_Espacos(linha.Bruto(169, 105));
    const auto motivo = [&](std::size_t n) {
      // Reasons are packed three characters each, and a later one counts when its group is
      // complete. "ABCDE" gives "ABC" alone, since the second needs a length of 6; "ABCDEF" gives
      // "ABC" and "DEF".
      const bool presente = n == 0 ? !motivos.empty() : motivos.size() >= 3 * (n + 1);
      return presente ? Aparar_Espacos(motivos.substr(3 * n, 3)) : std::string();
    };
    c(retorno, ir[0]).SetAsString(ocorrencia);
    c.Texto(retorno, ir[1], linha, 166, 3);
    // IR3 to IR5 take the first three groups; further ones in the 105 characters are not stored.
    // IR1 and IR2 already hold the occurrence and the field at 166.
    for (std::size_t n = 0; n < 3; ++n) c(retorno, ir[n + 2]).SetAsString(motivo(n));
    c(retorno, Col::kSituacao).SetAsString("REJEITADO");
    c(retorno, Col::kDataPagamento).Clear();
    return;
  }
  // Set before the date is looked at, so a line that is neither rejected nor dated still leaves
  // with "00" codes, but without a situation.
  for (const Col col : ir) c(retorno, col).SetAsString("00");
  const std::string data = DataDoTipo(linha);
  if (data.empty() || data == "000000") return;
  const auto pagamento = DataCurta(data, false, kAnoAtual + 50);
  // Checked before SITUACAO is written, so a date that cannot be read does not leave the row
  // marked OK.
  if (!pagamento) throw platform::ConversionError("'" + data + "' is not a valid date");
  c(retorno, Col::kSituacao).SetAsString("OK");
  c(retorno, Col::kDataPagamento).SetAsDateTime(*pagamento);
}

void LeiauteRetornoSafra::Terminar(TF_Processar_Retorno& janela) {
  janela.b_processa.SetEnabled(janela.FlagAgendamento != 1);
}

namespace {
// The constant exists for its initialiser, which registers the layout under "safra" during static
// initialisation. The lambda builds a new object on each call, so loads do not share resolved
// columns.
const bool kRegistrado = RegistrarLeiauteRetorno("safra", [] { return std::make_unique<LeiauteRetornoSafra>(); });
}  // namespace

}  // namespace kelto::retorno
