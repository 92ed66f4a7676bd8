// The application object: message boxes, dialogs, window showing and exception handling
// routed to the frontend, and the process's installed instance.
#include "platform/ui/application.h"

#include <stdexcept>

#include "platform/sys/errors.h"
#include "platform/ui/frontend.h"

namespace platform::ui {
namespace {

// The application installed by SetApplication; null means the process-wide default.
Application* installed_application = nullptr;

}  // namespace

Application::Application() : Component(nullptr, "Application") {}

// Delegating first gives both constructors the same name and null owner. Only the address of
// `frontend` is kept.
Application::Application(Frontend& frontend) : Application() { frontend_ = &frontend; }

Application::~Application() {
  // The base destructor would free the held forms too, but only after the handler and the other
  // fields here are gone. Freeing them now lets a form's destructor still use this object, which
  // GetApplication also still returns if it is the installed one.
  DestroyComponents();
  if (installed_application == this) installed_application = nullptr;
}

// Every dialog, report and clipboard call passes through this check, so a missing frontend
// surfaces as an exception and not as a null dereference.
Frontend& Application::frontend() const {
  if (frontend_ == nullptr)
    throw std::logic_error("The application has no frontend to show anything on");
  return *frontend_;
}

void Application::MessageError(std::string_view text) {
  MessageBox(text, {}, MessageKind::kError, ButtonSet::kOk);
}

void Application::MessageWarning(std::string_view text) {
  MessageBox(text, {}, MessageKind::kWarning, ButtonSet::kOk);
}

void Application::MessageInformation(std::string_view text) {
  MessageBox(text, {}, MessageKind::kInformation, ButtonSet::kOk);
}

bool Application::Confirm(std::string_view text) {
  return MessageBox(text, {}, MessageKind::kConfirmation, ButtonSet::kYesNo) == MessageButton::kYes;
}

MessageButton Application::MessageBox(std::string_view text, std::string_view caption,
                                      MessageKind kind, ButtonSet buttons) {
  MessageRequest request;
  request.kind = kind;
  request.caption = std::string(caption.empty() ? DefaultCaption(kind) : caption);
  request.text = std::string(text);
  request.buttons = buttons;
  const MessageButton answer = frontend().ShowMessage(request);
  // An answer outside the offered set must not reach callers: Confirm, for instance, would read a
  // kCancel from a Yes/No box as a plain No.
  if (!Offers(buttons, answer)) {
    throw std::logic_error("The frontend answered " + std::string(ToString(answer)) + " to a " +
                           std::string(ToString(buttons)) + " box: " + request.text);
  }
  return answer;
}

// The argument is evaluated before the call, so without a frontend this throws before any of the
// form's showing code runs.
ModalResult Application::ShowModal(Form& form) { return form.ShowModalOn(frontend()); }

void Application::Show(Form& form) { form.ShowOn(frontend()); }

std::optional<std::string> Application::OpenFileDialog(std::string_view title,
                                                       std::string_view filter,
                                                       std::string_view initial_dir,
                                                       std::string_view file_name) {
  FileDialogRequest request;
  request.title = std::string(title);
  request.filter = std::string(filter);
  request.initial_dir = std::string(initial_dir);
  request.file_name = std::string(file_name);
  return frontend().AskOpenFile(request);
}

void Application::ShowReport(const std::string& title, const std::string& text) {
  frontend().ShowReport(title, text);
}

void Application::PreviewReport(const ReportPreview& report) { frontend().PreviewReport(report); }

void Application::PrintReport(const std::string& title, const std::string& text) {
  frontend().PrintReport(title, text);
}

// Only a nullopt falls back to `value`; a text cleared to empty comes back empty. The caller
// cannot tell a cancel from an accepted proposal.
std::string Application::InputBox(const std::string& caption, const std::string& prompt, const std::string& value) {
  return frontend().AskText(TextInputRequest{caption, prompt, value}).value_or(value);
}

std::optional<PrinterChoice> Application::SetupPrinter(const PrinterSetupRequest& request) {
  return frontend().SetupPrinter(request);
}

void Application::SetClipboardText(const std::string& text) { frontend().SetClipboardText(text); }

std::string Application::ClipboardText() const { return frontend().ClipboardText(); }

void Application::HandleException(const std::exception& error) {
  // The cast also matches classes derived from SilentAbort. It comes before the handler test, so
  // an installed handler does not see these either.
  if (dynamic_cast<const platform::SilentAbort*>(&error) != nullptr) return;
  if (handler_) {
    // A copy, so that a handler may replace itself while it runs.
    const ExceptionHandler handler = handler_;
    handler(error);
    return;
  }
  // With no frontend set, this throws std::logic_error in place of showing the message.
  MessageError(error.what());
}

Application& GetApplication() {
  if (installed_application != nullptr) return *installed_application;
  // Built by the first call that finds nothing installed, then kept until the program exits.
  static Application process_application;
  return process_application;
}

// Passing the returned pointer back restores the earlier state, null included. That application
// must still be alive by then, because a destructor clears only the installed pointer, not copies
// of it.
Application* SetApplication(Application* app) {
  Application* previous = installed_application;
  installed_application = app;
  return previous;
}

}  // namespace platform::ui
