// Demo batches 7 (Santander) and 8 (Banco Real): one item of every record kind each
// layout writes. Items, titles and modalities are numbered from 700 and 800.
#include "host/demo_santander_real.h"

#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

#include "host/host_database.h"
#include "host/insert_row.h"
#include "host/payment_windows.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "platform/sys/variant.h"

namespace host {
namespace {

using platform::db::Connection;
using platform::sys::Variant;

// Fills the demo database with one batch at each of two banks, covering credits, boletos, bills,
// taxes and a transfer. For each bank the account function inserts the bank, the agency, the
// account, its parameters and an empty batch; the batch functions then add payments that refer to
// those keys, so the accounts must come first. Small functions return ready-made column lists for
// a credit, a boleto, a bill, the payer and the taxpayer, which both batches share. An amount to
// pay that differs from the title's travels in the modality columns and takes precedence there.
Variant Date(int year, int month, int day) { return Variant(platform::sys::EncodeDate(year, month, day)); }
// Dec stands for December 2026, not for a decimal; payment, due and discount dates go through it,
// and only the issue date calls Date directly.
Variant Dec(int day) { return Date(2026, 12, day); }

// Pagador and Contribuinte both read these two constants, so payer and taxpayer stay the same
// company.
constexpr const char* kEmpresaNome = "Kelto Demonstração Indústria e Comércio Ltda";
constexpr const char* kEmpresaCnpj = "12.345.678/0001-95";
constexpr std::int64_t kContaFolha = 2;  // the payroll account at Banco do Brasil

// Resolves the folder against the current directory once and stores the absolute result, so later
// readers do not depend on where they run. The empty last component leaves a trailing separator
// for joining file names.
std::string Pasta(const std::filesystem::path& db_dir, const char* name) {
  const std::filesystem::path folder = (std::filesystem::absolute(db_dir) / name).lexically_normal();
  std::error_code error;
  // The second account asks for the same folders as the first. That is no error, since
  // create_directories accepts an existing directory; a real failure reaches the caller as
  // FileError.
  std::filesystem::create_directories(folder, error);
  if (error) throw platform::FileError(folder.string(), "create directory", error.message());
  return (folder / "").string();
}

// The first list is copied, which lets Pagador and Contribuinte be passed without being altered.
// Repeated names are not merged, so a caller must not give a column that the first list already
// has.
Row With(Row row, const Row& more) {
  row.insert(row.end(), more.begin(), more.end());
  return row;
}

// Unlike agency and account, which share `sequencial`, the batch has its own number in `lote`;
// both calls happen to pass the same value for the two. Agency and account names are built from
// the bank's name.
void InsertAccount(Connection& c, const std::filesystem::path& db_dir, std::int64_t banco, const char* nome,
                   const char* ispb, std::int64_t sequencial, const char* agencia, const char* digito_agencia,
                   const char* conta, const char* digito_conta, const char* identificacao, std::int64_t lote) {
  InsertRow(c, "kelto_fin.banco",
            {{"codigo_banco", banco}, {"nome", nome}, {"codigo_ispb", ispb}, {"leiaute_pagfor", "CNAB 240"},
             {"versao_leiaute_arquivo_pagfor", "060"}, {"densidade_gravacao_pagfor", "00000"}});
  InsertRow(c, "kelto_fin.agencia",
            {{"sequencial_agencia", sequencial}, {"codigo_banco", banco}, {"codigo_agencia", agencia},
             {"digito", digito_agencia}, {"nome", std::string("Agência ") + nome}});
  InsertRow(c, "kelto_fin.conta_corrente",
            {{"sequencial_conta_corrente", sequencial}, {"sequencial_agencia", sequencial},
             {"codigo_empresa", kDemoEmpresa}, {"numero_conta", conta}, {"digito", digito_conta},
             {"nome", std::string("Conta Movimento ") + nome}});
  // Both banks use the same remessa and retorno folders under `db_dir`, so their files lie side by
  // side.
  InsertRow(c, "kelto_fin.parametro_pagamento_eletronico",
            {{"sequencial_conta_corrente", sequencial}, {"diretorio_arquivo_remessa", Pasta(db_dir, "remessa")},
             {"diretorio_arquivo_retorno", Pasta(db_dir, "retorno")}, {"identificacao_empresa", identificacao},
             {"quantidade_aprovacao", 1}, {"numero_pagamento", lote}, {"sequencial_paga_eletronico", 0},
             {"codigo_historico_bancario", 1}, {"codigo_especie_movimento", 1}, {"codigo_tipo_baixa", 1}});
  // The batch starts without items. InsertPayable and the transfer find it through
  // sequencial_pagamento, so `lote` here must equal the constant in the bank's batch function.
  InsertRow(c, "kelto_fin.pagamento_eletronico",
            {{"sequencial_pagamento", lote}, {"numero_pagamento", lote}, {"codigo_empresa", kDemoEmpresa},
             {"sequencial_conta_corrente", sequencial}, {"data_pagamento", Dec(17)}, {"situacao", kBatchWaiting},
             {"tipo", "E"}, {"remessa_pix", 0}});
}

// Title 10000 + n, its modality n and its item n in batch `lote`, paid through `banco`.
Row ComValor(Row modalidade, double valor);

// `modalidade` may give its own "valor" (the amount to pay) after the title's.
void InsertPayable(Connection& c, std::int64_t lote, std::int64_t banco, std::int64_t n, std::int64_t fornecedor,
                   const char* numero, const Variant& vencimento, double valor, Row titulo, Row modalidade) {
  // Title keys start from 10000 + n, so item 701 has title 10701. The base title carries no
  // rebate, discount or interest, and `titulo` changes only what differs.
  Row t = {{"sequencial_titulo_pagar", 10000 + n}, {"codigo_empresa", kDemoEmpresa}, {"codigo_fornecedor", fornecedor},
           {"numero_titulo", numero}, {"numero_titulo_banco", numero}, {"data_emissao", Date(2026, 11, 30)},
           {"data_vencimento", vencimento}, {"data_vencimento_original", vencimento}, {"tipo_desconto", "V"},
           {"desconto", 0.0}, {"desconto_diario", 0.0}, {"despesas", 0.0}, {"abatimento", 0.0}, {"multa", 0.0},
           {"mora_diaria", 0.0}, {"taxa_boleto", 0.0}, {"valor", valor}, {"origem", "N"}};
  // A column in `titulo` replaces the base value or, if the base lacks it, is added. For item 701
  // the abatimento 0.0 becomes 120.30, while observacao_pagfor is new and goes to the end.
  for (auto& [coluna, valor_coluna] : titulo) {
    bool trocado = false;
    for (auto& existente : t) {
      // The comma makes both assignments one statement under the `if`; splitting them without
      // braces would set `trocado` on every pass and lose the columns to be added.
      if (existente.first == coluna) existente.second = valor_coluna, trocado = true;
    }
    if (!trocado) t.emplace_back(coluna, valor_coluna);
  }
  InsertRow(c, "kelto_fin.titulo_pagar", t);
  // The list of keys leaves out "valor" on purpose: ComValor supplies it exactly once, either from
  // the item or from the title's amount. The title goes in before this row, which refers to it.
  InsertRow(c, "kelto_fin.titulo_pagar_modalidade",
            With({{"id_titulo_pagar_modalidade", n}, {"sequencial_titulo_pagar", 10000 + n},
                  {"codigo_banco_modalidade", banco}},
                 ComValor(std::move(modalidade), valor)));
  // Ties batch, title and modality together, so it follows both inserts. The batch comes from
  // `lote` and is not worked out from n.
  InsertRow(c, "kelto_fin.item_pagamento_eletronico",
            {{"sequencial_item_pagamento", n}, {"sequencial_pagamento", lote}, {"sequencial_titulo_pagar", 10000 + n},
             {"id_titulo_pagar_modalidade", n}});
}

// `modalidade` with "valor" = `valor` unless it gives its own.
Row ComValor(Row modalidade, double valor) {
  // Returns early when the item brings its own amount, so the column is not doubled. Item 701 pays
  // 5420.30 - 120.30 = 5300.00, and item 801 pays 8300.00 - 50.00 - 2% of 8300.00 (166.00) =
  // 8084.00. These results are written by hand in the items; nothing here computes them from the
  // title.
  for (const auto& coluna : modalidade) {
    if (coluna.first == "valor") return modalidade;
  }
  modalidade.emplace_back("valor", valor);
  return modalidade;
}

// The list is built on the first call and then shared, so callers get a const reference and With
// copies it before adding columns.
const Row& Pagador() {
  static const Row r = {{"razao_social_pagador", kEmpresaNome}, {"tipo_pessoa_pagador", "J"},
                        {"cnpj_cpf_pagador", kEmpresaCnpj}};
  return r;
}

// Besides the taxpayer it sets finalidade_doc and tipo_documento, so the tax items must not give
// those two again.
const Row& Contribuinte() {
  static const Row r = {{"finalidade_doc", 22}, {"tipo_documento", "01"}, {"id_contribuinte", kEmpresaCnpj},
                        {"nome_contribuinte", kEmpresaNome}};
  return r;
}

// Only the modality varies between the batches: "03" for Santander and "01" for Real, with the
// same payee account. It holds no "valor", so a caller can put one in front without doubling the
// column.
Row Credito(const char* modalidade) {
  return {{"modalidade_pagamento", modalidade}, {"descricao_modalidade", "Crédito em conta corrente"},
          {"finalidade_doc", 20}, {"tipo_documento", "01"}, {"tipo_conta", "01"}, {"codigo_banco_fornecedor", 1},
          {"codigo_agencia_fornecedor", 452}, {"digito_agencia_fornecedor", "9"},
          {"conta_corrente_fornecedor", "45120"}, {"digito_conta_fornecedor", "7"}, {"codigo_compensacao", "018"},
          {"razao_social_favorecido", "Distribuidora Irmãos Gonçalves Ltda"}, {"tipo_pessoa_favorecido", "J"},
          {"cnpj_cpf_favorecido", "23.456.789/0001-95"}};
}

// A Bradesco boleto carrying its value: factor 1664 is 18/12/2026.
Row Boleto() {
  // The same facts appear in several columns and must change together. The barcode joins bank 237,
  // index 9, digit 5, factor 1664, the amount 2310.75 as 0000231075 and the 25 digits of
  // campo_livre. The typed line ends in the same factor and amount, and campo_livre holds carteira
  // 09 and nosso_numero after its first four digits. Both callers therefore pass 2310.75 and 18
  // December for the title.
  return With(Pagador(), {{"modalidade_pagamento", "31"}, {"descricao_modalidade", "Liquidação de títulos de outros bancos"},
                          {"finalidade_doc", 20}, {"tipo_documento", "01"}, {"codigo_banco_fornecedor", 237},
                          {"carteira", "09"}, {"nosso_numero", "00000054321"},
                          {"campo_livre", "3381090000005432100456780"}, {"digito_codigo_barra", "5"},
                          {"fator_vencimento", 1664}, {"valor_documento", 2310.75}, {"codigo_indice", 9},
                          {"codigo_barra_boleto", "23795166400002310753381090000005432100456780"},
                          {"linha_digitavel_boleto", "23793.38102 90000.005434 21004.567805 5 16640000231075"},
                          {"data_vencimento_boleto", Dec(18)}, {"razao_social_favorecido", "Papelaria Ação & Cia Ltda"},
                          {"tipo_pessoa_favorecido", "J"}, {"cnpj_cpf_favorecido", "34.567.890/0001-30"}});
}

// `fgts` goes to pagamento_fgts and changes nothing else; the other FGTS columns are filled for 0
// as well. The barcode fixes the amount: after its first four digits, 00000041273 is 412.73 in
// cents, the value both callers give the title. The typed line is the barcode cut into four groups
// of eleven, each followed by a check digit.
Row Conta(int fgts) {
  return {{"modalidade_pagamento", "11"}, {"descricao_modalidade", "Pagamento de contas com código de barras"},
          {"finalidade_doc", 22}, {"tipo_documento", "01"},
          {"codigo_barra_boleto", "83600000004127300572026121800000000048213701"},
          {"linha_digitavel_boleto", "83600000004-0 12730057202-1 61218000000-4 00048213701-5"},
          {"data_vencimento_boleto", Dec(18)}, {"data_pagamento_boleto", Dec(17)},
          {"razao_social_favorecido", "Companhia Energética do Vale Ltda"}, {"nome_contribuinte", "Companhia Energética do Vale"},
          {"pagamento_fgts", fgts}, {"codigo_receita_tributo", "0418"}, {"tipo_contribuinte", "1"},
          {"id_fgts", "1234567890123456"}, {"numero_lacre_conect_social", "7654321"}, {"digito_lacre_conect_social", "3"}};
}

// Batch 7 and bank 33 must match what InsertAccount was given, since the items refer to both by
// number. The items run from 701 to 709 and become titles 10701 to 10709.
void InsertSantander(Connection& c) {
  constexpr std::int64_t lote = 7;
  constexpr std::int64_t banco = 33;
  // Credit to another bank's account (A, B) with a rebate agreed with the supplier.
  InsertPayable(c, lote, banco, 701, 101, "004530-1", Dec(17), 5420.30,
                {{"abatimento", 120.30}, {"observacao_pagfor", "Fornecimento de novembro/2026"}},
                With({{"valor", 5300.00}}, Credito("03")));
  // Boleto (J, J-52).
  InsertPayable(c, lote, banco, 702, 103, "NF 88302", Dec(18), 2310.75, {}, Boleto());
  // Identified credit order (I).
  InsertPayable(c, lote, banco, 703, 102, "RPA-121/26", Dec(17), 1980.00, {},
                {{"modalidade_pagamento", "35"}, {"descricao_modalidade", "OCT identificada"}, {"finalidade_doc", 20},
                 {"tipo_documento", "01"}, {"razao_social_favorecido", "José Antônio da Conceição"},
                 {"tipo_pessoa_favorecido", "F"}, {"cnpj_cpf_favorecido", "529.982.247-25"}});
  // Bill by its barcode (O).
  InsertPayable(c, lote, banco, 704, 105, "CONTA 11/2026", Dec(18), 412.73, {}, Conta(0));
  // Taxes without barcode (N): DARF, GPS, DARF Simples, state tax, vehicle tax.
  InsertPayable(c, lote, banco, 705, 106, "DARF 0561 11/2026", Dec(18), 3120.44, {},
                With(Contribuinte(), {{"modalidade_pagamento", "16"}, {"descricao_modalidade", "DARF normal"},
                                      {"codigo_receita_tributo", "0561"}, {"tipo_contribuinte", "02"},
                                      {"exercicio", "30112026"}, {"numero_referencia_tributo", "1234567"}}));
  // The competence is month and year, "112026", where the DARF above has a full date. The row also
  // refers to INSS parameter 1, which must exist beforehand.
  InsertPayable(c, lote, banco, 706, 107, "GPS 2100 11/2026", Dec(18), 7650.00, {},
                With(Contribuinte(), {{"modalidade_pagamento", "17"}, {"descricao_modalidade", "GPS"},
                                      {"codigo_receita_tributo", "2100"}, {"tipo_contribuinte", "01"},
                                      {"exercicio", "112026"}, {"id_parametro_pagamento_inss", 1}}));
  // Uses the full date again and adds the accumulated gross revenue, a column that the plain DARF
  // and the GPS do not have.
  InsertPayable(c, lote, banco, 707, 106, "DAS 6106 11/2026", Dec(18), 6250.00, {},
                With(Contribuinte(), {{"modalidade_pagamento", "18"}, {"descricao_modalidade", "DARF simples"},
                                      {"codigo_receita_tributo", "6106"}, {"tipo_contribuinte", "02"},
                                      {"exercicio", "30112026"}, {"valor_receita_bruta_acumulada", 1250000.00}}));
  // The state tax identifies the taxpayer by inscricao_estadual as well as by the CNPJ from
  // Contribuinte. Revenue code and registration are text because of their punctuation.
  InsertPayable(c, lote, banco, 708, 106, "GARE ICMS 11/2026", Dec(18), 15890.12, {},
                With(Contribuinte(), {{"modalidade_pagamento", "22"}, {"descricao_modalidade", "GARE-SP ICMS"},
                                      {"codigo_receita_tributo", "046-2"}, {"tipo_contribuinte", "01"},
                                      {"inscricao_estadual", "110.042.490.114"}, {"exercicio", "112026"},
                                      {"codigo_divida_ativa", ""}, {"numero_parcela_notificacao", ""}}));
  // The vehicle number fills both renavam and novo_renavam, so the two change together. The plate
  // has no hyphen in its column, though the title's number shows one.
  InsertPayable(c, lote, banco, 709, 106, "DPVAT 2026 FRT-4B21", Dec(18), 101.16, {},
                With(Contribuinte(), {{"modalidade_pagamento", "26"}, {"descricao_modalidade", "DPVAT"},
                                      {"codigo_receita_tributo", "2026"}, {"tipo_contribuinte", "01"},
                                      {"exercicio", "2026"}, {"renavam", "00123456789"}, {"novo_renavam", "00123456789"},
                                      {"unidade_federativa", "SP"}, {"codigo_municipio", "71072"},
                                      {"placa", "FRT4B21"}, {"numero_parcela_notificacao", "1"}}));
}

// Works as InsertSantander does, with batch 8 and bank 356. The transfer at the end has the number
// 801 like the first payment; they do not clash because transfers are kept in a table of their
// own.
void InsertReal(Connection& c) {
  constexpr std::int64_t lote = 8;
  constexpr std::int64_t banco = 356;
  // Credit in an account (A, B), paid with the supplier's rebate and an early-payment discount.
  InsertPayable(c, lote, banco, 801, 101, "004533-9", Dec(19), 8300.00,
                {{"abatimento", 50.00}, {"desconto", 2.0}, {"tipo_desconto", "P"}, {"data_desconto", Dec(18)}},
                With({{"valor", 8084.00}}, Credito("01")));
  // Boleto (J only).
  InsertPayable(c, lote, banco, 802, 103, "NF 88302", Dec(18), 2310.75, {}, Boleto());
  // FGTS bill by its barcode (O, W).
  InsertPayable(c, lote, banco, 803, 105, "GRF 11/2026", Dec(18), 412.73, {}, Conta(1));
  // Taxes without barcode (N).
  InsertPayable(c, lote, banco, 804, 106, "DARF 0561 11/2026", Dec(18), 3120.44, {},
                With(Contribuinte(), {{"modalidade_pagamento", "16"}, {"descricao_modalidade", "DARF normal"},
                                      {"codigo_receita_tributo", "0561"}, {"tipo_contribuinte", "02"},
                                      {"exercicio", "30112026"}, {"numero_referencia_tributo", "1234567"}}));
  // Same values as GPS item 706, but under its own number, since title, modality and item keys are
  // all derived from n.
  InsertPayable(c, lote, banco, 805, 107, "GPS 2100 11/2026", Dec(18), 7650.00, {},
                With(Contribuinte(), {{"modalidade_pagamento", "17"}, {"descricao_modalidade", "GPS"},
                                      {"codigo_receita_tributo", "2100"}, {"tipo_contribuinte", "01"},
                                      {"exercicio", "112026"}, {"id_parametro_pagamento_inss", 1}}));
  // Repeats item 706's neighbour 707 for this bank, with the same revenue code, period and gross
  // revenue.
  InsertPayable(c, lote, banco, 806, 106, "DAS 6106 11/2026", Dec(18), 6250.00, {},
                With(Contribuinte(), {{"modalidade_pagamento", "18"}, {"descricao_modalidade", "DARF simples"},
                                      {"codigo_receita_tributo", "6106"}, {"tipo_contribuinte", "02"},
                                      {"exercicio", "30112026"}, {"valor_receita_bruta_acumulada", 1250000.00}}));
  // Modality "23" takes the place of the "22" used in batch 7, with another revenue code but the
  // same state registration.
  InsertPayable(c, lote, banco, 807, 106, "GARE ITCMD 11/2026", Dec(18), 980.00, {},
                With(Contribuinte(), {{"modalidade_pagamento", "23"}, {"descricao_modalidade", "GARE-SP DR"},
                                      {"codigo_receita_tributo", "063-2"}, {"tipo_contribuinte", "01"},
                                      {"inscricao_estadual", "110.042.490.114"}, {"exercicio", "112026"}}));
  // Describes the same vehicle as item 709 but fills only renavam, and is marked as instalment 3.
  InsertPayable(c, lote, banco, 808, 106, "IPVA 2026 FRT-4B21", Dec(18), 1873.40, {},
                With(Contribuinte(), {{"modalidade_pagamento", "25"}, {"descricao_modalidade", "IPVA"},
                                      {"codigo_receita_tributo", "2026"}, {"tipo_contribuinte", "01"},
                                      {"exercicio", "2026"}, {"renavam", "00123456789"}, {"unidade_federativa", "SP"},
                                      {"codigo_municipio", "71072"}, {"placa", "FRT4B21"},
                                      {"numero_parcela_notificacao", "3"}}));
  // Transfer to the payroll account; it joins the credits' batch.
  InsertRow(c, "kelto_fin.item_pagamento_transferencia",
            {{"id_item_pagamento_transf", 801}, {"sequencial_pagamento", lote}, {"sequencial_conta_destino", kContaFolha},
             {"documento", "TRANSF-2026-12-017"}, {"complemento", "Provisão 13º salário"}, {"valor", 18000.00},
             {"modalidade_pagamento", "01"}, {"finalidade_doc", "20"}, {"tipo_doc", "01"}, {"tipo_conta", "01"}});
}

}  // namespace

// Both accounts come before the payments because they create batches 7 and 8. Bank 237, the
// suppliers, INSS parameter 1 and the payroll account are referred to but not inserted here, so
// they have to be present already.
void InsertDemoSantanderReal(Connection& connection, const std::filesystem::path& db_dir) {
  // The first 7 is the key of agency and account, the last one the batch number. The arguments
  // between them are mostly adjacent strings, so a swapped pair would still compile.
  InsertAccount(connection, db_dir, 33, "Banco Santander (Brasil) S.A.", "90400888", 7, "2271", "0", "13000457",
                "8", "000000004711", 7);
  InsertAccount(connection, db_dir, 356, "Banco ABN AMRO Real S.A.", "33066408", 8, "0455", "1", "5712346",
                "7", "", 8);
  // The two batches share no keys, so their order is free as long as both accounts are in place.
  InsertSantander(connection);
  InsertReal(connection);
}

}  // namespace host
