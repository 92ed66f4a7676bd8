// The Santander and Real remittances of the fixture batches (santander_real_fixture.h),
// compared byte by byte with the files worked out by hand from the layouts' record tables
// (tests/golden/santander_real/, each with its worksheet), and what each run leaves
// behind: its closing message, the batch marked sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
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
#include "tests/plugin/remittance/santander_real_fixture.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"

namespace kelto::remessa {
namespace {

namespace fixture = kelto::testing::santander_real;

using kelto::testing::ReadBytes;

// Records of a file without their CR LF.
std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // A final CR LF adds no empty record, since start then equals the size and the loop ends. Text
  // after the last CR LF is kept as a record of its own, so a cut file still shows its tail.
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    out.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return out;
}

// One line per record that differs: its number, first differing column and both texts.
std::string Differences(const std::string& expected, const std::string& got) {
  const std::vector<std::string> a = Records(expected);
  const std::vector<std::string> b = Records(got);
  std::string out;
  for (std::size_t n = 0; n < std::max(a.size(), b.size()); ++n) {
    const std::string want = n < a.size() ? a[n] : "<none>";
    const std::string have = n < b.size() ? b[n] : "<none>";
    if (want == have) continue;
    std::size_t col = 0;
    while (col < want.size() && col < have.size() && want[col] == have[col]) ++col;
    // The excerpt starts ten characters before the difference: with col 30 the message says column
    // 31 and shows 60 characters from column 21. col never passes the end of either text, so
    // substr stays in range even when one record is a prefix of the other.
    out += "\n  line " + std::to_string(n + 1) + ", column " + std::to_string(col + 1) + ":\n    expected \"" +
           want.substr(col > 10 ? col - 10 : 0, 60) + "\"\n    got      \"" + have.substr(col > 10 ? col - 10 : 0, 60) +
           "\"";
  }
  return out;
}

// The host's database in memory with a fixture batch, the library attached, a scripted
// frontend, the clock at 15/12/2026 10:30:00 and a fresh remittance directory.
class SantanderRealGoldenTest : public ::testing::Test {
 protected:
  SantanderRealGoldenTest() {
    host::CreateSchema(*db_);
    TearDownLibrary();
    StartUpLibrary();
    // The attach must come after the restart, so that it goes to the data module of the library
    // now running.
    DataModule_Library()->Database1.AttachHandle(*db_);
    previous_ = platform::ui::SetApplication(&app_);
  }
  // This body runs before the members are destroyed, so the application is put back while app_
  // still exists and the library goes down while db_ is open. The last start leaves a running
  // library for whatever test comes next.
  ~SantanderRealGoldenTest() override {
    platform::ui::SetApplication(previous_);
    TearDownLibrary();
    StartUpLibrary();
  }

  void Send(const char* leiaute) {
    auto janela = host::CreatePaymentWindow(*db_, nullptr, fixture::kPagamento);
    auto senha = host::CreateConfirmationWindow(nullptr);
    // The layout is a temporary that lives until this statement ends, which covers the whole run.
    GerarRemessa(*janela, *senha, *CriarLeiaute(leiaute));
  }

  // Streamed into the assertions, so it is evaluated only when one fails; the log rows then tell
  // why a run was refused.
  std::string Shown() const {
    std::string out;
    for (const auto& message : ui_.Messages()) out += "\n  message: " + message.text;
    platform::db::Query log(*db_, "SELECT observacao FROM kelto_fin.log_remessa_pagfor");
    for (log.Open(); !log.Eof(); log.Next()) out += "\n  log: " + log.Fields()[0].AsString();
    return out;
  }

  // Gives the first column of the first row alone; further rows would go unnoticed.
  std::string Select(const std::string& sql) {
    platform::db::Query q(*db_, sql);
    q.Open();
    return q.IsEmpty() ? std::string("<none>") : q.Fields()[0].AsString();
  }

  static std::string Golden(const char* name) {
    return ReadBytes(std::filesystem::path(KELTO_TEST_DATA_DIR) / "golden" / "santander_real" / name);
  }

  // Declaration order matters from here on: diretorio_ is built from temp_, session_ from db_ and
  // app_ from ui_.
  kelto::testing::TempDirectory temp_;
  std::string diretorio_ = temp_.path().string() + "/";
  std::unique_ptr<platform::db::Connection> db_ = platform::db::OpenSqliteInMemory();
  host::HostSession session_{*db_, fixture::kEmpresa};
  platform::sys::ScopedClock clock_{fixture::Agora()};
  platform::ui::ScriptedFrontend ui_;
  platform::ui::Application app_{ui_};
  platform::ui::Application* previous_ = nullptr;
};

TEST_F(SantanderRealGoldenTest, SantanderWritesTheFileWorkedOutByHand) {
  fixture::InsertSantander(*db_, diretorio_);
  const std::string expected = Golden("santander_basica.TXT");
  // 22 records of 240 characters plus CR LF make 5324 bytes.
  ASSERT_EQ(expected.size(), 22u * 242u) << "the golden file is missing or damaged";

  ASSERT_NO_THROW(Send("santander")) << Shown();

  const std::string caminho = diretorio_ + "PG151200.TXT";
  ASSERT_TRUE(std::filesystem::exists(caminho)) << Shown();
  const std::string got = ReadBytes(caminho);
  // Comparing inside EXPECT_TRUE keeps a failure from printing both files whole. Differences comes
  // out empty when only the last CR LF is missing.
  EXPECT_TRUE(got == expected) << Differences(expected, got);
  // Has to be an ASSERT, as the next line indexes the first message.
  ASSERT_THAT(ui_.Messages(), ::testing::SizeIs(1)) << Shown();
  EXPECT_EQ(ui_.Messages()[0].text, "Arquivo " + caminho + " gerado!");
  EXPECT_EQ(Select("SELECT situacao || ' ' || nome_arquivo FROM kelto_fin.pagamento_eletronico"), "E PG151200");
}

TEST_F(SantanderRealGoldenTest, RealWritesTheFileWorkedOutByHand) {
  fixture::InsertReal(*db_, diretorio_);
  const std::string expected = Golden("real_basica.REM");
  // 16 records of 242 bytes, 3872 in all.
  ASSERT_EQ(expected.size(), 16u * 242u) << "the golden file is missing or damaged";

  ASSERT_NO_THROW(Send("real")) << Shown();

  const std::string caminho = diretorio_ + "PG151200.REM";
  ASSERT_TRUE(std::filesystem::exists(caminho)) << Shown();
  const std::string got = ReadBytes(caminho);
  EXPECT_TRUE(got == expected) << Differences(expected, got);
  ASSERT_THAT(ui_.Messages(), ::testing::SizeIs(1)) << Shown();
  // Unlike Santander's message, this one has a blank before the exclamation mark.
  EXPECT_EQ(ui_.Messages()[0].text, "Arquivo " + caminho + " gerado !");
  EXPECT_EQ(Select("SELECT situacao || ' ' || nome_arquivo FROM kelto_fin.pagamento_eletronico"), "E PG151200");
}

}  // namespace
}  // namespace kelto::remessa
