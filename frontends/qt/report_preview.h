// The preview window of a report: its PDF pages one at a time, with buttons to go from
// page to page, to zoom, to print through the program's own printer path, and to close.
#pragma once

#include <QDialog>
#include <QPdfDocument>
#include <QTemporaryFile>
#include <functional>
#include <optional>

#include "platform/ui/frontend.h"

class QLabel;
class QPdfView;
class QToolButton;

namespace frontends::qt {

class ReportPreviewWindow : public QDialog {
 public:
  // Asks where a print goes (the frontend's printer set-up): nullopt when cancelled.
  using AskPrinter = std::function<std::optional<platform::ui::PrinterChoice>(const platform::ui::PrinterSetupRequest&)>;

  // Loads `report.pdf` (which must not be empty) and shows its first page. `report` must
  // outlive the window: its print is called from the print button. Throws platform::Error
  // when the PDF cannot be read.
  ReportPreviewWindow(const platform::ui::ReportPreview& report, AskPrinter ask_printer, QWidget* parent = nullptr);
  ~ReportPreviewWindow() override;

  int PageCount() const { return document_.pageCount(); }
  // The page shown, from 0.
  int CurrentPage() const;
  // Shows `page` (from 0), kept within the document.
  void GoToPage(int page);
  // Makes the page `factor` times its size at 72 dots per inch; 1.0 is 100%.
  void SetZoom(double factor);
  double Zoom() const;
  // The words of `page` (from 0) as the viewer reads them from the PDF.
  QString PageText(int page);

  // Asks where to print and sends the report there. A failure is shown in a message box;
  // the preview stays open either way.
  void Print();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PageShown();

  const platform::ui::ReportPreview& report_;
  AskPrinter ask_printer_;
  QTemporaryFile file_;
  QPdfDocument document_;
  QPdfView* view_ = nullptr;
  QLabel* page_label_ = nullptr;
  QLabel* zoom_label_ = nullptr;
  QToolButton* first_ = nullptr;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
  QToolButton* last_ = nullptr;
};

}  // namespace frontends::qt
