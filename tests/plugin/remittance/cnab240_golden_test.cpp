// The CNAB240 remittance of the fixture batch (cnab240_fixture.h), compared byte by byte
// with the file worked out by hand from the layout's record tables
// (tests/golden/cnab240/remessa_basica.REM, with its worksheet remessa_basica.md), and what
// the run leaves behind once the file passes its check: the closing message, the batch
// marked sent under the file's name, the remittance counters raised.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_database.h"
#include "host/payment_windows.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_frontend.h"
#include "plugin/library/library.h"
#include "plugin/remittance/cnab240.h"
#include "plugin/remittance/cnab240_registros.h"
#include "plugin/remittance/remessa.h"
#include "tests/plugin/remittance/cnab240_fixture.h"
#include "tests/support/host_test_database.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"

namespace kelto::remessa {
namespace {

namespace fixture = kelto::testing::cnab240;

using kelto::testing::ReadBytes;

constexpr std::size_t kRecordWidth = 240;
constexpr std::size_t kMaxReported = 40;

// The records of a file, each without its CR LF. Bytes after the last CR LF form a last
// record of their own.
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

// Bytes as readable text: printable ASCII as is, anything else as \xHH.
std::string Printable(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    }
  }
  return out;
}

// The layout's table for an expected record: by record type (column 8), segment letter
// (column 14), "52" in columns 18-19 for J-52, and the batch's modality for segment N.
const Record* TableOf(const std::string& line, const std::string& modalidade_lote) {
  if (line.size() < 19) return nullptr;
  switch (line[7]) {
    case '0': return &cnab240::HeaderArquivo();
    case '1': return &cnab240::HeaderLote();
    case '5': return &cnab240::TrailerLote();
    case '9': return &cnab240::TrailerArquivo();
    case '3': break;
    default: return nullptr;
  }
  switch (line[13]) {
    case 'A': return &cnab240::SegmentoA();
    case 'B': return &cnab240::SegmentoB();
    case 'J': return line.compare(17, 2, "52") == 0 && line[14] == ' ' ? &cnab240::SegmentoJ52() : &cnab240::SegmentoJ();
    case 'O': return &cnab240::SegmentoO();
    case 'W': return &cnab240::SegmentoW();
    case 'N': return &cnab240::SegmentoN(modalidade_lote);
    default: return nullptr;
  }
}

// Columns [from, to) of `line`, as far as it goes.
std::string Columns(const std::string& line, std::size_t from, std::size_t to) {
  if (from >= line.size()) return {};
  return line.substr(from, std::min(to, line.size()) - from);
}

std::size_t FirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

// One line per field of `got` that differs from `expected`: line, first differing column,
// the record and field names of the layout's table, the field's columns and both values.
std::vector<std::string> Differences(const std::string& expected_bytes, const std::string& got_bytes) {
  const std::vector<std::string> expected = Records(expected_bytes);
  const std::vector<std::string> got = Records(got_bytes);
  std::vector<std::string> out;
  std::string modalidade_lote;
  for (std::size_t n = 0; n < std::max(expected.size(), got.size()); ++n) {
    const std::string where = "line " + std::to_string(n + 1);
    if (n >= got.size()) {
      out.push_back(where + ": missing; expected \"" + Printable(expected[n]) + "\"");
      continue;
    }
    if (n >= expected.size()) {
      out.push_back(where + ": not expected: \"" + Printable(got[n]) + "\"");
      continue;
    }
    const std::string& want = expected[n];
    const std::string& have = got[n];
    if (want.size() > 13 && want[7] == '1') modalidade_lote = want.substr(11, 2);
    if (want == have) continue;
    if (have.size() != kRecordWidth) {
      out.push_back(where + ": " + std::to_string(have.size()) + " characters instead of 240");
    }
    const Record* table = TableOf(want, modalidade_lote);
    if (table == nullptr) {
      const std::size_t at = FirstDifference(want, have);
      out.push_back(where + ", column " + std::to_string(at + 1) + ": expected \"" + Printable(want) + "\" got \"" +
                    Printable(have) + "\"");
      continue;
    }
    for (const Field& field : table->fields) {
      const auto from = static_cast<std::size_t>(field.pos - 1);
      const auto to = from + static_cast<std::size_t>(field.width);
      const std::string a = Columns(want, from, to);
      const std::string b = Columns(have, from, to);
      if (a == b) continue;
      std::ostringstream message;
      message << where << ", column " << from + FirstDifference(a, b) + 1 << ": " << table->name << " / \""
              << field.name << "\" (columns " << field.pos << "-" << to << "): expected \"" << Printable(a)
              << "\" got \"" << Printable(b) << "\"";
      out.push_back(message.str());
    }
  }
  return out;
}

// The host's database in memory with the fixture batch, the library attached to it, a
// scripted frontend as the process's application, the clock at 15/12/2026 10:30:00, and a
// fresh remittance directory.
class Cnab240GoldenTest : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  Cnab240GoldenTest() {
    fixture::InsertFixture(*db_, diretorio_);
    TearDownLibrary();
    StartUpLibrary();
    DataModule_Library()->Database1.AttachHandle(*db_);
    previous_ = platform::ui::SetApplication(&app_);
  }
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); }
  ~Cnab240GoldenTest() override {
    platform::ui::SetApplication(previous_);
    // A fresh library, so that no data module outlives the connection.
    TearDownLibrary();
    StartUpLibrary();
  }

  // The host's confirmation of the batch: its two windows handed to the CNAB240 run.
  void SendBatch() {
    auto janela = host::CreatePaymentWindow(*db_, nullptr, fixture::kPagamento);
    auto senha = host::CreateConfirmationWindow(nullptr);
    LeiauteCnab240 leiaute;
    GerarRemessa(*janela, *senha, leiaute);
  }

  // What the run showed and logged, for a failure message.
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
  kelto::testing::HostTestDatabase database_{GetParam()};
  std::unique_ptr<platform::db::Connection> db_ = database_.TakeConnection();
  host::HostSession session_{*db_, fixture::kEmpresa};
  platform::sys::ScopedClock clock_{fixture::Agora()};
  platform::ui::ScriptedFrontend ui_;
  platform::ui::Application app_{ui_};
  platform::ui::Application* previous_ = nullptr;
};

TEST_P(Cnab240GoldenTest, WritesTheFileWorkedOutByHandFromTheLayoutTables) {
  const std::string expected = ReadBytes(std::filesystem::path(KELTO_TEST_DATA_DIR) / "golden" / "cnab240" /
                                         "remessa_basica.REM");
  ASSERT_EQ(expected.size(), 33 * (kRecordWidth + 2)) << "the golden file is missing or damaged";

  ASSERT_NO_THROW(SendBatch()) << Shown();

  ASSERT_TRUE(std::filesystem::exists(Caminho())) << Caminho() << Shown();
  const std::string got = ReadBytes(Caminho());
  const std::vector<std::string> differences = Differences(expected, got);
  std::string report;
  for (std::size_t i = 0; i < differences.size() && i < kMaxReported; ++i) report += "\n  " + differences[i];
  if (differences.size() > kMaxReported) report += "\n  ...";
  EXPECT_TRUE(differences.empty()) << differences.size() << " fields differ:" << report;
  EXPECT_TRUE(got == expected) << "the file differs from the golden file in its bytes (line ends included)";
}

TEST_P(Cnab240GoldenTest, MarksTheBatchSentUnderTheFileNameAndRaisesOnlyItsAccountsCounter) {
  ASSERT_NO_THROW(SendBatch()) << Shown();

  ASSERT_THAT(ui_.Messages(), ::testing::SizeIs(1)) << Shown();
  EXPECT_EQ(ui_.Messages()[0].kind, platform::ui::MessageKind::kInformation);
  EXPECT_EQ(ui_.Messages()[0].text, "Arquivo " + Caminho() + " gerado !");
  EXPECT_THAT(ui_.Unconsumed(), ::testing::IsEmpty());

  EXPECT_EQ(Select("SELECT situacao FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = 3001").AsText(),
            "E");
  EXPECT_EQ(
      Select("SELECT nome_arquivo FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = 3001").AsText(),
      fixture::kNomeArquivo);
  EXPECT_EQ(
      Select("SELECT nome_arquivo FROM kelto_fin.pagamento_eletronico WHERE sequencial_pagamento = 2990").AsText(),
      "PG141201")
      << "the batch sent earlier keeps its file";
  // The batch's account's counter only: another account's next file keeps its number.
  EXPECT_EQ(Select("SELECT sequencial_paga_eletronico FROM kelto_fin.parametro_pagamento_eletronico "
                   "WHERE sequencial_conta_corrente = 21")
                .AsInteger(),
            6);
  EXPECT_EQ(Select("SELECT sequencial_paga_eletronico FROM kelto_fin.parametro_pagamento_eletronico "
                   "WHERE sequencial_conta_corrente = 22")
                .AsInteger(),
            2);
  EXPECT_EQ(Select("SELECT COUNT(*) FROM kelto_fin.log_remessa_pagfor").AsInteger(), 0);

  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(diretorio_)) {
    written.push_back(entry.path().filename().string());
  }
  EXPECT_THAT(written, ::testing::ElementsAre(std::string(fixture::kNomeArquivo) + ".REM"));
}


INSTANTIATE_TEST_SUITE_P(Engines, Cnab240GoldenTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::remessa
