// The fixture batches of the Bradesco CNAB240 and Banco do Brasil golden files
// (tests/golden/bradescocnab240/remessa_bradesco.REM and tests/golden/brasil/remessa_brasil.REM),
// on the companies, banks and suppliers of the CNAB240 fixture (cnab240_fixture.h). Each
// worksheet (the .py beside its golden file) lists every value and what the file makes of
// it; a change here changes the expected file, to be worked out again by hand.
#pragma once

#include <algorithm>

#include <cstdint>
#include <string>

#include "tests/plugin/remittance/cnab240_fixture.h"

namespace kelto::testing::cnab240_variantes {

using kelto::testing::Insert;
using kelto::testing::Row;
using platform::sys::Variant;

// Fills an empty schema with one complete payment batch per bank, so that a remittance run has
// everything it reads: company, accounts, suppliers, counters, batch and items. Each of the two
// batch functions starts from the shared base rows, adds the paying account with its parameters
// and the batch, and then sends every payable title through one helper that writes three linked
// rows. Rows are inserted parents first, because the later ones refer to them by key. Both
// functions insert the base themselves, so a database takes one or the other; calling both would
// insert the shared rows twice. Keys are fixed numbers that the tests use in their own SQL.
inline constexpr std::int64_t kPagamentoBradesco = 4001;
// The interrupted-write test spells this key as 4002 in its query instead of using the constant,
// so a new value has to be changed there too.
inline constexpr std::int64_t kPagamentoBrasil = 4002;
// Joins three rows: the account itself, its remittance parameters and the batch it pays. All of
// them must carry the same number.
inline constexpr std::int64_t kContaBradesco = 23;
// The interrupted-write test reads this account's counter with the literal 24, so the two have to
// change together.
inline constexpr std::int64_t kContaBrasil = 24;
// No file was sent before for the payment date: the day's number is 00.
inline constexpr char kNomeArquivo[] = "PG151200";

namespace internal {

// All the fixture's dates fall in December 2026, so days late are a plain subtraction of day
// numbers: a title due on Dec(14) and paid on Dec(17) is 3 days late.
inline Variant Dec(int day) { return Variant(platform::sys::EncodeDate(2026, 12, day)); }

// The payable title of item `item` (title item + 100, modality item + 200), paid by a
// modality at `banco`, and its item in `pagamento`.
inline void InsertItem(platform::db::Connection& db, std::int64_t pagamento, std::int64_t banco, std::int64_t item,
                       std::int64_t fornecedor, Row titulo, Row modalidade) {
  // The title's own columns, and these where it has none of its own.
  const Row padrao = {{"sequencial_titulo_pagar", item + 100},
                      {"codigo_empresa", kelto::testing::cnab240::kEmpresa},
                      {"codigo_fornecedor", fornecedor},
                      {"data_emissao", Dec(1)},
                      {"origem", "P"},
                      {"tipo_desconto", "V"},
                      {"desconto", 0},
                      {"desconto_diario", 0},
                      {"despesas", 0},
                      {"abatimento", 0},
                      {"taxa_boleto", 0}};
  // The title's own values win over the defaults. D801 brings an abatimento of 4.00, so the
  // default 0 is skipped for it, while D802 has none and receives the 0.
  for (const auto& coluna : padrao) {
    // Looks the column up by name in the title's row. Without this test a column given by both
    // sides would appear twice in the same insert.
    const bool propria = std::any_of(titulo.begin(), titulo.end(), [&](const auto& c) { return c.first == coluna.first; });
    // Appending to titulo is harmless to the caller because the row was passed by value. The
    // search above then also sees defaults already added, which changes nothing since no name
    // occurs twice in padrao.
    if (!propria) titulo.push_back(coluna);
  }
  // The title goes in first, since the modality and the item rows below both refer to it as item +
  // 100. Item 702 gives title 802, the key the test uses when it spoils that title's number.
  Insert(db, "kelto_fin.titulo_pagar", titulo);
  // Unlike the title's defaults, these three columns are added without looking for duplicates, so
  // a caller must not pass them in modalidade. The bank here is the one that pays, not the
  // payee's: D701 has 237 in this column and 341 in codigo_banco_fornecedor.
  modalidade.insert(modalidade.begin(), {{"id_titulo_pagar_modalidade", item + 200},
                                         {"sequencial_titulo_pagar", item + 100},
                                         {"codigo_banco_modalidade", banco}});
  // The key item + 200 is also computed by the test's Modalidade helper to aim its updates. If the
  // offset changed only here, those updates would match no row or another item's row, and the
  // intended fault would not reach the item. Columns an item leaves out are not named in the
  // insert at all.
  Insert(db, "kelto_fin.titulo_pagar_modalidade", modalidade);
  // This row puts the title in the batch and says which modality pays it. The item number is
  // stored unshifted, so item 701 links title 801 and modality 901. The two batches use separate
  // number ranges, which keeps the keys apart within each table.
  Insert(db, "kelto_fin.item_pagamento_eletronico",
         {{"sequencial_item_pagamento", item}, {"sequencial_pagamento", pagamento},
          {"sequencial_titulo_pagar", item + 100}, {"id_titulo_pagar_modalidade", item + 200}});
}

// Common start of both batches, called before anything else is inserted because the accounts,
// batches and titles that follow refer to these rows.
inline void InsertBase(platform::db::Connection& db, const std::string& diretorio_remessa) {
  // Banco do Brasil's agency 11 and the group company's account, the destination of transfer T90,
  // come from here; the batch functions only refer to them.
  kelto::testing::cnab240::fixture_internal::InsertCompaniesBanksAndAccounts(db, diretorio_remessa);
  // Items name their payee by supplier code, 501 to 506, and rely on these rows for it.
  kelto::testing::cnab240::fixture_internal::InsertSuppliers(db);
}

}  // namespace internal

// Bank 237 with a version and density of its own (the file ignores them), agency 12,
// account 23 paying batch 4001 of 17/12/2026 (a PIX batch) with items D701-D708.
inline void InsertBradesco(platform::db::Connection& db, const std::string& diretorio_remessa) {
  using internal::Dec;
  using internal::InsertItem;
  // Has to come first: the account, the batch and the titles below carry the company's key, and
  // the titles carry supplier codes.
  internal::InsertBase(db, diretorio_remessa);
  // The account and the batch must belong to the same company as the titles, to which InsertItem
  // gives this same key.
  const std::int64_t empresa = kelto::testing::cnab240::kEmpresa;
  // The bank precedes agency 12, which refers to it by code. It is also the payee's bank in D702,
  // so the batch holds a transfer within the paying bank beside D701's to bank 341.
  Insert(db, "kelto_fin.banco",
         {{"codigo_banco", 237}, {"nome", "Banco Bradesco S.A."}, {"codigo_ispb", "60746948"},
          {"leiaute_pagfor", "CNAB 240"}, {"versao_leiaute_arquivo_pagfor", "84"},
          {"densidade_gravacao_pagfor", "6250"}, {"remessa_pagamento_eletronico", "BRADESCOCNAB240"}});
  // Only the sequence number 12 is used by the account below; the agency's code 3381 and its digit
  // are separate text columns. The test's boleto of Bradesco itself pays an account at this same
  // agency code and digit.
  Insert(db, "kelto_fin.agencia",
         {{"sequencial_agencia", 12}, {"codigo_banco", 237}, {"codigo_agencia", "3381"}, {"digito", "2"},
          {"nome", "Agência Paulista"}});
  // Ties the agency to the company. The number and its check digit are stored apart and as text,
  // as is the agreement code.
  Insert(db, "kelto_fin.conta_corrente",
         {{"sequencial_conta_corrente", kContaBradesco}, {"sequencial_agencia", 12}, {"codigo_empresa", empresa},
          {"numero_conta", "73921"}, {"digito", "6"}, {"nome", "Conta Pagamentos Bradesco"},
          {"codigo_convenio_pagfor", "1234567890123"}});
  // One parameter row for the account, with the folder supplied by the caller instead of a fixed
  // path. Its numero_pagamento is 77, the same as in the batch row below; keep the two equal.
  Insert(db, "kelto_fin.parametro_pagamento_eletronico",
         {{"sequencial_conta_corrente", kContaBradesco}, {"diretorio_arquivo_remessa", diretorio_remessa},
          {"numero_pagamento", 77}, {"sequencial_paga_eletronico", 9}});
  // The batch starts in situacao "A", waiting, and without a nome_arquivo. The tests read both
  // back after a refused or damaged run to prove that nothing was updated, so neither starting
  // value can change alone. The payment date is the day from which lateness is counted.
  Insert(db, "kelto_fin.pagamento_eletronico",
         {{"sequencial_pagamento", kPagamentoBradesco}, {"numero_pagamento", 77}, {"codigo_empresa", empresa},
          {"sequencial_conta_corrente", kContaBradesco}, {"data_pagamento", Dec(17)}, {"situacao", "A"},
          {"tipo", "E"}, {"remessa_pix", 1}});
  // Fixes the batch and the paying bank so that each item states only its own data. Amounts are
  // literals and nothing here calculates them: D705's 321.05 is 320.00 plus 7 days at 0.15, with
  // no discount because its date, the 16th, is past on the 17th. Changing a date or charge means
  // working out valor again.
  const auto item = [&](std::int64_t n, std::int64_t fornecedor, Row titulo, Row modalidade) {
    // The lambda owns both rows, so they are moved on instead of copied; InsertItem then adds its
    // columns to them. The literal 237 must match the bank inserted above.
    InsertItem(db, kPagamentoBradesco, 237, n, fornecedor, std::move(titulo), std::move(modalidade));
  };
  // Payer columns shared by the two PIX items and the boleto, D703 to D705. The other items leave
  // them out.
  const Row pagador = {{"razao_social_pagador", "Metalúrgica Araçá Comércio de Peças Ltda"},
                       {"tipo_pessoa_pagador", "J"}, {"cnpj_cpf_pagador", "23.456.789/0001-95"}};
  // Takes the first row by value, so the constant pagador is copied and can be reused for the next
  // item.
  const auto with = [](Row row, const Row& more) {
    // Joins without looking for repeated columns: the second row must not name a payer column
    // again, or the insert would list it twice.
    row.insert(row.end(), more.begin(), more.end());
    return row;
  };
  // D701: TED to a savings account at another bank.
  item(701, 502, {{"numero_titulo", "NF 9001"}, {"data_vencimento", Dec(17)}, {"data_vencimento_original", Dec(17)},
                  {"multa", 0}, {"mora_diaria", 0}, {"valor", 2500.00}},
       {{"modalidade_pagamento", "41"}, {"finalidade_doc", 20}, {"tipo_documento", "02"}, {"valor", 2500.00},
        {"tipo_conta", "12"}, {"codigo_banco_fornecedor", 341}, {"codigo_agencia_fornecedor", 4410},
        {"digito_agencia_fornecedor", "2"}, {"conta_corrente_fornecedor", "28901"}, {"digito_conta_fornecedor", "5"},
        {"razao_social_favorecido", "Distribuidora Paraná de Alimentos e Bebidas Ltda"},
        {"tipo_pessoa_favorecido", "J"}, {"cnpj_cpf_favorecido", "45.678.123/0001-14"}, {"codigo_compensacao", "18"}});
  // D702: TED to a Bradesco current account, two-character account digit.
  item(702, 501, {{"numero_titulo", "RPA 12/2026"}, {"data_vencimento", Dec(17)}, {"data_vencimento_original", Dec(17)},
                  {"multa", 0}, {"mora_diaria", 0}, {"valor", 730.15}},
       {{"modalidade_pagamento", "41"}, {"finalidade_doc", 20}, {"tipo_documento", "02"}, {"valor", 730.15},
        {"tipo_conta", "01"}, {"codigo_banco_fornecedor", 237}, {"codigo_agencia_fornecedor", 312},
        {"digito_agencia_fornecedor", "7"}, {"conta_corrente_fornecedor", "45678"}, {"digito_conta_fornecedor", "1X"},
        {"razao_social_favorecido", "José Antônio São Tomé"}, {"tipo_pessoa_favorecido", "F"},
        {"cnpj_cpf_favorecido", "381.425.760-07"}, {"codigo_compensacao", "18"}});
  // D703: PIX to an e-mail key.
  item(703, 503, {{"numero_titulo", "NF 1300"}, {"data_vencimento", Dec(17)}, {"data_vencimento_original", Dec(17)},
                  {"multa", 0}, {"mora_diaria", 0}, {"valor", 415.90}},
       with(pagador, {{"modalidade_pagamento", "45"}, {"finalidade_doc", 20}, {"tipo_documento", "02"},
                      {"valor", 415.90}, {"tipo_conta", "CC"}, {"codigo_banco_fornecedor", 104},
                      {"razao_social_favorecido", "Gráfica Müller & Filhos Ltda"}, {"tipo_pessoa_favorecido", "J"},
                      {"cnpj_cpf_favorecido", "56.781.234/0001-78"}, {"tipo_chave", "3"},
                      {"chave_pix", "financeiro@graficamuller.com.br"}}));
  // D704: PIX by QR code.
  item(704, 504, {{"numero_titulo", "DUP 3311"}, {"data_vencimento", Dec(17)}, {"data_vencimento_original", Dec(17)},
                  {"multa", 0}, {"mora_diaria", 0}, {"valor", 88.00}},
       with(pagador, {{"modalidade_pagamento", "47"}, {"finalidade_doc", 20}, {"tipo_documento", "02"},
                      {"valor", 88.00}, {"tipo_conta", "PP"}, {"codigo_banco_fornecedor", 104},
                      {"razao_social_favorecido", "Ferragens Três Irmãos Ltda"}, {"tipo_pessoa_favorecido", "J"},
                      {"cnpj_cpf_favorecido", "67.812.345/0001-10"}, {"tipo_chave", "2"},
                      {"chave_pix", "67812345000110"}, {"pix_qrcode", "QR.FERRAGENS3IRMAOS/0000088"}}));
  // D705: boleto of bank 1 without a document value, paid 7 days late (the CNAB240
  // fixture's D604).
  item(705, 503, {{"numero_titulo", "NF 1207"}, {"data_vencimento", Dec(10)}, {"data_vencimento_original", Dec(10)},
                  {"data_desconto", Dec(16)}, {"desconto", 3.00}, {"desconto_diario", 0.50}, {"multa", 0},
                  {"mora_diaria", 0.15}, {"valor", 320.00}},
       with(pagador, {{"modalidade_pagamento", "31"}, {"finalidade_doc", 20}, {"tipo_documento", "02"},
                      {"valor", 321.05}, {"codigo_banco_fornecedor", 1}, {"digito_codigo_barra", "7"},
                      {"fator_vencimento", 1650}, {"valor_documento", 0}, {"codigo_indice", 9},
                      {"campo_livre", "0000002345678000000120717"}, {"carteira", "17"},
                      {"nosso_numero", "23456780000001207"},
                      {"razao_social_favorecido", "Gráfica Müller & Filhos Ltda"}, {"tipo_pessoa_favorecido", "J"},
                      {"cnpj_cpf_favorecido", "56.781.234/0001-78"}, {"razao_social_sacador", "Luíza Müller Becker"},
                      {"tipo_pessoa_sacador", "F"}, {"cnpj_cpf_sacador", "712.406.398-13"}}));
  // D706: FGTS bill by barcode, naming its contributor.
  item(706, 505, {{"numero_titulo", "FGTS 11/2026"}, {"data_vencimento", Dec(18)}, {"data_vencimento_original", Dec(18)},
                  {"multa", 0}, {"mora_diaria", 0}, {"valor", 2345.67}},
       {{"modalidade_pagamento", "11"}, {"finalidade_doc", 22}, {"tipo_documento", "02"}, {"valor", 2345.67},
        {"codigo_barra_boleto", "85640000023456701792026121800123456700000001"},
        {"razao_social_favorecido", "Caixa Econômica Federal - FGTS"}, {"tipo_pessoa_favorecido", "J"},
        {"data_vencimento_boleto", Dec(18)}, {"data_pagamento_boleto", Dec(17)},
        {"nosso_numero", "GRF0000123456789"}, {"pagamento_fgts", 1}, {"codigo_receita_tributo", "0115"},
        {"tipo_contribuinte", "1"}, {"id_contribuinte", "23.456.789/0001-95"}, {"id_fgts", "1234567890"},
        {"numero_lacre_conect_social", "1234567"}, {"digito_lacre_conect_social", "5"}});
  // D707: DARJ, 3 days late.
  item(707, 506, {{"numero_titulo", "DARJ 2026/0042"}, {"data_vencimento", Dec(14)},
                  {"data_vencimento_original", Dec(14)}, {"multa", 2.00}, {"mora_diaria", 0.40}, {"valor", 980.00}},
       {{"modalidade_pagamento", "21"}, {"finalidade_doc", 22}, {"tipo_documento", "02"}, {"valor", 980.00},
        {"codigo_receita_tributo", "0313"}, {"tipo_contribuinte", "2"}, {"id_contribuinte", "23.456.789/0001-95"},
        {"nome_contribuinte", "Metalúrgica Araçá Comércio de Peças Ltda"}, {"inscricao_estadual", "86.123.45-6"},
        {"exercicio", "112026"}, {"valor_outras_entidades", 0}});
  // D708: GARE-SP ICMS with other entities' charges.
  item(708, 506, {{"numero_titulo", "GARE 11/2026"}, {"data_vencimento", Dec(17)}, {"data_vencimento_original", Dec(17)},
                  {"multa", 0}, {"mora_diaria", 0}, {"valor", 4200.00}},
       {{"modalidade_pagamento", "22"}, {"finalidade_doc", 22}, {"tipo_documento", "02"}, {"valor", 4200.00},
        {"codigo_receita_tributo", "0462"}, {"tipo_contribuinte", "2"}, {"id_contribuinte", "23.456.789/0001-95"},
        {"nome_contribuinte", "Metalúrgica Araçá Comércio de Peças Ltda"}, {"inscricao_estadual", "110.042.490.114"},
        {"codigo_divida_ativa", "1234-5"}, {"numero_parcela_notificacao", "7/12"}, {"exercicio", "112026"},
        {"valor_outras_entidades", 10.50}});
}

// Account 24 at Banco do Brasil (agency 11 of the CNAB240 fixture) paying batch 4002 of
// 17/12/2026 with items D801-D807 and transfer T90.
inline void InsertBrasil(platform::db::Connection& db, const std::string& diretorio_remessa) {
  using internal::Dec;
  using internal::InsertItem;
  // Besides the company and suppliers, this brings the bank and agency of the paying account,
  // which is why no bank or agency is inserted below, unlike in the Bradesco batch.
  internal::InsertBase(db, diretorio_remessa);
  const std::int64_t empresa = kelto::testing::cnab240::kEmpresa;
  // The check digit here is the letter X, which is why the column takes text and not a number.
  Insert(db, "kelto_fin.conta_corrente",
         {{"sequencial_conta_corrente", kContaBrasil}, {"sequencial_agencia", 11}, {"codigo_empresa", empresa},
          {"numero_conta", "33781"}, {"digito", "X"}, {"nome", "Conta Pagamentos Banco do Brasil"},
          {"codigo_convenio_pagfor", "12345"}});
  // The counter starts at 3, and the interrupted-write test expects to read 3 again after the
  // failure. A new starting value has to be carried over to that test.
  Insert(db, "kelto_fin.parametro_pagamento_eletronico",
         {{"sequencial_conta_corrente", kContaBrasil}, {"diretorio_arquivo_remessa", diretorio_remessa},
          {"numero_pagamento", 12}, {"sequencial_paga_eletronico", 3}});
  // remessa_pix is 0 here, against 1 in the Bradesco batch, and no item below carries a PIX key or
  // QR code. The missing nome_arquivo is what the interrupted-write test reads as "-" beside the
  // "A".
  Insert(db, "kelto_fin.pagamento_eletronico",
         {{"sequencial_pagamento", kPagamentoBrasil}, {"numero_pagamento", 12}, {"codigo_empresa", empresa},
          {"sequencial_conta_corrente", kContaBrasil}, {"data_pagamento", Dec(17)}, {"situacao", "A"},
          {"tipo", "E"}, {"remessa_pix", 0}});
  // As in the other batch, valor is worked out by hand. D801 pays 1530.40 - 4.00 + 1.50 + 3 days
  // at 0.25 = 1528.65, and D804 pays 320.00 + 7 days at 0.15 = 321.05. Both count the days from
  // the original due date, the 14th and the 10th, not from the later data_vencimento; counted from
  // the 11th, D804 would come to 320.90.
  const auto item = [&](std::int64_t n, std::int64_t fornecedor, Row titulo, Row modalidade) {
    InsertItem(db, kPagamentoBrasil, 1, n, fornecedor, std::move(titulo), std::move(modalidade));
  };
  // T90: transfer to the group company's account at Banco do Brasil.
  Insert(db, "kelto_fin.item_pagamento_transferencia",
         {{"id_item_pagamento_transf", 90}, {"sequencial_pagamento", kPagamentoBrasil},
          {"sequencial_conta_destino", kelto::testing::cnab240::kContaGrupo}, {"documento", "TRF-2026-0090"},
          {"complemento", "Aporte"}, {"valor", 750.00}, {"modalidade_pagamento", "01"}, {"finalidade_doc", "20"},
          {"tipo_doc", "01"}, {"tipo_conta", "CC"}});
  // D801: credit in an account at Banco do Brasil, 3 days late (the CNAB240 fixture's D601).
  item(801, 501, {{"numero_titulo", "4521-1"}, {"data_vencimento", Dec(16)}, {"data_vencimento_original", Dec(14)},
                  {"abatimento", 4.00}, {"multa", 1.50}, {"mora_diaria", 0.25}, {"valor", 1530.40}},
       {{"modalidade_pagamento", "01"}, {"finalidade_doc", 20}, {"tipo_documento", "01"}, {"valor", 1528.65},
        {"tipo_conta", "CC"}, {"codigo_banco_fornecedor", 1}, {"codigo_agencia_fornecedor", 312},
        {"digito_agencia_fornecedor", "7"}, {"conta_corrente_fornecedor", "45678"}, {"digito_conta_fornecedor", "1X"},
        {"razao_social_favorecido", "José Antônio São Tomé"}, {"tipo_pessoa_favorecido", "F"},
        {"cnpj_cpf_favorecido", "381.425.760-07"}, {"codigo_compensacao", "18"}});
  // D802: a TED below 5,000.00 in document value and payment: sent as a DOC ("700").
  item(802, 502, {{"numero_titulo", "NF 88124"}, {"data_vencimento", Dec(17)}, {"data_vencimento_original", Dec(17)},
                  {"multa", 0}, {"mora_diaria", 0}, {"valor", 4999.99}},
       {{"modalidade_pagamento", "03"}, {"finalidade_doc", 20}, {"tipo_documento", "02"}, {"valor", 4999.99},
        {"valor_documento", 4999.99}, {"tipo_conta", "CC"}, {"codigo_banco_fornecedor", 341},
        {"codigo_agencia_fornecedor", 4410}, {"digito_agencia_fornecedor", "2"}, {"conta_corrente_fornecedor", "28901"},
        {"digito_conta_fornecedor", "5"}, {"razao_social_favorecido", "Distribuidora Paraná de Alimentos e Bebidas Ltda"},
        {"tipo_pessoa_favorecido", "J"}, {"cnpj_cpf_favorecido", "45.678.123/0001-14"},
        {"codigo_compensacao", "018"}});
  // D803: the same with a payment of 5,000.00: stays a TED ("018").
  item(803, 504, {{"numero_titulo", "DUP 3312"}, {"data_vencimento", Dec(17)}, {"data_vencimento_original", Dec(17)},
                  {"multa", 0}, {"mora_diaria", 0}, {"valor", 5000.00}},
       {{"modalidade_pagamento", "03"}, {"finalidade_doc", 20}, {"tipo_documento", "02"}, {"valor", 5000.00},
        {"valor_documento", 4999.99}, {"tipo_conta", "CC"}, {"codigo_banco_fornecedor", 104},
        {"codigo_agencia_fornecedor", 987}, {"digito_agencia_fornecedor", "6"}, {"conta_corrente_fornecedor", "11223"},
        {"digito_conta_fornecedor", "4"}, {"razao_social_favorecido", "Ferragens Três Irmãos Ltda"},
        {"tipo_pessoa_favorecido", "J"}, {"cnpj_cpf_favorecido", "67.812.345/0001-10"},
        {"codigo_compensacao", "018"}});
  // D804: boleto without a document value, due 11/12 (originally 10/12), service 98.
  item(804, 503, {{"numero_titulo", "NF 1208"}, {"data_vencimento", Dec(11)}, {"data_vencimento_original", Dec(10)},
                  {"data_desconto", Dec(16)}, {"desconto", 3.00}, {"desconto_diario", 0.50}, {"multa", 0},
                  {"mora_diaria", 0.15}, {"valor", 320.00}},
       {{"modalidade_pagamento", "31"}, {"finalidade_doc", 98}, {"tipo_documento", "02"}, {"valor", 321.05},
        {"codigo_banco_fornecedor", 1}, {"digito_codigo_barra", "7"}, {"fator_vencimento", 1650},
        {"valor_documento", 0}, {"codigo_indice", 9}, {"campo_livre", "0000002345678000000120717"},
        {"carteira", "17"}, {"nosso_numero", "23456780000001207"},
        {"razao_social_favorecido", "Gráfica Müller & Filhos Ltda"}, {"tipo_pessoa_favorecido", "J"},
        {"cnpj_cpf_favorecido", "56.781.234/0001-78"},
        {"razao_social_pagador", "Metalúrgica Araçá Comércio de Peças Ltda"}, {"tipo_pessoa_pagador", "J"},
        {"cnpj_cpf_pagador", "23.456.789/0001-95"}});
  // D805: FGTS bill by barcode (the Bradesco fixture's D706), its bill dates other than the
  // title's due date and the batch's payment date.
  item(805, 505, {{"numero_titulo", "FGTS 11/2026"}, {"data_vencimento", Dec(18)}, {"data_vencimento_original", Dec(18)},
                  {"multa", 0}, {"mora_diaria", 0}, {"valor", 2345.67}},
       {{"modalidade_pagamento", "11"}, {"finalidade_doc", 22}, {"tipo_documento", "02"}, {"valor", 2345.67},
        {"codigo_barra_boleto", "85640000023456701792026121800123456700000001"},
        {"razao_social_favorecido", "Caixa Econômica Federal - FGTS"}, {"tipo_pessoa_favorecido", "J"},
        {"data_vencimento_boleto", Dec(21)}, {"data_pagamento_boleto", Dec(18)},
        {"nosso_numero", "GRF0000123456789"}, {"pagamento_fgts", 1}, {"codigo_receita_tributo", "0115"},
        {"tipo_contribuinte", "1"}, {"id_contribuinte", "23.456.789/0001-95"}, {"id_fgts", "1234567890"},
        {"numero_lacre_conect_social", "1234567"}, {"digito_lacre_conect_social", "5"}});
  // D806: DARF 3 days late with a reference number (the CNAB240 fixture's D606).
  item(806, 506, {{"numero_titulo", "DARF 5952 11/2026"}, {"data_vencimento", Dec(14)},
                  {"data_vencimento_original", Dec(14)}, {"multa", 3.14}, {"mora_diaria", 0.40}, {"valor", 1500.00}},
       {{"modalidade_pagamento", "16"}, {"finalidade_doc", 22}, {"tipo_documento", "02"}, {"valor", 1500.00},
        {"codigo_receita_tributo", "5952"}, {"tipo_contribuinte", "2"}, {"id_contribuinte", "23.456.789/0001-95"},
        {"nome_contribuinte", "Metalúrgica Araçá Comércio de Peças Ltda"}, {"exercicio", "30112026"},
        {"numero_referencia_tributo", "4471"}, {"valor_outras_entidades", 0.30}});
  // D807: GARE-SP DR without debt or instalment numbers.
  item(807, 506, {{"numero_titulo", "GARE DR 11/2026"}, {"data_vencimento", Dec(17)},
                  {"data_vencimento_original", Dec(17)}, {"multa", 0}, {"mora_diaria", 0}, {"valor", 612.34}},
       {{"modalidade_pagamento", "23"}, {"finalidade_doc", 22}, {"tipo_documento", "02"}, {"valor", 612.34},
        {"codigo_receita_tributo", "631"}, {"tipo_contribuinte", "2"}, {"id_contribuinte", "23.456.789/0001-95"},
        {"nome_contribuinte", "Metalúrgica Araçá Comércio de Peças Ltda"}, {"inscricao_estadual", "110.042.490.114"},
        {"exercicio", "112026"}, {"valor_outras_entidades", 0}});
}

}  // namespace kelto::testing::cnab240_variantes
