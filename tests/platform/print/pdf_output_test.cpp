// The PDF read back with poppler: every text on its page, at its column and in its row's
// band, as wide as its pitch makes it.
#include "platform/print/pdf_output.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/sys/errors.h"
#include "tests/support/pdf_words.h"
#include "tests/support/temp_directory.h"

namespace platform::print {
namespace {

using kelto::testing::PdfWord;
using kelto::testing::ReadPdfWords;

TEST(PdfOutput, CellsAtTheirRowsAndColumns) {
  Job job;
  job.title = "Boletos";
  // 82 columns at 12 cpi (6 points each) by 24 rows at 6 lines per inch (12 points each).
  job.grid = PageGrid{.columns = 82, .rows = 24, .pitch = Pitch::kCpi12, .lines_per_inch = 6};
  job.pages.resize(2);
  job.pages[0].cells = {
      {2, 67, "15/01/2027", CellStyle{.bold = true, .pitch = Pitch::kCpi12}},
      {6, 73, "1.234,56", {}},
      {15, 1, "NOTA", CellStyle{.pitch = Pitch::kCpi20}},      // 4 characters of 3,6 points
      {23, 3, "ÁGUA", CellStyle{.pitch = Pitch::kCpi17}},      // 4 characters of 4,2 points
  };
  job.pages[1].cells = {{24, 82, "Z", {}}};  // the last cell of the grid

  struct Want {
    int page, row, column;
    const char* text;
    double width;  // points
  };
  const Want wants[] = {
      {1, 2, 67, "15/01/2027", 10 * 6.0}, {1, 6, 73, "1.234,56", 8 * 6.0}, {1, 15, 1, "NOTA", 4 * 3.6},
      {1, 23, 3, "ÁGUA", 4 * 4.2},        {2, 24, 82, "Z", 6.0},
  };

  kelto::testing::TempDirectory dir;
  const std::string path = (dir.path() / "job.pdf").string();
  WritePdf(job, path);
  const kelto::testing::PdfText pdf = ReadPdfWords(path);
  ASSERT_EQ(pdf.page_sizes.size(), 2u);
  EXPECT_NEAR(pdf.page_sizes[0].first, 82 * 6.0, 0.01);
  EXPECT_NEAR(pdf.page_sizes[0].second, 24 * 12.0, 0.01);
  ASSERT_EQ(pdf.words.size(), std::size(wants));
  for (std::size_t i = 0; i < std::size(wants); ++i) {
    const Want& w = wants[i];
    const PdfWord& got = pdf.words[i];
    SCOPED_TRACE(w.text);
    EXPECT_EQ(got.text, w.text);
    EXPECT_EQ(got.page, w.page);
    EXPECT_NEAR(got.x_min, (w.column - 1) * 6.0, 0.5);
    EXPECT_NEAR(got.x_max - got.x_min, w.width, 0.5);
    const double top = (w.row - 1) * 12.0;
    EXPECT_GE(got.y_min, top - 1.0);  // inside its row's band, a point of slack for the accents
    EXPECT_LE(got.y_max, top + 12.0 + 0.5);
  }
}

TEST(PdfOutput, UnwritableFileNamesThePath) {
  Job job;
  job.pages.resize(1);
  try {
    WritePdf(job, "/nonexistent-dir/x.pdf");
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), "/nonexistent-dir/x.pdf");
  }
}

}  // namespace
}  // namespace platform::print
