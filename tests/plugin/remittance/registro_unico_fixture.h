// The fixture batches of the one-record-per-payment layouts' golden files
// (tests/golden/pagamento_unico/): one company paying through three accounts, one per bank
// (237 Bradesco Pag-For, 409 Unibanco, 422 Safra), each with a small batch whose items
// cover the layout's kinds of detail record and carry one edge each. The worksheets beside
// the golden files list every value and what the file makes of it; a change here changes
// the expected files, to be worked out again by hand.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/connection.h"
#include "platform/sys/datetime.h"
#include "platform/sys/variant.h"
#include "tests/support/insert_row.h"

namespace kelto::testing::registro_unico {

using platform::sys::Variant;

// These ids tie the rows together: the company owns the three paying accounts and the three
// batches, and the golden test picks its batch by the kPagamento constants.
inline constexpr std::int64_t kEmpresa = 7;
inline constexpr std::int64_t kPagamentoBradesco = 4001;
inline constexpr std::int64_t kPagamentoUnibanco = 4002;
inline constexpr std::int64_t kPagamentoSafra = 4003;
// Today 15/12, the first file for the payment date 17/12.
inline constexpr char kNomeArquivo[] = "PG151200";

// The workstation's clock: 15/12/2026 10:30:00, two days before the payment.
inline platform::sys::DateTime Agora() { return platform::sys::EncodeDateTime({2026, 12, 15}, {10, 30, 0, 0}); }

namespace fixture_internal {

using kelto::testing::Insert;
using kelto::testing::Row;

// Dates are given as a day of December 2026, so lateness can be read against the payment day:
// Dec(10) is 7 days before Dec(17), Dec(15) is 2 days before it.
inline Variant Dec(int day) { return Variant(platform::sys::EncodeDate(2026, 12, day)); }

// Rows go in from the referred to the referring: companies, banks, branches, accounts, then the
// settings and batches that name an account. A new account needs its branch first, and a paying
// account also needs a settings row and a batch.
inline void InsertCompaniesBanksAndAccounts(platform::db::Connection& db, const std::string& diretorio) {
  Insert(db, "kelto_fis.empresa",
         {{"codigo_empresa", kEmpresa}, {"razao_social", "Metalúrgica Araçá Comércio de Peças Ltda"},
          {"tipo_pessoa", "J"}, {"cgc", "23.456.789/0001-95"}, {"endereco", "Alameda Santos"}, {"numero", "1830"},
          {"cidade", "São Paulo"}, {"uf", "SP"}, {"cep", "01418-100"}});
  // A second company, there to own account 34, the destination of both transfers. No batch is paid
  // on its behalf.
  Insert(db, "kelto_fis.empresa",
         {{"codigo_empresa", 8}, {"razao_social", "Araçá Logística Ltda"}, {"tipo_pessoa", "J"},
          {"cgc", "34.567.812/0001-35"}, {"cidade", "Jundiaí"}, {"uf", "SP"}, {"cep", "13213-080"}});
  // Bradesco registered for its CNAB240 layout: the Pag-For file is still measured as 500
  // characters, its layout's own length.
  Insert(db, "kelto_fin.banco", {{"codigo_banco", 237}, {"nome", "Banco Bradesco S.A."}, {"codigo_ispb", "60746948"},
                                 {"leiaute_pagfor", "CNAB 240"}});
  // Here the registered layout agrees with the file: 320 characters for Unibanco, and 400 for
  // Safra below, the same widths the golden test expects.
  Insert(db, "kelto_fin.banco", {{"codigo_banco", 409}, {"nome", "Unibanco"}, {"codigo_ispb", "33700394"},
                                 {"leiaute_pagfor", "CNAB 320"}});
  Insert(db, "kelto_fin.banco", {{"codigo_banco", 422}, {"nome", "Banco Safra S.A."}, {"codigo_ispb", "58160789"},
                                 {"leiaute_pagfor", "CNAB 400"}});
  // Bank 341 has no branch or account in the fixture. It only appears as a supplier's bank, in
  // items 712, 721 and 723.
  Insert(db, "kelto_fin.banco", {{"codigo_banco", 341}, {"nome", "Itaú Unibanco S.A."}, {"codigo_ispb", "60701190"},
                                 {"leiaute_pagfor", "CNAB 240"}});
  // The paying accounts 31 (237), 32 (409), 33 (422); 34 the group company's, at 237.
  Insert(db, "kelto_fin.agencia", {{"sequencial_agencia", 41}, {"codigo_banco", 237}, {"codigo_agencia", "3391"},
                                   {"digito", "2"}, {"nome", "Agência Paulista"}});
  // Branch codes are text of uneven length, "123" here and "0045" for Safra, so both a code
  // shorter than four digits and one with leading zeros reach the layouts.
  Insert(db, "kelto_fin.agencia", {{"sequencial_agencia", 42}, {"codigo_banco", 409}, {"codigo_agencia", "123"},
                                   {"digito", "0"}, {"nome", "Agência Centro"}});
  Insert(db, "kelto_fin.agencia", {{"sequencial_agencia", 43}, {"codigo_banco", 422}, {"codigo_agencia", "0045"},
                                   {"digito", "1"}, {"nome", "Agência Augusta"}});
  Insert(db, "kelto_fin.agencia", {{"sequencial_agencia", 44}, {"codigo_banco", 237}, {"codigo_agencia", "2210"},
                                   {"digito", "8"}, {"nome", "Agência Jundiaí"}});
  // The first three parameters are all integers in the order account, branch, company. Swapping
  // two of them still compiles and only shows up as an account at the wrong bank or of the wrong
  // company.
  const auto conta = [&](std::int64_t seq, std::int64_t agencia, std::int64_t empresa, const char* numero,
                         const char* digito) {
    Insert(db, "kelto_fin.conta_corrente", {{"sequencial_conta_corrente", seq}, {"sequencial_agencia", agencia},
                                            {"codigo_empresa", empresa}, {"numero_conta", numero}, {"digito", digito},
                                            {"nome", "Conta Movimento"}});
  };
  conta(31, 41, kEmpresa, "12345", "6");
  conta(32, 42, kEmpresa, "456789", "0");
  conta(33, 43, kEmpresa, "987654", "3");
  // Account 34 gets no settings row and no batch below: it only receives. Its branch 44 belongs to
  // bank 237, so the transfer from the Bradesco batch stays within the bank, while the one from
  // the Safra batch goes to another.
  conta(34, 44, 8, "556677", "9");
  // Every paying account starts with its file counter at 3. The golden test expects 4 on the
  // account whose batch was sent and 3 on the other two, so a different start value here changes
  // that test as well. Remittance and return share one directory.
  const auto parametro = [&](std::int64_t conta_corrente, const char* identificacao, const char* complementar) {
    Insert(db, "kelto_fin.parametro_pagamento_eletronico",
           {{"sequencial_conta_corrente", conta_corrente}, {"diretorio_arquivo_remessa", diretorio},
            {"diretorio_arquivo_retorno", diretorio}, {"identificacao_empresa", identificacao},
            {"conta_complementar", complementar}, {"quantidade_aprovacao", 1}, {"sequencial_paga_eletronico", 3}});
  };
  parametro(31, "4321", "98765");
  parametro(32, "", "");
  parametro(33, "55123", "");
  // Batch id, account and batch number, one tuple per bank. The account decides the paying bank:
  // 31 leads through branch 41 to bank 237, 32 to 409 and 33 to 422.
  for (const auto& [seq, conta_corrente, numero] :
       {std::tuple{kPagamentoBradesco, 31, 77}, std::tuple{kPagamentoUnibanco, 32, 78},
        std::tuple{kPagamentoSafra, 33, 79}}) {
    // The three batches share the payment date 17/12, from which the late days of their items are
    // counted. They start in status "A"; the golden test finds "E" and the file name on the batch
    // once its file has been generated.
    Insert(db, "kelto_fin.pagamento_eletronico",
           {{"sequencial_pagamento", seq}, {"numero_pagamento", numero}, {"codigo_empresa", kEmpresa},
            {"sequencial_conta_corrente", conta_corrente}, {"data_pagamento", Dec(17)}, {"situacao", "A"},
            {"tipo", "E"}, {"remessa_pix", 0}});
  }
}

// Three payees shared by the batches: 801 is a person, with an 11-digit CPF, and 802 and 803 are
// companies, with a 14-digit CNPJ. Documents and postcodes are stored with punctuation, and the
// names and streets carry accents, so the layouts have both to deal with. Supplier 803 also has
// "P" where the others have a street number.
inline void InsertSuppliers(platform::db::Connection& db) {
  // Apart from the code, the parameters are all text, so two arguments in the wrong order compile
  // without complaint. The district is fixed at "Centro" for all three.
  const auto fornecedor = [&db](std::int64_t codigo, const char* nome, const char* tipo, const char* cgc,
                                const char* endereco, const char* numero, const char* cidade, const char* uf,
                                const char* cep) {
    Insert(db, "kelto_mat.fornecedor",
           {{"codigo_fornecedor", codigo}, {"razao_social", nome}, {"tipo_pessoa", tipo}, {"cgc", cgc},
            {"endereco", endereco}, {"numero", numero}, {"bairro", "Centro"}, {"cidade", cidade}, {"uf", uf},
            {"cep", cep}});
  };
  fornecedor(801, "José Antônio São Tomé", "F", "381.425.760-07", "Rua Conceição", "77", "São Paulo", "SP",
             "04543-011");
  fornecedor(802, "Ferragens Três Irmãos Ltda", "J", "67.812.345/0001-10", "Rua dos Caetés", "530",
             "Belo Horizonte", "MG", "30120-080");
  fornecedor(803, "Receita Federal do Brasil", "J", "00.394.000/0001-13", "Esplanada dos Ministérios", "P",
             "Brasília", "DF", "70048-900");
}

// A payable title `item` + 100 of `fornecedor`, its modality `item` + 200 at bank `banco`
// and the payment item `item` of batch `pagamento`.
inline void InsertItem(platform::db::Connection& db, std::int64_t pagamento, std::int64_t banco, std::int64_t item,
                       std::int64_t fornecedor, Row titulo, Row modalidade) {
  // The shared columns are put in front of the caller's own, which must therefore not repeat them.
  // Item 711 becomes title 811 and modality 911. Item 701 becomes title 801, which is also a
  // supplier code; they are keys of different tables and the match means nothing. Both rows are
  // taken by value, so the insertion leaves the caller's data alone.
  titulo.insert(titulo.begin(), {{"sequencial_titulo_pagar", item + 100}, {"codigo_empresa", kEmpresa},
                                 {"codigo_fornecedor", fornecedor}, {"data_emissao", Dec(1)}, {"origem", "P"}});
  Insert(db, "kelto_fin.titulo_pagar", titulo);
  // codigo_banco_modalidade is the paying bank of the batch. The payee's bank, where there is one,
  // comes from the caller as codigo_banco_fornecedor and may differ: item 712 is paid from 409 to
  // 341.
  modalidade.insert(modalidade.begin(), {{"id_titulo_pagar_modalidade", item + 200},
                                         {"sequencial_titulo_pagar", item + 100},
                                         {"codigo_banco_modalidade", banco}});
  Insert(db, "kelto_fin.titulo_pagar_modalidade", modalidade);
  // The item goes in last because it holds both keys, title and modality. Amounts are not stored
  // on it: the title keeps the face value and the modality a value of its own.
  Insert(db, "kelto_fin.item_pagamento_eletronico",
         {{"sequencial_item_pagamento", item}, {"sequencial_pagamento", pagamento},
          {"sequencial_titulo_pagar", item + 100}, {"id_titulo_pagar_modalidade", item + 200}});
}

// Charges of a title that add nothing and take nothing off.
inline Row SemEncargos(Row titulo) {
  // Each charge is written as an explicit 0 instead of being left out of the row. The columns are
  // appended, so a title that already sets one of them must list its charges itself, as items 701,
  // 702, 712, 713 and 723 do.
  for (const char* coluna : {"desconto", "desconto_diario", "despesas", "abatimento", "multa", "mora_diaria",
                             "taxa_boleto"}) {
    titulo.push_back({coluna, 0});
  }
  return titulo;
}

// Two titles and a transfer; the golden test expects 5 records, two more than these details. The
// modality of 702 already includes the charges: 500.00 + 10.00 fine + 7 days × 0.50 = 513.50. The
// modality of 701 stays at the full 1000.00, and its 10% discount is stated only on the title. 701
// names no favoured party, whereas 702 repeats supplier 802 in the favoured columns. The transfer
// has neither title nor modality, so its amount, document and destination account are on its own
// row.
inline void InsertBradesco(platform::db::Connection& db) {
  // D701: credit in a Bradesco account to a person, 10% discount valid on the payment date.
  InsertItem(db, kPagamentoBradesco, 237, 701, 801,
             {{"numero_titulo", "4521-1/3"}, {"data_vencimento", Dec(17)}, {"data_vencimento_original", Dec(17)},
              {"data_desconto", Dec(17)}, {"tipo_desconto", "P"}, {"desconto", 10}, {"desconto_diario", 0},
              {"despesas", 0}, {"abatimento", 0}, {"multa", 0}, {"mora_diaria", 0}, {"taxa_boleto", 0},
              {"valor", 1000.00}},
             {{"modalidade_pagamento", "01"}, {"descricao_modalidade", "Crédito em conta"}, {"tipo_documento", "01"},
              {"valor", 1000.00}, {"tipo_conta", "CC"}, {"codigo_banco_fornecedor", 237},
              {"codigo_agencia_fornecedor", 312}, {"digito_agencia_fornecedor", "7"},
              {"conta_corrente_fornecedor", "45678"}, {"digito_conta_fornecedor", "1X"}});
  // D702: a Bradesco boleto paid 7 days late to a favoured company: fine and interest.
  InsertItem(db, kPagamentoBradesco, 237, 702, 802,
             {{"numero_titulo", "DUP 3310"}, {"data_vencimento", Dec(10)}, {"data_vencimento_original", Dec(10)},
              {"desconto", 0}, {"desconto_diario", 0}, {"despesas", 0}, {"abatimento", 0}, {"multa", 10.00},
              {"mora_diaria", 0.50}, {"taxa_boleto", 0}, {"valor", 500.00}},
             {{"modalidade_pagamento", "31"}, {"descricao_modalidade", "Boleto"}, {"tipo_documento", "02"},
              {"valor", 513.50}, {"codigo_banco_fornecedor", 237}, {"codigo_agencia_fornecedor", 1234},
              {"digito_agencia_fornecedor", "5"}, {"conta_corrente_fornecedor", "98765"},
              {"digito_conta_fornecedor", "4"}, {"carteira", "09"}, {"nosso_numero", "12345678901"},
              {"fator_vencimento", 1666}, {"valor_documento", 500.00}, {"digito_codigo_barra", "3"},
              {"codigo_indice", 9}, {"campo_livre", "3391091234567890100987650"},
              {"razao_social_favorecido", "Ferragens Três Irmãos Ltda"}, {"tipo_pessoa_favorecido", "J"},
              {"cnpj_cpf_favorecido", "67.812.345/0001-10"}});
  // T91: transfer to the group company's account at Bradesco.
  Insert(db, "kelto_fin.item_pagamento_transferencia",
         {{"id_item_pagamento_transf", 91}, {"sequencial_pagamento", kPagamentoBradesco},
          {"sequencial_conta_destino", 34}, {"documento", "TRF-2026-0099"}, {"complemento", "Reserva"},
          {"valor", 2500.00}, {"modalidade_pagamento", "01"}, {"finalidade_doc", "01"}, {"tipo_doc", "01"},
          {"tipo_conta", "CC"}});
}

// Four titles and no transfer, for an expected file of 6 records. The modality values are net of
// charges: 712 is 800.00 - 20.00 rebate = 780.00, and 713 is 300.00 + 2 days × 1.25 = 302.50 with
// no fine. 711 and 714 carry no charges, so title and modality hold the same amount. 714 has no
// supplier bank or account, only tax columns. The title number of 711 has a slash and accented
// letters, so text cleaning is exercised on a document number as well as on names.
inline void InsertUnibanco(platform::db::Connection& db) {
  // D711: credit at another bank, a two-character account digit.
  InsertItem(db, kPagamentoUnibanco, 409, 711, 801,
             SemEncargos({{"numero_titulo", "NF 4521/ção"}, {"data_vencimento", Dec(17)},
                          {"data_vencimento_original", Dec(17)}, {"valor", 100.00}}),
             {{"modalidade_pagamento", "01"}, {"descricao_modalidade", "Crédito em conta"}, {"finalidade_doc", 3},
              {"valor", 100.00}, {"codigo_banco_fornecedor", 237}, {"codigo_agencia_fornecedor", 1234},
              {"digito_agencia_fornecedor", "5"}, {"conta_corrente_fornecedor", "56789"},
              {"digito_conta_fornecedor", "1X"}, {"codigo_compensacao", "5"},
              {"razao_social_favorecido", "José Antônio São Tomé"}, {"tipo_pessoa_favorecido", "F"},
              {"cnpj_cpf_favorecido", "381.425.760-07"}});
  // D712: a boleto of bank 341 with a rebate.
  InsertItem(db, kPagamentoUnibanco, 409, 712, 802,
             {{"numero_titulo", "DUP 3310"}, {"data_vencimento", Dec(20)}, {"data_vencimento_original", Dec(20)},
              {"desconto", 0}, {"desconto_diario", 0}, {"despesas", 0}, {"abatimento", 20.00}, {"multa", 0},
              {"mora_diaria", 0}, {"taxa_boleto", 0}, {"valor", 800.00}},
             {{"modalidade_pagamento", "31"}, {"descricao_modalidade", "Boleto"}, {"finalidade_doc", 1},
              {"valor", 780.00}, {"codigo_banco_fornecedor", 341}, {"codigo_agencia_fornecedor", 4410},
              {"conta_corrente_fornecedor", "28901"}, {"digito_codigo_barra", "8"}, {"fator_vencimento", 1669},
              {"valor_documento", 800.00}, {"campo_livre", "1091234567830057123456000"},
              {"nosso_numero", "10912345678"}, {"codigo_compensacao", "7"},
              {"razao_social_favorecido", "Ferragens Três Irmãos Ltda"}, {"tipo_pessoa_favorecido", "J"},
              {"cnpj_cpf_favorecido", "67.812.345/0001-10"}});
  // D713: a collection of Unibanco itself (modality 30), paid 2 days late with interest only.
  InsertItem(db, kPagamentoUnibanco, 409, 713, 802,
             {{"numero_titulo", "DUP 3311"}, {"data_vencimento", Dec(15)}, {"data_vencimento_original", Dec(15)},
              {"desconto", 0}, {"desconto_diario", 0}, {"despesas", 0}, {"abatimento", 0}, {"multa", 0},
              {"mora_diaria", 1.25}, {"taxa_boleto", 0}, {"valor", 300.00}},
             {{"modalidade_pagamento", "30"}, {"descricao_modalidade", "Cobrança Unibanco"}, {"finalidade_doc", 1},
              {"valor", 302.50}, {"codigo_banco_fornecedor", 409}, {"nosso_numero", "4567890"},
              {"campo_livre", "0004567890123456789012345"}, {"valor_documento", 300.00},
              {"codigo_compensacao", "1"}, {"razao_social_favorecido", "Ferragens Três Irmãos Ltda"},
              {"tipo_pessoa_favorecido", "J"}, {"cnpj_cpf_favorecido", "67.812.345/0001-10"}});
  // D714: a DARF with its accumulated revenue.
  InsertItem(db, kPagamentoUnibanco, 409, 714, 803,
             SemEncargos({{"numero_titulo", "DARF 11/2026"}, {"data_vencimento", Dec(17)},
                          {"data_vencimento_original", Dec(17)}, {"valor", 1234.56}}),
             {{"modalidade_pagamento", "05"}, {"descricao_modalidade", "DARF"}, {"finalidade_doc", 2},
              {"valor", 1234.56}, {"codigo_receita_tributo", "5952"}, {"tipo_contribuinte", "2"},
              {"id_contribuinte", "23.456.789/0001-95"}, {"nome_contribuinte", "Metalúrgica Araçá Ltda"},
              {"exercicio", "30112026"}, {"valor_receita_bruta_acumulada", 45000.00}, {"codigo_compensacao", "3"},
              {"razao_social_favorecido", "Receita Federal do Brasil"}, {"tipo_pessoa_favorecido", "J"},
              {"cnpj_cpf_favorecido", "00.394.000/0001-13"}});
}

// Three titles and a transfer, again 6 expected records. 723 combines each charge used here:
// 200.00 + 4.00 fine + 2 days × 0.30 - 5.00 rebate = 199.60, the value on its modality. It gives
// the barcode as one string, where 712 of the Unibanco batch gives it in separate columns. Its
// nosso número starts with zeros and has to stay text to keep its 20 digits. 722 falls due a day
// after the payment and has no bank or account, being a cheque. None of the three fills the
// favoured columns.
inline void InsertSafra(platform::db::Connection& db) {
  // D721: a TED to a person's account: the CPF in 14 digits.
  InsertItem(db, kPagamentoSafra, 422, 721, 801,
             SemEncargos({{"numero_titulo", "4521-1/3"}, {"data_vencimento", Dec(17)},
                          {"data_vencimento_original", Dec(17)}, {"valor", 1500.00}}),
             {{"modalidade_pagamento", "TED"}, {"descricao_modalidade", "TED"}, {"tipo_documento", "NF"},
              {"valor", 1500.00}, {"codigo_banco_fornecedor", 341}, {"codigo_agencia_fornecedor", 4410},
              {"digito_agencia_fornecedor", "2"}, {"conta_corrente_fornecedor", "28901"},
              {"digito_conta_fornecedor", "5"}, {"indicativo_forma_pagamento", "1"}});
  // D722: a cheque to a company.
  InsertItem(db, kPagamentoSafra, 422, 722, 802,
             SemEncargos({{"numero_titulo", "CH-778"}, {"data_vencimento", Dec(18)},
                          {"data_vencimento_original", Dec(18)}, {"valor", 640.10}}),
             {{"modalidade_pagamento", "CHQ"}, {"descricao_modalidade", "Cheque"}, {"tipo_documento", "DP"},
              {"valor", 640.10}, {"indicativo_forma_pagamento", "2"}});
  // D723: a boleto paid 2 days late (fine and interest) with a rebate; a 20-digit nosso número.
  InsertItem(db, kPagamentoSafra, 422, 723, 802,
             {{"numero_titulo", "DUP/3312-A"}, {"data_vencimento", Dec(15)}, {"data_vencimento_original", Dec(15)},
              {"desconto", 0}, {"desconto_diario", 0}, {"despesas", 0}, {"abatimento", 5.00}, {"multa", 4.00},
              {"mora_diaria", 0.30}, {"taxa_boleto", 0}, {"valor", 200.00}},
             {{"modalidade_pagamento", "COB"}, {"descricao_modalidade", "Cobrança"}, {"tipo_documento", "DP"},
              {"valor", 199.60}, {"codigo_banco_fornecedor", 341}, {"valor_documento", 200.00},
              {"nosso_numero", "00001234567890123456"},
              {"codigo_barra_boleto", "34198166900000200001091234567830057123456000"},
              {"indicativo_forma_pagamento", "3"}});
  // T92: transfer to the group company's account at Bradesco.
  Insert(db, "kelto_fin.item_pagamento_transferencia",
         {{"id_item_pagamento_transf", 92}, {"sequencial_pagamento", kPagamentoSafra},
          {"sequencial_conta_destino", 34}, {"documento", "TRF-0100"}, {"complemento", "Caixa"},
          {"valor", 3000.00}, {"modalidade_pagamento", "CC"}, {"finalidade_doc", "01"}, {"tipo_doc", "TRF"},
          {"tipo_conta", "CC"}});
}

}  // namespace fixture_internal

// Inserts the three batches into a database made by host::CreateSchema; `diretorio` (ending
// with "/") is every account's remittance directory.
inline void InsertFixture(platform::db::Connection& db, const std::string& diretorio) {
  // Accounts, batches and suppliers come before the items, which refer to them by fixed ids. For
  // the same reason this is meant for a fresh database: a second call would insert the same ids
  // again.
  fixture_internal::InsertCompaniesBanksAndAccounts(db, diretorio);
  fixture_internal::InsertSuppliers(db);
  // The three item sets use separate id ranges (701 on, 711 on, 721 on), so a case can be added to
  // one batch without touching the others. Added items must keep clear of the ids of the next
  // range, and each one lengthens that batch's golden file.
  fixture_internal::InsertBradesco(db);
  fixture_internal::InsertUnibanco(db);
  fixture_internal::InsertSafra(db);
}

}  // namespace kelto::testing::registro_unico
