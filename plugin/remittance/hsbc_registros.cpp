// The records of HSBC's payment file, row by row as the bank's tables list them. Amounts are
// whole cents zero-filled, whatever the workstation's decimal separator; the amount of a
// credit and of a boleto's payment is VALOR_BRUTO, and a boleto's nominal value is VALOR_BRUTO
// less its additions plus its deductions, each written in its own field.
#include "plugin/remittance/hsbc_registros.h"

#include <stdexcept>

#include "platform/sys/utf8.h"
#include "plugin/common/texto.h"

namespace kelto::remessa::hsbc {
namespace {

constexpr Fill Z = Fill::kZeros;
constexpr Fill B = Fill::kBlanks;

Source Banco() { return Literal("399"); }
Source NumeroLote() { return Lote("NUMERO_LOTE"); }
// Holds a pointer to the member, not its value. The tables are built once, so the number has to be
// fetched from the context each time a record is rendered.
Source Registro() { return Run(&Contexto::numero_lote_registro); }
// Cuts first and removes accents last, while NomeSemAcentos removes them before cutting. The two
// agree as long as removing accents leaves the length alone; keep each field with the one it uses.
Source Nome(Source source, int n) { return source.First(n).Upper().NoAccents(); }
Source NomeSemAcentos(Source source, int n) { return source.NoAccents().First(n).Upper(); }
// A CNPJ or CPF as 14 digits: Digitos_Com_Zeros_15, characters 2-15.
Source Documento14(Origin origem, std::string coluna) {
  std::vector<std::string> colunas;
  // Only item columns are declared as read; a column of the account's parameters, as in the two
  // headers, is left out of the list.
  if (origem == Origin::kItem) colunas.push_back(coluna);
  return Computed([origem, coluna](const RecordContext& c) {
    // The first of the 15 characters is dropped. A CPF of 11 digits, 12345678901, comes out as
    // 00012345678901, and a CNPJ fills all 14 places.
    return Variant(Digitos_Com_Zeros_15(c.DataSet(origem).FieldByName(coluna).AsString()).substr(1));
  }, std::move(colunas));
}

// Record A 74-89: the item's number; a transfer's marked "T", so that the return matches it
// with the transfer and never with the payment item of the same number.
Source Referencia() {
  return Computed([](const RecordContext& c) {
    const platform::db::Dataset& item = c.DataSet(Origin::kItem);
    // Any TIPO other than "T", an empty one included, leaves the bare number. Item 1234 gives
    // "T1234" for a transfer and "1234" otherwise, filled with blanks to 16. Record J writes its
    // number without this mark.
    const std::string marca = item.FieldByName("TIPO").AsString() == "T" ? "T" : "";
    return Variant(marca + Aparar_Espacos(item.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO").AsString()));
  }, {"TIPO", "SEQUENCIAL_ITEM_PAGAMENTO"});
}

// An unchecked cast: the tables of this namespace may be rendered only with an hsbc::Contexto. Any
// other RecordContext, the one of the FEBRABAN layout included, would be undefined behaviour.
// Sources that need only a dataset go through the virtual DataSet instead.
const Contexto& Ctx(const RecordContext& c) { return static_cast<const Contexto&>(c); }
std::string ItemTexto(const RecordContext& c, const char* nome) {
  return c.DataSet(Origin::kItem).FieldByName(nome).AsString();
}
// In whole cents, so that the subtractions in Principal and ValorNominal are exact.
Centavos Bruto(const RecordContext& c) {
  return EmCentavos(c.DataSet(Origin::kItem).FieldByName("VALOR_BRUTO").AsFloat());
}

Source TipoPessoaFavorecido() {
  return Computed([](const RecordContext& c) {
    // Anything but "F" is written as "2", an empty column too.
    return Variant(ItemTexto(c, "TIPO_PESSOA_FAVORECIDO") == "F" ? "1" : "2");
  }, {"TIPO_PESSOA_FAVORECIDO"});
}

// Batch header 10-11: "01" for a batch of boletos, else the batch's service.
Source TipoServico() {
  // No column list is given because the lambda reads the batch row, and the list is for item
  // columns.
  return Computed([](const RecordContext& c) {
    const platform::db::Dataset& lote = c.DataSet(Origin::kLote);
    const std::string modalidade = lote.FieldByName("MODALIDADE_PAGAMENTO").AsString();
    // For boletos FINALIDADE_DOC is not looked at, although it still separates the batches.
    if (modalidade == "30" || modalidade == "31") return Variant("01");
    return Variant(lote.FieldByName("FINALIDADE_DOC").AsString());
  });
}

// Record A 24-28: the payee's agency, zeros for modalities 05, 07 and 34.
Source AgenciaFavorecido() {
  return Computed([](const RecordContext& c) {
    const std::string m = ItemTexto(c, "MODALIDADE_PAGAMENTO");
    // As wide as the field, so no fill is involved. Modality 05 appears here but not in
    // ContaFavorecido: its agency is zeros while its account is written.
    if (m == "05" || m == "07" || m == "34") return Variant("00000");
    return Variant(ItemTexto(c, "CODIGO_AGENCIA_FORNECEDOR"));
  }, {"MODALIDADE_PAGAMENTO", "CODIGO_AGENCIA_FORNECEDOR"});
}

// Record A 30-41 and 42: the payee's account and digit; zeros for 02 and 34, ones for 07.
Source ContaFavorecido() {
  // Tests the same modalities as DigitoContaFavorecido, so that account and digit are replaced
  // together; a modality added to one belongs in the other.
  return Computed([](const RecordContext& c) {
    const std::string m = ItemTexto(c, "MODALIDADE_PAGAMENTO");
    if (m == "02" || m == "34") return Variant("000000000000");
    // Twelve ones for the account, with the matching "1" coming from DigitoContaFavorecido.
    if (m == "07") return Variant("111111111111");
    return Variant(ItemTexto(c, "CONTA_CORRENTE_HSBC"));
  }, {"MODALIDADE_PAGAMENTO", "CONTA_CORRENTE_HSBC"});
}
Source DigitoContaFavorecido() {
  return Computed([](const RecordContext& c) {
    const std::string m = ItemTexto(c, "MODALIDADE_PAGAMENTO");
    if (m == "02" || m == "34") return Variant("0");
    if (m == "07") return Variant("1");
    // The field has a single column, so the value is trimmed first and then cut: " 7" gives "7"
    // rather than a blank.
    return Variant(platform::sys::FirstCharacters(Aparar_Espacos(ItemTexto(c, "DIGITO_CONTA_CORRENTE_HSBC")), 1));
  }, {"MODALIDADE_PAGAMENTO", "DIGITO_CONTA_CORRENTE_HSBC"});
}

// Record D 64-78: the tax's principal, what is paid less its additions.
Source Principal() {
  return Computed([](const RecordContext& c) {
    // Paid 1,050.00 with additions of 50.00: 105000 - 5000 = 100000 cents, written as
    // 000000000100000. The additions come from the context, so they must already be those of the
    // current item. Deductions play no part here.
    return RunValue(Centavos{Bruto(c).valor - Ctx(c).acrescimos.valor});
  }, {"VALOR_BRUTO"});
}

// Record J 102-114: the boleto's nominal value, what is paid less additions plus deductions.
Source ValorNominal() {
  return Computed([](const RecordContext& c) {
    // Undoes what turned the nominal value into the payment. Paid 980.00 with 10.00 of additions
    // and 30.00 of deductions: 98000 - 1000 + 3000 = 100000 cents, written as 0000000100000. Only
    // VALOR_BRUTO is listed as a column, since the other two are run values.
    return RunValue(Centavos{Bruto(c).valor - Ctx(c).acrescimos.valor + Ctx(c).deducoes.valor});
  }, {"VALOR_BRUTO"});
}

// The 42-240 closing of a batch trailer: for boletos a blank and 15 zeros before the blanks.
Source FechoTrailer() {
  return Computed([](const RecordContext& c) {
    const std::string m = c.DataSet(Origin::kLote).FieldByName("MODALIDADE_PAGAMENTO").AsString();
    // The blank falls on column 42 and the zeros on 43-57; the fill of the field supplies the 183
    // blanks of 58-240. For other modalities the empty string leaves all 199 columns to the fill.
    return Variant(m == "30" || m == "31" ? " " + std::string(15, '0') : std::string());
  });
}

// Columns 1-14, the same in every detail record but for the segment letter. The number at 9-13 is
// the one Escrever raises just before each write.
std::vector<Field> Inicio(const char* segmento) {
  return {
    {   1,  3, Z, Banco(),                                                    "Codigo do banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("3"),                                               "Tipo de registro"},
    {   9,  5, Z, Registro(),                                                 "Numero do registro no lote"},
    {  14,  1, B, Literal(segmento),                                          "Segmento"},
  };
}

// `resto` has to start at column 15, where Inicio ends, and run on to 240. Nothing here sorts or
// checks the fields, so they are listed in column order.
Record Detalhe(std::string nome, const char* segmento, std::vector<Field> resto) {
  std::vector<Field> fields = Inicio(segmento);
  fields.insert(fields.end(), resto.begin(), resto.end());
  return Record{std::move(nome), 240, std::move(fields)};
}

}  // namespace

// Hands out the window's own datasets, not copies, so a source sees whichever row each one stands
// on when the record is rendered. Moving Q_Arquivo or Q_Lote is all it takes to change what the
// tables read.
const platform::db::Dataset& Contexto::DataSet(Origin origin) const {
  switch (origin) {
    case Origin::kPagamento: return janela.Q_Pagamento;
    case Origin::kParametro: return janela.Q_Parametro;
    case Origin::kLote: return janela.Q_Lote;
    case Origin::kItem: return janela.Q_Arquivo;
  }
  // Reached only by a value outside the four cases. With no default label, a compiler can warn
  // when an origin is added and not handled.
  throw std::logic_error("unknown origin");
}

// Like the other tables here, a local static: built on the first call and shared by every later
// one, so a source must not capture anything that belongs to a single run.
const Record& HeaderArquivo() {
  // Date and time at 144-157 come from the same clock reading, so they cannot fall on different
  // sides of midnight. In the time pattern the minutes are "nn", as "mm" means the month in the
  // date patterns. The batch number is 0000 here, a real number in the batches and 9999 in the
  // file trailer.
  static const Record r{"Header de arquivo", 240, {
    // pos width fill source                                                 name in the layout
    {   1,  3, Z, Banco(),                                                    "Codigo do banco"},
    {   4,  4, Z, Literal("0000"),                                            "Lote de servico"},
    {   8,  1, Z, Literal("0"),                                               "Tipo de registro"},
    {   9,  9, B, Blank(),                                                    "Brancos"},
    {  18,  1, Z, Literal("2"),                                               "Tipo de inscricao da empresa"},
    {  19, 14, Z, Documento14(Origin::kParametro, "CNPJ_EMPRESA"),          "CNPJ da empresa"},
    {  33,  6, Z, Parametro("IDENTIFICACAO_EMPRESA"),                         "Codigo do convenio"},
    {  39, 14, B, Blank(),                                                    "Brancos"},
    {  53,  5, Z, Parametro("CODIGO_AGENCIA"),                                "Agencia"},
    {  58,  1, B, Blank(),                                                    "Brancos"},
    {  59, 12, Z, Parametro("NUMERO_CONTA_HSBC"),                             "Conta corrente"},
    {  71,  1, B, Parametro("DIGITO_CONTA_HSBC").Upper(),                     "Digito da conta"},
    {  72,  1, B, Blank(),                                                    "Brancos"},
    {  73, 30, B, Nome(Parametro("RAZAO_SOCIAL_EMPRESA"), 30),                "Nome da empresa"},
    { 103, 30, B, Nome(Parametro("BANCO"), 30),                               "Nome do banco"},
    { 133, 10, B, Blank(),                                                    "Brancos"},
    { 143,  1, Z, Literal("1"),                                               "Codigo remessa"},
    { 144,  8, Z, Run(&Contexto::agora).Date("ddmmyyyy"),                     "Data de geracao"},
    { 152,  6, Z, Run(&Contexto::agora).Date("hhnnss"),                       "Hora de geracao"},
    { 158,  6, Z, Pagamento("NUMERO_PAGAMENTO"),                              "Numero sequencial do arquivo"},
    { 164,  3, Z, Literal("020"),                                             "Versao do layout"},
    { 167,  5, Z, Literal("01600"),                                           "Densidade de gravacao"},
    { 172,  3, B, Literal("CPG"),                                             "Produto"},
    { 175,  3, B, Literal("Y2K"),                                             "Ano 2000"},
    { 178,  3, B, Blank(),                                                    "Brancos"},
    { 181, 11, B, Blank(),                                                    "Consistencia / uso do banco"},
    { 192, 49, B, Blank(),                                                    "Brancos"},
  }};
  return r;
}

// Columns 18-102 repeat the company's identification from the file header, with the same sources
// except at 71, where only the first character of the digit is taken. A change to the company's
// fields usually has to be made in both tables.
const Record& HeaderLote() {
  // The form of payment at 12-13 is the modality of the batch row, the same column Escrever uses
  // to pick the items and the records. The address is only what ENDERECO holds: number and
  // complement stay blank.
  static const Record r{"Header de lote", 240, {
    {   1,  3, Z, Banco(),                                                    "Codigo do banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("1"),                                               "Tipo de registro"},
    {   9,  1, B, Literal("C"),                                               "Tipo de operacao"},
    {  10,  2, Z, TipoServico(),                                              "Tipo de servico"},
    {  12,  2, Z, Lote("MODALIDADE_PAGAMENTO"),                               "Forma de lancamento"},
    {  14,  3, Z, Literal("020"),                                             "Versao do layout do lote"},
    {  17,  1, B, Blank(),                                                    "Brancos"},
    {  18,  1, Z, Literal("2"),                                               "Tipo de inscricao da empresa"},
    {  19, 14, Z, Documento14(Origin::kParametro, "CNPJ_EMPRESA"),          "CNPJ da empresa"},
    {  33,  6, Z, Parametro("IDENTIFICACAO_EMPRESA"),                         "Codigo do convenio"},
    {  39, 14, B, Blank(),                                                    "Brancos"},
    {  53,  5, Z, Parametro("CODIGO_AGENCIA"),                                "Agencia"},
    {  58,  1, B, Blank(),                                                    "Brancos"},
    {  59, 12, Z, Parametro("NUMERO_CONTA_HSBC"),                             "Conta corrente"},
    {  71,  1, B, Parametro("DIGITO_CONTA_HSBC").Char(1).Upper(),             "Digito da conta"},
    {  72,  1, B, Blank(),                                                    "Brancos"},
    {  73, 30, B, Nome(Parametro("RAZAO_SOCIAL_EMPRESA"), 30),                "Nome da empresa"},
    { 103, 40, B, Blank(),                                                    "Mensagem"},
    { 143, 30, B, Nome(Parametro("ENDERECO"), 30),                            "Endereco"},
    { 173,  5, B, Blank(),                                                    "Numero"},
    { 178, 15, B, Blank(),                                                    "Complemento"},
    { 193, 20, B, Nome(Parametro("CIDADE"), 20),                              "Cidade"},
    { 213,  5, Z, Parametro("CEP"),                                           "CEP"},
    { 218,  3, Z, Parametro("COMPLEMENTO_CEP"),                               "Complemento do CEP"},
    { 221,  2, B, Nome(Parametro("UF"), 2),                                   "Estado"},
    { 223,  1, B, Literal("N"),                                               "Comprovante"},
    { 224, 17, B, Blank(),                                                    "Brancos"},
  }};
  return r;
}

// First of the records for an item that is not a boleto; RegistroB follows with the payee's
// document and address. Agency, account and digit depend on the modality and are decided by the
// functions above, not in the table.
const Record& RegistroA() {
  // The date at 94 is the item's due date, not the date of the payment. The amount is in cents
  // with no separator: 1,234.56 takes the 13 columns as 0000000123456.
  static const Record r = Detalhe("Registro A", "A", {
    {  15,  1, Z, Literal("0"),                                               "Tipo de movimento"},
    {  16,  2, Z, Literal("00"),                                              "Codigo da instrucao"},
    {  18,  3, B, Nome(Item("CODIGO_COMPENSACAO"), 3),                        "Camara de compensacao"},
    {  21,  3, Z, Item("CODIGO_BANCO_FORNECEDOR"),                            "Banco do favorecido"},
    {  24,  5, Z, AgenciaFavorecido(),                                        "Agencia do favorecido"},
    {  29,  1, B, Blank(),                                                    "Brancos"},
    {  30, 12, Z, ContaFavorecido(),                                          "Conta do favorecido"},
    {  42,  1, B, DigitoContaFavorecido(),                                    "Digito da conta"},
    {  43,  1, B, Blank(),                                                    "Brancos"},
    {  44, 30, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 30),                  "Nome do favorecido"},
    {  74, 16, B, Referencia(),                                             "Seu numero"},
    {  90,  4, B, Blank(),                                                    "Brancos"},
    {  94,  8, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyyyy"),       "Data do lancamento"},
    { 102,  3, B, Literal("R$"),                                              "Moeda"},
    { 105, 17, B, Blank(),                                                    "Brancos"},
    { 122, 13, Z, Item("VALOR_BRUTO").Amount(13),                             "Valor do lancamento"},
    { 135,  1, B, Literal("N"),                                               "Comprovante"},
    { 136, 30, B, Blank(),                                                    "Brancos"},
    { 166, 12, B, Blank(),                                                    "Brancos"},
    { 178, 40, B, Blank(),                                                    "Mensagem"},
    { 218, 12, B, Blank(),                                                    "Brancos"},
    { 230,  1, Z, Literal("0"),                                               "Aviso ao favorecido"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  });
  return r;
}

const Record& RegistroB() {
  // The postal code is reduced to its eight digits and split over two fields: 12345-678 gives
  // 12345 at 118 and 678 at 123. Street, district and city go through NomeSemAcentos; number and
  // complement have no source and stay blank.
  static const Record r = Detalhe("Registro B", "B", {
    {  15,  3, B, Blank(),                                                    "Brancos"},
    {  18,  1, Z, TipoPessoaFavorecido(),                                     "Tipo de inscricao do favorecido"},
    {  19, 14, Z, Documento14(Origin::kItem, "CNPJ_FAVORECIDO"),            "CNPJ/CPF do favorecido"},
    {  33, 30, B, NomeSemAcentos(Item("ENDERECO_FORNECEDOR"), 30),            "Logradouro"},
    {  63,  5, B, Blank(),                                                    "Numero"},
    {  68, 15, B, Blank(),                                                    "Complemento"},
    {  83, 15, B, NomeSemAcentos(Item("BAIRRO_FORNECEDOR"), 15),              "Bairro"},
    {  98, 20, B, NomeSemAcentos(Item("CIDADE_FORNECEDOR"), 20),              "Cidade"},
    { 118,  5, Z, Item("CEP_FORNECEDOR").Digits8().First(5),                  "CEP"},
    { 123,  3, Z, Item("CEP_FORNECEDOR").Digits8().Chars(6, 8),               "Complemento do CEP"},
    { 126,  2, B, Item("UF_FORNECEDOR").First(2).Upper(),                     "Estado"},
    { 128,113, B, Blank(),                                                    "Brancos"},
  });
  return r;
}

// Written only for modality 34, third after A and B of the same item. It names the contributor by
// the same CNPJ_FAVORECIDO as record B.
const Record& RegistroD() {
  // The three amounts have to add up to VALOR_BRUTO: principal at 64, zeros for other entities at
  // 79, additions at 94. With 1,050.00 paid and 50.00 of additions they are 1,000.00, 0 and 50.00.
  // The period at 58 is the month and year of the due date.
  static const Record r = Detalhe("Registro D", "D", {
    {  15, 25, B, Blank(),                                                    "Brancos"},
    {  40, 14, Z, Documento14(Origin::kItem, "CNPJ_FAVORECIDO"),            "Identificador do contribuinte"},
    {  54,  4, Z, Item("CODIGO_PARAMETRO_PAG_INSS").First(4),                 "Codigo de pagamento"},
    {  58,  6, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("mmyyyy"),         "Competencia"},
    {  64, 15, Z, Principal().Cents(15),                                      "Valor do INSS"},
    {  79, 15, Z, Literal("0"),                                               "Valor de outras entidades"},
    {  94, 15, Z, Run(&Contexto::acrescimos).Cents(15),                       "Atualizacao monetaria"},
    { 109,132, B, Blank(),                                                    "Brancos"},
  });
  return r;
}

// The only detail record of a boleto, holding both the barcode and the amounts of the payment. The
// amounts are tied together: the nominal value at 102, less the discount at 117, plus the
// additions at 132, gives the payment at 155. Changing the source of one breaks that sum.
const Record& RegistroJ() {
  // Columns 18-61 are the 44 positions of the barcode in its own order: bank 3, currency 1, check
  // digit 1, due-date factor 4, value 10, free field 25. Their order and widths are fixed by the
  // barcode. CAMPO_LIVRE is not cut to its width here, so VerificarItem refuses a longer one
  // beforehand.
  static const Record r = Detalhe("Registro J", "J", {
    {  15,  1, Z, Literal("0"),                                               "Tipo de movimento"},
    {  16,  2, Z, Literal("00"),                                              "Codigo da instrucao"},
    {  18,  3, Z, Item("CODIGO_BANCO_FORNECEDOR"),                            "Banco do codigo de barras"},
    {  21,  1, Z, Literal("9"),                                               "Moeda"},
    {  22,  1, Z, Item("DIGITO_CODIGO_BARRA").First(1),                       "Digito do codigo de barras"},
    {  23,  4, Z, Item("FATOR_VENCIMENTO"),                                   "Fator de vencimento"},
    {  27, 10, Z, Item("VALOR_DOCUMENTO").Amount(10),                         "Valor do codigo de barras"},
    {  37, 25, B, Item("CAMPO_LIVRE").NoAccents().Upper(),                    "Campo livre"},
    {  62, 30, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 30),                  "Nome do cedente"},
    {  92,  8, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyyyy"),       "Data de vencimento"},
    { 100,  2, B, Blank(),                                                    "Brancos"},
    { 102, 13, Z, ValorNominal().Cents(13),                                   "Valor do titulo"},
    { 115,  2, B, Blank(),                                                    "Brancos"},
    { 117, 13, Z, Run(&Contexto::deducoes).Cents(13),                         "Valor do desconto"},
    { 130,  2, B, Blank(),                                                    "Brancos"},
    { 132, 13, Z, Run(&Contexto::acrescimos).Cents(13),                       "Valor do acrescimo"},
    { 145,  8, Z, Pagamento("DATA_PAGAMENTO").Date("ddmmyyyy"),               "Data do pagamento"},
    { 153,  2, B, Blank(),                                                    "Brancos"},
    { 155, 13, Z, Item("VALOR_BRUTO").Amount(13),                             "Valor do pagamento"},
    { 168,  2, B, Blank(),                                                    "Brancos"},
    { 170, 13, Z, Literal("0"),                                               "Zeros"},
    { 183, 20, B, Nome(Item("SEQUENCIAL_ITEM_PAGAMENTO"), 20),                "Seu numero"},
    { 203, 20, B, Blank(),                                                    "Brancos"},
    { 223,  2, B, Blank(),                                                    "Brancos"},
    { 225,  1, B, Literal("N"),                                               "Comprovante"},
    { 226, 15, B, Blank(),                                                    "Brancos"},
  });
  return r;
}

// Rendered after the last item of the batch and before Escrever resets the count and the sum,
// which is the only moment when both are those of this batch. The count at 18 includes the batch
// header and this trailer.
const Record& TrailerLote() {
  static const Record r{"Trailer de lote", 240, {
    {   1,  3, Z, Banco(),                                                    "Codigo do banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("5"),                                               "Tipo de registro"},
    {   9,  9, B, Blank(),                                                    "Brancos"},
    {  18,  6, Z, Run(&Contexto::qtde_registros_lote),                        "Quantidade de registros do lote"},
    {  24,  3, B, Blank(),                                                    "Brancos"},
    {  27, 15, Z, Run(&Contexto::valor_lote).Cents(15),                       "Somatoria dos valores"},
    {  42,199, B, FechoTrailer(),                                             "Brancos (zeros dos boletos)"},
  }};
  return r;
}

// Unlike the file header, this table reads Q_Lote, which must therefore be open with its rows when
// the file ends. The record count at 24 takes in the whole file, this line included.
const Record& TrailerArquivo() {
  static const Record r{"Trailer de arquivo", 240, {
    {   1,  3, Z, Banco(),                                                    "Codigo do banco"},
    {   4,  4, Z, Literal("9999"),                                            "Lote de servico"},
    {   8,  1, Z, Literal("9"),                                               "Tipo de registro"},
    {   9,  9, B, Blank(),                                                    "Brancos"},
    {  18,  6, Z, Lote("QTDE_LOTES"),                                         "Quantidade de lotes"},
    {  24,  6, Z, Run(&Contexto::qtde_registros),                             "Quantidade de registros"},
    {  30,211, B, Blank(),                                                    "Brancos"},
  }};
  return r;
}

// The pointers are to local statics, which live until the program ends, so the list can be kept.
// The call builds every table not yet built. A new record has to be added here as well, or
// LeiauteHsbc::Registros will not return it.
std::vector<const Record*> TodosOsRegistros() {
  return {&HeaderArquivo(), &HeaderLote(), &RegistroA(),   &RegistroB(),
          &RegistroD(),     &RegistroJ(),  &TrailerLote(), &TrailerArquivo()};
}

}  // namespace kelto::remessa::hsbc
