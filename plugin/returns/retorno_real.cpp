// Banco Real's return tables, one per detail segment, and its decisions.
#include "plugin/returns/retorno_real.h"

#include <memory>

#include "plugin/common/texto.h"
#include "plugin/returns/registro.h"

namespace kelto::retorno {
namespace {

using namespace tabela;

constexpr Conversao kTexto = Conversao::kTexto;
constexpr Conversao kValor = Conversao::kValor;
constexpr Conversao kValorSemAparar = Conversao::kValorSemAparar;
constexpr Conversao kData = Conversao::kData;
// This conversion and the two below go with position {0, 0} in the tables: their columns are
// emptied or composed, not read from the line.
constexpr Conversao kVazio = Conversao::kVazio;
constexpr Conversao kDadosBancarios = Conversao::kDadosBancarios;
constexpr Conversao kBancoFornecedor = Conversao::kBancoFornecedor;

constexpr Posicao kTipoRegistro{8, 1};     // "1" batch header, "3" detail
constexpr Posicao kFormaPagamento{12, 2};  // batch header: the batch's payment method
constexpr Posicao kSegmento{14, 1};
constexpr Posicao kBancoSegmentoO{18, 3};  // segment O: the bank that decides its columns
// Situacao judges a line by this first code alone.
constexpr Posicao kOcorrencia1{231, 2};

// Segment A: the payment date is read from the same field as the due date.
const Segmento& SegmentoA() {
  // The leading entries are the table's name, the key field used by Chave and the payment date
  // field used by Situacao; the column list follows. Being a function-local static, the table is
  // built on first use and keeps its address, so the pointers given to Resolver stay valid. Both
  // amounts come from 120-134.
  static const Segmento s{"A", {74, 20}, {94, 8}, ComOcorrencias({
    {  74, 20, "NUMERO_PAGAMENTO",        kTexto},
    {  44, 30, "FORNECEDOR",              kTexto},
    {  21,  3, "BANCO",                   kTexto},
    {  24,  5, "AGENCIA",                 kTexto},
    {  29,  1, "DIGITO_AGENCIA",          kTexto},
    {  30, 12, "CONTA_CORRENTE",          kTexto},
    {  42,  1, "DIGITO_CONTA_CORRENTE",   kTexto},
    {   0,  0, "CAMPO_TOTAL",             kDadosBancarios},
    { 120, 15, "VALOR_DOCUMENTO",         kValor},
    { 120, 15, "VALOR_PAGAMENTO",         kValor},
    {  94,  8, "DATA_VENCIMENTO",         kData},
  })};
  return s;
}

// Segment J: DIGITO_AGENCIA is not set.
const Segmento& SegmentoJ() {
  // Unlike segment A, the payment date (145-152) is separate from the due date (92-99). The key
  // field is also the displayed payment number, so a change of position must be made in both
  // places.
  static const Segmento s{"J", {183, 20}, {145, 8}, ComOcorrencias({
    { 183, 20, "NUMERO_PAGAMENTO",        kTexto},
    {  62, 30, "FORNECEDOR",              kTexto},
    {  18,  3, "BANCO",                   kTexto},
    {   0,  0, "AGENCIA",                 kVazio},
    {   0,  0, "CONTA_CORRENTE",          kVazio},
    {   0,  0, "DIGITO_CONTA_CORRENTE",   kVazio},
    {   0,  0, "CAMPO_TOTAL",             kBancoFornecedor},
    { 153, 15, "VALOR_DOCUMENTO",         kValorSemAparar},
    { 153, 15, "VALOR_PAGAMENTO",         kValorSemAparar},
    {  92,  8, "DATA_VENCIMENTO",         kData},
  })};
  return s;
}

// Segment O of a bill of any bank but 356.
const Segmento& SegmentoO() {
  // The fields from 92 on adjoin: due date 92-99, payment date 100-107, amount 108-122, key
  // 123-142. A wrong width in one would take in digits of the next.
  static const Segmento s{"O", {123, 20}, {100, 8}, ComOcorrencias({
    { 123, 20, "NUMERO_PAGAMENTO",        kTexto},
    {  62, 30, "FORNECEDOR",              kTexto},
    {  18,  3, "BANCO",                   kTexto},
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

// Segment O of a bill of bank 356: its barcode carries the branch and the account.
const Segmento& SegmentoO356() {
  // Differs from SegmentoO only in the agency (38-41), the account (42-48) and CAMPO_TOTAL, which
  // is composed from bank data instead of the supplier. Key, dates and amount must stay equal in
  // both tables.
  static const Segmento s{"O (356)", {123, 20}, {100, 8}, ComOcorrencias({
    { 123, 20, "NUMERO_PAGAMENTO",        kTexto},
    {  62, 30, "FORNECEDOR",              kTexto},
    {  18,  3, "BANCO",                   kTexto},
    {  38,  4, "AGENCIA",                 kTexto},
    {   0,  0, "DIGITO_AGENCIA",          kVazio},
    {  42,  7, "CONTA_CORRENTE",          kTexto},
    {   0,  0, "DIGITO_CONTA_CORRENTE",   kVazio},
    {   0,  0, "CAMPO_TOTAL",             kDadosBancarios},
    { 108, 15, "VALOR_DOCUMENTO",         kValor},
    { 108, 15, "VALOR_PAGAMENTO",         kValor},
    {  92,  8, "DATA_VENCIMENTO",         kData},
  })};
  return s;
}

// Segment N: BANCO is the file's bank.
const Segmento& SegmentoN() {
  // The key starts at 18, where segments J and O have the bank. One field, 88-95, serves as due
  // date and payment date, and both amounts come from 96-110.
  static const Segmento s{"N", {18, 20}, {88, 8}, ComOcorrencias({
    {  18, 20, "NUMERO_PAGAMENTO",        kTexto},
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

std::string Ler(const LinhaRetorno& linha, Posicao p) { return linha.Texto(p.pos, p.largura); }

// REQUIRES: Classificar found `linha` a detail.
const Segmento& SegmentoDa(const LinhaRetorno& linha) {
  // The segment must be known before columns 18-20 are looked at: they hold the bank in segment O,
  // but the start of the item key in segment N.
  const std::string segmento = Ler(linha, kSegmento);
  if (segmento == "A") return SegmentoA();
  if (segmento == "J") return SegmentoJ();
  if (segmento == "N") return SegmentoN();
  // Segment O is the fallback, so a line of any other segment would be read with its columns. A
  // segment newly accepted by Classificar needs its own test above.
  return Ler(linha, kBancoSegmentoO) == "356" ? SegmentoO356() : SegmentoO();
}

}  // namespace

// Prepares for one file: clears the batch's payment method, passes over the first line and fixes
// the mode. That mode is a confirmation of payments whatever the file holds; no later method here
// changes it.
void LeiauteRetornoReal::Iniciar(TF_Processar_Retorno& janela, ArquivoRetorno& arquivo) {
  forma_pagamento_.clear();
  LinhaRetorno primeira;
  // The content is not used, but the read moves the file past its header.
  arquivo.Ler(primeira);
  janela.FlagAgendamento = 0;
  janela.Label8.SetCaption("Confirmação de Pagamentos");
  // All tables SegmentoDa can return must be listed, including both variants of segment O. A new
  // table has to be added here as well as there.
  Resolver(janela.Q_Retorno, {&SegmentoA(), &SegmentoJ(), &SegmentoO(), &SegmentoO356(), &SegmentoN()});
}

// Besides sorting lines, it keeps the payment method of the latest batch header, which Preencher
// writes into each detail that follows. Lines must come in file order, or details would get
// another batch's method.
TipoLinha LeiauteRetornoReal::Classificar(const LinhaRetorno& linha) {
  const std::string tipo_registro = Ler(linha, kTipoRegistro);
  if (tipo_registro == "1") {
    forma_pagamento_ = Ler(linha, kFormaPagamento);
    return TipoLinha::kPassada;
  }
  if (tipo_registro != "3") return TipoLinha::kPassada;
  const std::string segmento = Ler(linha, kSegmento);
  // These four segments are the ones SegmentoDa can tell apart. Other segments are passed over and
  // never reach the tables.
  return segmento == "A" || segmento == "J" || segmento == "O" || segmento == "N" ? TipoLinha::kDetalhe
                                                                                   : TipoLinha::kPassada;
}

// An item whose retorno is already 'O' gives no row, just like an unknown key. The null test keeps
// items with no return recorded yet, since null <> 'O' is not true in SQL.
const std::vector<std::string>& LeiauteRetornoReal::ConsultaItem() const {
  // The key is the item's primary key: at most one row, whose row number is always 1.
  static const std::vector<std::string> sql = {
      "Select /*PRG #7967*/ 1 AS rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade "
      "from kelto_fin.item_pagamento_eletronico ",
      " where sequencial_item_pagamento = :sequencial ",
      "   and (retorno <> 'O' or retorno is null) ",
  };
  return sql;
}

// The key's place depends on the segment: 74 in A, 183 in J, 123 in both kinds of O and 18 in N.
// Its text becomes :sequencial without a change of sign or prefix.
std::string LeiauteRetornoReal::Chave(const LinhaRetorno& linha) const { return Ler(linha, SegmentoDa(linha).chave); }

// The line picks the table and the shared PreencherCom does the filling. The payment method is
// passed separately because it comes from the batch header, not from the detail.
void LeiauteRetornoReal::Preencher(platform::db::Dataset& retorno, const LinhaRetorno& linha,
                                   const platform::db::RowLookup& item) {
  PreencherCom(SegmentoDa(linha), retorno, linha, item, forma_pagamento_);
}

void LeiauteRetornoReal::Situacao(platform::db::Dataset& retorno, const LinhaRetorno& linha) {
  const std::string data_pagamento = Ler(linha, SegmentoDa(linha).data_pagamento);
  // Zeros mean no payment date, so neither situation nor date is written for the line.
  if (data_pagamento == "00000000") return;
  const std::string ocorrencia = Ler(linha, kOcorrencia1);
  // Both codes count as OK in any file, as this layout does not tell schedulings from payments. A
  // line with "BD" and date "05032024" is OK with 5 March 2024.
  if (ocorrencia == "00" || ocorrencia == "BD") {
    Em(retorno, tabela::Coluna::kSituacao).SetAsString("OK");
    Em(retorno, tabela::Coluna::kDataPagamento).SetAsDateTime(Data(data_pagamento));
  } else {
    // The date is cleared, so a rejected line does not show the date its record carries.
    Em(retorno, tabela::Coluna::kSituacao).SetAsString("REJEITADO");
    Em(retorno, tabela::Coluna::kDataPagamento).Clear();
  }
}

// Processing is enabled whatever the lines held; rejections are not tracked for the file as a
// whole.
void LeiauteRetornoReal::Terminar(TF_Processar_Retorno& janela) { janela.b_processa.SetEnabled(true); }

namespace {
// Initializing this constant registers the layout under "real" before it can be asked for by that
// name; the value itself is not read here.
const bool kRegistrado = RegistrarLeiauteRetorno("real", [] { return std::make_unique<LeiauteRetornoReal>(); });
}  // namespace

}  // namespace kelto::retorno
