// Bradesco's Pag-For payment layout (bank 237, "CNAB 500"): the records row by row as the
// bank's tables list them, the item checks and the counting the file check relies on.
//
// Each transaction record carries the item's reference ("D" or "T" and the item's number)
// in 120-135 whatever its modality, so that the bank's return finds every payment again,
// and writes both the discount and the addition, so that the document amount less the
// discount plus the addition is always the amount paid.
#include "plugin/remittance/bradesco_pagfor.h"

#include <initializer_list>

#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"
#include "platform/sys/utf8.h"
#include "plugin/common/texto.h"
#include "plugin/remittance/registro.h"

namespace kelto::remessa {
namespace pagfor {
namespace {

using platform::db::Dataset;

// Turns a batch of payments into 500-character records and checks each item before it is written.
// The record tables are built once, on first use, and hold rules instead of values: each field's
// source reads the current row and the run's values from a Contexto at the moment of rendering.
// Escrever drives the file by walking the item rows, setting the item's totals and the sequence
// number, rendering a transaction and adding to the running total that the trailer prints.
// VerificarItem follows the same choices by modality as the sources, so a change to what a source
// writes usually needs a matching change in the checks.
constexpr Fill Z = Fill::kZeros;
constexpr Fill B = Fill::kBlanks;

// The item is whatever row Q_Arquivo stands on, so a source's result changes as Escrever moves
// through the query.
const Dataset& ItemDe(const RecordContext& c) { return c.DataSet(Origin::kItem); }
std::string Coluna(const RecordContext& c, const char* nome) { return ItemDe(c).FieldByName(nome).AsString(); }
// The cast is unchecked. It holds because Escrever renders these tables with a pagfor::Contexto;
// rendering them with another kind of context would be undefined behaviour as soon as a source
// reads the totals.
const Contexto& Ctx(const RecordContext& c) { return static_cast<const Contexto&>(c); }

// The comparison is exact, so a value with padding or without its leading zero ("1" for "01") does
// not match.
bool Em(const std::string& valor, std::initializer_list<const char*> lista) {
  for (const char* item : lista) {
    if (valor == item) return true;
  }
  return false;
}

// UpperAsciiInPlace is meant for ASCII letters, which is why most callers remove the accents first
// and pass the result here.
std::string Maiusculas(std::string texto) {
  platform::sys::UpperAsciiInPlace(texto);
  return texto;
}
// Goes through the UTF-8 helper because substr counts bytes and could cut an accented letter in
// half.
std::string Primeiros(std::string_view texto, int n) {
  return platform::sys::FirstCharacters(texto, static_cast<std::size_t>(n));
}

std::string Modalidade(const RecordContext& c) { return Coluna(c, "MODALIDADE_PAGAMENTO"); }
// A boleto issued by Bradesco itself: modality 31 and bank 237. It is the one kind of boleto that
// carries the payee's account, the "carteira" and the "nosso numero". VerificarItem repeats this
// test, so the two must change together.
bool BoletoBradesco(const RecordContext& c) {
  return Modalidade(c) == "31" && Coluna(c, "CODIGO_BANCO_FORNECEDOR") == "237";
}
// The payee is the supplier when the modality names no favoured party.
bool SemFavorecido(const RecordContext& c) { return ItemDe(c).FieldByName("RAZAO_SOCIAL_FAVORECIDO").IsNull(); }

// "1" for a person ("F"), "2" for anyone else.
std::string TipoPayee(const RecordContext& c) {
  // The person type comes from the same party as the name and the document. With a favoured party
  // of type "F" the result is "1" even if the supplier is a company.
  return Coluna(c, SemFavorecido(c) ? "TIPO_PESSOA" : "TIPO_PESSOA_FAVORECIDO") == "F" ? "1" : "2";
}

// The second argument of Computed lists the item columns the lambda reads, including those read
// through helpers such as SemFavorecido. A new read in a lambda needs its entry there too.
Source TipoFavorecido() {
  return Computed([](const RecordContext& c) { return Variant(TipoPayee(c)); },
                  {"RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA", "TIPO_PESSOA_FAVORECIDO"});
}

// A CNPJ as 15 digits, or the CPF column as the item query built it (base to 13, two digits).
Source DocumentoFavorecido() {
  return Computed([](const RecordContext& c) {
    const bool fornecedor = SemFavorecido(c);
    // The document column depends on two choices, supplier or favoured party and person or
    // company, which gives four columns. A CPF is passed on as the query built it; a CNPJ of 14
    // digits gains one leading zero to reach 15.
    if (TipoPayee(c) == "1") return Variant(Coluna(c, fornecedor ? "CPF_FORNECEDOR" : "CPF_FAVORECIDO"));
    return Variant(Digitos_Com_Zeros_15(Coluna(c, fornecedor ? "CGC_FORNECEDOR" : "CNPJ_FAVORECIDO")));
  }, {"RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA", "TIPO_PESSOA_FAVORECIDO", "CPF_FORNECEDOR", "CPF_FAVORECIDO",
      "CGC_FORNECEDOR", "CNPJ_FAVORECIDO"});
}

// Uses the same null test as the document and the type, so the three fields describe one party.
Source NomeFavorecido() {
  return Computed([](const RecordContext& c) {
    return Variant(Coluna(c, SemFavorecido(c) ? "RAZAO_SOCIAL_FORNECEDOR" : "RAZAO_SOCIAL_FAVORECIDO"));
  }, {"RAZAO_SOCIAL_FAVORECIDO", "RAZAO_SOCIAL_FORNECEDOR"}).First(30).Upper().BlankFill(30).NoAccents();
}

Source EnderecoFavorecido() {
  return Computed([](const RecordContext& c) {
    // The address read here is the supplier's. With a favoured party the field stays blank, since
    // otherwise the record would give one party's name with another's address.
    if (!SemFavorecido(c)) return Variant("");
    return Variant(Maiusculas(Primeiros(Texto_Sem_Acentos(Coluna(c, "ENDERECO_FORNECEDOR")), 40)));
  }, {"RAZAO_SOCIAL_FAVORECIDO", "ENDERECO_FORNECEDOR"});
}

Source CepFavorecido() {
  return Computed([](const RecordContext& c) {
    // As with the address, a favoured party gets no postal code, and the empty value leaves the
    // field to its zero fill.
    if (!SemFavorecido(c)) return Variant("");
    return Variant(Primeiros(Digitos_Com_Zeros_8(Coluna(c, "CEP_FORNECEDOR")), 8));
  }, {"RAZAO_SOCIAL_FAVORECIDO", "CEP_FORNECEDOR"});
}

// 01, 02, 05 are credits in Bradesco accounts; the others name the payee's bank. The
// checks refuse every other modality, so no record goes without its bank.
Source BancoFavorecido() {
  return Computed([](const RecordContext& c) {
    const std::string m = Modalidade(c);
    // For these modalities the supplier's bank column is not read at all, so whatever it holds has
    // no effect on the record.
    if (Em(m, {"01", "02", "05"})) return Variant("237");
    return Variant(Zeros_Esquerda(Coluna(c, "CODIGO_BANCO_FORNECEDOR"), 3));
  }, {"MODALIDADE_PAGAMENTO", "CODIGO_BANCO_FORNECEDOR"});
}

// Which account block the item writes.
enum class Conta { kCompleta, kSoAgencia, kNenhuma };
// Decides for all four account fields at once, so they cannot disagree about the same item. A
// boleto of another bank and modality 30 fall through to kNenhuma. The account checks in
// VerificarItem ask for what each result needs.
Conta ContaDe(const RecordContext& c) {
  const std::string m = Modalidade(c);
  if (Em(m, {"01", "03", "05", "07", "08"}) || BoletoBradesco(c)) return Conta::kCompleta;
  if (m == "02") return Conta::kSoAgencia;
  return Conta::kNenhuma;
}
// Shared by the four account sources. It covers the columns ContaDe uses to choose the block as
// well as the ones the sources write.
const std::vector<std::string> kColunasConta = {"MODALIDADE_PAGAMENTO", "CODIGO_BANCO_FORNECEDOR",
                                                "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                                "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"};

Source Agencia() {
  return Computed([](const RecordContext& c) {
    // Both kCompleta and kSoAgencia write the agency; only kNenhuma leaves it to the zero fill.
    return Variant(ContaDe(c) == Conta::kNenhuma ? std::string() : Coluna(c, "CODIGO_AGENCIA_FORNECEDOR"));
  }, kColunasConta);
}
Source DigitoAgencia() {
  return Computed([](const RecordContext& c) {
    // The field itself is blank-filled, so the zero that modality 02 wants for a missing digit has
    // to be made here. With the full account a missing digit stays a blank, which matters for 03,
    // 07 and 08, where VerificarItem does not ask for the agency digit.
    switch (ContaDe(c)) {
      case Conta::kCompleta: return Variant(Espacos_Direita(Coluna(c, "DIGITO_AGENCIA_FORNECEDOR"), 1));
      case Conta::kSoAgencia: return Variant(Zeros_Esquerda(Coluna(c, "DIGITO_AGENCIA_FORNECEDOR"), 1));
      case Conta::kNenhuma: break;
    }
    return Variant("");
  }, kColunasConta);
}
Source NumeroConta() {
  return Computed([](const RecordContext& c) {
    return Variant(ContaDe(c) == Conta::kCompleta ? Coluna(c, "CONTA_CORRENTE") : std::string());
  }, kColunasConta);
}
Source DigitoConta() {
  return Computed([](const RecordContext& c) {
    if (ContaDe(c) != Conta::kCompleta) return Variant("");
    // The digit is trimmed, padded on the right to two places and then cut to two, so "7" becomes
    // "7" and a blank, and a longer value cannot run into the reference at 120.
    return Variant(Primeiros(Espacos_Direita(Aparar_Espacos(Coluna(c, "DIGITO_CONTA_CORRENTE")), 2), 2));
  }, kColunasConta);
}

// The item's reference: the kind letter and the item's number.
Source Identificador() {
  // Item 1234 of kind "D" gives "D1234", and a transfer with the same number gives "T1234", so the
  // letter keeps the two apart.
  return Computed([](const RecordContext& c) {
    return Variant(Aparar_Espacos(Coluna(c, "TIPO") + Coluna(c, "SEQUENCIAL_ITEM_PAGAMENTO")));
  }, {"TIPO", "SEQUENCIAL_ITEM_PAGAMENTO"});
}

// The lambda keeps the pointer, not a copy of the text, and lives as long as the static record.
// Pass a string literal, as Transacao does. For any other item the value is empty and the zero
// fill takes over.
Source SoBoletoBradesco(const char* coluna) {
  return Computed([coluna](const RecordContext& c) { return Variant(BoletoBradesco(c) ? Coluna(c, coluna) : ""); },
                  {"MODALIDADE_PAGAMENTO", "CODIGO_BANCO_FORNECEDOR", coluna});
}

// The discount date, or the due date when a discount has no date of its own.
Source DataLimiteDesconto() {
  return Computed([](const RecordContext& c) {
    // The fallback depends on the item's totals, so Escrever must set them before rendering. With
    // no discount and no discount date the value stays empty. When Escrever clears the totals of a
    // boleto, the due date is no longer borrowed either.
    if (ItemDe(c).FieldByName("DATA_DESCONTO").IsNull() && Ctx(c).totais.desconto.valor > 0) {
      return Variant(Coluna(c, "DATA_VENCIMENTO"));
    }
    return Variant(Coluna(c, "DATA_DESCONTO"));
  }, {"DATA_DESCONTO", "DATA_VENCIMENTO"});
}

// Only boletos of modality 31 have a due date factor. For the others the column is ignored even if
// it is filled.
Source FatorVencimento() {
  return Computed([](const RecordContext& c) {
    return Variant(Modalidade(c) == "31" ? Coluna(c, "FATOR_VENCIMENTO") : std::string());
  }, {"MODALIDADE_PAGAMENTO", "FATOR_VENCIMENTO"});
}

Source ValorDocumento() {
  return Computed([](const RecordContext& c) {
    const Dataset& item = ItemDe(c);
    // The order of the tests matters: a transfer has no document amount whatever its modality, so
    // it is settled first. A boleto of modality 31 then takes its own document amount, and the
    // rest derive theirs from the item and its totals.
    if (Coluna(c, "TIPO") == "T") return RunValue(Centavos{});
    if (Modalidade(c) == "31") return RunValue(EmCentavos(item.FieldByName("VALOR_DOCUMENTO").AsFloat()));
    return RunValue(remessa::ValorDoDocumento(item, Ctx(c).totais));
  }, {"TIPO", "MODALIDADE_PAGAMENTO", "VALOR_DOCUMENTO", "VALOR_BRUTO"}).Cents(10);
}

// No columns are listed here or in Acrescimo because the amount comes from the run's totals.
// ColunasLidas adds the columns behind those totals through ColunasDosTotais.
Source Desconto() {
  return Computed([](const RecordContext& c) {
    const Centavos d = Ctx(c).totais.desconto;
    // A negative discount is written as zero, as the field has no place for a sign.
    return RunValue(d.valor > 0 ? d : Centavos{});
  }).Cents(15);
}
Source Acrescimo() {
  return Computed([](const RecordContext& c) {
    const Centavos a = Ctx(c).totais.acrescimo;
    return RunValue(a.valor > 0 ? a : Centavos{});
  }).Cents(15);
}

Source TipoDocumento() {
  return Computed([](const RecordContext& c) {
    // The transfer test comes first, so a transfer of modality 03 gives "01" while a payment item
    // of modality 03 gives "04". Only a payment item of modality 01 uses its own document type.
    if (Coluna(c, "TIPO") == "T") return Variant("01");
    if (Modalidade(c) != "01") return Variant("04");
    return Variant(Zeros_Esquerda(Coluna(c, "TIPO_DOCUMENTO"), 2));
  }, {"TIPO", "MODALIDADE_PAGAMENTO", "TIPO_DOCUMENTO"});
}

Source NumeroDocumento() {
  return Computed([](const RecordContext& c) {
    // A transfer's number is not checked as a number, so it is not written as one.
    if (Coluna(c, "TIPO") == "D" && Modalidade(c) == "01" && Em(Coluna(c, "TIPO_DOCUMENTO"), {"01", "03"})) {
      return Variant(Texto_Sem_Acentos(ChaveTitulo(Coluna(c, "NUMERO_TITULO"))));
    }
    return Variant("");
  }, {"TIPO", "MODALIDADE_PAGAMENTO", "TIPO_DOCUMENTO", "NUMERO_TITULO"});
}

Source TipoMovimento() {
  return Computed([](const RecordContext& c) { return Variant(Modalidade(c) == "30" ? "5" : "0"); },
                  {"MODALIDADE_PAGAMENTO"});
}

// Positions 374-413 by modality.
Source InformacaoComplementar() {
  return Computed([](const RecordContext& c) {
    const std::string m = Modalidade(c);
    // Takes one character, or none when the column is empty; it does not pad.
    auto primeiro = [&](const char* coluna) { return Primeiros(Coluna(c, coluna), 1); };
    if (m == "02") return Variant(Maiusculas(Primeiros(Texto_Sem_Acentos(Coluna(c, "INSTRUCAO")), 40)));
    // Eleven characters with fixed places: the free field's letter at 374, six zeros at 375-380,
    // the purpose at 381-382 and the account type at 383-384. Padding the letter to one place
    // keeps the rest in position when the free field is empty.
    if (Em(m, {"03", "07", "08"})) {
      return Variant(Espacos_Direita(Maiusculas(Primeiros(Texto_Sem_Acentos(Coluna(c, "CAMPO_LIVRE")), 1)), 1) +
                     "000000" + Zeros_Esquerda(Coluna(c, "FINALIDADE_DOC"), 2) +
                     Zeros_Esquerda(Coluna(c, "TIPO_CONTA_TITULO_PAGAR"), 2));
    }
    // The free field fills 374-398, the check digit goes at 399 and the index at 400. The last two
    // are not padded, so their places hold only when both columns are filled, which VerificarItem
    // checks.
    if (m == "31") {
      return Variant(Espacos_Direita(Maiusculas(Primeiros(Coluna(c, "CAMPO_LIVRE"), 25)), 25) +
                     primeiro("DIGITO_CODIGO_BARRA") + primeiro("CODIGO_INDICE"));
    }
    // Here each part is padded, because VerificarItem does not require them: free field at
    // 374-398, check digit at 399, currency at 400, debt acknowledgement at 401-402 and reason at
    // 403-406. With bank 237 the complement stays blank.
    if (m == "30" && Coluna(c, "CODIGO_BANCO_FORNECEDOR") != "237") {
      return Variant(Espacos_Direita(Maiusculas(Primeiros(Texto_Sem_Acentos(Coluna(c, "CAMPO_LIVRE")), 25)), 25) +
                     Espacos_Direita(primeiro("DIGITO_CODIGO_BARRA"), 1) + Espacos_Direita(primeiro("MOEDA"), 1) +
                     Espacos_Direita(Coluna(c, "RECONHECIMENTO_DIVIDA"), 2) +
                     Espacos_Direita(Coluna(c, "CODIGO_MOTIVO_ALEGACAO"), 4));
    }
    return Variant("");
  }, {"MODALIDADE_PAGAMENTO", "INSTRUCAO", "CAMPO_LIVRE", "FINALIDADE_DOC", "TIPO_CONTA_TITULO_PAGAR",
      "DIGITO_CODIGO_BARRA", "CODIGO_INDICE", "CODIGO_BANCO_FORNECEDOR", "MOEDA", "RECONHECIMENTO_DIVIDA",
      "CODIGO_MOTIVO_ALEGACAO"});
}

Source Origem() {
  return Computed([](const RecordContext& c) { return Variant(Coluna(c, "ORIGEM") == "L" ? "00298" : "00000"); },
                  {"ORIGEM"});
}

// Only credits of modality 01 and 05 state the account type; the others write "0" even if the
// column holds something.
Source TipoConta() {
  return Computed([](const RecordContext& c) {
    return Variant(Em(Modalidade(c), {"01", "05"}) ? Zeros_Esquerda(Coluna(c, "TIPO_CONTA"), 1) : std::string("0"));
  }, {"MODALIDADE_PAGAMENTO", "TIPO_CONTA"});
}

// Cuts before padding, so the result fits the width whether the name is longer or shorter. The
// parameter n should equal the width of the field that uses it.
Source Nome(Source source, int n) { return source.First(n).Upper().BlankFill(n).NoAccents(); }

}  // namespace

const Dataset& Contexto::DataSet(Origin origin) const {
  switch (origin) {
    case Origin::kPagamento: return janela.Q_Pagamento;
    case Origin::kParametro: return janela.Q_Parametro;
    case Origin::kLote: break;
    case Origin::kItem: return janela.Q_Arquivo;
  }
  // The switch names every origin, so kLote is refused on purpose: a field declared with a batch
  // source fails loudly when it is rendered instead of printing a blank.
  throw std::logic_error("the Pag-For layout has no batches");
}

// The header's sequence is the literal "000001", so Escrever has to start counting at 1 for the
// transactions to continue from it. The date and the time both come from the context's single
// clock value.
const Record& Header() {
  static const Record r{"Header", kLargura, {
    // pos width fill source                                                 name in the layout
    {   1,  1, Z, Literal("0"),                                               "Identificacao do registro"},
    {   2,  8, Z, Parametro("IDENTIFICACAO_EMPRESA"),                         "Codigo de comunicacao"},
    {  10,  1, Z, Literal("2"),                                               "Tipo de inscricao da empresa"},
    {  11, 15, Z, Computed([](const RecordContext& c) {
                    return Variant(Digitos_Com_Zeros_15(c.DataSet(Origin::kParametro).FieldByName("CNPJ_EMPRESA").AsString()));
                  }),                                                         "CNPJ da empresa"},
    {  26, 40, B, Nome(Parametro("RAZAO_SOCIAL_EMPRESA"), 40),                "Nome da empresa"},
    {  66,  2, Z, Literal("20"),                                              "Tipo de servico"},
    {  68,  1, Z, Literal("1"),                                               "Codigo de origem do arquivo"},
    {  69,  5, Z, Pagamento("NUMERO_PAGAMENTO"),                              "Numero da remessa"},
    {  74,  5, Z, Literal("00000"),                                           "Numero do retorno"},
    {  79,  8, Z, Run(&Contexto::agora).Date("yyyymmdd"),                     "Data da gravacao do arquivo"},
    {  87,  6, Z, Run(&Contexto::agora).Date("hhnnss"),                       "Hora da gravacao do arquivo"},
    {  93,  5, B, Blank(),                                                    "Densidade de gravacao"},
    {  98,  3, B, Blank(),                                                    "Unidade de densidade"},
    { 101,  5, B, Blank(),                                                    "Identificacao do modulo micro"},
    { 106,  1, Z, Literal("0"),                                               "Tipo de processamento"},
    { 107, 74, B, Blank(),                                                    "Reservado da empresa"},
    { 181, 80, B, Blank(),                                                    "Reservado do banco"},
    { 261,234, B, Blank(),                                                    "Reservado do banco"},
    { 495,  6, Z, Literal("000001"),                                          "Numero sequencial do registro"},
  }};
  return r;
}

// The fields are contiguous: each starts where the one before ends, as with 120 plus 16 giving
// 136, and the last ends at 500, the record width. A change of width therefore moves every field
// after it. VALOR_BRUTO at 205 is the same column Escrever adds up for the trailer.
const Record& Transacao() {
  static const Record r{"Transacao", kLargura, {
    {   1,  1, Z, Literal("1"),                                               "Identificacao do registro"},
    {   2,  1, Z, TipoFavorecido(),                                           "Tipo de inscricao do fornecedor"},
    {   3, 15, Z, DocumentoFavorecido(),                                      "CNPJ/CPF do fornecedor"},
    {  18, 30, B, NomeFavorecido(),                                           "Nome do fornecedor"},
    {  48, 40, B, EnderecoFavorecido(),                                       "Endereco do fornecedor"},
    {  88,  8, Z, CepFavorecido(),                                            "CEP do fornecedor"},
    {  96,  3, Z, BancoFavorecido(),                                          "Codigo do banco do fornecedor"},
    {  99,  5, Z, Agencia(),                                                  "Codigo da agencia"},
    { 104,  1, B, DigitoAgencia(),                                            "Digito da agencia"},
    { 105, 13, Z, NumeroConta(),                                              "Conta corrente"},
    { 118,  2, B, DigitoConta(),                                              "Digito da conta corrente"},
    { 120, 16, B, Identificador(),                                            "Numero do pagamento"},
    { 136,  3, Z, SoBoletoBradesco("CARTEIRA"),                               "Carteira"},
    { 139, 12, Z, SoBoletoBradesco("NOSSO_NUMERO"),                           "Nosso numero"},
    { 151, 15, B, Blank(),                                                    "Seu numero"},
    { 166,  8, Z, Item("DATA_VENCIMENTO"),                                    "Data de vencimento"},
    { 174,  8, Z, Item("DATA_EMISSAO"),                                       "Data de emissao do documento"},
    { 182,  8, Z, DataLimiteDesconto(),                                       "Data limite para desconto"},
    { 190,  1, Z, Literal("0"),                                               "Zero fixo"},
    { 191,  4, Z, FatorVencimento(),                                          "Fator de vencimento"},
    { 195, 10, Z, ValorDocumento(),                                           "Valor do documento"},
    { 205, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor do pagamento"},
    { 220, 15, Z, Desconto(),                                                 "Valor do desconto"},
    { 235, 15, Z, Acrescimo(),                                                "Valor do acrescimo"},
    { 250,  2, Z, TipoDocumento(),                                            "Tipo de documento"},
    { 252, 10, Z, NumeroDocumento(),                                          "Numero da nota fiscal/fatura"},
    { 262,  2, B, Blank(),                                                    "Serie do documento"},
    { 264,  2, Z, Item("MODALIDADE_PAGAMENTO"),                               "Modalidade de pagamento"},
    { 266,  8, Z, Pagamento("DATA_PAGAMENTO_ARQUIVO"),                        "Data para efetivacao do pagamento"},
    { 274,  3, B, Blank(),                                                    "Moeda"},
    { 277,  2, Z, Literal("01"),                                              "Situacao do agendamento"},
    { 279, 10, B, Blank(),                                                    "Informacao de retorno"},
    { 289,  1, Z, TipoMovimento(),                                            "Tipo de movimento"},
    { 290,  2, Z, Literal("00"),                                              "Codigo do movimento"},
    { 292,  4, B, Item("HORA_CONSULTA_SALDO"),                                "Horario para consulta de saldo"},
    { 296, 15, B, Blank(),                                                    "Saldo disponivel no momento da consulta"},
    { 311, 15, B, Blank(),                                                    "Valor da taxa pre-funding"},
    { 326,  6, B, Blank(),                                                    "Reserva"},
    { 332, 40, B, Blank(),                                                    "Sacador/avalista"},
    { 372,  1, B, Blank(),                                                    "Reserva"},
    { 373,  1, B, Blank(),                                                    "Nivel da informacao de retorno"},
    { 374, 40, B, InformacaoComplementar(),                                   "Informacoes complementares"},
    { 414,  2, Z, Literal("00"),                                              "Codigo de area na empresa"},
    { 416, 35, B, Item("NUMERO_TITULO").NoAccents().Trim().First(35),         "Campo para uso da empresa"},
    { 451, 22, B, Blank(),                                                    "Reserva"},
    { 473,  5, Z, Origem(),                                                   "Codigo de lancamento"},
    { 478,  1, B, Blank(),                                                    "Reserva"},
    { 479,  1, Z, TipoConta(),                                                "Tipo de conta do fornecedor"},
    { 480,  7, Z, Parametro("CONTA_COMPLEMENTAR"),                            "Conta complementar"},
    { 487,  8, B, Blank(),                                                    "Reserva"},
    { 495,  6, Z, Run(&Contexto::sequencia),                                  "Numero sequencial do registro"},
  }};
  return r;
}

// The sequence serves as the record count too, which holds because the trailer is the last record
// and counts itself. With three items the header is 1, the transactions are 2 to 4, and the
// trailer writes 5 in both places.
const Record& Trailer() {
  static const Record r{"Trailer", kLargura, {
    {   1,  1, Z, Literal("9"),                                               "Identificacao do registro"},
    {   2,  6, Z, Run(&Contexto::sequencia),                                  "Quantidade de registros"},
    {   8, 17, Z, Run(&Contexto::total).Cents(17),                            "Total dos valores de pagamento"},
    {  25,470, B, Blank(),                                                    "Reserva"},
    { 495,  6, Z, Run(&Contexto::sequencia),                                  "Numero sequencial do registro"},
  }};
  return r;
}

}  // namespace pagfor

namespace {

using platform::db::Dataset;

std::string Texto(const Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsString(); }
// Blank means empty after trimming, so a column of spaces counts as missing while "0" counts as
// filled.
bool Vazio(const Dataset& d, const char* coluna) { return Aparar_Espacos(Texto(d, coluna)).empty(); }

bool Em(const std::string& valor, std::initializer_list<const char*> lista) {
  for (const char* item : lista) {
    if (valor == item) return true;
  }
  return false;
}

}  // namespace

void LeiauteBradescoPagFor::Preparar(Execucao& run) {
  // A batch without items names and writes nothing.
  if (run.janela.Q_Arquivo.IsEmpty()) platform::Abort();
}

// Each failed check is logged against the supplier and the title, and the method goes on, so one
// item can produce several messages. It reads the current row and changes nothing in it.
void LeiauteBradescoPagFor::VerificarItem(Execucao& run) {
  const Dataset& item = run.janela.Q_Arquivo;
  const std::string modalidade = Aparar_Espacos(Texto(item, "MODALIDADE_PAGAMENTO"));
  const std::int64_t fornecedor = item.FieldByName("CODIGO_FORNECEDOR").AsInteger();
  const std::int64_t titulo = item.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger();
  auto log = [&](const std::string& mensagem) { run.Gravar_Log_Remessa(mensagem, fornecedor, titulo); };
  // Mirrors BoletoBradesco in the record sources, which decides whether the account, "carteira"
  // and "nosso numero" are written.
  const bool boleto_bradesco = modalidade == "31" && Texto(item, "CODIGO_BANCO_FORNECEDOR") == "237";
  const bool sem_agencia = Vazio(item, "CODIGO_AGENCIA_FORNECEDOR") || Vazio(item, "DIGITO_AGENCIA_FORNECEDOR");
  const bool sem_conta = Vazio(item, "CONTA_CORRENTE") || Vazio(item, "DIGITO_CONTA_CORRENTE");

  // Modalities 01, 02 and 05 are left out because BancoFavorecido writes 237 for them without
  // reading this column.
  if (Em(modalidade, {"03", "07", "08", "31"}) && Vazio(item, "CODIGO_BANCO_FORNECEDOR")) {
    log("Código banco fornecedor incorreto!");
  }
  if (boleto_bradesco && (sem_agencia || sem_conta)) {
    log("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
  }
  // This modality writes the agency and its digit but no account, so only those two are required.
  if (modalidade == "02" && sem_agencia) log("Verifique a Agencia e dígito da Agência!");
  if (Em(modalidade, {"01", "05"}) && (sem_agencia || sem_conta)) {
    log("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
  }
  // The agency digit is deliberately not part of this test: DigitoAgencia writes a blank when it
  // is missing.
  if (Em(modalidade, {"03", "07", "08"}) &&
      (Vazio(item, "CODIGO_AGENCIA_FORNECEDOR") || Vazio(item, "CONTA_CORRENTE") || Vazio(item, "DIGITO_CONTA_CORRENTE"))) {
    log("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!");
  }
  if (boleto_bradesco && Vazio(item, "CARTEIRA")) {
    log("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
  }
  if (boleto_bradesco && Vazio(item, "NOSSO_NUMERO")) {
    log("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
  }
  if (Texto(item, "TIPO") == "D" && modalidade == "01" && Em(Texto(item, "TIPO_DOCUMENTO"), {"01", "03"})) {
    // The conversion is used only as a test and its result is dropped. A ConversionError means the
    // title's key is not a number, although the record would place it in a zero-filled numeric
    // field.
    try {
      platform::sys::StrToFloat(ChaveTitulo(Texto(item, "NUMERO_TITULO")));
    } catch (const platform::ConversionError&) {
      log("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
    }
  }
  if (modalidade == "31") {
    // A Bradesco boleto is judged by its "nosso numero", one of another bank by its free field.
    // The key needs at least five characters: four are refused, five pass. The digit and the index
    // are needed to keep the complement's columns in place.
    const std::string chave = Aparar_Espacos(Texto(item, boleto_bradesco ? "NOSSO_NUMERO" : "CAMPO_LIVRE"));
    if (platform::sys::CharLength(chave) <= 4 || Vazio(item, "DIGITO_CODIGO_BARRA") || Vazio(item, "CODIGO_INDICE")) {
      log("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
    }
    if (Vazio(item, "FATOR_VENCIMENTO")) {
      log("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
    }
  }
  // A modality the file has no payee bank nor complement for would give a short record.
  if (!modalidade.empty() && !Em(modalidade, {"01", "02", "03", "05", "07", "08", "30", "31"})) {
    log("A modalidade de pagamento " + modalidade + " não tem registro no arquivo Pag-For!");
  }
}

void LeiauteBradescoPagFor::Escrever(Execucao& run) {
  TF_Enviar_Pagamento_Banco& janela = run.janela;
  pagfor::Contexto contexto(janela);
  // The clock is read once and reused for the header's date, its time and the day used in the
  // totals, so a run that crosses midnight stays consistent.
  contexto.agora = platform::sys::Now();
  const platform::sys::DateTime hoje = platform::sys::DateOf(contexto.agora);
  const platform::sys::DateTime pagamento = janela.Q_Pagamento.FieldByName("DATA_PAGAMENTO").AsDateTime();
  auto escrever = [&](const Record& registro) { run.Escrever(RenderRecord(registro, contexto)); };

  contexto.sequencia = 1;
  escrever(pagfor::Header());
  platform::db::Query& item = janela.Q_Arquivo;
  bool primeiro = true;
  for (item.First(); !item.Eof(); item.Next()) {
    if (primeiro) {
      // VALOR_TOTAL is taken from the first row only, as the amount the file is expected to reach.
      // Valor_Gerado, updated below, is the amount actually written.
      run.senha.Valor_Esperado = item.FieldByName("VALOR_TOTAL").AsFloat();
      primeiro = false;
    }
    // Must come before the rendering, since the discount, the addition, the discount date and the
    // document amount read these totals. Otherwise the record would carry the previous item's
    // values.
    contexto.totais = TotaisDoItem(item, pagamento, hoje);
    if (Texto(item, "MODALIDADE_PAGAMENTO") == "31" && item.FieldByName("VALOR_DOCUMENTO").AsFloat() == 0) {
      // A boleto without a document amount has nothing for a discount or addition to apply to, so
      // both are written as zero.
      contexto.totais = {};
    }
    // Raised before rendering, so the first transaction carries 2.
    contexto.sequencia += 1;
    escrever(pagfor::Transacao());
    run.Detalhe();
    // The sum is kept in whole cents, so no rounding error builds up: 0.10 and 0.20 add as 10 and
    // 20, and the 30 is divided by 100 only when it is handed over as 0.30.
    contexto.total += EmCentavos(item.FieldByName("VALOR_BRUTO").AsFloat());
    run.senha.Valor_Gerado = static_cast<double>(contexto.total.valor) / 100;
  }
  // The trailer counts as a record, so the number goes up once more before it is rendered.
  contexto.sequencia += 1;
  escrever(pagfor::Trailer());
}

std::vector<const Record*> LeiauteBradescoPagFor::Registros() const {
  // The records are function-local statics, so the pointers stay valid until the program ends.
  return {&pagfor::Header(), &pagfor::Transacao(), &pagfor::Trailer()};
}

std::vector<std::string> LeiauteBradescoPagFor::ColunasLidas() const {
  // Adds the columns that the checks and Escrever read by name to those behind the totals.
  // VALOR_TOTAL, for one, appears in no record table, so a table alone would not declare it.
  std::vector<std::string> colunas = ColunasDosTotais();
  for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                        "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE", "CARTEIRA", "NOSSO_NUMERO", "TIPO_DOCUMENTO",
                        "NUMERO_TITULO", "CAMPO_LIVRE", "DIGITO_CODIGO_BARRA", "CODIGO_INDICE", "FATOR_VENCIMENTO",
                        "VALOR_DOCUMENTO", "VALOR_TOTAL"}) {
    colunas.emplace_back(c);
  }
  return colunas;
}

namespace {
// The variable exists for its initialiser, which registers the layout under "bradesco" when the
// program loads. The factory makes a new object on each call.
const bool kRegistrado = RegistrarLeiaute("bradesco", [] { return std::make_unique<LeiauteBradescoPagFor>(); });
}  // namespace

}  // namespace kelto::remessa
