// The payment cycle of the banks' own CNAB240 layouts, each step the real program: keltohost
// writes the remittance of demo batch 2 (Bradesco CNAB240) or 3 (Banco do Brasil), banksim
// recognises the layout from the file and answers it with a rejection and a scheduling, and
// keltohost loads the return.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <tuple>
#include <map>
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

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The rows of keltohost's table of a loaded return, each as column name -> value.
std::vector<std::map<std::string, std::string>> ReturnRows(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::size_t header = 0;
  while (header < lines.size() && lines[header].rfind("ID  SITUACAO", 0) != 0) ++header;
  if (header == lines.size()) return {};
  std::vector<std::pair<std::string, std::size_t>> columns;
  std::istringstream names(lines[header]);
  for (std::string name; names >> name;) columns.emplace_back(name, lines[header].find(name));
  std::vector<std::map<std::string, std::string>> rows;
  for (std::size_t i = header + 1; i < lines.size() && lines[i].rfind("Label8:", 0) != 0; ++i) {
    const std::u32string row = platform::sys::DecodeUtf8(lines[i]);
    auto& values = rows.emplace_back();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const std::size_t from = columns[c].second;
      const std::size_t to = c + 1 < columns.size() ? columns[c + 1].second : row.size();
      values[columns[c].first] = from < row.size() ? Trim(platform::sys::EncodeUtf8(row.substr(from, to - from))) : "";
    }
  }
  return rows;
}

struct Ciclo {
  const char* leiaute;
  const char* lote;
  std::vector<std::string> banksim;       // the bank's choices
  std::string resumo;                     // what banksim says of its answer
  std::multiset<std::string> rejeitados;  // NUMERO_TITULO + " " + IR1
  std::multiset<std::string> ok;
};

// Each case on each engine: the embedded database, and the server when one is configured.
class CicloVarianteTest : public ::testing::TestWithParam<std::tuple<Ciclo, kelto::testing::Engine>> {
 protected:
  void SetUp() override {
    KELTO_SKIP_WITHOUT_ENGINE(std::get<1>(GetParam()));
    database_.emplace(std::get<1>(GetParam()));
  }

  std::string Host(std::vector<std::string> args) {
    const std::vector<std::string> common = {"--db",    database_->where(),    "--arquivos", dir_.path().string(),
                                             "--clock", "2026-12-15 10:30:00", "--yes"};
    args.insert(args.begin(), common.begin(), common.end());
    const int status = testing::RunProcess(KELTO_HOST_PATH, args, output_);
    const std::string printed = testing::ReadBytes(output_);
    EXPECT_EQ(status, 0) << printed;
    return printed;
  }

  std::optional<kelto::testing::ScratchDatabase> database_;
  testing::TempDirectory dir_;
  std::filesystem::path output_ = dir_.path() / "output.txt";
};

TEST_P(CicloVarianteTest, TheReturnShowsTheRejectedItemRejectedAndTheOthersOk) {
  const Ciclo& ciclo = std::get<0>(GetParam());
  Host({"init", "--demo"});
  Host({"remessa", ciclo.leiaute, "--pagamento", ciclo.lote});
  std::vector<std::filesystem::path> remessas;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / "remessa")) remessas.push_back(entry.path());
  ASSERT_EQ(remessas.size(), 1u);

  const std::filesystem::path answer = dir_.path() / "retorno" / "RT151200.RET";
  std::vector<std::string> args = ciclo.banksim;
  args.push_back(remessas[0].string());
  args.push_back(answer.string());
  ASSERT_EQ(testing::RunProcess(KELTO_BANKSIM_PATH, args, output_), 0) << testing::ReadBytes(output_);
  EXPECT_NE(testing::ReadBytes(output_).find(ciclo.resumo), std::string::npos) << testing::ReadBytes(output_);

  std::multiset<std::string> rejeitados, ok;
  for (const auto& row : ReturnRows(Host({"retorno", ciclo.leiaute, answer.string()}))) {
    const std::string item = row.at("NUMERO_TITULO") + " " + row.at("IR1");
    if (row.at("SITUACAO") == "REJEITADO") {
      rejeitados.insert(item);
      EXPECT_EQ(row.at("DATA_PAGAMENTO"), "") << item;
    } else {
      EXPECT_EQ(row.at("SITUACAO"), "OK") << item;
      EXPECT_EQ(row.at("DATA_PAGAMENTO"), "15/12/2026") << item;
      EXPECT_EQ(row.at("AGENDAMENTO"), row.at("IR1") == "BD" ? "1" : "0") << item;
      ok.insert(item);
    }
  }
  EXPECT_EQ(rejeitados, ciclo.rejeitados);
  EXPECT_EQ(ok, ciclo.ok);
}

INSTANTIATE_TEST_SUITE_P(
    Leiautes, CicloVarianteTest,
    ::testing::Combine(::testing::Values(
        // Items 21-28 pay titles 1021-1028; the PIX transfers 23 and 24 come back once each.
        Ciclo{"bradescocnab240", "2", {"--rejeitar", "D22:AN", "--agendar-item", "D27"},
              "8 payments: 6 paid, 1 scheduled, 1 rejected", {"1022 AN"},
              {"1021 00", "1023 00", "1024 00", "1025 00", "1026 00", "1027 BD", "1028 00"}},
        // Items 31-36 pay titles 1031-1036, named by their bare numbers; the transfer T2
        // is found as transfer item 2, with no title (0).
        Ciclo{"brasil", "3", {"--rejeitar", "32:AN", "--agendar-item", "35"},
              "7 payments: 5 paid, 1 scheduled, 1 rejected", {"1032 AN"},
              {"0 00", "1031 00", "1033 00", "1034 00", "1035 BD", "1036 00"}}), kelto::testing::kEngines),
    kelto::testing::NameWithEngine<Ciclo>([](const Ciclo& ciclo) { return ciclo.leiaute; }));

}  // namespace
}  // namespace banksim
