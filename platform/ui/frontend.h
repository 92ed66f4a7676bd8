// What a person sees and answers: the seam between the application object and a screen,
// a console or a test script. The application sends every message box, modal run,
// non-modal window, file dialog and report preview through one Frontend.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/dialogs.h"

namespace platform::ui {

class Form;

// Where a long run stands: `done` of `total` steps of `task` (total 0 when the run cannot
// know it ahead), and whether the run has ended.
struct ProgressReport {
  std::string task;
  std::int64_t done = 0;
  std::int64_t total = 0;
  bool finished = false;
};

// A report ready to be previewed: the same pages as text and as a PDF, and the way to
// print them from the preview.
struct ReportPreview {
  std::string title;
  // The pages as UTF-8 lines, a line holding only "\f" between two pages.
  std::string text;
  // The pages as a PDF document, one PDF page per page; "" when there is none.
  std::string pdf;
  // Sends the pages where the choice says (a queue or a file; a preview choice shows them
  // again). Null when the report cannot be printed from its preview. Throws what printing
  // throws. Valid only during the PreviewReport call that received it.
  std::function<void(const PrinterChoice&)> print;
};

// Implementations run on the user-interface thread and keep no reference to a form past
// the call that received it.
class Frontend {
 public:
  virtual ~Frontend() = default;

  // Shows a message box and returns the button pressed, which must be one of
  // `request.buttons` (the application refuses any other with std::logic_error).
  virtual MessageButton ShowMessage(const MessageRequest& request) = 0;

  // Runs `form`, already visible and modal, until it has a modal result: the person (or
  // the script) works in it and closes it. A frontend that cannot let anyone work in the
  // form sets kCancel. Returning with kNone is taken as kCancel by the form.
  virtual void RunModal(Form& form) = 0;

  // Makes `form`, already marked visible, appear without waiting for it.
  virtual void ShowForm(Form& form) = 0;

  // Asks for an existing file to open. Returns its path, or nullopt when cancelled.
  virtual std::optional<std::string> AskOpenFile(const FileDialogRequest& request) = 0;

  // Shows the preview of a printed report: `title` names it, `text` is its pages as UTF-8
  // lines. Returns when the preview is closed.
  virtual void ShowReport(const std::string& title, const std::string& text) = 0;

  // Shows the preview of a report given as text and PDF. Returns when the preview is
  // closed. The default shows the text (ShowReport), for frontends that cannot draw a PDF.
  virtual void PreviewReport(const ReportPreview& report) { ShowReport(report.title, report.text); }

  // Sends a report to the printer: `text` is its pages as UTF-8 lines. The default shows it
  // as a preview, for frontends without a printer.
  virtual void PrintReport(const std::string& title, const std::string& text) { ShowReport(title, text); }

  // The printer set-up dialog: where a print job goes, or nullopt when the person cancels.
  // The default answers the preview, for frontends without printers.
  virtual std::optional<PrinterChoice> SetupPrinter(const PrinterSetupRequest& /*request*/) {
    return PrinterChoice{};
  }

  // Shows how far a long run has got (platform::ui::Progress sends a handful of reports per
  // run, the last with `finished`). The default shows nothing.
  virtual void ShowProgress(const ProgressReport& /*report*/) {}
  // An input box: the text typed, or nullopt when the person cancels. The default accepts
  // the proposed value, for frontends without anyone to type.
  virtual std::optional<std::string> AskText(const TextInputRequest& request) { return request.value; }

  // The clipboard's text (UTF-8). The default keeps it in this frontend, for frontends
  // without a system clipboard.
  virtual void SetClipboardText(const std::string& text) { clipboard_ = text; }
  virtual std::string ClipboardText() const { return clipboard_; }

 private:
  std::string clipboard_;
};

}  // namespace platform::ui
