// Banco Real's payment layout: its records as tables of fields, the boleto's barcode, the
// inconsistency log of the batch cleared at the start, the grouping of items into batches
// and the counting the file check relies on.
#include "plugin/remittance/real.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"
#include "plugin/common/texto.h"
#include "plugin/frame/codigo_barras.h"
#include "plugin/frame/data_base.h"
#include "plugin/remittance/cnab240.h"
#include "plugin/remittance/registro.h"
#include "plugin/remittance/totais_do_item.h"

namespace kelto::remessa {
namespace real {
namespace {

// Builds the payment file in two stages: static tables say where each value sits in a
// 240-character record, and LeiauteReal::Escrever walks the batches and items, setting the run
// values in Contexto before it renders each table. The tables hold sources and not values, so a
// record shows the dataset rows and Contexto fields as they stand when it is rendered. Moving a
// cursor or setting a total in another order therefore changes the file. Z marks fields filled
// with zeros and B fields filled with blanks.
constexpr Fill Z = Fill::kZeros;
constexpr Fill B = Fill::kBlanks;

Source NumeroLote() { return Lote("NUMERO_LOTE"); }
Source Registro() { return Run(&Contexto::numero_lote_registro); }
Source DataPagamento() { return Pagamento("DATA_PAGAMENTO").Date("ddmmyyyy"); }
// Money goes out as whole cents without a separator: 1234.56 in a field of 15 becomes
// 000000000123456. The value is the one Escrever took from CalcularTotais for the current item, so
// it must be set before any segment using it is written.
Source ValorDocumento() { return Run(&Contexto::valor_documento).Cents(15); }
// The text comes from Contexto and not from a column because Escrever composes it, with a T in
// front for transfers.
Source SeuNumero() { return Run(&Contexto::seu_numero).First(20).Upper().NoAccents(); }
Source Vencimento() { return Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyyyy"); }

// Cuts first and cleans afterwards, the reverse of NomeSemAcentos. The two are kept apart because
// the order decides whether the n characters are counted on the accented text or on the plain one.
Source Nome(Source source, int n) { return source.First(n).Upper().NoAccents(); }
Source NomeSemAcentos(Source source, int n) { return source.NoAccents().First(n).Upper(); }
// The cut comes last, so punctuation in the column does not use up any of the n places: "12.345-6"
// with n = 5 gives 12345 and not 1234.
Source SoDigitos(const char* coluna, int n) { return Item(coluna).Digits().NoAccents().First(n); }

// Anything other than exactly "F" gives "2", and that includes an empty column.
Source TipoPessoa(std::string coluna) {
  // The list of columns is filled before coluna is moved into the lambda. Built afterwards, it
  // would hold a moved-from string and Computed would be told the wrong column name.
  std::vector<std::string> colunas = {coluna};
  return Computed([coluna = std::move(coluna)](const RecordContext& c) {
    return Variant(c.DataSet(Origin::kItem).FieldByName(coluna).AsString() == "F" ? "1" : "2");
  }, std::move(colunas));
}

// Agency (4) and account (7) zero-filled, then "PG", space-filled to 20 by the field.
Source CodigoConvenio() {
  // Both parts are cut before they are padded, so an account longer than seven characters keeps
  // its first seven. Agency 123 and account 45678 give 0123, 0045678 and PG, that is
  // 01230045678PG, and the field adds seven blanks.
  return Computed([](const RecordContext& c) {
    const platform::db::Dataset& p = c.DataSet(Origin::kParametro);
    const std::string agencia = platform::sys::SubCharacters(p.FieldByName("CODIGO_AGENCIA").AsString(), 0, 4);
    const std::string conta = platform::sys::SubCharacters(p.FieldByName("NUMERO_CONTA").AsString(), 0, 7);
    return Variant(Zeros_Esquerda(agencia, 4) + Zeros_Esquerda(conta, 7) + "PG");
  });
}

// Every character other than 0-9, A-Z and a-z removed.
Source LetrasEDigitos(const char* coluna) {
  // Unlike SoDigitos this keeps letters, so an identification that contains them survives:
  // "12.AB5/0001" becomes 12AB50001. The test works byte by byte on ASCII ranges, so every byte of
  // an accented UTF-8 letter is dropped too and no half character remains.
  return Computed([coluna](const RecordContext& c) {
    std::string texto = c.DataSet(Origin::kItem).FieldByName(coluna).AsString();
    texto.erase(std::remove_if(texto.begin(), texto.end(),
                               [](char ch) {
                                 return !((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'));
                               }),
                texto.end());
    return Variant(texto);
  }, {coluna});
}

// Positions 1 to 14, which open every detail segment; the segment's own fields must start at 15.
// The record number comes from numero_lote_registro, which Escrever raises just before each
// segment is rendered and restarts in each batch.
std::vector<Field> Inicio(const char* letra) {
  return {
    {   1,  3, Z, Literal("356"),                                             "Banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("3"),                                               "Tipo de registro"},
    {   9,  5, Z, Registro(),                                                 "Numero sequencial do registro no lote"},
    {  14,  1, B, Literal(letra),                                             "Codigo de segmento"},
  };
}

// Joins the opening fields and the segment's own into one 240-wide record, in that order. It
// shares its name with the source above that gives the record number; the arguments tell the two
// apart.
Record Registro(std::string nome, std::vector<Field> inicio, std::vector<Field> resto) {
  inicio.insert(inicio.end(), resto.begin(), resto.end());
  return Record{std::move(nome), 240, std::move(inicio)};
}

// The account's identification shared by the file and batch headers (positions 18-102).
std::vector<Field> Empresa() {
  // The fields end at position 102, so both headers must resume at 103. A change of width here
  // shifts or overlaps the fields of the two records at once.
  return {
    {  18,  1, Z, Parametro("TIPO_INSCRICAO_EMPRESA").Number(),               "Tipo de inscricao da empresa"},
    {  19, 14, Z, Parametro("CNPJ_EMPRESA").Digits().First(14),               "Numero de inscricao da empresa"},
    {  33, 20, B, CodigoConvenio(),                                           "Codigo do convenio no banco"},
    {  53,  5, Z, Parametro("CODIGO_AGENCIA").First(5),                       "Agencia mantenedora da conta"},
    {  58,  1, B, Parametro("DIGITO_AGENCIA").First(1),                       "Digito verificador da agencia"},
    {  59, 12, Z, Parametro("NUMERO_CONTA").First(12),                        "Numero da conta corrente"},
    {  71,  1, B, Parametro("DIGITO_CONTA").Char(1).Upper(),                  "Digito verificador da conta"},
    {  72,  1, B, Parametro("DIGITO_CONTA").Char(2).Upper(),                  "Digito verificador da agencia/conta"},
    {  73, 30, B, Nome(Parametro("RAZAO_SOCIAL_EMPRESA"), 30),                "Nome da empresa"},
  };
}

Source PercentualSobreReceita() {
  // The result is the percentage with two decimals and no separator. A payment of 350.00 on
  // accumulated revenue of 12000.00 gives 350 / 12000 * 10000 = 291.67, rounded to 292 and written
  // 0000292, which stands for 2.92%.
  return Computed([](const RecordContext& c) {
    // The cast is unchecked: a record that holds this source has to be rendered with a
    // real::Contexto, as Escrever does. The run value is needed because the amount comes from
    // CalcularTotais and not straight from a column.
    const Contexto& contexto = static_cast<const Contexto&>(c);
    const double receita = c.DataSet(Origin::kItem).FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").AsFloat();
    // The amount is in cents and is brought back to currency units before dividing by the revenue,
    // which is already in units. A revenue of zero leaves no usable quotient, which is why
    // VerificarItem logs that case for modality 18.
    const double percentual = static_cast<double>(contexto.valor_documento.valor) / 100.0 / receita * 10000;
    return Variant(platform::sys::FormatFloat("0000000", platform::sys::RoundHalfEven(percentual, 0)));
  }, {"VALOR_RECEITA_BRUTA_ACUMULADA"});
}

// Wraps a tax block in the parts shared by every segment N. The shared head ends at position 134
// and the occurrences start at 231, so bloco has to fill 135 to 230, 96 characters, with no gap or
// overlap.
Record SegmentoNCom(std::string nome, std::vector<Field> bloco) {
  std::vector<Field> f = Inicio("N");
  f.insert(f.end(), {
    {  15,  1, Z, Literal("0"),                                               "Tipo de movimento"},
    {  16,  2, Z, Literal("00"),                                              "Codigo da instrucao para movimento"},
    {  18, 20, B, SeuNumero(),                                                "Numero do documento atribuido pela empresa"},
    {  38, 20, B, Blank(),                                                    "Numero do documento atribuido pelo banco"},
    {  58, 30, B, Nome(Item("NOME_CONTRIBUINTE"), 30),                        "Nome do contribuinte"},
    {  88,  8, Z, DataPagamento(),                                            "Data do pagamento"},
    {  96, 15, Z, ValorDocumento(),                                           "Valor total do pagamento"},
    { 111,  6, B, Item("CODIGO_RECEITA_TRIBUTO").First(6),                    "Codigo da receita do tributo"},
    { 117,  2, Z, Item("TIPO_CONTRIBUINTE").First(2),                         "Tipo de identificacao do contribuinte"},
    { 119, 14, Z, Item("ID_CONTRIBUINTE").Digits().First(14),                 "Identificacao do contribuinte"},
    { 133,  2, B, Lote("MODALIDADE_PAGAMENTO").First(2),                      "Codigo de identificacao do tributo"},
  });
  f.insert(f.end(), bloco.begin(), bloco.end());
  f.push_back({ 231, 10, B, Blank(),                                          "Ocorrencias"});
  return Record{std::move(nome), 240, std::move(f)};
}

// The vehicle fields common to two tax blocks, covering 135 to 162. The caller passes the rest,
// which must run from 163 to 230 to complete the block SegmentoNCom expects.
std::vector<Field> Veiculo(std::vector<Field> resto) {
  std::vector<Field> f = {
    { 135,  4, Z, Item("EXERCICIO").First(4),                                 "Ano base"},
    { 139,  9, Z, SoDigitos("RENAVAM", 9),                                    "Renavam"},
    { 148,  2, B, Item("UNIDADE_FEDERATIVA").First(2),                        "Unidade da federacao"},
    { 150,  5, Z, SoDigitos("CODIGO_MUNICIPIO", 5),                           "Codigo do municipio"},
    { 155,  7, Z, SoDigitos("PLACA", 7),                                      "Placa"},
    { 162,  1, B, Item("NUMERO_PARCELA_NOTIFICACAO").First(1),                "Opcao de pagamento"},
  };
  f.insert(f.end(), resto.begin(), resto.end());
  return f;
}

}  // namespace

// Returns references to the window's live datasets, so a source reads whatever row is current at
// that moment. This is why Escrever can reuse one Contexto for the whole file and simply move
// Q_Lote and Q_Arquivo.
const platform::db::Dataset& Contexto::DataSet(Origin origin) const {
  switch (origin) {
    case Origin::kPagamento: return janela.Q_Pagamento;
    case Origin::kParametro: return janela.Q_Parametro;
    case Origin::kLote: return janela.Q_Lote;
    case Origin::kItem: return janela.Q_Arquivo;
  }
  // Reached for a value outside the four origins. With no default case in the switch, a compiler
  // that warns about unhandled enumerators can point out a new origin.
  throw std::logic_error("unknown origin");
}

const Record& HeaderArquivo() {
  // The table is built on the first call and kept for the life of the process. That suits later
  // files too, since dates, numbers and names are read at rendering and are not stored in the
  // table.
  static const Record r = [] {
    std::vector<Field> f = {
      {   1,  3, Z, Literal("356"),                                           "Banco"},
      {   4,  4, Z, Literal("0000"),                                          "Lote de servico"},
      {   8,  1, Z, Literal("0"),                                             "Tipo de registro"},
      {   9,  9, B, Blank(),                                                  "Uso exclusivo FEBRABAN"},
    };
    // Empresa returns a temporary that lives until the loop ends, so its fields can be moved out
    // instead of copied.
    for (Field& campo : Empresa()) f.push_back(std::move(campo));
    // Date and time both come from the single agora taken at the start of Escrever, so a file
    // written around midnight cannot pair the date of one day with the time of the next. In the
    // time mask nn stands for minutes, because mm is the month.
    f.insert(f.end(), {
      { 103, 30, B, Literal("ABN AMRO REAL S.A."),                            "Nome do banco"},
      { 133, 10, B, Blank(),                                                  "Uso exclusivo FEBRABAN"},
      { 143,  1, Z, Literal("1"),                                             "Codigo remessa"},
      { 144,  8, Z, Run(&Contexto::agora).Date("ddmmyyyy"),                   "Data de geracao do arquivo"},
      { 152,  6, Z, Run(&Contexto::agora).Date("hhnnss"),                     "Hora de geracao do arquivo"},
      { 158,  6, Z, Pagamento("NUMERO_PAGAMENTO"),                            "Numero sequencial do arquivo"},
      { 164,  3, Z, Literal("040"),                                           "Numero da versao do layout"},
      { 167,  5, Z, Literal("00000"),                                         "Densidade de gravacao"},
      { 172, 69, B, Blank(),                                                  "Uso reservado"},
    });
    return Record{"Header de arquivo", 240, std::move(f)};
  }();
  return r;
}

const Record& HeaderLote() {
  // Service type and payment form are read from the current row of Q_Lote, while the layout
  // version is a run value. Escrever must therefore have moved to the batch and set versao_lote
  // before this record is rendered.
  static const Record r = [] {
    std::vector<Field> f = {
      {   1,  3, Z, Literal("356"),                                           "Banco"},
      {   4,  4, Z, NumeroLote(),                                             "Lote de servico"},
      {   8,  1, Z, Literal("1"),                                             "Tipo de registro"},
      {   9,  1, B, Literal("C"),                                             "Tipo da operacao"},
      {  10,  2, Z, Lote("FINALIDADE_DOC"),                                   "Tipo do servico"},
      {  12,  2, Z, Lote("MODALIDADE_PAGAMENTO"),                             "Forma de lancamento"},
      {  14,  3, Z, Run(&Contexto::versao_lote),                              "Numero da versao do layout do lote"},
      {  17,  1, B, Blank(),                                                  "Uso exclusivo FEBRABAN"},
    };
    for (Field& campo : Empresa()) f.push_back(std::move(campo));
    f.insert(f.end(), {
      { 103, 40, B, Blank(),                                                  "Mensagem"},
      { 143, 30, B, Nome(Parametro("ENDERECO"), 30),                          "Logradouro"},
      { 173, 20, B, Blank(),                                                  "Numero e complemento"},
      { 193, 20, B, Nome(Parametro("CIDADE"), 20),                            "Cidade"},
      { 213,  5, Z, Parametro("CEP"),                                         "CEP"},
      { 218,  3, Z, Parametro("COMPLEMENTO_CEP"),                             "Complemento do CEP"},
      { 221,  2, B, Nome(Parametro("UF"), 2),                                 "Estado"},
      { 223, 18, B, Blank(),                                                  "Uso exclusivo FEBRABAN / ocorrencias"},
    });
    return Record{"Header de lote", 240, std::move(f)};
  }();
  return r;
}

const Record& SegmentoA() {
  // The account's check digit column may hold two characters, which are split over positions 42
  // and 43: "12" gives 1 and 2, and "7" gives 7 with nothing for the second. The trim comes first
  // so that a leading blank is not taken as the first digit.
  static const Record r = Registro("Segmento A", Inicio("A"), {
    {  15,  1, Z, Literal("0"),                                               "Tipo de movimento"},
    {  16,  2, Z, Literal("00"),                                              "Codigo da instrucao para movimento"},
    {  18,  3, Z, Item("CODIGO_COMPENSACAO").First(3),                        "Codigo da camara centralizadora"},
    {  21,  3, Z, Item("CODIGO_BANCO_FORNECEDOR"),                            "Codigo do banco do favorecido"},
    {  24,  5, Z, Item("CODIGO_AGENCIA_FORNECEDOR"),                          "Agencia do favorecido"},
    {  29,  1, B, Item("DIGITO_AGENCIA_FORNECEDOR").First(1),                 "Digito verificador da agencia"},
    {  30, 12, Z, Item("CONTA_CORRENTE"),                                     "Numero da conta corrente"},
    {  42,  1, B, Item("DIGITO_CONTA_CORRENTE").Trim().Char(1),               "Digito verificador da conta"},
    {  43,  1, B, Item("DIGITO_CONTA_CORRENTE").Trim().Char(2),               "Digito verificador da agencia/conta"},
    {  44, 30, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 30),                  "Nome do favorecido"},
    {  74, 20, B, Run(&Contexto::seu_numero),                                 "Numero do documento atribuido pela empresa"},
    {  94,  8, Z, Vencimento(),                                               "Data do pagamento"},
    { 102,  3, B, Literal("BRL"),                                             "Tipo da moeda"},
    { 105, 15, Z, Literal("0"),                                               "Quantidade da moeda"},
    { 120, 15, Z, ValorDocumento(),                                           "Valor do pagamento"},
    { 135, 20, B, Blank(),                                                    "Numero do documento atribuido pelo banco"},
    { 155,  8, Z, Literal("0"),                                               "Data real da efetivacao do pagamento"},
    { 163, 15, Z, Literal("0"),                                               "Valor real da efetivacao do pagamento"},
    { 178, 40, B, Blank(),                                                    "Outras informacoes"},
    { 218, 12, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    { 230,  1, Z, Literal("0"),                                               "Aviso ao favorecido"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  });
  return r;
}

const Record& SegmentoB() {
  // Completes the segment A written just before it for the same item, with the payee's address and
  // the parts of the amount. The postal code is brought to eight digits and then split: 01234567
  // gives 01234 at 118 and 567 at 123.
  static const Record r = Registro("Segmento B", Inicio("B"), {
    {  15,  3, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    {  18,  1, Z, TipoPessoa("TIPO_PESSOA_FAVORECIDO"),                       "Tipo de inscricao do favorecido"},
    {  19, 14, Z, Item("CNPJ_FAVORECIDO").Digits().First(14),                 "Numero de inscricao do favorecido"},
    {  33, 30, B, NomeSemAcentos(Item("ENDERECO_FORNECEDOR"), 30),            "Logradouro"},
    {  63, 20, B, Blank(),                                                    "Numero e complemento"},
    {  83, 15, B, NomeSemAcentos(Item("BAIRRO_FORNECEDOR"), 15),              "Bairro"},
    {  98, 20, B, NomeSemAcentos(Item("CIDADE_FORNECEDOR"), 20),              "Cidade"},
    { 118,  5, Z, Item("CEP_FORNECEDOR").Digits8().First(5),                  "CEP"},
    { 123,  3, B, Item("CEP_FORNECEDOR").Digits8().Chars(6, 8),               "Complemento do CEP"},
    { 126,  2, B, Item("UF_FORNECEDOR").Upper(),                              "Estado"},
    { 128,  8, Z, Literal("0"),                                               "Data do vencimento"},
    { 136, 15, Z, Literal("0"),                                               "Valor do documento"},
    { 151, 15, Z, Item("ABATIMENTO").Amount(15),                              "Valor do abatimento"},
    { 166, 15, Z, Run(&Contexto::descontos).Cents(15),                        "Valor do desconto"},
    { 181, 15, Z, Item("VALOR_MORA").Amount(15),                              "Valor da mora"},
    { 196, 15, Z, Item("MULTA").Amount(15),                                   "Valor da multa"},
    { 211, 15, B, Blank(),                                                    "Codigo documento favorecido"},
    { 226,  1, Z, Literal("0"),                                               "Aviso ao favorecido"},
    { 227, 14, B, Blank(),                                                    "Uso exclusivo FEBRABAN / ocorrencias"},
  });
  return r;
}

const Record& SegmentoJ() {
  // Two amounts appear here and can differ: position 100 takes the item's valor_documento, while
  // 153 takes valor_pago_boleto, which is also what the batch total adds. The barcode and
  // valor_pago_boleto are set by Escrever in its boleto branch, so this record belongs to that
  // branch alone.
  static const Record r = Registro("Segmento J", Inicio("J"), {
    {  15,  1, Z, Literal("0"),                                               "Tipo de movimento"},
    {  16,  2, Z, Literal("00"),                                              "Codigo da instrucao para movimento"},
    {  18, 44, Z, Run(&Contexto::codigo_barras),                              "Codigo de barras"},
    {  62, 30, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 30),                  "Nome do cedente"},
    {  92,  8, Z, Vencimento(),                                               "Data do vencimento"},
    { 100, 15, Z, ValorDocumento(),                                           "Valor do titulo"},
    { 115, 15, Z, Run(&Contexto::descontos).Cents(15),                        "Valor do desconto + abatimento"},
    { 130, 15, Z, Run(&Contexto::acrescimos).Cents(15),                       "Valor da mora + multa"},
    { 145,  8, Z, DataPagamento(),                                            "Data do pagamento"},
    { 153, 15, Z, Run(&Contexto::valor_pago_boleto).Cents(15),                "Valor do pagamento"},
    { 168, 15, Z, Literal("0"),                                               "Quantidade da moeda"},
    { 183, 20, B, SeuNumero(),                                                "Numero do documento atribuido pela empresa"},
    { 203, 20, B, Item("NOSSO_NUMERO").First(20),                             "Numero do documento atribuido pelo banco"},
    { 223,  8, B, Blank(),                                                    "Codigo da moeda / uso exclusivo FEBRABAN"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  });
  return r;
}

const Record& SegmentoO() {
  // The barcode is copied from the item's column as it stands, cut to 44 characters, and not
  // assembled as CodigoBarras does for a boleto. It is blank-filled, so a short code shows
  // trailing blanks instead of leading zeros.
  static const Record r = Registro("Segmento O", Inicio("O"), {
    {  15,  1, Z, Literal("0"),                                               "Tipo de movimento"},
    {  16,  2, Z, Literal("00"),                                              "Codigo da instrucao para movimento"},
    {  18, 44, B, Item("CODIGO_BARRA_BOLETO").First(44).NoAccents().Upper(),  "Codigo de barras"},
    {  62, 30, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 30),                  "Nome da concessionaria / orgao publico"},
    {  92,  8, Z, Vencimento(),                                               "Data do vencimento"},
    { 100,  8, Z, DataPagamento(),                                            "Data do pagamento"},
    { 108, 15, Z, ValorDocumento(),                                           "Valor do pagamento"},
    { 123, 20, B, SeuNumero(),                                                "Numero do documento atribuido pela empresa"},
    { 143, 20, B, Item("NOSSO_NUMERO").First(20),                             "Numero do documento atribuido pelo banco"},
    { 163, 68, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  });
  return r;
}

const Record& SegmentoW() {
  // Extra FGTS data for the bill in the segment O before it. It is a record of its own, with its
  // own number in the batch and its own place in the batch's record count. The contributor's
  // identification is stripped of punctuation before it is cut to 14.
  static const Record r = Registro("Segmento W", Inicio("W"), {
    {  15,  1, Z, Literal("1"),                                               "Numero sequencial do registro complementar"},
    {  16,  1, Z, Literal("1"),                                               "Uso das informacoes complementares"},
    {  17,160, B, Blank(),                                                    "Informacoes complementares 1 e 2"},
    { 177,  2, Z, Literal("01"),                                              "Identificador de tributo (FGTS)"},
    { 179,  6, B, Item("CODIGO_RECEITA_TRIBUTO").First(6),                    "Codigo da receita"},
    { 185,  2, B, Item("TIPO_CONTRIBUINTE").First(2),                         "Tipo de inscricao do contribuinte"},
    { 187, 14, B, LetrasEDigitos("ID_CONTRIBUINTE").First(14),                "Inscricao do contribuinte"},
    { 201, 16, B, Item("ID_FGTS").First(16),                                  "Identificador do FGTS"},
    { 217,  9, Z, Item("NUMERO_LACRE_CONECT_SOCIAL").First(9),                "Lacre do conectividade social"},
    { 226,  2, Z, Item("DIGITO_LACRE_CONECT_SOCIAL").First(2),                "Digito do lacre"},
    { 228, 13, B, Blank(),                                                    "Uso exclusivo FEBRABAN / ocorrencias"},
  });
  return r;
}

// Requires a modality that has a block here; "19" has none and throws. Escrever passes over that
// modality before calling.
const Record& SegmentoN(const std::string& modalidade) {
  // The first call builds all six tables, whatever modality is asked for. Each block starts at 135
  // and ends at 230, so a changed width has to be made up within the same block, usually in its
  // closing blanks.
  static const Record gps = SegmentoNCom("Segmento N (GPS)", {
    { 135,  6, Z, Item("EXERCICIO").First(6),                                 "Mes e ano de competencia"},
    { 141, 15, Z, ValorDocumento(),                                           "Valor do tributo"},
    { 156, 15, Z, Run(&Contexto::acrescimos).Cents(15),                       "Valor de outras entidades"},
    { 171, 15, Z, Literal("0"),                                               "Atualizacao monetaria"},
    { 186, 45, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  });
  static const Record darf = SegmentoNCom("Segmento N (DARF)", {
    { 135,  8, Z, Item("EXERCICIO").First(8),                                 "Periodo de apuracao"},
    { 143, 17, Z, Item("NUMERO_REFERENCIA_TRIBUTO").First(17),                "Numero de referencia"},
    { 160, 15, Z, ValorDocumento(),                                           "Valor principal"},
    { 175, 15, Z, Item("MULTA").Amount(15),                                   "Valor da multa"},
    { 190, 15, Z, Item("VALOR_MORA").Amount(15),                              "Valor dos juros / encargos"},
    { 205,  8, Z, Vencimento(),                                               "Data de vencimento"},
    { 213, 18, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  });
  // Carries the revenue and, next to it, the percentage worked out from it, so the two fields
  // depend on the same column.
  static const Record simples = SegmentoNCom("Segmento N (DARF Simples)", {
    { 135,  8, Z, Item("EXERCICIO").First(8),                                 "Periodo de apuracao"},
    { 143, 15, Z, Item("VALOR_RECEITA_BRUTA_ACUMULADA").Amount(15),           "Valor da receita bruta acumulada"},
    { 158,  7, Z, PercentualSobreReceita(),                                   "Percentual sobre a receita bruta"},
    { 165, 15, Z, ValorDocumento(),                                           "Valor principal"},
    { 180, 15, Z, Item("MULTA").Amount(15),                                   "Valor da multa"},
    { 195, 15, Z, Item("VALOR_MORA").Amount(15),                              "Valor dos juros / encargos"},
    { 210, 21, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  });
  // Interest and fine are 14 wide here, against 15 in the DARF blocks; the widths given to Amount
  // must follow those of the fields.
  static const Record estadual = SegmentoNCom("Segmento N (GARE / DARJ)", {
    { 135,  8, Z, Vencimento(),                                               "Data de vencimento"},
    { 143, 12, Z, SoDigitos("INSCRICAO_ESTADUAL_TRIBUTO", 12),                "Inscricao estadual"},
    { 155, 13, Z, SoDigitos("CODIGO_DIVIDA_ATIVA", 13),                       "Divida ativa / etiqueta"},
    { 168,  6, Z, Item("EXERCICIO").First(6),                                 "Periodo de referencia"},
    { 174, 13, Z, SoDigitos("NUMERO_PARCELA_NOTIFICACAO", 13),                "Numero da parcela / notificacao"},
    { 187, 15, Z, ValorDocumento(),                                           "Valor da receita"},
    { 202, 14, Z, Item("VALOR_MORA").Amount(14),                              "Valor dos juros"},
    { 216, 14, Z, Item("MULTA").Amount(14),                                   "Valor da multa"},
    { 230,  1, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  });
  // Differs from the block below in a single character: position 163 holds a fixed 1 here and a
  // blank there. The vehicle fields before it are shared through Veiculo.
  static const Record dpvat = SegmentoNCom("Segmento N (DPVAT)", Veiculo({
    { 163,  1, Z, Literal("1"),                                               "Opcao de retirada"},
    { 164, 67, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  }));
  static const Record veiculo = SegmentoNCom("Segmento N (IPVA / Licenciamento)", Veiculo({
    { 163, 68, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  }));
  // Several modalities may share one table. The modality itself is still written at 133 by
  // SegmentoNCom, so the records of 22, 23 and 24 stay distinct in the file.
  if (modalidade == "16") return darf;
  if (modalidade == "17") return gps;
  if (modalidade == "18") return simples;
  if (modalidade == "22" || modalidade == "23" || modalidade == "24") return estadual;
  if (modalidade == "26") return dpvat;
  if (modalidade == "25" || modalidade == "27") return veiculo;
  // Throwing stops the writing instead of letting a tax go out in a block made for another one.
  throw std::logic_error("Real: no tax record for modality " + modalidade);
}

const Record& TrailerLote() {
  // The record count covers the batch's header, its segments and this trailer; the sum is in
  // cents. Both are run values that Escrever finishes before it writes this record and starts
  // again for the next batch.
  static const Record r{"Trailer de lote", 240, {
    {   1,  3, Z, Literal("356"),                                             "Banco"},
    {   4,  4, Z, NumeroLote(),                                               "Lote de servico"},
    {   8,  1, Z, Literal("5"),                                               "Tipo de registro"},
    {   9,  9, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    {  18,  6, Z, Run(&Contexto::qtde_registros_lote),                        "Quantidade de registros do lote"},
    {  24, 18, Z, Run(&Contexto::valor_lote).Cents(18),                       "Somatoria dos valores"},
    {  42, 18, Z, Literal("0"),                                               "Somatoria de quantidade de moedas"},
    {  60,  6, Z, Literal("0"),                                               "Numero aviso de debito"},
    {  66,165, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    { 231, 10, B, Blank(),                                                    "Ocorrencias"},
  }};
  return r;
}

const Record& TrailerArquivo() {
  // Its two counts come from different places: the batches from a column of Q_Lote, the records
  // from the run's own counter. Q_Lote must therefore still be open when this record is rendered.
  static const Record r{"Trailer de arquivo", 240, {
    {   1,  3, Z, Literal("356"),                                             "Banco"},
    {   4,  4, Z, Literal("9999"),                                            "Lote de servico"},
    {   8,  1, Z, Literal("9"),                                               "Tipo de registro"},
    {   9,  9, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
    {  18,  6, Z, Lote("QTDE_LOTES"),                                         "Quantidade de lotes do arquivo"},
    {  24,  6, Z, Run(&Contexto::qtde_registros),                             "Quantidade de registros do arquivo"},
    {  30,  6, Z, Literal("000000"),                                          "Quantidade de contas para conciliacao"},
    {  36,205, B, Blank(),                                                    "Uso exclusivo FEBRABAN"},
  }};
  return r;
}

std::vector<const Record*> TodosOsRegistros() {
  std::vector<const Record*> todos = {&HeaderArquivo(), &HeaderLote(), &SegmentoA(),   &SegmentoB(),
                                      &SegmentoJ(),     &SegmentoO(),  &SegmentoW(),   &TrailerLote(),
                                      &TrailerArquivo()};
  // One modality for each distinct tax table: 22 also stands for 23 and 24, and 25 for 27. A new
  // table in SegmentoN needs one of its modalities added here, or it is left out of this list.
  for (const char* m : {"16", "17", "18", "22", "25", "26"}) todos.push_back(&SegmentoN(m));
  return todos;
}

}  // namespace real

namespace {

using platform::db::Dataset;
using namespace real;

std::string Texto(const Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsString(); }
double Valor(const Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsFloat(); }

// Compares whole strings exactly, so a value with surrounding blanks does not match.
bool Em(const std::string& valor, std::initializer_list<const char*> lista) {
  for (const char* item : lista) {
    if (valor == item) return true;
  }
  return false;
}

bool Boleto(const std::string& m) { return m == "30" || m == "31"; }
// Includes 19 although SegmentoN has no table for it. This keeps such an item in the tax branch of
// Escrever, where it is passed over, instead of letting it fall through to the transfer segments.
bool Tributo(const std::string& m) {
  return Em(m, {"16", "17", "18", "19", "22", "23", "24", "25", "26", "27"});
}

// The batch layout version: "010" for bills and taxes (modality 11, 16 to 20, 22 to 27),
// "030" for the rest.
std::string VersaoLote(const std::string& modalidade) {
  int numero = -1;
  try {
    numero = std::stoi(modalidade);
  } catch (const std::exception&) {
    // Reached when the modality does not start with a number, is empty, or is too large for an
    // int. Such a batch gets the same version as transfers and boletos.
    return "030";
  }
  // The gap between the ranges matters: 20 gives 010, 21 gives 030 and 22 gives 010 again.
  return numero == 11 || (numero >= 16 && numero <= 20) || (numero >= 22 && numero <= 27) ? "010" : "030";
}

// The boleto's 44 characters: bank, currency, check digit, due-date factor, value, free
// field. A boleto without a document value gets its factor from its due date, the value
// paid and a check digit worked out again.
std::string CodigoBarras(const Dataset& item) {
  auto maiusculas = [](std::string s) {
    platform::sys::UpperAsciiInPlace(s);
    return s;
  };
  // Accents are removed before upper-casing because the upper-casing handles ASCII letters only
  // and would leave an accented one in lower case. Padding to 25 keeps the total at 44: 3 + 1 + 1
  // + 4 + 10 + 25.
  const std::string livre = Espacos_Direita(maiusculas(Texto_Sem_Acentos(Texto(item, "CAMPO_LIVRE"))), 25);
  const std::string banco = Zeros_Esquerda(Texto(item, "CODIGO_BANCO_FORNECEDOR"), 3);
  std::string codigo;
  // With a document value, the check digit and due-date factor stored with the item are used as
  // they are. A value of 1234.56 fills its ten places as 0000123456.
  if (Valor(item, "VALOR_DOCUMENTO") != 0) {
    codigo = banco + "9" + Zeros_Esquerda(platform::sys::SubCharacters(Texto(item, "DIGITO_CODIGO_BARRA"), 0, 1), 1) +
             Zeros_Esquerda(Texto(item, "FATOR_VENCIMENTO"), 4) +
             ValorEmDigitos(EmCentavos(Valor(item, "VALOR_DOCUMENTO")), 10) + livre;
  } else {
    const platform::sys::DateTime vencimento = item.FieldByName("DATA_VENCIMENTO_SEM_FORMATO").AsDateTime();
    // The "0" holds the place of the check digit, which can be worked out only when the other 43
    // characters are known. It also keeps the code at its full 44 characters while the digit is
    // calculated.
    codigo = banco + "9" + "0" + Zeros_Esquerda(std::to_string(FatorVencimento(vencimento)), 4) +
             ValorEmDigitos(EmCentavos(Valor(item, "VALOR_BRUTO")), 10) + livre;
    // Index 4 is the fifth character, right after the three of the bank and the currency's 9. This
    // relies on banco being exactly three characters long.
    codigo[4] = static_cast<char>('0' + DigitoGeralCodigoBarras(codigo));
  }
  return maiusculas(Texto_Sem_Acentos(codigo));
}

// Empties the inconsistency log: the session's own rows, which are all a session sees.
void LimparLog() {
  platform::db::Query apagar(Data_Base());
  apagar.SQL().Add("DELETE /*PRG #7863*/ FROM KELTO_FIN.LOG_REMESSA_PAGFOR");
  apagar.ExecSQL();
}

}  // namespace

void LeiauteReal::Preparar(Execucao& run) {
  // The log is emptied before the items are checked, so that it ends up holding the messages of
  // this run and not those of an earlier one.
  LimparLog();
  const Dataset& itens = run.janela.Q_Arquivo;
  run.janela.Q_Arquivo.First();
  // The expected total is read from the first row alone, because VALOR_TOTAL is taken as the
  // figure for the whole payment and not added up row by row. Without items it is zero. Escrever
  // later fills Valor_Gerado, its counterpart.
  run.senha.Valor_Esperado = itens.IsEmpty() ? 0 : itens.FieldByName("VALOR_TOTAL").AsFloat();
}

// Checks the row on which Q_Arquivo currently stands and does not move it. Problems are logged
// with the supplier and the title, and the method goes on, so one item can leave more than one
// message across calls.
void LeiauteReal::VerificarItem(Execucao& run) {
  const Dataset& item = run.janela.Q_Arquivo;
  const std::string modalidade = Aparar_Espacos(Texto(item, "MODALIDADE_PAGAMENTO"));
  const std::int64_t fornecedor = item.FieldByName("CODIGO_FORNECEDOR").AsInteger();
  const std::int64_t titulo = item.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger();
  auto log = [&](const std::string& mensagem) { run.Gravar_Log_Remessa(mensagem, fornecedor, titulo); };
  // A tax of modality 19 has no block of its own in the file: its record would be cut
  // short, and the bank could not read the tax.
  if (modalidade == "19") log("A modalidade de pagamento 19 não tem registro de tributo no arquivo do Real!");
  // PercentualSobreReceita divides by this column, so a zero has to be reported before the file is
  // written.
  if (modalidade == "18" && Valor(item, "VALOR_RECEITA_BRUTA_ACUMULADA") == 0) {
    log("O valor da receita bruta acumulada do DARF Simples não pode ser zero!");
  }
}

void LeiauteReal::Escrever(Execucao& run) {
  TF_Enviar_Pagamento_Banco& janela = run.janela;
  real::Contexto contexto(janela);
  contexto.agora = platform::sys::Now();
  const platform::sys::DateTime hoje = platform::sys::DateOf(contexto.agora);
  const platform::sys::DateTime data_pagamento = janela.Q_Pagamento.FieldByName("DATA_PAGAMENTO").AsDateTime();
  // Captures contexto by reference, so each record is rendered from the values assigned just
  // before the call. A run value set after its record has been written does not reach that record.
  auto escrever = [&](const Record& registro) { run.Escrever(RenderRecord(registro, contexto)); };
  Centavos valor_gerado;

  // Items are grouped once, before the batches are walked, as lists of row numbers in Q_Arquivo.
  // The two columns must be the same, and in the same order, as those in the key built for each
  // batch below.
  const GruposDeItens grupos = run.AgruparItens({"MODALIDADE_PAGAMENTO", "FINALIDADE_DOC"});
  // Static so that the reference taken in the loop stays valid for a batch that has no group,
  // without copying any list.
  static const std::vector<int> kNenhum;

  // The query is closed before its parameter is set and then reopened, so that it returns the
  // batches of the current payment and not rows left from an earlier opening.
  platform::db::Query& lote = janela.Q_Lote;
  lote.Close();
  lote.ParamByName("SEQUENCIAL_PAGAMENTO").AsInteger(janela.Q_Pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").AsInteger());
  lote.Open();
  platform::db::Query& item = janela.Q_Arquivo;
  escrever(HeaderArquivo());
  run.Controle();
  for (lote.First(); !lote.Eof(); lote.Next()) {
    const std::string modalidade = Texto(lote, "MODALIDADE_PAGAMENTO");
    const std::string finalidade = Texto(lote, "FINALIDADE_DOC");
    // A blank purpose is looked up as an absent value and not as an empty string. The two are
    // different keys: a batch with "" would not find a group stored under nullopt.
    const ChaveGrupo chave = {modalidade, Aparar_Espacos(finalidade).empty() ? std::nullopt
                                                                              : std::optional<std::string>(finalidade)};
    const auto achado = grupos.find(chave);
    // A batch without matching items is still written, as a header and a trailer with no details;
    // its trailer then shows 2 records and a total of zero.
    const std::vector<int>& itens = achado == grupos.end() ? kNenhum : achado->second;

    contexto.versao_lote = VersaoLote(modalidade);
    // The count starts at 1 for the header and goes to 2 once it is written, which already allows
    // for the trailer. Each segment adds one, so two transfers, with segments A and B each, give 2
    // + 4 = 6.
    contexto.qtde_registros_lote = 1;
    escrever(HeaderLote());
    contexto.qtde_registros_lote += 1;
    run.Controle();

    // Numbering and total restart with each batch. Left alone, the second batch would continue the
    // first one's record numbers and add its amounts to its own trailer.
    contexto.numero_lote_registro = 0;
    contexto.valor_lote = Centavos{};
    auto segmento = [&](const Record& registro) {
      // Raised before rendering so that the first segment of the batch is number 1; a transfer
      // first in its batch gets 1 for segment A and 2 for segment B.
      contexto.numero_lote_registro += 1;
      escrever(registro);
      run.Detalhe();
      contexto.qtde_registros_lote += 1;
    };
    for (const int registro : itens) {
      // Moves the dataset to the item first, since everything below, from CalcularTotais to the
      // table fields, reads the current row of Q_Arquivo.
      item.SetRecNo(registro);
      const std::string tipo = Texto(item, "TIPO");
      // A transfer keeps its letter: its number is not a payment item's, and the return
      // leaves it unmatched.
      contexto.seu_numero = Aparar_Espacos((tipo == "T" ? tipo : "") + Texto(item, "SEQUENCIAL_ITEM_PAGAMENTO"));
      // The three totals are copied into contexto before any segment is written, because the
      // tables read them from there. The item's amounts are worked out against both the payment
      // date and the day the file is written.
      const TotaisDoItem totais = CalcularTotais(item, data_pagamento, hoje);
      contexto.acrescimos = totais.acrescimos;
      contexto.descontos = totais.descontos;
      contexto.valor_documento = totais.valor_documento;
      // The amount for the batch total starts as the item's valor_documento and is replaced in the
      // boleto branch alone, where the bank is asked for another figure.
      Centavos valor_pago = totais.valor_documento;
      if (Boleto(modalidade)) {
        // Neither this nor valor_pago_boleto is cleared for other items, so both keep the last
        // boleto's values. Segment J is the record that reads them, and it is written only in this
        // branch.
        contexto.codigo_barras = CodigoBarras(item);
        // The boleto's own value; one without a value is paid for the amount its barcode
        // was given (the payment's), never for zero.
        const Centavos do_boleto = EmCentavos(Valor(item, "VALOR_DOCUMENTO"));
        // The choice follows the one in CodigoBarras, so the amount paid and the amount in the
        // barcode agree. A boleto with VALOR_DOCUMENTO 0 and VALOR_BRUTO 250.00 has 250.00 in
        // both.
        contexto.valor_pago_boleto = do_boleto.valor != 0 ? do_boleto : EmCentavos(Valor(item, "VALOR_BRUTO"));
        valor_pago = contexto.valor_pago_boleto;
        segmento(SegmentoJ());
      } else if (modalidade == "11") {
        segmento(SegmentoO());
        if (Texto(item, "PAGAMENTO_FGTS") == "1") segmento(SegmentoW());
      } else if (Tributo(modalidade)) {
        // Leaving here also skips the two sums below, so such an item counts in neither the batch
        // total nor Valor_Gerado, in keeping with its having no record in the file.
        if (modalidade == "19") continue;  // refused by the checks
        segmento(SegmentoN(modalidade));
      } else {
        segmento(SegmentoA());
        segmento(SegmentoB());
      }
      // Kept apart from the batch total: this sum uses VALOR_BRUTO for every kind of item and runs
      // across all batches, while valor_lote follows the amounts written in the details and can
      // differ from it.
      valor_gerado += EmCentavos(Valor(item, "VALOR_BRUTO"));
      // The batch's total is the sum of the amounts its details ask the bank to pay.
      contexto.valor_lote += valor_pago;
    }

    // Written after the last item, when the count and the total are final.
    escrever(TrailerLote());
    run.Controle();
  }
  // The sum is kept in whole cents and turned into a fraction once, at the end, so adding many
  // items does not build up floating-point error.
  run.senha.Valor_Gerado = static_cast<double>(valor_gerado.valor) / 100.0;
  run.Controle();
  // For the other control records Controle follows the writing; for the file trailer it comes
  // first, and the count is read after it. The trailer's own record is thus reported before the
  // total it has to print is taken.
  contexto.qtde_registros = run.Qtde_Registros();
  escrever(TrailerArquivo());
}

// The pointers refer to tables that live as long as the process, so the caller must not delete
// them.
std::vector<const Record*> LeiauteReal::Registros() const { return real::TodosOsRegistros(); }

std::vector<std::string> LeiauteReal::ColunasLidas() const {
  // Columns read by name in the code, beyond those named in the record tables. The groups follow
  // CodigoBarras and CalcularTotais, so a column newly read in either place belongs in this list
  // as well.
  return {"FINALIDADE_DOC", "VALOR_RECEITA_BRUTA_ACUMULADA", "SEQUENCIAL_ITEM_PAGAMENTO", "PAGAMENTO_FGTS",
          // the barcode
          "CAMPO_LIVRE", "CODIGO_BANCO_FORNECEDOR", "VALOR_DOCUMENTO", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO",
          "DATA_VENCIMENTO_SEM_FORMATO",
          // the totals of an item
          "DESPESAS", "DIAS_ATRASO", "MULTA", "MORA_DIARIA", "VALOR_MORA", "ABATIMENTO", "DATA_DESCONTO1",
          "TIPO_DESCONTO", "DESCONTO", "DATA_VENCIMENTO_ORIGINAL", "DESCONTO_DIARIO"};
}

namespace {
// The call runs while the program's static objects are initialised, and makes the layout available
// under the name "real" with no explicit call elsewhere. The variable exists to give that call a
// place at namespace level. Each use of the factory creates a new object owned by whoever receives
// it.
const bool kRegistrado = RegistrarLeiaute("real", [] { return std::make_unique<LeiauteReal>(); });
}  // namespace

}  // namespace kelto::remessa
