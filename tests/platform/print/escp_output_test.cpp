// The ESC/P bytes of small jobs, worked out by hand from the printer's command set:
// ESC @ reset; ESC 2 / ESC 0 six / eight lines per inch; ESC C n form length; ESC P pica,
// ESC M elite, SI condensed, DC2 condensed off; ESC E / ESC F bold on / off; CR, LF, FF.
#include "platform/print/escp_output.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace platform::print {
namespace {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
    out += ' ';
  }
  return out;
}

TEST(EscP, EveryStyleOnTwoPages) {
  Job job;
  job.grid = PageGrid{.columns = 40, .rows = 10, .pitch = Pitch::kCpi12, .lines_per_inch = 8};
  job.pages.resize(2);
  job.pages[0].cells = {
      {3, 1, "Ç", CellStyle{.bold = true}},             // row 3 printed first, but the page goes top-down
      {1, 3, "AB", {}},                                  // plain text at the grid's pitch
      {3, 10, "x", CellStyle{.pitch = Pitch::kCpi17}},  // condensed pica, back to elite after it
  };
  job.pages[1].cells = {
      {2, 2, "y", CellStyle{.bold = true, .pitch = Pitch::kCpi20}},
      {2, 5, "z", CellStyle{.pitch = Pitch::kCpi12}},   // the grid's own pitch: no command
  };
  const std::string want = std::string("\x1b@")  // reset
                           + "\x1b" "0"          // 8 lines per inch
                           + "\x1b" "C\x0a"      // form of 10 lines
                           + "\x1bM\x12"         // 12 cpi, condensed off
                           // page 1, row 1: "AB" at column 3
                           + "\x0d  AB"
                           // down to row 3: bold "Ç" (0xC7 in Windows-1252) at column 1
                           + "\x0a\x0a" + "\x0d\x1b" "E\xc7\x1b" "F"
                           // "x" at column 10 at 17 cpi (pica + SI), then 12 cpi again
                           + "\x0d" + std::string(9, ' ') + "\x1bP\x0f" "x\x1bM\x12"
                           + "\x0c"
                           // page 2, row 2: bold "y" at 20 cpi (elite + SI) at column 2
                           + "\x0a" + "\x0d \x1bM\x0f\x1b" "Ey\x1b" "F\x1bM\x12"
                           // "z" at column 5 at the grid's 12 cpi
                           + "\x0d    z"
                           + "\x0c";
  EXPECT_EQ(Hex(RenderEscP(job)), Hex(want));
}

TEST(EscP, GridHeaderPerPitchAndSpacing) {
  struct Case {
    Pitch pitch;
    int lines_per_inch;
    std::string want;
  };
  const Case cases[] = {
      {Pitch::kCpi10, 6, std::string("\x1b@\x1b" "2\x1b" "C\x18\x1bP\x12", 10)},  // pica, DC2
      {Pitch::kCpi17, 6, std::string("\x1b@\x1b" "2\x1b" "C\x18\x1bP\x0f", 10)},  // pica condensed
      {Pitch::kCpi20, 8, std::string("\x1b@\x1b" "0\x1b" "C\x18\x1bM\x0f", 10)},  // elite condensed
  };
  for (const Case& c : cases) {
    Job job;
    job.grid = PageGrid{.columns = 80, .rows = 24, .pitch = c.pitch, .lines_per_inch = c.lines_per_inch};
    EXPECT_EQ(Hex(RenderEscP(job)), Hex(c.want)) << CharactersPerInch(c.pitch);  // no page: header only
  }
}

TEST(EscP, CharactersOutsideTheCodePageAndFormLimits) {
  Job job;
  job.grid = PageGrid{.columns = 10, .rows = 5};
  job.pages.resize(1);
  job.pages[0].cells = {{1, 1, "é→", {}}};
  const std::string bytes = RenderEscP(job);
  EXPECT_NE(bytes.find("\x0d\xe9?\x0c"), std::string::npos) << Hex(bytes);  // é is E9, the arrow "?"

  job.grid.rows = 128;  // ESC C takes at most 127 lines
  EXPECT_THROW(RenderEscP(job), std::invalid_argument);
}

}  // namespace
}  // namespace platform::print
