// The scripted frontend: queued answers and actions, and the record of what was shown.
#include "platform/ui/scripted_frontend.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

#include "platform/ui/control.h"
#include "platform/ui/internal/names.h"

namespace platform::ui {
namespace {

// Copies the values out of the controls, so the record keeps the state at the time of showing
// whatever an action changes later.
std::vector<ScriptedFrontend::ShownControl> Snapshot(const Form& form) {
  std::vector<ScriptedFrontend::ShownControl> controls;
  for (const Control* control : form.Controls()) {
    controls.push_back({control->Name(), control->DisplayText(), control->EffectivelyEnabled(), control->Showing(),
                        control->Hint()});
  }
  return controls;
}

}  // namespace

const ScriptedFrontend::ShownControl* ScriptedFrontend::ShownForm::Find(std::string_view control_name) const {
  // With names that differ only in case, the first control in the form's order is returned. The
  // pointer leads into `controls` and must not be used after that list changes.
  for (const ShownControl& control : controls) {
    if (internal::SameName(control.name, control_name)) return &control;
  }
  return nullptr;
}

void ScriptedFrontend::AnswerNext(MessageButton answer) { answers_.push_back(answer); }

void ScriptedFrontend::AnswerFileDialog(std::optional<std::string> path) {
  file_answers_.push_back(std::move(path));
}

void ScriptedFrontend::OnModal(ModalAction action) {
  // No form name means that the action fits whichever form is shown next.
  actions_.push_back({std::nullopt, std::move(action)});
}

void ScriptedFrontend::OnModal(std::string form_name, ModalAction action) {
  actions_.push_back({std::move(form_name), std::move(action)});
}

// Reads the queues without emptying them. The lines are grouped by kind, messages first and modal
// actions last, and keep queue order only within a kind. A queued cancel counts as an unused
// answer too and is listed as "(cancel)".
std::vector<std::string> ScriptedFrontend::Unconsumed() const {
  std::vector<std::string> left;
  for (MessageButton answer : answers_) {
    left.push_back("message answer " + std::string(ToString(answer)));
  }
  for (const auto& path : file_answers_) {
    left.push_back("file dialog answer " + (path ? "\"" + *path + "\"" : std::string("(cancel)")));
  }
  for (const auto& choice : printer_answers_) {
    left.push_back("printer set-up answer " + (choice ? "\"" + choice->target + "\"" : std::string("(cancel)")));
  }
  for (const auto& text : text_answers_) {
    left.push_back("input answer " + (text ? "\"" + *text + "\"" : std::string("(cancel)")));
  }
  for (const QueuedAction& queued : actions_) {
    left.push_back("modal action" +
                   (queued.form_name ? " for " + *queued.form_name : std::string()));
  }
  return left;
}

MessageButton ScriptedFrontend::ShowMessage(const MessageRequest& request) {
  MessageButton answer = MessageButton::kOk;
  if (!answers_.empty()) {
    answer = answers_.front();
    // Checked while the answer is still at the front: one that does not fit stays queued, so
    // Unconsumed still lists it after the throw.
    if (!Offers(request.buttons, answer)) {
      throw std::logic_error("Scripted answer " + std::string(ToString(answer)) + " given to a " +
                             std::string(ToString(request.buttons)) + " " +
                             std::string(ToString(request.kind)) + " box: " + request.text);
    }
    answers_.pop_front();
  } else if (request.buttons != ButtonSet::kOk) {
    throw std::logic_error("No scripted answer for a " + std::string(ToString(request.buttons)) +
                           " " + std::string(ToString(request.kind)) + " box: " + request.text);
  }
  messages_.push_back({request.kind, request.caption, request.text, request.buttons, answer});
  return answer;
}

void ScriptedFrontend::RunModal(Form& form) {
  // Recorded before the action runs, so that forms the action opens come after this one.
  const std::size_t index = forms_.size();
  // The result is kNone for now and is filled in once the action has run. If the action throws,
  // the entry stays with kNone.
  forms_.push_back({form.Name(), form.Caption(), true, ModalResult::kNone, Snapshot(form)});
  if (actions_.empty()) {
    form.SetModalResult(ModalResult::kCancel);
  } else {
    // Taken off the queue before it runs, so that a second form opened modally by the action gets
    // the next action and not this one again.
    QueuedAction queued = std::move(actions_.front());
    actions_.pop_front();
    // By this point the form is recorded and the action used up, so a mismatch leaves both effects
    // behind.
    if (queued.form_name && !internal::SameName(*queued.form_name, form.Name())) {
      throw std::logic_error("Scripted action for \"" + *queued.form_name + "\" but \"" +
                             form.Name() + "\" was shown modally");
    }
    queued.action(form);
    // An action has to finish the form: there is no event loop here that could close it later.
    if (form.ModalResult() == ModalResult::kNone) {
      throw std::logic_error("Scripted action left \"" + form.Name() +
                             "\" open without a modal result");
    }
  }
  // Goes through the index because forms opened by the action may have made forms_ reallocate,
  // which would leave a reference to the entry dangling.
  forms_[index].result = form.ModalResult();
}

void ScriptedFrontend::ShowForm(Form& form) {
  // Recorded as non-modal. No queued action is used, so one meant for a modal form stays for it.
  forms_.push_back({form.Name(), form.Caption(), false, ModalResult::kNone, Snapshot(form)});
}

std::optional<std::string> ScriptedFrontend::AskOpenFile(const FileDialogRequest& request) {
  // An empty queue and a queued nullopt differ: the first throws, the second is a scripted cancel
  // that is returned and recorded.
  if (file_answers_.empty()) {
    throw std::logic_error("No scripted answer for the file dialog \"" + request.title + "\"");
  }
  std::optional<std::string> answer = std::move(file_answers_.front());
  file_answers_.pop_front();
  // Stores a copy of the answer beside the request, as the answer itself still has to be returned.
  file_dialogs_.push_back({request, answer});
  return answer;
}

void ScriptedFrontend::AnswerPrinterSetup(std::optional<PrinterChoice> choice) {
  printer_answers_.push_back(std::move(choice));
}

std::optional<PrinterChoice> ScriptedFrontend::SetupPrinter(const PrinterSetupRequest& request) {
  // Throws before anything is recorded, so PrinterSetups() holds only dialogs that got an answer,
  // cancels among them.
  if (printer_answers_.empty()) {
    throw std::logic_error("No scripted answer for the printer set-up of \"" + request.title + "\"");
  }
  std::optional<PrinterChoice> answer = std::move(printer_answers_.front());
  printer_answers_.pop_front();
  printer_setups_.push_back({request, answer});
  return answer;
}

void ScriptedFrontend::AnswerText(std::optional<std::string> text) { text_answers_.push_back(std::move(text)); }

std::optional<std::string> ScriptedFrontend::AskText(const TextInputRequest& request) {
  // Follows the same rule as the file dialog: a missing answer throws, while a queued nullopt
  // plays a cancel.
  if (text_answers_.empty()) throw std::logic_error("No scripted answer for the input box \"" + request.caption + "\"");
  std::optional<std::string> answer = std::move(text_answers_.front());
  text_answers_.pop_front();
  inputs_.push_back({request, answer});
  return answer;
}

void ScriptedFrontend::ShowReport(const std::string& title, const std::string& text) {
  // Shares one list with PreviewReport and PrintReport, so Reports() keeps the order across all
  // three; the empty last field means no PDF.
  reports_.push_back({title, text, false, {}});
}

void ScriptedFrontend::PreviewReport(const ReportPreview& report) {
  reports_.push_back({report.title, report.text, false, report.pdf});
}

void ScriptedFrontend::PrintReport(const std::string& title, const std::string& text) {
  // Only the `printed` flag tells this entry from a text-only preview.
  reports_.push_back({title, text, true, {}});
}

}  // namespace platform::ui
