// Suppliers registered with an alphanumeric CNPJ (12 characters 0-9/A-Z and two check
// digits), sent in each demo batch: FEBRABAN's CNAB240 carries the number whole in its
// inscription fields; every other layout, whose bank has not said how its numeric fields
// carry letters, refuses each such item in the checks, naming the item and the supplier,
// instead of writing the number with its letters dropped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/host_database.h"
#include "host/payment_windows.h"
#include "include/kelto/host_windows.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/library/library.h"
#include "plugin/remittance/registro.h"
#include "tests/plugin/remittance/biblioteca_ligada.h"
#include "plugin/remittance/remessa.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/read_bytes.h"
#include "tests/support/host_test_database.h"

namespace kelto::remessa {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

// The Receita Federal's own example, check digits worked out by hand in
// tests/platform/ui/document_checker_test.cpp; with its separators as a clerk types it.
constexpr char kCnpj[] = "12.ABC.345/01DE-35";
// What the file fields carry: the 14 characters without separators.
constexpr char kCnpjNoArquivo[] = "12ABC34501DE35";
// What dropping the letters would write into a 14-character numeric field.
constexpr char kCnpjMutilado[] = "00000123450135";

std::string NaoAceito(std::int64_t item, std::int64_t fornecedor) {
  return "Item " + std::to_string(item) + " do fornecedor " + std::to_string(fornecedor) + ": CNPJ " + kCnpj +
         " é alfanumérico e o leiaute deste banco não o aceita!";
}

// The host's demo database with every supplier, and the payee of every modality, carrying
// the alphanumeric CNPJ (so every supplier item holds it in each column a layout writes a
// CNPJ from); the library attached to it, a scripted frontend, the clock fixed.
class Ambiente {
 public:
  explicit Ambiente(kelto::testing::Engine engine) : database_(engine), db_(database_.TakeConnection()) {
    session_.emplace(*db_, host::kDemoEmpresa);
    host::CreateDemoData(*db_, dir_.path());
    Exec(std::string("UPDATE kelto_mat.fornecedor SET tipo_pessoa = 'J', cgc = '") + kCnpj + "'");
    Exec(std::string("UPDATE kelto_fin.titulo_pagar_modalidade SET tipo_pessoa_favorecido = 'J', "
                     "cnpj_cpf_favorecido = '") + kCnpj + "'");
    biblioteca_.emplace(*db_, app_);
  }
  Ambiente(const Ambiente&) = delete;
  Ambiente& operator=(const Ambiente&) = delete;

  void Exec(const std::string& sql) { platform::db::testing::Exec(*db_, sql); }
  platform::db::Connection& db() { return *db_; }

  void Enviar(const std::string& leiaute, std::int64_t pagamento) {
    std::unique_ptr<TF_Enviar_Pagamento_Banco> janela = host::CreatePaymentWindow(*db_, nullptr, pagamento);
    std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> senha = host::CreateConfirmationWindow(nullptr);
    std::unique_ptr<Leiaute> l = CriarLeiaute(leiaute);
    GerarRemessa(*janela, *senha, *l);
  }

  // The log rows' texts, and the rows (title, supplier) the log should name.
  std::vector<std::string> Log() {
    platform::db::Query q(*db_, "SELECT observacao FROM kelto_fin.log_remessa_pagfor");
    q.Open();
    std::vector<std::string> linhas;
    for (q.First(); !q.Eof(); q.Next()) linhas.push_back(q.Fields()[0].AsString());
    return linhas;
  }
  // Every supplier item of batch `pagamento` ("D"): the message naming it.
  std::vector<std::string> ItensRecusados(std::int64_t pagamento) {
    platform::db::Query q(*db_, "SELECT i.sequencial_item_pagamento, t.codigo_fornecedor "
                                "FROM kelto_fin.item_pagamento_eletronico i JOIN kelto_fin.titulo_pagar t "
                                "ON t.sequencial_titulo_pagar = i.sequencial_titulo_pagar "
                                "WHERE i.sequencial_pagamento = :p");
    q.ParamByName("p").AsInteger(pagamento);
    q.Open();
    std::vector<std::string> linhas;
    for (q.First(); !q.Eof(); q.Next()) linhas.push_back(NaoAceito(q.Fields()[0].AsInteger(), q.Fields()[1].AsInteger()));
    return linhas;
  }
  std::string Situacao(std::int64_t pagamento) {
    return platform::db::testing::SelectValue(*db_, "SELECT situacao FROM kelto_fin.pagamento_eletronico "
                                                    "WHERE sequencial_pagamento = " + std::to_string(pagamento))
        .AsText();
  }
  std::string Diretorio(std::int64_t pagamento) {
    return platform::db::testing::SelectValue(
               *db_, "SELECT p.diretorio_arquivo_remessa FROM kelto_fin.parametro_pagamento_eletronico p "
                     "JOIN kelto_fin.pagamento_eletronico e ON e.sequencial_conta_corrente = p.sequencial_conta_corrente "
                     "WHERE e.sequencial_pagamento = " + std::to_string(pagamento))
        .AsText();
  }
  std::set<std::string> Arquivos(std::int64_t pagamento) {
    std::set<std::string> nomes;
    const std::filesystem::path pasta = Diretorio(pagamento);
    if (!std::filesystem::exists(pasta)) return nomes;
    for (const auto& e : std::filesystem::directory_iterator(pasta)) nomes.insert(e.path().string());
    return nomes;
  }

  platform::ui::ScriptedFrontend ui;

 private:
  platform::db::testing::TempDirectory dir_;
  kelto::testing::HostTestDatabase database_;
  std::unique_ptr<platform::db::Connection> db_;
  std::optional<host::HostSession> session_;
  platform::sys::ScopedClock clock_{platform::sys::EncodeDate(2026, 12, 15) + platform::sys::EncodeTime(9, 30, 0)};
  platform::ui::Application app_{ui};
  std::optional<kelto::remessa::testing::BibliotecaLigada> biblioteca_;  // last: goes first
};

// Every layout but FEBRABAN's CNAB240, with its demo batch.
struct Recusa {
  const char* leiaute;
  std::int64_t pagamento;
};
constexpr Recusa kRecusas[] = {
    {"bradescocnab240", 2}, {"brasil", 3}, {"itau", 4},    {"hsbc", 5},  {"citibank", 6},
    {"santander", 7},       {"real", 8},   {"bradesco", 9}, {"unibanco", 10}, {"safra", 11},
};

class CnpjAlfanumerico : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); }
};

TEST_P(CnpjAlfanumerico, LayoutsThatCannotCarryItRefuseEachItemNamingItAndItsSupplier) {
  for (const Recusa& r : kRecusas) {
    SCOPED_TRACE(r.leiaute);
    Ambiente a(GetParam());
    const std::vector<std::string> esperado = a.ItensRecusados(r.pagamento);
    ASSERT_FALSE(esperado.empty());
    EXPECT_THROW(a.Enviar(r.leiaute, r.pagamento), platform::SilentAbort);
    EXPECT_THAT(a.Log(), UnorderedElementsAreArray(esperado));
    ASSERT_FALSE(a.ui.Messages().empty());
    EXPECT_EQ(a.ui.Messages().back().text, "Envio do arquivo cancelado !");
    EXPECT_THAT(a.Arquivos(r.pagamento), IsEmpty());
    EXPECT_EQ(a.Situacao(r.pagamento), "A");
  }
}

TEST_P(CnpjAlfanumerico, ACompanyWhoseOwnCnpjIsAlphanumericIsRefusedWhereTheLayoutCannotCarryIt) {
  Ambiente a(GetParam());
  a.Exec("UPDATE kelto_mat.fornecedor SET cgc = '11.222.333/0001-81'");
  a.Exec("UPDATE kelto_fin.titulo_pagar_modalidade SET cnpj_cpf_favorecido = '11.222.333/0001-81'");
  a.Exec(std::string("UPDATE kelto_fis.empresa SET cgc = '") + kCnpj + "'");
  EXPECT_THROW(a.Enviar("itau", 4), platform::SilentAbort);
  // The batch's transfer goes to an account of the company itself, whose number it carries.
  const std::int64_t transferencia =
      platform::db::testing::SelectValue(a.db(), "SELECT id_item_pagamento_transf FROM "
                                                 "kelto_fin.item_pagamento_transferencia WHERE sequencial_pagamento = 4")
          .AsInteger();
  EXPECT_THAT(a.Log(), UnorderedElementsAre(std::string("CNPJ da empresa ") + kCnpj +
                                                " é alfanumérico e o leiaute deste banco não o aceita!",
                                            NaoAceito(transferencia, 1)));
  EXPECT_EQ(a.Situacao(4), "A");
}

// Columns `de` to `ate` of a record, counted from 1.
std::string Campo(const std::string& linha, int de, int ate) {
  return linha.substr(static_cast<std::size_t>(de - 1), static_cast<std::size_t>(ate - de + 1));
}

// FEBRABAN's CNAB240: the inscription fields take the number whole, right aligned and
// zero-filled as before (G006: 14 characters in the B segment, 15 in the J-52 segment).
TEST_P(CnpjAlfanumerico, Cnab240CarriesTheNumberWholeInItsInscriptionFields) {
  Ambiente a(GetParam());
  ASSERT_NO_THROW(a.Enviar("cnab240", 1));
  EXPECT_THAT(a.Log(), IsEmpty()) << "the check digits pass with validar_cnpj_cpf on";
  EXPECT_EQ(a.Situacao(1), "E");
  const std::set<std::string> arquivos = a.Arquivos(1);
  ASSERT_EQ(arquivos.size(), 1u);
  const std::string bytes = kelto::testing::ReadBytes(*arquivos.begin());
  EXPECT_EQ(bytes.find(kCnpjMutilado), std::string::npos) << "no field carries the number without its letters";

  // The demo batch's supplier credits (items 1 and 2) have A and B segments, the transfer
  // T1 too, to an account of the group's own numeric company; boletos 3 and 4 have J-52.
  std::vector<std::string> inscricoes_b;
  std::vector<std::string> beneficiarios_j52;
  std::size_t inicio = 0;
  while (inicio < bytes.size()) {
    const std::size_t fim = bytes.find("\r\n", inicio);
    ASSERT_NE(fim, std::string::npos);
    const std::string linha = bytes.substr(inicio, fim - inicio);
    inicio = fim + 2;
    ASSERT_EQ(linha.size(), 240u);
    if (linha[7] != '3') continue;
    if (linha[13] == 'B') inscricoes_b.push_back(Campo(linha, 18, 32));
    if (linha[13] == 'J' && Campo(linha, 18, 19) == "52") beneficiarios_j52.push_back(Campo(linha, 76, 91));
  }
  const std::string empresa = platform::db::testing::SelectValue(a.db(), "SELECT cgc FROM kelto_fis.empresa "
                                                                         "WHERE codigo_empresa = 1").AsText();
  std::string digitos_empresa;
  for (char c : empresa) if (c >= '0' && c <= '9') digitos_empresa += c;
  // Type 2 (CNPJ) at 18, the number at 19-32.
  EXPECT_THAT(inscricoes_b, UnorderedElementsAre(std::string("2") + kCnpjNoArquivo, std::string("2") + kCnpjNoArquivo,
                                        "2" + digitos_empresa));
  // Type 2 at 76, the 15-character number at 77-91.
  EXPECT_THAT(beneficiarios_j52, ElementsAre(std::string("20") + kCnpjNoArquivo, std::string("20") + kCnpjNoArquivo));
}


INSTANTIATE_TEST_SUITE_P(Engines, CnpjAlfanumerico, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::remessa
