// The fixture batches of the Santander and Real golden files
// (tests/golden/santander_real/): company 7 paying on 17/12/2026 from account 21, at
// Santander (bank 33) or Banco Real (bank 356), with one item per kind of detail record
// the layout writes. The worksheets beside the golden files list every value and what the
// file makes of it; a change here changes the expected files, to be worked out again.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/connection.h"
#include "platform/sys/datetime.h"
#include "platform/sys/variant.h"
#include "tests/support/insert_row.h"

namespace kelto::testing::santander_real {

using platform::sys::Variant;

// Common and Item both write these three numbers. The payment row and its items meet on 3001, and
// the account, its parameters and the payment meet on 21, so changing a constant moves each linked
// row together.
inline constexpr std::int64_t kEmpresa = 7;
inline constexpr std::int64_t kPagamento = 3001;
inline constexpr std::int64_t kConta = 21;

// 15/12/2026 10:30:00, two days before the payment.
inline platform::sys::DateTime Agora() { return platform::sys::EncodeDateTime({2026, 12, 15}, {10, 30, 0, 0}); }

namespace detail {

using kelto::testing::Insert;
using kelto::testing::Row;

// A day of December 2026 as a Variant, ready to be a cell. Due dates are chosen around Dec(17),
// the payment date: Dec(14) is three days late, Dec(18) a day early.
inline Variant Dec(int day) { return Variant(platform::sys::EncodeDate(2026, 12, day)); }

// `a` is taken by value, so the shared rows below can be passed without being altered. Nothing is
// merged: a column present in both rows ends up twice in the result, so callers must keep the two
// sets of names apart.
inline Row Join(Row a, const Row& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Writes what the items rest on: company, bank, branch, account, parameters, payment and
// suppliers. Run it before Item, whose rows name the payment and suppliers written here. What
// differs between the two banks comes in as arguments; the rest is the same for both batches.
inline void Common(platform::db::Connection& db, const std::string& diretorio, std::int64_t banco, const char* nome_banco,
                   const char* agencia, const char* digito_agencia, const char* conta, const char* digito_conta,
                   const char* identificacao) {
  Insert(db, "kelto_fis.empresa",
         {{"codigo_empresa", kEmpresa}, {"razao_social", "Metalúrgica Araçá Comércio de Peças Ltda"},
          {"tipo_pessoa", "J"}, {"cgc", "23.456.789/0001-95"}, {"endereco", "Avenida Paulista"}, {"numero", "1000"},
          {"bairro", "Bela Vista"}, {"cidade", "São Paulo"}, {"uf", "SP"}, {"cep", "01310-100"}});
  Insert(db, "kelto_fin.banco",
         {{"codigo_banco", banco}, {"nome", nome_banco}, {"leiaute_pagfor", "CNAB 240"},
          {"versao_leiaute_arquivo_pagfor", "060"}, {"densidade_gravacao_pagfor", "00000"}});
  // The account row below points to this branch by its sequence number 10, not by `agencia`, so
  // the two literals must change together.
  Insert(db, "kelto_fin.agencia",
         {{"sequencial_agencia", 10}, {"codigo_banco", banco}, {"codigo_agencia", agencia}, {"digito", digito_agencia},
          {"nome", "Agência Paulista"}});
  Insert(db, "kelto_fin.conta_corrente",
         {{"sequencial_conta_corrente", kConta}, {"sequencial_agencia", 10}, {"codigo_empresa", kEmpresa},
          {"numero_conta", conta}, {"digito", digito_conta}, {"nome", "Conta Movimento"}});
  // One directory serves for both outgoing and return files. The payment number 42 is repeated in
  // the payment row below.
  Insert(db, "kelto_fin.parametro_pagamento_eletronico",
         {{"sequencial_conta_corrente", kConta}, {"diretorio_arquivo_remessa", diretorio},
          {"diretorio_arquivo_retorno", diretorio}, {"identificacao_empresa", identificacao},
          {"quantidade_aprovacao", 1}, {"numero_pagamento", 42}, {"sequencial_paga_eletronico", 5}});
  Insert(db, "kelto_fin.pagamento_eletronico",
         {{"sequencial_pagamento", kPagamento}, {"numero_pagamento", 42}, {"codigo_empresa", kEmpresa},
          {"sequencial_conta_corrente", kConta}, {"data_pagamento", Dec(17)}, {"situacao", "A"}, {"tipo", "E"},
          {"remessa_pix", 0}});
  // The supplier numbers 501, 504 and 506 are repeated as literals in the Item calls, and the
  // boleto and credit rows repeat the name and tax number of 504 and 501. A change to a supplier
  // has to be carried there by hand.
  const auto fornecedor = [&db](std::int64_t codigo, const char* nome, const char* tipo, const char* cgc,
                                const char* endereco, const char* numero, const char* bairro, const char* cidade,
                                const char* uf, const char* cep) {
    Insert(db, "kelto_mat.fornecedor",
           {{"codigo_fornecedor", codigo}, {"razao_social", nome}, {"tipo_pessoa", tipo}, {"cgc", cgc},
            {"endereco", endereco}, {"numero", numero}, {"bairro", bairro}, {"cidade", cidade}, {"uf", uf},
            {"cep", cep}});
  };
  // The CEP typed without its leading zero; the UF in lower case.
  fornecedor(501, "José Antônio São Tomé", "F", "381.425.760-07", "Rua Conceição", "77", "Vila Nova Conceição",
             "São Paulo", "sp", "4543-011");
  fornecedor(504, "Ferragens Três Irmãos Ltda", "J", "67.812.345/0001-10", "Rua dos Caetés", "530", "Centro",
             "Belo Horizonte", "MG", "30120-080");
  fornecedor(506, "Receita Federal do Brasil", "J", "00.394.000/0001-13", "Esplanada dos Ministérios", "Bloco P",
             "Zona Cívico-Administrativa", "Brasília", "DF", "70048-900");
}

// Title `item` + 100, its modality `item` + 200 (registered for `banco`) and the item.
// Title columns not given are zero; `valor` is the title's and the modality's unless the
// modality gives its own.
inline void Item(platform::db::Connection& db, std::int64_t banco, std::int64_t item, std::int64_t fornecedor,
                 const Variant& vencimento, double valor, const Row& titulo, const Row& modalidade) {
  // The offsets keep the three rows of an item traceable: item 601 has title 701, modality 801 and
  // number "NF 601". `titulo` must not name a column set here, because only the amounts in the
  // loop below are checked for repeats.
  Row t = {{"sequencial_titulo_pagar", item + 100}, {"codigo_empresa", kEmpresa}, {"codigo_fornecedor", fornecedor},
           {"numero_titulo", "NF " + std::to_string(item)}, {"data_emissao", Dec(1)}, {"data_vencimento", vencimento},
           {"data_vencimento_original", vencimento}, {"origem", "P"}, {"valor", valor}};
  // A zero is added only where `titulo` lacks the column, since Join would otherwise leave it
  // twice. Santander's 601 gives abatimento, multa and mora_diaria, so the other four are filled
  // with 0.0.
  for (const char* zero : {"desconto", "desconto_diario", "despesas", "abatimento", "multa", "mora_diaria", "taxa_boleto"}) {
    bool dado = false;
    for (const auto& c : titulo) dado = dado || c.first == zero;
    if (!dado) t.emplace_back(zero, 0.0);
  }
  Insert(db, "kelto_fin.titulo_pagar", Join(t, titulo));
  Row m = {{"id_titulo_pagar_modalidade", item + 200}, {"sequencial_titulo_pagar", item + 100},
           {"codigo_banco_modalidade", banco}, {"tipo_documento", "01"}};
  // The match is on the exact name, so valor_documento in the boleto row does not count as a
  // value. Santander's 602 therefore takes the title's 1000.00, while 601 keeps its own 1528.15.
  bool com_valor = false;
  for (const auto& c : modalidade) com_valor = com_valor || c.first == "valor";
  if (!com_valor) m.emplace_back("valor", valor);
  Insert(db, "kelto_fin.titulo_pagar_modalidade", Join(m, modalidade));
  Insert(db, "kelto_fin.item_pagamento_eletronico",
         {{"sequencial_item_pagamento", item}, {"sequencial_pagamento", kPagamento},
          {"sequencial_titulo_pagar", item + 100}, {"id_titulo_pagar_modalidade", item + 200}});
}

// Holds only the payee's side. The caller joins modalidade_pagamento and valor to it, so neither
// may be added here. The payee's bank, 237, differs from both paying banks.
inline const Row& Credito() {
  static const Row r = {{"finalidade_doc", 20}, {"codigo_banco_fornecedor", 237}, {"codigo_agencia_fornecedor", 312},
                        {"digito_agencia_fornecedor", "7"}, {"conta_corrente_fornecedor", "45678"},
                        {"digito_conta_fornecedor", "1X"}, {"razao_social_favorecido", "José Antônio São Tomé"},
                        {"tipo_pessoa_favorecido", "F"}, {"cnpj_cpf_favorecido", "381.425.760-07"},
                        {"codigo_compensacao", "18"}};
  return r;
}

// The separate columns repeat the barcode and must agree with it: 341, then 9, check digit 1,
// factor 1666, 0000100000 for 1000.00, and the 25 digits of campo_livre, 44 in all. A new value or
// factor also needs a new check digit.
inline const Row& Boleto() {
  static const Row r = {{"modalidade_pagamento", "31"}, {"finalidade_doc", 20}, {"codigo_banco_fornecedor", 341},
                        {"digito_codigo_barra", "1"}, {"fator_vencimento", 1666}, {"valor_documento", 1000.00},
                        {"campo_livre", "1091234567830057123456000"}, {"nosso_numero", "12345678"},
                        {"codigo_barra_boleto", "34191166600001000001091234567830057123456000"},
                        {"razao_social_favorecido", "Ferragens Três Irmãos Ltda"}, {"tipo_pessoa_favorecido", "J"},
                        {"cnpj_cpf_favorecido", "67.812.345/0001-10"},
                        {"razao_social_pagador", "Metalúrgica Araçá Comércio de Peças Ltda"},
                        {"tipo_pessoa_pagador", "J"}, {"cnpj_cpf_pagador", "23.456.789/0001-95"},
                        {"razao_social_sacador", "Luíza Müller Becker"}, {"tipo_pessoa_sacador", "F"},
                        {"cnpj_cpf_sacador", "712.406.398-13"}};
  return r;
}

// The barcode carries the amount and date of the title: 00000234567 is 2345.67 and 20261218 is
// Dec(18), as both callers pass them. The payee named here is not the title's supplier, 506.
inline const Row& Conta() {
  static const Row r = {{"modalidade_pagamento", "11"}, {"finalidade_doc", 22},
                        {"codigo_barra_boleto", "85640000023456701792026121800123456700000001"},
                        {"razao_social_favorecido", "Caixa Econômica Federal - FGTS"},
                        {"nome_contribuinte", "Caixa Econômica Federal - FGTS"}, {"nosso_numero", "GRF0000123456789"},
                        {"pagamento_fgts", 1}, {"codigo_receita_tributo", "0418"}, {"tipo_contribuinte", "1"},
                        {"id_contribuinte", "23.456.789/0001-95"}, {"id_fgts", "1234567890"},
                        {"numero_lacre_conect_social", "1234567"}, {"digito_lacre_conect_social", "5"}};
  return r;
}

// Has no barcode and no payee columns, only the taxpayer's data. The period is text in day, month,
// year order: 30112026 is 30/11/2026.
inline const Row& Simples() {
  static const Row r = {{"modalidade_pagamento", "18"}, {"finalidade_doc", 22}, {"codigo_receita_tributo", "6106"},
                        {"tipo_contribuinte", "2"}, {"id_contribuinte", "23.456.789/0001-95"},
                        {"nome_contribuinte", "Metalúrgica Araçá Comércio de Peças Ltda"}, {"exercicio", "30112026"},
                        {"valor_receita_bruta_acumulada", 20000.00}};
  return r;
}

}  // namespace detail

// Santander (bank 33, agency 2271-0, account 13000457-8, identification 4711): D601 credit
// (01), D602 boleto (31), D604 identified credit order (35), D605 bill (11), D606 DARF
// Simples (18), D607 IPVA (25).
inline void InsertSantander(platform::db::Connection& db, const std::string& diretorio) {
  using namespace detail;
  Common(db, diretorio, 33, "Banco Santander (Brasil) S.A.", "2271", "0", "13000457", "8", "4711");
  // The modality's value is worked out by hand: 1530.40 - 4.00 rebate + 1.50 fine + 0.25 for the
  // one day from the 16th to the 17th = 1528.15.
  Item(db, 33, 601, 501, Dec(16), 1530.40, {{"abatimento", 4.00}, {"multa", 1.50}, {"mora_diaria", 0.25}},
       Join({{"modalidade_pagamento", "01"}, {"valor", 1528.15}}, Credito()));
  Item(db, 33, 602, 504, Dec(20), 1000.00, {}, Boleto());
  // No payee columns are given for this credit, unlike 601. The value is 1.00 below the title's
  // 750.00, twice the daily discount of 0.50.
  Item(db, 33, 604, 501, Dec(17), 750.00, {{"desconto_diario", 0.50}},
       {{"modalidade_pagamento", "35"}, {"finalidade_doc", 20}, {"valor", 749.00}});
  Item(db, 33, 605, 506, Dec(18), 2345.67, {}, Conta());
  Item(db, 33, 606, 506, Dec(18), 1000.00, {}, Simples());
  // Here exercicio is a bare year, not the full date used for the Simples and DARF rows. The
  // renavam is text, which keeps its leading zeros.
  Item(db, 33, 607, 501, Dec(18), 1873.40, {},
       {{"modalidade_pagamento", "25"}, {"finalidade_doc", 22}, {"codigo_receita_tributo", "IPVA"},
        {"tipo_contribuinte", "1"}, {"id_contribuinte", "381.425.760-07"},
        {"nome_contribuinte", "José Antônio São Tomé"}, {"exercicio", "2026"}, {"renavam", "00123456789"},
        {"novo_renavam", "00123456789"}, {"unidade_federativa", "SP"}, {"codigo_municipio", "71072"},
        {"placa", "FRT4B21"}, {"numero_parcela_notificacao", "3"}});
}

// Banco Real (bank 356, agency 0455-1, account 5712346-7): D601 credit (01) with a rebate
// and a percentage discount, D602 boleto without a value of its own (31), D605 FGTS bill
// (11), D606 DARF paid 3 days late (16).
inline void InsertReal(platform::db::Connection& db, const std::string& diretorio) {
  using namespace detail;
  // This batch reuses the company, payment, account and item numbers of the Santander one, so each
  // needs a database of its own. The identification is empty here.
  Common(db, diretorio, 356, "Banco ABN AMRO Real S.A.", "0455", "1", "5712346", "7", "");
  // The percentage is taken on the full title, not on what the rebate leaves: 2% of 8300.00 is
  // 166.00, and 8300.00 - 50.00 - 166.00 = 8084.00. The discount date, the 18th, is still ahead on
  // the payment date.
  Item(db, 356, 601, 501, Dec(19), 8300.00,
       {{"abatimento", 50.00}, {"desconto", 2.0}, {"tipo_desconto", "P"}, {"data_desconto", Dec(18)}},
       Join({{"modalidade_pagamento", "01"}, {"valor", 8084.00}}, Credito()));
  // Works on a copy, because Boleto() returns one static row shared by all callers. The cell is
  // overwritten in place, as appending would repeat the column. The barcode still carries 1000.00,
  // and so does the modality's valor, which Item takes from the title.
  Row boleto = Boleto();
  for (auto& c : boleto) {
    if (c.first == "valor_documento") c.second = 0.0;
  }
  Item(db, 356, 602, 504, Dec(20), 1000.00, {}, boleto);
  Item(db, 356, 605, 506, Dec(18), 2345.67, {}, Conta());
  // Due on the 14th and paid on the 17th: 1500.00 + 3.14 fine + 3 x 0.40 interest = 1504.34.
  // Moving either date changes the count of days and so this value.
  Item(db, 356, 606, 506, Dec(14), 1500.00, {{"multa", 3.14}, {"mora_diaria", 0.40}},
       {{"modalidade_pagamento", "16"}, {"finalidade_doc", 22}, {"valor", 1504.34}, {"codigo_receita_tributo", "5952"},
        {"tipo_contribuinte", "2"}, {"id_contribuinte", "23.456.789/0001-95"},
        {"nome_contribuinte", "Metalúrgica Araçá Comércio de Peças Ltda"}, {"exercicio", "30112026"}});
}

}  // namespace kelto::testing::santander_real
