// Santander's payment layout: its records as tables of fields, its item checks, the
// grouping of items into batches and the counting the file check relies on.
#include "plugin/remittance/santander.h"

#include <map>
#include <optional>
#include <stdexcept>

#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/format.h"
#include "plugin/common/texto.h"
#include "plugin/remittance/registro.h"
#include "plugin/remittance/totais_do_item.h"

namespace kelto::remessa {
namespace santander {
namespace {

// These name the padding of a value that is shorter than its field, zeros or blanks. In the tables
// below each row gives start position, width, padding, source and the name of the field.
constexpr Fill Z = Fill::kZeros;
constexpr Fill B = Fill::kBlanks;

// Read from the row Q_Lote stands on, so the batch header, the segments and the batch trailer
// written in one pass of Escrever's loop all carry the same batch number.
Source NumeroLote() { return Lote("NUMERO_LOTE"); }
// The counter is raised in Escrever just before a segment is rendered. The overload of the same
// name further down takes three arguments and builds a whole record; only the arguments tell the
// two apart.
Source Registro() { return Run(&Contexto::numero_lote_registro); }
Source DataPagamento() { return Pagamento("DATA_PAGAMENTO").Date("ddmmyyyy"); }
// Escrever sets this value for each item before it writes the segments. It is held in cents:
// 1234.56 is 123456 and fills the 15 columns as 000000000123456.
Source ValorDocumento() { return Run(&Contexto::valor_documento).Cents(15); }
// Escrever builds this number anew for each item, so all segments of one item carry the same one.
Source SeuNumero() { return Run(&Contexto::seu_numero); }
// Segments I, J, N and O put this into the 20 columns for the document number given by the bank,
// where segment A writes the item's NOSSO_NUMERO.
Source IdentificacaoEmpresa() { return Parametro("IDENTIFICACAO_EMPRESA"); }

// First n characters, a..z upper-cased, accents replaced.
Source Nome(Source source, int n) { return source.First(n).Upper().NoAccents(); }
// Accents replaced first, then the first n characters upper-cased.
Source NomeSemAcentos(Source source, int n) { return source.NoAccents().First(n).Upper(); }
// Digits only, accents replaced, first n characters.
Source SoDigitos(const char* coluna, int n) { return Item(coluna).Digits().NoAccents().First(n); }

// "1" for a person ("F"), "2" for anyone else.
Source TipoPessoa(std::string coluna) {
  // The list has to be made before the next statement, which moves the column name into the lambda
  // and leaves the parameter without a dependable value.
  std::vector<std::string> colunas = {coluna};
  // The lambda owns its copy of the name. The source ends up in a table that outlives this call,
  // so capturing the parameter by reference would leave it dangling.
  return Computed([coluna = std::move(coluna)](const RecordContext& c) {
    return Variant(c.DataSet(Origin::kItem).FieldByName(coluna).AsString() == "F" ? "1" : "2");
  }, std::move(colunas));
}

// The common start of a detail segment: bank, batch, "3", record number, the letter.
std::vector<Field> Inicio(const char* letra) {
  // These five fields take positions 1 to 14, so whatever is joined to them must begin at 15.
  // Batch number and record number are looked up at rendering, which is why one table can serve
  // every batch and item.
  return {
    {   1,  3, Z, Literal("033"),                                             "Banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("3"),                                               "Tipo de registro"},
    {   9,  5, Z, Registro(),                                                 "Numero sequencial do registro no lote"},
    {  14,  1, B, Literal(letra),                                             "Codigo de segmento"},
  };
}

// Joins a detail segment's common start to its own fields. The second list must run from the end
// of the first up to 240 without a gap; for the segments built on Inicio that means 15 to 240.
Record Registro(std::string nome, std::vector<Field> inicio, std::vector<Field> resto) {
  inicio.insert(inicio.end(), resto.begin(), resto.end());
  return Record{std::move(nome), 240, std::move(inicio)};
}

// The account's identification shared by the file and batch headers (positions 18-102).
std::vector<Field> Empresa() {
  // The block ends at 102 (73 plus 30 is 103), and both headers resume at 103. Their own first
  // fields must therefore end at 17. The check digits are upper-cased because such a digit can be
  // a letter: x is written as X.
  return {
    {  18,  1, Z, Parametro("TIPO_INSCRICAO_EMPRESA").Number(),               "Tipo de inscricao da empresa"},
    {  19, 14, Z, Parametro("CNPJ_EMPRESA").Digits().First(14),               "Numero de inscricao da empresa"},
    {  33, 20, Z, Parametro("CODIGO_CONVENIO_SANTANDER"),                     "Codigo do convenio no banco"},
    {  53,  5, Z, Parametro("CODIGO_AGENCIA").First(5),                       "Agencia mantenedora da conta"},
    {  58,  1, Z, Parametro("DIGITO_AGENCIA").First(1).Upper(),               "Digito verificador da agencia"},
    {  59, 12, Z, Parametro("NUMERO_CONTA").First(12),                        "Numero da conta corrente"},
    {  71,  1, Z, Parametro("DIGITO_CONTA").First(1).Upper(),                 "Digito verificador da conta"},
    {  72,  1, B, Blank(),                                                    "Digito verificador da agencia/conta"},
    {  73, 30, B, Nome(Parametro("RAZAO_SOCIAL_EMPRESA"), 30),                "Nome da empresa"},
  };
}

// The DARF Simples rate: the document value over the accumulated gross revenue, in
// hundredths of a percent, rounded half to even. A revenue of 0 is refused by the checks.
Source PercentualSobreReceita() {
  return Computed([](const RecordContext& c) {
    // The cast is unchecked, so this source works only in tables rendered with Santander's own
    // context. The document value must already be set for the item when the segment is rendered.
    const Contexto& contexto = static_cast<const Contexto&>(c);
    const double receita = c.DataSet(Origin::kItem).FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").AsFloat();
    // The cents are first turned back into currency. The factor 10000 is 100 for the percentage
    // times 100 for its hundredths: 1500.00 over a revenue of 50000.00 is 0.03, which gives 300
    // and stands for 3.00 percent.
    const double percentual = static_cast<double>(contexto.valor_documento.valor) / 100.0 / receita * 10000;
    // The mask of seven zeros matches the seven columns of the field, so 300 is written as
    // 0000300. Half to even means that 2.5 becomes 2 and 3.5 becomes 4.
    return Variant(platform::sys::FormatFloat("0000000", platform::sys::RoundHalfEven(percentual, 0)));
  }, {"VALOR_RECEITA_BRUTA_ACUMULADA"});
}

// Positions 1-132 of segment N: the common start, the payment and the tax's first fields.
std::vector<Field> InicioN(Source tipo_contribuinte) {
  // The identification type is a parameter because the taxes do not all treat that column alike.
  // The field after it, the taxpayer's number, ends at 132, so each tax's own block starts at 133.
  std::vector<Field> f = Inicio("N");
  f.insert(f.end(), {
    {  15,  1, Z, Literal("0"),                                               "Tipo de movimento"},
    {  16,  2, Z, Literal("00"),                                              "Codigo da instrucao para movimento"},
    {  18, 20, B, SeuNumero().First(20).Upper().NoAccents(), "Numero do documento atribuido pela empresa"},
    {  38, 20, Z, IdentificacaoEmpresa(),                                     "Numero do documento atribuido pelo banco"},
    {  58, 30, B, Item("NOME_CONTRIBUINTE").First(30),                        "Nome do contribuinte"},
    {  88,  8, Z, DataPagamento(),                                            "Data do pagamento"},
    {  96, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor total do pagamento"},
    { 111,  6, B, Item("CODIGO_RECEITA_TRIBUTO").First(6),                    "Codigo da receita do tributo"},
    { 117,  2, Z, std::move(tipo_contribuinte),                               "Tipo de identificacao do contribuinte"},
    { 119, 14, Z, Item("ID_CONTRIBUINTE").Digits().First(14),                 "Identificacao do contribuinte"},
  });
  return f;
}

// The block must cover 133 to 230: the common start ends just before it, and the last ten columns,
// 231 to 240, are added here. The default reads the taxpayer type as it is stored; a tax that
// needs it treated differently passes its own source.
Record SegmentoNCom(std::string nome, std::vector<Field> bloco, Source tipo_contribuinte = Item("TIPO_CONTRIBUINTE").First(2)) {
  std::vector<Field> f = InicioN(std::move(tipo_contribuinte));
  f.insert(f.end(), bloco.begin(), bloco.end());
  f.push_back({ 231, 10, B, Blank(),                                          "Ocorrencias"});
  return Record{std::move(nome), 240, std::move(f)};
}

// The vehicle taxes (IPVA, licensing, DPVAT): the same fields up to 161, then the
// modality's own. A wrong width anywhere is caught when the layout registers.
std::vector<Field> Veiculo(std::vector<Field> resto) {
  // The tax code is read from the batch's modality, so the same rows serve the three vehicle
  // taxes. The shared part ends at 161 and the fields passed in must cover 162 to 230.
  std::vector<Field> f = {
    { 133,  2, Z, Lote("MODALIDADE_PAGAMENTO").Digits(),                      "Codigo de identificacao do tributo"},
    { 135,  4, Z, Item("EXERCICIO").First(4),                                 "Ano base"},
    { 139,  9, Z, SoDigitos("RENAVAM", 9),                                    "Renavam"},
    { 148,  2, B, Item("UNIDADE_FEDERATIVA").First(2),                        "Unidade da federacao"},
    { 150,  5, Z, SoDigitos("CODIGO_MUNICIPIO", 5),                           "Codigo do municipio"},
    { 155,  7, Z, SoDigitos("PLACA", 7),                                      "Placa"},
  };
  f.insert(f.end(), resto.begin(), resto.end());
  return f;
}

}  // namespace

// Sources name only an origin, and this decides which query answers. All the queries are read at
// their current row, so Escrever has to place the batch and item queries before it renders
// anything that uses them.
const platform::db::Dataset& Contexto::DataSet(Origin origin) const {
  switch (origin) {
    case Origin::kPagamento: return janela.Q_Pagamento;
    case Origin::kParametro: return janela.Q_Parametro;
    case Origin::kLote: return janela.Q_Lote;
    case Origin::kItem: return janela.Q_Arquivo;
  }
  // Every named origin returns above. The throw covers a value outside the enumeration, for which
  // the function would otherwise end without returning a reference.
  throw std::logic_error("unknown origin");
}

const Record& HeaderArquivo() {
  static const Record r = [] {
    std::vector<Field> f = {
      {   1,  3, Z, Literal("033"),                                           "Banco"},
      {   4,  4, Z, Literal("0000"),                                          "Lote de servico"},
      {   8,  1, Z, Literal("0"),                                             "Tipo de registro"},
      {   9,  9, B, Blank(),                                                  "Reservado"},
    };
    // The vector returned by Empresa lives until the loop ends and belongs to nobody else, so its
    // fields can be moved. The loop has to stay between the two lists to keep the positions in
    // ascending order: 1 to 17, 18 to 102, 103 to 240.
    for (Field& campo : Empresa()) f.push_back(std::move(campo));
    // Date and time both come from the one clock reading Escrever takes at its start. In the
    // format text nn stands for minutes, since mm already means the month.
    f.insert(f.end(), {
      { 103, 30, B, Literal("Banco Santander"),                               "Nome do banco"},
      { 133, 10, B, Blank(),                                                  "Reservado"},
      { 143,  1, Z, Literal("1"),                                             "Codigo remessa"},
      { 144,  8, Z, Run(&Contexto::agora).Date("ddmmyyyy"),                   "Data de geracao do arquivo"},
      { 152,  6, Z, Run(&Contexto::agora).Date("hhnnss"),                     "Hora de geracao do arquivo"},
      { 158,  6, Z, Pagamento("NUMERO_PAGAMENTO"),                            "Numero sequencial do arquivo"},
      { 164,  3, Z, Literal("060"),                                           "Numero da versao do layout"},
      { 167,  5, Z, Literal("00000"),                                         "Densidade de gravacao"},
      { 172, 59, B, Blank(),                                                  "Reservado"},
      { 231, 10, B, Blank(),                                                  "Reservado"},
    });
    return Record{"Header de arquivo", 240, std::move(f)};
  }();
  return r;
}

// Launch form and layout number come from the context and depend on the batch's modality, so
// Escrever must set both before each batch header. Left over from the previous batch, they would
// describe the wrong kind of payment.
const Record& HeaderLote() {
  static const Record r = [] {
    std::vector<Field> f = {
      {   1,  3, Z, Literal("033"),                                           "Banco"},
      {   4,  4, Z, NumeroLote(),                                             "Lote de servico"},
      {   8,  1, Z, Literal("1"),                                             "Tipo de registro"},
      {   9,  1, B, Literal("C"),                                             "Tipo da operacao"},
      {  10,  2, Z, Lote("FINALIDADE_DOC"),                                   "Tipo do servico"},
      {  12,  2, Z, Run(&Contexto::forma_lancamento),                         "Forma de lancamento"},
      {  14,  3, Z, Run(&Contexto::versao_lote),                              "Numero da versao do layout do lote"},
      {  17,  1, B, Blank(),                                                  "Reservado"},
    };
    for (Field& campo : Empresa()) f.push_back(std::move(campo));
    f.insert(f.end(), {
      { 103, 40, B, Blank(),                                                  "Mensagem"},
      { 143, 30, B, Nome(Parametro("ENDERECO"), 30),                          "Logradouro"},
      { 173,  5, Z, Literal("00000"),                                         "Numero"},
      { 178, 15, B, Blank(),                                                  "Complemento"},
      { 193, 20, B, Nome(Parametro("CIDADE"), 20),                            "Cidade"},
      { 213,  5, Z, Parametro("CEP"),                                         "CEP"},
      { 218,  3, Z, Parametro("COMPLEMENTO_CEP"),                             "Complemento do CEP"},
      { 221,  2, B, Nome(Parametro("UF"), 2),                                 "Estado"},
      { 223,  8, B, Blank(),                                                  "Reservado"},
      { 231, 10, B, Blank(),                                                  "Ocorrencias"},
    });
    return Record{"Header de lote", 240, std::move(f)};
  }();
  return r;
}

// First of the two segments of a credit item; SegmentoB follows it with the next record number.
// Columns 42 and 43 share one trimmed database column: a stored "12" puts 1 in the first and 2 in
// the second. The gross amount is written twice, at 120 and at 163, while the date of actual
// payment at 155 stays zero.
const Record& SegmentoA() {
  static const Record r = Registro("Segmento A", Inicio("A"), {
    {  15,  1, Z, Literal("0"),                                               "Tipo de movimento"},
    {  16,  2, Z, Literal("00"),                                              "Codigo da instrucao para movimento"},
    {  18,  3, Z, Item("CODIGO_COMPENSACAO"),                                 "Codigo da camara centralizadora"},
    {  21,  3, Z, Item("CODIGO_BANCO_FORNECEDOR"),                            "Codigo do banco do favorecido"},
    {  24,  5, Z, Item("CODIGO_AGENCIA_FORNECEDOR").First(5),                 "Agencia do favorecido"},
    {  29,  1, B, Blank(),                                                    "Digito verificador da agencia"},
    {  30, 12, Z, Item("CONTA_CORRENTE").First(12),                           "Numero da conta corrente"},
    {  42,  1, B, Item("DIGITO_CONTA_CORRENTE").Trim().Char(1),               "Digito verificador da conta"},
    {  43,  1, B, Item("DIGITO_CONTA_CORRENTE").Trim().Char(2),               "Digito verificador da agencia/conta"},
    {  44, 30, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 30),                  "Nome do favorecido"},
    {  74, 20, B, SeuNumero(),                                                "Numero do documento atribuido pela empresa"},
    {  94,  8, Z, Item("DATA_PAGAMENTO_SEM_FORMATO").Date("ddmmyyyy"),        "Data do pagamento"},
    { 102,  3, B, Literal("BRL"),                                             "Tipo da moeda"},
    { 105, 15, Z, Literal("0"),                                               "Quantidade da moeda"},
    { 120, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor do pagamento"},
    { 135, 20, Z, Item("NOSSO_NUMERO"),                                       "Numero do documento atribuido pelo banco"},
    { 155,  8, Z, Literal("0"),                                               "Data real da efetivacao do pagamento"},
    { 163, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor real da efetivacao do pagamento"},
    { 178, 40, B, Item("OBSERVACAO_PAGFOR").First(40),                        "Outras informacoes"},
    { 218, 12, B, Blank(),                                                    "Reservado"},
    { 230,  1, Z, Literal("0"),                                               "Aviso ao favorecido"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  });
  return r;
}

// Completes the credit item begun by SegmentoA with the payee's document, address and amounts.
// Rebate, discount, late interest and fine are read one by one from the item, while the document
// value at 136 is the one calculated in Escrever. The time at 211 is the file's single clock
// reading, so it is the same in every segment B of a file.
const Record& SegmentoB() {
  static const Record r = Registro("Segmento B", Inicio("B"), {
    {  15,  3, B, Blank(),                                                    "Reservado"},
    {  18,  1, Z, TipoPessoa("TIPO_PESSOA_FAVORECIDO"),                       "Tipo de inscricao do favorecido"},
    {  19, 14, Z, Item("CNPJ_FAVORECIDO").Digits().First(14),                 "Numero de inscricao do favorecido"},
    {  33, 30, B, NomeSemAcentos(Item("ENDERECO_FORNECEDOR"), 30),            "Logradouro"},
    {  63,  5, B, Blank(),                                                    "Numero"},
    {  68, 15, B, Blank(),                                                    "Complemento"},
    {  83, 15, B, NomeSemAcentos(Item("BAIRRO_FORNECEDOR"), 15),              "Bairro"},
    {  98, 20, B, NomeSemAcentos(Item("CIDADE_FORNECEDOR"), 20),              "Cidade"},
    { 118,  8, Z, Item("CEP_FORNECEDOR").Digits8().First(8),                  "CEP"},
    { 126,  2, B, Item("UF_FORNECEDOR").Upper(),                              "Estado"},
    { 128,  8, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyyyy"),       "Data do vencimento"},
    { 136, 15, Z, ValorDocumento(),                                           "Valor do documento"},
    { 151, 15, Z, Item("ABATIMENTO").Amount(15),                              "Valor do abatimento"},
    { 166, 15, Z, Item("DESCONTO").Amount(15),                                "Valor do desconto"},
    { 181, 15, Z, Item("VALOR_MORA").Amount(15),                              "Valor da mora"},
    { 196, 15, Z, Item("MULTA").Amount(15),                                   "Valor da multa"},
    { 211,  4, Z, Run(&Contexto::agora).Date("hhnn"),                         "Horario de envio do TED"},
    { 215, 11, B, Blank(),                                                    "Reservado"},
    { 226,  4, Z, Literal("0183"),                                            "Codigo historico para credito"},
    { 230,  1, Z, Literal("0"),                                               "Aviso ao favorecido"},
    { 231, 10, B, Blank(),                                                    "Reservado"},
  });
  return r;
}

// The difference between what the title is worth and what is paid shows only in the values at 100
// and 153: the fields for discounts and for additions, at 115 and 130, are filled with zeros. The
// barcode takes exactly the 44 columns from 18 to 61.
const Record& SegmentoJ() {
  static const Record r = Registro("Segmento J", Inicio("J"), {
    {  15,  1, Z, Literal("0"),                                               "Tipo de movimento"},
    {  16,  2, Z, Literal("00"),                                              "Codigo da instrucao para movimento"},
    {  18, 44, Z, Item("CODIGO_BARRA_BOLETO").First(44),                      "Codigo de barras"},
    {  62, 30, B, Item("RAZAO_SOCIAL_FAVORECIDO").First(30),                  "Nome do cedente"},
    {  92,  8, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyyyy"),       "Data do vencimento"},
    { 100, 15, Z, ValorDocumento(),                                           "Valor do titulo"},
    { 115, 15, Z, Literal("0"),                                               "Valor do desconto + abatimento"},
    { 130, 15, Z, Literal("0"),                                               "Valor da mora + multa"},
    { 145,  8, Z, Item("DATA_PAGAMENTO_SEM_FORMATO").Date("ddmmyyyy"),        "Data do pagamento"},
    { 153, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor do pagamento"},
    { 168, 15, Z, ValorDocumento(),                                           "Quantidade da moeda"},
    { 183, 20, B, SeuNumero().First(20).Upper().NoAccents(), "Numero do documento atribuido pela empresa"},
    { 203, 20, Z, IdentificacaoEmpresa(),                                     "Numero do documento atribuido pelo banco"},
    { 223,  8, B, Blank(),                                                    "Reservado"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  });
  return r;
}

// Always written right after SegmentoJ for the same item, with the next record number. It lists
// its first 14 positions itself instead of using Inicio, because the bank code here comes from the
// parameters and not from a literal. Three parties follow, each as type, document and name: payer,
// payee and sacador.
const Record& SegmentoJ52() {
  static const Record r{"Segmento J-52", 240, {
    {   1,  3, Z, Parametro("CODIGO_BANCO"),                                  "Banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("3"),                                               "Tipo de registro"},
    {   9,  5, Z, Registro(),                                                 "Numero sequencial do registro no lote"},
    {  14,  1, B, Literal("J"),                                               "Codigo de segmento"},
    {  15,  1, B, Blank(),                                                    "Reservado"},
    {  16,  2, Z, Literal("00"),                                              "Codigo de movimento remessa"},
    {  18,  2, Z, Literal("52"),                                              "Identificacao registro opcional"},
    {  20,  1, Z, TipoPessoa("TIPO_PESSOA_PAGADOR"),                          "Tipo de inscricao do sacado"},
    {  21, 15, Z, Item("CNPJ_CPF_PAGADOR").Digits().First(15),                "Numero de inscricao do sacado"},
    {  36, 40, B, NomeSemAcentos(Item("RAZAO_SOCIAL_PAGADOR"), 40),           "Nome do sacado"},
    {  76,  1, Z, TipoPessoa("TIPO_PESSOA_FAVORECIDO"),                       "Tipo de inscricao do cedente"},
    {  77, 15, Z, Item("CNPJ_FAVORECIDO").Digits().First(15),                 "Numero de inscricao do cedente"},
    {  92, 40, B, NomeSemAcentos(Item("RAZAO_SOCIAL_FAVORECIDO"), 40),        "Nome do cedente"},
    { 132,  1, Z, TipoPessoa("TIPO_PESSOA_SACADOR"),                          "Tipo de inscricao do sacador"},
    { 133, 15, Z, Item("CNPJ_CPF_SACADOR").Digits().First(15),                "Numero de inscricao do sacador"},
    { 148, 40, B, NomeSemAcentos(Item("RAZAO_SOCIAL_SACADOR"), 40),           "Nome do sacador"},
    { 188, 53, B, Blank(),                                                    "Reservado"},
  }};
  return r;
}

// The agreement is filled to 20 before it is cut, so that characters 12 to 20 are its last nine
// even when it is stored shorter: 123456 becomes fourteen zeros and 123456, and 000123456 is
// written.
const Record& SegmentoI() {
  static const Record r = Registro("Segmento I", Inicio("I"), {
    {  15,  1, Z, Literal("0"),                                               "Tipo de movimento"},
    {  16,  2, Z, Literal("00"),                                              "Codigo da instrucao para movimento"},
    {  18, 15, B, Blank(),                                                    "Reservado"},
    {  33, 40, B, Nome(Parametro("RAZAO_SOCIAL_EMPRESA"), 40),                "Nome do remetente"},
    {  73, 40, B, Literal("OCT identificada"),                                "Finalidade"},
    { 113, 15, Z, ValorDocumento(),                                           "Valor"},
    { 128,  8, Z, DataPagamento(),                                            "Data do pagamento"},
    { 136, 20, B, SeuNumero().First(20).Upper().NoAccents(), "Numero do documento atribuido pela empresa"},
    { 156, 20, Z, IdentificacaoEmpresa(),                                     "Numero do documento atribuido pelo banco"},
    // The agreement is 20 characters; the field keeps its last 9, the low-order digits of
    // the company's identification with the bank.
    { 176,  9, Z, Parametro("CODIGO_CONVENIO_SANTANDER").ZeroFill(20).Chars(12, 20), "Codigo do convenio"},
    { 185, 46, B, Blank(),                                                    "Reservado"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  });
  return r;
}

// Used for payments identified by a barcode without a payee account. Unlike segment A, which reads
// the payment date from the item, this one takes it from the payment as a whole through
// DataPagamento.
const Record& SegmentoO() {
  static const Record r = Registro("Segmento O", Inicio("O"), {
    {  15,  1, Z, Literal("0"),                                               "Tipo de movimento"},
    {  16,  2, Z, Literal("00"),                                              "Codigo da instrucao para movimento"},
    {  18, 44, Z, Item("CODIGO_BARRA_BOLETO").First(44),                      "Codigo de barras"},
    {  62, 30, B, Item("NOME_CONTRIBUINTE").First(30),                        "Nome da concessionaria / orgao publico"},
    {  92,  8, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyyyy"),       "Data do vencimento"},
    { 100,  8, Z, DataPagamento(),                                            "Data do pagamento"},
    { 108, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor do pagamento"},
    { 123, 20, B, SeuNumero().First(20).Upper().NoAccents(), "Numero do documento atribuido pela empresa"},
    { 143, 20, Z, IdentificacaoEmpresa(),                                     "Numero do documento atribuido pelo banco"},
    { 163, 68, B, Blank(),                                                    "Reservado"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  });
  return r;
}

// Chooses the tax record for a modality. The first call builds all seven tables whatever the
// modality, and later calls only compare. Escrever reaches this only for modalities that the table
// in Modalidades marks as taxes, so the codes there and the comparisons at the end have to be kept
// in step.
const Record& SegmentoN(const std::string& modalidade) {
  // The only tax that replaces the default taxpayer type: its last argument keeps just the digits
  // of that column. The item's additions go as one amount into the field at 156.
  static const Record gps = SegmentoNCom("Segmento N (GPS)", {
    { 133,  2, Z, Literal("17"),                                              "Codigo de identificacao do tributo"},
    { 135,  6, Z, Item("EXERCICIO").First(6),                                 "Mes e ano de competencia"},
    { 141, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor do tributo"},
    { 156, 15, Z, Run(&Contexto::acrescimos).Cents(15),                       "Valor de outras entidades"},
    { 171, 15, Z, Literal("0"),                                               "Atualizacao monetaria"},
    { 186, 45, B, Blank(),                                                    "Reservado"},
  }, Item("TIPO_CONTRIBUINTE").Digits().First(2));
  // The additions of the item are written as a single amount at 190, and the field for the fine at
  // 175 stays zero. The form below for DARF Simples writes fine and interest separately instead.
  static const Record darf = SegmentoNCom("Segmento N (DARF)", {
    { 133,  2, Z, Literal("16"),                                              "Codigo de identificacao do tributo"},
    { 135,  8, Z, DataPagamento(),                                            "Periodo de apuracao"},
    { 143, 17, Z, Item("NUMERO_REFERENCIA_TRIBUTO").First(17),                "Numero de referencia"},
    { 160, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor principal"},
    { 175, 15, Z, Literal("0"),                                               "Valor da multa"},
    { 190, 15, Z, Run(&Contexto::acrescimos).Cents(15),                       "Valor dos juros / encargos"},
    { 205,  8, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyyyy"),       "Data de vencimento"},
    { 213, 18, B, Blank(),                                                    "Reservado"},
  });
  // The rate at 158 is worked out from the revenue written just before it, at 143, and from the
  // item's document value. VerificarItem reports an item of this modality whose revenue is 0,
  // because the rate divides by it.
  static const Record simples = SegmentoNCom("Segmento N (DARF Simples)", {
    { 133,  2, Z, Literal("18"),                                              "Codigo de identificacao do tributo"},
    { 135,  8, Z, DataPagamento(),                                            "Periodo de apuracao"},
    { 143, 15, Z, Item("VALOR_RECEITA_BRUTA_ACUMULADA").Amount(15),           "Valor da receita bruta acumulada"},
    { 158,  7, Z, PercentualSobreReceita(),                                   "Percentual sobre a receita bruta"},
    { 165, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor principal"},
    { 180, 15, Z, Item("MULTA").Amount(15),                                   "Valor da multa"},
    { 195, 15, Z, Item("VALOR_MORA").Amount(15),                              "Valor dos juros / encargos"},
    { 210, 21, B, Blank(),                                                    "Reservado"},
  });
  // One table serves modalities 22, 23 and 24, so the tax code at 133 is taken from the batch. A
  // literal, as in the three tables above, would give all of them the same code. Interest and fine
  // are 14 columns wide here, not 15: 202 plus 14 is 216, and 216 plus 14 is 230.
  static const Record estadual = SegmentoNCom("Segmento N (GARE / DARJ)", {
    { 133,  2, Z, Lote("MODALIDADE_PAGAMENTO"),                               "Codigo de identificacao do tributo"},
    { 135,  8, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyyyy"),       "Data de vencimento"},
    { 143, 12, Z, SoDigitos("INSCRICAO_ESTADUAL_TRIBUTO", 12),                "Inscricao estadual"},
    { 155, 13, Z, SoDigitos("CODIGO_DIVIDA_ATIVA", 13),                       "Divida ativa / etiqueta"},
    { 168,  6, Z, Item("EXERCICIO").First(6),                                 "Periodo de referencia"},
    { 174, 13, Z, SoDigitos("NUMERO_PARCELA_NOTIFICACAO", 13),                "Numero da parcela / notificacao"},
    { 187, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor da receita"},
    { 202, 14, Z, Item("VALOR_MORA").Amount(14),                              "Valor dos juros"},
    { 216, 14, Z, Item("MULTA").Amount(14),                                   "Valor da multa"},
    { 230,  1, B, Blank(),                                                    "Reservado"},
  });
  // The vehicle fields up to 161 come from Veiculo, and SegmentoNCom adds what surrounds the
  // block. The payment option at 162 is read from the item here, while the next two tables write a
  // fixed one.
  static const Record ipva = SegmentoNCom("Segmento N (IPVA)", Veiculo({
    { 162,  1, B, Item("NUMERO_PARCELA_NOTIFICACAO").First(1),                "Opcao de pagamento"},
    { 163, 12, Z, SoDigitos("NOVO_RENAVAM", 12),                              "Novo Renavam"},
    // The record ends at 240 like every other: the blanks take the one column the table
    // leaves after the new Renavam.
    { 175, 56, B, Blank(),                                                    "Reservado"},
  }));
  // The extra field at 163 moves the new Renavam to 164, so the blanks shrink to 55: 176 plus 55
  // is 231, where the closing field starts. Without that field, as in the licensing table, it is
  // 175 plus 56.
  static const Record dpvat = SegmentoNCom("Segmento N (DPVAT)", Veiculo({
    { 162,  1, Z, Literal("5"),                                               "Opcao de pagamento"},
    { 163,  1, Z, Literal("1"),                                               "Opcao de retirada"},
    { 164, 12, Z, SoDigitos("NOVO_RENAVAM", 12),                              "Novo Renavam"},
    { 176, 55, B, Blank(),                                                    "Reservado"},
  }));
  static const Record licenciamento = SegmentoNCom("Segmento N (Licenciamento)", Veiculo({
    { 162,  1, Z, Literal("5"),                                               "Opcao de pagamento"},
    { 163, 12, Z, SoDigitos("NOVO_RENAVAM", 12),                              "Novo Renavam"},
    { 175, 56, B, Blank(),                                                    "Reservado"},
  }));
  // The texts are compared exactly, without trimming. That is enough for Escrever, which has
  // already found the same text among the keys of Modalidades.
  if (modalidade == "16") return darf;
  if (modalidade == "17") return gps;
  if (modalidade == "18") return simples;
  if (modalidade == "22" || modalidade == "23" || modalidade == "24") return estadual;
  if (modalidade == "25") return ipva;
  if (modalidade == "26") return dpvat;
  if (modalidade == "27") return licenciamento;
  // Reached when a modality is entered as a tax in Modalidades but has no branch here. In Escrever
  // this would happen in the middle of a file, with the batch header already written.
  throw std::logic_error("Santander: no tax record for modality " + modalidade);
}

// Count and sum belong to one batch and are started afresh by Escrever for each. The count
// includes the batch's header and this trailer: two credit items write four segments, so the count
// is 6.
const Record& TrailerLote() {
  static const Record r{"Trailer de lote", 240, {
    {   1,  3, Z, Literal("033"),                                             "Banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("5"),                                               "Tipo de registro"},
    {   9,  9, B, Blank(),                                                    "Reservado"},
    {  18,  6, Z, Run(&Contexto::qtde_registros_lote),                        "Quantidade de registros do lote"},
    {  24, 18, Z, Run(&Contexto::valor_lote).Cents(18),                       "Somatoria dos valores"},
    {  42, 18, Z, Literal("0"),                                               "Somatoria de quantidade de moedas"},
    {  60,  6, Z, Literal("0"),                                               "Numero aviso de debito"},
    {  66,165, B, Blank(),                                                    "Reservado"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  }};
  return r;
}

// The number of batches is a column of the batch query, so that query must still be open when this
// record is rendered. The number of records is fetched from the run at the very end and includes
// this trailer.
const Record& TrailerArquivo() {
  static const Record r{"Trailer de arquivo", 240, {
    {   1,  3, Z, Literal("033"),                                             "Banco"},
    {   4,  4, Z, Literal("9999"),                                            "Lote de servico"},
    {   8,  1, Z, Literal("9"),                                               "Tipo de registro"},
    {   9,  9, B, Blank(),                                                    "Reservado"},
    {  18,  6, Z, Lote("QTDE_LOTES"),                                         "Quantidade de lotes do arquivo"},
    {  24,  6, Z, Run(&Contexto::qtde_registros),                             "Quantidade de registros do arquivo"},
    {  30,211, B, Blank(),                                                    "Reservado"},
  }};
  return r;
}

// Gathers the address of every table, which also builds those not yet used. A segment added to the
// layout has to be listed here too, or its widths are not among those looked at on registration.
std::vector<const Record*> TodosOsRegistros() {
  std::vector<const Record*> todos = {&HeaderArquivo(), &HeaderLote(), &SegmentoA(),  &SegmentoB(),
                                      &SegmentoJ(),     &SegmentoJ52(), &SegmentoI(), &SegmentoO(),
                                      &TrailerLote(),   &TrailerArquivo()};
  // "22" stands for 23 and 24 as well, since SegmentoN returns the same table for all three;
  // listing them would only repeat the pointer.
  for (const char* m : {"16", "17", "18", "22", "25", "26", "27"}) todos.push_back(&SegmentoN(m));
  return todos;
}

}  // namespace santander

namespace {

using platform::db::Dataset;
using namespace santander;

std::string Texto(const Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsString(); }
// A column holding nothing but blanks counts as empty, so a value typed as spaces does not pass as
// filled in.
bool Vazio(const Dataset& d, const char* coluna) { return Aparar_Espacos(Texto(d, coluna)).empty(); }

// Compares whole texts exactly, so the caller has to trim the value first, as VerificarItem does.
bool Em(const std::string& valor, std::initializer_list<const char*> lista) {
  for (const char* item : lista) {
    if (valor == item) return true;
  }
  return false;
}

// The detail records of each modality, its batch header version and launch-form text.
enum class Familia { kCredito, kBoleto, kOct, kTributo, kConcessionaria };
// The texts point to string literals in the table below, so nothing has to be freed and copies of
// the struct stay valid.
struct Detalhes {
  Familia familia;
  const char* versao;
  const char* forma;  // "" when the batch's modality is written
};

// The one place that says which modalities can be written. VerificarItem reports items whose
// modality is absent here, and Escrever uses the entry to pick the segments, the batch layout
// number and the launch form. A new modality therefore needs its entry here, and a new family
// needs a case in Escrever as well.
const std::map<std::string, Detalhes, std::less<>>& Modalidades() {
  static const std::map<std::string, Detalhes, std::less<>> m = {
      {"01", {Familia::kCredito, "031", ""}},        {"03", {Familia::kCredito, "031", ""}},
      {"05", {Familia::kCredito, "031", ""}},        {"10", {Familia::kCredito, "031", ""}},
      {"20", {Familia::kCredito, "031", ""}},        {"30", {Familia::kBoleto, "030", ""}},
      {"31", {Familia::kBoleto, "030", ""}},         {"35", {Familia::kOct, "030", "35"}},
      {"16", {Familia::kTributo, "010", ""}},        {"17", {Familia::kTributo, "010", ""}},
      {"18", {Familia::kTributo, "010", ""}},        {"22", {Familia::kTributo, "010", ""}},
      {"23", {Familia::kTributo, "010", ""}},        {"24", {Familia::kTributo, "010", ""}},
      {"25", {Familia::kTributo, "010", ""}},        {"26", {Familia::kTributo, "010", ""}},
      {"27", {Familia::kTributo, "010", ""}},        {"11", {Familia::kConcessionaria, "010", ""}},
  };
  return m;
}

}  // namespace

// The expected total is a column repeated on the item rows, so it is read from one row and not
// added up. With no items there is no row to read, and the expected total is 0.
void LeiauteSantander::Preparar(Execucao& run) {
  const Dataset& itens = run.janela.Q_Arquivo;
  run.senha.Valor_Esperado = itens.IsEmpty() ? 0 : itens.FieldByName("VALOR_TOTAL").AsFloat();
}

// Looks at the item Q_Arquivo currently stands on. A failed check is logged and the method goes
// on, so one item can collect several messages in a single pass.
void LeiauteSantander::VerificarItem(Execucao& run) {
  const Dataset& item = run.janela.Q_Arquivo;
  // Trimmed here, so that blanks around the code neither make an empty modality look filled in nor
  // keep a known one from being recognised.
  const std::string modalidade = Aparar_Espacos(Texto(item, "MODALIDADE_PAGAMENTO"));
  const std::int64_t fornecedor = item.FieldByName("CODIGO_FORNECEDOR").AsInteger();
  const std::int64_t titulo = item.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger();
  // Each message carries the supplier and the title of the item, so that the log leads back to the
  // payment concerned.
  auto log = [&](const std::string& mensagem) { run.Gravar_Log_Remessa(mensagem, fornecedor, titulo); };

  // The checks in this block apply only to items of TIPO "D". Those after it apply to items of
  // every type.
  if (Texto(item, "TIPO") == "D") {
    if (modalidade.empty()) log("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
    if (Vazio(item, "FINALIDADE_DOC")) log("\"Tipo de Serviço\" inválido ou não preenchido!");
    if (Em(modalidade, {"13", "19", "28"}) && Vazio(item, "LINHA_DIGITAVEL_BOLETO")) {
      log("\"Pagamento\" obriga que seja informado a linha digitável do boleto!");
    }
  }
  // Items the file could not carry: refused here rather than counted unwritten.
  if (!modalidade.empty() && Modalidades().count(modalidade) == 0) {
    // Escrever skips an item whose modality has no entry, leaving it out of the totals as well.
    // Reporting it here makes the omission known.
    log("A modalidade de pagamento " + modalidade + " não tem registro de detalhe no arquivo do Santander!");
  }
  // The DARF Simples rate divides by this revenue, and a zero would leave no number to write in
  // its seven columns.
  if (modalidade == "18" && item.FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").AsFloat() == 0) {
    log("O valor da receita bruta acumulada do DARF Simples não pode ser zero!");
  }
}

// Writes the file as a header, one block per row of the batch query and a trailer. The tables read
// the context and the current rows while they are rendered, so each value must be in place before
// its record is written. One call of Controle or Detalhe goes with each record, and the file
// trailer's count rests on that pairing.
void LeiauteSantander::Escrever(Execucao& run) {
  TF_Enviar_Pagamento_Banco& janela = run.janela;
  santander::Contexto contexto(janela);
  // Read once for the whole file, so the date and time in the header, the time in each segment B
  // and the day used for the totals all come from the same moment.
  contexto.agora = platform::sys::Now();
  const platform::sys::DateTime hoje = platform::sys::DateOf(contexto.agora);
  const platform::sys::DateTime data_pagamento = janela.Q_Pagamento.FieldByName("DATA_PAGAMENTO").AsDateTime();
  auto escrever = [&](const Record& registro) { run.Escrever(RenderRecord(registro, contexto)); };
  // Runs over the whole file, unlike valor_lote, which starts again with each batch.
  Centavos valor_gerado;

  // Groups the items by the same two columns that identify a batch below. The result holds record
  // numbers of Q_Arquivo, so that query must keep its rows and their order until the last batch is
  // written.
  const GruposDeItens grupos = run.AgruparItens({"MODALIDADE_PAGAMENTO", "FINALIDADE_DOC"});
  // An empty list that outlives the loop, so that a batch without items can refer to it in the
  // same way as another batch refers to its group.
  static const std::vector<int> kNenhum;

  platform::db::Query& lote = janela.Q_Lote;
  // The query is closed before the parameter is changed and opened again afterwards, so that its
  // rows belong to this payment and not to an earlier one.
  lote.Close();
  lote.ParamByName("SEQUENCIAL_PAGAMENTO").AsInteger(janela.Q_Pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").AsInteger());
  lote.Open();
  platform::db::Query& item = janela.Q_Arquivo;
  escrever(HeaderArquivo());
  run.Controle();
  for (lote.First(); !lote.Eof(); lote.Next()) {
    const std::string modalidade = Texto(lote, "MODALIDADE_PAGAMENTO");
    const std::string finalidade = Texto(lote, "FINALIDADE_DOC");
    // A blank purpose becomes an absent value in the key, so that it meets the group of items that
    // have no purpose. A purpose with text is used as it stands, blanks included, because the
    // lookup compares exactly.
    const ChaveGrupo chave = {modalidade, Aparar_Espacos(finalidade).empty() ? std::nullopt
                                                                              : std::optional<std::string>(finalidade)};
    const auto achado = grupos.find(chave);
    // Both choices are existing lists, so the reference binds to one of them without a copy. A
    // batch with no matching group gets the empty list and is written as a header and a trailer
    // only.
    const std::vector<int>& itens = achado == grupos.end() ? kNenhum : achado->second;
    const auto detalhes = Modalidades().find(modalidade);

    // The batch header goes before the batch's first segment, and before its trailer when
    // no segment follows, so that no trailer stands without its header.
    contexto.versao_lote = detalhes == Modalidades().end() ? "" : detalhes->second.versao;
    // An entry's own launch form wins when it has one; otherwise the batch's modality is written.
    // An empty text in the table means exactly this fallback, as does a modality without an entry.
    contexto.forma_lancamento = detalhes != Modalidades().end() && *detalhes->second.forma != '\0'
                                    ? std::string(detalhes->second.forma)
                                    : modalidade;
    // Starts at 1 for the header. The trailer is counted in advance just below, so with each
    // segment adding one the count is already complete when the trailer states it.
    contexto.qtde_registros_lote = 1;
    escrever(HeaderLote());
    contexto.qtde_registros_lote += 1;
    run.Controle();

    // Numbering restarts in each batch. The counter is raised before a segment is written, so the
    // first segment is number 1.
    contexto.numero_lote_registro = 0;
    contexto.valor_lote = Centavos{};
    // Everything that must happen together for one segment: number it, write it, report it and
    // count it. Two credit items give A and B the numbers 1 and 2, then 3 and 4. Writing a segment
    // without this helper would put the batch trailer's count out of step.
    auto segmento = [&](const Record& registro) {
      contexto.numero_lote_registro += 1;
      escrever(registro);
      run.Detalhe();
      contexto.qtde_registros_lote += 1;
    };
    for (const int registro : itens) {
      // Places the query on the item, which is where the fields of the segments read their
      // columns. Everything below in this pass depends on it.
      item.SetRecNo(registro);
      const std::string tipo = Texto(item, "TIPO");
      // A transfer keeps its letter, so that its number is never taken for a payment
      // item's in the return.
      contexto.seu_numero = Aparar_Espacos((tipo == "T" ? tipo : "") + Texto(item, "SEQUENCIAL_ITEM_PAGAMENTO"));
      // Calculated afresh for each item and copied into the context before any segment is written;
      // a value kept from the item before would otherwise go out under this item's number.
      const TotaisDoItem totais = CalcularTotais(item, data_pagamento, hoje);
      contexto.acrescimos = totais.acrescimos;
      contexto.valor_documento = totais.valor_documento;
      const Centavos bruto = EmCentavos(item.FieldByName("VALOR_BRUTO").AsFloat());
      if (detalhes == Modalidades().end()) continue;  // refused by the checks
      // The family decides which segments an item takes and in what order. The pairs must stay
      // together, since B completes A and J-52 completes J for the same item.
      switch (detalhes->second.familia) {
        case Familia::kCredito: segmento(SegmentoA()); segmento(SegmentoB()); break;
        case Familia::kBoleto: segmento(SegmentoJ()); segmento(SegmentoJ52()); break;
        case Familia::kOct: segmento(SegmentoI()); break;
        case Familia::kTributo: segmento(SegmentoN(modalidade)); break;
        case Familia::kConcessionaria: segmento(SegmentoO()); break;
      }
      // Added once per item, not once per segment, so a credit item with segments A and B counts
      // its amount a single time. An item skipped above does not get here and adds nothing to
      // either sum.
      valor_gerado += bruto;
      contexto.valor_lote += bruto;
    }

    escrever(TrailerLote());
    run.Controle();
  }
  // The sum is kept in whole cents and divided only now: 123456 cents become 1234.56, with no
  // rounding error gathered from item to item.
  run.senha.Valor_Gerado = static_cast<double>(valor_gerado.valor) / 100.0;
  // Called before the trailer is written, unlike for the other records, because the trailer states
  // the number of records including itself. The count therefore has to be fetched after this call
  // and before the rendering.
  run.Controle();
  contexto.qtde_registros = run.Qtde_Registros();
  escrever(TrailerArquivo());
}

std::vector<const Record*> LeiauteSantander::Registros() const { return santander::TodosOsRegistros(); }

// Names item columns that the checks, the numbering and the totals read directly, outside the
// fields of the tables. A column newly read by code in VerificarItem or Escrever belongs here.
std::vector<std::string> LeiauteSantander::ColunasLidas() const {
  return {"FINALIDADE_DOC", "LINHA_DIGITAVEL_BOLETO", "VALOR_RECEITA_BRUTA_ACUMULADA", "SEQUENCIAL_ITEM_PAGAMENTO",
          // the totals of an item
          "DESPESAS", "DIAS_ATRASO", "MULTA", "MORA_DIARIA", "VALOR_MORA", "ABATIMENTO", "DATA_DESCONTO1",
          "TIPO_DESCONTO", "DESCONTO", "DATA_VENCIMENTO_ORIGINAL", "DESCONTO_DIARIO"};
}

namespace {
// Defined only for the effect of its initializer, which registers the layout under this name while
// the program starts. The factory makes a new object on each call, so no state is shared between
// runs through it.
const bool kRegistrado = RegistrarLeiaute("santander", [] { return std::make_unique<LeiauteSantander>(); });
}  // namespace

}  // namespace kelto::remessa
