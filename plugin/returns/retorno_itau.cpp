// Itau's return tables, one per detail segment (and per tax block of segment N), and its
// decisions: which lines are details, payments against schedulings, the situation.
#include "plugin/returns/retorno_itau.h"

#include <iterator>
#include <memory>
#include <string_view>

#include "plugin/common/texto.h"
#include "plugin/returns/registro.h"

namespace kelto::retorno {
namespace {

using platform::db::Dataset;
using platform::db::Field;

struct Posicao {
  int pos;      // 1-based first column; 0: no position
  int largura;
};

// Where a detail segment gives each column. Agency and account are read only where the
// table has them (segment O: only for a bill of bank 341).
struct Segmento {
  Posicao chave;
  Posicao fornecedor;
  Posicao banco;
  Posicao agencia;
  Posicao digito_agencia;
  Posicao conta;
  Posicao digito_conta;
  bool dados_bancarios;  // CAMPO_TOTAL: bank data; else BANCO "/" FORNECEDOR
  Posicao valor_documento;
  Posicao valor_pagamento;
  bool valor_sem_aparar;
  Posicao vencimento;
  Posicao pagamento;
};

constexpr Posicao kNada{0, 0};

//                                       key       supplier  bank     agency    dig.ag   account   dig.   data   document  paid      raw    due       paid on
constexpr Segmento kSegmentoA{         {74, 20}, {44, 30}, {21, 3}, {24, 5},  {29, 1}, {30, 12}, {42, 1}, true,  {120, 15}, {163, 15}, false, {94, 8},  {155, 8}};
constexpr Segmento kSegmentoJ{         {183, 20}, {62, 30}, {18, 3}, kNada,   kNada,   kNada,    kNada,   false, {100, 15}, {153, 15}, true,  {92, 8},  {145, 8}};
constexpr Segmento kSegmentoO{         {175, 20}, {66, 30}, {18, 3}, kNada,   kNada,   kNada,    kNada,   false, {122, 15}, {122, 15}, false, {96, 8},  {137, 8}};
constexpr Segmento kSegmentoO341{      {175, 20}, {66, 30}, {18, 3}, {38, 4}, kNada,   {42, 7},  kNada,   true,  {122, 15}, {122, 15}, false, {96, 8},  {137, 8}};
// Segment N by its tax block (positions 18-19): principal, amount collected and dates are
// where each block has them (GPS has no due date: its collection date stands for it).
constexpr Segmento kSegmentoN01{       {196, 20}, {166, 30}, {1, 3}, kNada,   kNada,   kNada,    kNada,   true,  {44, 14},  {86, 14},  false, {100, 8}, {100, 8}};
constexpr Segmento kSegmentoN02{       {196, 20}, {166, 30}, {1, 3}, kNada,   kNada,   kNada,    kNada,   true,  {64, 14},  {106, 14}, false, {120, 8}, {128, 8}};
constexpr Segmento kSegmentoN05{       {196, 20}, {166, 30}, {1, 3}, kNada,   kNada,   kNada,    kNada,   true,  {83, 14},  {125, 14}, false, {139, 8}, {147, 8}};
constexpr Segmento kSegmentoN07{       {196, 20}, {166, 30}, {1, 3}, kNada,   kNada,   kNada,    kNada,   true,  {67, 14},  {95, 14},  false, {109, 8}, {117, 8}};

constexpr Posicao kCodigoBanco{1, 3};
constexpr Posicao kTipoRegistro{8, 1};
constexpr Posicao kFormaPagamento{12, 2};
constexpr Posicao kSegmento{14, 1};
constexpr Posicao kTributo{18, 2};
constexpr Posicao kBancoO{18, 3};
constexpr Posicao kRegistroOpcional{18, 2};  // segment J: "52" on a J-52
constexpr Posicao kCodigoBarras{18, 44};     // segment J: zeros on the J of a PIX by QR code
constexpr std::string_view kSemCodigoBarras = "00000000000000000000000000000000000000000000";
constexpr Posicao kOcorrencias[] = {{231, 2}, {233, 2}, {235, 2}, {237, 2}, {239, 2}};

std::string Ler(const LinhaRetorno& linha, Posicao p) { return linha.Texto(p.pos, p.largura); }

// REQUIRES: a detail line (Classificar).
const Segmento& SegmentoDa(const LinhaRetorno& linha) {
  const std::string segmento = Ler(linha, kSegmento);
  if (segmento == "A") return kSegmentoA;
  if (segmento == "J") return kSegmentoJ;
  if (segmento == "O") return Ler(linha, kBancoO) == "341" ? kSegmentoO341 : kSegmentoO;
  const std::string tributo = Ler(linha, kTributo);
  if (tributo == "01") return kSegmentoN01;
  if (tributo == "05") return kSegmentoN05;
  if (tributo == "07" || tributo == "08") return kSegmentoN07;
  return kSegmentoN02;
}

bool TemCodigo(const LinhaRetorno& linha, const char* codigo) {
  for (const Posicao p : kOcorrencias) {
    if (Ler(linha, p) == codigo) return true;
  }
  return false;
}

enum Coluna {
  kNumeroPagamento, kFornecedor, kBanco, kAgencia, kDigitoAgencia, kContaCorrente, kDigitoContaCorrente,
  kCampoTotal, kValorDocumento, kValorPagamento, kDataVencimento, kIr1, kIr2, kIr3, kIr4, kIr5,
  kFormaPagamentoColuna, kTipo, kTipoDocumento, kNumeroTitulo, kIdTituloPagarModalidade, kCodigoBancoColuna,
  kSituacao, kDataPagamento, kQuantas,
};
constexpr const char* kNomes[] = {
    "NUMERO_PAGAMENTO", "FORNECEDOR", "BANCO", "AGENCIA", "DIGITO_AGENCIA", "CONTA_CORRENTE",
    "DIGITO_CONTA_CORRENTE", "CAMPO_TOTAL", "VALOR_DOCUMENTO", "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "IR1", "IR2",
    "IR3", "IR4", "IR5", "FORMA_PAGAMENTO", "TIPO", "TIPO_DOCUMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE",
    "CODIGO_BANCO", "SITUACAO", "DATA_PAGAMENTO",
};
static_assert(std::size(kNomes) == kQuantas);

}  // namespace

void LeiauteRetornoItau::Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) {
  janela_ = &janela;
  forma_pagamento_.clear();
  pagamento_ = false;
  rejeicao_ = false;
  janela.FlagAgendamento = 1;
  LinhaRetorno header;
  arquivo.Ler(header);
  colunas_.clear();
  for (const char* nome : kNomes) colunas_.emplace_back(nome).Resolver(janela.Q_Retorno);
}

TipoLinha LeiauteRetornoItau::Classificar(const LinhaRetorno& linha) {
  const std::string tipo = Ler(linha, kTipoRegistro);
  if (tipo == "1") {
    forma_pagamento_ = Ler(linha, kFormaPagamento);
    return TipoLinha::kPassada;
  }
  const std::string segmento = Ler(linha, kSegmento);
  if (tipo != "3" || (segmento != "A" && segmento != "J" && segmento != "O" && segmento != "N")) {
    return TipoLinha::kPassada;
  }
  // A J-52 (payer and beneficiary) and the J of a PIX by QR code (no barcode) complete the
  // payment of the record before them: counted as payments, their codes would decide the
  // file's mode and their blank codes would reject the item the segment A paid.
  if (segmento == "J" && (Ler(linha, kRegistroOpcional) == "52" || Ler(linha, kCodigoBarras) == kSemCodigoBarras)) {
    return TipoLinha::kPassada;
  }
  pago_ = TemCodigo(linha, "00");
  agendado_ = !pago_ && TemCodigo(linha, "BD");
  pagamento_ = pagamento_ || pago_;
  janela_->FlagAgendamento = pago_ ? 0 : 1;
  janela_->Label8.SetCaption(pago_ ? "Confirmação de Pagamentos" : "Confirmação de Agendamento");
  return TipoLinha::kDetalhe;
}

const std::vector<std::string>& LeiauteRetornoItau::ConsultaItem() const {
  // The key is the item's primary key: one row at most, whose row number is 1.
  static const std::vector<std::string> sql = {
      "Select /*PRG# 7327*/ 1 AS rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade "
      "from kelto_fin.item_pagamento_eletronico ",
      " where sequencial_item_pagamento = :sequencial ",
      "   and (retorno <> 'O' or retorno is null) ",
  };
  return sql;
}

std::string LeiauteRetornoItau::Chave(const LinhaRetorno& linha) const { return Ler(linha, SegmentoDa(linha).chave); }

void LeiauteRetornoItau::Preencher(Dataset& retorno, const LinhaRetorno& linha, const platform::db::RowLookup& item) {
  const Segmento& s = SegmentoDa(linha);
  const auto coluna = [&](Coluna k) -> Field& { return colunas_[k].Em(retorno); };
  const auto texto = [&](Coluna k, Posicao p) {
    Field& campo = coluna(k);
    if (p.pos == 0) {
      campo.Clear();
    } else {
      campo.SetAsString(linha.Texto(p.pos, p.largura, campo.Size()));
    }
  };
  const auto gravado = [&](Coluna k) { return coluna(k).AsString(); };
  texto(kNumeroPagamento, s.chave);
  texto(kFornecedor, s.fornecedor);
  texto(kBanco, s.banco);
  texto(kAgencia, s.agencia);
  if (&s == &kSegmentoA) texto(kDigitoAgencia, s.digito_agencia);
  texto(kContaCorrente, s.conta);
  texto(kDigitoContaCorrente, s.digito_conta);
  coluna(kCampoTotal).SetAsString(s.dados_bancarios ? gravado(kBanco) + "/" + gravado(kAgencia) + "-" +
                                                          gravado(kDigitoAgencia) + "/" + gravado(kContaCorrente) +
                                                          "-" + gravado(kDigitoContaCorrente)
                                                    : gravado(kBanco) + "/" + gravado(kFornecedor));
  const auto valor = [&](Posicao p) {
    return Valor(s.valor_sem_aparar ? linha.Bruto(p.pos, p.largura) : linha.Texto(p.pos, p.largura));
  };
  coluna(kValorDocumento).SetAsFloat(valor(s.valor_documento));
  coluna(kValorPagamento).SetAsFloat(valor(s.valor_pagamento));
  if (const auto vencimento = DataOuNada(Ler(linha, s.vencimento))) {
    coluna(kDataVencimento).SetAsDateTime(*vencimento);
  } else {
    coluna(kDataVencimento).Clear();
  }
  const Coluna ocorrencias[] = {kIr1, kIr2, kIr3, kIr4, kIr5};
  for (std::size_t i = 0; i < std::size(ocorrencias); ++i) texto(ocorrencias[i], kOcorrencias[i]);
  coluna(kFormaPagamentoColuna).SetAsString(forma_pagamento_);
  coluna(kTipo).SetAsString("D");
  coluna(kTipoDocumento).SetAsString("00");
  coluna(kNumeroTitulo).SetAsString(item.Value("sequencial_titulo_pagar").AsText());
  coluna(kIdTituloPagarModalidade).SetValue(item.Value("id_titulo_pagar_modalidade"));
}

void LeiauteRetornoItau::Situacao(Dataset& retorno, const LinhaRetorno& linha) {
  const auto coluna = [&](Coluna k) -> Field& { return colunas_[k].Em(retorno); };
  const std::string data = Ler(linha, SegmentoDa(linha).pagamento);
  if (data != "00000000") {
    if (pago_ || agendado_) {
      coluna(kSituacao).SetAsString("OK");
      coluna(kDataPagamento).SetAsDateTime(Data(data));
    } else {
      coluna(kSituacao).SetAsString("REJEITADO");
      coluna(kDataPagamento).Clear();
      rejeicao_ = true;
    }
  }
  coluna(kCodigoBancoColuna).SetAsString(Ler(linha, kCodigoBanco));
}

void LeiauteRetornoItau::Terminar(TF_Processar_Retorno& janela) {
  if (pagamento_) {
    janela.FlagAgendamento = 0;
    janela.b_processa.SetEnabled(true);
  } else {
    janela.FlagAgendamento = 1;
    janela.b_processa.SetEnabled(rejeicao_);
  }
}

namespace {
const bool kRegistrado = RegistrarLeiauteRetorno("itau", [] { return std::make_unique<LeiauteRetornoItau>(); });
}  // namespace

}  // namespace kelto::retorno
