// Unibanco's payment layout: the records of each modality row by row as the bank's tables
// list them, the item checks and the counting the file check relies on.
//
// Every item the file carries has a record: a modality without one is refused by the
// checks, not counted and left out. The control number of a tax payment (05) is built from
// its own data, never from another payee's account.
#include "plugin/remittance/unibanco.h"

#include <cmath>
#include <initializer_list>
#include <map>

#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"
#include "plugin/common/texto.h"
#include "plugin/frame/data_base.h"
#include "plugin/remittance/registro.h"

namespace kelto::remessa {
namespace unibanco {
namespace {

using platform::db::Dataset;

// One-letter names keep the record tables in narrow columns: Z for numeric fields filled with
// zeros, B for text filled with blanks.
constexpr Fill Z = Fill::kZeros;
constexpr Fill B = Fill::kBlanks;

// Goes through the context's DataSet, so the item columns come from the row of Q_Arquivo that the
// loop in Escrever stands on at that moment.
const Dataset& ItemDe(const RecordContext& c) { return c.DataSet(Origin::kItem); }
std::string Coluna(const RecordContext& c, const char* nome) { return ItemDe(c).FieldByName(nome).AsString(); }
// An unchecked downcast. It holds because Escrever renders this layout's records with a
// unibanco::Contexto; rendering them with another context type would be undefined behaviour.
const Contexto& Ctx(const RecordContext& c) { return static_cast<const Contexto&>(c); }
std::string Primeiros(std::string_view texto, int n) { return platform::sys::FirstCharacters(texto, static_cast<std::size_t>(n)); }
// Changes ASCII letters only, so the callers strip the accents first. In the other order an
// accented small letter would lose its accent afterwards and stay small.
std::string Maiusculas(std::string texto) {
  platform::sys::UpperAsciiInPlace(texto);
  return texto;
}

// Names and addresses: cut, upper-cased, space-filled, accents replaced.
Source Nome(Source source, int n) { return source.First(n).Upper().BlankFill(n).NoAccents(); }
// The clock is read once, in Escrever, so the header and the details carry the same date even when
// the writing runs past midnight.
Source Hoje() { return Run(&Contexto::agora).Date("ddmmyy"); }
// Comes from the payment, not from the item, so one date serves the whole file.
Source DataPagamento() { return Pagamento("DATA_PAGAMENTO").Date("ddmmyy"); }
// Cuts from the left end, so an identifier longer than the field keeps its leading digits. The
// width differs by record: 11 in the tax records, 15 in most others, 20 in 03 and 25 in 30.
Source Sequencial(int n) { return Item("SEQUENCIAL_ITEM_PAGAMENTO").Trim().First(n); }
// Reads the value Escrever stores in the context for the current item. It must be set before the
// record is rendered, or the previous item's value would be written.
Source ValorDocumento(int n) { return Run(&Contexto::valor_documento).Cents(n); }
// The records split these eight digits: 12345678 goes out as 12345 in the five-digit fields and
// 678 in the complement.
Source Cep() { return Item("CEP_FORNECEDOR").Digits8(); }
Source TipoPessoa() {
  // Only "F" gives 01; an empty or unknown kind goes out as 02. The list after the lambda names
  // the item columns it reads, so keep the two in step.
  return Computed([](const RecordContext& c) {
    return Variant(Coluna(c, "TIPO_PESSOA_FAVORECIDO") == "F" ? "01" : "02");
  }, {"TIPO_PESSOA_FAVORECIDO"});
}

// The payee's account in 10 characters: with a two-character check digit, nine of account
// and the digit's first character.
std::string ContaFavorecido(const RecordContext& c) {
  const std::string conta = Coluna(c, "CONTA_CORRENTE");
  const std::string digito = Aparar_Espacos(Coluna(c, "DIGITO_CONTA_CORRENTE"));
  // Account 12345 with digit 7 gives 0000012345, without the digit. With digit 12 it gives
  // 000012345 followed by 1, so 0000123451. Both ways are ten characters, which the control number
  // counts on.
  if (platform::sys::CharLength(digito) < 2) return Zeros_Esquerda(Primeiros(conta, 10), 10);
  return Zeros_Esquerda(Primeiros(conta, 9), 9) + Zeros_Esquerda(Primeiros(digito, 1), 1);
}
Source ContaFavorecido() {
  return Computed([](const RecordContext& c) { return Variant(ContaFavorecido(c)); },
                  {"CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"});
}

// Padded to exactly four, as is the agency below: bank, agency and a ten-digit account then make
// the 4 + 4 + 10 = 18 digits of the control number. Bank 409, agency 12 and account 12345 give
// 040900120000012345.
std::string Banco4(const RecordContext& c) { return Zeros_Esquerda(Primeiros(Coluna(c, "CODIGO_BANCO_FORNECEDOR"), 4), 4); }
std::string Agencia4(const RecordContext& c) {
  return Zeros_Esquerda(Primeiros(Coluna(c, "CODIGO_AGENCIA_FORNECEDOR"), 4), 4);
}

// The control number with the 18 digits `dados` builds for the item.
Source Controle(std::function<std::string(const RecordContext&)> dados, std::vector<std::string> colunas) {
  // The compensation code is the multiplier of every control number, so it is added here and the
  // callers list just the columns their own digits use.
  colunas.push_back("CODIGO_COMPENSACAO");
  // The builder is moved into the lambda because the lambda lives on in a static record, long
  // after this call has returned.
  return Computed([dados = std::move(dados)](const RecordContext& c) {
    // Padding turns an empty code into "0", so tipo[0] exists. The multiplier is then zero and the
    // control number is all zeros.
    const std::string tipo = Zeros_Esquerda(Primeiros(Coluna(c, "CODIGO_COMPENSACAO"), 1), 1);
    return Variant(NumeroDeControle(dados(c), Ctx(c).valor_documento, tipo[0] - '0'));
  }, std::move(colunas));
}
// Shared by records 01 to 04. It may name more than one of them reads: 04 uses only bank and
// agency, and 02 and 03 leave the account digit out.
const std::vector<std::string> kColunasFavorecido = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
                                                     "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"};

// Positions 1-12 and 51-67 of every type "2" record around the modality's 13-50, 54 and
// 68-314.
Record Tipo2(std::string nome, std::vector<Field> meio, Field campo54, std::vector<Field> fim) {
  // The vector is filled in position order. These four widths add up to 12, so `meio` has to start
  // at 13 and end at 50.
  std::vector<Field> campos = {
    // pos width fill source                                                 name in the layout
    {   1,  1, Z, Literal("2"),                                               "Tipo de registro"},
    {   2,  4, Z, Parametro("CODIGO_AGENCIA").First(4),                       "Agencia da empresa"},
    {   6,  6, Z, Parametro("NUMERO_CONTA").First(6),                         "Conta da empresa"},
    {  12,  1, Z, Parametro("DIGITO_CONTA").First(1),                         "Digito da conta da empresa"},
  };
  // The vectors come in by value, so their fields can be moved out without touching what the
  // caller holds.
  for (Field& f : meio) campos.push_back(std::move(f));
  campos.push_back({51, 1, Z, Literal("4"), "Codigo de operacao"});
  campos.push_back({52, 1, Z, Literal("0"), "Zero"});
  campos.push_back({53, 1, Z, Item("CODIGO_COMPENSACAO").First(1), "Tipo de operacao"});
  campos.push_back(std::move(campo54));
  // Ends at 67, so `fim` has to start at 68 and run to 314 without a gap.
  campos.push_back({55, 13, Z, ValorDocumento(13), "Valor do documento"});
  for (Field& f : fim) campos.push_back(std::move(f));
  // Closes the line at position 320. The number is read at rendering time, so Escrever raises it
  // before it writes the record.
  campos.push_back({315, 6, Z, Run(&Contexto::sequencia), "Numero sequencial do registro"});
  return Record{std::move(nome), kLargura, std::move(campos)};
}

// Used by every type "2" record but 03, which has a fixed zero in this position.
Field Finalidade54() { return {54, 1, Z, Item("FINALIDADE_DOC").First(1), "Finalidade"}; }

// The tax records' 68: the contributor's kind.
Source TipoContribuinte06() {
  return Computed([](const RecordContext& c) {
    // The codes are swapped: 1 becomes 2 and 2 becomes 1. Another value, or an empty one, becomes
    // 0. Record 05 does not use this and writes a fixed 2.
    const std::string tipo = Coluna(c, "TIPO_CONTRIBUINTE");
    return Variant(tipo == "1" ? "2" : tipo == "2" ? "1" : "0");
  }, {"TIPO_CONTRIBUINTE"});
}

// Document value ÷ accumulated revenue × 10000, rounded half to even (the checks refuse a
// zero revenue).
Source PercentualReceita() {
  return Computed([](const RecordContext& c) {
    const double receita = ItemDe(c).FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").AsFloat();
    // Back from cents to currency units, the unit of the revenue column; dividing cents by units
    // would give a share a hundred times too large.
    const double valor = static_cast<double>(Ctx(c).valor_documento.valor) / 100;
    // A value of 150.00 on a revenue of 12000.00 gives 0.0125 × 10000 = 125, written as 00125 in
    // the five-digit field.
    return Variant(static_cast<std::int64_t>(std::nearbyint(valor / receita * 10000)));
  }, {"VALOR_RECEITA_BRUTA_ACUMULADA"});
}

Source FinalidadeDoc02() {
  return Computed([](const RecordContext& c) {
    static const std::map<std::string, std::string> codigos = {{"1", "00610"}, {"2", "00636"}, {"3", "00617"},
                                                               {"4", "00606"}};
    // A purpose outside the four known ones gives an empty text, which the field's blank fill
    // turns into five blanks rather than a wrong code.
    const auto achado = codigos.find(Coluna(c, "FINALIDADE_DOC"));
    return Variant(achado == codigos.end() ? std::string() : achado->second);
  }, {"FINALIDADE_DOC"});
}

Source DigitoConta314Mod01() {
  return Computed([](const RecordContext& c) {
    // The order matters: spaces go first so that the length test counts real characters, and
    // accents go before the upper-casing, which handles ASCII only.
    const std::string digito = Maiusculas(Texto_Sem_Acentos(Aparar_Espacos(Coluna(c, "DIGITO_CONTA_CORRENTE"))));
    // The same two-character test as in ContaFavorecido, so positions 41-50 and 314 agree on which
    // form the digit has. An empty digit stays empty and is written as a blank.
    return Variant(platform::sys::CharLength(digito) < 2 ? Primeiros(digito, 1)
                                                         : platform::sys::SubCharacters(digito, 1, 1));
  }, {"DIGITO_CONTA_CORRENTE"});
}

}  // namespace

// Adds the amount in cents to the number `dados` spells, multiplies by the operation type and
// keeps the last 18 digits. Data 000000000000000123, 1.00 and type 2 give (123 + 100) × 2 = 446,
// so 000000000000000446. REQUIRES `dados` to hold decimal digits only.
std::string NumeroDeControle(const std::string& dados, Centavos valor, int tipo_operacao) {
  // No data means no control number: zeros, whatever the amount. A caller that wants the amount to
  // count passes zeros instead, as ControleZeros does.
  if (dados.empty()) return std::string(18, '0');
  // Eighteen nines times 9 already come close to the signed 64-bit limit before the amount is
  // added, so the sum and the product are worked out in 128 bits.
  unsigned __int128 d = 0;
  for (const char ch : dados) d = d * 10 + static_cast<unsigned>(ch - '0');
  const unsigned __int128 produto = (d + static_cast<unsigned __int128>(valor.valor)) * static_cast<unsigned>(tipo_operacao);
  std::string digitos(18, '0');
  unsigned __int128 resto = produto;
  // Fills from the right and stops after 18 digits, so a longer product loses its leading ones and
  // a shorter one keeps zeros on the left. 999999999999999999 × 9 = 8999999999999999991 is written
  // as 999999999999999991.
  for (int i = 17; i >= 0; --i) {
    digitos[static_cast<std::size_t>(i)] = static_cast<char>('0' + static_cast<int>(resto % 10));
    resto /= 10;
  }
  return digitos;
}

const Dataset& Contexto::DataSet(Origin origin) const {
  // The batch origin leaves the switch and reaches the throw. A table field that asks for it is a
  // mistake in the table, and it stops the writing instead of sending out a wrong value.
  switch (origin) {
    case Origin::kPagamento: return janela.Q_Pagamento;
    case Origin::kParametro: return janela.Q_Parametro;
    case Origin::kLote: break;
    case Origin::kItem: return janela.Q_Arquivo;
  }
  throw std::logic_error("the Unibanco layout has no batches");
}

// The record is built on the first call and kept as a function static, as are the others below.
// Callers may therefore keep its address, which Registros and DetalheDaModalidade do.
const Record& Header() {
  // The sequence is the literal 1 here, not the counter, so Escrever must start its counter at 1
  // for the details to go on from 2.
  static const Record r{"Header", kLargura, {
    {   1,  1, Z, Literal("0"),                                               "Tipo de registro"},
    {   2,  1, Z, Literal("1"),                                               "Operacao"},
    {   3,  7, B, Literal("REMESSA"),                                         "Literal remessa"},
    {  10,  2, Z, Literal("08"),                                              "Codigo do servico"},
    {  12, 14, B, Literal("CONTAS A PAGAR"),                                  "Literal do servico"},
    {  26,  4, Z, Parametro("CODIGO_AGENCIA").First(4),                       "Agencia da empresa"},
    {  30,  6, Z, Parametro("NUMERO_CONTA").First(6),                         "Conta da empresa"},
    {  36,  1, Z, Parametro("DIGITO_CONTA").First(1),                         "Digito da conta da empresa"},
    {  37, 30, B, Nome(Parametro("RAZAO_SOCIAL_EMPRESA"), 30),                "Nome da empresa"},
    {  67, 18, B, Literal("409UNIBANCO"),                                     "Banco"},
    {  85,  6, Z, Hoje(),                                                     "Data da gravacao"},
    {  91,224, B, Blank(),                                                    "Brancos"},
    { 315,  6, Z, Literal("000001"),                                          "Numero sequencial do registro"},
  }};
  return r;
}

namespace {

// The credit with the payee's full address. It is the only record that uses ContaFavorecido, so a
// two-character digit moves into the account, and the control number uses that same ten-character
// form to match positions 41-50.
const Record& Detalhe01() {
  static const Record r = Tipo2("Detalhe modalidade 01", {
    {  13, 17, B, Blank(),                                                    "Brancos"},
    {  30,  3, B, Cep().Chars(6, 8),                                          "Complemento do CEP"},
    {  33,  4, Z, Item("CODIGO_BANCO_FORNECEDOR").First(4),                   "Banco do favorecido"},
    {  37,  4, Z, Item("CODIGO_AGENCIA_FORNECEDOR").First(4),                 "Agencia do favorecido"},
    {  41, 10, Z, ContaFavorecido(),                                          "Conta do favorecido"},
  }, Finalidade54(), {
    {  68, 15, Z, Sequencial(15),                                             "Numero do pagamento"},
    {  83,  6, Z, Hoje(),                                                     "Data de emissao"},
    {  89,  6, Z, DataPagamento(),                                            "Data do pagamento"},
    {  95, 30, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 30),                  "Nome do favorecido"},
    { 125, 30, B, Nome(Item("ENDERECO_FORNECEDOR"), 30),                      "Endereco do favorecido"},
    { 155, 15, B, Nome(Item("CIDADE_FORNECEDOR"), 15),                        "Cidade do favorecido"},
    { 170,  2, B, Nome(Item("UF_FORNECEDOR"), 2),                             "UF do favorecido"},
    { 172,  5, Z, Cep().First(5),                                             "CEP do favorecido"},
    { 177, 20, B, Blank(),                                                    "Brancos"},
    { 197, 20, B, Computed([](const RecordContext& c) {
                    // The prefix takes 8 of the 20 characters, which leaves 12 for the bank's name
                    // before First cuts it. The accents are removed before the upper-casing for
                    // the reason given at Maiusculas.
                    return Variant("AGENCIA " + Maiusculas(Texto_Sem_Acentos(Coluna(c, "NOME_BANCO_FORNECEDOR"))));
                  }, {"NOME_BANCO_FORNECEDOR"}).First(20),                    "Nome da agencia do favorecido"},
    { 217,  3, Z, Literal("000"),                                             "Zeros"},
    { 220, 15, B, Item("NUMERO_TITULO").Upper().NoAccents().First(15),        "Numero do documento"},
    { 235,  2, Z, Literal("14"),                                              "Codigo de moeda"},
    { 237, 11, B, Blank(),                                                    "Brancos"},
    { 248, 11, Z, Literal("0"),                                               "Zeros"},
    { 259,  2, Z, Literal("01"),                                              "Quantidade de parcelas"},
    { 261,  1, Z, Literal("0"),                                               "Zero"},
    { 262,  1, B, Blank(),                                                    "Branco"},
    { 263, 18, Z, Controle([](const RecordContext& c) { return Banco4(c) + Agencia4(c) + ContaFavorecido(c); },
                           kColunasFavorecido),                               "Numero de controle"},
    { 281,  2, Z, TipoPessoa(),                                               "Tipo de inscricao do favorecido"},
    { 283, 14, Z, Item("CNPJ_FAVORECIDO").Digits().First(14),                 "CNPJ/CPF do favorecido"},
    { 297, 10, B, Blank(),                                                    "Brancos"},
    { 307,  5, Z, Cep().First(5),                                             "CEP do favorecido"},
    { 312,  1, B, Blank(),                                                    "Branco"},
    { 313,  1, B, Item("DIGITO_AGENCIA_FORNECEDOR").Upper().NoAccents().First(1), "Digito da agencia do favorecido"},
    { 314,  1, B, DigitoConta314Mod01(),                                      "Digito da conta do favorecido"},
  });
  return r;
}

// The account of 02 and 03: the account alone, ten digits.
std::string Conta10(const RecordContext& c) { return Zeros_Esquerda(Primeiros(Coluna(c, "CONTA_CORRENTE"), 10), 10); }

// Positions 13-50. They differ from 01 in that 30-32 stay blank, as neither record carries the
// payee's address.
std::vector<Field> Comum02e03Inicio() {
  return {
    {  13, 20, B, Blank(),                                                    "Brancos"},
    {  33,  4, Z, Item("CODIGO_BANCO_FORNECEDOR").First(4),                   "Banco do favorecido"},
    {  37,  4, Z, Item("CODIGO_AGENCIA_FORNECEDOR").First(4),                 "Agencia do favorecido"},
    {  41, 10, Z, Item("CONTA_CORRENTE").First(10),                           "Conta do favorecido"},
  };
}
// Positions 68-219. The blanks from 125 cover the address fields of 01, and each record goes on at
// 220 with its own document number.
std::vector<Field> Comum02e03Meio() {
  return {
    {  68, 15, Z, Sequencial(15),                                             "Numero do pagamento"},
    {  83,  6, Z, Hoje(),                                                     "Data de emissao"},
    {  89,  6, Z, DataPagamento(),                                            "Data do pagamento"},
    {  95, 30, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 30),                  "Nome do favorecido"},
    { 125, 95, B, Blank(),                                                    "Brancos"},
  };
}
// Built here once so that 02 and 03 cannot drift apart: both need the account exactly as Conta10
// gives it.
Field Controle02e03() {
  return {263, 18, Z, Controle([](const RecordContext& c) { return Banco4(c) + Agencia4(c) + Conta10(c); },
                               kColunasFavorecido), "Numero de controle"};
}
// The whole check digit of 02 and 03 goes here as one character; none of it is in the account
// field, whatever its length.
Field Digito314() {
  return {314, 1, B, Item("DIGITO_CONTA_CORRENTE").Upper().NoAccents().First(1), "Digito da conta do favorecido"};
}

// Keeps the order, `a` before `b`, so nested calls have to list their pieces by rising position.
// Both come in by value and the fields are moved, so shared pieces can be reused.
std::vector<Field> Juntar(std::vector<Field> a, std::vector<Field> b) {
  for (Field& f : b) a.push_back(std::move(f));
  return a;
}

// Differs from 01 in the tail: 307-311 hold the purpose code looked up by FinalidadeDoc02, where
// 01 repeats the first five CEP digits.
const Record& Detalhe02() {
  static const Record r = Tipo2("Detalhe modalidade 02", Comum02e03Inicio(), Finalidade54(), Juntar(Comum02e03Meio(), {
    { 220, 15, B, Item("NUMERO_TITULO").Upper().NoAccents().First(15),        "Numero do documento"},
    { 235,  2, Z, Literal("14"),                                              "Codigo de moeda"},
    { 237, 11, B, Blank(),                                                    "Brancos"},
    { 248, 11, Z, Literal("0"),                                               "Zeros"},
    { 259,  2, Z, Literal("01"),                                              "Quantidade de parcelas"},
    { 261,  1, Z, Literal("0"),                                               "Zero"},
    { 262,  1, B, Blank(),                                                    "Branco"},
    Controle02e03(),
    { 281,  2, Z, TipoPessoa(),                                               "Tipo de inscricao do favorecido"},
    { 283, 14, Z, Item("CNPJ_FAVORECIDO").Digits().First(14),                 "CNPJ/CPF do favorecido"},
    { 297, 10, B, Blank(),                                                    "Brancos"},
    { 307,  5, B, FinalidadeDoc02(),                                          "Finalidade do DOC"},
    { 312,  2, B, Blank(),                                                    "Brancos"},
    Digito314(),
  }));
  return r;
}

// The credit order record. Its number at 220 comes from NUMERO_TITULO_BANCO, reduced to digits,
// which is why VerificarItem asks for that column in this modality. The item's sequence is written
// twice, 15 wide at 68 and 20 wide at 281.
const Record& Detalhe03() {
  static const Record r = Tipo2("Detalhe modalidade 03", Comum02e03Inicio(),
                                {54, 1, Z, Literal("0"), "Finalidade"}, Juntar(Comum02e03Meio(), {
    { 220, 15, Z, Item("NUMERO_TITULO_BANCO").NoAccents().Digits().First(15), "Numero da ordem de credito"},
    { 235,  2, Z, Literal("14"),                                              "Codigo de moeda"},
    { 237,  5, Z, Computed([](const RecordContext& c) {
                    // The check on the payee's bank covers only items of type "D", so an item of
                    // another type can still reach the second code.
                    return Variant(Coluna(c, "CODIGO_BANCO_FORNECEDOR") == "409" ? "77445" : "77500");
                  }, {"CODIGO_BANCO_FORNECEDOR"}),                            "Codigo do servico"},
    { 242,  6, Z, Item("DATA_VENCIMENTO_ORIGINAL").Date("ddmmyy"),            "Data de vencimento"},
    { 248, 11, Z, Literal("0"),                                               "Zeros"},
    { 259,  2, Z, Literal("01"),                                              "Quantidade de parcelas"},
    { 261,  2, B, Blank(),                                                    "Brancos"},
    Controle02e03(),
    { 281, 20, Z, Sequencial(20),                                             "Numero do pagamento"},
    { 301, 13, B, Blank(),                                                    "Brancos"},
    Digito314(),
  }));
  return r;
}

// There is no account in this record: 41-50 are zeros, and the control number puts ten zeros in
// the account's place, which keeps it at 4 + 4 + 10 digits. Bank 409 and agency 12 give
// 040900120000000000 before the amount is added.
const Record& Detalhe04() {
  static const Record r = Tipo2("Detalhe modalidade 04", {
    {  13, 17, B, Blank(),                                                    "Brancos"},
    {  30,  3, B, Cep().Chars(6, 8),                                          "Complemento do CEP"},
    {  33,  4, Z, Item("CODIGO_BANCO_FORNECEDOR").First(4),                   "Banco do favorecido"},
    {  37,  4, Z, Item("CODIGO_AGENCIA_FORNECEDOR").First(4),                 "Agencia do favorecido"},
    {  41, 10, Z, Literal("0"),                                               "Zeros"},
  }, Finalidade54(), {
    {  68, 15, Z, Sequencial(15),                                             "Numero do pagamento"},
    {  83,  6, Z, Hoje(),                                                     "Data de emissao"},
    {  89,  6, Z, DataPagamento(),                                            "Data do pagamento"},
    {  95, 30, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 30),                  "Nome do favorecido"},
    { 125, 30, B, Nome(Item("ENDERECO_FORNECEDOR"), 30),                      "Endereco do favorecido"},
    { 155, 15, B, Nome(Item("CIDADE_FORNECEDOR"), 15),                        "Cidade do favorecido"},
    { 170,  2, B, Nome(Item("UF_FORNECEDOR"), 2),                             "UF do favorecido"},
    { 172,  5, Z, Cep().First(5),                                             "CEP do favorecido"},
    { 177, 43, B, Blank(),                                                    "Brancos"},
    { 220, 15, B, Item("NUMERO_TITULO").Upper().NoAccents().First(15),        "Numero do documento"},
    { 235,  2, Z, Literal("14"),                                              "Codigo de moeda"},
    { 237, 11, B, Blank(),                                                    "Brancos"},
    { 248, 11, Z, Literal("0"),                                               "Zeros"},
    { 259,  2, Z, Literal("01"),                                              "Quantidade de parcelas"},
    { 261,  2, B, Blank(),                                                    "Brancos"},
    { 263, 18, Z, Controle([](const RecordContext& c) { return Banco4(c) + Agencia4(c) + std::string(10, '0'); },
                           kColunasFavorecido),                               "Numero de controle"},
    { 281,  2, Z, TipoPessoa(),                                               "Tipo de inscricao do favorecido"},
    { 283, 14, Z, Item("CNPJ_FAVORECIDO").Digits().First(14),                 "CNPJ/CPF do favorecido"},
    { 297, 18, B, Blank(),                                                    "Brancos"},
  });
  return r;
}

// 68-136 of the tax records, after each one's 68.
std::vector<Field> Tributo69a128() {
  // The last field ends at 128, so what follows has to start at 129. Position 68 is left to the
  // caller because each tax record takes the contributor's kind from a different source.
  return {
    {  69, 14, Z, Item("ID_CONTRIBUINTE").Digits().First(14),                 "Identificacao do contribuinte"},
    {  83,  6, Z, Hoje(),                                                     "Data de emissao"},
    {  89,  6, Z, DataPagamento(),                                            "Data do pagamento"},
    {  95, 30, B, Nome(Item("NOME_CONTRIBUINTE"), 30),                        "Nome do contribuinte"},
    { 125,  4, B, Item("CODIGO_RECEITA_TRIBUTO").First(4),                    "Codigo da receita"},
  };
}
// Positions 129-237 of the two DARF records. The principal repeats the document value of position
// 55, while the fine and the interest come straight from the item's columns.
std::vector<Field> Tributo05e06Valores() {
  return {
    { 129,  8, Z, Item("EXERCICIO").First(8),                                 "Periodo de apuracao"},
    { 137, 13, Z, ValorDocumento(13),                                         "Valor principal"},
    { 150, 13, Z, Item("MULTA").Amount(13),                                   "Valor da multa"},
    { 163, 13, Z, Item("VALOR_MORA").Amount(13),                              "Valor dos juros"},
    { 176, 59, B, Blank(),                                                    "Brancos"},
    { 235,  2, Z, Literal("14"),                                              "Codigo de moeda"},
    { 237,  1, Z, Literal("1"),                                               "Tipo de tributo"},
  };
}
// Positions 248-314. The item's sequence sits here, cut to 11, because 68 holds the contributor's
// kind in the tax records. The control number is a parameter as it is the one field that varies.
std::vector<Field> TributoFim(Field controle) {
  return {
    { 248, 11, Z, Sequencial(11),                                             "Numero do pagamento"},
    { 259,  2, Z, Literal("01"),                                              "Quantidade de parcelas"},
    { 261,  2, B, Blank(),                                                    "Brancos"},
    std::move(controle),
    { 281, 34, B, Blank(),                                                    "Brancos"},
  };
}
// The data are eighteen zeros, not an empty text, so the amount still counts: 150.00 with
// operation type 5 gives 15000 × 5 = 75000, written as 000000000000075000. An empty text would
// give plain zeros.
Field ControleZeros() {
  return {263, 18, Z, Controle([](const RecordContext&) { return std::string(18, '0'); }, {}), "Numero de controle"};
}

// The accumulated revenue and the share worked out from it stand side by side at 33-50. A zero
// revenue has to be caught by VerificarItem before this record is rendered, because the share
// divides by it.
const Record& Detalhe05() {
  static const Record r = Tipo2("Detalhe modalidade 05 (DARF)", {
    {  13, 20, B, Blank(),                                                    "Brancos"},
    {  33, 13, Z, Item("VALOR_RECEITA_BRUTA_ACUMULADA").Amount(13),           "Receita bruta acumulada"},
    {  46,  5, Z, PercentualReceita(),                                        "Percentual sobre a receita"},
  }, Finalidade54(), Juntar(Juntar({{68, 1, Z, Literal("2"), "Tipo de contribuinte"}}, Tributo69a128()),
                            Juntar(Tributo05e06Valores(), Juntar({
    { 238, 10, B, Blank(),                                                    "Brancos"},
  }, TributoFim(ControleZeros())))));
  return r;
}

// Shares the tax blocks with 05 but carries a reference number in place of the revenue, takes the
// contributor's kind from the item, and adds the due date at 240-247, which 05 leaves blank.
const Record& Detalhe06() {
  static const Record r = Tipo2("Detalhe modalidade 06 (DARF com referencia)", {
    {  13, 20, B, Blank(),                                                    "Brancos"},
    {  33, 17, Z, Item("NUMERO_REFERENCIA_TRIBUTO").First(17),                "Numero de referencia"},
    {  50,  1, B, Blank(),                                                    "Branco"},
  }, Finalidade54(), Juntar(Juntar({{68, 1, Z, TipoContribuinte06(), "Tipo de contribuinte"}}, Tributo69a128()),
                            Juntar(Tributo05e06Valores(), Juntar({
    { 238,  2, B, Blank(),                                                    "Brancos"},
    { 240,  8, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("yyyymmdd"),       "Data de vencimento"},
  }, TributoFim({263, 18, Z, Controle([](const RecordContext& c) {
                   // The reference fills 17 digits and the closing "0" makes the 18th, so the
                   // reference counts ten times: 123 enters the sum as 1230.
                   return Zeros_Esquerda(Primeiros(Coluna(c, "NUMERO_REFERENCIA_TRIBUTO"), 17), 17) + "0";
                 }, {"NUMERO_REFERENCIA_TRIBUTO"}), "Numero de controle"})))));
  return r;
}

// Has its own value block instead of the DARF one: gross value, discount and addition are given
// apart, while position 55 carries the document value they lead to. The discount and addition come
// from the totals Escrever works out for the item.
const Record& Detalhe07() {
  static const Record r = Tipo2("Detalhe modalidade 07 (GPS)", {
    {  13, 38, B, Blank(),                                                    "Brancos"},
  }, Finalidade54(), Juntar(Juntar({{68, 1, Z, Item("TIPO_DOCUMENTO").First(1), "Tipo de contribuinte"}},
                                   Tributo69a128()), Juntar({
    { 129,  6, Z, Item("EXERCICIO").First(6),                                 "Competencia"},
    { 135, 13, Z, Item("VALOR_BRUTO").Amount(13),                             "Valor do pagamento"},
    { 148, 13, Z, Computed([](const RecordContext& c) { return RunValue(Ctx(c).totais.desconto); }).Cents(13),
                                                                              "Valor do desconto"},
    { 161, 13, Z, Computed([](const RecordContext& c) { return RunValue(Ctx(c).totais.acrescimo); }).Cents(13),
                                                                              "Valor do acrescimo"},
    { 174, 61, B, Blank(),                                                    "Brancos"},
    { 235,  2, Z, Literal("14"),                                              "Codigo de moeda"},
    { 237,  1, Z, Literal("2"),                                               "Tipo de tributo"},
    { 238, 10, B, Blank(),                                                    "Brancos"},
  }, TributoFim(ControleZeros()))));
  return r;
}

// Positions 125-168 rebuild the bar code part by part: 3 + 1 + 1 + 4 + 10 + 25 = 44 characters.
// The value inside it is the item's own VALOR_DOCUMENTO column, while position 55 has the value
// worked out for this payment, so the two can differ.
const Record& Detalhe31() {
  static const Record r = Tipo2("Detalhe modalidade 31 (boleto)", {
    {  13, 20, B, Blank(),                                                    "Brancos"},
    {  33,  4, Z, Item("CODIGO_BANCO_FORNECEDOR"),                            "Banco do boleto"},
    {  37, 14, B, Blank(),                                                    "Brancos"},
  }, Finalidade54(), {
    {  68, 15, Z, Sequencial(15),                                             "Numero do pagamento"},
    {  83,  6, Z, Hoje(),                                                     "Data de emissao"},
    {  89,  6, Z, DataPagamento(),                                            "Data do pagamento"},
    {  95, 30, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 30),                  "Nome do favorecido"},
    { 125,  3, Z, Item("CODIGO_BANCO_FORNECEDOR"),                            "Codigo de barras: banco"},
    { 128,  1, Z, Literal("9"),                                               "Codigo de barras: moeda"},
    { 129,  1, Z, Item("DIGITO_CODIGO_BARRA").First(1),                       "Codigo de barras: digito"},
    { 130,  4, Z, Item("FATOR_VENCIMENTO"),                                   "Codigo de barras: fator de vencimento"},
    { 134, 10, Z, Item("VALOR_DOCUMENTO").Amount(10),                         "Codigo de barras: valor"},
    { 144, 25, B, Item("CAMPO_LIVRE").NoAccents().Upper(),                    "Codigo de barras: campo livre"},
    { 169, 28, B, Blank(),                                                    "Brancos"},
    { 197, 20, B, Item("NOSSO_NUMERO").First(20),                             "Nosso numero"},
    { 217,  3, B, Blank(),                                                    "Brancos"},
    { 220, 15, B, Item("NUMERO_TITULO").NoAccents().Upper().First(15),        "Numero do documento"},
    { 235,  2, Z, Literal("14"),                                              "Codigo de moeda"},
    { 237,  5, B, Blank(),                                                    "Brancos"},
    { 242,  6, Z, Item("DATA_VENCIMENTO_SEM_FORMATO").Date("ddmmyy"),         "Data de vencimento"},
    { 248, 11, Z, Literal("0"),                                               "Zeros"},
    { 259,  2, Z, Literal("01"),                                              "Quantidade de parcelas"},
    { 261,  2, B, Blank(),                                                    "Brancos"},
    { 263, 18, Z, Controle([](const RecordContext& c) {
                    // Bank in four digits plus fourteen zeros makes 18; the agency and the account
                    // are left out here and written only at 281-300.
                    return Zeros_Esquerda(Coluna(c, "CODIGO_BANCO_FORNECEDOR"), 4) + std::string(14, '0');
                  }, {"CODIGO_BANCO_FORNECEDOR"}),                            "Numero de controle"},
    { 281,  5, Z, Item("CODIGO_AGENCIA_FORNECEDOR").First(5),                 "Agencia do cedente"},
    { 286, 15, Z, Item("CONTA_CORRENTE").First(15),                           "Conta do cedente"},
    { 301, 14, B, Blank(),                                                    "Brancos"},
  });
  return r;
}

Source ContaEmpresa() {
  return Computed([](const RecordContext& c) {
    // Reads the company's parameters and no item column, so Computed gets no column list. The
    // parts are padded to 4 + 6 + 1 = 11, the width of the three fields that use it.
    const Dataset& p = c.DataSet(Origin::kParametro);
    return Variant(Zeros_Esquerda(Primeiros(p.FieldByName("CODIGO_AGENCIA").AsString(), 4), 4) +
                   Zeros_Esquerda(Primeiros(p.FieldByName("NUMERO_CONTA").AsString(), 6), 6) +
                   Zeros_Esquerda(Primeiros(p.FieldByName("DIGITO_CONTA").AsString(), 1), 1));
  });
}

// A type "1" record, so it is written out in full and not built by Tipo2, whose fixed positions do
// not apply. The company's account appears three times, and there is no control number. The title
// value and the document value are separate fields, with mora, discount and addition beside them.
const Record& Detalhe30() {
  static const Record r{"Detalhe modalidade 30 (cobranca)", kLargura, {
    {   1,  1, Z, Literal("1"),                                               "Tipo de registro"},
    {   2, 11, Z, ContaEmpresa(),                                             "Conta da empresa"},
    {  13, 11, Z, ContaEmpresa(),                                             "Conta da empresa"},
    {  24, 11, Z, ContaEmpresa(),                                             "Conta da empresa"},
    {  35,  2, Z, Literal("01"),                                              "Quantidade de parcelas"},
    {  37,  7, B, Blank(),                                                    "Brancos"},
    {  44, 25, Z, Sequencial(25),                                             "Numero do pagamento"},
    {  69,  2, Z, Literal("14"),                                              "Codigo de moeda"},
    {  71,  2, Z, Literal("01"),                                              "Quantidade de parcelas"},
    {  73, 11, Z, Item("NOSSO_NUMERO").First(11),                             "Nosso numero"},
    {  84,  6, Z, DataPagamento(),                                            "Data do pagamento"},
    {  90, 13, Z, Item("VALOR_DOCUMENTO").Amount(13),                         "Valor do titulo"},
    { 103, 13, Z, Item("VALOR_MORA").Amount(13),                              "Valor da mora"},
    { 116, 13, Z, Literal("0"),                                               "Zeros"},
    { 129, 13, Z, Computed([](const RecordContext& c) { return RunValue(Ctx(c).totais.desconto); }).Cents(13),
                                                                              "Valor do desconto"},
    { 142, 13, Z, ValorDocumento(13),                                         "Valor do documento"},
    { 155, 13, Z, Computed([](const RecordContext& c) { return RunValue(Ctx(c).totais.acrescimo); }).Cents(13),
                                                                              "Valor do acrescimo"},
    { 168,147, B, Blank(),                                                    "Brancos"},
    { 315,  6, Z, Run(&Contexto::sequencia),                                  "Numero sequencial do registro"},
  }};
  return r;
}

}  // namespace

// The one list of modalities that have a record. A null result means there is none: VerificarItem
// logs it and Escrever leaves the item out. A new modality goes in here and in the list in
// Registros.
const Record* DetalheDaModalidade(const std::string& modalidade) {
  // Holds the functions rather than the records, so a record is built only when its modality is
  // first asked for.
  static const std::map<std::string, const Record& (*)()> detalhes = {
      {"01", Detalhe01}, {"02", Detalhe02}, {"03", Detalhe03}, {"04", Detalhe04}, {"05", Detalhe05},
      {"06", Detalhe06}, {"07", Detalhe07}, {"30", Detalhe30}, {"31", Detalhe31}};
  const auto achado = detalhes.find(modalidade);
  return achado == detalhes.end() ? nullptr : &achado->second();
}

// Positions 21 and 315 hold the same number on purpose: counting starts at 1 with the header, so
// the trailer's own number is also the count of records. With three items the details are 2 to 4
// and the trailer is 5.
const Record& Trailer() {
  static const Record r{"Trailer", kLargura, {
    {   1,  1, Z, Literal("9"),                                               "Tipo de registro"},
    {   2,  6, Z, Item("QTD_PAGAMENTOS").First(6),                            "Quantidade de pagamentos"},
    {   8, 13, Z, Run(&Contexto::valor_gerado).Cents(13),                     "Valor total"},
    {  21,  6, Z, Run(&Contexto::sequencia),                                  "Quantidade de registros"},
    {  27,288, B, Blank(),                                                    "Brancos"},
    { 315,  6, Z, Run(&Contexto::sequencia),                                  "Numero sequencial do registro"},
  }};
  return r;
}

}  // namespace unibanco

namespace {

using platform::db::Dataset;

std::string Texto(const Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsString(); }
// Spaces alone count as empty, since the text is trimmed before the test.
bool Vazio(const Dataset& d, const char* coluna) { return Aparar_Espacos(Texto(d, coluna)).empty(); }
// A lone dot also counts as missing. It is used for the two bank numbers that must really be
// filled in.
bool VazioOuPonto(const Dataset& d, const char* coluna) {
  const std::string valor = Aparar_Espacos(Texto(d, coluna));
  return valor.empty() || valor == ".";
}

}  // namespace

void LeiauteUnibanco::Preparar(Execucao& run) {
  // The log is emptied: the session's own rows, which are all a session sees.
  platform::db::Query limpar(Data_Base());
  // The log is emptied before the test for items below, so a run that stops for lack of items does
  // not leave the messages of an earlier one behind.
  limpar.SQL().Add("DELETE " + std::string(Programa()) + " FROM KELTO_FIN.LOG_REMESSA_PAGFOR");
  limpar.ExecSQL();
  // Without items there would be only a header and a trailer, and the trailer's payment count is
  // read from an item row.
  if (run.janela.Q_Arquivo.IsEmpty()) platform::Abort();
}

// Checks the item the query stands on. A failed check is logged and the next one still runs, so
// one item can leave several messages and the user can correct them together.
void LeiauteUnibanco::VerificarItem(Execucao& run) {
  const Dataset& item = run.janela.Q_Arquivo;
  const std::string modalidade = Aparar_Espacos(Texto(item, "MODALIDADE_PAGAMENTO"));
  const std::int64_t fornecedor = item.FieldByName("CODIGO_FORNECEDOR").AsInteger();
  const std::int64_t titulo = item.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger();
  auto log = [&](const std::string& mensagem) { run.Gravar_Log_Remessa(mensagem, fornecedor, titulo); };

  // Stands before the return on TIPO, so it covers items of every type. An empty modality is not
  // logged here.
  if (!modalidade.empty() && unibanco::DetalheDaModalidade(modalidade) == nullptr) {
    log("A modalidade de pagamento " + modalidade + " não tem registro no arquivo do Unibanco!");
  }
  // The checks below ask for data that only items of type "D" are held to; the others leave here.
  if (Texto(item, "TIPO") != "D") return;
  const std::string descricao = Texto(item, "DESCRICAO_MODALIDADE");
  // Built once, ahead of the tests, because three modalities use the same message.
  const std::string banco_409 = "Para esta modalidade " + descricao + " o banco do favorecido deve ser 409-Unibanco!";
  const bool banco_nao_409 = Texto(item, "CODIGO_BANCO_FORNECEDOR") != "409";
  if (modalidade == "02") {
    if (banco_nao_409) log(banco_409);
    bool doc_ou_ted = false;
    // A code that is empty or not a number leaves `doc_ou_ted` false and gets the same message as
    // a wrong one. Comparing numbers rather than text lets "05" pass as 5.
    try {
      const std::int64_t compensacao = platform::sys::StrToInt64(Aparar_Espacos(Texto(item, "CODIGO_COMPENSACAO")));
      doc_ou_ted = compensacao == 5 || compensacao == 7;
    } catch (const platform::ConversionError&) {
    }
    if (!doc_ou_ted) {
      log("Para esta modalidade " + descricao +
          " deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!");
    }
  }
  if (modalidade == "03") {
    if (banco_nao_409) log(banco_409);
    if (VazioOuPonto(item, "NUMERO_TITULO_BANCO")) {
      log("É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!");
    }
  }
  if (modalidade == "04" && banco_nao_409) log(banco_409);
  // Both boleto modalities write this number, 30 at position 73 and 31 at 197.
  if ((modalidade == "30" || modalidade == "31") && VazioOuPonto(item, "NOSSO_NUMERO")) {
    log("É necessário informar o \"Nosso Número\" na modalidade de pagamento!");
  }
  if (modalidade == "30") {
    const std::string livre = Texto(item, "CAMPO_LIVRE");
    // The two messages exclude each other: a missing field is reported as missing, and only a
    // filled one is looked at for the leading 5 that belongs to another modality.
    if (livre.empty()) {
      log("É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!");
    } else if (Aparar_Espacos(livre).substr(0, 1) == "5") {
      log("Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança sem registro!");
    }
  }
  // Each of these columns is a separate piece of the bar code that Detalhe31 puts together. They
  // are tested one by one so that the message names the missing piece.
  if (modalidade == "31") {
    if (Vazio(item, "CODIGO_BANCO_FORNECEDOR")) {
      log("É necessário informar o \"Código Banco Favorecido\" na modalidade de pagamento!");
    }
    if (Vazio(item, "DIGITO_CODIGO_BARRA")) {
      log("É necessário informar o \"Dígito do Código de Barra\" na modalidade de pagamento!");
    }
    if (Vazio(item, "FATOR_VENCIMENTO")) {
      log("É necessário informar o \"Fator de Vencimento\" na modalidade de pagamento!");
    }
    if (Vazio(item, "CAMPO_LIVRE")) log("É necessário informar o \"Campo Livre\" na modalidade de pagamento!");
    if (Vazio(item, "VALOR_DOCUMENTO")) log("É necessário informar o \"Valor Documento\" na modalidade de pagamento!");
  }
  // The revenue share of a DARF is the value divided by the accumulated revenue.
  if (modalidade == "05" && item.FieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").AsFloat() == 0) {
    log("O valor da receita bruta acumulada não pode ser zero na modalidade de pagamento 05!");
  }
}

// Writes the header, one record for each item and the trailer. For each item the totals come
// first, then the document value, then the sequence, and only then the record, because the tables
// read all three from the context while rendering.
void LeiauteUnibanco::Escrever(Execucao& run) {
  TF_Enviar_Pagamento_Banco& janela = run.janela;
  TF_Enviar_Pagamento_Banco_Senha& senha = run.senha;
  unibanco::Contexto contexto(janela);
  contexto.agora = platform::sys::Now();
  // The time of day is dropped so that comparisons and day counts against due dates work on whole
  // days.
  const platform::sys::DateTime hoje = platform::sys::DateOf(contexto.agora);
  const platform::sys::DateTime pagamento = janela.Q_Pagamento.FieldByName("DATA_PAGAMENTO").AsDateTime();
  // Holds the context by reference, so a call renders whatever the context and the item query show
  // at that moment. Changing the context after the call has no effect on that record.
  auto escrever = [&](const Record& registro) { run.Escrever(RenderRecord(registro, contexto)); };

  // Has to match the 000001 that the header carries as a literal.
  contexto.sequencia = 1;
  escrever(unibanco::Header());
  // The counting the file check relies on: registros + controle = detalhes.
  senha.Qtde_Controle = 1;
  // The header is counted on both sides. With three items written, registros ends at 3 and
  // controle at 2, and detalhes at 1 + 3 + 1 = 5, so the two sides agree.
  run.estado.Qtde_Detalhes = 1;
  senha.Qtde_Registros = 0;
  senha.Valor_Gerado = 0;
  senha.Valor_Esperado = 0;
  // Summed in whole cents and turned into a double only for the form, so the rounding errors of
  // many additions do not pile up.
  Centavos esperado;
  platform::db::Query& item = janela.Q_Arquivo;
  for (item.First(); !item.Eof(); item.Next()) {
    contexto.totais = TotaisDoItem(item, pagamento, hoje);
    // Uses the totals just stored in the context, so the two lines cannot change places.
    contexto.valor_documento = ValorDoDocumento(item, contexto.totais);
    contexto.sequencia += 1;
    senha.Qtde_Registros += 1;
    // The expected total grows for every item, before it is known whether a record exists, so it
    // does not depend on what gets written.
    esperado += contexto.valor_documento;
    senha.Valor_Esperado = static_cast<double>(esperado.valor) / 100;
    const Record* detalhe = unibanco::DetalheDaModalidade(item.FieldByName("MODALIDADE_PAGAMENTO").AsString());
    // An item without a record has already raised Qtde_Registros and Valor_Esperado, but not
    // Qtde_Detalhes or Valor_Gerado. One such item among three gives 3 + 2 = 5 against 4, so the
    // omission shows in both the count and the amount.
    if (detalhe != nullptr) {  // the checks refuse every other modality
      escrever(*detalhe);
      contexto.valor_gerado += contexto.valor_documento;
      senha.Valor_Gerado = static_cast<double>(contexto.valor_gerado.valor) / 100;
      run.estado.Qtde_Detalhes += 1;
    }
  }
  // The trailer, also counted on both sides, like the header.
  run.estado.Qtde_Detalhes += 1;
  senha.Qtde_Controle += 1;
  // Raised before rendering, because the trailer writes it as its own number and as the record
  // count.
  contexto.sequencia += 1;
  // The loop left the query past its last row, so it has to go back before the trailer can read a
  // column.
  item.First();  // QTD_PAGAMENTOS of the first row
  escrever(unibanco::Trailer());
}

std::vector<const Record*> LeiauteUnibanco::Registros() const {
  // Holds the addresses of function statics, which stay valid until the program ends, so the
  // caller does not own or free them.
  std::vector<const Record*> registros = {&unibanco::Header(), &unibanco::Trailer()};
  // Each modality here must exist in DetalheDaModalidade, or a null pointer would enter the list.
  for (const char* m : {"01", "02", "03", "04", "05", "06", "07", "30", "31"}) {
    registros.push_back(unibanco::DetalheDaModalidade(m));
  }
  return registros;
}

std::vector<std::string> LeiauteUnibanco::ColunasLidas() const {
  // Starts from the columns the totals read and adds those that the checks, the trailer and the
  // record builders ask for by name.
  std::vector<std::string> colunas = ColunasDosTotais();
  for (const char* c : {"DESCRICAO_MODALIDADE", "CODIGO_BANCO_FORNECEDOR", "CODIGO_COMPENSACAO", "NUMERO_TITULO_BANCO",
                        "NOSSO_NUMERO", "CAMPO_LIVRE", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "VALOR_DOCUMENTO",
                        "VALOR_RECEITA_BRUTA_ACUMULADA", "QTD_PAGAMENTOS"}) {
    colunas.emplace_back(c);
  }
  return colunas;
}

namespace {
// Runs while the program loads, before anything asks for a layout by name. The constant exists
// only to hold that call, so nothing else needs to refer to it. The lambda creates a new layout
// object on each request.
const bool kRegistrado = RegistrarLeiaute("unibanco", [] { return std::make_unique<LeiauteUnibanco>(); });
}  // namespace

}  // namespace kelto::remessa
