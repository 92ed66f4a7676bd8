// The four invoice-boleto forms: Banco do Brasil, Bradesco, Credinosp and Real. Each table
// lists the form's blank fields top-down as the form prints them; "ate" marks a cell whose
// text ends at the column given.
#include "plugin/printing/boleto.h"

#include "platform/sys/format.h"

namespace kelto::boletos {
namespace {

using platform::print::comp12;
using platform::print::comp17;
using platform::print::comp20;
using platform::print::negrito;

constexpr bool de = false;   // the text starts at the column
constexpr bool ate = true;   // the text ends at the column
constexpr unsigned padrao = 0;

// 82 columns at 12 cpi, 24 lines at the printer's spacing.
constexpr Grade kGradeNotaSaida{platform::print::S12cpp, 82, 24, std::nullopt};

// "Taxa Adicional: " and the fee, only when the title's amount is below the boleto minimum.
Conteudo TaxaAdicional() {
  // Captures nothing: the three fields it needs are read from the current title each time a page
  // is composed.
  return [](const Contexto& c) -> std::optional<std::string> {
    // The comparison is strict: with a minimum of 50,00 an amount of 49,99 prints the fee, while
    // 50,00 leaves the line blank.
    if (!(c.titulo.FieldByName("valor_minimo_boleto").AsFloat() > c.titulo.FieldByName("valor").AsFloat())) {
      return std::nullopt;
    }
    // The fee is printed as the dataset gives it; it is not added to the amount shown in the
    // form's value cell.
    return "Taxa Adicional: " + platform::sys::FormatFloat("###,##0.00", c.titulo.FieldByName("taxa_adicional").AsFloat());
  };
}

}  // namespace

// Built on the first call and kept for the life of the library, so later runs reuse the same
// table. It holds no data of a title, just functions that read the title at print time.
const LeiauteBoleto& LeiauteBancoDoBrasil() {
  // The false after the grid turns the invoice note off, which spares the parameter lookup and the
  // query for each title. A TrechoNota cell added here would print nothing unless that flag became
  // true as well.
  static const LeiauteBoleto leiaute{"banco_do_brasil", kGradeNotaSaida, false, {
    // row col  align style              content
    {  2, 67, de,  negrito | comp12, Campo("data_vencimento")},
    {  5,  2, de,  padrao,           Campo("data_emissao")},
    {  5, 14, de,  padrao,           Campo("numero_titulo")},
    {  5, 38, de,  padrao,           Texto("DM")},
    {  5, 47, de,  padrao,           Texto("N")},
    {  5, 51, de,  padrao,           Campo("data_emissao")},
    {  6, 80, ate, padrao,           Valor("valor")},
    {  8,  2, de,  padrao,           NumeroBoleto()},
    {  9,  2, de,  padrao,           Juntar({Texto("Permanencia por dia: "), Moeda("mora_diaria")})},
    { 10,  2, de,  padrao,           Texto("Apos o vencimento pagar somente no Banco do Brasil.")},
    { 11,  2, de,  padrao,           Juntar({Texto("CNPJ cedente : "), Campo("CNPJ")})},
    { 12,  2, de,  padrao,           Texto("PROTESTAR 05 DIAS APÓS O VENCIMENTO")},
    { 15,  6, de,  padrao,           Campo("nome_cgc_cliente")},
    { 16,  6, de,  padrao,           Juntar({Campo("endereco"), Texto(" - "), Campo("bairro")})},
    { 17,  6, de,  padrao,           Juntar({Campo("cep"), Texto(" - "), Campo("cidade")})},
    { 17, 80, ate, padrao,           Campo("codigo_cliente_representante")},
  }};
  // Returned by reference to the static, so a caller may hold it through the run without copying
  // the cells.
  return leiaute;
}

// Close to the form above but not interchangeable with it: rows and columns are shifted to fit
// another pre-printed sheet, and discount, fee and remark lines are added.
const LeiauteBoleto& LeiauteBradesco() {
  // Right-aligned cells depend on the length of the finished text: at column 77, "1.234,56" starts
  // at 70, and a joined code such as "123/45" starts at 72. The discount cell has no condition, so
  // a discount of zero is printed as an amount too, whereas the fee cell on row 13 can stay blank.
  static const LeiauteBoleto leiaute{"bradesco", kGradeNotaSaida, false, {
    {  1, 68, de,  negrito | comp12, Campo("data_vencimento")},
    {  2,  1, de,  padrao,           Campo("cidade")},
    {  5,  1, de,  padrao,           Campo("data_emissao")},
    {  5, 13, de,  padrao,           Campo("numero_titulo")},
    {  5, 43, de,  padrao,           Campo("data_emissao")},
    {  6, 77, ate, padrao,           Valor("valor")},
    {  8,  1, de,  padrao,           Moeda("valor_desconto")},
    {  8, 23, de,  padrao,           Campo("data_desconto")},
    {  8, 35, de,  padrao,           Moeda("mora_diaria")},
    { 10,  1, de,  padrao,           NumeroBoleto()},
    { 11,  1, de,  padrao,           Juntar({Texto("CNPJ cedente: "), Campo("CNPJ")})},
    { 12,  1, de,  padrao,           Texto("PROTESTAR 05 DIAS APÓS O VENCIMENTO")},
    { 13,  1, de,  padrao,           TaxaAdicional()},
    { 14,  1, de,  padrao,           Campo("observacao_especie")},
    { 15,  5, de,  padrao,           Juntar({Campo("razao_social"), Texto(" - "), Campo("cnpj_cliente")})},
    { 16,  5, de,  padrao,           Juntar({Campo("endereco"), Texto(" - "), Campo("bairro")})},
    { 17,  5, de,  padrao,           Juntar({Campo("cep"), Texto(" - "), Campo("cidade"), Texto(" - "), Campo("uf")})},
    { 17, 77, ate, padrao,           Juntar({Campo("codigo_cliente"), Texto("/"), Campo("codigo_representante")})},
  }};
  return leiaute;
}

// Sets its own grid, as its rows are counted at the tighter spacing: 32 lines at eight per inch
// make 4 inches, the height of 24 lines at six per inch. Moving a cell to or from the other tables
// therefore needs its row worked out again. The note is split at 55, so the pieces of 55 and 111
// characters cover all 166 without gap or overlap, and a note of up to 55 characters leaves the
// second line empty.
const LeiauteBoleto& LeiauteCredinosp() {
  // 32 lines at eight lines per inch.
  static const LeiauteBoleto leiaute{"credinosp", Grade{platform::print::S12cpp, 82, 32, platform::print::Oito}, true, {
    {  3, 62, de,  negrito | comp12, Campo("data_vencimento")},
    {  7,  1, de,  padrao,           Campo("data_emissao")},
    {  7, 13, de,  padrao,           Campo("numero_titulo")},
    {  7, 44, de,  comp17,           Campo("data_emissao")},
    {  9, 69, ate, padrao,           Valor("valor")},
    { 12,  1, de,  comp12,           Texto("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA")},
    { 13,  1, de,  comp12,           Texto("DE 5% AO MES")},
    { 15,  1, de,  comp20,           TrechoNota(1, 55)},
    { 16,  1, de,  comp20,           TrechoNota(56, 166)},
    { 21,  3, de,  comp20,           Juntar({Campo("razao_social"), Texto(" - "), Campo("cnpj_cliente")})},
    { 22,  3, de,  comp20,           Juntar({Campo("endereco"), Texto(" - "), Campo("bairro")})},
    { 23,  3, de,  comp20,           Juntar({Campo("cep"), Texto(" - "), Campo("cidade"), Texto(" - "), Campo("uf")})},
  }};
  return leiaute;
}

// Combines the common 24-line grid with the invoice note, so the flag is true here. The note and
// the customer's lines use comp20, which makes room for the second piece of up to 111 characters
// on a page set to 82 columns.
const LeiauteBoleto& LeiauteReal() {
  // Changing where the note is split means changing both TrechoNota cells together: the second
  // must begin one position after the first ends, or characters are lost or printed twice.
  static const LeiauteBoleto leiaute{"real", kGradeNotaSaida, true, {
    {  2,  1, de,  padrao,           Campo("cidade")},
    {  2, 68, de,  negrito | comp12, Campo("data_vencimento")},
    {  6,  1, de,  padrao,           Campo("data_emissao")},
    {  6, 13, de,  padrao,           Campo("numero_titulo")},
    {  6, 47, de,  padrao,           Campo("data_emissao")},
    {  7, 77, ate, padrao,           Valor("valor")},
    {  9,  1, de,  padrao,           Texto("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%")},
    { 10,  1, de,  padrao,           Texto("AO MES")},
    { 12,  1, de,  comp20,           TrechoNota(1, 55)},
    { 13,  1, de,  comp20,           TrechoNota(56, 166)},
    { 15,  5, de,  comp20,           Juntar({Campo("razao_social"), Texto(" - "), Campo("cnpj_cliente")})},
    { 16,  5, de,  comp20,           Juntar({Campo("endereco"), Texto(" - "), Campo("bairro")})},
    { 17,  5, de,  comp20,           Juntar({Campo("cep"), Texto(" - "), Campo("cidade"), Texto(" - "), Campo("uf")})},
  }};
  return leiaute;
}

}  // namespace kelto::boletos
