// Safra's payment layout: the records row by row as the bank's tables list them, and the
// counting the file check relies on.
//
// Documents are written as digits: the payee's CPF or CNPJ zero-filled to 14 from its own
// digits (never the 15-character CPF column, which would lose a check digit), the company's
// CNPJ without its punctuation. The payee's account check digit follows the account, and the
// trailer's boleto sums stand under the detail columns they add up.
#include "plugin/remittance/safra.h"

#include <string_view>

#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"
#include "platform/sys/utf8.h"
#include "plugin/common/texto.h"
#include "plugin/remittance/registro.h"

namespace kelto::remessa {
namespace safra {
namespace {

using platform::db::Dataset;

// Z and B say how a value shorter than its field is padded: with zeros or with blanks. An empty
// value therefore comes out as a field full of zeros or a field full of blanks, and the choice of
// fill matters even for fields that are usually complete.
constexpr Fill Z = Fill::kZeros;
constexpr Fill B = Fill::kBlanks;

// The sources read the row Q_Arquivo stands on at the moment a record is rendered. No row is
// captured when a table is built, and that is what lets each table be built once and used for
// every item.
const Dataset& ItemDe(const RecordContext& c) { return c.DataSet(Origin::kItem); }
std::string Coluna(const RecordContext& c, const char* nome) { return ItemDe(c).FieldByName(nome).AsString(); }
// The cast is unchecked: these tables must be rendered with a safra::Contexto, as Escrever does.
// Rendering them with another RecordContext would be undefined behaviour, not a reported error.
const Contexto& Ctx(const RecordContext& c) { return static_cast<const Contexto&>(c); }
// This one test chooses the columns of the payee's name, document and person type, so the three
// cannot come from two different parties. It looks for null only: a name that is empty but not
// null still selects the favoured party's columns.
bool SemFavorecido(const RecordContext& c) { return ItemDe(c).FieldByName("RAZAO_SOCIAL_FAVORECIDO").IsNull(); }

// The cut to n comes first, so the later steps work on at most n characters. BlankFill(n) then
// brings a short name to its full width by itself, whatever fill its field has.
Source Nome(Source source, int n) { return source.First(n).Upper().BlankFill(n).NoAccents(); }

// The column is chosen for each item while rendering, so the list after the lambda names both
// candidates. What a lambda reads cannot be seen from outside it; a column newly read in one has
// to be added to its list as well.
Source NomeFavorecido() {
  return Nome(Computed([](const RecordContext& c) {
    return Variant(Coluna(c, SemFavorecido(c) ? "RAZAO_SOCIAL_FORNECEDOR" : "RAZAO_SOCIAL_FAVORECIDO"));
  }, {"RAZAO_SOCIAL_FAVORECIDO", "RAZAO_SOCIAL_FORNECEDOR"}), 30);
}

// The payee's CPF or CNPJ digits (the supplier's, or the favoured party's when there is one).
Source DocumentoFavorecido() {
  // A CPF stored as 111.222.333-44 gives 11122233344, which the 14-column zero-filled field writes
  // as 00011122233344. The favoured party's name is in the column list because SemFavorecido reads
  // it.
  return Computed([](const RecordContext& c) {
    return Variant(Apenas_Digitos(Coluna(c, SemFavorecido(c) ? "CGC_FORNECEDOR" : "CNPJ_FAVORECIDO")));
  }, {"RAZAO_SOCIAL_FAVORECIDO", "CGC_FORNECEDOR", "CNPJ_FAVORECIDO"});
}

// A one-letter TIPO and 24 digits make up the 25 columns of the field: TIPO "D" and item 57 give
// D, then 22 zeros, then 57. The number is trimmed before the zeros are added, since blanks around
// it would count towards the 24.
Source ReferenciaItem() {
  return Computed([](const RecordContext& c) {
    return Variant(Coluna(c, "TIPO") + Zeros_Esquerda(Aparar_Espacos(Coluna(c, "SEQUENCIAL_ITEM_PAGAMENTO")), 24));
  }, {"TIPO", "SEQUENCIAL_ITEM_PAGAMENTO"});
}

Source NumeroTitulo() {
  return Computed([](const RecordContext& c) { return Variant(ChaveTitulo(Coluna(c, "NUMERO_TITULO"))); },
                  {"NUMERO_TITULO"});
}

// Only account payments state the person type. For a cheque or a boleto the empty text leaves
// column 107 blank, which is why that field is padded with blanks although its values are digits.
Source TipoPessoaConta() {
  return Computed([](const RecordContext& c) {
    if (TipoDaModalidade(Coluna(c, "MODALIDADE_PAGAMENTO")) != Tipo::kConta) return Variant("");
    // Only "F" gives "1"; every other text, an empty one included, gives "2".
    return Variant(Coluna(c, SemFavorecido(c) ? "TIPO_PESSOA" : "TIPO_PESSOA_FAVORECIDO") == "F" ? "1" : "2");
  }, {"MODALIDADE_PAGAMENTO", "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA", "TIPO_PESSOA_FAVORECIDO"});
}

// What is paid for an account payment or a cheque; the document value for a boleto.
Source ValorDetalhe() {
  // For a boleto this reads the totals kept in the context, so Escrever has to set them before it
  // renders the record. Amounts travel as whole cents: 1234.56 becomes 123456 and fills the 13
  // columns as 0000000123456.
  return Computed([](const RecordContext& c) {
    const Dataset& item = ItemDe(c);
    if (TipoDaModalidade(Coluna(c, "MODALIDADE_PAGAMENTO")) != Tipo::kBoleto) {
      return RunValue(EmCentavos(item.FieldByName("VALOR_BRUTO").AsFloat()));
    }
    return RunValue(ValorDoDocumento(item, Ctx(c).totais));
  }, {"MODALIDADE_PAGAMENTO", "VALOR_BRUTO"}).Cents(13);
}

// The nosso número's digits, its last 16 when it has more.
Source NossoNumero() {
  return Computed([](const RecordContext& c) {
    const std::string digitos = Apenas_Digitos(Coluna(c, "NOSSO_NUMERO"));
    // The 18 digits 123456789012345678 lose their first two and become 3456789012345678. With 16
    // digits or fewer nothing is cut, and the zero fill of the field completes the width.
    return Variant(digitos.size() > 16 ? digitos.substr(digitos.size() - 16) : digitos);
  }, {"NOSSO_NUMERO"});
}

// The value comes from the run's totals and not from a column, so no column list is given. Run
// takes a pointer to a direct member of Contexto, and C++ has no such pointer for a field nested
// inside totais, hence the lambda here and in AcrescimoBoleto.
Source DescontoBoleto() {
  return Computed([](const RecordContext& c) { return RunValue(Ctx(c).totais.desconto); }).Cents(13);
}
Source AcrescimoBoleto() {
  return Computed([](const RecordContext& c) { return RunValue(Ctx(c).totais.acrescimo); }).Cents(13);
}

// The file header and the detail records share this source, so the branch is cut to 7 in the same
// way wherever it is written.
Source AgenciaEmpresa() { return Parametro("CODIGO_AGENCIA").First(7); }
Source DataPagamento() { return Item("DATA_PAGAMENTO_SEM_FORMATO").Date("ddmmyy"); }

// Positions 1-142, the same for every kind of payment.
std::vector<Field> Comeco() {
  // Each row must start where the one before it ends: 127 plus 13 gives 140, and the last field, 3
  // wide, ends at 142. Changing a width here moves every later position, including the 143 at
  // which the tables handed to Detalhe begin.
  return {
    // pos width fill source                                                 name in the layout
    {   1,  1, Z, Literal("1"),                                               "Identificacao do registro"},
    {   2,  2, Z, Parametro("TIPO_INSCRICAO_EMPRESA"),                        "Tipo de inscricao da empresa"},
    {   4, 14, Z, Parametro("CNPJ_EMPRESA").Digits().First(14),               "CNPJ da empresa"},
    {  18,  8, Z, Parametro("IDENTIFICACAO_EMPRESA").First(8),                "Codigo da empresa"},
    {  26,  3, B, Blank(),                                                    "Brancos"},
    {  29,  7, Z, AgenciaEmpresa(),                                           "Agencia da empresa"},
    {  36,  2, B, Blank(),                                                    "Brancos"},
    {  38, 25, B, ReferenciaItem(),                                           "Uso da empresa"},
    {  63, 14, Z, DocumentoFavorecido(),                                      "CNPJ/CPF do favorecido"},
    {  77,  3, B, Nome(Item("TIPO_DOCUMENTO"), 3),                            "Tipo de documento"},
    {  80, 10, B, NumeroTitulo(),                                             "Numero do documento"},
    {  90,  1, Z, Literal("1"),                                               "Codigo de instrucao"},
    {  91, 16, B, Blank(),                                                    "Brancos"},
    { 107,  1, B, TipoPessoaConta(),                                          "Tipo de pessoa do favorecido"},
    { 108,  1, B, Literal("C"),                                               "Tipo de pagamento"},
    { 109,  2, Z, Item("INDICATIVO_FORMA_PAGAMENTO"),                         "Forma de pagamento"},
    { 111, 10, Z, Item("SEQUENCIAL_TITULO_PAGAR"),                            "Numero do titulo na empresa"},
    { 121,  6, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyy"),         "Data de vencimento"},
    { 127, 13, Z, ValorDetalhe(),                                             "Valor do documento"},
    { 140,  3, B, Item("MODALIDADE_PAGAMENTO").First(3),                      "Modalidade"},
  };
}

// Puts together the common start, the fields of one kind of payment and the closing sequence
// number. The caller's fields must cover 143 to 394 without a gap or an overlap, because the
// number takes 395 to 400.
Record Detalhe(std::string nome, std::vector<Field> resto) {
  std::vector<Field> campos = Comeco();
  // The parameter is this function's own copy, so its fields can be moved out without touching the
  // caller's.
  for (Field& campo : resto) campos.push_back(std::move(campo));
  campos.push_back({395, 6, Z, Run(&Contexto::sequencia), "Numero sequencial do registro"});
  return Record{std::move(nome), kLargura, std::move(campos)};
}

}  // namespace

// The modality is searched for inside the list, not the other way round. An empty text is found at
// position 0 and so counts as an account payment. The order of the tests matters only up to the
// last line, which takes whatever is left: "COB" is in neither list and becomes a boleto.
Tipo TipoDaModalidade(const std::string& modalidade) {
  if (std::string_view("CC, DOC, TED").find(modalidade) != std::string_view::npos) return Tipo::kConta;
  // Here the search runs in the other direction: the modality only has to contain CHQ somewhere.
  if (modalidade.find("CHQ") != std::string::npos) return Tipo::kCheque;
  return Tipo::kBoleto;
}

// Leads each source to its query. There is no default case, so an origin without a query of its
// own ends at the throw; a batch source placed in one of these tables would show up there when the
// record is rendered.
const Dataset& Contexto::DataSet(Origin origin) const {
  switch (origin) {
    case Origin::kPagamento: return janela.Q_Pagamento;
    case Origin::kParametro: return janela.Q_Parametro;
    case Origin::kLote: break;
    case Origin::kItem: return janela.Q_Arquivo;
  }
  throw std::logic_error("the Safra layout has no batches");
}

// Like the other record functions here, this builds its table on the first call and keeps it until
// the program ends, so references and pointers to it stay valid. The sequence number is a literal
// that agrees with the 1 Escrever gives the header; the two must change together.
const Record& Header() {
  static const Record r{"Header", kLargura, {
    {   1,  1, Z, Literal("0"),                                               "Identificacao do registro"},
    {   2,  1, Z, Literal("1"),                                               "Identificacao do arquivo de remessa"},
    {   3,  7, B, Literal("REMESSA"),                                         "Literal remessa"},
    {  10,  2, Z, Literal("11"),                                              "Codigo do servico"},
    {  12, 15, B, Literal("PAGTOS FORNECED"),                                 "Literal do servico"},
    {  27,  8, Z, Parametro("IDENTIFICACAO_EMPRESA").First(8),                "Codigo da empresa"},
    {  35,  1, B, Literal("S"),                                               "Identificacao"},
    {  36,  2, B, Blank(),                                                    "Brancos"},
    {  38,  7, Z, AgenciaEmpresa(),                                           "Agencia da empresa"},
    {  45,  2, B, Blank(),                                                    "Brancos"},
    {  47, 30, B, Nome(Parametro("RAZAO_SOCIAL_EMPRESA"), 30),                "Nome da empresa"},
    {  77,  3, Z, Parametro("CODIGO_BANCO").First(3),                         "Codigo do banco"},
    {  80, 15, B, Nome(Parametro("BANCO"), 15),                               "Nome do banco"},
    {  95,  6, Z, Run(&Contexto::agora).Date("ddmmyy"),                       "Data da gravacao"},
    { 101,287, B, Blank(),                                                    "Brancos"},
    { 388,  1, B, Literal("S"),                                               "Identificacao"},
    { 389,  6, Z, Pagamento("NUMERO_PAGAMENTO").First(6),                     "Numero sequencial do arquivo"},
    { 395,  6, Z, Literal("000001"),                                          "Numero sequencial do registro"},
  }};
  return r;
}

// These fields run from 143 to 394. The account's check digit at 166 directly follows the account
// in 156 to 165, while the branch's check digit stands apart at 392. The amount at 367 equals the
// one ValorDetalhe writes at 127 for this kind of payment.
const Record& DetalheConta() {
  static const Record r = Detalhe("Detalhe de pagamento em conta", {
    { 143,  3, Z, Item("CODIGO_BANCO_FORNECEDOR"),                            "Banco do favorecido"},
    { 146,  7, Z, Item("CODIGO_AGENCIA_FORNECEDOR").First(7),                 "Agencia do favorecido"},
    { 153,  3, Z, Literal("000"),                                             "Zeros"},
    { 156, 10, Z, Item("CONTA_CORRENTE").First(10),                           "Conta do favorecido"},
    { 166,  1, B, Item("DIGITO_CONTA_CORRENTE").Trim().First(1),              "Digito da conta do favorecido"},
    { 167, 19, B, Blank(),                                                    "Brancos"},
    { 186,  7, Z, AgenciaEmpresa(),                                           "Agencia da empresa"},
    { 193, 16, B, Blank(),                                                    "Brancos"},
    { 209,  8, Z, Item("CODIGO_ISPB").First(8),                               "ISPB do banco do favorecido"},
    { 217, 31, B, Blank(),                                                    "Brancos"},
    { 248, 16, Z, Literal("0"),                                               "Zeros"},
    { 264, 30, B, NomeFavorecido(),                                           "Nome do favorecido"},
    { 294, 54, B, Blank(),                                                    "Brancos"},
    { 348, 13, Z, Literal("0"),                                               "Zeros"},
    { 361,  6, Z, DataPagamento(),                                            "Data do pagamento"},
    { 367, 13, Z, Item("VALOR_BRUTO").Amount(13),                             "Valor do pagamento"},
    { 380,  4, B, Literal("R$"),                                              "Moeda"},
    { 384,  8, B, Blank(),                                                    "Brancos"},
    { 392,  1, B, Item("DIGITO_AGENCIA_FORNECEDOR").First(1),                 "Digito da agencia do favorecido"},
    { 393,  2, B, Blank(),                                                    "Brancos"},
  });
  return r;
}

// A cheque names no bank, branch or account, so zeros and blanks hold those columns, and zeros
// also replace the company's branch at 186. From 264 to 383 the fields keep the positions they
// have in DetalheConta.
const Record& DetalheCheque() {
  static const Record r = Detalhe("Detalhe de pagamento em cheque", {
    { 143, 23, Z, Literal("0"),                                               "Zeros"},
    { 166, 20, B, Blank(),                                                    "Brancos"},
    { 186,  7, Z, Literal("0000000"),                                         "Zeros"},
    { 193, 55, B, Blank(),                                                    "Brancos"},
    { 248, 16, Z, Literal("0"),                                               "Zeros"},
    { 264, 30, B, NomeFavorecido(),                                           "Nome do favorecido"},
    { 294, 54, B, Blank(),                                                    "Brancos"},
    { 348, 13, Z, Literal("0"),                                               "Zeros"},
    { 361,  6, Z, DataPagamento(),                                            "Data do pagamento"},
    { 367, 13, Z, Item("VALOR_BRUTO").Amount(13),                             "Valor do pagamento"},
    { 380,  4, B, Literal("R$"),                                              "Moeda"},
    { 384, 11, B, Blank(),                                                    "Brancos"},
  });
  return r;
}

// The document value stands at 127 and the amount paid at 367; the discount at 251 and the
// addition at 348 come from the item's totals. Those two are also the amounts Escrever adds up for
// the trailer, so record and sums must use the same totals.
const Record& DetalheBoleto() {
  static const Record r = Detalhe("Detalhe de pagamento de boleto", {
    { 143,  3, Z, Item("CODIGO_BANCO_FORNECEDOR").First(3),                   "Banco do boleto"},
    { 146,  7, Z, Literal("0000000"),                                         "Zeros"},
    { 153,  3, Z, Literal("000"),                                             "Zeros"},
    { 156, 10, Z, Literal("0000000000"),                                      "Zeros"},
    { 166, 20, B, Blank(),                                                    "Brancos"},
    { 186,  7, Z, AgenciaEmpresa(),                                           "Agencia da empresa"},
    { 193, 16, Z, NossoNumero(),                                              "Nosso numero"},
    { 209, 39, B, Blank(),                                                    "Brancos"},
    { 248,  3, Z, Item("CODIGO_BANCO_FORNECEDOR"),                            "Banco do boleto"},
    { 251, 13, Z, DescontoBoleto(),                                          "Valor do desconto"},
    { 264, 30, B, NomeFavorecido(),                                           "Nome do favorecido"},
    { 294, 10, B, Blank(),                                                    "Brancos"},
    { 304, 44, Z, Item("CODIGO_BARRA_BOLETO").First(44),                      "Codigo de barras"},
    { 348, 13, Z, AcrescimoBoleto(),                                         "Valor do acrescimo"},
    { 361,  6, Z, DataPagamento(),                                            "Data do pagamento"},
    { 367, 13, Z, Item("VALOR_BRUTO").Amount(13),                             "Valor do pagamento"},
    { 380,  4, B, Literal("R$"),                                              "Moeda"},
    { 384, 11, B, Blank(),                                                    "Brancos"},
  });
  return r;
}

// Each 15-column sum ends where its 13-column detail amount ends, which puts cents under cents:
// discounts end at 263, additions at 360 and payments at 379. The payment total is also written at
// 125. The sums must be complete before this record is rendered.
const Record& Trailer() {
  static const Record r{"Trailer", kLargura, {
    {   1,  1, Z, Literal("9"),                                               "Identificacao do registro"},
    {   2,123, B, Blank(),                                                    "Brancos"},
    { 125, 15, Z, Run(&Contexto::total).Cents(15),                            "Valor total dos pagamentos"},
    { 140,109, B, Blank(),                                                    "Brancos"},
    { 249, 15, Z, Run(&Contexto::descontos_boletos).Cents(15),                "Total dos descontos dos boletos"},
    { 264, 82, B, Blank(),                                                    "Brancos"},
    { 346, 15, Z, Run(&Contexto::acrescimos_boletos).Cents(15),               "Total dos acrescimos dos boletos"},
    { 361,  4, B, Blank(),                                                    "Brancos"},
    { 365, 15, Z, Run(&Contexto::total).Cents(15),                            "Valor total dos pagamentos"},
    { 380, 15, B, Blank(),                                                    "Brancos"},
    { 395,  6, Z, Run(&Contexto::sequencia),                                  "Numero sequencial do registro"},
  }};
  return r;
}

}  // namespace safra

// Escrever takes the expected total from the first item. With no items it would leave that total
// unset and write a header and a trailer alone, so an empty selection is turned away before
// writing starts.
void LeiauteSafra::Preparar(Execucao& run) {
  if (run.janela.Q_Arquivo.IsEmpty()) platform::Abort();
}

// The tables read the context while they are rendered, so the order within an item counts: first
// its totals and sequence number, then the record, then the sums for the trailer.
void LeiauteSafra::Escrever(Execucao& run) {
  TF_Enviar_Pagamento_Banco& janela = run.janela;
  safra::Contexto contexto(janela);
  // The clock is read once, so the date in the header and the day used for the totals agree even
  // when the run passes midnight.
  contexto.agora = platform::sys::Now();
  const platform::sys::DateTime hoje = platform::sys::DateOf(contexto.agora);
  const platform::sys::DateTime pagamento = janela.Q_Pagamento.FieldByName("DATA_PAGAMENTO").AsDateTime();
  auto escrever = [&](const Record& registro) { run.Escrever(RenderRecord(registro, contexto)); };

  contexto.sequencia = 1;
  escrever(safra::Header());
  platform::db::Query& item = janela.Q_Arquivo;
  bool primeiro = true;
  for (item.First(); !item.Eof(); item.Next()) {
    // VALOR_TOTAL is taken from the first row and not added up, because it stands for the whole
    // file rather than for the row.
    if (primeiro) {
      run.senha.Valor_Esperado = item.FieldByName("VALOR_TOTAL").AsFloat();
      primeiro = false;
    }
    const std::string modalidade = item.FieldByName("MODALIDADE_PAGAMENTO").AsString();
    contexto.totais = TotaisDoItem(item, pagamento, hoje);
    // For these items the totals go back to their initial state, so neither the record nor the
    // trailer's sums carry a discount or an addition. This has to stay after the calculation and
    // before the rendering.
    if (item.FieldByName("TIPO").AsString() == "D" && (modalidade == "COB" || modalidade == "CAB") &&
        item.FieldByName("VALOR_DOCUMENTO").AsFloat() == 0) {
      contexto.totais = {};
    }
    // Raised before the record is rendered, since the record states its own number. After the
    // header's 1, three items take 2, 3 and 4, and the trailer takes 5.
    contexto.sequencia += 1;
    switch (safra::TipoDaModalidade(modalidade)) {
      case safra::Tipo::kConta: escrever(safra::DetalheConta()); break;
      case safra::Tipo::kCheque: escrever(safra::DetalheCheque()); break;
      case safra::Tipo::kBoleto:
        escrever(safra::DetalheBoleto());
        // Only boletos feed these two sums, because only their detail record has columns for an
        // addition and a discount.
        contexto.acrescimos_boletos += contexto.totais.acrescimo;
        contexto.descontos_boletos += contexto.totais.desconto;
        break;
    }
    run.Detalhe();
    // Adding whole cents keeps the sum exact: three items of 0.10 make 30 cents and then 0.30,
    // while adding 0.1 three times as doubles gives slightly more than 0.3. The division by 100
    // comes last.
    contexto.total += EmCentavos(item.FieldByName("VALOR_BRUTO").AsFloat());
    run.senha.Valor_Gerado = static_cast<double>(contexto.total.valor) / 100;
  }
  contexto.sequencia += 1;
  escrever(safra::Trailer());
}

// A new kind of detail record has to be added here as well as to the switch in Escrever; otherwise
// it would be written without being reported as part of the layout.
std::vector<const Record*> LeiauteSafra::Registros() const {
  return {&safra::Header(), &safra::DetalheConta(), &safra::DetalheCheque(), &safra::DetalheBoleto(),
          &safra::Trailer()};
}

// Adds the item columns that are read by code rather than by a field of the tables: those behind
// the totals, the document value tested in Escrever and the expected total of the first row.
std::vector<std::string> LeiauteSafra::ColunasLidas() const {
  std::vector<std::string> colunas = ColunasDosTotais();
  colunas.emplace_back("VALOR_DOCUMENTO");
  colunas.emplace_back("VALOR_TOTAL");
  return colunas;
}

namespace {
// The constant exists so that the registration runs during the program's static initialization.
// The record tables are function-local statics, so they can be built whenever they are first asked
// for, even that early.
const bool kRegistrado = RegistrarLeiaute("safra", [] { return std::make_unique<LeiauteSafra>(); });
}  // namespace

}  // namespace kelto::remessa
