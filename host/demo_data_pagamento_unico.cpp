// Demo batches 9 (Bradesco Pag-For), 10 (Unibanco) and 11 (Safra): one item of every kind
// of record and modality family each layout writes, with the demo's suppliers, valid
// documents, accented names and cents.
#include "host/demo_data_pagamento_unico.h"

#include <cstdint>
#include <string>
#include <utility>

#include "host/host_database.h"
#include "host/insert_row.h"
#include "host/payment_windows.h"
#include "platform/sys/datetime.h"
#include "platform/sys/variant.h"

namespace host {
namespace {

using platform::db::Connection;
using platform::sys::Variant;

// Every date written here goes through this helper, so the whole demo lives in December 2026 and
// callers pass only a day from 1 to 31. Batches pay on day 16, and titles due on 14, 16, 17 or 18
// fall before, on or after it.
Variant Dia(int day) { return Variant(platform::sys::EncodeDate(2026, 12, day)); }

// Each number serves as the key of both the paying account and its agency row, because
// ContaPagadora writes the same value into the two tables. They must stay distinct from each other
// and from kContaFolha.
constexpr std::int64_t kContaPagFor = 90;
constexpr std::int64_t kContaUnibanco = 91;
constexpr std::int64_t kContaSafra = 92;
constexpr std::int64_t kContaFolha = 2;  // the demo's payroll account, destination of the transfers

// Makes db_dir absolute before joining, so the stored path doesn't depend on the working directory
// of whoever reads it later. A folder that already exists is left as it is, which matters because
// the three accounts share the same remessa and retorno folders. A folder that can't be created
// raises a filesystem exception and stops the load.
std::string Pasta(const std::filesystem::path& db_dir, const char* nome) {
  const std::filesystem::path pasta = (std::filesystem::absolute(db_dir) / nome).lexically_normal();
  std::filesystem::create_directories(pasta);
  // Joining an empty name adds the trailing separator, so a file name can be appended directly to
  // the stored text.
  return (pasta / "").string();
}

// Writes the agency, then the account that points to it, then the account's electronic payment
// parameters, so each row refers only to rows already inserted. Agency codes and account numbers
// are text here, which keeps leading zeros such as those of 0123 and 0045.
void ContaPagadora(Connection& c, const std::filesystem::path& db_dir, std::int64_t conta, std::int64_t banco,
                   const char* agencia, const char* digito_agencia, const char* numero, const char* digito,
                   const char* nome, const char* identificacao, const char* complementar) {
  InsertRow(c, "kelto_fin.agencia", {{"sequencial_agencia", conta}, {"codigo_banco", banco},
                                     {"codigo_agencia", agencia}, {"digito", digito_agencia},
                                     {"nome", "Agência Paulista"}});
  InsertRow(c, "kelto_fin.conta_corrente",
            {{"sequencial_conta_corrente", conta}, {"sequencial_agencia", conta}, {"codigo_empresa", kDemoEmpresa},
             {"numero_conta", numero}, {"digito", digito}, {"nome", nome}});
  // Both folder columns are filled through Pasta, so inserting the parameters also creates the
  // directories on disk.
  InsertRow(c, "kelto_fin.parametro_pagamento_eletronico",
            {{"sequencial_conta_corrente", conta}, {"diretorio_arquivo_remessa", Pasta(db_dir, "remessa")},
             {"diretorio_arquivo_retorno", Pasta(db_dir, "retorno")}, {"identificacao_empresa", identificacao},
             {"conta_complementar", complementar}, {"quantidade_aprovacao", 1}, {"sequencial_paga_eletronico", 0},
             {"codigo_historico_bancario", 1}, {"codigo_especie_movimento", 1}, {"codigo_tipo_baixa", 1}});
}

// Inserts the batch header, which has to precede its items because they carry its number. The
// payment day 16 is repeated as a plain number in Titulo's lateness calculation, so the two must
// change together.
void Lote(Connection& c, std::int64_t lote, std::int64_t conta) {
  InsertRow(c, "kelto_fin.pagamento_eletronico",
            {{"sequencial_pagamento", lote}, {"numero_pagamento", lote}, {"codigo_empresa", kDemoEmpresa},
             {"sequencial_conta_corrente", conta}, {"data_pagamento", Dia(16)}, {"situacao", kBatchWaiting},
             {"tipo", "E"}, {"remessa_pix", 0}});
}

// A payable title 10000 + n of `fornecedor`, its modality n at `banco` and its item n of
// batch `lote`. The title is due `vencimento` (December 2026), fined `multa` and charged
// `mora` a day when late.
void Titulo(Connection& c, std::int64_t lote, std::int64_t banco, std::int64_t n, std::int64_t fornecedor,
            const char* numero, int vencimento, double valor, double multa, double mora, Row modalidade) {
  // The number n keys the modality and the item as well as the title, so it must be unique across
  // all batches, not just within one. Each batch keeps its own range: 90xx, 91xx and 92xx, giving
  // titles 190xx, 191xx and 192xx.
  const std::int64_t titulo = 10000 + n;
  // The title keeps the face value in valor, with the fine and daily interest in their own
  // columns. The amount actually paid goes only into the modality row below.
  InsertRow(c, "kelto_fin.titulo_pagar",
            {{"sequencial_titulo_pagar", titulo}, {"codigo_empresa", kDemoEmpresa}, {"codigo_fornecedor", fornecedor},
             {"numero_titulo", numero}, {"numero_titulo_banco", numero}, {"data_emissao", Dia(1)},
             {"data_vencimento", Dia(vencimento)}, {"data_vencimento_original", Dia(vencimento)},
             {"tipo_desconto", "V"}, {"desconto", 0.0}, {"desconto_diario", 0.0}, {"despesas", 0.0},
             {"abatimento", 0.0}, {"multa", multa}, {"mora_diaria", mora}, {"taxa_boleto", 0.0}, {"valor", valor},
             {"origem", "N"}});
  // What is paid: the value, plus the fine and the interest when the title is late.
  const int atraso = 16 - vencimento;
  // The fine counts once and the interest once per day late. Item 9004 is due on day 14, so atraso
  // is 2 and it pays 3120.55 + 62.41 + 2 * 1.04 = 3185.04. A title due on day 16 or later gives
  // zero or a negative atraso and pays its plain value.
  const double pago = atraso > 0 ? valor + multa + mora * atraso : valor;
  // Adding 0.5 before the cast rounds to whole cents, since the cast alone would drop the fraction
  // and binary doubles can land just under a cent. This works for amounts that aren't negative, as
  // all of these are.
  Row m = {{"id_titulo_pagar_modalidade", n}, {"sequencial_titulo_pagar", titulo}, {"codigo_banco_modalidade", banco},
           {"valor", static_cast<double>(static_cast<std::int64_t>(pago * 100 + 0.5)) / 100}};
  // The caller's columns follow the four common ones with no check for repeats, so modalidade must
  // not name any of those four again. The row was passed by value, so moving its entries out
  // leaves the caller's data alone.
  for (auto& coluna : modalidade) m.push_back(std::move(coluna));
  InsertRow(c, "kelto_fin.titulo_pagar_modalidade", m);
  // The item ties the three together: the batch that pays, the title being paid and the modality
  // that says how. It goes last because it refers to all of them.
  InsertRow(c, "kelto_fin.item_pagamento_eletronico",
            {{"sequencial_item_pagamento", n}, {"sequencial_pagamento", lote}, {"sequencial_titulo_pagar", titulo},
             {"id_titulo_pagar_modalidade", n}});
}

// A transfer between own accounts has no title or modality row, so its payment details sit on the
// item itself. Its ids, 901 and 902, form a separate series from the n of Titulo. The modality
// code is passed in because each bank's layout has its own: 01 for Pag-For, CC for Safra.
void Transferencia(Connection& c, std::int64_t id, std::int64_t lote, const char* modalidade, double valor) {
  InsertRow(c, "kelto_fin.item_pagamento_transferencia",
            {{"id_item_pagamento_transf", id}, {"sequencial_pagamento", lote}, {"sequencial_conta_destino", kContaFolha},
             {"documento", "TRANSF-2026-12-016"}, {"complemento", "Provisão férias"}, {"valor", valor},
             {"modalidade_pagamento", modalidade}, {"finalidade_doc", "01"}, {"tipo_doc", "01"}, {"tipo_conta", "CC"}});
}

// Beneficiary columns kept apart so that several items can share them through Com, which works on
// a copy and leaves these constants unchanged.
const Row kFavorecidoJose = {{"razao_social_favorecido", "José Antônio da Conceição"},
                             {"tipo_pessoa_favorecido", "F"}, {"cnpj_cpf_favorecido", "529.982.247-25"}};
const Row kFavorecidoPapelaria = {{"razao_social_favorecido", "Papelaria Ação & Cia Ltda"},
                                  {"tipo_pessoa_favorecido", "J"}, {"cnpj_cpf_favorecido", "34.567.890/0001-30"}};

// Appends b after a without merging, so a column present in both would appear twice in the result.
// The first argument is taken by value, which lets a shared constant be passed directly.
Row Com(Row a, const Row& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Batch 9, Bradesco Pag-For: credit in a Bradesco account, DOC to another bank, a Bradesco
// boleto, a boleto of another bank paid late, an authorised-debit collection, a transfer.
void LotePagFor(Connection& c) {
  // In the calls below, 237 is the paying bank, stored in codigo_banco_modalidade. The
  // beneficiary's bank is the separate codigo_banco_fornecedor, and comparing the two tells a
  // payment inside Bradesco from one to another bank.
  Lote(c, 9, kContaPagFor);
  Titulo(c, 9, 237, 9001, 102, "118-26", 16, 2750.40, 0, 0,
         {{"modalidade_pagamento", "01"}, {"descricao_modalidade", "Crédito em conta corrente"},
          {"tipo_documento", "01"}, {"tipo_conta", "CC"}, {"codigo_banco_fornecedor", 237},
          {"codigo_agencia_fornecedor", 3381}, {"digito_agencia_fornecedor", "6"},
          {"conta_corrente_fornecedor", "77120"}, {"digito_conta_fornecedor", "3"}});
  Titulo(c, 9, 237, 9002, 101, "NF 55120", 17, 8430.00, 0, 0,
         {{"modalidade_pagamento", "03"}, {"descricao_modalidade", "DOC/TED"}, {"tipo_documento", "02"},
          {"finalidade_doc", 1}, {"tipo_conta", "01"}, {"campo_livre", "C"}, {"codigo_banco_fornecedor", 341},
          {"codigo_agencia_fornecedor", 912}, {"digito_agencia_fornecedor", "0"},
          {"conta_corrente_fornecedor", "55120"}, {"digito_conta_fornecedor", "4"}});
  // The free field repeats sibling columns: agency 3381, carteira 09, nosso_numero 00000012399,
  // account 0045678 and a closing 0. Changing one of those columns means rebuilding campo_livre,
  // and the barcode check digit with it.
  Titulo(c, 9, 237, 9003, 103, "NF 88290", 18, 1245.90, 0, 0,
         Com(kFavorecidoPapelaria,
             {{"modalidade_pagamento", "31"}, {"descricao_modalidade", "Boleto"}, {"tipo_documento", "02"},
              {"codigo_banco_fornecedor", 237}, {"codigo_agencia_fornecedor", 3381},
              {"digito_agencia_fornecedor", "6"}, {"conta_corrente_fornecedor", "0045678"},
              {"digito_conta_fornecedor", "2"}, {"carteira", "09"}, {"nosso_numero", "00000012399"},
              {"campo_livre", "3381090000001239900456780"}, {"digito_codigo_barra", "4"}, {"fator_vencimento", 1664},
              {"valor_documento", 1245.90}, {"codigo_indice", 9}}));
  // The late case of this batch. valor_documento stays at the face value 3120.55 while the
  // modality's valor becomes 3185.04, so the two differ here on purpose. The due factor moves one
  // per day: 1660 for day 14 against 1664 for the boleto due on day 18.
  Titulo(c, 9, 237, 9004, 104, "DUP 7781/2", 14, 3120.55, 62.41, 1.04,
         {{"modalidade_pagamento", "31"}, {"descricao_modalidade", "Boleto"}, {"tipo_documento", "02"},
          {"codigo_banco_fornecedor", 341}, {"campo_livre", "1090077812345678912345000"},
          {"digito_codigo_barra", "7"}, {"fator_vencimento", 1660}, {"valor_documento", 3120.55},
          {"codigo_indice", 9}});
  // Unlike the two boletos above, this collection carries neither a due factor nor a document
  // value.
  Titulo(c, 9, 237, 9005, 105, "CONTA 11/2026", 18, 318.45, 0, 0,
         {{"modalidade_pagamento", "30"}, {"descricao_modalidade", "Débito autorizado"}, {"tipo_documento", "02"},
          {"codigo_banco_fornecedor", 341}, {"campo_livre", "0000318450012345678900001"},
          {"digito_codigo_barra", "2"}, {"moeda", "9"}, {"reconhecimento_divida", "S"},
          {"codigo_rastreamento", "DDA20261200318450"}});
  Transferencia(c, 901, 9, "01", 15000.00);
}

// Batch 10, Unibanco: one item of each modality the layout writes (01 to 07, 30, 31).
void LoteUnibanco(Connection& c) {
  // Items 9101 to 9109 follow the modality codes in order, and each one carries a
  // codigo_compensacao, either directly or through contribuinte.
  Lote(c, 10, kContaUnibanco);
  Titulo(c, 10, 409, 9101, 102, "RPA-119/26", 16, 1980.00, 0, 0,
         Com(kFavorecidoJose, {{"modalidade_pagamento", "01"}, {"descricao_modalidade", "Crédito em conta"},
                               {"finalidade_doc", 1}, {"codigo_compensacao", "5"}, {"codigo_banco_fornecedor", 237},
                               {"codigo_agencia_fornecedor", 3381}, {"digito_agencia_fornecedor", "6"},
                               {"conta_corrente_fornecedor", "77120"}, {"digito_conta_fornecedor", "3"}}));
  Titulo(c, 10, 409, 9102, 103, "NF 88291", 16, 642.18, 0, 0,
         Com(kFavorecidoPapelaria, {{"modalidade_pagamento", "02"}, {"descricao_modalidade", "DOC Unibanco"},
                                    {"finalidade_doc", 3}, {"codigo_compensacao", "7"},
                                    {"codigo_banco_fornecedor", 409}, {"codigo_agencia_fornecedor", 123},
                                    {"digito_agencia_fornecedor", "0"}, {"conta_corrente_fornecedor", "998877"},
                                    {"digito_conta_fornecedor", "1"}}));
  Titulo(c, 10, 409, 9103, 101, "OC 4471", 17, 5200.00, 0, 0,
         {{"modalidade_pagamento", "03"}, {"descricao_modalidade", "Ordem de crédito"}, {"codigo_compensacao", "1"},
          {"codigo_banco_fornecedor", 409}, {"codigo_agencia_fornecedor", 123}, {"digito_agencia_fornecedor", "0"},
          {"conta_corrente_fornecedor", "445566"}, {"digito_conta_fornecedor", "2"},
          {"razao_social_favorecido", "Distribuidora Irmãos Gonçalves Ltda"}, {"tipo_pessoa_favorecido", "J"},
          {"cnpj_cpf_favorecido", "23.456.789/0001-95"}});
  // A payment order names the bank, the agency and the beneficiary but no account, unlike the
  // credits above.
  Titulo(c, 10, 409, 9104, 104, "NF 33012", 16, 870.00, 0, 0,
         {{"modalidade_pagamento", "04"}, {"descricao_modalidade", "Ordem de pagamento"}, {"finalidade_doc", 1},
          {"codigo_compensacao", "1"}, {"codigo_banco_fornecedor", 409}, {"codigo_agencia_fornecedor", 123},
          {"razao_social_favorecido", "Metalúrgica Três Irmãos S.A."}, {"tipo_pessoa_favorecido", "J"},
          {"cnpj_cpf_favorecido", "45.678.901/0001-75"}});
  // Taxpayer columns common to the three tax items that follow. It already holds
  // codigo_compensacao and finalidade_doc, so those items must not list them again.
  const Row contribuinte = {{"id_contribuinte", "12.345.678/0001-95"},
                            {"nome_contribuinte", "Kelto Demonstração Indústria e Comércio Ltda"},
                            {"codigo_compensacao", "1"}, {"finalidade_doc", 1}};
  Titulo(c, 10, 409, 9105, 106, "DARF 2089 11/2026", 16, 2318.77, 0, 0,
         Com(contribuinte, {{"modalidade_pagamento", "05"}, {"descricao_modalidade", "DARF simples"},
                            {"codigo_receita_tributo", "6106"}, {"exercicio", "30112026"},
                            {"valor_receita_bruta_acumulada", 96500.00}}));
  Titulo(c, 10, 409, 9106, 106, "DARF 5952 11/2026", 16, 1402.36, 0, 0,
         Com(contribuinte, {{"modalidade_pagamento", "06"}, {"descricao_modalidade", "DARF"},
                            {"codigo_receita_tributo", "5952"}, {"tipo_contribuinte", "2"},
                            {"numero_referencia_tributo", "0123456789"}, {"exercicio", "30112026"}}));
  // The period here is month and year only, 112026, where the two DARF items also carry the day,
  // 30112026.
  Titulo(c, 10, 409, 9107, 107, "GPS 2100 11/2026", 16, 3985.12, 0, 0,
         Com(contribuinte, {{"modalidade_pagamento", "07"}, {"descricao_modalidade", "GPS"}, {"tipo_documento", "1"},
                            {"codigo_receita_tributo", "2100"}, {"exercicio", "112026"}}));
  // Due on day 14, so it is two days late and pays 411.30 + 8.23 + 2 * 0.14 = 419.81, while
  // valor_documento keeps 411.30.
  Titulo(c, 10, 409, 9108, 105, "CONTA 12/2026", 14, 411.30, 8.23, 0.14,
         Com(kFavorecidoPapelaria, {{"modalidade_pagamento", "30"}, {"descricao_modalidade", "Cobrança Unibanco"},
                                    {"codigo_compensacao", "1"}, {"codigo_banco_fornecedor", 409},
                                    {"nosso_numero", "7788990"}, {"campo_livre", "0007788990123456789012345"},
                                    {"valor_documento", 411.30}}));
  Titulo(c, 10, 409, 9109, 104, "DUP 7782/1", 18, 2204.10, 0, 0,
         {{"modalidade_pagamento", "31"}, {"descricao_modalidade", "Boleto"}, {"finalidade_doc", 1},
          {"codigo_compensacao", "1"}, {"codigo_banco_fornecedor", 341}, {"codigo_agencia_fornecedor", 912},
          {"conta_corrente_fornecedor", "77821"}, {"campo_livre", "1090077822345678912345000"},
          {"digito_codigo_barra", "5"}, {"fator_vencimento", 1664}, {"valor_documento", 2204.10},
          {"nosso_numero", "10977822345"}, {"razao_social_favorecido", "Metalúrgica Três Irmãos S.A."},
          {"tipo_pessoa_favorecido", "J"}, {"cnpj_cpf_favorecido", "45.678.901/0001-75"}});
}

// Batch 11, Safra: a TED, a DOC, a cheque, a boleto paid late, a transfer.
void LoteSafra(Connection& c) {
  // Safra's modality codes are letters where the other two batches use two digits, and each title
  // item also has an indicativo_forma_pagamento: 1 for TED and DOC, 2 for the cheque, 3 for the
  // boleto.
  Lote(c, 11, kContaSafra);
  Titulo(c, 11, 422, 9201, 102, "RPA-120/26", 16, 1520.00, 0, 0,
         {{"modalidade_pagamento", "TED"}, {"descricao_modalidade", "TED"}, {"tipo_documento", "RPA"},
          {"indicativo_forma_pagamento", "1"}, {"codigo_banco_fornecedor", 341}, {"codigo_agencia_fornecedor", 912},
          {"digito_agencia_fornecedor", "0"}, {"conta_corrente_fornecedor", "45678"},
          {"digito_conta_fornecedor", "7"}});
  Titulo(c, 11, 422, 9202, 101, "NF 55121", 17, 980.35, 0, 0,
         {{"modalidade_pagamento", "DOC"}, {"descricao_modalidade", "DOC"}, {"tipo_documento", "NF"},
          {"indicativo_forma_pagamento", "1"}, {"codigo_banco_fornecedor", 1}, {"codigo_agencia_fornecedor", 452},
          {"digito_agencia_fornecedor", "9"}, {"conta_corrente_fornecedor", "45120"},
          {"digito_conta_fornecedor", "7"}});
  // A cheque needs no destination, so no bank, agency or account column is given.
  Titulo(c, 11, 422, 9203, 103, "NF 88292", 16, 310.00, 0, 0,
         {{"modalidade_pagamento", "CHQ"}, {"descricao_modalidade", "Cheque"}, {"tipo_documento", "NF"},
          {"indicativo_forma_pagamento", "2"}});
  // This item stores the barcode whole instead of as separate free field, digit and factor
  // columns. The code contains the factor 1660 and the amount 0000189000, which must agree with
  // due day 14 and valor_documento 1890.00. Being two days late, it pays 1890.00 + 37.80 + 2 *
  // 0.63 = 1929.06.
  Titulo(c, 11, 422, 9204, 104, "DUP 7783/1", 14, 1890.00, 37.80, 0.63,
         {{"modalidade_pagamento", "COB"}, {"descricao_modalidade", "Cobrança"}, {"tipo_documento", "DP"},
          {"indicativo_forma_pagamento", "3"}, {"codigo_banco_fornecedor", 341}, {"valor_documento", 1890.00},
          {"nosso_numero", "10977833456"}, {"codigo_barra_boleto", "34197166000001890001090077833456789123450000"}});
  Transferencia(c, 902, 11, "CC", 7500.00);
}

}  // namespace

// Inserts banks first, then paying accounts, then batches, because each step uses the keys of the
// one before. Bank 237, suppliers 101 to 107 and the payroll account are referred to but not
// inserted here, so they belong to the demo data loaded beforehand. All keys are constants, so a
// second call on the same database would repeat them.
void InsertDemoPagamentoUnico(Connection& c, const std::filesystem::path& db_dir) {
  InsertRow(c, "kelto_fin.banco", {{"codigo_banco", 409}, {"nome", "Unibanco - União de Bancos Brasileiros S.A."},
                                   {"codigo_ispb", "33700394"}, {"leiaute_pagfor", "CNAB 320"},
                                   {"remessa_pagamento_eletronico", "UNIBANCO"}});
  InsertRow(c, "kelto_fin.banco", {{"codigo_banco", 422}, {"nome", "Banco Safra S.A."}, {"codigo_ispb", "58160789"},
                                   {"leiaute_pagfor", "CNAB 400"}, {"remessa_pagamento_eletronico", "SAFRA"}});
  // The accounts come before any batch because Lote stores the account key, and these calls also
  // create the remessa and retorno folders under db_dir.
  ContaPagadora(c, db_dir, kContaPagFor, 237, "3381", "6", "102030", "4", "Conta Pag-For Bradesco", "4471", "1234567");
  ContaPagadora(c, db_dir, kContaUnibanco, 409, "0123", "0", "456789", "0", "Conta Movimento Unibanco", "", "");
  ContaPagadora(c, db_dir, kContaSafra, 422, "0045", "1", "987654", "3", "Conta Movimento Safra", "55123", "");
  LotePagFor(c);
  LoteUnibanco(c);
  LoteSafra(c);
}

}  // namespace host
