// The demo company and a week of its payables: users and configuration, the company's
// account at Banco do Brasil with its electronic-payment parameters, suppliers, payable
// titles, and payment batch 1 waiting to be sent on 15/12/2026 with one item of every
// kind a CNAB240 file carries (credits, a transfer, boletos, a bill, taxes).
// Documents carry valid check digits; barcodes are consistent with their fields.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "host/demo_payments_itau_hsbc_citibank.h"
#include "host/cheques.h"
#include "host/duplicatas.h"
#include "host/demo_santander_real.h"
#include "host/demo_data_pagamento_unico.h"
#include "host/host_database.h"
#include "host/ocorrencia_retorno.h"
#include "host/insert_row.h"
#include "host/invoice_printing.h"
#include "host/payment_windows.h"
#include "platform/db/query.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "platform/sys/variant.h"

namespace host {
namespace {

using platform::db::Connection;
using platform::db::Query;
using platform::sys::Variant;

// Used where a date column has a value; an empty Variant() stands in the rows where the column is
// to be null.
Variant Date(int year, int month, int day) { return Variant(platform::sys::EncodeDate(year, month, day)); }

// The directory `name` under the database directory, absolute, with its trailing separator,
// created when missing. Throws FileError when it cannot be created.
std::string DemoFolder(const std::filesystem::path& db_dir, const char* name) {
  // The path is made absolute so that what is stored does not depend on the directory a later run
  // starts in; lexically_normal() then folds the dots without touching the disk. With db_dir
  // "dados/./base", a current directory of /srv and the name "remessa", this gives
  // /srv/dados/base/remessa.
  const std::filesystem::path folder = (std::filesystem::absolute(db_dir) / name).lexically_normal();
  std::error_code error;
  // A folder that is already there is no error, and the callers need that: the parameter rows of
  // two paying accounts both ask for remessa and retorno. Missing parent directories are created
  // as well.
  std::filesystem::create_directories(folder, error);
  // The overload with an error_code reports a failure there instead of throwing, so it has to be
  // tested before the path is used.
  if (error) throw platform::FileError(folder.string(), "create directory", error.message());
  // Joining an empty name adds the trailing separator: /srv/dados/base/remessa becomes
  // /srv/dados/base/remessa/, and a file name can be appended to it as it is.
  return (folder / "").string();
}

// Written to the company's row and again as payer and as contributor of the payment items, so the
// constant keeps those copies equal.
constexpr const char* kEmpresaNome = "Kelto Demonstração Indústria e Comércio Ltda";
// Stored with its punctuation wherever it is used. The last two digits, 95, are check digits over
// the twelve before them, so a change to any of those means working them out again.
constexpr const char* kEmpresaCnpj = "12.345.678/0001-95";
// These are keys of conta_corrente, not account numbers: key 1 is account 12345-5 and key 2 is
// account 98765-4. InsertDemoCheques writes the 1 out in its SQL and its rows, so a new key here
// has to be carried over there.
constexpr std::int64_t kContaPagadora = 1;
constexpr std::int64_t kContaFolha = 2;
// Serves as the key of the batch and also as its number.
constexpr std::int64_t kLoteDemo = 1;

// Inserts the row that CreateDemoData looks for to tell whether the demo data is already there,
// and one branch under it. Later rows name the company by kDemoEmpresa.
void InsertCompanies(Connection& c) {
  // The inscricao_estadual is repeated by hand in item 28, the GARE of batch 2; the two have to
  // stay equal.
  InsertRow(c, "kelto_fis.empresa",
         {{"codigo_empresa", kDemoEmpresa}, {"razao_social", kEmpresaNome}, {"tipo_pessoa", "J"},
          {"cgc", kEmpresaCnpj}, {"inscricao_estadual", "110.042.490.114"}, {"endereco", "Avenida das Nações"},
          {"numero", "1500"}, {"bairro", "Centro"}, {"cidade", "São Paulo"}, {"uf", "SP"}, {"cep", "01310-100"}});
  InsertRow(c, "kelto_fis.filial",
         {{"codigo_empresa", kDemoEmpresa}, {"codigo_filial", 1}, {"razao_social", "Kelto Demonstração - Matriz"}});
}

// The second user's name is used as text in InsertReceivables, which ties instruction 4 to
// FINANCEIRO. Renaming the user here alone would leave that row naming nobody.
void InsertUsersAndConfiguration(Connection& c) {
  InsertRow(c, "kelto.usuario", {{"codigo_usuario", 1}, {"nome_usuario", "KELTO"}});
  InsertRow(c, "kelto.usuario", {{"codigo_usuario", 2}, {"nome_usuario", "FINANCEIRO"}});
  // codigo_cooperativa is listed with an empty Variant, so the column is null and not zero.
  InsertRow(c, "kelto.config_kelto",
         {{"validar_cnpj_cpf", 1}, {"obrigatorio_banco_pagar", 0}, {"calculo_mora", "S"}, {"calculo_multa", "S"},
          {"codigo_cooperativa", Variant()}});
}

// Banks, the company's two accounts at Banco do Brasil, and the paying account's parameters.
void InsertBanksAndAccounts(Connection& c, const std::filesystem::path& db_dir) {
  // The codes are text because their leading zeros count: as numbers, 089 and 01600 would come out
  // as 89 and 1600.
  struct Banco {
    std::int64_t codigo;
    const char *nome, *ispb, *versao, *densidade, *remessa;
  };
  // The loop gives all three banks the same leiaute_pagfor, "CNAB 240". What tells their files
  // apart is remessa, for example CNAB240 for bank 1 against BRADESCOCNAB240 for bank 237.
  const Banco bancos[] = {
      {1, "Banco do Brasil S.A.", "00000000", "089", "01600", "CNAB240"},
      {237, "Banco Bradesco S.A.", "60746948", "089", "01600", "BRADESCOCNAB240"},
      {341, "Itaú Unibanco S.A.", "60701190", "040", "00000", "ITAU"},
  };
  // The measures of the cheque form are not set here. InsertDemoCheques updates them in the row of
  // bank 1, so that row has to exist by then.
  for (const Banco& b : bancos) {
    InsertRow(c, "kelto_fin.banco",
           {{"codigo_banco", b.codigo}, {"nome", b.nome}, {"codigo_ispb", b.ispb}, {"leiaute_pagfor", "CNAB 240"},
            {"versao_leiaute_arquivo_pagfor", b.versao}, {"densidade_gravacao_pagfor", b.densidade},
            {"remessa_pagamento_eletronico", b.remessa}});
  }
  // Accounts refer to an agency by sequencial_agencia, here 1; 1607 is the agency's code at the
  // bank and not a key.
  InsertRow(c, "kelto_fin.agencia",
         {{"sequencial_agencia", 1}, {"codigo_banco", 1}, {"codigo_agencia", "1607"}, {"digito", "1"},
          {"nome", "Agência Avenida Paulista"}, {"endereco", "Avenida Paulista 1230"}});
  // The payroll account belongs to this second agency, so a transfer from the paying account goes
  // from 1607-1 to 3064-3 without leaving bank 1.
  InsertRow(c, "kelto_fin.agencia",
         {{"sequencial_agencia", 2}, {"codigo_banco", 1}, {"codigo_agencia", "3064"}, {"digito", "3"},
          {"nome", "Agência Campinas Centro"}, {"endereco", "Rua Conceição 233"}});
  // codigo_convenio_pagfor holds the same 000123456 as identificacao_empresa in the parameter row
  // below. Both are text, which keeps the zeros, and they have to change together.
  InsertRow(c, "kelto_fin.conta_corrente",
         {{"sequencial_conta_corrente", kContaPagadora}, {"sequencial_agencia", 1}, {"codigo_empresa", kDemoEmpresa},
          {"numero_conta", "12345"}, {"digito", "5"}, {"nome", "Conta Movimento Banco do Brasil"},
          {"codigo_convenio_pagfor", "000123456"}});
  // No agreement code is set for this account: in the batches below it is only the destination of
  // transfers 1 and 2 and pays nothing itself.
  InsertRow(c, "kelto_fin.conta_corrente",
         {{"sequencial_conta_corrente", kContaFolha}, {"sequencial_agencia", 2}, {"codigo_empresa", kDemoEmpresa},
          {"numero_conta", "98765"}, {"digito", "4"}, {"nome", "Conta Folha de Pagamento Banco do Brasil"}});
  // Code 1 of this table and of the next two, especie_movimento and tipo_baixa, is named by the
  // parameter rows of both paying accounts, here and in InsertBradescoCnab240Batch.
  InsertRow(c, "kelto_fin.historico_bancario",
         {{"codigo_historico_bancario", 1}, {"descricao", "Pagamento eletrônico a fornecedores"}});
  InsertRow(c, "kelto_fin.especie_movimento",
         {{"codigo_especie_movimento", 1}, {"descricao", "Débito por pagamento eletrônico"}, {"tipo_especie", "D"}});
  InsertRow(c, "kelto_fin.tipo_baixa", {{"codigo_tipo_baixa", 1}, {"descricao", "Baixa por pagamento eletrônico"}});
  // The parameters belong to the account, not to a batch, so batch 3, paid from the same account,
  // relies on this row too. Building the row also creates the two folders, before anything is
  // inserted; if that fails, the FileError leaves the function with no parameter row written.
  InsertRow(c, "kelto_fin.parametro_pagamento_eletronico",
         {{"sequencial_conta_corrente", kContaPagadora},
          {"diretorio_arquivo_remessa", DemoFolder(db_dir, "remessa")},
          {"diretorio_arquivo_retorno", DemoFolder(db_dir, "retorno")},
          {"identificacao_empresa", "000123456"}, {"quantidade_aprovacao", 1}, {"numero_pagamento", kLoteDemo},
          {"sequencial_paga_eletronico", 0}, {"codigo_historico_bancario", 1}, {"codigo_especie_movimento", 1},
          {"codigo_tipo_baixa", 1}});
  // Item 7 of batch 1, the GPS, points to this row by its id 1 and carries the same code, 2100, as
  // its codigo_receita_tributo.
  InsertRow(c, "kelto_rh.parametro_pagamento_inss",
         {{"id_parametro_pagamento_inss", 1}, {"codigo", "2100"}, {"descricao", "Empresas em geral - CNPJ"}});
}

// The codes 101 to 107 are written as plain numbers in the calls that insert payables and, for
// 103, in InsertDemoCheques. A code changed here has to be changed in those places as well.
void InsertSuppliers(Connection& c) {
  // email and fone may be null pointers; the other texts may not, since they go into the row
  // unchecked. numero is text because an address need not have a number: supplier 106 has "Bloco
  // P".
  struct Fornecedor {
    std::int64_t codigo;
    const char *razao, *pessoa, *cgc, *endereco, *numero, *bairro, *cidade, *uf, *cep, *email, *fone;
  };
  // pessoa has to agree with cgc: J goes with a CNPJ of 14 digits and F with a CPF of 11, as for
  // supplier 102. Names and documents are copied by hand into the favoured-party columns of
  // several payment items, so a change here must be repeated there.
  const Fornecedor fornecedores[] = {
      {101, "Distribuidora Irmãos Gonçalves Ltda", "J", "23.456.789/0001-95", "Rua Voluntários da Pátria", "2045",
       "Santana", "São Paulo", "SP", "02011-200", "financeiro@irmaosgoncalves.com.br", "(11) 2950-4410"},
      {102, "José Antônio da Conceição", "F", "529.982.247-25", "Rua Açaí", "77", "Jardim São João", "Guarulhos", "SP",
       "07110-040", "jose.conceicao@correio.com.br", "(11) 98123-4567"},
      {103, "Papelaria Ação & Cia Ltda", "J", "34.567.890/0001-30", "Avenida Brigadeiro Faria Lima", "980",
       "Pinheiros", "São Paulo", "SP", "05426-200", "cobranca@papelariaacao.com.br", "(11) 3032-1190"},
      {104, "Metalúrgica Três Irmãos S.A.", "J", "45.678.901/0001-75", "Rua Doutor Zuquim", "1650", "Vila Assunção",
       "Santo André", "SP", "09015-000", "contasareceber@tresirmaos.ind.br", "(11) 4427-8800"},
      {105, "Companhia Energética do Vale Ltda", "J", "56.789.012/0001-00", "Avenida Presidente Vargas", "3131",
       "Jardim América", "Ribeirão Preto", "SP", "14020-260", "atendimento@energiadovale.com.br", "0800 701 0102"},
      {106, "Secretaria da Receita Federal do Brasil", "J", "44.555.666/0001-81", "Esplanada dos Ministérios",
       "Bloco P", "Zona Cívico-Administrativa", "Brasília", "DF", "70048-900", nullptr, nullptr},
      {107, "Instituto Nacional do Seguro Social", "J", "77.888.999/0001-81", "Setor de Autarquias Sul", "Quadra 2",
       "Asa Sul", "Brasília", "DF", "70070-946", nullptr, nullptr},
  };
  // Turns a null pointer into a null column. Suppliers 106 and 107 have neither e-mail nor
  // telephone and get two empty Variants from it.
  const auto text = [](const char* s) { return s != nullptr ? Variant(s) : Variant(); };
  for (const Fornecedor& f : fornecedores) {
    InsertRow(c, "kelto_mat.fornecedor",
           {{"codigo_fornecedor", f.codigo}, {"razao_social", f.razao}, {"tipo_pessoa", f.pessoa}, {"cgc", f.cgc},
            {"endereco", f.endereco}, {"numero", f.numero}, {"bairro", f.bairro}, {"cidade", f.cidade},
            {"uf", f.uf}, {"cep", f.cep}, {"e_mail", text(f.email)}, {"fone", text(f.fone)}});
  }
}

// One payable title of the demo company, its payment modality (registered for Banco do
// Brasil) and its item in batch 1, all numbered by `n`: title 1000 + n, modality and
// item n. `modalidade` holds the modality's own columns.
void InsertPayable(Connection& c, std::int64_t n, std::int64_t fornecedor, const char* numero_titulo,
                   const Variant& emissao, const Variant& vencimento, double valor, double mora_diaria,
                   Row modalidade) {
  // The offset lets one small number tie three rows together: n = 3 gives title 1003, modality 3
  // and item 3. InsertPayableOf uses the same offset, so n must not repeat from one batch to
  // another.
  const std::int64_t titulo = 1000 + n;
  // The due date is stored twice, as the current and as the original one, so the title starts out
  // with no extension. mora_diaria is an amount for one day and not a rate: item 1 passes 4.16 on
  // 12480.00, which is 1% (124.80) spread over 30 days.
  InsertRow(c, "kelto_fin.titulo_pagar",
         {{"sequencial_titulo_pagar", titulo}, {"codigo_empresa", kDemoEmpresa}, {"codigo_fornecedor", fornecedor},
          {"numero_titulo", numero_titulo}, {"numero_titulo_banco", numero_titulo}, {"data_emissao", emissao},
          {"data_vencimento", vencimento}, {"data_vencimento_original", vencimento}, {"tipo_desconto", "V"},
          {"desconto", 0.0}, {"desconto_diario", 0.0}, {"despesas", 0.0}, {"abatimento", 0.0}, {"multa", 0.0},
          {"mora_diaria", mora_diaria}, {"taxa_boleto", 0.0}, {"valor", valor}, {"origem", "N"}});
  // These four columns are common to every modality and are filled from the arguments. A caller
  // must not pass one of them again in modalidade, or the row would name the column twice.
  Row m = {{"id_titulo_pagar_modalidade", n}, {"sequencial_titulo_pagar", titulo}, {"codigo_banco_modalidade", 1},
           {"valor", valor}};
  // modalidade is this function's own copy and is not used after the loop, so its columns can be
  // moved out instead of copied.
  for (auto& column : modalidade) m.push_back(std::move(column));
  InsertRow(c, "kelto_fin.titulo_pagar_modalidade", m);
  // The item goes in last because it names both rows above, the title by 1000 + n and the modality
  // by n. It gets no amount of its own; the value stands on the title and on the modality.
  InsertRow(c, "kelto_fin.item_pagamento_eletronico",
         {{"sequencial_item_pagamento", n}, {"sequencial_pagamento", kLoteDemo}, {"sequencial_titulo_pagar", titulo},
          {"id_titulo_pagar_modalidade", n}});
}

// Batch 1 of the paying account, paid on Tuesday 15/12/2026, every title due on that day
// or later (no interest): 9 items, R$ 66.654,22 in all.
void InsertBatch(Connection& c) {
  // No total is stored in the batch, so a changed amount also changes the sum given above. The
  // titles make 12480.00 + 3750.00 + 1850.00 + 742.90 + 318.45 + 4215.37 + 9860.00 + 8437.50 =
  // 41654.22, and the transfer of 25000.00 brings the batch to 66654.22.
  InsertRow(c, "kelto_fin.pagamento_eletronico",
         {{"sequencial_pagamento", kLoteDemo}, {"numero_pagamento", kLoteDemo}, {"codigo_empresa", kDemoEmpresa},
          {"sequencial_conta_corrente", kContaPagadora}, {"data_pagamento", Date(2026, 12, 15)},
          {"situacao", kBatchWaiting}, {"tipo", "E"}, {"remessa_pix", 0}});
  // The payer's columns, shared by the two boletos, items 3 and 4; the other items of this batch
  // go without them.
  const Row pagador = {{"razao_social_pagador", kEmpresaNome}, {"tipo_pessoa_pagador", "J"},
                       {"cnpj_cpf_pagador", kEmpresaCnpj}};
  // Takes the first row by value and only reads the second, so pagador and contribuinte can be
  // joined to several items and never grow. It does not look for a column present on both sides;
  // the callers have to keep them apart.
  const auto with = [](Row row, const Row& more) {
    row.insert(row.end(), more.begin(), more.end());
    return row;
  };

  // Credit in an account at the paying bank (segments A and B); the favoured party is the
  // supplier.
  InsertPayable(c, 1, 101, "004512-1", Date(2026, 11, 16), Date(2026, 12, 15), 12480.00, 4.16,
                {{"modalidade_pagamento", "01"}, {"descricao_modalidade", "Crédito em conta corrente"},
                 {"finalidade_doc", 20}, {"tipo_documento", "01"}, {"tipo_conta", "01"},
                 {"codigo_banco_fornecedor", 1}, {"codigo_agencia_fornecedor", 452},
                 {"digito_agencia_fornecedor", "9"}, {"conta_corrente_fornecedor", "45120"},
                 {"digito_conta_fornecedor", "7"}, {"codigo_compensacao", "000"}, {"comp_tipo_servico", "01"},
                 {"indicativo_forma_pagamento", "01"}});
  // TED to a person's savings account at another bank (account kind 12).
  InsertPayable(c, 2, 102, "RPA-118/26", Date(2026, 12, 1), Date(2026, 12, 15), 3750.00, 0.0,
                {{"modalidade_pagamento", "41"}, {"descricao_modalidade", "TED - outra titularidade"},
                 {"finalidade_doc", 20}, {"tipo_documento", "01"}, {"tipo_conta", "12"},
                 {"codigo_banco_fornecedor", 341}, {"codigo_agencia_fornecedor", 912},
                 {"digito_agencia_fornecedor", "0"}, {"conta_corrente_fornecedor", "45678"},
                 {"digito_conta_fornecedor", "7"}, {"codigo_compensacao", "018"}, {"comp_tipo_servico", "01"},
                 {"indicativo_forma_pagamento", "01"}});
  // Bradesco boleto with its value in the barcode: agency 3381, wallet 09, our number
  // 00000012345, account 0045678; due-date factor 1664 is 18/12/2026.
  InsertPayable(
      c, 3, 103, "NF 88214", Date(2026, 11, 18), Date(2026, 12, 18), 1850.00, 0.62,
      with(pagador, {{"modalidade_pagamento", "31"}, {"descricao_modalidade", "Liquidação de títulos de outros bancos"},
                     {"finalidade_doc", 20}, {"tipo_documento", "01"}, {"codigo_banco_fornecedor", 237},
                     {"carteira", "09"}, {"nosso_numero", "00000012345"},
                     {"campo_livre", "3381090000001234500456780"}, {"digito_codigo_barra", "9"},
                     {"fator_vencimento", 1664}, {"valor_documento", 1850.00}, {"codigo_indice", 9},
                     {"codigo_barra_boleto", "23799166400001850003381090000001234500456780"},
                     {"linha_digitavel_boleto", "23793.38102 90000.001231 45004.567801 9 16640000185000"},
                     {"data_vencimento_boleto", Date(2026, 12, 18)},
                     {"razao_social_favorecido", "Papelaria Ação & Cia Ltda"}, {"tipo_pessoa_favorecido", "J"},
                     {"cnpj_cpf_favorecido", "34.567.890/0001-30"}}));
  // Itaú boleto without a value in the barcode (the amount to pay decides): wallet 109,
  // our number 00012345, agency 0912, account 45678; factor 1667 is 21/12/2026.
  InsertPayable(
      c, 4, 104, "DUP 7731/2", Date(2026, 11, 20), Date(2026, 12, 21), 742.90, 0.25,
      with(pagador, {{"modalidade_pagamento", "31"}, {"descricao_modalidade", "Liquidação de títulos de outros bancos"},
                     {"finalidade_doc", 20}, {"tipo_documento", "01"}, {"codigo_banco_fornecedor", 341},
                     {"carteira", "109"}, {"nosso_numero", "00012345"},
                     {"campo_livre", "1090001234560912456787000"}, {"digito_codigo_barra", "2"},
                     {"fator_vencimento", 1667}, {"valor_documento", 0.0}, {"codigo_indice", 9},
                     {"codigo_barra_boleto", "34192166700000000001090001234560912456787000"},
                     {"linha_digitavel_boleto", "34191.09008 01234.560918 24567.870001 2 16670000000000"},
                     {"data_vencimento_boleto", Date(2026, 12, 21)},
                     {"razao_social_favorecido", "Metalúrgica Três Irmãos S.A."}, {"tipo_pessoa_favorecido", "J"},
                     {"cnpj_cpf_favorecido", "45.678.901/0001-75"}}));
  // Electricity bill paid by its barcode (segment O).
  InsertPayable(c, 5, 105, "CONTA 11/2026", Date(2026, 12, 2), Date(2026, 12, 18), 318.45, 0.0,
                {{"modalidade_pagamento", "11"}, {"descricao_modalidade", "Pagamento de contas com código de barras"},
                 {"finalidade_doc", 22}, {"tipo_documento", "01"},
                 {"codigo_barra_boleto", "83600000003184500572026121800000000048213701"},
                 {"linha_digitavel_boleto", "83600000003-1 18450057202-1 61218000000-4 00048213701-5"},
                 {"data_vencimento_boleto", Date(2026, 12, 18)}, {"data_pagamento_boleto", Date(2026, 12, 15)},
                 {"razao_social_favorecido", "Companhia Energética do Vale Ltda"}, {"pagamento_fgts", 0}});
  // Taxes without barcode (segment N): income tax withheld on wages, social security,
  // and the simplified regime's monthly tax, all for November 2026.
  const Row contribuinte = {{"finalidade_doc", 22}, {"tipo_documento", "01"}, {"id_contribuinte", kEmpresaCnpj},
                            {"nome_contribuinte", kEmpresaNome}};
  // exercicio is text, and its form depends on the tax: this DARF and the DAS below carry a whole
  // day, 30112026 for 30/11/2026, while the GPS carries month and year, 112026.
  InsertPayable(c, 6, 106, "DARF 0561 11/2026", Date(2026, 12, 3), Date(2026, 12, 18), 4215.37, 0.0,
                with(contribuinte, {{"modalidade_pagamento", "16"}, {"descricao_modalidade", "DARF normal"},
                                    {"codigo_receita_tributo", "0561"}, {"tipo_contribuinte", "02"},
                                    {"exercicio", "30112026"}, {"valor_outras_entidades", 0.0}}));
  // valor_outras_entidades is 1245.60 here and zero for the other two taxes. The last column
  // points to the row that InsertBanksAndAccounts puts in parametro_pagamento_inss, which
  // therefore has to be inserted earlier.
  InsertPayable(c, 7, 107, "GPS 2100 11/2026", Date(2026, 12, 3), Date(2026, 12, 18), 9860.00, 0.0,
                with(contribuinte, {{"modalidade_pagamento", "17"}, {"descricao_modalidade", "GPS"},
                                    {"codigo_receita_tributo", "2100"}, {"tipo_contribuinte", "01"},
                                    {"exercicio", "112026"}, {"valor_outras_entidades", 1245.60},
                                    {"id_parametro_pagamento_inss", 1}}));
  // The DAS goes out under modality 18, "DARF simples", and to supplier 106 like the DARF above.
  // It alone among these items gives valor_receita_bruta_acumulada, the accumulated gross revenue,
  // next to the amount to pay.
  InsertPayable(c, 8, 106, "DAS 6106 11/2026", Date(2026, 12, 3), Date(2026, 12, 18), 8437.50, 0.0,
                with(contribuinte, {{"modalidade_pagamento", "18"}, {"descricao_modalidade", "DARF simples"},
                                    {"codigo_receita_tributo", "6106"}, {"tipo_contribuinte", "02"},
                                    {"exercicio", "30112026"}, {"valor_receita_bruta_acumulada", 1250000.00},
                                    {"valor_outras_entidades", 0.0}}));
  // Transfer to the company's payroll account at another agency of the paying bank; it
  // joins the credits' CNAB240 batch (purpose 20, modality 01).
  InsertRow(c, "kelto_fin.item_pagamento_transferencia",
         {{"id_item_pagamento_transf", 1}, {"sequencial_pagamento", kLoteDemo},
          {"sequencial_conta_destino", kContaFolha}, {"documento", "TRANSF-2026-12-015"},
          {"complemento", "Provisão folha 12/2026"}, {"valor", 25000.00}, {"modalidade_pagamento", "01"},
          {"finalidade_doc", "20"}, {"tipo_doc", "01"}, {"tipo_conta", "01"}});
}

// Receivable titles in bank collection at Banco do Brasil and what the instruction
// workspace offers for them: title kinds, collection types (type 2 is bound to Bradesco,
// where the company keeps a collection account), the instruction catalogue and one closed
// load. Titles 5001 to 5008 are open; 5009 is settled.
void InsertReceivables(Connection& c) {
  // InsertDemoCheques later changes this row by an UPDATE keyed on the company. Without the row
  // that statement would match nothing, and its setting would be lost with no error.
  InsertRow(c, "kelto_fin.parametros", {{"codigo_empresa", kDemoEmpresa}, {"codigo_instrucao_cobranca", Variant()}});
  // Kind 1 is given to the titles of origin D in the last loop of this function, and kind 2 to the
  // others.
  InsertRow(c, "kelto_fin.especie_titulo",
         {{"sequencial_especie_titulo", 1}, {"codigo_especie", "DM"}, {"descricao", "Duplicata mercantil"},
          {"remessa_bancaria", 1}});
  // remessa_bancaria is 0 here and 1 for the kind above. Title 5006, of origin N, is the one that
  // takes this kind.
  InsertRow(c, "kelto_fin.especie_titulo",
         {{"sequencial_especie_titulo", 2}, {"codigo_especie", "NP"}, {"descricao", "Nota promissória"},
          {"remessa_bancaria", 0}});
  // banco is a Variant and not an integer so that a collection type can be bound to no bank at
  // all, as type 1 is.
  struct Especie {
    std::int64_t id;
    const char *descricao, *tipo;
    Variant banco;
    double mora, multa;
  };
  // All the titles below take type 3, the one of Banco do Brasil. It has the same rates as type 2,
  // 0.033 a day and a fine of 2.0; only the bank differs.
  const Especie especies[] = {
      {1, "Carteira simples", "CS", Variant(), 0.0, 0.0},
      {2, "Cobrança registrada Bradesco", "CO", 237, 0.033, 2.0},
      {3, "Cobrança registrada Banco do Brasil", "CO", 1, 0.033, 2.0},
  };
  for (const Especie& e : especies) {
    InsertRow(c, "kelto_fin.especie_cobranca",
           {{"id_especie_cobranca", e.id}, {"descricao", e.descricao}, {"tipo", e.tipo}, {"codigo_banco", e.banco},
            {"percentual_mora_diaria", e.mora}, {"multa", e.multa}});
  }
  // InsertBradescoCnab240Batch puts its payments account in this agency too, which is why
  // CreateDemoData calls this function before that one.
  InsertRow(c, "kelto_fin.agencia",
         {{"sequencial_agencia", 3}, {"codigo_banco", 237}, {"codigo_agencia", "3381"}, {"digito", "2"},
          {"nome", "Agência Bradesco Paulista"}, {"endereco", "Avenida Paulista 1450"}});
  // The account for collection at Bradesco. Batch 2 is not paid from it but from a separate
  // account of the same agency, key 20.
  InsertRow(c, "kelto_fin.conta_corrente",
         {{"sequencial_conta_corrente", 3}, {"sequencial_agencia", 3}, {"codigo_empresa", kDemoEmpresa},
          {"numero_conta", "45678"}, {"digito", "0"}, {"nome", "Conta Cobrança Bradesco"}});

  // tipo is stored as tipo_complemento, while complemento is a flag in a column of its own. campo
  // may be empty but must not be a null pointer, since its first character is read below.
  struct Instrucao {
    std::int64_t codigo;
    const char *descricao, *campo, *tipo;
    int gera_remessa, complemento;
  };
  // The code is the key, and the row inserted after the loop singles out 4, "Protestar", by it.
  // Instruction 5 differs from the rest in having both gera_remessa and complemento at 0.
  const Instrucao instrucoes[] = {
      {1, "Pedido de baixa", "", "V", 1, 1},
      {2, "Concessão de abatimento", "", "N", 1, 1},
      {3, "Alteração de vencimento", "", "D", 1, 1},
      {4, "Protestar", "", "N", 1, 1},
      {5, "Alteração de espécie de cobrança", "I", "V", 0, 0},
      {6, "Sustar protesto", "", "C", 1, 1},
  };
  // An empty campo is stored as null and not as empty text: the test reads the first character,
  // which is the terminator when the string holds nothing.
  for (const Instrucao& i : instrucoes) {
    InsertRow(c, "kelto_fin.instrucao_cobranca",
           {{"codigo_instrucao_cobranca", i.codigo}, {"descricao", i.descricao},
            {"campo_modificacao", *i.campo ? Variant(i.campo) : Variant()}, {"gera_remessa", i.gera_remessa},
            {"tipo_complemento", i.tipo}, {"complemento", i.complemento}});
  }
  // Protests are for the finance manager only.
  InsertRow(c, "kelto_fin.instrucao_cobranca_bloqueio", {{"codigo_instrucao_cobranca", 4}, {"nome_usuario", "FINANCEIRO"}});

  // origem decides the kind of title in the loop below. baixado is only a mark: the loop turns it
  // into the settlement date 20/11/2026, so a title settled on another day would need a date here
  // instead.
  struct Titulo {
    std::int64_t chave;
    const char *cliente, *numero, *numero_banco, *origem;
    Variant emissao, vencimento;
    double valor;
    bool baixado;
  };
  // numero_banco holds the digits of numero in a fixed form, eight for the document and three for
  // the instalment: NF 10231/2 gives 00010231 and 002. CH 000871 has no instalment and ends in
  // 000. The keys matter as well, since the loads below reach titles 5003 and 5004 by arithmetic.
  const Titulo titulos[] = {
      {5001, "SUPERMERCADO BOA VISTA LTDA", "NF 10231/1", "00010231001", "D", Date(2026, 11, 16), Date(2026, 12, 16), 4350.00, false},
      {5002, "SUPERMERCADO BOA VISTA LTDA", "NF 10231/2", "00010231002", "D", Date(2026, 11, 16), Date(2027, 1, 15), 4350.00, false},
      {5003, "ATACADÃO SÃO JORGE S.A.", "NF 10244/1", "00010244001", "D", Date(2026, 11, 20), Date(2026, 12, 21), 12780.35, false},
      {5004, "PADARIA E CONFEITARIA ESTRELA", "NF 10251/1", "00010251001", "D", Date(2026, 11, 25), Date(2026, 12, 28), 918.40, false},
      {5005, "COMERCIAL IRMÃOS TAVARES LTDA", "NF 10263/1", "00010263001", "D", Date(2026, 12, 1), Date(2027, 1, 4), 2240.00, false},
      {5006, "COMERCIAL IRMÃOS TAVARES LTDA", "CH 000871", "00000871000", "N", Date(2026, 12, 2), Date(2026, 12, 30), 1500.00, false},
      {5007, "MERCEARIA DONA ZULMIRA", "NF 10270/1", "00010270001", "D", Date(2026, 12, 3), Date(2027, 1, 6), 385.90, false},
      {5008, "DISTRIBUIDORA CENTRO-OESTE LTDA", "NF 10281/1", "00010281001", "D", Date(2026, 12, 7), Date(2027, 1, 11), 27615.00, false},
      {5009, "PADARIA E CONFEITARIA ESTRELA", "NF 10199/1", "00010199001", "D", Date(2026, 10, 20), Date(2026, 11, 20), 650.00, true},
  };
  for (const Titulo& t : titulos) {
    // origem is a const char*, and == on two of those compares addresses; the string_view makes it
    // compare the text. The customer's code is the key less 4000, so title 5001 has 1001. An open
    // title has a null data_baixa.
    InsertRow(c, "kelto_fin.titulo_receber",
           {{"sequencial_titulo_receber", t.chave}, {"codigo_empresa", kDemoEmpresa}, {"codigo_empresa_local", 1},
            {"sequencial_especie_titulo", std::string_view(t.origem) == "D" ? 1 : 2}, {"id_especie_cobranca", 3},
            {"codigo_cliente", t.chave - 4000}, {"descricao", t.cliente}, {"numero_titulo", t.numero},
            {"numero_titulo_banco", t.numero_banco}, {"data_emissao", t.emissao}, {"data_vencimento", t.vencimento},
            {"valor", t.valor}, {"abatimento", 0.0}, {"multa", 0.0}, {"mora_diaria", 0.0}, {"origem", t.origem},
            {"codigo_banco", 1}, {"data_baixa", t.baixado ? Date(2026, 11, 20) : Variant()}});
  }
  // Load 1 was closed on 10/12/2026 with the orders of titles 5003 and 5004.
  InsertRow(c, "kelto_ven.romaneio", {{"sequencial_romaneio", 1}, {"data_baixa", Date(2026, 12, 10)}});
  // Orders and titles are 2000 apart: 7003 belongs to title 5003 and 7004 to title 5004. An order
  // added here needs a title with the matching key in the table above.
  for (const std::int64_t pedido : {7003, 7004}) {
    // The load does not name a title. It reaches one through the order, which this row ties to
    // load 1 and the next row ties to the title, so both rows are needed.
    InsertRow(c, "kelto_ven.item_romaneio", {{"sequencial_romaneio", 1}, {"sequencial_pedido", pedido}});
    InsertRow(c, "kelto_fin.relacionamento_titulo_receber",
           {{"sequencial_titulo_receber", pedido - 2000}, {"sequencial_pedido", pedido}});
  }
}

// One payable title of batch `lote`, its payment modality at bank `banco` and its item,
// all numbered by `n` as InsertPayable numbers them.
void InsertPayableOf(Connection& c, std::int64_t lote, std::int64_t banco, std::int64_t n, std::int64_t fornecedor,
                     const char* numero_titulo, const Variant& vencimento, double valor, Row modalidade) {
  // The numbers have to stay clear of the other batches: batch 1 takes titles 1001 to 1008, items
  // 21 to 28 give 1021 to 1028, and items 31 to 36 give 1031 to 1036.
  const std::int64_t titulo = 1000 + n;
  // Unlike InsertPayable, this fixes the issue date at 1/12/2026 and the daily interest at zero. A
  // title that needs its own value for either cannot be inserted through here.
  InsertRow(c, "kelto_fin.titulo_pagar",
         {{"sequencial_titulo_pagar", titulo}, {"codigo_empresa", kDemoEmpresa}, {"codigo_fornecedor", fornecedor},
          {"numero_titulo", numero_titulo}, {"numero_titulo_banco", numero_titulo}, {"data_emissao", Date(2026, 12, 1)},
          {"data_vencimento", vencimento}, {"data_vencimento_original", vencimento}, {"tipo_desconto", "V"},
          {"desconto", 0.0}, {"desconto_diario", 0.0}, {"despesas", 0.0}, {"abatimento", 0.0}, {"multa", 0.0},
          {"mora_diaria", 0.0}, {"taxa_boleto", 0.0}, {"valor", valor}, {"origem", "N"}});
  // codigo_banco_modalidade is the bank that pays, not the supplier's. Item 22 sends a TED to an
  // account at bank 341 and still has 237 here.
  Row m = {{"id_titulo_pagar_modalidade", n}, {"sequencial_titulo_pagar", titulo}, {"codigo_banco_modalidade", banco},
           {"valor", valor}};
  // The caller's columns follow the four common ones, which it must not repeat.
  for (auto& column : modalidade) m.push_back(std::move(column));
  InsertRow(c, "kelto_fin.titulo_pagar_modalidade", m);
  // Items of different batches share one series of keys; only sequencial_pagamento tells which
  // batch an item belongs to.
  InsertRow(c, "kelto_fin.item_pagamento_eletronico",
         {{"sequencial_item_pagamento", n}, {"sequencial_pagamento", lote}, {"sequencial_titulo_pagar", titulo},
          {"id_titulo_pagar_modalidade", n}});
}

// Like kLoteDemo, this and the next constant are each both the key and the number of their batch.
constexpr std::int64_t kLoteBradescoCnab240 = 2;
constexpr std::int64_t kLoteBancoDoBrasil = 3;
constexpr std::int64_t kContaPagamentosBradesco = 20;  // clear of the accounts numbered after their batches (4-8)

// Batch 2: the company's payments account at Bradesco, in Bradesco's CNAB240 layout, one
// item of every kind that file carries (credit, TED, PIX by key and by QR code, boleto,
// FGTS bill, DARF, GARE-SP), items 21 to 28, paid on 15/12/2026.
void InsertBradescoCnab240Batch(Connection& c, const std::filesystem::path& db_dir) {
  // Agency 3, Bradesco's 3381, comes from InsertReceivables. The agreement code 284615 is repeated
  // as identificacao_empresa in the row below.
  InsertRow(c, "kelto_fin.conta_corrente",
         {{"sequencial_conta_corrente", kContaPagamentosBradesco}, {"sequencial_agencia", 3},
          {"codigo_empresa", kDemoEmpresa}, {"numero_conta", "73921"}, {"digito", "6"},
          {"nome", "Conta Pagamentos Bradesco"}, {"codigo_convenio_pagfor", "284615"}});
  // A second paying account needs a parameter row of its own. It points to the same two folders as
  // the first account and to history, movement kind and settlement type 1, which
  // InsertBanksAndAccounts inserts.
  InsertRow(c, "kelto_fin.parametro_pagamento_eletronico",
         {{"sequencial_conta_corrente", kContaPagamentosBradesco},
          {"diretorio_arquivo_remessa", DemoFolder(db_dir, "remessa")},
          {"diretorio_arquivo_retorno", DemoFolder(db_dir, "retorno")},
          {"identificacao_empresa", "284615"}, {"quantidade_aprovacao", 1}, {"numero_pagamento", kLoteBradescoCnab240},
          {"sequencial_paga_eletronico", 0}, {"codigo_historico_bancario", 1}, {"codigo_especie_movimento", 1},
          {"codigo_tipo_baixa", 1}});
  // remessa_pix is 1 here and 0 in batches 1 and 3: this is the batch with PIX items, 23 and 24.
  // The eight items add up to 24948.32.
  InsertRow(c, "kelto_fin.pagamento_eletronico",
         {{"sequencial_pagamento", kLoteBradescoCnab240}, {"numero_pagamento", kLoteBradescoCnab240},
          {"codigo_empresa", kDemoEmpresa}, {"sequencial_conta_corrente", kContaPagamentosBradesco},
          {"data_pagamento", Date(2026, 12, 15)}, {"situacao", kBatchWaiting}, {"tipo", "E"}, {"remessa_pix", 1}});
  // Fixes what the items have in common: batch 2, paying bank 237 and a due date in December 2026,
  // so that dia is just the day. With 15 the title falls due on the day of payment, with 18 three
  // days after it. The row is moved on because InsertPayableOf takes its own copy.
  const auto item = [&](std::int64_t n, std::int64_t fornecedor, const char* numero, int dia, double valor, Row m) {
    InsertPayableOf(c, kLoteBradescoCnab240, 237, n, fornecedor, numero, Date(2026, 12, dia), valor, std::move(m));
  };
  // Credit in an account at Bradesco.
  item(21, 101, "004633-2", 15, 5320.75,
       {{"modalidade_pagamento", "01"}, {"descricao_modalidade", "Crédito em conta corrente"}, {"finalidade_doc", 20},
        {"tipo_documento", "01"}, {"tipo_conta", "01"}, {"codigo_banco_fornecedor", 237},
        {"codigo_agencia_fornecedor", 2290}, {"digito_agencia_fornecedor", "4"},
        {"conta_corrente_fornecedor", "318844"}, {"digito_conta_fornecedor", "2"}, {"codigo_compensacao", "000"},
        {"razao_social_favorecido", "Distribuidora Irmãos Gonçalves Ltda"}, {"tipo_pessoa_favorecido", "J"},
        {"cnpj_cpf_favorecido", "23.456.789/0001-95"}});
  // TED to a person's savings account at Itaú.
  item(22, 102, "RPA-131/26", 15, 2980.00,
       {{"modalidade_pagamento", "41"}, {"descricao_modalidade", "TED - outra titularidade"}, {"finalidade_doc", 20},
        {"tipo_documento", "01"}, {"tipo_conta", "12"}, {"codigo_banco_fornecedor", 341},
        {"codigo_agencia_fornecedor", 912}, {"digito_agencia_fornecedor", "0"},
        {"conta_corrente_fornecedor", "45678"}, {"digito_conta_fornecedor", "7"}, {"codigo_compensacao", "018"},
        {"razao_social_favorecido", "José Antônio da Conceição"}, {"tipo_pessoa_favorecido", "F"},
        {"cnpj_cpf_favorecido", "529.982.247-25"}});
  // PIX to the supplier's e-mail key.
  item(23, 103, "NF 88301", 15, 615.40,
       {{"modalidade_pagamento", "45"}, {"descricao_modalidade", "PIX transferência"}, {"finalidade_doc", 20},
        {"tipo_documento", "01"}, {"tipo_conta", "01"}, {"codigo_banco_fornecedor", 341},
        {"razao_social_favorecido", "Papelaria Ação & Cia Ltda"}, {"tipo_pessoa_favorecido", "J"},
        {"cnpj_cpf_favorecido", "34.567.890/0001-30"}, {"tipo_chave", "03"},
        {"chave_pix", "cobranca@papelariaacao.com.br"}, {"razao_social_pagador", kEmpresaNome},
        {"tipo_pessoa_pagador", "J"}, {"cnpj_cpf_pagador", kEmpresaCnpj}});
  // PIX by a QR code that names its key.
  item(24, 104, "DUP 7790/1", 15, 1204.10,
       {{"modalidade_pagamento", "47"}, {"descricao_modalidade", "PIX QR code"}, {"finalidade_doc", 20},
        {"tipo_documento", "01"}, {"tipo_conta", "01"}, {"codigo_banco_fornecedor", 341},
        {"razao_social_favorecido", "Metalúrgica Três Irmãos S.A."}, {"tipo_pessoa_favorecido", "J"},
        {"cnpj_cpf_favorecido", "45.678.901/0001-75"}, {"tipo_chave", "02"}, {"chave_pix", "45678901000175"},
        {"pix_qrcode", "PIX.TRESIRMAOS.IND.BR/QR7790"}, {"razao_social_pagador", kEmpresaNome},
        {"tipo_pessoa_pagador", "J"}, {"cnpj_cpf_pagador", kEmpresaCnpj}});
  // Bradesco boleto with its value in the barcode (as item 3 of batch 1).
  item(25, 103, "NF 88412", 18, 1850.00,
       {{"modalidade_pagamento", "31"}, {"descricao_modalidade", "Liquidação de títulos"}, {"finalidade_doc", 20},
        {"tipo_documento", "01"}, {"codigo_banco_fornecedor", 237}, {"codigo_agencia_fornecedor", 3381},
        {"digito_agencia_fornecedor", "2"}, {"conta_corrente_fornecedor", "45678"}, {"digito_conta_fornecedor", "0"},
        {"carteira", "09"}, {"nosso_numero", "00000012345"}, {"campo_livre", "3381090000001234500456780"},
        {"digito_codigo_barra", "9"}, {"fator_vencimento", 1664}, {"valor_documento", 1850.00}, {"codigo_indice", 9},
        {"codigo_barra_boleto", "23799166400001850003381090000001234500456780"},
        {"razao_social_favorecido", "Papelaria Ação & Cia Ltda"}, {"tipo_pessoa_favorecido", "J"},
        {"cnpj_cpf_favorecido", "34.567.890/0001-30"}, {"razao_social_pagador", kEmpresaNome},
        {"tipo_pessoa_pagador", "J"}, {"cnpj_cpf_pagador", kEmpresaCnpj}});
  // FGTS of November by its barcode, with the contributor and the social connectivity seal.
  item(26, 105, "FGTS 11/2026", 18, 3456.78,
       {{"modalidade_pagamento", "11"}, {"descricao_modalidade", "FGTS com código de barras"}, {"finalidade_doc", 22},
        {"tipo_documento", "01"}, {"codigo_barra_boleto", "85860000034567801792026121800123456700000002"},
        {"data_vencimento_boleto", Date(2026, 12, 18)}, {"data_pagamento_boleto", Date(2026, 12, 15)},
        {"razao_social_favorecido", "Caixa Econômica Federal - FGTS"}, {"pagamento_fgts", 1},
        {"codigo_receita_tributo", "0115"}, {"tipo_contribuinte", "1"}, {"id_contribuinte", kEmpresaCnpj},
        {"id_fgts", "2026110012345678"}, {"numero_lacre_conect_social", "4471203"},
        {"digito_lacre_conect_social", "8"}});
  // DARF of withheld income tax, and São Paulo's ICMS by GARE.
  item(27, 106, "DARF 0561 11/2026", 18, 2108.33,
       {{"modalidade_pagamento", "16"}, {"descricao_modalidade", "DARF normal"}, {"finalidade_doc", 22},
        {"tipo_documento", "01"}, {"codigo_receita_tributo", "0561"}, {"tipo_contribuinte", "02"},
        {"id_contribuinte", kEmpresaCnpj}, {"nome_contribuinte", kEmpresaNome}, {"exercicio", "30112026"},
        {"valor_outras_entidades", 0.0}});
  // The state registration is the company's own, the same text as in InsertCompanies. exercicio is
  // month and year here, 112026, where the DARF just above gives the full day 30112026.
  item(28, 106, "GARE ICMS 11/2026", 18, 7412.96,
       {{"modalidade_pagamento", "22"}, {"descricao_modalidade", "GARE-SP ICMS"}, {"finalidade_doc", 22},
        {"tipo_documento", "01"}, {"codigo_receita_tributo", "0462"}, {"tipo_contribuinte", "02"},
        {"id_contribuinte", kEmpresaCnpj}, {"nome_contribuinte", kEmpresaNome}, {"exercicio", "112026"},
        {"inscricao_estadual", "110.042.490.114"}, {"valor_outras_entidades", 0.0}});
}

// Batch 3: the paying account at Banco do Brasil in the bank's own CNAB240 layout, items
// 31 to 36 and transfer 2: credit, TED below 5,000.00 (sent as a DOC), boleto (service
// 98), FGTS bill, GPS, DARJ, and a transfer to the payroll account; paid on 15/12/2026.
void InsertBancoDoBrasilBatch(Connection& c) {
  // The batch is paid from the account of batch 1, so the account and parameter rows of
  // InsertBanksAndAccounts serve it and none are added here. Its six titles make 30250.27, and the
  // transfer of 18500.00 brings it to 48750.27.
  InsertRow(c, "kelto_fin.pagamento_eletronico",
         {{"sequencial_pagamento", kLoteBancoDoBrasil}, {"numero_pagamento", kLoteBancoDoBrasil},
          {"codigo_empresa", kDemoEmpresa}, {"sequencial_conta_corrente", kContaPagadora},
          {"data_pagamento", Date(2026, 12, 15)}, {"situacao", kBatchWaiting}, {"tipo", "E"}, {"remessa_pix", 0}});
  // The same helper as in batch 2, now with batch 3 and paying bank 1 fixed. The days are 15 for
  // the credit and the TED, 18 for the bill and the taxes, and 21 for the boleto.
  const auto item = [&](std::int64_t n, std::int64_t fornecedor, const char* numero, int dia, double valor, Row m) {
    InsertPayableOf(c, kLoteBancoDoBrasil, 1, n, fornecedor, numero, Date(2026, 12, dia), valor, std::move(m));
  };
  // Credits the same account as item 1 of batch 1, 45120-7 at agency 452-9. The supplier's bank is
  // the paying bank, 1, which is what lets the item go as a credit in account, modality 01, and
  // not as a TED.
  item(31, 101, "004701-5", 15, 9870.15,
       {{"modalidade_pagamento", "01"}, {"descricao_modalidade", "Crédito em conta corrente"}, {"finalidade_doc", 20},
        {"tipo_documento", "01"}, {"tipo_conta", "01"}, {"codigo_banco_fornecedor", 1},
        {"codigo_agencia_fornecedor", 452}, {"digito_agencia_fornecedor", "9"},
        {"conta_corrente_fornecedor", "45120"}, {"digito_conta_fornecedor", "7"}, {"codigo_compensacao", "000"}});
  // 4999.99 is one cent below the limit of 5,000.00, so the item stays on the DOC side; from
  // 5000.00 on it would no longer show that case. The amount is given twice, as the title's value
  // and as valor_documento, and both have to change together.
  item(32, 102, "RPA-140/26", 15, 4999.99,
       {{"modalidade_pagamento", "03"}, {"descricao_modalidade", "DOC/TED"}, {"finalidade_doc", 20},
        {"tipo_documento", "01"}, {"tipo_conta", "12"}, {"codigo_banco_fornecedor", 341},
        {"codigo_agencia_fornecedor", 912}, {"digito_agencia_fornecedor", "0"},
        {"conta_corrente_fornecedor", "45678"}, {"digito_conta_fornecedor", "7"}, {"codigo_compensacao", "018"},
        {"valor_documento", 4999.99}});
  // The boleto of item 4 again, with the same barcode and amount. The barcode carries no value, so
  // valor_documento is 0.0 and the 742.90 stands only on the title and the modality. Day 21 has to
  // agree with fator_vencimento 1667, which is 21/12/2026. The service is 98 here, where item 4
  // has 20.
  item(33, 104, "DUP 7802/1", 21, 742.90,
       {{"modalidade_pagamento", "31"}, {"descricao_modalidade", "Liquidação de títulos de outros bancos"},
        {"finalidade_doc", 98}, {"tipo_documento", "01"}, {"codigo_banco_fornecedor", 341}, {"carteira", "109"},
        {"nosso_numero", "00012345"}, {"campo_livre", "1090001234560912456787000"}, {"digito_codigo_barra", "2"},
        {"fator_vencimento", 1667}, {"valor_documento", 0.0}, {"codigo_indice", 9},
        {"codigo_barra_boleto", "34192166700000000001090001234560912456787000"},
        {"razao_social_favorecido", "Metalúrgica Três Irmãos S.A."}, {"tipo_pessoa_favorecido", "J"},
        {"cnpj_cpf_favorecido", "45.678.901/0001-75"}, {"razao_social_pagador", kEmpresaNome},
        {"tipo_pessoa_pagador", "J"}, {"cnpj_cpf_pagador", kEmpresaCnpj}});
  // The same bill as item 26 of batch 2. Its amount is also inside the barcode, where digits 5 to
  // 15 read 00000345678, or 3456.78 in cents; another value therefore needs another barcode, check
  // digit included.
  item(34, 105, "FGTS 11/2026", 18, 3456.78,
       {{"modalidade_pagamento", "11"}, {"descricao_modalidade", "FGTS com código de barras"}, {"finalidade_doc", 22},
        {"tipo_documento", "01"}, {"codigo_barra_boleto", "85860000034567801792026121800123456700000002"},
        {"data_vencimento_boleto", Date(2026, 12, 18)}, {"data_pagamento_boleto", Date(2026, 12, 15)},
        {"razao_social_favorecido", "Caixa Econômica Federal - FGTS"}, {"pagamento_fgts", 1},
        {"codigo_receita_tributo", "0115"}, {"tipo_contribuinte", "1"}, {"id_contribuinte", kEmpresaCnpj},
        {"id_fgts", "2026110012345678"}, {"numero_lacre_conect_social", "4471203"},
        {"digito_lacre_conect_social", "8"}});
  // Has the amounts and the period of item 7 in batch 1, but names no id_parametro_pagamento_inss,
  // so that column is left out of the insert.
  item(35, 107, "GPS 2100 11/2026", 18, 9860.00,
       {{"modalidade_pagamento", "17"}, {"descricao_modalidade", "GPS"}, {"finalidade_doc", 22},
        {"tipo_documento", "01"}, {"codigo_receita_tributo", "2100"}, {"tipo_contribuinte", "01"},
        {"id_contribuinte", kEmpresaCnpj}, {"nome_contribuinte", kEmpresaNome}, {"exercicio", "112026"},
        {"valor_outras_entidades", 1245.60}});
  // The DARJ collects a tax of Rio de Janeiro, so its inscricao_estadual is not the São Paulo
  // registration that InsertCompanies stores and item 28 repeats. The two must not be made equal.
  item(36, 106, "DARJ 11/2026", 18, 1320.45,
       {{"modalidade_pagamento", "21"}, {"descricao_modalidade", "DARJ"}, {"finalidade_doc", 22},
        {"tipo_documento", "01"}, {"codigo_receita_tributo", "0313"}, {"tipo_contribuinte", "02"},
        {"id_contribuinte", kEmpresaCnpj}, {"nome_contribuinte", kEmpresaNome}, {"exercicio", "112026"},
        {"inscricao_estadual", "86.123.456"}, {"valor_outras_entidades", 0.0}});
  // A transfer has no title and no modality row: the amount, the modality and the purpose stand on
  // the transfer itself. Its key belongs to another series than the items', where 2 follows the
  // transfer of batch 1. finalidade_doc is passed as text here, "20", and as a number for the
  // titles.
  InsertRow(c, "kelto_fin.item_pagamento_transferencia",
         {{"id_item_pagamento_transf", 2}, {"sequencial_pagamento", kLoteBancoDoBrasil},
          {"sequencial_conta_destino", kContaFolha}, {"documento", "TRANSF-2026-12-016"},
          {"complemento", "Décimo terceiro 2026"}, {"valor", 18500.00}, {"modalidade_pagamento", "01"},
          {"finalidade_doc", "20"}, {"tipo_doc", "01"}, {"tipo_conta", "01"}});
}

}  // namespace

// Returns true after inserting the data and false when the company is already there. In the second
// case nothing is written and no folder is created, so a repeated call leaves the database as it
// is.
bool CreateDemoData(Connection& connection, const std::filesystem::path& db_dir) {
  {
    // The check has a block of its own so that its query is destroyed before the transaction below
    // begins.
    Query q(connection, "SELECT 1 FROM kelto_fis.empresa WHERE codigo_empresa = :empresa");
    q.ParamByName("empresa").AsInteger(kDemoEmpresa);
    q.Open();
    // The company's row alone decides. Demo rows that were changed or deleted later are not
    // restored while that row remains.
    if (!q.IsEmpty()) return false;
  }
  // A single commit at the end covers all the inserts, so the company's row, on which the check
  // above relies, is not committed ahead of the rest. The folders are outside the transaction and
  // stay on disk even when a later insert throws.
  platform::db::Transaction tx(connection);
  InsertCompanies(connection);
  InsertUsersAndConfiguration(connection);
  // Supplies bank 1, the two accounts and the parameters that batches 1 and 3 refer to, so it
  // precedes both. It is also the first call that can fail on the disk, through DemoFolder.
  InsertBanksAndAccounts(connection, db_dir);
  InsertSuppliers(connection);
  InsertBatch(connection);
  InsertDemoPagamentoUnico(connection, db_dir);
  // Has to come before InsertBradescoCnab240Batch, which uses agency 3, and before
  // InsertDemoCheques, which updates the company's row in kelto_fin.parametros.
  InsertReceivables(connection);
  InsertBradescoCnab240Batch(connection, db_dir);
  InsertBancoDoBrasilBatch(connection);
  InsertDemoInvoice(connection);
  InsertItauHsbcCitibankBatches(connection, db_dir);
  InsertDemoDuplicatas(connection);
  InsertDemoCheques(connection);
  InsertDemoSantanderReal(connection, db_dir);
  InsertFebrabanOccurrences(connection);
  // A new group of demo rows belongs above this line; below it the rows would fall outside the
  // transaction and could be missing from a database that already passes the check.
  tx.Commit();
  return true;
}

}  // namespace host
