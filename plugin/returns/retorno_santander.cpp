// Santander's return tables, one per detail segment, and its decisions.
#include "plugin/returns/retorno_santander.h"

#include <memory>

#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "plugin/common/texto.h"
#include "plugin/returns/registro.h"

namespace kelto::retorno {
namespace {

using namespace tabela;

constexpr Conversao kTexto = Conversao::kTexto;
constexpr Conversao kDigitos = Conversao::kDigitos;
constexpr Conversao kValor = Conversao::kValor;
// Differs from kValor in the text handed to Valor: PreencherCom takes the raw field here and the
// trimmed one there.
constexpr Conversao kValorSemAparar = Conversao::kValorSemAparar;
constexpr Conversao kData = Conversao::kData;
constexpr Conversao kVazio = Conversao::kVazio;
constexpr Conversao kDadosBancarios = Conversao::kDadosBancarios;
constexpr Conversao kBancoFornecedor = Conversao::kBancoFornecedor;

constexpr Posicao kMarcaRemessa{143, 1};      // file header: "1" on a remittance
constexpr Posicao kTipoRegistro{8, 1};        // "1" batch header, "3" detail
constexpr Posicao kFormaPagamento{12, 2};     // batch header: the batch's payment method
constexpr Posicao kSegmento{14, 1};
constexpr Posicao kTipoMovimento{15, 1};      // segment J: blank on a J-52 complement
constexpr Posicao kRegistroOpcional{18, 2};   // segment J: "52" on a J-52 complement
// The same five positions that ComOcorrencias stores as IR1 to IR5. Keep the two in step, or the
// situation would rest on codes other than those the row shows.
constexpr int kOcorrencias[] = {231, 233, 235, 237, 239};

// After the letter come the key field, the payment date and the fields. The static object matters:
// Resolver and PreencherCom identify a segment by its address, so a copy would not be found.
// CAMPO_TOTAL is built from the bank, agency and account columns and must stay below them.
const Segmento& SegmentoA() {
  static const Segmento s{"A", {74, 20}, {155, 8}, ComOcorrencias({
    {  74, 20, "NUMERO_PAGAMENTO",        kDigitos},
    {  44, 30, "FORNECEDOR",              kTexto},
    {  21,  3, "BANCO",                   kTexto},
    {  24,  5, "AGENCIA",                 kTexto},
    {  29,  1, "DIGITO_AGENCIA",          kTexto},
    {  30, 12, "CONTA_CORRENTE",          kTexto},
    {  42,  1, "DIGITO_CONTA_CORRENTE",   kTexto},
    {   0,  0, "CAMPO_TOTAL",             kDadosBancarios},
    { 120, 15, "VALOR_DOCUMENTO",         kValor},
    { 163, 15, "VALOR_PAGAMENTO",         kValor},
    {  94,  8, "DATA_VENCIMENTO",         kData},
  })};
  return s;
}

// Segment I: DIGITO_AGENCIA is not set.
const Segmento& SegmentoI() {
  // One amount, at 113, serves as both document and paid value, and one date, at 128, as both due
  // and payment date. Agency and account are cleared, so CAMPO_TOTAL joins bank and supplier.
  static const Segmento s{"I", {136, 20}, {128, 8}, ComOcorrencias({
    { 136, 20, "NUMERO_PAGAMENTO",        kDigitos},
    {  33, 40, "FORNECEDOR",              kTexto},
    {   1,  3, "BANCO",                   kTexto},
    {   0,  0, "AGENCIA",                 kVazio},
    {   0,  0, "CONTA_CORRENTE",          kVazio},
    {   0,  0, "DIGITO_CONTA_CORRENTE",   kVazio},
    {   0,  0, "CAMPO_TOTAL",             kBancoFornecedor},
    { 113, 15, "VALOR_DOCUMENTO",         kValorSemAparar},
    { 113, 15, "VALOR_PAGAMENTO",         kValorSemAparar},
    { 128,  8, "DATA_VENCIMENTO",         kData},
  })};
  return s;
}

// Segment J: DIGITO_AGENCIA is not set.
const Segmento& SegmentoJ() {
  // Here the two amounts differ (100 and 153), as do the dates: 92 is the due date stored by the
  // table, 145 the payment date that Situacao reads.
  static const Segmento s{"J", {183, 20}, {145, 8}, ComOcorrencias({
    { 183, 20, "NUMERO_PAGAMENTO",        kDigitos},
    {  62, 30, "FORNECEDOR",              kTexto},
    {   1,  3, "BANCO",                   kTexto},
    {   0,  0, "AGENCIA",                 kVazio},
    {   0,  0, "CONTA_CORRENTE",          kVazio},
    {   0,  0, "DIGITO_CONTA_CORRENTE",   kVazio},
    {   0,  0, "CAMPO_TOTAL",             kBancoFornecedor},
    { 100, 15, "VALOR_DOCUMENTO",         kValorSemAparar},
    { 153, 15, "VALOR_PAGAMENTO",         kValorSemAparar},
    {  92,  8, "DATA_VENCIMENTO",         kData},
  })};
  return s;
}

const Segmento& SegmentoO() {
  // A single amount at 108 fills both value columns, while the due date (92) and the payment date
  // (100) are separate fields.
  static const Segmento s{"O", {123, 20}, {100, 8}, ComOcorrencias({
    { 123, 20, "NUMERO_PAGAMENTO",        kDigitos},
    {  62, 30, "FORNECEDOR",              kTexto},
    {   1,  3, "BANCO",                   kTexto},
    {   0,  0, "AGENCIA",                 kVazio},
    {   0,  0, "DIGITO_AGENCIA",          kVazio},
    {   0,  0, "CONTA_CORRENTE",          kVazio},
    {   0,  0, "DIGITO_CONTA_CORRENTE",   kVazio},
    {   0,  0, "CAMPO_TOTAL",             kBancoFornecedor},
    { 108, 15, "VALOR_DOCUMENTO",         kValor},
    { 108, 15, "VALOR_PAGAMENTO",         kValor},
    {  92,  8, "DATA_VENCIMENTO",         kData},
  })};
  return s;
}

const Segmento& SegmentoN() {
  // The date at 88 is both the due date and the one that decides the situation, and the amount at
  // 96 fills both value columns.
  static const Segmento s{"N", {18, 20}, {88, 8}, ComOcorrencias({
    {  18, 20, "NUMERO_PAGAMENTO",        kDigitos},
    {  58, 30, "FORNECEDOR",              kTexto},
    {   1,  3, "BANCO",                   kTexto},
    {   0,  0, "AGENCIA",                 kVazio},
    {   0,  0, "DIGITO_AGENCIA",          kVazio},
    {   0,  0, "CONTA_CORRENTE",          kVazio},
    {   0,  0, "DIGITO_CONTA_CORRENTE",   kVazio},
    {   0,  0, "CAMPO_TOTAL",             kDadosBancarios},
    {  96, 15, "VALOR_DOCUMENTO",         kValor},
    {  96, 15, "VALOR_PAGAMENTO",         kValor},
    {  88,  8, "DATA_VENCIMENTO",         kData},
  })};
  return s;
}

// The text comes back trimmed, so a one-character field holding a blank reads as empty. The J-52
// test in Classificar relies on this.
std::string Ler(const LinhaRetorno& linha, Posicao p) { return linha.Texto(p.pos, p.largura); }

// REQUIRES: Classificar found `linha` a detail.
const Segmento& SegmentoDa(const LinhaRetorno& linha) {
  // The last return takes whatever is not A, I, J or O as N. That holds for details, since
  // Classificar lets through no sixth letter.
  const std::string segmento = Ler(linha, kSegmento);
  if (segmento == "A") return SegmentoA();
  if (segmento == "I") return SegmentoI();
  if (segmento == "J") return SegmentoJ();
  if (segmento == "O") return SegmentoO();
  return SegmentoN();
}

// Looks in all five places, because a code counts wherever the bank put it and not just in the
// first.
bool AlgumaOcorrencia(const LinhaRetorno& linha, const char* codigo) {
  for (const int pos : kOcorrencias) {
    if (linha.Texto(pos, 2) == codigo) return true;
  }
  return false;
}

}  // namespace

void LeiauteRetornoSantander::Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) {
  // Kept because Classificar, which gets no window, has to change the flag and the label. The
  // window must therefore outlive the classification of the lines.
  janela_ = &janela;
  // The batch method and the payment mark belong to one file; without this reset, a second load
  // with the same object would start from the first file's values.
  forma_pagamento_.clear();
  pagamento_ = false;
  // Starts as a schedule and is turned to 0 by the first detail with "00". Being set before the
  // remittance check, it stays 1 on a refused file.
  janela.FlagAgendamento = 1;
  LinhaRetorno primeira;
  arquivo.Ler(primeira);
  if (Ler(primeira, kMarcaRemessa) == "1") {
    platform::ui::GetApplication().MessageWarning("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!");
    platform::Abort();
  }
  // Every segment SegmentoDa can return has to be listed, since PreencherCom throws for one that
  // was not resolved.
  Resolver(janela.Q_Retorno, {&SegmentoA(), &SegmentoI(), &SegmentoJ(), &SegmentoO(), &SegmentoN()});
}

// Depends on the lines coming in file order: a batch header leaves its payment method behind for
// the details that follow, up to the next batch header.
TipoLinha LeiauteRetornoSantander::Classificar(const LinhaRetorno& linha) {
  const std::string tipo_registro = Ler(linha, kTipoRegistro);
  if (tipo_registro == "1") {
    forma_pagamento_ = Ler(linha, kFormaPagamento);
    return TipoLinha::kPassada;
  }
  if (tipo_registro != "3") return TipoLinha::kPassada;
  const std::string segmento = Ler(linha, kSegmento);
  bool detalhe = segmento == "A" || segmento == "I" || segmento == "O" || segmento == "N";
  // Both signs are needed to pass a line over. A blank at 15 with "52" at 18 is a complement; "0"
  // at 15 with the same "52" is still a detail.
  if (segmento == "J") detalhe = !(Ler(linha, kTipoMovimento).empty() && Ler(linha, kRegistroOpcional) == "52");
  if (!detalhe) return TipoLinha::kPassada;
  // Decided while classifying, before the key is looked up, so a detail that matches no item also
  // turns the file into a confirmation. Later details without "00" do not turn it back.
  if (AlgumaOcorrencia(linha, "00")) {
    janela_->FlagAgendamento = 0;
    janela_->Label8.SetCaption("Confirmação de Pagamentos");
    pagamento_ = true;
  }
  return TipoLinha::kDetalhe;
}

// The null test in the query is needed: in SQL a null compared with <> is not true, so items with
// no return yet would be left out by the first condition alone.
const std::vector<std::string>& LeiauteRetornoSantander::ConsultaItem() const {
  // The key is the item's primary key: at most one row, whose row number is always 1.
  static const std::vector<std::string> sql = {
      "select 1 AS rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade ",
      " from kelto_fin.item_pagamento_eletronico                          ",
      "where sequencial_item_pagamento = :sequencial                      ",
      "   and (retorno <> 'O' or retorno is null)                       ",
  };
  return sql;
}

std::string LeiauteRetornoSantander::Chave(const LinhaRetorno& linha) const {
  const std::string chave = Ler(linha, SegmentoDa(linha).chave);
  // Must come before the digits are taken out: "T123" would otherwise become 123 and could match a
  // payment item that has that number.
  if (!chave.empty() && (chave.front() == 'T' || chave.front() == 't')) return {};
  return Apenas_Digitos(chave);
}

void LeiauteRetornoSantander::Preencher(platform::db::Dataset& retorno, const LinhaRetorno& linha,
                                        const platform::db::RowLookup& item) {
  // The payment method is the one from the latest batch header, and is empty if none has come yet.
  PreencherCom(SegmentoDa(linha), retorno, linha, item, forma_pagamento_);
}

void LeiauteRetornoSantander::Situacao(platform::db::Dataset& retorno, const LinhaRetorno& linha) {
  // The date's place depends on the segment, for example 155 on A and 145 on J, so it is taken
  // from the segment's table.
  const std::string data_pagamento = Ler(linha, SegmentoDa(linha).data_pagamento);
  if (data_pagamento == "00000000") return;
  // Tested before "BD", so a line with both codes is stored as paid and does not get AGENDAMENTO
  // 1.
  if (AlgumaOcorrencia(linha, "00")) {
    Em(retorno, tabela::Coluna::kSituacao).SetAsString("OK");
    Em(retorno, tabela::Coluna::kDataPagamento).SetAsDateTime(Data(data_pagamento));
  } else if (AlgumaOcorrencia(linha, "BD")) {
    // Scheduled by the bank: not a rejection, or the payment would be made twice.
    Em(retorno, tabela::Coluna::kSituacao).SetAsString("OK");
    Em(retorno, tabela::Coluna::kAgendamento).SetAsInteger(1);
    Em(retorno, tabela::Coluna::kDataPagamento).SetAsDateTime(Data(data_pagamento));
  } else {
    Em(retorno, tabela::Coluna::kSituacao).SetAsString("REJEITADO");
    Em(retorno, tabela::Coluna::kDataPagamento).Clear();
  }
}

void LeiauteRetornoSantander::Terminar(TF_Processar_Retorno& janela) {
  // Settles the flag from pagamento_ for the whole file, whatever order the details came in.
  janela.FlagAgendamento = pagamento_ ? 0 : 1;
  // Without a "00" the button is left as it was; it is not disabled here.
  if (pagamento_) janela.b_processa.SetEnabled(true);
}

namespace {
// The initialiser does the work: it registers the layout as "santander" during static
// initialisation. Each call of the lambda gives an object with its own state.
const bool kRegistrado =
    RegistrarLeiauteRetorno("santander", [] { return std::make_unique<LeiauteRetornoSantander>(); });
}  // namespace

}  // namespace kelto::retorno
