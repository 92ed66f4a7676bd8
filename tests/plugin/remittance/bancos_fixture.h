// The fixture batches of the Itau, HSBC and Citibank golden files (tests/golden/itau,
// tests/golden/hsbc, tests/golden/citibank): a company paying on 17/12/2026 through an
// account at each bank, each batch carrying one item per record kind its layout writes.
// The worksheets beside the golden files list every value and what the file makes of it; a
// change here changes the expected files, to be worked out again by hand.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/connection.h"
#include "platform/sys/datetime.h"
#include "platform/sys/variant.h"
#include "tests/support/insert_row.h"

namespace kelto::testing::bancos {

using platform::sys::Variant;

// Written into the accounts, the batches and the titles, so the rows of all three banks belong to
// one company.
inline constexpr std::int64_t kEmpresa = 7;
// Each batch key is used twice: InsertFixture passes it to InsertAccount, which creates the batch,
// and the bank's own function passes it to InsertItem, which hangs the items on it. The two uses
// must agree.
inline constexpr std::int64_t kLoteItau = 4101;      // account 31 at Itau (341)
inline constexpr std::int64_t kLoteHsbc = 4201;      // account 32 at HSBC (399)
inline constexpr std::int64_t kLoteCitibank = 4301;  // account 33 at Citibank (745)
// Today 15/12, the payment date's first file.
inline constexpr char kNomeArquivo[] = "PG151200";

// A fixed moment two days before the batches' payment date, Dec(17). kNomeArquivo starts with the
// same day and month, 1512, so a change to one calls for a change to the other.
inline platform::sys::DateTime Agora() { return platform::sys::EncodeDateTime({2026, 12, 15}, {10, 30, 0, 0}); }

namespace fixture_internal {

using kelto::testing::Insert;
using kelto::testing::Row;

// Every date column of the fixture goes through here, so the year and month are set in one place:
// Dec(17) is the payment date, and Dec(18) is a title due one day after it.
inline Variant Dec(int day) { return Variant(platform::sys::EncodeDate(2026, 12, day)); }

// Writes the chain from bank to batch, each row after the one whose key it carries. `conta` is the
// key of both the agency and the account, so account 31 sits in agency 31; `agencia` is only the
// code the bank gives it. Each call needs its own `conta`, `banco` and `lote`.
inline void InsertAccount(platform::db::Connection& db, std::int64_t conta, std::int64_t banco, const char* nome_banco,
                          const char* agencia, const char* numero, const char* digito, std::int64_t lote,
                          std::int64_t numero_pagamento, const std::string& diretorio) {
  // The layout follows from the bank code: 745 gets "CNAB 600", and the other two banks get "CNAB
  // 240".
  Insert(db, "kelto_fin.banco",
         {{"codigo_banco", banco}, {"nome", nome_banco}, {"leiaute_pagfor", banco == 745 ? "CNAB 600" : "CNAB 240"},
          {"versao_leiaute_arquivo_pagfor", "020"}, {"densidade_gravacao_pagfor", "01600"}});
  Insert(db, "kelto_fin.agencia",
         {{"sequencial_agencia", conta}, {"codigo_banco", banco}, {"codigo_agencia", agencia}, {"digito", "0"},
          {"nome", "Agência"}});
  Insert(db, "kelto_fin.conta_corrente",
         {{"sequencial_conta_corrente", conta}, {"sequencial_agencia", conta}, {"codigo_empresa", kEmpresa},
          {"numero_conta", numero}, {"digito", digito}, {"nome", "Conta Movimento"}});
  // numero_pagamento goes into both this row and the batch below, so the account's parameters and
  // its batch carry the same number, for example 7 for Itau.
  Insert(db, "kelto_fin.parametro_pagamento_eletronico",
         {{"sequencial_conta_corrente", conta}, {"diretorio_arquivo_remessa", diretorio},
          {"identificacao_empresa", "123456"}, {"quantidade_aprovacao", 1}, {"numero_pagamento", numero_pagamento},
          {"sequencial_paga_eletronico", 0}});
  Insert(db, "kelto_fin.pagamento_eletronico",
         {{"sequencial_pagamento", lote}, {"numero_pagamento", numero_pagamento}, {"codigo_empresa", kEmpresa},
          {"sequencial_conta_corrente", conta}, {"data_pagamento", Dec(17)}, {"situacao", "A"}, {"tipo", "E"},
          {"remessa_pix", 0}});
}

// The items refer to these suppliers by code, so they must exist before any title is inserted.
// Supplier codes and item keys overlap without being related: item 711 also pays supplier 701.
inline void InsertSuppliers(platform::db::Connection& db) {
  // The e-mail is a Variant rather than a string so that a supplier can go without one, as an
  // empty Variant(); of the five, only 701 has an address.
  const auto fornecedor = [&db](std::int64_t codigo, const char* nome, const char* tipo, const char* cgc,
                                const char* endereco, const char* numero, const char* bairro, const char* cidade,
                                const char* uf, const char* cep, Variant email) {
    Insert(db, "kelto_mat.fornecedor",
           {{"codigo_fornecedor", codigo}, {"razao_social", nome}, {"tipo_pessoa", tipo}, {"cgc", cgc},
            {"endereco", endereco}, {"numero", numero}, {"bairro", bairro}, {"cidade", cidade}, {"uf", uf},
            {"cep", cep}, {"e_mail", email}});
  };
  // The only natural person among the suppliers: type "F", with a CPF in the cgc column where the
  // others have a CNPJ.
  fornecedor(701, "José Antônio São Tomé", "F", "381.425.760-07", "Rua Conceição", "77", "Vila Nova Conceição",
             "São Paulo", "SP", "04543-011", Variant("jose@exemplo.com.br"));
  fornecedor(702, "Ferragens Três Irmãos Ltda", "J", "67.812.345/0001-10", "Rua dos Caetés", "530", "Centro",
             "Belo Horizonte", "MG", "30120-080", Variant());
  fornecedor(703, "Instituto Nacional do Seguro Social", "J", "29.979.036/0001-40", "Setor de Autarquias Sul",
             "Quadra 2", "Asa Sul", "Brasília", "DF", "70070-946", Variant());
  fornecedor(704, "Companhia Energética do Vale Ltda", "J", "56.789.012/0001-00", "Avenida Presidente Vargas",
             "3131", "Jardim América", "Ribeirão Preto", "SP", "14020-260", Variant());
  fornecedor(705, "Distribuidora Paraná de Alimentos Ltda", "J", "45.678.123/0001-14", "Avenida Sete de Setembro",
             "2450", "Centro", "Curitiba", "PR", "80060-070", Variant());
}

// Item `item` of batch `lote`: title item + 1000 of `fornecedor` (its columns after the
// defaults), modality item + 2000 registered for `banco`.
inline void InsertItem(platform::db::Connection& db, std::int64_t lote, std::int64_t item, std::int64_t banco,
                       std::int64_t fornecedor, double valor, Variant vencimento, Row titulo, Row modalidade) {
  // Keys are derived from the item: 702 gives title 1702 and modality 2702. The item numbers must
  // therefore differ across all three batches, not just within one.
  Row t = {{"sequencial_titulo_pagar", item + 1000}, {"codigo_empresa", kEmpresa}, {"codigo_fornecedor", fornecedor},
           {"numero_titulo", "T" + std::to_string(item)}, {"data_emissao", Dec(1)}, {"data_vencimento", vencimento},
           {"data_vencimento_original", vencimento}, {"origem", "P"}, {"valor", valor}};
  // These columns are appended, not merged as Com does, so `titulo` must not repeat a column set
  // above, such as valor, or the row would name it twice. The same holds for `modalidade` below.
  for (auto& c : titulo) t.push_back(c);
  Insert(db, "kelto_fin.titulo_pagar", t);
  // The modality takes the same `valor` as the title. A boleto's face value is separate, in
  // valor_documento: D713 has 1209.87 here and 1234.56 there.
  Row m = {{"id_titulo_pagar_modalidade", item + 2000}, {"sequencial_titulo_pagar", item + 1000},
           {"codigo_banco_modalidade", banco}, {"valor", valor}};
  for (auto& c : modalidade) m.push_back(c);
  Insert(db, "kelto_fin.titulo_pagar_modalidade", m);
  // Goes last because it ties together the batch, the title and the modality, whose keys must
  // already exist.
  Insert(db, "kelto_fin.item_pagamento_eletronico",
         {{"sequencial_item_pagamento", item}, {"sequencial_pagamento", lote}, {"sequencial_titulo_pagar", item + 1000},
          {"id_titulo_pagar_modalidade", item + 2000}});
}

// Gives the title's charges and discounts explicit zeros instead of leaving the columns out. An
// item that needs one of them replaces it through Com, so the shared row stays as it is.
inline const Row& Zerados() {
  static const Row r = {{"tipo_desconto", "V"}, {"desconto", 0}, {"desconto_diario", 0}, {"despesas", 0},
                        {"abatimento", 0},      {"multa", 0},    {"mora_diaria", 0},     {"taxa_boleto", 0}};
  return r;
}
// Returns `a` with the columns of `b` laid over it: a name already there takes the new value, and
// a new name is added at the end. Com(Zerados(), {{"despesas", 2.00}}) still has eight columns,
// while D713's desconto and data_desconto make nine, since only the first exists in Zerados. `a`
// is taken by value, so the static rows passed in are not changed.
inline Row Com(Row a, const Row& b) {
  for (const auto& c : b) {
    bool trocado = false;
    for (auto& d : a) {
      if (d.first == c.first) {
        d.second = c.second;
        trocado = true;
      }
    }
    // Columns added here are searched too when the next column of `b` comes, so a name repeated in
    // `b` keeps its last value instead of appearing twice.
    if (!trocado) a.push_back(c);
  }
  return a;
}

// The payee columns of a modality, repeating the name, type and document of supplier 701. The
// modality holds its own copy, so a change in InsertSuppliers has to be made here as well.
inline const Row& Jose() {
  static const Row r = {{"razao_social_favorecido", "José Antônio São Tomé"}, {"tipo_pessoa_favorecido", "F"},
                        {"cnpj_cpf_favorecido", "381.425.760-07"}};
  return r;
}
// The same data as supplier 702, for the boletos D702 and D713.
inline const Row& Ferragens() {
  static const Row r = {{"razao_social_favorecido", "Ferragens Três Irmãos Ltda"}, {"tipo_pessoa_favorecido", "J"},
                        {"cnpj_cpf_favorecido", "67.812.345/0001-10"}};
  return r;
}
// The same data as supplier 703, for the two GPS items, D703 and D712.
inline const Row& Inss() {
  static const Row r = {{"razao_social_favorecido", "Instituto Nacional do Seguro Social"},
                        {"tipo_pessoa_favorecido", "J"}, {"cnpj_cpf_favorecido", "29.979.036/0001-40"}};
  return r;
}

// Four items with four different modalities. D702 is due on the payment date itself, which is why
// it is not late, and its 2.00 of despesas stands beside the 100.00 without being added to valor.
// D704 has no payee columns, only the name in nome_contribuinte; its amount of 412.37 also lies
// inside the typed line, so the two must change together.
inline void InsertItau(platform::db::Connection& db) {
  // D701: credit to an account at Itau (segments A and B).
  InsertItem(db, kLoteItau, 701, 341, 701, 1530.40, Dec(17), Zerados(),
             Com(Jose(), {{"modalidade_pagamento", "01"}, {"finalidade_doc", 20}, {"tipo_documento", "01"},
                          {"codigo_banco_fornecedor", 341}, {"codigo_agencia_fornecedor", 912},
                          {"conta_corrente_fornecedor", "45678"}, {"digito_conta_fornecedor", "7"}}));
  // D702: boleto with DESPESAS 2.00, not late (segments J, J-52, B).
  InsertItem(db, kLoteItau, 702, 341, 702, 100.00, Dec(17), Com(Zerados(), {{"despesas", 2.00}}),
             Com(Ferragens(), {{"modalidade_pagamento", "31"}, {"finalidade_doc", 20}, {"tipo_documento", "01"},
                               {"codigo_banco_fornecedor", 237}, {"digito_codigo_barra", "9"},
                               {"fator_vencimento", 1666}, {"valor_documento", 100.00}, {"codigo_indice", 9},
                               {"campo_livre", "3381090000001234500456780"},
                               {"razao_social_pagador", "Metalúrgica Araçá Ltda"}, {"tipo_pessoa_pagador", "J"},
                               {"cnpj_cpf_pagador", "23.456.789/0001-95"}}));
  // D703: GPS (segment N and the B of taxes).
  InsertItem(db, kLoteItau, 703, 341, 703, 4321.00, Dec(17), Zerados(),
             Com(Inss(), {{"modalidade_pagamento", "17"}, {"finalidade_doc", 22}, {"tipo_documento", "01"},
                          {"id_parametro_pagamento_inss", 1}, {"exercicio", "112026"},
                          {"id_contribuinte", "23.456.789/0001-95"}, {"nome_contribuinte", "Metalúrgica Araçá Ltda"}}));
  // D704: a bill by its typed line (segment O), due the day after the payment.
  InsertItem(db, kLoteItau, 704, 341, 704, 412.37, Dec(18), Zerados(),
             {{"modalidade_pagamento", "13"}, {"finalidade_doc", 22}, {"tipo_documento", "01"},
              {"linha_digitavel_boleto", "836000000048 123700572026 121800000004 821370150000"},
              {"nome_contribuinte", "Companhia Energética do Vale Ltda"}});
}

// D713's valor is already net of the discount: 1234.56 - 24.69 = 1209.87. Its data_desconto equals
// the payment date, so it covers the last day on which the discount counts. D712 names the payee's
// bank but no agency or account, unlike the credit in D711.
inline void InsertHsbc(platform::db::Connection& db) {
  // D711: credit to an account at HSBC (A, B).
  InsertItem(db, kLoteHsbc, 711, 399, 701, 2750.30, Dec(17), Zerados(),
             Com(Jose(), {{"modalidade_pagamento", "01"}, {"finalidade_doc", 20}, {"tipo_documento", "01"},
                          {"codigo_banco_fornecedor", 399}, {"codigo_agencia_fornecedor", 1020},
                          {"conta_corrente_fornecedor", "0123456"}, {"digito_conta_fornecedor", "3"},
                          {"codigo_compensacao", "000"}}));
  // D712: GPS paid by credit (A, B, D).
  InsertItem(db, kLoteHsbc, 712, 399, 703, 5120.55, Dec(17), Zerados(),
             Com(Inss(), {{"modalidade_pagamento", "34"}, {"finalidade_doc", 22}, {"tipo_documento", "01"},
                          {"codigo_banco_fornecedor", 399}, {"id_parametro_pagamento_inss", 1}}));
  // D713: boleto of 1234.56 with a discount of 24.69 until the payment date (J).
  InsertItem(db, kLoteHsbc, 713, 399, 702, 1209.87, Dec(17),
             Com(Zerados(), {{"desconto", 24.69}, {"data_desconto", Dec(17)}}),
             Com(Ferragens(), {{"modalidade_pagamento", "31"}, {"finalidade_doc", 20}, {"tipo_documento", "01"},
                               {"codigo_banco_fornecedor", 341}, {"carteira", "109"}, {"digito_codigo_barra", "8"},
                               {"fator_vencimento", 1667}, {"valor_documento", 1234.56}, {"codigo_indice", 9},
                               {"campo_livre", "1090004567890912456787000"}}));
}

// D721 spells out its payee because supplier 705 has no shared row like Jose(). The two items
// differ in the payee's bank, 745 against 1, and with it in modality, document type and
// codigo_compensacao.
inline void InsertCitibank(platform::db::Connection& db) {
  // D721: payee at Citibank.
  InsertItem(db, kLoteCitibank, 721, 745, 705, 8450.90, Dec(17), Zerados(),
             {{"modalidade_pagamento", "01"}, {"finalidade_doc", 20}, {"tipo_documento", "01"},
              {"codigo_banco_fornecedor", 745}, {"codigo_agencia_fornecedor", 1},
              {"conta_corrente_fornecedor", "3300123456"}, {"digito_conta_fornecedor", "1"},
              {"codigo_compensacao", "000"}, {"razao_social_favorecido", "Distribuidora Paraná de Alimentos Ltda"},
              {"tipo_pessoa_favorecido", "J"}, {"cnpj_cpf_favorecido", "45.678.123/0001-14"}});
  // D722: payee at bank 1.
  InsertItem(db, kLoteCitibank, 722, 745, 701, 315.25, Dec(17), Zerados(),
             Com(Jose(), {{"modalidade_pagamento", "41"}, {"finalidade_doc", 20}, {"tipo_documento", "03"},
                          {"codigo_banco_fornecedor", 1}, {"codigo_agencia_fornecedor", 452},
                          {"conta_corrente_fornecedor", "45120"}, {"digito_conta_fornecedor", "7"},
                          {"codigo_compensacao", "018"}}));
}

}  // namespace fixture_internal

// Inserts the company, the three accounts with `diretorio` (ending with "/") as remittance
// directory, the suppliers and the three batches. Throws DatabaseError.
inline void InsertFixture(platform::db::Connection& db, const std::string& diretorio) {
  using namespace fixture_internal;
  // The company comes first because the accounts, batches and titles carry its code. Its name and
  // CNPJ are repeated as payer in D702 and as taxpayer in D703, so they have to stay equal.
  Insert(db, "kelto_fis.empresa",
         {{"codigo_empresa", kEmpresa}, {"razao_social", "Metalúrgica Araçá Ltda"}, {"tipo_pessoa", "J"},
          {"cgc", "23.456.789/0001-95"}, {"endereco", "Alameda Santos"}, {"numero", "1000"}, {"bairro", "Cerqueira César"},
          {"cidade", "São Paulo"}, {"uf", "SP"}, {"cep", "01418-100"}});
  // D703 and D712 point to this row through id_parametro_pagamento_inss 1, so it must be in before
  // the items.
  Insert(db, "kelto_rh.parametro_pagamento_inss", {{"id_parametro_pagamento_inss", 1}, {"codigo", "2100"}});
  // The agency is text with its leading zero here, "0912", while the items hold agencies as
  // numbers: D701's 912 is this same agency.
  InsertAccount(db, 31, 341, "Itaú Unibanco S.A.", "0912", "45901", "2", kLoteItau, 7, diretorio);
  // The only account whose check digit has two characters, "91".
  InsertAccount(db, 32, 399, "HSBC Bank Brasil S.A.", "1020", "0345678", "91", kLoteHsbc, 8, diretorio);
  InsertAccount(db, 33, 745, "Banco Citibank S.A.", "0001", "3300987654", "0", kLoteCitibank, 9, diretorio);
  // The titles need these suppliers, and the items need the batches made by InsertAccount, so both
  // steps come before the three calls below. Those three share no item keys and do not depend on
  // one another.
  InsertSuppliers(db);
  InsertItau(db);
  InsertHsbc(db);
  InsertCitibank(db);
}

}  // namespace kelto::testing::bancos
