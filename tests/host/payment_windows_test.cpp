// The host's payment window: the batch it is positioned on, the paying account's
// parameters, and the columns of the item query, the day's file number and the batch list
// as the remittance run reads them, on small fixtures whose expected values are worked
// out by hand from the rules of each column.
#include "host/payment_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_database.h"
#include "platform/db/connection.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "tests/host/payment_test_support.h"
#include "tests/support/host_test_database.h"

namespace host {
namespace {

using platform::db::Query;
using platform::sys::DateTime;
using platform::sys::EncodeDate;
using platform::sys::Variant;
using testing::Insert;
using testing::OpenItems;
using testing::Row;
using testing::SeekItem;
using testing::With;

Variant Date(int year, int month, int day) { return Variant(EncodeDate(year, month, day)); }

std::string Describe(const Variant& v) {
  return std::string(Variant::TypeName(v.type())) + " '" + (v.IsNull() ? "" : v.AsText()) + "'";
}

// Compares a column with `want` by kind: texts must be texts, whole numbers whole numbers,
// amounts equal to the cent's fraction, dates equal, nulls null.
void ExpectColumn(const Query& q, const std::string& name, const Variant& want, const std::string& context) {
  const Variant got = q.FieldByName(name).Value();
  const std::string where = context + ", " + name + ": got " + Describe(got) + ", want " + Describe(want);
  switch (want.type()) {
    case Variant::Type::kNull: EXPECT_TRUE(got.IsNull()) << where; break;
    case Variant::Type::kFloat:
      ASSERT_TRUE(got.IsNumber()) << where;
      EXPECT_NEAR(got.AsFloat(), want.AsFloat(), 1e-9) << where;
      break;
    case Variant::Type::kInteger:
      ASSERT_EQ(got.type(), Variant::Type::kInteger) << where;
      EXPECT_EQ(got.AsInteger(), want.AsInteger()) << where;
      break;
    case Variant::Type::kText:
    case Variant::Type::kDate: EXPECT_EQ(got, want) << where; break;
  }
}

using Expected = std::vector<std::pair<std::string, Variant>>;

void ExpectColumns(const Query& q, const Expected& expected, const std::string& context) {
  for (const auto& [name, want] : expected) ExpectColumn(q, name, want, context);
}

constexpr const char* kPagadora = "Comércio Pagador Ltda";
constexpr const char* kCnpjPagadora = "12.345.678/0001-95";
constexpr const char* kFilial = "Filial Norte Comércio Ltda";
constexpr const char* kCnpjFilial = "23.456.789/0001-95";

// Two banks, the paying company (1), a company of its group (2) and a person (3), their
// accounts: 1 of company 1 at Itaú, 2 of the person at Santander with a two-character
// check digit, 3 of company 2 at Itaú; parameters for accounts 1 and 2; three suppliers.
class PaymentWindowTest : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  void SetUp() override {
    KELTO_SKIP_WITHOUT_ENGINE(GetParam());
    Insert(*db_, "kelto_fis.empresa",
           {{"codigo_empresa", 1}, {"razao_social", kPagadora}, {"tipo_pessoa", "J"}, {"cgc", kCnpjPagadora},
            {"inscricao_estadual", "111.222.333.444"}, {"endereco", "Rua Augusta"}, {"numero", "200"},
            {"bairro", "Consolação"}, {"cidade", "São Paulo"}, {"uf", "SP"}, {"cep", "01305-000"}});
    Insert(*db_, "kelto_fis.empresa",
           {{"codigo_empresa", 2}, {"razao_social", kFilial}, {"tipo_pessoa", "J"}, {"cgc", kCnpjFilial},
            {"inscricao_estadual", "04.123.456-7"}, {"endereco", "Avenida Brasil"}, {"numero", "10"},
            {"bairro", "Centro"}, {"cidade", "Manaus"}, {"uf", "AM"}, {"cep", "69010-000"}});
    // No street number: the address must still keep the street.
    Insert(*db_, "kelto_fis.empresa",
           {{"codigo_empresa", 3}, {"razao_social", "Ana Maria Souza"}, {"tipo_pessoa", "F"},
            {"cgc", "529.982.247-25"}, {"endereco", "Travessa Sete"}, {"cidade", "Belém"}, {"uf", "PA"},
            {"cep", "66010000"}});
    Insert(*db_, "kelto_fin.banco",
           {{"codigo_banco", 341}, {"nome", "Itaú Unibanco S.A."}, {"codigo_ispb", "60701190"},
            {"leiaute_pagfor", "CNAB 240"}, {"versao_leiaute_arquivo_pagfor", "040"},
            {"densidade_gravacao_pagfor", "01600"}, {"remessa_pagamento_eletronico", " ITAU "}});
    Insert(*db_, "kelto_fin.banco",
           {{"codigo_banco", 33}, {"nome", "Banco Santander (Brasil) S.A."}, {"codigo_ispb", "90400888"},
            {"leiaute_pagfor", "CNAB 240"}, {"versao_leiaute_arquivo_pagfor", "060"},
            {"densidade_gravacao_pagfor", "06250"}});
    Insert(*db_, "kelto_fin.agencia",
           {{"sequencial_agencia", 1}, {"codigo_banco", 341}, {"codigo_agencia", "0912"}, {"digito", "0"},
            {"nome", "Centro"}, {"endereco", "Rua Direita 10"}});
    Insert(*db_, "kelto_fin.agencia",
           {{"sequencial_agencia", 2}, {"codigo_banco", 33}, {"codigo_agencia", "4321"}, {"digito", "7"},
            {"nome", "Nazaré"}});
    Insert(*db_, "kelto_fin.conta_corrente",
           {{"sequencial_conta_corrente", 1}, {"sequencial_agencia", 1}, {"codigo_empresa", 1},
            {"numero_conta", "12345"}, {"digito", "5"}, {"nome", "Movimento"}, {"codigo_convenio_pagfor", "000777888"}});
    Insert(*db_, "kelto_fin.conta_corrente",
           {{"sequencial_conta_corrente", 2}, {"sequencial_agencia", 2}, {"codigo_empresa", 3},
            {"numero_conta", "98765"}, {"digito", "12"}, {"nome", "Pessoal"}});
    Insert(*db_, "kelto_fin.conta_corrente",
           {{"sequencial_conta_corrente", 3}, {"sequencial_agencia", 1}, {"codigo_empresa", 2},
            {"numero_conta", "55501"}, {"digito", "3"}, {"nome", "Filial"}});
    Insert(*db_, "kelto_fin.historico_bancario", {{"codigo_historico_bancario", 1}, {"descricao", "Pagamento eletrônico"}});
    Insert(*db_, "kelto_fin.especie_movimento",
           {{"codigo_especie_movimento", 1}, {"descricao", "Débito"}, {"tipo_especie", "D"}});
    Insert(*db_, "kelto_fin.tipo_baixa", {{"codigo_tipo_baixa", 1}, {"descricao", "Baixa eletrônica"}});
    Insert(*db_, "kelto_fin.parametro_pagamento_eletronico",
           {{"sequencial_conta_corrente", 1}, {"diretorio_arquivo_remessa", "/dados/remessa/"},
            {"diretorio_arquivo_retorno", "/dados/retorno/"}, {"identificacao_empresa", "98765"},
            {"quantidade_aprovacao", 2}, {"numero_pagamento", 40}, {"sequencial_paga_eletronico", 7},
            {"codigo_historico_bancario", 1}, {"codigo_especie_movimento", 1}, {"codigo_tipo_baixa", 1}});
    Insert(*db_, "kelto_fin.parametro_pagamento_eletronico",
           {{"sequencial_conta_corrente", 2}, {"identificacao_empresa", "98765"}});
    Insert(*db_, "kelto_rh.parametro_pagamento_inss", {{"id_parametro_pagamento_inss", 5}, {"codigo", "2100"}});
    AddSupplier(201, "Fornecedor Jurídico Ltda", "J", kCnpjFilial);
    AddSupplier(202, "Maria Pessoa Física", "F", "529.982.247-25");
    AddSupplier(203, "Outro Fornecedor SA", "J", "34.567.890/0001-30");
  }

  void AddSupplier(std::int64_t codigo, const char* razao, const char* pessoa, const char* cgc) {
    Insert(*db_, "kelto_mat.fornecedor",
           {{"codigo_fornecedor", codigo}, {"razao_social", razao}, {"tipo_pessoa", pessoa}, {"cgc", cgc},
            {"endereco", "Rua das Flores"}, {"numero", "45"}, {"bairro", "Jardim"}, {"cidade", "Curitiba"},
            {"uf", "PR"}, {"cep", "80010-000"}, {"e_mail", "contas@fornecedor.com.br"}, {"fone", "(41) 3333-0000"}});
  }

  // A batch of company 1 waiting to be sent.
  void AddBatch(std::int64_t lote, const Variant& data, Row more = {}) {
    Insert(*db_, "kelto_fin.pagamento_eletronico",
           With({{"sequencial_pagamento", lote}, {"numero_pagamento", lote}, {"codigo_empresa", 1},
                 {"sequencial_conta_corrente", 1}, {"data_pagamento", data}, {"situacao", "A"}, {"tipo", "E"},
                 {"remessa_pix", 0}},
                more));
  }

  // Title 1000 + n of `fornecedor`, its modality n (by default a credit in account of
  // R$ 100,00 at the modality's bank 341, purpose 20) and item n of batch `lote`.
  void AddPayable(std::int64_t lote, std::int64_t n, std::int64_t fornecedor, const Row& titulo = {},
                  const Row& modalidade = {}) {
    Insert(*db_, "kelto_fin.titulo_pagar",
           With({{"sequencial_titulo_pagar", 1000 + n}, {"codigo_empresa", 1}, {"codigo_fornecedor", fornecedor},
                 {"numero_titulo", "NF " + std::to_string(n)}, {"data_vencimento", Date(2026, 12, 15)},
                 {"data_vencimento_original", Date(2026, 12, 15)}, {"valor", 100.0}},
                titulo));
    Insert(*db_, "kelto_fin.titulo_pagar_modalidade",
           With({{"id_titulo_pagar_modalidade", n}, {"sequencial_titulo_pagar", 1000 + n},
                 {"codigo_banco_modalidade", 341}, {"modalidade_pagamento", "01"}, {"finalidade_doc", 20},
                 {"tipo_conta", "CC"}, {"valor", 100.0}},
                modalidade));
    Insert(*db_, "kelto_fin.item_pagamento_eletronico",
           {{"sequencial_item_pagamento", n}, {"sequencial_pagamento", lote}, {"sequencial_titulo_pagar", 1000 + n},
            {"id_titulo_pagar_modalidade", n}});
  }

  // Transfer `id` of batch `lote` to account 3 (company 2).
  void AddTransfer(std::int64_t lote, std::int64_t id, const Row& more = {}) {
    Insert(*db_, "kelto_fin.item_pagamento_transferencia",
           With({{"id_item_pagamento_transf", id}, {"sequencial_pagamento", lote}, {"sequencial_conta_destino", 3},
                 {"documento", "TR " + std::to_string(id)}, {"valor", 1000.0}, {"modalidade_pagamento", "01"},
                 {"finalidade_doc", "20"}, {"tipo_conta", "CC"}},
                more));
  }

  std::unique_ptr<TF_Enviar_Pagamento_Banco> Window(std::int64_t lote) {
    return CreatePaymentWindow(*db_, nullptr, lote);
  }

  kelto::testing::HostTestDatabase database_{GetParam()};
  std::unique_ptr<platform::db::Connection> db_ = database_.TakeConnection();
};

// ---- the batch and the account ------------------------------------------------------------

TEST_P(PaymentWindowTest, PositionsOnTheBatchAmongThoseWaitingAndRefusesOthers) {
  AddBatch(1, Date(2026, 12, 15));
  AddBatch(2, Date(2026, 12, 16), {{"sequencial_conta_corrente", 2}, {"numero_pagamento", 12}});
  AddBatch(3, Date(2026, 12, 16), {{"situacao", "E"}, {"nome_arquivo", "PG161200"}});
  AddBatch(4, Date(2026, 12, 16), {{"tipo", "M"}});

  auto window = Window(2);
  ExpectColumns(window->Q_Pagamento,
                {{"SEQUENCIAL_PAGAMENTO", 2},
                 {"NUMERO_PAGAMENTO", 12},
                 {"SEQUENCIAL_CONTA_CORRENTE", 2},
                 {"DATA_PAGAMENTO", Date(2026, 12, 16)},
                 {"DATA_PAGAMENTO_ARQUIVO", "20261216"},
                 {"CODIGO_BANCO", 33},
                 {"LEIAUTE_PAGFOR", "CNAB 240"},
                 {"RAZAO_SOCIAL_EMPRESA", kPagadora},
                 {"REMESSA_PIX", 0}},
                "batch 2");
  EXPECT_TRUE(window->Q_Parametro.Active());
  EXPECT_EQ(window->Q_Parametro.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 2);

  for (std::int64_t lote : {3, 4, 99}) {  // sent, not electronic, absent
    try {
      Window(lote);
      ADD_FAILURE() << "batch " << lote << " was opened";
    } catch (const platform::Error& e) {
      EXPECT_EQ(std::string(e.what()),
                "Pagamento eletrônico " + std::to_string(lote) + " não encontrado ou já enviado");
    }
  }
}

TEST_P(PaymentWindowTest, AccountParametersDeriveTheLayoutsFields) {
  AddBatch(1, Date(2026, 12, 15));
  AddBatch(2, Date(2026, 12, 15), {{"sequencial_conta_corrente", 2}});
  struct Case {
    const char* why;
    std::int64_t lote;
    Expected want;
  };
  const Case cases[] = {
      {"company account, one-character check digit",
       1,
       {{"CODIGO_BANCO", 341},
        {"BANCO", "Itaú Unibanco S.A."},
        {"CODIGO_AGENCIA", "0912"},
        {"DIGITO_AGENCIA", "0"},
        {"AGENCIA", "Centro"},
        {"ENDERECO_AGENCIA", "Rua Direita 10"},
        {"NUMERO_CONTA", "12345"},
        {"NUMERO_CONTA_HSBC", "12345"},
        {"NUMERO_CONTA_BRASIL", "12345"},
        {"DIGITO_CONTA", "5"},
        {"DIGITO_CONTA_HSBC", "5"},
        {"DIGITO_CONTA_BRASIL", "5"},
        {"NOME_CONTA", "Movimento"},
        {"RAZAO_SOCIAL_EMPRESA", kPagadora},
        {"TIPO_INSCRICAO_EMPRESA", "02"},
        {"CNPJ_EMPRESA", kCnpjPagadora},
        {"ENDERECO", "Rua Augusta 200"},
        {"CIDADE", "São Paulo"},
        {"CEP", "01305"},
        {"COMPLEMENTO_CEP", "000"},
        {"UF", "SP"},
        {"CODIGO_CONVENIO_PAGAMENTO", "000777888"},
        {"IDENTIFICACAO_EMPRESA", "98765"},
        {"CODIGO_CONVENIO_SANTANDER", "3410912000000098765"},  // 341, 0912, 98765 padded to 12
        {"DIRETORIO_ARQUIVO_REMESSA", "/dados/remessa/"},
        {"DIRETORIO_ARQUIVO_RETORNO", "/dados/retorno/"},
        {"QUANTIDADE_APROVACAO", 2},
        {"NUMERO_PAGAMENTO", 40},
        {"SEQUENCIAL_PAGA_ELETRONICO", 7},
        {"HISTORICO", "Pagamento eletrônico"},
        {"TIPO_ESPECIE", "D"},
        {"DESCRICAO_BAIXA", "Baixa eletrônica"},
        {"VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "040"},
        {"DENSIDADE_GRAVACAO_PAGFOR", "01600"}}},
      {"person's account, two-character check digit, no street number, no postings",
       2,
       {{"NUMERO_CONTA", "98765"},
        {"NUMERO_CONTA_HSBC", "987651"},  // the number and the digit's first character
        {"NUMERO_CONTA_BRASIL", "987651"},
        {"DIGITO_CONTA", "12"},
        {"DIGITO_CONTA_HSBC", "2"},
        {"DIGITO_CONTA_BRASIL", "2"},
        {"TIPO_INSCRICAO_EMPRESA", "01"},
        {"ENDERECO", "Travessa Sete "},
        {"CEP", "66010"},
        {"COMPLEMENTO_CEP", "000"},
        {"CODIGO_CONVENIO_SANTANDER", "334321000000098765"},  // bank 33 has two characters
        {"CODIGO_CONVENIO_PAGAMENTO", Variant()},
        {"HISTORICO", Variant()},
        {"VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "060"},
        {"DENSIDADE_GRAVACAO_PAGFOR", "06250"}}},
  };
  for (const Case& c : cases) {
    auto window = Window(c.lote);
    ASSERT_EQ(window->Q_Parametro.RecordCount(), 1) << c.why;
    ExpectColumns(window->Q_Parametro, c.want, c.why);
  }
}

// ---- the item query: titles -----------------------------------------------------------------

TEST_P(PaymentWindowTest, DaysLateCountFromAWeekendDueDateMovedToAMondayPayment) {
  struct Case {
    const char* why;
    Variant pago, vencido;
    std::int64_t dias;
    double mora;  // MORA_DIARIA 2,50 per day late
  };
  const Case cases[] = {
      {"Saturday due, Monday paid", Date(2026, 12, 14), Date(2026, 12, 12), 0, 0.0},
      {"Sunday due, Monday paid", Date(2026, 12, 14), Date(2026, 12, 13), 0, 0.0},
      {"Saturday due, Tuesday paid", Date(2026, 12, 15), Date(2026, 12, 12), 3, 7.5},
      {"Friday due, Monday paid", Date(2026, 12, 14), Date(2026, 12, 11), 3, 7.5},
      {"Saturday a week earlier, Monday paid", Date(2026, 12, 14), Date(2026, 12, 5), 7, 17.5},
      {"paid before the due date", Date(2026, 12, 15), Date(2026, 12, 16), -1, 0.0},
  };
  std::int64_t lote = 10;
  for (const Case& c : cases) {
    AddBatch(lote, c.pago);
    AddPayable(lote, lote, 201, {{"data_vencimento_original", c.vencido}, {"mora_diaria", 2.5}});
    auto window = Window(lote);
    Query& items = OpenItems(*window);
    ASSERT_EQ(items.RecordCount(), 1) << c.why;
    ExpectColumns(items, {{"DIAS_ATRASO", c.dias}, {"VALOR_MORA", c.mora}}, c.why);
    ++lote;
  }
}

TEST_P(PaymentWindowTest, ColumnsSteeredByTheModalitysBank) {
  struct Case {
    const char* why;
    std::int64_t banco;
    const char* tipo_conta;
    const char* tipo_conta_convertido;
    const char* vencimento;  // due 18/12/2026
  };
  const Case cases[] = {
      {"033 keeps the letters", 33, "CC", "CC", "20261218"},
      {"033 keeps the zeros", 33, "01", "01", "20261218"},
      {"CC is 1", 341, "CC", "1", "20261218"},
      {"PP is 2", 341, "PP", "2", "20261218"},
      {"a numeric kind loses its zeros", 237, "01", "1", "20261218"},
      {"a numeric kind without zeros stays", 1, "12", "12", "20261218"},
      {"399 writes the due date day first", 399, "PP", "2", "18122026"},
  };
  AddBatch(1, Date(2026, 12, 15));
  std::int64_t n = 1;
  for (const Case& c : cases) {
    AddPayable(1, n++, 201, {{"data_vencimento", Date(2026, 12, 18)}},
               {{"codigo_banco_modalidade", c.banco}, {"tipo_conta", c.tipo_conta}});
  }
  auto window = Window(1);
  Query& items = OpenItems(*window);
  n = 1;
  for (const Case& c : cases) {
    ASSERT_TRUE(SeekItem(items, "D", n++)) << c.why;
    ExpectColumns(items,
                  {{"TIPO_CONTA", c.tipo_conta_convertido},
                   {"TIPO_CONTA_TITULO_PAGAR", c.tipo_conta},
                   {"DATA_VENCIMENTO", c.vencimento},
                   {"DATA_VENCIMENTO_SEM_FORMATO", Date(2026, 12, 18)}},
                  c.why);
  }
}

TEST_P(PaymentWindowTest, FavouredPartyFallsBackToTheSupplierForBanks399_341And1) {
  struct Case {
    const char* why;
    std::int64_t banco;
    std::int64_t fornecedor;
    Row favorecido;
    Expected want;
  };
  const Variant none;
  const Case cases[] = {
      {"341 without a favoured party takes the supplier's",
       341,
       201,
       {},
       {{"RAZAO_SOCIAL_FAVORECIDO", "Fornecedor Jurídico Ltda"},
        {"TIPO_PESSOA_FAVORECIDO", "J"},
        {"CNPJ_FAVORECIDO", kCnpjFilial},
        {"CPF_FAVORECIDO", "234567890001095"}}},
      {"341 with a favoured party keeps it, its document trimmed",
       341,
       201,
       {{"razao_social_favorecido", "Outro Favorecido SA"},
        {"tipo_pessoa_favorecido", "J"},
        {"cnpj_cpf_favorecido", " 34.567.890/0001-30 "}},
       {{"RAZAO_SOCIAL_FAVORECIDO", "Outro Favorecido SA"},
        {"CNPJ_FAVORECIDO", "34.567.890/0001-30"},
        {"CPF_FAVORECIDO", "345678900001030"}}},
      {"237 has no fall-back",
       237,
       201,
       {},
       {{"RAZAO_SOCIAL_FAVORECIDO", none},
        {"TIPO_PESSOA_FAVORECIDO", none},
        {"CNPJ_FAVORECIDO", none},
        {"CPF_FAVORECIDO", none}}},
      {"1 takes a person supplier's CPF",
       1,
       202,
       {},
       {{"RAZAO_SOCIAL_FAVORECIDO", "Maria Pessoa Física"},
        {"TIPO_PESSOA_FAVORECIDO", "F"},
        {"CNPJ_FAVORECIDO", "529.982.247-25"},
        {"CPF_FAVORECIDO", "529982247000025"}}},
      {"399 counts an empty name and document as none",
       399,
       203,
       {{"razao_social_favorecido", ""}, {"cnpj_cpf_favorecido", "  "}},
       {{"RAZAO_SOCIAL_FAVORECIDO", "Outro Fornecedor SA"}, {"CNPJ_FAVORECIDO", "34.567.890/0001-30"}}},
  };
  AddBatch(1, Date(2026, 12, 15));
  std::int64_t n = 1;
  for (const Case& c : cases) {
    AddPayable(1, n++, c.fornecedor, {}, With({{"codigo_banco_modalidade", c.banco}}, c.favorecido));
  }
  auto window = Window(1);
  Query& items = OpenItems(*window);
  n = 1;
  for (const Case& c : cases) {
    ASSERT_TRUE(SeekItem(items, "D", n++)) << c.why;
    ExpectColumns(items, c.want, c.why);
  }
}

TEST_P(PaymentWindowTest, SupplierDocumentPaddedBeforeItsLastTwoDigits) {
  AddBatch(1, Date(2026, 12, 15));
  AddPayable(1, 1, 201);
  AddPayable(1, 2, 202);
  auto window = Window(1);
  Query& items = OpenItems(*window);
  ASSERT_TRUE(SeekItem(items, "D", 1));
  // 23.456.789/0001-95: 234567890001 padded to 13, then 95.
  ExpectColumns(items, {{"CGC_FORNECEDOR", kCnpjFilial}, {"CPF_FORNECEDOR", "234567890001095"}}, "CNPJ");
  ASSERT_TRUE(SeekItem(items, "D", 2));
  // 529.982.247-25: 529982247 padded to 13, then 25.
  ExpectColumns(items, {{"CGC_FORNECEDOR", "529.982.247-25"}, {"CPF_FORNECEDOR", "529982247000025"}}, "CPF");
}

TEST_P(PaymentWindowTest, IndexCodeOneIsWrittenAsNineAndTheCurrencyKeepsIt) {
  AddBatch(1, Date(2026, 12, 15));
  const std::int64_t indices[] = {1, 9, 2};
  for (std::int64_t n = 1; n <= 3; ++n) AddPayable(1, n, 201, {}, {{"codigo_indice", indices[n - 1]}});
  const std::int64_t want[] = {9, 9, 2};
  auto window = Window(1);
  Query& items = OpenItems(*window);
  for (std::int64_t n = 1; n <= 3; ++n) {
    ASSERT_TRUE(SeekItem(items, "D", n));
    ExpectColumns(items, {{"CODIGO_INDICE", want[n - 1]}, {"CODIGO_MOEDA", indices[n - 1]}},
                  "index " + std::to_string(indices[n - 1]));
  }
}

TEST_P(PaymentWindowTest, TitleItemColumnsTakeTheirSourcesAndFormats) {
  AddBatch(1, Date(2026, 12, 15));
  AddPayable(1, 1, 202,
             {{"numero_titulo", "4512-1"}, {"data_emissao", Date(2026, 11, 16)}, {"data_desconto", Date(2026, 12, 10)},
              {"valor", 130.0}, {"origem", "N"}},
             {{"modalidade_pagamento", "45"}, {"codigo_banco_modalidade", 1}, {"codigo_banco_fornecedor", 341},
              {"codigo_agencia_fornecedor", 912}, {"conta_corrente_fornecedor", "45678"},
              {"digito_conta_fornecedor", "1X"}, {"tipo_conta", "12"}, {"valor", 125.5},
              {"hora_consulta_saldo", "2026-12-15 09:30:00"}, {"id_parametro_pagamento_inss", 5},
              {"codigo_receita_tributo", "0561"}, {"exercicio", "30112026"}});
  AddPayable(1, 2, 201, {}, {{"modalidade_pagamento", "47"}});
  AddPayable(1, 3, 201, {}, {{"modalidade_pagamento", "01"}, {"finalidade_doc", Variant()}});
  auto window = Window(1);
  Query& items = OpenItems(*window);
  ASSERT_TRUE(SeekItem(items, "D", 1));
  ExpectColumns(items,
                {{"CODIGO_EMPRESA", 1},
                 {"SEQUENCIAL_TITULO_PAGAR", 1001},
                 {"RAZAO_SOCIAL_EMPRESA", kPagadora},
                 {"CGC_EMPRESA", kCnpjPagadora},
                 {"INSCRICAO_EMPRESA", "111.222.333.444"},
                 {"NUMERO_TITULO", "4512-1"},
                 {"DATA_EMISSAO_SEM_FORMATO", Date(2026, 11, 16)},
                 {"DATA_EMISSAO", "20261116"},
                 {"DATA_DESCONTO", "20261210"},
                 {"DATA_DESCONTO1", Date(2026, 12, 10)},
                 {"FINALIDADE_DOC", "20"},  // text, as the batch list binds it
                 {"CODIGO_AGENCIA_FORNECEDOR", "912"},
                 {"CONTA_CORRENTE", "45678"},
                 {"CONTA_CORRENTE_HSBC", "456781"},
                 {"DIGITO_CONTA_CORRENTE", "1X"},
                 {"DIGITO_CONTA_CORRENTE_HSBC", "X"},
                 {"ENDERECO_FORNECEDOR", "Rua das Flores 45"},
                 {"EMAIL_FORNECEDOR", "contas@fornecedor.com.br"},
                 {"NOME_BANCO_FORNECEDOR", "Itaú Unibanco S.A."},
                 {"CODIGO_ISPB", "60701190"},
                 // the favoured party's digits padded to 14, the payee bank's ISPB, the stored kind
                 {"INFORMACAO_PIX", "000529982247256070119012"},
                 {"HORA_CONSULTA_SALDO", "0930"},
                 {"REMESSA_PIX", 1},
                 {"VALOR_BRUTO", 125.5},
                 {"VALOR_NOMINAL_TITULO", 130.0},
                 {"CODIGO_PARAMETRO_PAG_INSS", "2100"},
                 {"CODIGO_RECEITA_TRIBUTO", "0561"},
                 {"EXERCICIO", "30112026"},
                 {"ORIGEM", "N"},
                 {"DATA_PAGAMENTO_SEM_FORMATO", Date(2026, 12, 15)}},
                "modality 45");
  ASSERT_TRUE(SeekItem(items, "D", 2));
  ExpectColumns(items, {{"REMESSA_PIX", 1}}, "modality 47");
  ASSERT_TRUE(SeekItem(items, "D", 3));
  ExpectColumns(items, {{"REMESSA_PIX", 0}, {"FINALIDADE_DOC", Variant()}}, "modality 01 without purpose");
}

// ---- the item query: transfers and the whole batch ---------------------------------------------

TEST_P(PaymentWindowTest, TransferItemStandsInForATitleWithTheDestinationAccount) {
  AddBatch(5, Date(2026, 12, 15), {{"remessa_pix", 1}});
  const std::string documento = "ABCDEFGHIJ0123456789ABCDEFGHIJ0123456789";  // 40 characters
  AddTransfer(5, 77,
              {{"documento", documento}, {"complemento", "Parcela 2"}, {"valor", 1500.0},
               {"modalidade_pagamento", "03"}, {"finalidade_doc", "98"}, {"tipo_doc", "07"}, {"tipo_conta", "PP"}});
  auto window = Window(5);
  Query& items = OpenItems(*window);
  ASSERT_EQ(items.RecordCount(), 1);
  const Variant none;
  ExpectColumns(items,
                {{"TIPO", "T"},
                 {"SEQUENCIAL_ITEM_PAGAMENTO", 77},
                 {"SEQUENCIAL_TITULO_PAGAR", 0},
                 {"CODIGO_EMPRESA", 1},  // the batch's company
                 {"RAZAO_SOCIAL_EMPRESA", kPagadora},
                 {"NUMERO_TITULO", "ABCDEFGHIJ0123456789ABCDEFGHIJ01234/Parcela 2"},
                 {"NUMERO_TITULO_BANCO", documento},
                 {"DATA_EMISSAO_SEM_FORMATO", none},
                 {"DATA_EMISSAO", "00000000"},
                 {"DATA_VENCIMENTO_SEM_FORMATO", Date(2026, 12, 15)},
                 {"DATA_VENCIMENTO", "20261215"},
                 {"DATA_VENCIMENTO_ORIGINAL", Date(2026, 12, 15)},
                 {"DATA_DESCONTO", "00000000"},
                 {"DATA_DESCONTO1", none},
                 {"TIPO_DESCONTO", "P"},
                 {"TIPO_DOCUMENTO", "01"},
                 {"CODIGO_INDICE", 9},
                 {"CODIGO_MOEDA", 9},
                 {"DIAS_ATRASO", 0},
                 {"VALOR_MORA", 0},
                 {"VALOR_DOCUMENTO", 1500.0},
                 {"VALOR_BRUTO", 1500.0},
                 {"VALOR_NOMINAL_TITULO", 1500.0},
                 {"MODALIDADE_PAGAMENTO", "03"},
                 {"FINALIDADE_DOC", "98"},
                 {"DESCRICAO_MODALIDADE", " "},
                 {"CAMPO_LIVRE", "07"},
                 {"TIPO_CONTA_TITULO_PAGAR", "PP"},
                 {"TIPO_CONTA", "1"},
                 {"TIPO_PESSOA", "J"},
                 {"CODIGO_FORNECEDOR", 2},  // the destination account's company
                 {"RAZAO_SOCIAL_FORNECEDOR", kFilial},
                 {"ENDERECO_FORNECEDOR", "Avenida Brasil 10"},
                 {"CGC_FORNECEDOR", kCnpjFilial},
                 {"CPF_FORNECEDOR", "234567890001095"},
                 {"CODIGO_BANCO_FORNECEDOR", 341},
                 {"CODIGO_AGENCIA_FORNECEDOR", "0912"},
                 {"DIGITO_AGENCIA_FORNECEDOR", "0"},
                 {"CONTA_CORRENTE", "55501"},
                 {"CONTA_CORRENTE_HSBC", "55501"},
                 {"DIGITO_CONTA_CORRENTE", "3"},
                 {"DIGITO_CONTA_CORRENTE_HSBC", "3"},
                 {"RAZAO_SOCIAL_FAVORECIDO", kFilial},
                 {"CNPJ_FAVORECIDO", kCnpjFilial},
                 {"CPF_FAVORECIDO", kCnpjFilial},  // as stored
                 {"ORIGEM", "X"},
                 {"REMESSA_PIX", 1},  // the batch's
                 {"INDICATIVO_FORMA_PAGAMENTO", "1"},
                 {"DATA_PAGAMENTO_SEM_FORMATO", Date(2026, 12, 15)},
                 {"NOSSO_NUMERO", none},
                 {"CODIGO_ISPB", none},
                 {"INFORMACAO_PIX", none},
                 {"EMAIL_FORNECEDOR", none},
                 {"EXERCICIO", none}},
                "transfer");
}

TEST_P(PaymentWindowTest, TotalsCoverBothBranchesOrTheRowsACallerKeeps) {
  AddBatch(6, Date(2026, 12, 15));
  AddBatch(7, Date(2026, 12, 15));
  AddPayable(6, 62, 201, {}, {{"modalidade_pagamento", "31"}, {"valor", 250.25}});
  AddPayable(6, 61, 202, {}, {{"valor", 100.10}});
  AddTransfer(6, 63);
  AddPayable(7, 71, 201, {}, {{"valor", 999.0}});  // another batch
  AddTransfer(7, 72);
  auto window = Window(6);

  Query& all = OpenItems(*window);
  std::vector<std::string> order;
  for (all.First(); !all.Eof(); all.Next()) {
    order.push_back(all.FieldByName("TIPO").AsString() + all.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO").AsString());
    ExpectColumns(all, {{"QTD_PAGAMENTOS", 3}, {"VALOR_TOTAL", 1350.35}}, order.back());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"D61", "D62", "T63"}));

  Query& lote = OpenItems(*window,
                          "WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO   AND V.FINALIDADE_DOC = :FINALIDADE_DOC ",
                          {{"MODALIDADE_PAGAMENTO", "01"}, {"FINALIDADE_DOC", "20"}});
  ASSERT_EQ(lote.RecordCount(), 2);
  for (lote.First(); !lote.Eof(); lote.Next()) {
    ExpectColumns(lote, {{"QTD_PAGAMENTOS", 2}, {"VALOR_TOTAL", 1100.10}}, "batch 01/20");
  }
}

// ---- the day's file number and the batch list ----------------------------------------------------

TEST_P(PaymentWindowTest, DailyFileNumberIsTheLargestStoredEndingAsTextPlusOne) {
  AddBatch(1, Date(2026, 12, 15));
  auto window = Window(1);
  Query& remessa = window->Q_Remessa;
  const auto next = [&] {
    remessa.Close();
    remessa.ParamByName("data").AsDateTime(EncodeDate(2026, 12, 15));
    remessa.Open();
    return remessa.FieldByName("REMESSA").AsInteger();
  };
  const auto sent = [&](std::int64_t lote, const Variant& data, const char* nome) {
    AddBatch(lote, data, {{"situacao", "E"}, {"nome_arquivo", nome}});
  };
  EXPECT_EQ(next(), 0) << "no file yet for the day";
  sent(20, Date(2026, 12, 15), "PG151200");
  EXPECT_EQ(next(), 1);
  sent(21, Variant("2026-12-15 14:30:00"), "PG151201");
  EXPECT_EQ(next(), 2) << "a payment date with a time belongs to its day";
  sent(22, Date(2026, 12, 16), "PG161207");
  EXPECT_EQ(next(), 2) << "another day's files do not count";
  // A name the user chose in the file dialog ends with " 9", which sorts before "01".
  sent(23, Date(2026, 12, 15), "PAGAMENTO 9");
  EXPECT_EQ(next(), 2) << "the endings are compared as text";
}

TEST_P(PaymentWindowTest, BatchListNumbersPurposeAndModalityPairsWithoutItemsLackingAPurpose) {
  AddBatch(8, Date(2026, 12, 15));
  AddBatch(9, Date(2026, 12, 15));
  AddPayable(8, 1, 201, {}, {{"modalidade_pagamento", "31"}});
  AddPayable(8, 2, 201, {}, {{"modalidade_pagamento", "01"}});
  AddPayable(8, 3, 202, {}, {{"modalidade_pagamento", "01"}});
  AddPayable(8, 4, 201, {}, {{"modalidade_pagamento", "16"}, {"finalidade_doc", 22}});
  AddPayable(8, 5, 201, {}, {{"modalidade_pagamento", "11"}, {"finalidade_doc", Variant()}});
  AddTransfer(8, 1, {{"modalidade_pagamento", "01"}, {"finalidade_doc", "20"}});
  AddTransfer(8, 2, {{"modalidade_pagamento", "03"}, {"finalidade_doc", "98"}});
  AddTransfer(8, 3, {{"modalidade_pagamento", "41"}, {"finalidade_doc", Variant()}});
  AddPayable(9, 9, 201, {}, {{"modalidade_pagamento", "30"}, {"finalidade_doc", 10}});  // another batch

  auto window = Window(8);
  Query& lotes = window->Q_Lote;
  lotes.ParamByName("SEQUENCIAL_PAGAMENTO").AsInteger(8);
  lotes.Open();
  std::vector<std::string> rows;
  for (lotes.First(); !lotes.Eof(); lotes.Next()) {
    ExpectColumns(lotes, {{"QTDE_LOTES", 4}}, "batch list");
    rows.push_back(lotes.FieldByName("NUMERO_LOTE").AsString() + ":" + lotes.FieldByName("FINALIDADE_DOC").AsString() +
                   "/" + lotes.FieldByName("MODALIDADE_PAGAMENTO").AsString());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"1:20/01", "2:20/31", "3:22/16", "4:98/03"}));
}

TEST_P(PaymentWindowTest, BankLayoutNamesTheExportTrimmed) {
  EXPECT_EQ(RemittanceLayoutOfBank(*db_, 341), "ITAU");
  EXPECT_EQ(RemittanceLayoutOfBank(*db_, 33), "");
  EXPECT_EQ(RemittanceLayoutOfBank(*db_, 999), "");
}

// The confirmation window holds the two checkers the layouts use, found by their names,
// valid until a number is checked.
TEST(SendConfirmationWindow, HoldsTheDocumentCheckersByName) {
  TF_Enviar_Pagamento_Banco_Senha senha(nullptr);
  EXPECT_EQ(senha.FindComponent("CheckCGC1"), &senha.CheckCGC1);
  EXPECT_EQ(senha.FindComponent("CheckCPF1"), &senha.CheckCPF1);
  EXPECT_TRUE(senha.CheckCGC1.Valid());
  EXPECT_TRUE(senha.CheckCPF1.Valid());
  senha.CheckCPF1.SetDocumento("529.982.247-24");
  EXPECT_FALSE(senha.CheckCPF1.Valid()) << "second check digit is 5";
  EXPECT_TRUE(senha.CheckCGC1.Valid()) << "each checker keeps its own result";
}


INSTANTIATE_TEST_SUITE_P(Engines, PaymentWindowTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace host
