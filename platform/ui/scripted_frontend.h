// The frontend of tests: answers come from queues the test fills beforehand, and
// everything shown is recorded for the test to read back. A choice nobody scripted fails
// loudly, so that no test passes by an answer it never gave.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/frontend.h"

namespace platform::ui {

class ScriptedFrontend : public Frontend {
 public:
  using ModalAction = std::function<void(Form&)>;

  struct ShownMessage {
    MessageKind kind;
    std::string caption;
    std::string text;
    ButtonSet buttons;
    MessageButton answer;
  };

  // A control as it stood when its window was shown.
  struct ShownControl {
    std::string name;
    std::string text;  // Control::DisplayText
    bool enabled;      // EffectivelyEnabled
    bool visible;      // Showing
    std::string hint;
  };

  struct ShownForm {
    std::string name;
    std::string caption;
    bool modal;
    ui::ModalResult result;  // how a modal run ended; kNone for a non-modal show
    std::vector<ShownControl> controls;  // every control of the form, as it was shown
    // The control named `name` (without case), or null.
    const ShownControl* Find(std::string_view control_name) const;
  };

  struct ShownFileDialog {
    FileDialogRequest request;
    std::optional<std::string> answer;
  };

  struct ShownReport {
    std::string title;
    std::string text;
    bool printed = false;  // sent to the printer rather than previewed
    std::string pdf;       // the PDF the preview received; "" for a text-only preview
  };

  // Queues the answer of the next message box. Every box, whatever its buttons, takes the
  // next queued answer; with none queued a box offering only OK is answered OK.
  void AnswerNext(MessageButton answer);
  // Queues the answer of the next file dialog: a path, or nullopt to cancel it.
  void AnswerFileDialog(std::optional<std::string> path);
  // Queues the answer of the next printer set-up dialog: where the job goes, or nullopt to
  // cancel it.
  void AnswerPrinterSetup(std::optional<PrinterChoice> choice);
  // Queues the answer of the next input box: the text typed, or nullopt to cancel it.
  void AnswerText(std::optional<std::string> text);
  // Queues what happens in the next form shown modally: `action` plays the person (sets
  // a modal result, calls Close, works the form). With no action queued the form closes
  // with kCancel. The overload with `form_name` also checks which form it is.
  void OnModal(ModalAction action);
  void OnModal(std::string form_name, ModalAction action);

  // Everything shown, in order.
  const std::vector<ShownMessage>& Messages() const { return messages_; }
  // Every progress report, in order.
  const std::vector<ProgressReport>& ProgressReports() const { return progress_; }
  void ShowProgress(const ProgressReport& report) override { progress_.push_back(report); }
  const std::vector<ShownForm>& ShownForms() const { return forms_; }
  const std::vector<ShownFileDialog>& FileDialogs() const { return file_dialogs_; }
  const std::vector<ShownReport>& Reports() const { return reports_; }
  struct ShownPrinterSetup {
    PrinterSetupRequest request;
    std::optional<PrinterChoice> answer;
  };
  const std::vector<ShownPrinterSetup>& PrinterSetups() const { return printer_setups_; }
  struct ShownInput {
    TextInputRequest request;
    std::optional<std::string> answer;
  };
  const std::vector<ShownInput>& Inputs() const { return inputs_; }

  // One line per queued answer or action nothing used; empty when the script was used up.
  std::vector<std::string> Unconsumed() const;

  // Throws std::logic_error when the next queued answer is not among the box's buttons,
  // or when the box offers a choice and no answer is queued; nothing is recorded then.
  MessageButton ShowMessage(const MessageRequest& request) override;
  // Runs the next queued action on `form`. Throws std::logic_error when the action leaves
  // the form without a modal result, or when `form` is not the form the action names.
  void RunModal(Form& form) override;
  void ShowForm(Form& form) override;
  // Throws std::logic_error when no answer is queued: a file dialog is always a choice.
  std::optional<std::string> AskOpenFile(const FileDialogRequest& request) override;
  // Throws std::logic_error when no answer is queued: the dialog is always a choice.
  std::optional<PrinterChoice> SetupPrinter(const PrinterSetupRequest& request) override;
  // Throws std::logic_error when no answer is queued: an input box is always a choice.
  std::optional<std::string> AskText(const TextInputRequest& request) override;
  // Records the preview; nothing to answer.
  void ShowReport(const std::string& title, const std::string& text) override;
  // Records the preview with its PDF; nothing to answer.
  void PreviewReport(const ReportPreview& report) override;
  // Records the report as printed.
  void PrintReport(const std::string& title, const std::string& text) override;

 private:
  struct QueuedAction {
    std::optional<std::string> form_name;
    ModalAction action;
  };

  std::deque<MessageButton> answers_;
  std::deque<std::optional<std::string>> file_answers_;
  std::deque<QueuedAction> actions_;
  std::deque<std::optional<PrinterChoice>> printer_answers_;
  std::vector<ShownPrinterSetup> printer_setups_;
  std::deque<std::optional<std::string>> text_answers_;
  std::vector<ShownInput> inputs_;
  std::vector<ShownMessage> messages_;
  std::vector<ProgressReport> progress_;
  std::vector<ShownForm> forms_;
  std::vector<ShownFileDialog> file_dialogs_;
  std::vector<ShownReport> reports_;
};

}  // namespace platform::ui
