// A banded report: pages of a fixed number of lines filled band by band from a dataset
// walked from its first record to its end. The model only; the outputs (text_renderer.h)
// lay it out and draw it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/report/elements.h"
#include "platform/ui/component.h"

namespace platform::report {

class Report;

enum class BandKind { kPageHeader, kTitle, kColumnHeader, kDetail, kSummary, kPageFooter };

// "page header", "title", ... for messages.
std::string_view ToString(BandKind kind);

// A horizontal strip of the page with its elements. Owned by its report.
class Band {
 public:
  Band(Report& report, BandKind kind) : report_(report), kind_(kind) {}
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;

  BandKind Kind() const { return kind_; }

  // Lines the band takes: the height set, or more when an enabled element sits lower.
  // A band with no enabled element and no height set takes no room and prints nothing.
  int Height() const;
  void SetHeight(int lines) { height_ = lines; }
  // A disabled band is never printed.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // Adders: the element joins the band and stays owned by it. Throw std::logic_error when
  // the report already has an element of that name (without case), std::invalid_argument
  // for a negative line, column or width; nothing is added then.
  Label& AddLabel(std::string name, std::string caption, Placement placement);
  DataField& AddDataField(std::string name, std::string field_name, Placement placement);
  SystemData& AddSystemData(std::string name, SystemData::Data data, Placement placement);
  Rule& AddRule(std::string name, Placement placement);
  Image& AddImage(std::string name, Placement placement);

  // The band's elements, in the order they were added.
  const std::vector<std::unique_ptr<Element>>& Elements() const { return elements_; }

 private:
  template <class T, class... Args>
  T& Add(std::string name, Args&&... args);

  Report& report_;
  BandKind kind_;
  int height_ = 0;
  bool enabled_ = true;
  std::vector<std::unique_ptr<Element>> elements_;
};

// On each page, top to bottom: the page header, then (first page only) the title, the
// column header, as many detail bands as fit (one per record), after the last record the
// summary, and the page footer on the page's last lines. A band that does not fit in what
// is left above the footer goes to a new page, which repeats the page header and the
// column header. Data fields outside the detail band read the record current when their
// band is placed.
//
// A report is a component: it joins its owner (the window that prints it) by name. Not
// thread-safe. The dataset is borrowed and must outlive every printing of the report.
class Report : public ui::Component {
 public:
  static constexpr int kDefaultPageLength = 66;  // lines: 11 inches at 6 lines per inch
  static constexpr int kDefaultPageWidth = 80;   // character cells

  explicit Report(ui::Component* owner = nullptr, std::string name = {});
  ~Report() override;

  // The band of each kind; every report has one of each, empty until elements are added.
  Band& GetBand(BandKind kind);
  const Band& GetBand(BandKind kind) const;
  Band& PageHeader() { return GetBand(BandKind::kPageHeader); }
  Band& Title() { return GetBand(BandKind::kTitle); }
  Band& ColumnHeader() { return GetBand(BandKind::kColumnHeader); }
  Band& Detail() { return GetBand(BandKind::kDetail); }
  Band& Summary() { return GetBand(BandKind::kSummary); }
  Band& PageFooter() { return GetBand(BandKind::kPageFooter); }

  // The element named `name` (without case) in any band, or null.
  Element* FindElement(std::string_view name) const;

  // The dataset whose records feed the detail band; null for none. Printing opens it when
  // it is closed and walks it from First to Eof, leaving the cursor at its end. Without a
  // dataset the detail band prints once.
  void SetDataSet(db::Dataset* dataset) { dataset_ = dataset; }
  db::Dataset* DataSet() const { return dataset_; }

  // The report's name for a person (the preview's caption).
  const std::string& ReportTitle() const { return report_title_; }
  void SetReportTitle(std::string title) { report_title_ = std::move(title); }

  // Page size in lines and character cells. REQUIRES: positive.
  int PageLength() const { return page_length_; }
  void SetPageLength(int lines) { page_length_ = lines; }
  int PageWidth() const { return page_width_; }
  void SetPageWidth(int columns) { page_width_ = columns; }

  // When false, a report whose dataset has no record prints no page at all. True by default.
  bool PrintIfEmpty() const { return print_if_empty_; }
  void SetPrintIfEmpty(bool print) { print_if_empty_ = print; }

  // Runs once at the start of every printing, before the dataset is opened and walked.
  // The default does nothing; derived reports prepare their elements here.
  virtual void BeforePrint() {}

 private:
  friend class Band;
  // Throws std::logic_error when an element is named `name` (without case).
  void CheckElementNameFree(std::string_view name) const;

  std::array<std::unique_ptr<Band>, 6> bands_;
  db::Dataset* dataset_ = nullptr;
  std::string report_title_;
  int page_length_ = kDefaultPageLength;
  int page_width_ = kDefaultPageWidth;
  bool print_if_empty_ = true;
};

}  // namespace platform::report
