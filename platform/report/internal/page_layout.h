// The pages of a printed report, laid out but not drawn: which element sits on which line
// of which page, with what it shows there. Every output (text, later PDF) draws from this.
#pragma once

#include <vector>

#include "platform/report/elements.h"
#include "platform/report/report.h"

namespace platform::report::internal {

// An enabled element placed on a page: `line` counts from the page's top line (0).
struct PlacedElement {
  int line = 0;
  int left = 0;
  int width = 0;
  Alignment alignment = Alignment::kLeft;
  int font_size = 10;
  ElementContent content;
};

struct PageLayout {
  int number = 1;
  std::vector<PlacedElement> elements;  // in printing order: a later one overdraws an earlier
};

struct ReportLayout {
  int page_length = 0;
  int page_width = 0;
  std::vector<PageLayout> pages;  // empty when the report does not print when empty
};

// Prints `report` into pages: runs BeforePrint, takes the print date from the platform
// clock once, opens the dataset when closed and walks it from First to Eof. Pictures in the
// result point into the report's images and live as long as they do.
// Throws platform::Error when a band cannot fit on a page even after a page break (naming
// the band), std::invalid_argument for a page size that is not positive, and whatever
// opening the dataset or resolving an element throws.
ReportLayout LayOut(Report& report);

}  // namespace platform::report::internal
