// banksim's reading of the banks' own CNAB240 files: which layout a file is, Bradesco's PIX
// transfers answered once, and a record of another bank refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/banksim_test_support.h"
#include "tools/banksim/cnab240_variants.h"
#include "tools/banksim/layouts.h"

namespace banksim {
namespace {

using testing::Standard;

// `lines` with every record's bank (1-3) set to `bank`.
std::vector<std::string> OfBank(std::vector<std::string> lines, const std::string& bank) {
  for (std::string& line : lines) line.replace(0, 3, bank);
  return lines;
}

// Standard() as Banco do Brasil writes its file header: version "030", "000" at 226-228.
std::vector<std::string> Brasil() {
  std::vector<std::string> lines = Standard();
  lines[0].replace(163, 3, "030");
  lines[0].replace(225, 3, "000");
  return lines;
}

TEST(RecogniseLayout, TellsTheFebrabanFileFromTheBanksOwn) {
  struct Case {
    const char* why;
    std::vector<std::string> lines;
    std::string layout;
  };
  const Case cases[] = {
      {"bank 001 without the bank's marks", Standard(), "cnab240"},
      {"bank 104", OfBank(Standard(), "104"), "cnab240"},
      {"bank 237", OfBank(Standard(), "237"), "bradescocnab240"},
      {"bank 001 with version 030 and 000 at 226", Brasil(), "brasil"},
  };
  for (const Case& c : cases) {
    // The generic layout takes every CNAB240 file; at most one bank's own layout does.
    int banks_own = 0;
    for (const BankLayout& layout : BankLayouts()) {
      if (layout.name == "cnab240") {
        EXPECT_TRUE(layout.recognises(c.lines)) << c.why;
      } else {
        banks_own += layout.recognises(c.lines) ? 1 : 0;
      }
    }
    EXPECT_EQ(banks_own, c.layout == "cnab240" ? 0 : 1) << c.why;
    const BankLayout* found = RecogniseLayout(c.lines);
    ASSERT_NE(found, nullptr) << c.why;
    EXPECT_EQ(found->name, c.layout) << c.why;
  }
}

// A PIX transfer (batch 45): segments A, B, J (44 zeros for a barcode) and J-52. Its payment
// is segment A; the boleto batch after it keeps its segment J.
TEST(CheckBradescoCnab240, APixTransferIsOnePaymentItsSegmentA) {
  using testing::Detail;
  const testing::Pay pix{'A', "D7", "17122026", 41590};
  const testing::Pay pix_j{'J', "D7", "17122026", 41590};
  const testing::Pay boleto{'J', "D8", "17122026", 32105};
  testing::RemittanceBuilder b;
  b.Batch("45", {Detail(1, 1, pix), testing::Complement(1, 2, 'B'), Detail(1, 3, pix_j), testing::J52(1, 4)});
  b.Batch("31", {Detail(2, 1, boleto), testing::J52(2, 2)});
  const Remittance r = CheckBradescoCnab240(OfBank(b.Lines(), "237"));

  ASSERT_EQ(r.payments.size(), 2u);
  EXPECT_EQ(r.payments[0].segment->segment, 'A');
  EXPECT_EQ(r.payments[0].reference, "D7");
  EXPECT_EQ(r.payments[1].segment->segment, 'J');
  EXPECT_EQ(r.payments[1].reference, "D8");
}

TEST(CheckBankVariants, ARecordOfAnotherBankIsRefusedNamingItsLine) {
  std::vector<std::string> bradesco = OfBank(Standard(), "237");
  bradesco[4].replace(0, 3, "001");
  EXPECT_THROW(
      {
        try {
          CheckBradescoCnab240(bradesco);
        } catch (const RemittanceError& e) {
          EXPECT_STREQ(e.what(), "line 5: bank \"001\" at 1-3, the file is bank 237's");
          throw;
        }
      },
      RemittanceError);
  std::vector<std::string> brasil = Brasil();
  brasil[2].replace(0, 3, "237");
  EXPECT_THROW(CheckBrasil(brasil), RemittanceError);
  EXPECT_NO_THROW(CheckBrasil(Brasil()));
}

}  // namespace
}  // namespace banksim
