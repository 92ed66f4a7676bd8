// The Itau and HSBC payment cycles as a clerk runs them, each step the real program: the
// host writes the remittance of demo batch 4 (Itau) or 5 (HSBC), the bank simulator answers
// it rejecting one payment, and the host loads the return: the rejected item shows rejected,
// every other payment OK on the payment date.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <tuple>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/utf8.h"
#include "tests/support/test_database.h"
#include "tests/tools/banksim_test_support.h"

namespace banksim {
namespace {

// Title (NUMERO_TITULO) -> SITUACAO of each row keltohost prints for a loaded return, read
// under the column names of its header line (in characters: names may carry accents); the
// Label8 line into `label`.
std::map<std::string, std::string> Situations(const std::string& output, std::string* label) {
  std::istringstream in(output);
  std::map<std::string, std::string> out;
  std::size_t titulo = std::string::npos;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("ID  SITUACAO", 0) == 0) {
      titulo = line.find("NUMERO_TITULO");
      continue;
    }
    if (line.rfind("Label8:", 0) == 0) {
      *label = line;
      break;
    }
    if (titulo == std::string::npos) continue;
    const std::u32string row = platform::sys::DecodeUtf8(line);
    if (row.size() <= titulo) continue;
    std::istringstream words(line);
    std::string id, situacao, numero;
    words >> id >> situacao;
    std::istringstream at(platform::sys::EncodeUtf8(row.substr(titulo)));
    at >> numero;
    out[numero] = situacao;
  }
  return out;
}

struct Cycle {
  const char* layout;
  const char* pagamento;
  const char* folder;     // the account's remittance folder under the demo database
  const char* rejected;   // the item banksim rejects
  std::size_t payments;   // payment lines of the file
  std::size_t rows;       // rows loaded (items of the batch; transfers are no payment item)
};

// Each case on each engine: the embedded database, and the server when one is configured.
class CycleBancosTest : public ::testing::TestWithParam<std::tuple<Cycle, kelto::testing::Engine>> {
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

TEST_P(CycleBancosTest, RejectedItemsShowRejectedAndTheOthersOk) {
  const Cycle& c = std::get<0>(GetParam());
  Host({"init", "--demo"});
  Host({"remessa", c.layout, "--pagamento", c.pagamento});
  std::vector<std::filesystem::path> remittances;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / c.folder)) {
    remittances.push_back(entry.path());
  }
  ASSERT_EQ(remittances.size(), 1u);

  const std::filesystem::path answer = dir_.path() / "RT151200.RET";
  ASSERT_EQ(testing::RunProcess(KELTO_BANKSIM_PATH,
                                {"--rejeitar", std::string(c.rejected) + ":AG", remittances[0].string(),
                                 answer.string()},
                                output_),
            0)
      << testing::ReadBytes(output_);
  const std::string answered = testing::ReadBytes(output_);
  EXPECT_NE(answered.find(std::to_string(c.payments) + " payments: " + std::to_string(c.payments - 1) +
                          " paid, 0 scheduled, 1 rejected"),
            std::string::npos)
      << answered;

  const std::string printed = Host({"retorno", c.layout, answer.string()});
  std::string label;
  const std::map<std::string, std::string> rows = Situations(printed, &label);
  EXPECT_EQ(rows.size(), c.rows) << printed;
  // Item n pays title 1000 + n.
  const std::string titulo_rejeitado = std::to_string(1000 + std::stoi(c.rejected));
  for (const auto& [titulo, situacao] : rows) {
    EXPECT_EQ(situacao, titulo == titulo_rejeitado ? "REJEITADO" : "OK") << titulo << printed;
  }
  EXPECT_EQ(rows.count(titulo_rejeitado), 1u) << printed;
  EXPECT_EQ(label, "Label8: Confirmação de Pagamentos");
  EXPECT_NE(printed.find("b_processa: enabled"), std::string::npos) << printed;
}

// Demo batch 4: 9 title items (the PIX by QR code paid by its segment A) and a transfer
// (its reference marked T, matched with no payment item); batch 5: 4 title items and a
// transfer, which HSBC's return matches with the transfer.
const Cycle kCycles[] = {
    {"itau", "4", "remessa-341", "402", 10, 9},
    {"hsbc", "5", "remessa-399", "502", 5, 5},
};

INSTANTIATE_TEST_SUITE_P(Layouts, CycleBancosTest, ::testing::Combine(::testing::ValuesIn(kCycles), kelto::testing::kEngines),
                         kelto::testing::NameWithEngine<Cycle>([](const Cycle& c) { return c.layout; }));

}  // namespace
}  // namespace banksim

namespace banksim {
namespace {

// Demo batch 6 at Citibank (no return layout): keltohost writes one file of three PAY records
// of 600 characters (the payee at Citibank, the TED, the boleto) and a TRL of 100 that counts
// them at 4-18 and 49-63 and sums their amounts at 19-33: 8450.90 + 315.25 + 2210.00.
TEST(CitibankDemoBatch, OneFileOfThreePaymentsAndItsTrailer) {
  testing::TempDirectory dir;
  const std::filesystem::path output = dir.path() / "output.txt";
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"init", "--demo"}, std::vector<std::string>{"remessa", "citibank", "--pagamento", "6"}}) {
    std::vector<std::string> args = {"--db", dir.path().string(), "--clock", "2026-12-15 10:30:00", "--yes"};
    args.insert(args.end(), command.begin(), command.end());
    ASSERT_EQ(testing::RunProcess(KELTO_HOST_PATH, args, output), 0) << testing::ReadBytes(output);
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "remessa-745")) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);

  std::istringstream in(testing::ReadBytes(files[0]));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i].substr(0, 3), "PAY") << i;
    EXPECT_EQ(lines[i].size(), 600u) << i;
  }
  const std::string& trl = lines[3];
  ASSERT_EQ(trl.size(), 100u);
  EXPECT_EQ(trl.substr(0, 3), "TRL");
  EXPECT_EQ(trl.substr(3, 15), "000000000000003");
  EXPECT_EQ(trl.substr(18, 15), "000000001097615");
  EXPECT_EQ(trl.substr(48, 15), "000000000000003");
}

}  // namespace
}  // namespace banksim
