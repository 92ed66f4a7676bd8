// HSBC's return tables for records A and J and its decisions.
#include "plugin/returns/retorno_hsbc.h"

#include <iterator>
#include <memory>

#include "platform/sys/format.h"
#include "plugin/common/texto.h"
#include "plugin/returns/registro.h"

namespace kelto::retorno {
namespace {

using platform::db::Dataset;
using platform::db::Field;

// A fixed-width field: its first column, counted from 1, and its width. A pos of 0 means the
// record has no such field; only the texto helper in Preencher tests for that, so an entry that
// may be kNada must go through it and not through Ler.
struct Posicao {
  int pos;
  int largura;
};

// One record layout as data. Classificar, Chave, Preencher and Situacao run the same code for A
// and J, and the differences sit in the two tables below.
struct Segmento {
  Posicao chave;
  Posicao numero_pagamento;
  Posicao fornecedor;
  Posicao banco;
  Posicao agencia;         // {0, 0}: empty
  Posicao conta;
  Posicao digito_conta;
  bool dados_bancarios;    // CAMPO_TOTAL: bank data; else BANCO "/" FORNECEDOR
  Posicao reais;           // the amount's whole part
  Posicao centavos;        // and its two decimals
  Posicao vencimento;
  Posicao pagamento;
};

constexpr Posicao kNada{0, 0};
//                                 key        number     supplier  bank     agency   account   digit    data   reais       cents      due       paid on
constexpr Segmento kRegistroA{   {74, 16},  {74, 16},  {44, 30}, {21, 3}, {24, 5}, {30, 12}, {42, 1}, true,  {122, 11}, {133, 2}, {94, 8},  {94, 8}};
// The amount's halves adjoin: whole part in 155-165, decimals in 166-167. J has a payment date of
// its own (145-152), while A takes due date and payment date from the same columns, 94-101.
constexpr Segmento kRegistroJ{   {183, 20}, {183, 20}, {62, 30}, {18, 3}, kNada,   kNada,    kNada,   false, {155, 11}, {166, 2}, {92, 8},  {145, 8}};

constexpr Posicao kCodigoBanco{1, 3};
constexpr Posicao kTipoRegistro{8, 1};
constexpr Posicao kTipoServico{10, 2};
constexpr Posicao kFormaPagamento{12, 2};
constexpr Posicao kSegmento{14, 1};
constexpr Posicao kOcorrencia{231, 2};
// Read from the file header only; the same columns in other records mean nothing here.
constexpr Posicao kConsistencia{181, 1};
// A transfer's reference is taken from 74-89 in both records, so for a J it differs from the
// table's own key at 183.
constexpr Posicao kChaveTransferencia{74, 16};

std::string Ler(const LinhaRetorno& linha, Posicao p) { return linha.Texto(p.pos, p.largura); }
// Whatever is not "A" gets J's table, so call this only for lines Classificar accepted as details.
const Segmento& SegmentoDa(const LinhaRetorno& linha) {
  return Ler(linha, kSegmento) == "A" ? kRegistroA : kRegistroJ;
}

// Each value is an index into both kNomes and colunas_, so a column must be added or moved in the
// enum and in the name list together.
enum Coluna {
  kTipo, kNumeroPagamento, kFornecedor, kBanco, kAgencia, kDigitoAgencia, kContaCorrente, kDigitoContaCorrente,
  kCampoTotal, kValorDocumento, kValorPagamento, kDataVencimento, kIr1, kTipoDocumento, kFormaPagamentoColuna,
  kNumeroTitulo, kIdTituloPagarModalidade, kCodigoBancoColuna, kSituacao, kDataPagamento, kQuantas,
};
constexpr const char* kNomes[] = {
    "TIPO", "NUMERO_PAGAMENTO", "FORNECEDOR", "BANCO", "AGENCIA", "DIGITO_AGENCIA", "CONTA_CORRENTE",
    "DIGITO_CONTA_CORRENTE", "CAMPO_TOTAL", "VALOR_DOCUMENTO", "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "IR1",
    "TIPO_DOCUMENTO", "FORMA_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "CODIGO_BANCO", "SITUACAO",
    "DATA_PAGAMENTO",
};
// Catches a missing or extra name, but not two names swapped: those would compile and send values
// to the wrong columns.
static_assert(std::size(kNomes) == kQuantas);

}  // namespace

void LeiauteRetornoHsbc::Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) {
  // Until a batch header is read, details count as "D", and only a reference starting with "T"
  // makes one a transfer.
  tipo_lote_ = "D";
  tipo_documento_.clear();
  forma_pagamento_.clear();
  rejeicao_ = false;
  LinhaRetorno header;
  // Reading the header here also consumes it, so the lines read afterwards start behind it.
  arquivo.Ler(header);
  flag_ = static_cast<int>(platform::sys::StrToInt64(Ler(header, kConsistencia)));
  janela.FlagAgendamento = flag_;
  janela.Label8.SetCaption(flag_ == 1 ? "Consistência de Arquivo" : "Confirmação de Pagamentos");
  // The list is rebuilt in kNomes order. Without the clear, a second call would append, and the
  // indexes would still reach the columns resolved for the earlier dataset.
  colunas_.clear();
  for (const char* nome : kNomes) colunas_.emplace_back(nome).Resolver(janela.Q_Retorno);
}

// Not a pure test: a batch header changes the state that Transferencia and Preencher use for the
// details after it. Lines must therefore be classified in file order, each before its other
// methods are called.
TipoLinha LeiauteRetornoHsbc::Classificar(const LinhaRetorno& linha) {
  const std::string tipo = Ler(linha, kTipoRegistro);
  if (tipo == "1") {
    tipo_documento_ = Ler(linha, kTipoServico);
    tipo_lote_ = tipo_documento_ == "50" ? "T" : "D";
    forma_pagamento_ = Ler(linha, kFormaPagamento);
    return TipoLinha::kPassada;
  }
  const std::string segmento = Ler(linha, kSegmento);
  return tipo == "3" && (segmento == "A" || segmento == "J") ? TipoLinha::kDetalhe : TipoLinha::kPassada;
}

// The batch's kind is enough; otherwise the mark is looked for in the record's own key field,
// which for a J is 183-202 and not the reference at 74. The empty test must come first, as front()
// on an empty string is undefined.
bool LeiauteRetornoHsbc::Transferencia(const LinhaRetorno& linha) const {
  if (tipo_lote_ == "T") return true;
  const std::string chave = Ler(linha, SegmentoDa(linha).chave);
  return !chave.empty() && (chave.front() == 'T' || chave.front() == 't');
}

// The one-row k keeps both joins optional. With 57 only the first join can match, with -57 only
// the second, which then looks for id 57; 0 matches neither. The closing where drops the row when
// both fail, so an item already marked 'O' gives no row instead of a row of nulls. The null tests
// are needed because null <> 'O' is not true in SQL.
const std::vector<std::string>& LeiauteRetornoHsbc::ConsultaItem() const {
  // The key is bound once; its sign chooses the table. Each side finds one row at most.
  static const std::vector<std::string> sql = {
      "Select /*PRG# 7328*/ 1 AS rownum, i.sequencial_titulo_pagar, i.id_titulo_pagar_modalidade, "
      "t.id_item_pagamento_transf ",
      "  from (select :sequencial AS chave) k ",
      "  left join kelto_fin.item_pagamento_eletronico i on k.chave > 0 and i.sequencial_item_pagamento = k.chave ",
      "   and (i.retorno <> 'O' or i.retorno is null) ",
      "  left join kelto_fin.item_pagamento_transferencia t on k.chave < 0 and t.id_item_pagamento_transf = -k.chave ",
      "   and (t.retorno <> 'O' or t.retorno is null) ",
      " where i.sequencial_item_pagamento is not null or t.id_item_pagamento_transf is not null ",
  };
  return sql;
}

// An ordinary payment's key is returned as it stands. For a transfer, "T000123" becomes "-000123",
// whose minus sign sends ConsultaItem's query to the transfer table.
std::string LeiauteRetornoHsbc::Chave(const LinhaRetorno& linha) const {
  if (!Transferencia(linha)) return Ler(linha, SegmentoDa(linha).chave);
  std::string chave = Ler(linha, kChaveTransferencia);
  // The mark is optional here, because in a "T" batch the line is a transfer even when its
  // reference is a bare number.
  if (!chave.empty() && (chave.front() == 'T' || chave.front() == 't')) chave.erase(0, 1);
  // Only a plain number names a transfer: "-" + anything else stays no number.
  for (const char c : chave) {
    // An empty key is returned, so a reference such as "T12A" cannot pass for transfer 12.
    if (c < '0' || c > '9') return {};
  }
  return chave.empty() ? std::string() : "-" + chave;
}

// Writes one detail into the dataset's current record. The title columns come from the row
// ConsultaItem found, the rest from the line and the batch state.
void LeiauteRetornoHsbc::Preencher(Dataset& retorno, const LinhaRetorno& linha, const platform::db::RowLookup& item) {
  const Segmento& s = SegmentoDa(linha);
  const auto coluna = [&](Coluna k) -> Field& { return colunas_[k].Em(retorno); };
  const auto texto = [&](Coluna k, Posicao p) {
    Field& campo = coluna(k);
    // Clearing is explicit, so a J leaves agency and account null instead of reading a position
    // that does not exist.
    if (p.pos == 0) {
      campo.Clear();
    } else {
      campo.SetAsString(linha.Texto(p.pos, p.largura, campo.Size()));
    }
  };
  const bool transferencia = Transferencia(linha);
  coluna(kTipo).SetAsString(transferencia ? "T" : "D");
  texto(kNumeroPagamento, s.numero_pagamento);
  texto(kFornecedor, s.fornecedor);
  texto(kBanco, s.banco);
  texto(kAgencia, s.agencia);
  texto(kContaCorrente, s.conta);
  texto(kDigitoContaCorrente, s.digito_conta);
  const auto gravado = [&](Coluna k) { return coluna(k).AsString(); };
  // Built from the columns just written, not from the line, so the texto calls above must come
  // first. For a J with bank 123 and supplier ABC it gives "123/ABC".
  coluna(kCampoTotal).SetAsString(s.dados_bancarios ? gravado(kBanco) + "/" + gravado(kAgencia) + "-" +
                                                          gravado(kDigitoAgencia) + "/" + gravado(kContaCorrente) +
                                                          "-" + gravado(kDigitoContaCorrente)
                                                    : gravado(kBanco) + "/" + gravado(kFornecedor));
  // Whole part "00000001234" and decimals "56" give 1234 + 56/100 = 1234.56. The record supplies
  // one amount, which goes to both value columns.
  const double valor = platform::sys::StrToFloat(linha.Texto(s.reais.pos, s.reais.largura)) +
                       platform::sys::StrToFloat(linha.Texto(s.centavos.pos, s.centavos.largura)) / 100;
  coluna(kValorDocumento).SetAsFloat(valor);
  coluna(kValorPagamento).SetAsFloat(valor);
  // A due date that yields no value clears the column and does not stop the load.
  if (const auto vencimento = DataOuNada(Ler(linha, s.vencimento))) {
    coluna(kDataVencimento).SetAsDateTime(*vencimento);
  } else {
    coluna(kDataVencimento).Clear();
  }
  texto(kIr1, kOcorrencia);
  coluna(kTipoDocumento).SetAsString(tipo_documento_);
  coluna(kFormaPagamentoColuna).SetAsString(forma_pagamento_);
  // The query returns columns of both tables, and those of the unmatched one are null. A transfer
  // therefore shows its own id as the title number and has no modality.
  if (transferencia) {
    coluna(kNumeroTitulo).SetAsString(item.Value("id_item_pagamento_transf").AsText());
    coluna(kIdTituloPagarModalidade).Clear();
  } else {
    coluna(kNumeroTitulo).SetAsString(item.Value("sequencial_titulo_pagar").AsText());
    coluna(kIdTituloPagarModalidade).SetValue(item.Value("id_titulo_pagar_modalidade"));
  }
}

void LeiauteRetornoHsbc::Situacao(Dataset& retorno, const LinhaRetorno& linha) {
  const auto coluna = [&](Coluna k) -> Field& { return colunas_[k].Em(retorno); };
  const std::string data = Ler(linha, SegmentoDa(linha).pagamento);
  if (data != "00000000") {
    const std::string ocorrencia = Ler(linha, kOcorrencia);
    // The accepted code depends on the file's kind: "BD" in a confirmation of payments is a
    // rejection, and so is "00" in a consistency check.
    const bool ok = flag_ == 1 ? ocorrencia == "BD" : ocorrencia == "00";
    if (ok) {
      coluna(kSituacao).SetAsString("OK");
      // The date is converted only for an accepted line, so a rejected one is recorded whatever
      // its date field holds.
      coluna(kDataPagamento).SetAsDateTime(Data(data));
    } else {
      coluna(kSituacao).SetAsString("REJEITADO");
      coluna(kDataPagamento).Clear();
      // Stays set for the rest of the file; Terminar reads it.
      rejeicao_ = true;
    }
  }
  // Outside the date test, so the bank code is written even when the situation is left unset.
  coluna(kCodigoBancoColuna).SetAsString(Ler(linha, kCodigoBanco));
}

// Call after the last detail, since the result depends on every rejection Situacao noted.
void LeiauteRetornoHsbc::Terminar(TF_Processar_Retorno& janela) {
  janela.b_processa.SetEnabled(flag_ != 1 || rejeicao_);
}

namespace {
// The constant exists for its initializer, which registers the factory under "hsbc" during static
// initialization. Each call of the factory makes a new object, so batch state is not shared
// between them.
const bool kRegistrado = RegistrarLeiauteRetorno("hsbc", [] { return std::make_unique<LeiauteRetornoHsbc>(); });
}  // namespace

}  // namespace kelto::retorno
