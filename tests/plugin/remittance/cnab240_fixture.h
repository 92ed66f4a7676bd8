// The fixture batch of the CNAB240 golden file tests/golden/cnab240/remessa_basica.REM: a
// company paying through bank 104 on 17/12/2026, with one item per kind of detail record
// (credits 01 and 41, a transfer, two boletos, an FGTS bill, DARF, GPS, DARF Simples), each
// carrying one edge. remessa_basica.md lists every value and what the file makes of it; a
// change here changes the expected file, to be worked out again by hand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/datetime.h"
#include "platform/sys/variant.h"
#include "tests/support/insert_row.h"

namespace kelto::testing::cnab240 {

using platform::sys::Variant;

inline constexpr std::int64_t kEmpresa = 7;       // the paying company
inline constexpr std::int64_t kPagamento = 3001;  // the batch to send
inline constexpr std::int64_t kContaPagadora = 21;
inline constexpr std::int64_t kContaGrupo = 22;   // the transfer's destination
// The file the run writes into the remittance directory: today 15/12, and the day's second
// file for the payment date (batch 2990 already sent "PG141201").
inline constexpr char kNomeArquivo[] = "PG151202";

// The workstation's clock during the run: 15/12/2026 10:30:00, two days before the payment.
inline platform::sys::DateTime Agora() {
  return platform::sys::EncodeDateTime({2026, 12, 15}, {10, 30, 0, 0});
}

namespace fixture_internal {

using kelto::testing::Insert;
using kelto::testing::Row;

inline Variant Date(int year, int month, int day) { return Variant(platform::sys::EncodeDate(year, month, day)); }
inline Variant Dec(int day) { return Date(2026, 12, day); }

inline void InsertCompaniesBanksAndAccounts(platform::db::Connection& db, const std::string& diretorio_remessa) {
  Insert(db, "kelto_fis.empresa",
         {{"codigo_empresa", kEmpresa}, {"razao_social", "Metalúrgica Araçá Comércio de Peças Ltda"},
          {"tipo_pessoa", "J"}, {"cgc", "23.456.789/0001-95"}, {"inscricao_estadual", "110.042.490.114"},
          {"endereco", "Alameda Doutor Antônio Prudente de Moraes"}, {"numero", "1830"},
          {"bairro", "Vila Olímpia"}, {"cidade", "São Paulo"}, {"uf", "SP"}, {"cep", "04543-011"}});
  Insert(db, "kelto_fis.empresa",
         {{"codigo_empresa", 8}, {"razao_social", "Araçá Logística Ltda"}, {"tipo_pessoa", "J"},
          {"cgc", "34.567.812/0001-35"}, {"endereco", "Rodovia Dom Gabriel Paulino Bueno Couto"},
          {"numero", "km 84"}, {"bairro", "Distrito Industrial"}, {"cidade", "Jundiaí"}, {"uf", "SP"},
          {"cep", "13213-080"}});

  Insert(db, "kelto_fin.banco",
         {{"codigo_banco", 104}, {"nome", "Caixa Econômica Federal"}, {"codigo_ispb", "00360305"},
          {"leiaute_pagfor", "CNAB 240"}, {"versao_leiaute_arquivo_pagfor", "89"},
          {"densidade_gravacao_pagfor", "1600"}, {"remessa_pagamento_eletronico", "CNAB240"}});
  Insert(db, "kelto_fin.banco",
         {{"codigo_banco", 1}, {"nome", "Banco do Brasil S.A."}, {"codigo_ispb", "00000000"},
          {"leiaute_pagfor", "CNAB 240"}, {"versao_leiaute_arquivo_pagfor", "84"},
          {"densidade_gravacao_pagfor", "1600"}, {"remessa_pagamento_eletronico", "BRASIL"}});

  Insert(db, "kelto_fin.agencia",
         {{"sequencial_agencia", 10}, {"codigo_banco", 104}, {"codigo_agencia", "0987"}, {"digito", "6"},
          {"nome", "Agência Faria Lima"}});
  Insert(db, "kelto_fin.agencia",
         {{"sequencial_agencia", 11}, {"codigo_banco", 1}, {"codigo_agencia", "452"}, {"digito", "9"},
          {"nome", "Agência Jundiaí"}});
  Insert(db, "kelto_fin.conta_corrente",
         {{"sequencial_conta_corrente", kContaPagadora}, {"sequencial_agencia", 10}, {"codigo_empresa", kEmpresa},
          {"numero_conta", "98765"}, {"digito", "3"}, {"nome", "Conta Movimento"},
          {"codigo_convenio_pagfor", "123456"}});
  Insert(db, "kelto_fin.conta_corrente",
         {{"sequencial_conta_corrente", kContaGrupo}, {"sequencial_agencia", 11}, {"codigo_empresa", 8},
          {"numero_conta", "1234567"}, {"digito", "0"}, {"nome", "Conta Araçá Logística"}});

  Insert(db, "kelto_fin.parametro_pagamento_eletronico",
         {{"sequencial_conta_corrente", kContaPagadora}, {"diretorio_arquivo_remessa", diretorio_remessa},
          {"diretorio_arquivo_retorno", diretorio_remessa}, {"identificacao_empresa", "123456"},
          {"quantidade_aprovacao", 1}, {"numero_pagamento", 42}, {"sequencial_paga_eletronico", 5}});
  Insert(db, "kelto_fin.parametro_pagamento_eletronico",
         {{"sequencial_conta_corrente", kContaGrupo}, {"diretorio_arquivo_remessa", diretorio_remessa},
          {"numero_pagamento", 7}, {"sequencial_paga_eletronico", 2}});
}

inline void InsertSuppliers(platform::db::Connection& db) {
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
  fornecedor(502, "Distribuidora Paraná de Alimentos e Bebidas Ltda", "J", "45.678.123/0001-14",
             "Avenida Sete de Setembro", "2450", "Centro", "Curitiba", "PR", "80060-070");
  fornecedor(503, "Gráfica Müller & Filhos Ltda", "J", "56.781.234/0001-78", "Rua XV de Novembro", "1200",
             "Centro", "Blumenau", "SC", "89010-000");
  fornecedor(504, "Ferragens Três Irmãos Ltda", "J", "67.812.345/0001-10", "Rua dos Caetés", "530", "Centro",
             "Belo Horizonte", "MG", "30120-080");
  fornecedor(505, "Caixa Econômica Federal - FGTS", "J", "36.030.500/0001-13", "Setor Bancário Sul", "4",
             "Asa Sul", "Brasília", "DF", "70092-900");
  fornecedor(506, "Receita Federal do Brasil", "J", "00.394.000/0001-13", "Esplanada dos Ministérios", "Bloco P",
             "Zona Cívico-Administrativa", "Brasília", "DF", "70048-900");
}

// The payable title of item `item` and its modality: the title's columns, then the
// modality's (each holds what it needs; the rest stays null).
inline void InsertItem(platform::db::Connection& db, std::int64_t item, std::int64_t fornecedor, Row titulo,
                       Row modalidade) {
  titulo.insert(titulo.begin(), {{"sequencial_titulo_pagar", item + 100},
                                 {"codigo_empresa", kEmpresa},
                                 {"codigo_fornecedor", fornecedor},
                                 {"data_emissao", Date(2026, 12, 1)},
                                 {"origem", "P"}});
  Insert(db, "kelto_fin.titulo_pagar", titulo);
  modalidade.insert(modalidade.begin(), {{"id_titulo_pagar_modalidade", item + 200},
                                         {"sequencial_titulo_pagar", item + 100},
                                         {"codigo_banco_modalidade", 104}});
  Insert(db, "kelto_fin.titulo_pagar_modalidade", modalidade);
  Insert(db, "kelto_fin.item_pagamento_eletronico",
         {{"sequencial_item_pagamento", item}, {"sequencial_pagamento", kPagamento},
          {"sequencial_titulo_pagar", item + 100}, {"id_titulo_pagar_modalidade", item + 200}});
}

inline void InsertBatches(platform::db::Connection& db) {
  // Sent earlier for the same payment date: today's file number follows its "01".
  Insert(db, "kelto_fin.pagamento_eletronico",
         {{"sequencial_pagamento", 2990}, {"numero_pagamento", 41}, {"codigo_empresa", kEmpresa},
          {"sequencial_conta_corrente", kContaPagadora}, {"data_pagamento", Dec(17)}, {"situacao", "E"},
          {"tipo", "E"}, {"nome_arquivo", "PG141201"}, {"remessa_pix", 0}});
  Insert(db, "kelto_fin.pagamento_eletronico",
         {{"sequencial_pagamento", kPagamento}, {"numero_pagamento", 42}, {"codigo_empresa", kEmpresa},
          {"sequencial_conta_corrente", kContaPagadora}, {"data_pagamento", Dec(17)}, {"situacao", "A"},
          {"tipo", "E"}, {"remessa_pix", 1}});
}

inline void InsertItems(platform::db::Connection& db) {
  // T88: transfer to the group's account at bank 1, the largest amount the fields hold.
  Insert(db, "kelto_fin.item_pagamento_transferencia",
         {{"id_item_pagamento_transf", 88}, {"sequencial_pagamento", kPagamento},
          {"sequencial_conta_destino", kContaGrupo}, {"documento", "TRF-2026-0042"}, {"complemento", "Aporte"},
          {"valor", 9999999999999.99}, {"modalidade_pagamento", "01"}, {"finalidade_doc", "10"},
          {"tipo_doc", "01"}, {"tipo_conta", "CC"}});

  // D601: credit in account, accented name, two-character account digit, paid 3 days late.
  InsertItem(db, 601, 501,
             {{"numero_titulo", "4521-1"}, {"data_vencimento", Dec(16)}, {"data_vencimento_original", Dec(14)},
              {"desconto", 0}, {"desconto_diario", 0}, {"despesas", 0}, {"abatimento", 4.00}, {"multa", 1.50},
              {"mora_diaria", 0.25}, {"taxa_boleto", 0}, {"valor", 1530.40}},
             {{"modalidade_pagamento", "01"}, {"descricao_modalidade", "Crédito em conta corrente"},
              {"finalidade_doc", 20}, {"tipo_documento", "01"}, {"valor", 1528.65}, {"tipo_conta", "CC"},
              {"codigo_banco_fornecedor", 237}, {"codigo_agencia_fornecedor", 312},
              {"digito_agencia_fornecedor", "7"}, {"conta_corrente_fornecedor", "45678"},
              {"digito_conta_fornecedor", "1X"}, {"razao_social_favorecido", "José Antônio São Tomé"},
              {"tipo_pessoa_favorecido", "F"}, {"cnpj_cpf_favorecido", "381.425.760-07"},
              {"codigo_compensacao", "18"}, {"comp_tipo_servico", "7"}});

  // D602: TED to a savings account (kind "12"), due on the payment date: daily discount.
  InsertItem(db, 602, 502,
             {{"numero_titulo", "NF 88123/2"}, {"data_vencimento", Dec(17)}, {"data_vencimento_original", Dec(17)},
              {"desconto", 0}, {"desconto_diario", 1.10}, {"despesas", 0}, {"abatimento", 0}, {"multa", 0},
              {"mora_diaria", 0}, {"taxa_boleto", 0}, {"valor", 8800.00}},
             {{"modalidade_pagamento", "41"}, {"descricao_modalidade", "TED outra titularidade"},
              {"finalidade_doc", 20}, {"tipo_documento", "02"}, {"valor", 8797.80}, {"tipo_conta", "12"},
              {"codigo_banco_fornecedor", 341}, {"codigo_agencia_fornecedor", 4410},
              {"digito_agencia_fornecedor", "2"}, {"conta_corrente_fornecedor", "28901"},
              {"digito_conta_fornecedor", "5"},
              {"razao_social_favorecido", "Distribuidora Paraná de Alimentos e Bebidas Ltda"},
              {"tipo_pessoa_favorecido", "J"}, {"cnpj_cpf_favorecido", "45.678.123/0001-14"},
              {"codigo_compensacao", "18"}});

  // D603: boleto with a document value, every addition and deduction.
  InsertItem(db, 603, 504,
             {{"numero_titulo", "DUP 3310"}, {"data_vencimento", Dec(20)}, {"data_vencimento_original", Dec(20)},
              {"data_desconto", Dec(17)}, {"tipo_desconto", "P"}, {"desconto", 5}, {"desconto_diario", 0.40},
              {"despesas", 1.20}, {"abatimento", 10.00}, {"multa", 2.50}, {"mora_diaria", 0.33},
              {"taxa_boleto", 2.30}, {"valor", 1000.00}},
             {{"modalidade_pagamento", "31"}, {"descricao_modalidade", "Pagamento de títulos"},
              {"finalidade_doc", 20}, {"tipo_documento", "02"}, {"valor", 950.00},
              {"codigo_banco_fornecedor", 341}, {"digito_codigo_barra", "1"}, {"fator_vencimento", 1666},
              {"valor_documento", 1000.00}, {"codigo_indice", 1}, {"campo_livre", "1091234567830057123456000"},
              {"carteira", "109"}, {"nosso_numero", "12345678"},
              {"razao_social_favorecido", "Ferragens Três Irmãos Ltda"}, {"tipo_pessoa_favorecido", "J"},
              {"cnpj_cpf_favorecido", "67.812.345/0001-10"},
              {"razao_social_pagador", "Metalúrgica Araçá Comércio de Peças Ltda"}, {"tipo_pessoa_pagador", "J"},
              {"cnpj_cpf_pagador", "23.456.789/0001-95"}});

  // D604: boleto without a document value, paid 7 days late; its registered factor and
  // digit are stale; the discount date and the due date lie before the payment.
  InsertItem(db, 604, 503,
             {{"numero_titulo", "NF 1207"}, {"data_vencimento", Dec(10)}, {"data_vencimento_original", Dec(10)},
              {"data_desconto", Dec(16)}, {"tipo_desconto", "V"}, {"desconto", 3.00}, {"desconto_diario", 0.50},
              {"despesas", 0}, {"abatimento", 0}, {"multa", 0}, {"mora_diaria", 0.15}, {"taxa_boleto", 0},
              {"valor", 320.00}},
             {{"modalidade_pagamento", "31"}, {"descricao_modalidade", "Pagamento de títulos"},
              {"finalidade_doc", 20}, {"tipo_documento", "02"}, {"valor", 321.05}, {"codigo_banco_fornecedor", 1},
              {"digito_codigo_barra", "7"}, {"fator_vencimento", 1650}, {"valor_documento", 0},
              {"codigo_indice", 9}, {"campo_livre", "0000002345678000000120717"}, {"carteira", "17"},
              {"nosso_numero", "23456780000001207"}, {"razao_social_favorecido", "Gráfica Müller & Filhos Ltda"},
              {"tipo_pessoa_favorecido", "J"}, {"cnpj_cpf_favorecido", "56.781.234/0001-78"},
              {"razao_social_pagador", "Metalúrgica Araçá Comércio de Peças Ltda"}, {"tipo_pessoa_pagador", "J"},
              {"cnpj_cpf_pagador", "23.456.789/0001-95"}, {"razao_social_sacador", "Luíza Müller Becker"},
              {"tipo_pessoa_sacador", "F"}, {"cnpj_cpf_sacador", "712.406.398-13"}});

  // D605: FGTS bill by barcode: segments O and W.
  InsertItem(db, 605, 505,
             {{"numero_titulo", "FGTS 11/2026"}, {"data_vencimento", Dec(18)}, {"data_vencimento_original", Dec(18)},
              {"desconto", 0}, {"desconto_diario", 0}, {"despesas", 0}, {"abatimento", 0}, {"multa", 0},
              {"mora_diaria", 0}, {"taxa_boleto", 0}, {"valor", 2345.67}},
             {{"modalidade_pagamento", "11"}, {"descricao_modalidade", "Pagamento de contas e tributos"},
              {"finalidade_doc", 22}, {"tipo_documento", "02"}, {"valor", 2345.67},
              {"codigo_barra_boleto", "85640000023456701792026121800123456700000001"},
              {"razao_social_favorecido", "Caixa Econômica Federal - FGTS"}, {"tipo_pessoa_favorecido", "J"},
              {"data_vencimento_boleto", Dec(18)}, {"data_pagamento_boleto", Dec(17)},
              {"nosso_numero", "GRF0000123456789"}, {"pagamento_fgts", 1}, {"id_fgts", "1234567890"},
              {"numero_lacre_conect_social", "1234567"}, {"digito_lacre_conect_social", "5"}});

  // D606: DARF, 3 days late, with fine and other entities' charges.
  InsertItem(db, 606, 506,
             {{"numero_titulo", "DARF 5952 11/2026"}, {"data_vencimento", Dec(14)},
              {"data_vencimento_original", Dec(14)}, {"desconto", 0}, {"desconto_diario", 0}, {"despesas", 0},
              {"abatimento", 0}, {"multa", 3.14}, {"mora_diaria", 0.40}, {"taxa_boleto", 0}, {"valor", 1500.00}},
             {{"modalidade_pagamento", "16"}, {"descricao_modalidade", "DARF normal"}, {"finalidade_doc", 22},
              {"tipo_documento", "02"}, {"valor", 1500.00}, {"codigo_receita_tributo", "5952"},
              {"tipo_contribuinte", "2"}, {"id_contribuinte", "23.456.789/0001-95"},
              {"nome_contribuinte", "Metalúrgica Araçá Comércio de Peças Ltda"}, {"exercicio", "30112026"},
              {"valor_outras_entidades", 0.30}});

  // D607: GPS of a contributor whose name holds an apostrophe.
  InsertItem(db, 607, 506,
             {{"numero_titulo", "GPS 11/2026"}, {"data_vencimento", Dec(17)}, {"data_vencimento_original", Dec(17)},
              {"desconto", 0}, {"desconto_diario", 0}, {"despesas", 0}, {"abatimento", 0}, {"multa", 0},
              {"mora_diaria", 0}, {"taxa_boleto", 0}, {"valor", 4321.00}},
             {{"modalidade_pagamento", "17"}, {"descricao_modalidade", "GPS"}, {"finalidade_doc", 22},
              {"tipo_documento", "02"}, {"valor", 4321.00}, {"codigo_receita_tributo", "2100"},
              {"tipo_contribuinte", "01"}, {"id_contribuinte", "45.678.901/0001-75"},
              {"nome_contribuinte", "Padaria Pão d'Ouro Ltda"}, {"exercicio", "112026"},
              {"valor_outras_entidades", 123.45}});

  // D608: DARF Simples whose revenue percentage is exactly a half.
  InsertItem(db, 608, 506,
             {{"numero_titulo", "DAS 11/2026"}, {"data_vencimento", Dec(16)}, {"data_vencimento_original", Dec(16)},
              {"desconto", 0}, {"desconto_diario", 0}, {"despesas", 0}, {"abatimento", 0}, {"multa", 0.41},
              {"mora_diaria", 0.07}, {"taxa_boleto", 0}, {"valor", 1250.00}},
             {{"modalidade_pagamento", "18"}, {"descricao_modalidade", "DARF Simples"}, {"finalidade_doc", 22},
              {"tipo_documento", "02"}, {"valor", 1250.00}, {"codigo_receita_tributo", "6106"},
              {"tipo_contribuinte", "2"}, {"id_contribuinte", "23.456.789/0001-95"},
              {"nome_contribuinte", "Metalúrgica Araçá Comércio de Peças Ltda"}, {"exercicio", "30112026"},
              {"valor_receita_bruta_acumulada", 200000.00}, {"valor_outras_entidades", 0}});
}

}  // namespace fixture_internal

// Inserts the fixture into a database made by host::CreateSchema: companies 7 and 8, banks
// 104 and 1, accounts 21 (paying, bank 104) and 22, the account parameters with
// `diretorio_remessa` as remittance directory (it must end with "/"), suppliers 501-506,
// batch 2990 (sent) and batch 3001 waiting to be sent with items T88 and D601-D608.
// Throws DatabaseError when an insert fails.
inline void InsertFixture(platform::db::Connection& db, const std::string& diretorio_remessa) {
  fixture_internal::InsertCompaniesBanksAndAccounts(db, diretorio_remessa);
  fixture_internal::InsertSuppliers(db);
  fixture_internal::InsertBatches(db);
  fixture_internal::InsertItems(db);
}

}  // namespace kelto::testing::cnab240
