// The records of the FEBRABAN CNAB240 payment file (240 characters each), row by row as the
// layout tables list them: position, width, fill, source, and the field's name. "Bank" is
// the paying account's bank code.
#include "plugin/remittance/cnab240_registros.h"

#include "platform/sys/format.h"

namespace kelto::remessa::cnab240 {
namespace {

// Fill for numeric columns. Zeros pad the value up to the column's width, so 123 in a column of 5
// reads 00123, and Literal("0") in a column of 15 gives fifteen zeros without spelling them out.
constexpr Fill Z = Fill::kZeros;
// Fill for text columns. It is also the fill under Blank(), which leaves the whole column as
// spaces. Changing a column from Z to B changes what the bank reads even when the value stays the
// same.
constexpr Fill B = Fill::kBlanks;

// These helpers return a description of where a value comes from, not the value: no context is
// passed here, so the lookup happens when a record is written. That is what lets the tables below
// be built once and used for every run.
Source Banco() { return Parametro("CODIGO_BANCO"); }
// Batch number of the current batch row. The file header and file trailer don't use it: they carry
// the fixed values 0000 and 9999 in the same positions 4-7.
Source NumeroLote() { return Lote("NUMERO_LOTE"); }
// Sequence number of a detail record inside its batch. The tables only read numero_lote_registro,
// so the writer has to set it before each segment goes out. Segments of the same item, such as J
// and J-52, each read it again.
Source Registro() { return Run(&Contexto::numero_lote_registro); }
// The payment's own date, the same for all its items. Segments A, J and N use it; segment O takes
// a date from the item instead.
Source DataPagamento() { return Pagamento("DATA_PAGAMENTO").Date("ddmmyyyy"); }

// A name or address as the bank wants it: the first `n` characters, a..z upper-cased,
// accents replaced.
Source Nome(Source source, int n) { return source.First(n).Upper().NoAccents(); }
// The same with the accents replaced first (the address fields of segments B and J-52).
Source NomeSemAcentos(Source source, int n) { return source.NoAccents().First(n).Upper(); }

// "1" for a person ("F"), "2" for anyone else.
Source TipoPessoa(std::string coluna) {
  // The column name is copied into the list before the lambda takes it by move. Both are arguments
  // of the same call, whose evaluation order is unspecified, so building the list inside the call
  // could read a name that has already been moved out.
  std::vector<std::string> colunas = {coluna};
  // The second argument names the item columns the lambda reads, which nobody could tell from the
  // lambda itself. The other computed sources that read the item do the same, so a column added to
  // a lambda also belongs in its list.
  return Computed([coluna = std::move(coluna)](const RecordContext& c) {
    // The comparison is exact: "F" gives 1, while "J", a lower-case "f" and an empty text all give
    // 2.
    return Variant(c.DataSet(Origin::kItem).FieldByName(coluna).AsString() == "F" ? "1" : "2");
  }, std::move(colunas));
}

// The batch modality for which the batch header writes "01" at 223-224.
bool ModalidadeDeCredito(const std::string& m) {
  // Compares the whole two-character text, so "01" matches but "1" does not. Any code outside the
  // list, including an empty one, counts as no credit and leaves positions 223-224 blank in the
  // batch header.
  return m == "01" || m == "02" || m == "03" || m == "05" || m == "41" || m == "43" || m == "44" || m == "45" ||
         m == "47";
}

// The boleto's value before additions and deductions: what is paid, less the additions,
// plus the deductions.
Source ValorDoTitulo() {
  // Worked back from the amount paid, because the item row holds the final amount. With 105.00
  // paid, 10.00 of additions and 5.00 of deductions, the title is 10500 - 1000 + 500 = 10000
  // cents, or 100.00.
  return Computed([](const RecordContext& c) {
    // An unchecked downcast: a record with this column may only be written with a Contexto. Its
    // acrescimos and deducoes must already belong to the current item, or the title value is
    // computed with another item's figures.
    const Contexto& contexto = static_cast<const Contexto&>(c);
    // The amount becomes whole cents before the arithmetic, so the sum is done on integers and no
    // binary fraction of a cent can creep in.
    const Centavos pago = EmCentavos(c.DataSet(Origin::kItem).FieldByName("VALOR_BRUTO").AsFloat());
    return RunValue(Centavos{pago.valor - contexto.acrescimos.valor + contexto.deducoes.valor});
  }, {"VALOR_BRUTO"});
}

// "PIX" on a file of instant payments.
Source MarcaPix() {
  // Reads the payment query, not the item, and so declares no item columns. Any value of
  // REMESSA_PIX other than exactly "1" gives an empty text, which the blank fill turns into 20
  // spaces in the file header.
  return Computed([](const RecordContext& c) {
    return Variant(c.DataSet(Origin::kPagamento).FieldByName("REMESSA_PIX").AsString() == "1" ? "PIX" : "");
  });
}

// "01" at 223-224 of a batch of credits.
Source IndicativoFormaPagamento() {
  // Decides by the modality of the batch row, since the batch header describes the batch as a
  // whole and is not tied to one item. A batch of modality 41 gets 01; one of modality 16 gets two
  // spaces.
  return Computed([](const RecordContext& c) {
    return Variant(ModalidadeDeCredito(c.DataSet(Origin::kLote).FieldByName("MODALIDADE_PAGAMENTO").AsString()) ? "01"
                                                                                                               : "");
  });
}

// The account kind of a TED (modalities 41 and 43): "PP" for a savings account ("02" or
// "12"), else "CC"; blank for the other modalities.
Source TipoContaTed() {
  // Works from the item's modality, not the batch's. Modality 41 with account type "12" gives PP,
  // 43 with "01" gives CC, and 01 gives blanks whatever the account type is.
  return Computed([](const RecordContext& c) {
    const platform::db::Dataset& item = c.DataSet(Origin::kItem);
    const std::string modalidade = item.FieldByName("MODALIDADE_PAGAMENTO").AsString();
    // The modality is tested first, so that a transfer which is not a TED never gets an account
    // kind, even when its account type is filled in.
    if (modalidade != "41" && modalidade != "43") return Variant("");
    const std::string tipo = item.FieldByName("TIPO_CONTA_TITULO_PAGAR").AsString();
    // Anything other than the two savings codes falls to CC, an empty account type included.
    return Variant(tipo == "02" || tipo == "12" ? "PP" : "CC");
  }, {"MODALIDADE_PAGAMENTO", "TIPO_CONTA_TITULO_PAGAR"});
}

}  // namespace

// Ties the origins named in the tables to the queries of the window. The tables never touch a
// query directly, so changing where an origin's data comes from is done here alone. It returns a
// reference, so nothing is copied for each field.
const platform::db::Dataset& Contexto::DataSet(Origin origin) const {
  switch (origin) {
    case Origin::kPagamento: return janela.Q_Pagamento;
    case Origin::kParametro: return janela.Q_Parametro;
    case Origin::kLote: return janela.Q_Lote;
    case Origin::kItem: return janela.Q_Arquivo;
  }
  // Reached only by an Origin value without a case above. The switch has no default label, which
  // allows a compiler with switch warnings to point at an enumerator added later; at run time such
  // a value stops the writing with an exception instead of reading the wrong query.
  throw std::logic_error("unknown origin");
}

// The opening record, with batch 0000 and type 0. The company, agency and account come from the
// parameters. Both the date and the time read the same agora, so they describe one instant even if
// the clock passes midnight during the run. In "hhnnss" the nn is minutes, because mm means month.
const Record& HeaderArquivo() {
  // A function-local static is built on the first call and shared from then on, and the language
  // makes that first build thread-safe. It holds only sources, no values of a run. In this table
  // and the others each row starts where the previous one ends (position plus width) and the last
  // ends at 240. Widening a column therefore means moving every row below it.
  static const Record r{"Header de arquivo", 240, {
    // pos width fill source                                                 name in the layout
    {   1,  3, Z, Banco(),                                                    "Banco"},
    {   4,  4, Z, Literal("0000"),                                            "Lote de servico"},
    {   8,  1, Z, Literal("0"),                                               "Tipo de registro"},
    {   9,  9, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    {  18,  1, Z, Parametro("TIPO_INSCRICAO_EMPRESA").Number(),               "Tipo de inscricao da empresa"},
    {  19, 14, Z, Parametro("CNPJ_EMPRESA").DocumentCharacters().First(14),   "Numero de inscricao da empresa"},
    {  33, 20, B, Parametro("CODIGO_CONVENIO_PAGAMENTO"),                     "Codigo do convenio no banco"},
    {  53,  5, Z, Parametro("CODIGO_AGENCIA").First(5),                       "Agencia mantenedora da conta"},
    {  58,  1, B, Parametro("DIGITO_AGENCIA").First(1),                       "Digito verificador da agencia"},
    {  59, 12, Z, Parametro("NUMERO_CONTA").First(12),                        "Numero da conta corrente"},
    {  71,  1, B, Parametro("DIGITO_CONTA").Char(1).Upper(),                  "Digito verificador da conta"},
    {  72,  1, B, Parametro("DIGITO_CONTA").Char(2).Upper(),                  "Digito verificador da agencia/conta"},
    {  73, 30, B, Nome(Parametro("RAZAO_SOCIAL_EMPRESA"), 30),                "Nome da empresa"},
    { 103, 30, B, Nome(Parametro("BANCO"), 30),                               "Nome do banco"},
    { 133, 10, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    { 143,  1, Z, Literal("1"),                                               "Codigo remessa"},
    { 144,  8, Z, Run(&Contexto::agora).Date("ddmmyyyy"),                                "Data de geracao do arquivo"},
    { 152,  6, Z, Run(&Contexto::agora).Date("hhnnss"),                                  "Hora de geracao do arquivo"},
    { 158,  6, Z, Pagamento("NUMERO_PAGAMENTO"),                              "Numero sequencial do arquivo"},
    { 164,  3, Z, Parametro("VERSAO_LEIAUTE_ARQUIVO_PAGFOR"),                 "Numero da versao do layout"},
    { 167,  5, Z, Parametro("DENSIDADE_GRAVACAO_PAGFOR"),                     "Densidade de gravacao"},
    { 172, 20, B, MarcaPix(),                                                 "Para uso reservado do banco"},
    { 192, 20, B, Blank(),                                                    "Para uso reservado da empresa"},
    { 212, 29, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  }};
  return r;
}

// Opens a batch and states what its items have in common: purpose at 10-11 and modality at 12-13,
// both from the batch row. The version at 14-16 is a value of the run, unlike the file layout
// version, which the file header takes from the parameters.
const Record& HeaderLote() {
  // The agreement code is written differently here than in the file header: it is cut to nine
  // characters and zero-filled to nine, and only then padded with blanks. A code of 1234 becomes
  // 000001234 followed by 11 spaces. The account digit is split over two columns, so "12" puts 1
  // at 71 and 2 at 72.
  static const Record r{"Header de lote", 240, {
    {   1,  3, Z, Banco(),                                                    "Banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("1"),                                               "Tipo de registro"},
    {   9,  1, B, Literal("C"),                                               "Tipo da operacao"},
    {  10,  2, Z, Lote("FINALIDADE_DOC"),                                     "Tipo do servico"},
    {  12,  2, Z, Lote("MODALIDADE_PAGAMENTO"),                               "Forma de lancamento"},
    {  14,  3, Z, Run(&Contexto::versao_lote),                                  "Numero da versao do layout do lote"},
    {  17,  1, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    {  18,  1, Z, Parametro("TIPO_INSCRICAO_EMPRESA").Number(),               "Tipo de inscricao da empresa"},
    {  19, 14, Z, Parametro("CNPJ_EMPRESA").DocumentCharacters().First(14),   "Numero de inscricao da empresa"},
    {  33, 20, B, Parametro("CODIGO_CONVENIO_PAGAMENTO").First(9).ZeroFill(9), "Codigo do convenio no banco"},
    {  53,  5, Z, Parametro("CODIGO_AGENCIA").First(5),                       "Agencia mantenedora da conta"},
    {  58,  1, B, Parametro("DIGITO_AGENCIA").First(1),                       "Digito verificador da agencia"},
    {  59, 12, Z, Parametro("NUMERO_CONTA").First(12),                        "Numero da conta corrente"},
    {  71,  1, B, Parametro("DIGITO_CONTA").Char(1).Upper(),                  "Digito verificador da conta"},
    {  72,  1, B, Parametro("DIGITO_CONTA").Char(2).Upper(),                  "Digito verificador da agencia/conta"},
    {  73, 30, B, Nome(Parametro("RAZAO_SOCIAL_EMPRESA"), 30),                "Nome da empresa"},
    { 103, 40, B, Blank(),                                                    "Mensagem"},
    { 143, 30, B, Nome(Parametro("ENDERECO"), 30),                            "Logradouro"},
    { 173,  5, B, Blank(),                                                    "Numero"},
    { 178, 15, B, Blank(),                                                    "Complemento"},
    { 193, 20, B, Nome(Parametro("CIDADE"), 20),                              "Cidade"},
    { 213,  5, Z, Parametro("CEP"),                                           "CEP"},
    { 218,  3, Z, Parametro("COMPLEMENTO_CEP"),                               "Complemento do CEP"},
    { 221,  2, B, Nome(Parametro("UF"), 2),                                   "Estado"},
    { 223,  2, B, IndicativoFormaPagamento(),                                 "Indicativo da forma de pagamento"},
    { 225, 16, B, Blank(),                                                    "Uso exclusivo FEBRABAN / ocorrencias"},
  }};
  return r;
}

// The payment itself for a credit to an account: bank, agency, account and amount of the payee.
// The purpose at 220-224 is the item's own FINALIDADE_DOC, while the batch header writes the one
// of the batch row. The bank's document number and the actual date and value at 135-177 are left
// blank or zero, because those are for the bank to report back.
const Record& SegmentoA() {
  // The account digit is trimmed before it is split. Without the trim, a leading space in the
  // column would take position 42 and push the digit to 43.
  static const Record r{"Segmento A", 240, {
    {   1,  3, Z, Banco(),                                                    "Banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("3"),                                               "Tipo de registro"},
    {   9,  5, Z, Registro(),                                                 "Numero sequencial do registro no lote"},
    {  14,  1, B, Literal("A"),                                               "Codigo de segmento"},
    {  15,  1, Z, Literal("0"),                                               "Tipo de movimento"},
    {  16,  2, Z, Literal("00"),                                              "Codigo da instrucao para movimento"},
    {  18,  3, Z, Item("CODIGO_COMPENSACAO"),                                 "Codigo da camara centralizadora"},
    {  21,  3, Z, Item("CODIGO_BANCO_FORNECEDOR"),                            "Codigo do banco do favorecido"},
    {  24,  5, Z, Item("CODIGO_AGENCIA_FORNECEDOR"),                          "Agencia do favorecido"},
    {  29,  1, B, Item("DIGITO_AGENCIA_FORNECEDOR").First(1),                 "Digito verificador da agencia"},
    {  30, 12, Z, Item("CONTA_CORRENTE"),                                     "Numero da conta corrente"},
    {  42,  1, B, Item("DIGITO_CONTA_CORRENTE").Trim().Char(1),               "Digito verificador da conta"},
    {  43,  1, B, Item("DIGITO_CONTA_CORRENTE").Trim().Char(2),               "Digito verificador da agencia/conta"},
    {  44, 30, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 30),                  "Nome do favorecido"},
    {  74, 20, B, Run(&Contexto::seu_numero),                                   "Numero do documento atribuido pela empresa"},
    {  94,  8, Z, DataPagamento(),                                            "Data do pagamento"},
    { 102,  3, B, Literal("BRL"),                                             "Tipo da moeda"},
    { 105, 15, Z, Literal("0"),                                               "Quantidade da moeda"},
    { 120, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor do pagamento"},
    { 135, 20, B, Blank(),                                                    "Numero do documento atribuido pelo banco"},
    { 155,  8, Z, Literal("00000000"),                                        "Data real da efetivacao do pagamento"},
    { 163, 15, Z, Literal("0"),                                               "Valor real da efetivacao do pagamento"},
    { 178, 40, B, Blank(),                                                    "Outras informacoes"},
    { 218,  2, Z, Item("COMP_TIPO_SERVICO"),                                  "Complemento tipo servico"},
    { 220,  5, Z, Item("FINALIDADE_DOC"),                                     "Codigo finalidade"},
    { 225,  2, B, TipoContaTed(),                                             "Finalidade TED / tipo de conta"},
    { 227,  3, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    { 230,  1, Z, Literal("0"),                                               "Aviso ao favorecido"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  }};
  return r;
}

// Complements segment A with the payee's registration, address and amounts. A CPF has 11 digits in
// a column of 14, so the zero fill puts three zeros in front: 12345678901 is written as
// 00012345678901. The type at position 18 is what tells the bank which of the two it is reading.
const Record& SegmentoB() {
  // One postal code feeds two columns. With the eight digits 01310100, First(5) puts 01310 at
  // 118-122 and Chars(6, 8) puts 100 at 123-125. Both go through Digits8, so the split points are
  // the same for the two halves.
  static const Record r{"Segmento B", 240, {
    {   1,  3, Z, Banco(),                                                    "Banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("3"),                                               "Tipo de registro"},
    {   9,  5, Z, Registro(),                                                 "Numero sequencial do registro no lote"},
    {  14,  1, B, Literal("B"),                                               "Codigo de segmento"},
    {  15,  3, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    {  18,  1, Z, TipoPessoa("TIPO_PESSOA_FAVORECIDO"),                       "Tipo de inscricao do favorecido"},
    {  19, 14, Z, Item("CNPJ_FAVORECIDO").DocumentCharacters().First(14),     "Numero de inscricao do favorecido"},
    {  33, 30, B, NomeSemAcentos(Item("ENDERECO_FORNECEDOR"), 30),            "Logradouro"},
    {  63,  5, B, Blank(),                                                    "Numero"},
    {  68, 15, B, Blank(),                                                    "Complemento"},
    {  83, 15, B, NomeSemAcentos(Item("BAIRRO_FORNECEDOR"), 15),              "Bairro"},
    {  98, 20, B, NomeSemAcentos(Item("CIDADE_FORNECEDOR"), 20),              "Cidade"},
    { 118,  5, Z, Item("CEP_FORNECEDOR").Digits8().First(5),                  "CEP"},
    { 123,  3, B, Item("CEP_FORNECEDOR").Digits8().Chars(6, 8),               "Complemento do CEP"},
    { 126,  2, B, Item("UF_FORNECEDOR").Upper(),                              "Estado"},
    { 128,  8, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyyyy"),       "Data do vencimento"},
    { 136, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor do documento"},
    { 151, 15, Z, Item("ABATIMENTO").Amount(15),                              "Valor do abatimento"},
    { 166, 15, Z, Run(&Contexto::deducoes).Cents(15),                                  "Valor do desconto"},
    { 181, 15, Z, Item("VALOR_MORA").Amount(15),                              "Valor da mora"},
    { 196, 15, Z, Literal("0"),                                               "Valor da multa"},
    { 211, 15, B, Blank(),                                                    "Codigo documento favorecido"},
    { 226,  1, Z, Literal("0"),                                               "Aviso ao favorecido"},
    { 227,  6, Z, Literal("000000"),                                          "Codigo UG centralizadora"},
    { 233,  8, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  }};
  return r;
}

// Payment of a boleto. The barcode, the additions and the deductions come from the context and not
// from the item row, so they have to be worked out for the current item before this record is
// written.
const Record& SegmentoJ() {
  // The four amounts must agree: title value (100-114), less deductions (115-129), plus additions
  // (130-144), equals the amount paid (153-167). For example 100.00 - 5.00 + 10.00 = 105.00. This
  // holds because the title value is derived from the other three, so none of them should be
  // changed alone. The due date is the original one, not the date of payment.
  static const Record r{"Segmento J", 240, {
    {   1,  3, Z, Banco(),                                                    "Banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("3"),                                               "Tipo de registro"},
    {   9,  5, Z, Registro(),                                                 "Numero sequencial do registro no lote"},
    {  14,  1, B, Literal("J"),                                               "Codigo de segmento"},
    {  15,  1, Z, Literal("0"),                                               "Tipo de movimento"},
    {  16,  2, Z, Literal("00"),                                              "Codigo da instrucao para movimento"},
    {  18, 44, Z, Run(&Contexto::codigo_barras),                                  "Codigo de barras"},
    {  62, 30, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 30),                  "Nome do cedente"},
    {  92,  8, Z, Item("DATA_VENCIMENTO_ORIGINAL").Date("ddmmyyyy"),          "Data do vencimento"},
    { 100, 15, Z, ValorDoTitulo(),                                            "Valor do titulo"},
    { 115, 15, Z, Run(&Contexto::deducoes).Cents(15),                                  "Valor do desconto + abatimento"},
    { 130, 15, Z, Run(&Contexto::acrescimos).Cents(15),                                "Valor da mora + multa"},
    { 145,  8, Z, DataPagamento(),                                            "Data do pagamento"},
    { 153, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor do pagamento"},
    { 168, 15, Z, Literal("0"),                                               "Quantidade da moeda"},
    { 183, 20, B, Run(&Contexto::seu_numero),                                   "Numero do documento atribuido pela empresa"},
    { 203, 20, B, Blank(),                                                    "Numero do documento atribuido pelo banco"},
    { 223,  2, Z, Item("CODIGO_INDICE"),                                      "Codigo da moeda"},
    { 225,  6, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  }};
  return r;
}

// Names the three parties of a boleto: payer, beneficiary and guarantor. It shares the letter J
// with the segment above and is told apart by 52 at positions 18-19, where the other one starts
// its barcode. It is a record of its own, with its own sequence number in the batch.
const Record& SegmentoJ52() {
  // The registration columns are 15 wide here, against 14 in the headers and in segment B, so a
  // 14-character CNPJ gets one leading zero. The names have 40 positions instead of 30, and each
  // First(n) follows its column's width.
  static const Record r{"Segmento J-52", 240, {
    {   1,  3, Z, Banco(),                                                    "Banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("3"),                                               "Tipo de registro"},
    {   9,  5, Z, Registro(),                                                 "Numero sequencial do registro no lote"},
    {  14,  1, B, Literal("J"),                                               "Codigo de segmento"},
    {  15,  1, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    {  16,  2, Z, Literal("00"),                                              "Codigo de movimento remessa"},
    {  18,  2, Z, Literal("52"),                                              "Identificacao registro opcional"},
    {  20,  1, Z, TipoPessoa("TIPO_PESSOA_PAGADOR"),                          "Tipo de inscricao do pagador"},
    {  21, 15, Z, Item("CNPJ_CPF_PAGADOR").DocumentCharacters().First(15),    "Numero de inscricao do pagador"},
    {  36, 40, B, NomeSemAcentos(Item("RAZAO_SOCIAL_PAGADOR"), 40),           "Nome do pagador"},
    {  76,  1, Z, TipoPessoa("TIPO_PESSOA_FAVORECIDO"),                       "Tipo de inscricao do beneficiario"},
    {  77, 15, Z, Item("CNPJ_FAVORECIDO").DocumentCharacters().First(15),     "Numero de inscricao do beneficiario"},
    {  92, 40, B, NomeSemAcentos(Item("RAZAO_SOCIAL_FAVORECIDO"), 40),        "Nome do beneficiario"},
    { 132,  1, Z, TipoPessoa("TIPO_PESSOA_SACADOR"),                          "Tipo de inscricao do sacador avalista"},
    { 133, 15, Z, Item("CNPJ_CPF_SACADOR").DocumentCharacters().First(15),    "Numero de inscricao do sacador avalista"},
    { 148, 40, B, NomeSemAcentos(Item("RAZAO_SOCIAL_SACADOR"), 40),           "Nome do sacador avalista"},
    { 188, 53, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  }};
  return r;
}

namespace {

// Positions 1-110 of segment N, common to the three taxes, followed by a tax block and the
// closing blanks.
Record SegmentoNCom(std::string nome, std::vector<Field> bloco) {
  // The common part ends at 110 (96 + 15 - 1), so a tax block has to start at 111 and fill
  // everything up to 230. Nothing here verifies that, which makes it a rule for whoever edits or
  // adds a block.
  std::vector<Field> fields = {
    {   1,  3, Z, Banco(),                                                    "Banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("3"),                                               "Tipo de registro"},
    {   9,  5, Z, Registro(),                                                 "Numero sequencial do registro no lote"},
    {  14,  1, B, Literal("N"),                                               "Codigo de segmento"},
    {  15,  1, Z, Literal("0"),                                               "Tipo de movimento"},
    {  16,  2, Z, Literal("00"),                                              "Codigo da instrucao para movimento"},
    {  18, 20, B, Run(&Contexto::seu_numero),                                   "Numero do documento atribuido pela empresa"},
    {  38, 20, B, Blank(),                                                    "Numero do documento atribuido pelo banco"},
    {  58, 30, B, Nome(Item("NOME_CONTRIBUINTE"), 30),                        "Nome do contribuinte"},
    {  88,  8, Z, DataPagamento(),                                            "Data do pagamento"},
    {  96, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor total do pagamento"},
  };
  // Appended between the common part and the closing blanks, which keeps the rows in the order of
  // their positions.
  fields.insert(fields.end(), bloco.begin(), bloco.end());
  // The closing column sits at a fixed 231, so it doesn't shift when a block is too short or too
  // long. The three blocks below each end with a blank column that brings them to exactly 230.
  fields.push_back({231, 10, B, Blank(),                                      "Ocorrencias"});
  // Name and fields are moved, as neither is used again. The record returned is stored by the
  // caller in a static, so this assembly happens once per tax.
  return Record{std::move(nome), 240, std::move(fields)};
}

// Interest and charges of a tax: VALOR_MORA + VALOR_OUTRAS_ENTIDADES.
Source JurosEEncargos() {
  // Used by the two DARF forms, which have a single column for both amounts. The GPS block has a
  // separate column for VALOR_OUTRAS_ENTIDADES and so doesn't use this sum.
  return Computed([](const RecordContext& c) {
    const platform::db::Dataset& item = c.DataSet(Origin::kItem);
    // Each amount is turned into cents before the addition. Thus 0.10 and 0.20 add up as 10 + 20 =
    // 30, while adding the floating-point values first would give slightly more than 0.30.
    return RunValue(EmCentavos(item.FieldByName("VALOR_MORA").AsFloat()) +
                    EmCentavos(item.FieldByName("VALOR_OUTRAS_ENTIDADES").AsFloat()));
  }, {"VALOR_MORA", "VALOR_OUTRAS_ENTIDADES"});
}

// The DARF Simples rate: what is paid over the accumulated gross revenue, in hundredths of
// a percent, rounded half to even. A revenue of 0 never gets here: the checks refuse it.
Source PercentualSobreReceita() {
  // Example: 600.00 paid on a revenue of 12000.00 is 0.05, times 10000 gives 500, written as
  // 0000500 and read as 5.00 percent.
  return Computed([](const RecordContext& c) {
    const platform::db::Dataset& item = c.DataSet(Origin::kItem);
    const double receita = item.FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").AsFloat();
    // The factor 10000 is 100 for the percentage and another 100 for its two decimals, since the
    // column has no decimal point. The division is in floating point, so a zero revenue would not
    // raise an error here but yield a result that is no usable number.
    const double percentual = item.FieldByName("VALOR_BRUTO").AsFloat() / receita * 10000;
    // Half to even means that 2.5 becomes 2 and 3.5 becomes 4. The pattern pads to the seven
    // positions of the column, whose largest value, 9999999, stands for 99999.99 percent.
    return Variant(platform::sys::FormatFloat("0000000", platform::sys::RoundHalfEven(percentual, 0)));
  }, {"VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_BRUTO"});
}

// Shared by the three tax blocks, which all keep the taxpayer at 119-132. Fourteen characters hold
// a CNPJ whole, and a shorter number is zero-filled on the left by the column.
Source Contribuinte() { return Item("ID_CONTRIBUINTE").DocumentCharacters().First(14); }

}  // namespace

// Picks the record by tax modality. All three are built on the first call, whichever is asked for,
// and each later call returns a reference to the same object, so callers may keep its address.
const Record& SegmentoN(const std::string& modalidade) {
  // The tax identifier at 133-134 is the modality of the batch row, so it reads 16 whenever this
  // block is picked for a batch of that modality. EXERCICIO is cut to 8 characters but not
  // reformatted: the column has to hold the period already in the order the layout expects.
  static const Record darf = SegmentoNCom("Segmento N (DARF)", {
    { 111,  6, B, Item("CODIGO_RECEITA_TRIBUTO").First(6),                    "Codigo da receita do tributo"},
    { 117,  2, Z, Item("TIPO_CONTRIBUINTE").First(2),                         "Tipo de identificacao do contribuinte"},
    { 119, 14, Z, Contribuinte(),                                             "Identificacao do contribuinte"},
    { 133,  2, B, Lote("MODALIDADE_PAGAMENTO").First(2),                      "Codigo de identificacao do tributo"},
    { 135,  8, Z, Item("EXERCICIO").First(8),                                 "Periodo de apuracao"},
    { 143, 17, B, Item("NUMERO_REFERENCIA_TRIBUTO").First(17),                "Numero de referencia"},
    { 160, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor principal"},
    { 175, 15, Z, Item("MULTA").Amount(15),                                   "Valor da multa"},
    { 190, 15, Z, JurosEEncargos().Cents(15),                               "Valor dos juros / encargos"},
    { 205,  8, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyyyy"),       "Data de vencimento"},
    { 213, 18, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  });
  // The GPS period has only six positions, month and year, so EXERCICIO is cut to 6 here and not
  // to 8. Every column after it therefore starts at a different place than in the DARF block.
  // Monetary correction is sent as zero.
  static const Record gps = SegmentoNCom("Segmento N (GPS)", {
    { 111,  6, B, Item("CODIGO_RECEITA_TRIBUTO").First(6),                    "Codigo de pagamento"},
    { 117,  2, Z, Item("TIPO_CONTRIBUINTE").First(2),                         "Tipo de identificacao do contribuinte"},
    { 119, 14, Z, Contribuinte(),                                             "Identificacao do contribuinte"},
    { 133,  2, B, Lote("MODALIDADE_PAGAMENTO"),                               "Codigo de identificacao do tributo"},
    { 135,  6, Z, Item("EXERCICIO").First(6),                                 "Mes e ano de competencia"},
    { 141, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor previsto do pagamento do INSS"},
    { 156, 15, Z, Item("VALOR_OUTRAS_ENTIDADES").Amount(15),                  "Valor de outras entidades"},
    { 171, 15, Z, Literal("0"),                                               "Atualizacao monetaria"},
    { 186, 45, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  });
  // Has the same start as the DARF block up to 142, then carries the accumulated revenue and the
  // rate where the DARF has its reference number. It has no due date column. The rate at 158-164
  // is computed from the revenue at 143-157 and the value at 165-179.
  static const Record simples = SegmentoNCom("Segmento N (DARF Simples)", {
    { 111,  6, B, Item("CODIGO_RECEITA_TRIBUTO").First(6),                    "Codigo da receita do tributo"},
    { 117,  2, Z, Item("TIPO_CONTRIBUINTE").First(2),                         "Tipo de identificacao do contribuinte"},
    { 119, 14, Z, Contribuinte(),                                             "Identificacao do contribuinte"},
    { 133,  2, B, Lote("MODALIDADE_PAGAMENTO").First(2),                      "Codigo de identificacao do tributo"},
    { 135,  8, Z, Item("EXERCICIO").First(8),                                 "Periodo de apuracao"},
    { 143, 15, Z, Item("VALOR_RECEITA_BRUTA_ACUMULADA").Amount(15),           "Valor da receita bruta acumulada"},
    { 158,  7, Z, PercentualSobreReceita(),                                   "Percentual sobre a receita bruta"},
    { 165, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor principal"},
    { 180, 15, Z, Item("MULTA").Amount(15),                                   "Valor da multa"},
    { 195, 15, Z, JurosEEncargos().Cents(15),                                "Valor dos juros / encargos"},
    { 210, 21, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  });
  // The modality is compared as exact text with its two digits.
  if (modalidade == "16") return darf;
  if (modalidade == "17") return gps;
  // Everything that is neither 16 nor 17 ends here, not just 18; an unexpected or empty modality
  // raises no error. Callers must therefore come here with tax modalities only.
  return simples;
}

// Payment of a bill by barcode. Unlike segment J, it takes the barcode straight from the item row,
// without the recomputed one in the context, and it has no columns for additions or deductions:
// the amount paid is the only value.
const Record& SegmentoO() {
  // The barcode column is filled with blanks here and with zeros in segment J, so a shorter code
  // would keep its digits at the start of the column. Both dates are the item's own, so the
  // payment date at 100-107 can differ from the one that segments A, J and N write.
  static const Record r{"Segmento O", 240, {
    {   1,  3, Z, Banco(),                                                    "Banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("3"),                                               "Tipo de registro"},
    {   9,  5, Z, Registro(),                                                 "Numero sequencial do registro no lote"},
    {  14,  1, B, Literal("O"),                                               "Codigo de segmento"},
    {  15,  1, Z, Literal("0"),                                               "Tipo de movimento"},
    {  16,  2, Z, Literal("00"),                                              "Codigo da instrucao para movimento"},
    {  18, 44, B, Item("CODIGO_BARRA_BOLETO").First(44).NoAccents().Upper(),  "Codigo de barras"},
    {  62, 30, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 30),                  "Nome da concessionaria / orgao publico"},
    {  92,  8, Z, Item("DATA_VENCIMENTO_BOLETO").Date("ddmmyyyy"),            "Data do vencimento"},
    { 100,  8, Z, Item("DATA_PAGAMENTO_BOLETO").Date("ddmmyyyy"),             "Data do pagamento"},
    { 108, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor do pagamento"},
    { 123, 20, B, Run(&Contexto::seu_numero),                                   "Numero do documento atribuido pela empresa"},
    { 143, 20, B, Item("NOSSO_NUMERO").First(20),                             "Numero do documento atribuido pelo banco"},
    { 163, 68, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  }};
  return r;
}

// Complement to a bill, holding the seal number and its digits. The identifier at 177-178 is fixed
// at 01 (FGTS), so this record must be written only for FGTS bills. Both free-text areas are left
// blank.
const Record& SegmentoW() {
  // The bank code comes from the payment query here, cut to three characters, whereas the other
  // records read it from the parameters. The sequence at position 15 is fixed at 1, which allows
  // for a single complement per bill.
  static const Record r{"Segmento W", 240, {
    {   1,  3, Z, Pagamento("CODIGO_BANCO").First(3),                         "Banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("3"),                                               "Tipo de registro"},
    {   9,  5, Z, Registro(),                                                 "Numero sequencial do registro no lote"},
    {  14,  1, B, Literal("W"),                                               "Codigo de segmento"},
    {  15,  1, Z, Literal("1"),                                               "Numero sequencial do registro complementar"},
    {  16,  1, Z, Literal("1"),                                               "Uso das informacoes complementares"},
    {  17, 80, B, Blank(),                                                    "Informacao complementar 1"},
    {  97, 80, B, Blank(),                                                    "Informacao complementar 2"},
    { 177,  2, Z, Literal("01"),                                              "Identificador de tributo (FGTS)"},
    { 179,  9, Z, Item("NUMERO_LACRE_CONECT_SOCIAL").First(9),                "Lacre do conectividade social"},
    { 188,  2, Z, Item("DIGITO_LACRE_CONECT_SOCIAL").First(2),                "Digito do lacre"},
    { 190, 39, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    { 229,  2, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  }};
  return r;
}

// Closes a batch with its record count and total. Both are read from the context as they stand at
// that moment, so this record has to come after the last segment of the batch, and the counters
// must start over before the next one.
const Record& TrailerLote() {
  // The total has 18 positions, three more than the 15 of a single payment, so Cents is given 18
  // here. That leaves room for the sum of many items.
  static const Record r{"Trailer de lote", 240, {
    {   1,  3, Z, Banco(),                                                    "Banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("5"),                                               "Tipo de registro"},
    {   9,  9, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    {  18,  6, Z, Run(&Contexto::qtde_registros_lote),                                  "Quantidade de registros do lote"},
    {  24, 18, Z, Run(&Contexto::valor_lote).Cents(18),                                 "Somatoria dos valores"},
    {  42, 18, Z, Literal("0"),                                               "Somatoria de quantidade de moedas"},
    {  60,  6, Z, Literal("000000"),                                          "Numero aviso de debito"},
    {  66,165, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  }};
  return r;
}

// Closes the file, with batch 9999 and type 9. The number of batches comes from the batch query
// and the number of records from the run's counter, so that query must still be readable after the
// last batch is finished, and the counter must be complete before this record is written.
const Record& TrailerArquivo() {
  static const Record r{"Trailer de arquivo", 240, {
    {   1,  3, Z, Banco(),                                                    "Banco"},
    {   4,  4, Z, Literal("9999"),                                            "Lote de servico"},
    {   8,  1, Z, Literal("9"),                                               "Tipo de registro"},
    {   9,  9, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    {  18,  6, Z, Lote("QTDE_LOTES"),                                         "Quantidade de lotes do arquivo"},
    {  24,  6, Z, Run(&Contexto::qtde_registros),                                  "Quantidade de registros do arquivo"},
    {  30,  6, Z, Literal("000000"),                                          "Quantidade de contas para conciliacao"},
    {  36,205, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  }};
  return r;
}

// Lists every record the layout can write, for code that needs the tables themselves and not one
// line of output. Segment N appears three times because each tax has its own table and reads its
// own columns. A new record has to be added here as well, or it stays unknown to whoever goes
// through this list.
std::vector<const Record*> TodosOsRegistros() {
  // The pointers lead to the function-local statics above. They stay valid while the program runs,
  // and the caller must not delete them. The first call also builds any table not used so far.
  return {&HeaderArquivo(), &HeaderLote(),        &SegmentoA(),        &SegmentoB(),        &SegmentoJ(),
          &SegmentoJ52(),   &SegmentoN("16"),     &SegmentoN("17"),    &SegmentoN("18"),    &SegmentoO(),
          &SegmentoW(),     &TrailerLote(),       &TrailerArquivo()};
}

}  // namespace kelto::remessa::cnab240
