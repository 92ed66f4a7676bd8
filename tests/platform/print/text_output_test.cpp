// The text grid of a job: cells at their columns whatever their pitch, overprinting, and the
// separators between pages.
#include "platform/print/text_output.h"

#include <gtest/gtest.h>

namespace platform::print {
namespace {

TEST(TextOutput, CellsOnTheGrid) {
  const PageGrid grid{.columns = 12, .rows = 3};
  Page page;
  page.cells = {
      {1, 5, "AÇÃO", {}},
      {1, 2, "x", CellStyle{.pitch = Pitch::kCpi20}},  // condensed still takes one cell per character
      {3, 10, "ABCDEF", {}},                          // runs past column 12: the line grows
      {1, 6, "--", CellStyle{.bold = true}},          // overprints the middle of "AÇÃO"
  };
  const std::vector<std::string> want = {" x  A--O", "", "         ABCDEF"};
  EXPECT_EQ(PageLines(grid, page), want);
}

TEST(TextOutput, PagesAndSeparators) {
  Job job;
  job.grid = PageGrid{.columns = 20, .rows = 2};
  job.pages.resize(2);
  job.pages[0].cells = {{1, 1, "um", {}}};
  job.pages[1].cells = {{2, 1, "dois", {}}};
  EXPECT_EQ(RenderText(job, kFormFeedSeparator), "um\n\n\f\n\ndois\n");
  // 20 columns: " página 2 " takes 10, the other 10 are dashes split evenly.
  EXPECT_EQ(PageRule(job.grid, 2), "----- página 2 -----");
  EXPECT_EQ(RenderText(Job{}, "x"), "");
}

}  // namespace
}  // namespace platform::print
