// Reading a remittance: the payments it holds, and every kind of file that is not a
// CNAB240 payment remittance refused with a message naming the line and the fault.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sys/errors.h"
#include "tests/tools/banksim_test_support.h"
#include "tools/banksim/cnab240_return.h"

namespace banksim {
namespace {

using testing::Complement;
using testing::FileHeader;
using testing::FileTrailer;
using testing::Standard;

TEST(CheckRemittance, FindsEveryPaymentWithItsSegmentAndReferenceAndNoComplement) {
  const Remittance r = CheckRemittance(Standard());
  ASSERT_EQ(r.payments.size(), testing::StandardPayments().size());
  for (std::size_t k = 0; k < r.payments.size(); ++k) {
    EXPECT_EQ(r.payments[k].line, testing::StandardPaymentLines()[k]) << k;
    EXPECT_EQ(r.payments[k].segment->segment, testing::StandardPayments()[k].segment) << k;
    EXPECT_EQ(r.payments[k].reference, testing::StandardPayments()[k].reference) << k;
  }
}

TEST(CheckRemittance, AJRecordWithAMovementTypeIsAPaymentEvenWith52At18) {
  std::vector<std::string> lines = Standard();
  lines[8].replace(17, 2, "52");  // barcode starting "52", movement type "0" at 15
  const Remittance r = CheckRemittance(lines);
  ASSERT_EQ(r.payments.size(), testing::StandardPayments().size());
  EXPECT_EQ(r.payments[2].line, 8u);
}

TEST(CheckRemittance, RefusesWhatIsNotAPaymentRemittance) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* why;
    std::function<void(Lines&)> change;
    std::string message;
  };
  const std::string kNotFileHeader = "line 1: not a file header (record type \"0\" at 8, lot \"0000\" at 4-7)";
  const auto not_file_trailer = [](int line) {
    return "line " + std::to_string(line) +
           ": the last line is not a file trailer (record type \"9\" at 8, lot \"9999\" at 4-7)";
  };
  const Case cases[] = {
      {"empty file", [](Lines& l) { l.clear(); }, "the file is empty"},
      {"line one short", [](Lines& l) { l[3].pop_back(); }, "line 4: 239 characters, not 240"},
      {"line one long", [](Lines& l) { l[9] += ' '; }, "line 10: 241 characters, not 240"},
      {"batch header first", [](Lines& l) { l.erase(l.begin()); }, kNotFileHeader},
      {"file header of lot 0001", [](Lines& l) { l[0].replace(3, 4, "0001"); }, kNotFileHeader},
      {"a return file", [](Lines& l) { l[0][142] = '2'; },
       "line 1: the file header's code at 143 is \"2\" (a return file), a remittance has \"1\""},
      {"no file trailer", [](Lines& l) { l.pop_back(); }, not_file_trailer(20)},
      {"file trailer of lot 0000", [](Lines& l) { l.back().replace(3, 4, "0000"); },
       not_file_trailer(21)},
      {"file header alone", [](Lines& l) { l = {FileHeader()}; }, not_file_trailer(1)},
      {"second file header", [](Lines& l) { l.insert(l.begin() + 7, FileHeader()); }, "line 8: a second file header"},
      {"file trailer inside the file", [](Lines& l) { l.insert(l.begin() + 7, FileTrailer(1, 8)); },
       "line 8: file trailer before the last line"},
      {"batch without its trailer", [](Lines& l) { l.erase(l.begin() + 6); },
       "line 7: batch header while batch 0001 (line 2) has no trailer"},
      {"last batch without its trailer", [](Lines& l) { l.erase(l.begin() + 19); },
       "line 20: file trailer while batch 0004 (line 18) has no trailer"},
      {"detail between batches", [](Lines& l) { l.insert(l.begin() + 7, Complement(1, 5, 'B')); },
       "line 8: detail record outside a batch"},
      {"detail of another lot", [](Lines& l) { l[4].replace(3, 4, "0002"); },
       "line 5: detail record of lot 0002 inside batch 0001 (line 2)"},
      {"trailer of another lot", [](Lines& l) { l[6].replace(3, 4, "0002"); },
       "line 7: batch trailer of lot 0002 closes batch 0001 (line 2)"},
      {"trailer without header", [](Lines& l) { l.insert(l.begin() + 7, testing::BatchTrailer(1, 6)); },
       "line 8: batch trailer without a batch header"},
      {"batch trailer one record short", [](Lines& l) { l[6] = testing::BatchTrailer(1, 5); },
       "line 7: batch trailer counts 5 records, batch 0001 (line 2) has 6"},
      {"batch trailer count not a number", [](Lines& l) { l[6].replace(17, 6, "00006X"); },
       "line 7: Quantidade de registros do lote \"00006X\" is not a number"},
      {"file trailer one batch short", [](Lines& l) { l.back() = FileTrailer(3, 21); },
       "line 21: file trailer counts 3 batches, the file has 4"},
      {"file trailer one record short", [](Lines& l) { l.back() = FileTrailer(4, 20); },
       "line 21: file trailer counts 20 records, the file has 21"},
      {"record type 4", [](Lines& l) { l[5][7] = '4'; }, "line 6: unknown record type \"4\" at 8"},
      {"segment Z", [](Lines& l) { l[5][13] = 'Z'; }, "line 6: unknown segment \"Z\" at 14"},
      {"blank segment", [](Lines& l) { l[9][13] = ' '; }, "line 10: unknown segment \" \" at 14"},
  };
  for (const Case& c : cases) {
    Lines lines = Standard();
    c.change(lines);
    try {
      CheckRemittance(lines);
      ADD_FAILURE() << c.why << ": accepted";
    } catch (const RemittanceError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.why;
    }
  }
}

TEST(ReadRemittance, ReadsTheBytesOfACrLfFileAndRefusesByTheSameRules) {
  testing::TempDirectory dir;
  const auto path = dir.path() / "PG151200.REM";
  testing::WriteLines(path, Standard());
  const Remittance r = ReadRemittance(path.string());
  EXPECT_EQ(r.lines, Standard()) << "an accented letter is one byte, as in the file";

  std::vector<std::string> short_line = Standard();
  short_line[3].pop_back();
  testing::WriteLines(path, short_line);
  EXPECT_THROW(ReadRemittance(path.string()), RemittanceError);
  EXPECT_THROW(ReadRemittance((dir.path() / "missing.REM").string()), platform::FileError);
}

}  // namespace
}  // namespace banksim
