// Citibank's payment file: the "PAY" and "TRL" records, row by row as the bank's tables
// list them, and the layout's decisions. The amount of a payment is VALOR_BRUTO, the
// amount approved for it; the trailer counts and sums the PAY records written.
#include "plugin/remittance/citibank.h"

#include <stdexcept>

#include "platform/sys/errors.h"
#include "plugin/common/texto.h"
#include "plugin/remittance/registro.h"

namespace kelto::remessa {
namespace citibank {
namespace {

// Short names for the fill column, which keep each row of the tables below on one line.
constexpr Fill Z = Fill::kZeros;
constexpr Fill B = Fill::kBlanks;

// Callers pass the field's own width as n, so a long name is cut to its field instead of running
// into the next one.
Source Nome(Source source, int n) { return source.First(n).Upper().NoAccents(); }

// Decides which of the two account fields of the PAY record is filled: 313-338 for another bank,
// 434-445 for this one. The code is compared as text, digit for digit.
bool BancoCitibank(const RecordContext& c) {
  return c.DataSet(Origin::kItem).FieldByName("CODIGO_BANCO_FORNECEDOR").AsString() == "745";
}

// 313-338: the payee's bank (3), agency (4), 4 blanks and account (15); zeros and blanks
// for a payee at Citibank, whose account goes in 434-445.
Source ContaOutroBanco() {
  // The list after the lambda names the columns it reads; a column newly read inside belongs there
  // too.
  return Computed([](const RecordContext& c) {
    // Seven zeros cover bank and agency together, so both branches return 7 + 4 + 15 = 26
    // characters, the width of the field.
    if (BancoCitibank(c)) return Variant(std::string(7, '0') + std::string(4, ' ') + std::string(15, '0'));
    const platform::db::Dataset& item = c.DataSet(Origin::kItem);
    // Each part is cut before it is padded, so the pieces keep their places whatever the length of
    // the column. Bank "341", agency "12" and account "56789" give "341", "0012", four blanks and
    // "000000000056789". An account longer than 15 characters loses its rightmost ones.
    return Variant(Zeros_Esquerda(item.FieldByName("CODIGO_BANCO_FORNECEDOR").AsString().substr(0, 3), 3) +
                   Zeros_Esquerda(item.FieldByName("CODIGO_AGENCIA_FORNECEDOR").AsString().substr(0, 4), 4) +
                   std::string(4, ' ') + Zeros_Esquerda(item.FieldByName("CONTA_CORRENTE").AsString().substr(0, 15), 15));
  }, {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE"});
}

// 434-445: the account of a payee at Citibank (10) and "01"; zeros otherwise.
Source ContaCitibank() {
  // The mirror of ContaOutroBanco: both ask BancoCitibank, so a payee's account goes into one of
  // the two fields and the other gets its zeros.
  return Computed([](const RecordContext& c) {
    if (!BancoCitibank(c)) return Variant(std::string(12, '0'));
    // Account "1234567" becomes "0001234567" and, with the suffix, "000123456701", which fills the
    // 12 positions.
    return Variant(Zeros_Esquerda(c.DataSet(Origin::kItem).FieldByName("CONTA_CORRENTE").AsString().substr(0, 10), 10) +
                   "01");
  }, {"CODIGO_BANCO_FORNECEDOR", "CONTA_CORRENTE"});
}

}  // namespace

// The record tables reach the data through here and read the row each query stands on, so
// Q_Arquivo must be on the right item before a record is rendered.
const platform::db::Dataset& Contexto::DataSet(Origin origin) const {
  switch (origin) {
    case Origin::kPagamento: return janela.Q_Pagamento;
    case Origin::kParametro: return janela.Q_Parametro;
    case Origin::kLote: return janela.Q_Lote;
    case Origin::kItem: return janela.Q_Arquivo;
  }
  // Reached only by a value outside the four origins; an origin added to the enum needs its own
  // case above.
  throw std::logic_error("unknown origin");
}

const Record& RegistroPay() {
  // Built once, on the first call, so the address that Registros() hands out stays valid.
  // Positions start at 1 and leave no gaps: each is the previous position plus its width, and the
  // last field ends at 549 + 52 - 1 = 600. Changing one width moves every later position.
  static const Record r{"PAY", 600, {
    // pos width fill source                                                 name in the layout
    {   1,  3, B, Literal("PAY"),                                             "Tipo de registro"},
    {   4,  3, Z, Literal("076"),                                             "Pais"},
    {   7, 10, Z, Parametro("NUMERO_CONTA").First(10),                        "Conta debitada"},
    {  17,  6, Z, Pagamento("DATA_PAGAMENTO").Date("yymmdd"),                 "Data do pagamento"},
    {  23,  3, Z, Item("CODIGO_COMPENSACAO").First(3),                        "Tipo de transacao"},
    {  26, 15, Z, Item("SEQUENCIAL_ITEM_PAGAMENTO").Trim(),                   "Referencia do pagamento"},
    {  41,  8, Z, Run(&Contexto::sequencia),                                  "Sequencia do registro"},
    {  49, 14, Z, Item("CNPJ_FAVORECIDO").Digits().First(14),                 "CNPJ/CPF do favorecido"},
    {  63,  3, B, Literal("BRL"),                                             "Moeda"},
    {  66, 10, B, Blank(),                                                    "Brancos"},
    {  76, 15, Z, Item("VALOR_BRUTO").Amount(15),                             "Valor do pagamento"},
    {  91,  6, Z, Literal("000000"),                                          "Zeros"},
    {  97, 30, B, Blank(),                                                    "Brancos"},
    { 127, 30, B, Blank(),                                                    "Brancos"},
    { 157,  6, Z, Literal("000000"),                                          "Zeros"},
    { 163,  2, Z, Item("TIPO_DOCUMENTO").Trim(),                              "Tipo de documento"},
    { 165,  2, Z, Literal("01"),                                              "Tipo de favorecido"},
    { 167, 80, B, Nome(Item("RAZAO_SOCIAL_FAVORECIDO"), 80),                  "Nome do favorecido"},
    { 247, 30, B, Nome(Item("ENDERECO_FORNECEDOR"), 30),                      "Endereco"},
    { 277, 15, B, Nome(Item("CIDADE_FORNECEDOR"), 15),                        "Cidade"},
    { 292,  2, B, Nome(Item("UF_FORNECEDOR"), 2),                             "Estado"},
    { 294,  8, Z, Item("CEP_FORNECEDOR").Digits8().First(8),                  "CEP"},
    { 302, 11, Z, Literal("0"),                                               "Zeros"},
    { 313, 26, B, ContaOutroBanco(),                                          "Banco, agencia e conta do favorecido"},
    { 339,  1, B, Blank(),                                                    "Brancos"},
    { 340,  2, Z, Literal("01"),                                              "Forma de entrega"},
    { 342, 30, B, Blank(),                                                    "Brancos"},
    { 372, 15, B, Blank(),                                                    "Brancos"},
    { 387,  2, B, Blank(),                                                    "Brancos"},
    { 389, 10, Z, Literal("0"),                                               "Zeros"},
    { 399, 20, Z, Literal("0"),                                               "Zeros"},
    { 419, 15, Z, Literal("0"),                                               "Zeros"},
    { 434, 12, Z, ContaCitibank(),                                            "Conta do favorecido no Citibank"},
    { 446,  3, Z, Item("CODIGO_FILIAL").First(3),                             "Filial de destino"},
    { 449, 50, Z, Item("LINHA_DIGITAVEL_BOLETO").Digits().First(50),          "Linha digitavel"},
    { 499,  5, B, Blank(),                                                    "Brancos"},
    { 504, 45, B, Blank(),                                                    "Brancos"},
    { 549, 52, B, Blank(),                                                    "Brancos"},
  }};
  return r;
}

const Record& RegistroTrl() {
  // The count and the total come from the context, not from a query, so this record is right only
  // when rendered after the last PAY record. Its fields end at 64 + 37 - 1 = 100.
  static const Record r{"TRL", 100, {
    {   1,  3, B, Literal("TRL"),                                             "Tipo de registro"},
    {   4, 15, Z, Run(&Contexto::qtde_pagamentos),                            "Quantidade de pagamentos"},
    {  19, 15, Z, Run(&Contexto::valor_gerado).Cents(15),                     "Valor total"},
    {  34, 15, Z, Literal("0"),                                               "Zeros"},
    {  49, 15, Z, Run(&Contexto::qtde_pagamentos),                            "Quantidade de pagamentos"},
    {  64, 37, B, Blank(),                                                    "Brancos"},
  }};
  return r;
}

}  // namespace citibank

void LeiauteCitibank::Preparar(Execucao& run) {
  platform::db::Query& itens = run.janela.Q_Arquivo;
  if (itens.IsEmpty()) platform::Abort();
  // VALOR_TOTAL is taken from one row only, so the query is moved to the first one before the
  // read.
  itens.First();
  run.senha.Valor_Esperado = itens.FieldByName("VALOR_TOTAL").AsFloat();
}

void LeiauteCitibank::VerificarItem(Execucao& run) {
  const platform::db::Dataset& item = run.janela.Q_Arquivo;
  // Only titles (TIPO "D") of modality 073 need the branch. CODIGO_FILIAL goes to 446-448, a
  // zero-filled field, where an empty branch would not stand out; the log entry ties the problem
  // to its supplier and title.
  if (item.FieldByName("TIPO").AsString() == "D" && item.FieldByName("MODALIDADE_PAGAMENTO").AsString() == "073" &&
      item.FieldByName("CODIGO_FILIAL").AsString().empty()) {
    run.Gravar_Log_Remessa("Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!",
                           item.FieldByName("CODIGO_FORNECEDOR").AsInteger(),
                           item.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger());
  }
}

void LeiauteCitibank::Escrever(Execucao& run) {
  // A new context for each run, so the sequence, the count and the total start over.
  citibank::Contexto contexto(run.janela);
  platform::db::Query& item = run.janela.Q_Arquivo;
  for (item.First(); !item.Eof(); item.Next()) {
    // Raised before rendering because the record prints it: three items carry 2, 3 and 4.
    contexto.sequencia += 1;
    // Rounded to cents once per item, and the same figure feeds both the trailer total and
    // Valor_Gerado, so the two cannot drift apart through fractions of a cent.
    const Centavos bruto = EmCentavos(item.FieldByName("VALOR_BRUTO").AsFloat());
    run.Escrever(RenderRecord(citibank::RegistroPay(), contexto));
    run.Detalhe();
    contexto.qtde_pagamentos += 1;
    contexto.valor_gerado += bruto;
    // Valor_Gerado is in whole currency units while the context counts cents: 125050 cents add
    // 1250.50. This is the sum to hold against the Valor_Esperado set in Preparar.
    run.senha.Valor_Gerado += static_cast<double>(bruto.valor) / 100;
  }
  // The trailer counts as a control record, not as a detail, and is left out of qtde_pagamentos.
  run.Controle();
  run.Escrever(RenderRecord(citibank::RegistroTrl(), contexto));
}

std::vector<const Record*> LeiauteCitibank::Registros() const {
  // The pointers refer to function-local statics, so the caller must not free them.
  return {&citibank::RegistroPay(), &citibank::RegistroTrl()};
}

std::vector<std::string> LeiauteCitibank::ColunasLidas() const {
  // VALOR_TOTAL is read by Preparar, the other two by VerificarItem.
  return {"CODIGO_FILIAL", "VALOR_TOTAL", "MODALIDADE_PAGAMENTO"};
}

namespace {
// Initialising this constant registers the layout under its name when the program loads; nothing
// else here refers to it. The lambda makes a new object on each call.
const bool kRegistrado = RegistrarLeiaute("citibank", [] { return std::make_unique<LeiauteCitibank>(); });
}  // namespace

}  // namespace kelto::remessa
