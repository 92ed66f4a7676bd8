// Pagination: bands placed top to bottom, a page break whenever the next band would reach
// into the page footer, page header and column header repeated on each page.
#include "platform/report/internal/page_layout.h"

#include <stdexcept>
#include <string>

#include "platform/sys/clock.h"
#include "platform/sys/errors.h"

namespace platform::report::internal {
namespace {

// Lays out one report, once: Run moves layout_ out at the end, so an instance cannot be run again.
// cursor_ is the next free line of the last page, and state_ is what each element is resolved
// against.
class Paginator {
 public:
  explicit Paginator(Report& report) : report_(report) {
    layout_.page_length = report.PageLength();
    layout_.page_width = report.PageWidth();
    state_.dataset = report.DataSet();
    state_.print_date = sys::Today();
    // Fixed for the whole run. A disabled or empty footer reserves no lines, so the body may then
    // use the page down to its last line.
    footer_height_ = Printed(BandKind::kPageFooter) ? report.GetBand(BandKind::kPageFooter).Height() : 0;
  }

  ReportLayout Run() {
    // A taller footer would make BodyEnd negative and place the footer above the page. A footer as
    // tall as the page passes, but leaves no line for other bands.
    if (footer_height_ > layout_.page_length) {
      throw Error("The page footer band of report '" + report_.Name() + "' (" + std::to_string(footer_height_) +
                  " lines) does not fit in a page of " + std::to_string(layout_.page_length) + " lines");
    }
    StartPage();
    Place(BandKind::kTitle);
    Place(BandKind::kColumnHeader);
    db::Dataset* dataset = report_.DataSet();
    if (dataset == nullptr) {
      PlaceWithBreak(BandKind::kDetail);
    } else {
      // Each record's texts are resolved into the layout while the cursor is on it, before Next
      // moves on.
      for (dataset->First(); !dataset->Eof(); dataset->Next()) PlaceWithBreak(BandKind::kDetail);
    }
    PlaceWithBreak(BandKind::kSummary);
    EndPage();
    return std::move(layout_);
  }

 private:
  bool Printed(BandKind kind) const {
    const Band& band = report_.GetBand(kind);
    return band.Enabled() && band.Height() > 0;
  }

  int BodyEnd() const { return layout_.page_length - footer_height_; }

  void StartPage() {
    // Set before the page header is placed, so a page number in it already shows the new page:
    // with two pages laid out, this gives 3.
    state_.page_number = static_cast<int>(layout_.pages.size()) + 1;
    layout_.pages.push_back(PageLayout{state_.page_number, {}});
    cursor_ = 0;
    Place(BandKind::kPageHeader);
  }

  void EndPage() { PlaceAt(BandKind::kPageFooter, BodyEnd()); }

  // Places a band of the running part of the report, breaking the page first when it does
  // not fit; the new page repeats the column header.
  void PlaceWithBreak(BandKind kind) {
    if (!Printed(kind)) return;
    if (cursor_ + report_.GetBand(kind).Height() > BodyEnd()) {
      // The footer must go first, because PlaceAt writes to the last page and resolves with the
      // current page number.
      EndPage();
      StartPage();
      Place(BandKind::kColumnHeader);
    }
    Place(kind);
  }

  // Places a band at the cursor; it must fit.
  void Place(BandKind kind) {
    if (!Printed(kind)) return;
    const int height = report_.GetBand(kind).Height();
    // Also catches a band too tall for the room under the headers of a fresh page; throwing here
    // avoids breaking pages forever.
    if (cursor_ + height > BodyEnd()) {
      throw Error("The " + std::string(ToString(kind)) + " band of report '" + report_.Name() + "' (" +
                  std::to_string(height) + " lines) does not fit in a page of " +
                  std::to_string(layout_.page_length) + " lines");
    }
    PlaceAt(kind, cursor_);
    cursor_ += height;
  }

  void PlaceAt(BandKind kind, int top) {
    if (!Printed(kind)) return;
    PageLayout& page = layout_.pages.back();
    for (const auto& element : report_.GetBand(kind).Elements()) {
      if (!element->Enabled()) continue;
      const Placement& place = element->Place();
      page.elements.push_back(PlacedElement{top + place.line, place.left, place.width, place.alignment,
                                            element->FontSize(), element->Resolve(state_)});
    }
  }

  Report& report_;
  ReportLayout layout_;
  PrintState state_;
  int footer_height_ = 0;
  int cursor_ = 0;
};

}  // namespace

ReportLayout LayOut(Report& report) {
  if (report.PageLength() <= 0 || report.PageWidth() <= 0) {
    throw std::invalid_argument("Report '" + report.Name() + "' has a page of " +
                                std::to_string(report.PageLength()) + " lines by " +
                                std::to_string(report.PageWidth()) + " columns");
  }
  // Runs before the dataset pointer is read, so a dataset that the hook assigns is the one
  // printed.
  report.BeforePrint();
  db::Dataset* dataset = report.DataSet();
  bool empty = false;
  if (dataset != nullptr) {
    dataset->Open();
    dataset->First();
    // Stays false without a dataset, so such a report prints whatever PrintIfEmpty says.
    empty = dataset->Eof();
  }
  if (empty && !report.PrintIfEmpty()) {
    ReportLayout nothing;
    nothing.page_length = report.PageLength();
    nothing.page_width = report.PageWidth();
    return nothing;
  }
  return Paginator(report).Run();
}

}  // namespace platform::report::internal
