// The payment cycle of each layout of one record per payment, every step the real program:
// keltohost writes the remittance of the layout's demo batch, banksim answers it rejecting
// one payment, and keltohost loads the return: the rejected payment shows as rejected,
// every other as paid on the batch's date.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <tuple>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/utf8.h"
#include "tests/support/test_database.h"
#include "tests/tools/banksim_test_support.h"

namespace banksim {
namespace {

// The rows of the table keltohost prints for a loaded return, each mapping column name to
// value (the columns found by the header line's names).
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
  const auto trim = [](const std::string& t) {
    const auto first = t.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : t.substr(first, t.find_last_not_of(' ') - first + 1);
  };
  std::vector<std::map<std::string, std::string>> rows;
  for (std::size_t i = header + 1; i < lines.size() && lines[i].rfind("Label8:", 0) != 0; ++i) {
    const std::u32string row = platform::sys::DecodeUtf8(lines[i]);
    auto& values = rows.emplace_back();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const std::size_t from = columns[c].second;
      const std::size_t to = c + 1 < columns.size() ? columns[c + 1].second : row.size();
      values[columns[c].first] = from < row.size() ? trim(platform::sys::EncodeUtf8(row.substr(from, to - from))) : "";
    }
  }
  return rows;
}

struct Ciclo {
  const char* leiaute;
  const char* lote;
  const char* rejeitar;      // banksim's ITEM
  std::size_t linhas;        // rows the return loads
  const char* titulo;        // NUMERO_TITULO of the rejected row
};

std::ostream& operator<<(std::ostream& os, const Ciclo& c) { return os << c.leiaute; }

// Each case on each engine: the embedded database, and the server when one is configured.
class CicloPagamentoUnicoTest : public ::testing::TestWithParam<std::tuple<Ciclo, kelto::testing::Engine>> {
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
    EXPECT_EQ(status, 0) << args[common.size()] << ": " << printed;
    return printed;
  }

  std::optional<kelto::testing::ScratchDatabase> database_;
  testing::TempDirectory dir_;
  std::filesystem::path output_ = dir_.path() / "output.txt";
};

TEST_P(CicloPagamentoUnicoTest, TheRejectedPaymentComesBackRejectedAndTheOthersPaid) {
  const Ciclo& ciclo = std::get<0>(GetParam());
  Host({"init", "--demo"});
  const std::string gerado = Host({"remessa", ciclo.leiaute, "--pagamento", ciclo.lote});
  const std::filesystem::path remessa = dir_.path() / "remessa" / "PG151200.REM";
  ASSERT_TRUE(std::filesystem::exists(remessa)) << gerado;

  const std::filesystem::path retorno = dir_.path() / "retorno" / "RT151200.RET";
  ASSERT_EQ(testing::RunProcess(KELTO_BANKSIM_PATH, {"--rejeitar", ciclo.rejeitar, remessa.string(), retorno.string()},
                                output_),
            0)
      << testing::ReadBytes(output_);

  const auto rows = ReturnRows(Host({"retorno", ciclo.leiaute, retorno.string()}));
  ASSERT_EQ(rows.size(), ciclo.linhas);
  std::vector<std::string> rejeitados;
  for (const auto& row : rows) {
    if (row.at("SITUACAO") == "REJEITADO") {
      rejeitados.push_back(row.at("NUMERO_TITULO"));
      EXPECT_EQ(row.at("DATA_PAGAMENTO"), "");
    } else {
      EXPECT_EQ(row.at("SITUACAO"), "OK") << row.at("NUMERO_TITULO");
      EXPECT_EQ(row.at("DATA_PAGAMENTO"), "16/12/2026") << row.at("NUMERO_TITULO");
    }
  }
  EXPECT_EQ(rejeitados, std::vector<std::string>{ciclo.titulo});
}

INSTANTIATE_TEST_SUITE_P(Leiautes, CicloPagamentoUnicoTest,
                         ::testing::Combine(::testing::Values(Ciclo{"bradesco", "9", "D9002", 6, "NF 55120"},
                                                              Ciclo{"unibanco", "10", "9103", 9, "19103"},
                                                              Ciclo{"safra", "11", "D9203:13", 5, "NF 88292"}),
                                            kelto::testing::kEngines),
                         kelto::testing::NameWithEngine<Ciclo>([](const Ciclo& ciclo) { return ciclo.leiaute; }));

}  // namespace
}  // namespace banksim
