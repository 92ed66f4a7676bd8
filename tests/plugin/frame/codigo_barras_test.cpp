#include "plugin/frame/codigo_barras.h"

#include <gtest/gtest.h>

namespace kelto {
namespace {

// The published Banco do Brasil example barcode has general check digit 3; the variants
// change its last two digits to land on each remainder that gives 1. Sums worked out by hand:
// the example's weighted sum leaves 8 (11 - 8 = 3); "...01" takes 3*3 off (remainder 10),
// "...02" then adds 2 (remainder 1), "...07" adds 12 (remainder 0).
TEST(DigitoGeralCodigoBarras, ModuloElevenOverFortyThreeDigits) {
  struct Case {
    const char* barcode;
    int want;
    const char* why;
  };
  const Case cases[] = {
      {"00193373700000001000500940144816060680935031", 3, "published example"},
      {"00190373700000001000500940144816060680935031", 3, "position 5 is ignored"},
      {"00199373700000001000500940144816060680935031", 3, "position 5 is ignored"},
      {"00193373700000001000500940144816060680935001", 1, "remainder 10 gives 1"},
      {"00193373700000001000500940144816060680935002", 1, "remainder 1 gives 1"},
      {"00193373700000001000500940144816060680935007", 1, "remainder 0 gives 1"},
      {"  00193373700000001000500940144816060680935031  ", 3, "surrounding blanks trimmed"},
      {"00193373700000001000500940144816060680935031999", 3, "only the first 44 count"},
      {"0019337370000000100050094014481606068093503", 5, "padded with 0: the sum drops by 2, remainder 6"},
      // Whole boletos in the Bradesco form, each with its own digit at position 5: bank 237,
      // currency 9, due factor 1000, R$ 123,45, branch 1234, wallet 09, our number 1, 3 or
      // 4, account 0012345. Weighted sums 369, 373 and 375.
      {"23795100000000123451234090000000000100123450", 5, "remainder 6"},
      {"23791100000000123451234090000000000300123450", 1, "remainder 10 gives 1"},
      {"23791100000000123451234090000000000400123450", 1, "remainder 1 gives 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DigitoGeralCodigoBarras(c.barcode), c.want) << c.why << ": " << c.barcode;
  }
}

TEST(DigitoGeralCodigoBarras, NonDigitsCountAsZero) {
  // Letters in place of zeros change nothing.
  EXPECT_EQ(DigitoGeralCodigoBarras("00193373700000001000500940144816060680935031"),
            DigitoGeralCodigoBarras("A01933737BBBBBBB1000500940144816060680935031"));
}

}  // namespace
}  // namespace kelto
