// The Bradesco CNAB240 and Banco do Brasil remittances of their fixture batches
// (cnab240_variantes_fixture.h), compared byte by byte with the files worked out by hand
// from the layouts' record tables (tests/golden/bradescocnab240/remessa_bradesco.REM and
// tests/golden/brasil/remessa_brasil.REM, each with its worksheet), and what the run leaves
// once the file passes its check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/host_database.h"
#include "host/payment_windows.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/library/library.h"
#include "plugin/remittance/registro.h"
#include "plugin/remittance/remessa.h"
#include "tests/plugin/remittance/cnab240_variantes_fixture.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"

namespace kelto::remessa {
namespace {

namespace fixture = kelto::testing::cnab240_variantes;

std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      records.push_back(bytes.substr(start));
      break;
    }
    records.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return records;
}

// One line per differing record: its number, the first differing column and both records
// from there.
std::string Differences(const std::string& expected, const std::string& got) {
  const std::vector<std::string> want = Records(expected);
  const std::vector<std::string> have = Records(got);
  std::string out;
  for (std::size_t n = 0; n < std::max(want.size(), have.size()); ++n) {
    const std::string a = n < want.size() ? want[n] : "(missing)";
    const std::string b = n < have.size() ? have[n] : "(missing)";
    if (a == b) continue;
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    out += "\n  line " + std::to_string(n + 1) + ", column " + std::to_string(i + 1) + ":\n    expected \"" +
           a.substr(i) + "\"\n    got      \"" + b.substr(i) + "\"";
  }
  return out;
}

struct Caso {
  const char* leiaute;
  std::int64_t pagamento;
  std::int64_t conta;
  void (*inserir)(platform::db::Connection&, const std::string&);
  const char* golden;  // under tests/golden
  std::size_t linhas;
};

const Caso kBradesco{"bradescocnab240", fixture::kPagamentoBradesco, fixture::kContaBradesco,
                     fixture::InsertBradesco, "bradescocnab240/remessa_bradesco.REM", 34};
const Caso kBrasil{"brasil", fixture::kPagamentoBrasil, fixture::kContaBrasil, fixture::InsertBrasil,
                   "brasil/remessa_brasil.REM", 28};

class Cnab240VariantesGoldenTest : public ::testing::TestWithParam<Caso> {
 protected:
  Cnab240VariantesGoldenTest() {
    host::CreateSchema(*db_);
    GetParam().inserir(*db_, diretorio_);
    TearDownLibrary();
    StartUpLibrary();
    DataModule_Library()->Database1.AttachHandle(*db_);
    previous_ = platform::ui::SetApplication(&app_);
  }
  ~Cnab240VariantesGoldenTest() override {
    platform::ui::SetApplication(previous_);
    TearDownLibrary();
    StartUpLibrary();
  }

  void SendBatch() {
    auto janela = host::CreatePaymentWindow(*db_, nullptr, GetParam().pagamento);
    auto senha = host::CreateConfirmationWindow(nullptr);
    GerarRemessa(*janela, *senha, *CriarLeiaute(GetParam().leiaute));
  }

  std::string Shown() const {
    std::string out;
    for (const auto& message : ui_.Messages()) out += "\n  message: " + message.text;
    platform::db::Query log(*db_, "SELECT observacao FROM kelto_fin.log_remessa_pagfor");
    for (log.Open(); !log.Eof(); log.Next()) out += "\n  log: " + log.Fields()[0].AsString();
    return out;
  }

  platform::sys::Variant Select(const std::string& sql) {
    platform::db::Query q(*db_, sql);
    q.Open();
    return q.IsEmpty() ? platform::sys::Variant() : q.Fields()[0].Value();
  }

  std::string Caminho() const { return diretorio_ + fixture::kNomeArquivo + ".REM"; }

  kelto::testing::TempDirectory temp_;
  std::string diretorio_ = temp_.path().string() + "/";
  std::unique_ptr<platform::db::Connection> db_ = platform::db::OpenSqliteInMemory();
  host::HostSession session_{*db_, kelto::testing::cnab240::kEmpresa};
  platform::sys::ScopedClock clock_{kelto::testing::cnab240::Agora()};
  platform::ui::ScriptedFrontend ui_;
  platform::ui::Application app_{ui_};
  platform::ui::Application* previous_ = nullptr;
};

TEST_P(Cnab240VariantesGoldenTest, WritesTheFileWorkedOutByHandFromTheLayoutTables) {
  const std::string expected =
      kelto::testing::ReadBytes(std::filesystem::path(KELTO_TEST_DATA_DIR) / "golden" / GetParam().golden);
  ASSERT_EQ(expected.size(), GetParam().linhas * 242) << "the golden file is missing or damaged";

  ASSERT_NO_THROW(SendBatch()) << Shown();

  ASSERT_TRUE(std::filesystem::exists(Caminho())) << Caminho() << Shown();
  const std::string got = kelto::testing::ReadBytes(Caminho());
  EXPECT_TRUE(got == expected) << "the file differs from the one worked out by hand:" << Differences(expected, got);
}

TEST_P(Cnab240VariantesGoldenTest, MarksTheBatchSentAndRaisesOnlyItsAccountsCounter) {
  ASSERT_NO_THROW(SendBatch()) << Shown();

  ASSERT_THAT(ui_.Messages(), ::testing::SizeIs(1)) << Shown();
  EXPECT_EQ(ui_.Messages()[0].text, "Arquivo " + Caminho() + " gerado !");
  const std::string pagamento = std::to_string(GetParam().pagamento);
  EXPECT_EQ(Select("SELECT situacao FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " + pagamento)
                .AsText(),
            "E");
  EXPECT_EQ(Select("SELECT nome_arquivo FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " + pagamento)
                .AsText(),
            fixture::kNomeArquivo);
  // Counters before the run: 21 holds 5, 22 holds 2, 23 holds 9, 24 holds 3.
  const std::int64_t antes = GetParam().conta == fixture::kContaBradesco ? 9 : 3;
  EXPECT_EQ(Select("SELECT sequencial_paga_eletronico FROM kelto_fin.parametro_pagamento_eletronico "
                   "WHERE sequencial_conta_corrente = " + std::to_string(GetParam().conta))
                .AsInteger(),
            antes + 1);
  EXPECT_EQ(Select("SELECT sequencial_paga_eletronico FROM kelto_fin.parametro_pagamento_eletronico "
                   "WHERE sequencial_conta_corrente = 21")
                .AsInteger(),
            5);
}

INSTANTIATE_TEST_SUITE_P(Leiautes, Cnab240VariantesGoldenTest, ::testing::Values(kBradesco, kBrasil),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.leiaute); });

}  // namespace
}  // namespace kelto::remessa
