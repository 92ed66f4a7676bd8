// banksim's own reading of the Itau and HSBC remittances, held against the golden files
// worked out by hand (tests/golden/itau and hsbc): each recognised as its layout and no
// other, its payments found by their references, a damaged file refused, and the answer's
// header and codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/banksim/hsbc_return.h"
#include "tools/banksim/itau_return.h"
#include "tools/banksim/layouts.h"

namespace banksim {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> Golden(const char* file) {
  return ReadRemittanceLines((std::filesystem::path(KELTO_TEST_DATA_DIR) / "golden" / file).string());
}

std::vector<std::string> References(const Remittance& r) {
  std::vector<std::string> out;
  for (const Payment& p : r.payments) out.push_back(p.reference);
  return out;
}

TEST(BancosBanksim, EachFileIsRecognisedAsItsOwnLayoutOnly) {
  const struct {
    const char* file;
    const char* layout;
  } cases[] = {
      {"itau/remessa_itau.REM", "itau"},
      {"hsbc/remessa_hsbc.REM", "hsbc"},
      {"cnab240/remessa_basica.REM", "cnab240"},
  };
  for (const auto& c : cases) {
    const BankLayout* layout = RecogniseLayout(Golden(c.file));
    ASSERT_NE(layout, nullptr) << c.file;
    EXPECT_EQ(layout->name, c.layout) << c.file;
  }
}

TEST(BancosBanksim, PaymentsAreTheDetailsThatCarryAPaymentNotTheirComplements) {
  // Itau: A (B), J (J-52, B), O, N (B of taxes).
  EXPECT_THAT(References(CheckItauRemittance(Golden("itau/remessa_itau.REM"))), ElementsAre("701", "702", "704", "703"));
  // HSBC: A (B), J, A (B, D).
  EXPECT_THAT(References(CheckHsbcRemittance(Golden("hsbc/remessa_hsbc.REM"))), ElementsAre("711", "713", "712"));
}

TEST(BancosBanksim, ADamagedFileIsRefusedNamingItsLine) {
  std::vector<std::string> itau = Golden("itau/remessa_itau.REM");
  itau.erase(itau.begin() + 3);  // segment B of the first batch
  try {
    CheckItauRemittance(itau);
    ADD_FAILURE() << "a batch short of a record was accepted";
  } catch (const RemittanceError& e) {
    EXPECT_THAT(e.what(), HasSubstr("line 4: batch trailer counts 4 records, the batch has 3"));
  }
  std::vector<std::string> hsbc = Golden("hsbc/remessa_hsbc.REM");
  hsbc.front().replace(142, 1, "2");  // a return, not a remittance
  EXPECT_THROW(CheckHsbcRemittance(hsbc), RemittanceError);
}

TEST(BancosBanksim, HsbcAnswersAConsistencyCheckWhenAPaymentIsScheduled) {
  const Remittance r = CheckHsbcRemittance(Golden("hsbc/remessa_hsbc.REM"));
  const std::vector<Decision> decisions = {{Answer::kScheduled, "BD"}, {Answer::kPaid, "00"}, {Answer::kRejected, "AG"}};
  const std::vector<std::string> lines = AnswerHsbcLines(r, decisions, Choices{});
  EXPECT_EQ(lines.front().substr(142, 1), "2");
  EXPECT_EQ(lines.front().substr(180, 1), "1");
  EXPECT_EQ(lines[r.payments[0].line].substr(230, 10), "BD        ");
  EXPECT_EQ(lines[r.payments[1].line].substr(230, 10), "BD        ") << "accepted: scheduled like the others";
  EXPECT_EQ(lines[r.payments[2].line].substr(230, 10), "AG        ");

  const std::vector<std::string> paid =
      AnswerHsbcLines(r, {{Answer::kPaid, "00"}, {Answer::kPaid, "00"}, {Answer::kPaid, "00"}}, Choices{});
  EXPECT_EQ(paid.front().substr(180, 1), "0");
  EXPECT_EQ(paid[r.payments[1].line].substr(230, 2), "00");
}

}  // namespace
}  // namespace banksim
