// The desktop frontend: the application's windows, message boxes, file dialogs, input
// boxes, report previews, the printer set-up and the progress of long runs on Qt widgets.
// Every window is the form model rendered by FormWindow; nothing here knows the library.
#pragma once

#include <QPointer>
#include <QProgressDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/frontend.h"

class QApplication;
class QDialog;
class QMessageBox;
class QProgressDialog;
class QWidget;

namespace frontends::qt {

class FormWindow;

class QtFrontend : public platform::ui::Frontend {
 public:
  // REQUIRES: a QApplication exists (EnsureApplication makes one).
  QtFrontend();
  ~QtFrontend() override;

  // The process's QApplication, made on first use (with the program name "keltohost").
  static QApplication& EnsureApplication();

  platform::ui::MessageButton ShowMessage(const platform::ui::MessageRequest& request) override;
  void RunModal(platform::ui::Form& form) override;
  void ShowForm(platform::ui::Form& form) override;
  std::optional<std::string> AskOpenFile(const platform::ui::FileDialogRequest& request) override;
  void ShowReport(const std::string& title, const std::string& text) override;
  // The pages in a ReportPreviewWindow (the text alone when the report has no PDF); its
  // print button asks through SetupPrinter.
  void PreviewReport(const platform::ui::ReportPreview& report) override;
  std::optional<platform::ui::PrinterChoice> SetupPrinter(const platform::ui::PrinterSetupRequest& request) override;
  void ShowProgress(const platform::ui::ProgressReport& report) override;
  std::optional<std::string> AskText(const platform::ui::TextInputRequest& request) override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() const override;

  // Every later printer set-up is answered with `printer` without asking (the host's
  // --saida and --impressora); nullopt asks again.
  void SetPrinter(std::optional<platform::ui::PrinterChoice> printer) { printer_ = std::move(printer); }

  // Called once each modal window, message box or other dialog is on screen and its event
  // loop runs: whoever drives the screen without a person (tests) acts from here.
  std::function<void(FormWindow&)> OnWindowShown;
  std::function<void(QDialog&)> OnDialogShown;

  // The form windows open now, the innermost last.
  const std::vector<FormWindow*>& Windows() const { return windows_; }
  // The progress window while a run reports progress, else null.
  QProgressDialog* ProgressWindow() const { return progress_.data(); }

 private:
  QWidget* Parent() const;
  int Exec(QDialog& dialog);

  std::vector<FormWindow*> windows_;
  std::vector<std::unique_ptr<FormWindow>> modeless_;
  QPointer<QProgressDialog> progress_;
  std::optional<platform::ui::PrinterChoice> printer_;
};

// The desktop frontend of a program: makes the QApplication when there is none yet, then
// a frontend answering every printer set-up with `printer` when one is given.
std::unique_ptr<platform::ui::Frontend> MakeDesktopFrontend(const std::optional<platform::ui::PrinterChoice>& printer);

}  // namespace frontends::qt
