// The remittances of the one-record-per-payment layouts (Bradesco Pag-For, Unibanco, Safra)
// for the fixture batches of registro_unico_fixture.h, compared byte by byte with the files
// worked out by hand from the layout tables (tests/golden/pagamento_unico/*.REM, with their
// worksheet), and what a run leaves behind once its file passes the check.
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
#include "tests/plugin/remittance/registro_unico_fixture.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"

namespace kelto::remessa {
namespace {

namespace fixture = kelto::testing::registro_unico;

using kelto::testing::ReadBytes;

// The fields of a row belong together: the batch must be one paid from conta, and the layout the
// one for that account's bank. largura leaves out the CR LF.
struct Caso {
  const char* leiaute;      // the registered name, the end of the export's name
  std::int64_t pagamento;   // the fixture batch
  const char* golden;       // tests/golden/pagamento_unico/<golden>
  std::size_t largura;      // record width
  std::size_t linhas;       // records of the expected file
  std::int64_t conta;       // the batch's account
};

// Lets the test framework print a case by its layout name instead of as raw bytes. It sits in the
// namespace of Caso so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const Caso& c) { return os << c.leiaute; }

const Caso kCasos[] = {
    {"bradesco", fixture::kPagamentoBradesco, "bradesco_pagfor.REM", 500, 5, 31},
    {"unibanco", fixture::kPagamentoUnibanco, "unibanco.REM", 320, 6, 32},
    {"safra", fixture::kPagamentoSafra, "safra.REM", 400, 6, 33},
};

// The records of a file, each without its CR LF.
std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    // A tail without CR LF still counts as a record. A file lacking only its last CR LF thus
    // splits into the same records as a complete one, and Differences has nothing to list although
    // the byte comparison fails.
    if (end == std::string::npos) {
      records.push_back(bytes.substr(start));
      break;
    }
    records.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return records;
}

// Each differing line with the first differing column and the ten columns from there.
std::string Differences(const std::string& expected, const std::string& got) {
  const std::vector<std::string> a = Records(expected);
  const std::vector<std::string> b = Records(got);
  std::string out;
  // Runs to the longer of the two files; a line that one side lacks is compared as empty and
  // reported from column 1.
  for (std::size_t n = 0; n < std::max(a.size(), b.size()); ++n) {
    const std::string want = n < a.size() ? a[n] : std::string();
    const std::string have = n < b.size() ? b[n] : std::string();
    if (want == have) continue;
    // Stops at the first differing byte or at the end of the shorter line, where substr still
    // accepts the index and gives an empty string. Columns are bytes counted from 1.
    std::size_t i = 0;
    while (i < want.size() && i < have.size() && want[i] == have[i]) ++i;
    out += "\n  line " + std::to_string(n + 1) + " (" + std::to_string(have.size()) + " bytes), column " +
           std::to_string(i + 1) + ": expected \"" + want.substr(i, 10) + "\" got \"" + have.substr(i, 10) + "\"";
  }
  return out;
}

class RegistroUnicoTest : public ::testing::TestWithParam<Caso> {
 protected:
  // The schema and rows exist before the library is given the connection, and the handle is
  // attached after the restart so that it lands in the data module of the running library.
  RegistroUnicoTest() {
    host::CreateSchema(*db_);
    fixture::InsertFixture(*db_, diretorio_);
    TearDownLibrary();
    StartUpLibrary();
    DataModule_Library()->Database1.AttachHandle(*db_);
    previous_ = platform::ui::SetApplication(&app_);
  }
  // Members are destroyed after this body, so the library lets go of the connection while db_ is
  // still alive. Starting it again leaves it running for the tests that follow.
  ~RegistroUnicoTest() override {
    platform::ui::SetApplication(previous_);
    TearDownLibrary();
    StartUpLibrary();
  }

  void SendBatch() {
    auto janela = host::CreatePaymentWindow(*db_, nullptr, GetParam().pagamento);
    auto senha = host::CreateConfirmationWindow(nullptr);
    // The layout is a temporary that lives to the end of this statement, long enough for the whole
    // run.
    GerarRemessa(*janela, *senha, *CriarLeiaute(GetParam().leiaute));
  }

  // Used as the failure text of assertions, so the log query runs only when one of them fails.
  std::string Shown() const {
    std::string out;
    for (const auto& message : ui_.Messages()) out += "\n  message: " + message.text;
    platform::db::Query log(*db_, "SELECT observacao FROM kelto_fin.log_remessa_pagfor");
    for (log.Open(); !log.Eof(); log.Next()) out += "\n  log: " + log.Fields()[0].AsString();
    return out;
  }

  // First column of the first row, or an empty Variant when the query finds no row.
  platform::sys::Variant Select(const std::string& sql) {
    platform::db::Query q(*db_, sql);
    q.Open();
    return q.IsEmpty() ? platform::sys::Variant() : q.Fields()[0].Value();
  }

  std::string Caminho() const { return diretorio_ + fixture::kNomeArquivo + ".REM"; }

  // Declaration order matters here: diretorio_ is built from temp_, session_ from db_ and app_
  // from ui_, and destruction goes the other way round.
  kelto::testing::TempDirectory temp_;
  std::string diretorio_ = temp_.path().string() + "/";
  std::unique_ptr<platform::db::Connection> db_ = platform::db::OpenSqliteInMemory();
  host::HostSession session_{*db_, fixture::kEmpresa};
  platform::sys::ScopedClock clock_{fixture::Agora()};
  platform::ui::ScriptedFrontend ui_;
  platform::ui::Application app_{ui_};
  platform::ui::Application* previous_ = nullptr;
};

TEST_P(RegistroUnicoTest, WritesTheFileWorkedOutByHandFromTheLayoutTables) {
  const Caso& caso = GetParam();
  const std::string expected =
      ReadBytes(std::filesystem::path(KELTO_TEST_DATA_DIR) / "golden" / "pagamento_unico" / caso.golden);
  // Two bytes per record for CR LF: Bradesco gives 5 × 502 = 2510. Checking this first keeps a
  // damaged golden file from being blamed on the layout.
  ASSERT_EQ(expected.size(), caso.linhas * (caso.largura + 2)) << "the golden file is missing or damaged";

  ASSERT_NO_THROW(SendBatch()) << Shown();

  ASSERT_TRUE(std::filesystem::exists(Caminho())) << Shown();
  const std::string got = ReadBytes(Caminho());
  // Compared as a plain bool so that a failure prints the differing columns and not both files
  // whole.
  EXPECT_TRUE(got == expected) << "the file differs from the golden file:" << Differences(expected, got);
}

TEST_P(RegistroUnicoTest, MarksTheBatchSentAndRaisesOnlyItsAccountsCounter) {
  const Caso& caso = GetParam();
  ASSERT_NO_THROW(SendBatch()) << Shown();

  // Must be an ASSERT, since the next check reads message 0.
  ASSERT_THAT(ui_.Messages(), ::testing::SizeIs(1)) << Shown();
  EXPECT_EQ(ui_.Messages()[0].text, "Arquivo " + Caminho() + " gerado !");
  const std::string batch = std::to_string(caso.pagamento);
  EXPECT_EQ(Select("SELECT situacao FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " + batch).AsText(),
            "E");
  EXPECT_EQ(
      Select("SELECT nome_arquivo FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = " + batch).AsText(),
      fixture::kNomeArquivo);
  // All three accounts are read, so a counter raised on the wrong account, or on all of them, is
  // caught too.
  for (const std::int64_t conta : {31, 32, 33}) {
    EXPECT_EQ(Select("SELECT sequencial_paga_eletronico FROM kelto_fin.parametro_pagamento_eletronico "
                     "WHERE sequencial_conta_corrente = " + std::to_string(conta))
                  .AsInteger(),
              conta == caso.conta ? 4 : 3)
        << "account " << conta;
  }
}

INSTANTIATE_TEST_SUITE_P(Leiautes, RegistroUnicoTest, ::testing::ValuesIn(kCasos));

}  // namespace
}  // namespace kelto::remessa
