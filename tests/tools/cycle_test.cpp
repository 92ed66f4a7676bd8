// The whole payment cycle as a clerk rehearses it, each step the real program: the host
// writes the remittance of demo batch 1, the bank simulator answers it with some
// rejections and a scheduling, and the host loads the return and shows its rows; on the
// embedded database and on the server.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/host_database.h"
#include "platform/db/connection.h"
#include "platform/sys/utf8.h"
#include "tests/support/test_database.h"
#include "tests/tools/banksim_test_support.h"

namespace banksim {
namespace {

using platform::sys::DecodeUtf8;
using platform::sys::EncodeUtf8;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The rows of the table keltohost prints for a loaded return: a line of column names, then
// one line per row with each value under its name. Each row maps column name to value.
std::vector<std::map<std::string, std::string>> ReturnRows(const std::string& output) {
  const std::vector<std::string> lines = Lines(output);
  std::size_t header = 0;
  while (header < lines.size() && lines[header].rfind("ID  SITUACAO", 0) != 0) ++header;
  if (header == lines.size()) return {};
  std::vector<std::pair<std::string, std::size_t>> columns;  // name and first character
  std::istringstream names(lines[header]);
  for (std::string name; names >> name;) columns.emplace_back(name, lines[header].find(name));
  std::vector<std::map<std::string, std::string>> rows;
  for (std::size_t i = header + 1; i < lines.size() && lines[i].rfind("Label8:", 0) != 0; ++i) {
    const std::u32string row = DecodeUtf8(lines[i]);
    std::map<std::string, std::string>& values = rows.emplace_back();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const std::size_t from = columns[c].second;
      const std::size_t to = c + 1 < columns.size() ? columns[c + 1].second : row.size();
      values[columns[c].first] = from < row.size() ? Trim(EncodeUtf8(row.substr(from, to - from))) : "";
    }
  }
  return rows;
}

class CycleTest : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  void SetUp() override {
    KELTO_SKIP_WITHOUT_ENGINE(GetParam());
    database_.emplace(GetParam());
  }

  // keltohost with the demo database, its files in dir_ and its fixed clock; its output.
  std::string Host(std::vector<std::string> args) {
    const std::vector<std::string> common = {"--db",    database_->where(),    "--arquivos", dir_.path().string(),
                                             "--clock", "2026-12-15 10:30:00", "--yes"};
    args.insert(args.begin(), common.begin(), common.end());
    const int status = testing::RunProcess(KELTO_HOST_PATH, args, output_);
    const std::string printed = testing::ReadBytes(output_);
    EXPECT_EQ(status, 0) << args[common.size()] << ": " << printed;
    return printed;
  }

  std::optional<kelto::testing::ScratchDatabase> database_;
  testing::TempDirectory dir_;
  std::filesystem::path output_ = dir_.path() / "output.txt";
};

TEST_P(CycleTest, TheReturnShowsExactlyTheRejectedItemsAsRejectedAndTheOthersOk) {
  {
    auto connection = host::OpenHostDatabase(database_->where());
    host::CreateSchema(*connection);
    ASSERT_TRUE(host::CreateDemoData(*connection, dir_.path()));
  }
  EXPECT_NE(Host({"init", "--demo"}).find("Demo data already present"), std::string::npos);
  Host({"remessa", "cnab240", "--pagamento", "1"});
  std::vector<std::filesystem::path> remittances;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / "remessa")) {
    remittances.push_back(entry.path());
  }
  ASSERT_EQ(remittances.size(), 1u);

  const std::filesystem::path answer = dir_.path() / "retorno" / "RT151200.RET";
  ASSERT_EQ(testing::RunProcess(KELTO_BANKSIM_PATH,
                                {"--rejeitar", "D2:AN", "--rejeitar", "5", "--agendar-item", "D6",
                                 remittances[0].string(), answer.string()},
                                output_),
            0)
      << testing::ReadBytes(output_);
  EXPECT_NE(testing::ReadBytes(output_).find("9 payments: 6 paid, 1 scheduled, 2 rejected"), std::string::npos)
      << testing::ReadBytes(output_);

  const std::vector<std::map<std::string, std::string>> rows =
      ReturnRows(Host({"retorno", "cnab240", answer.string()}));
  // Item n of the batch pays title 1000 + n. The transfer T1 is no payable item: the return
  // leaves it out, so every title shows once.
  std::multiset<std::string> rejected, ok;
  for (const auto& row : rows) {
    const std::string item = row.at("NUMERO_TITULO") + " " + row.at("IR1");
    if (row.at("SITUACAO") == "REJEITADO") {
      rejected.insert(item);
      EXPECT_EQ(row.at("DATA_PAGAMENTO"), "") << item;
    } else {
      EXPECT_EQ(row.at("SITUACAO"), "OK") << item;
      EXPECT_EQ(row.at("DATA_PAGAMENTO"), "15/12/2026") << item;
      EXPECT_EQ(row.at("AGENDAMENTO"), row.at("IR1") == "BD" ? "1" : "0") << item;
      ok.insert(item);
    }
  }
  EXPECT_EQ(rows.size(), 8u);
  EXPECT_EQ(rejected, (std::multiset<std::string>{"1002 AN", "1005 AP"}));
  EXPECT_EQ(ok,
            (std::multiset<std::string>{"1001 00", "1003 00", "1004 00", "1006 BD", "1007 00", "1008 00"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, CycleTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace banksim
