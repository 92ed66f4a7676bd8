// The application object: owner of the windows, sender of message boxes and file dialogs
// through its frontend, and home of the exception handler that the library's own windows
// report to. One per process is the application (GetApplication); tests make their own.
#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/component.h"
#include "platform/ui/control.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"

namespace platform::ui {

class Frontend;
struct ReportPreview;

// Not thread-safe: used on the user-interface thread only.
class Application final : public Component {
 public:
  using ExceptionHandler = std::function<void(const std::exception&)>;

  // An application with no frontend yet: anything it would show throws std::logic_error
  // until SetFrontend.
  Application();
  // REQUIRES: `frontend` outlives every use of it by this application.
  explicit Application(Frontend& frontend);
  // Frees the forms the application holds (last adopted first), detaches the members
  // held elsewhere, and uninstalls itself if it is the process's application.
  ~Application() override;

  // The frontend is borrowed: it must outlive its use here, or be replaced first.
  void SetFrontend(Frontend* frontend) { frontend_ = frontend; }
  bool HasFrontend() const { return frontend_ != nullptr; }
  // Throws std::logic_error when none is set.
  Frontend& frontend() const;

  // The window handle the host gives its application object; opaque here, 0 until set.
  void SetHandle(std::uintptr_t handle) { handle_ = handle; }
  std::uintptr_t Handle() const { return handle_; }

  // Message boxes with one OK button, captioned by DefaultCaption of their kind.
  // `text` is UTF-8 and may hold several lines.
  void MessageError(std::string_view text);
  void MessageWarning(std::string_view text);
  void MessageInformation(std::string_view text);
  // A Yes/No confirmation; true when the answer is Yes.
  [[nodiscard]] bool Confirm(std::string_view text);
  // A box of any kind and buttons; an empty `caption` takes DefaultCaption(kind).
  // Returns the button pressed. Throws std::logic_error when the frontend answers with a
  // button the box does not offer.
  MessageButton MessageBox(std::string_view text, std::string_view caption, MessageKind kind,
                           ButtonSet buttons);

  // Shows `form` modally through this application's frontend; see Form::ShowModal.
  ui::ModalResult ShowModal(Form& form);
  // Shows `form` without waiting; see Form::Show. The caller keeps its storage.
  void Show(Form& form);
  // Takes `form` and shows it without waiting: it stays alive, owned by the application,
  // until it is freed, ReleaseOwned runs or the application goes. Throws what Adopt and
  // Form::Show throw; if adoption fails `form` still holds it, if the show fails the
  // application holds it.
  template <class T>
  requires std::derived_from<T, Form> T& Show(std::unique_ptr<T>&& form) {
    T& adopted = Adopt(std::move(form));
    Show(static_cast<Form&>(adopted));
    return adopted;
  }

  // The file-open dialog. Returns the chosen path, or nullopt when the person cancels.
  // `filter` is the runtime's "description|pattern|..." text; `file_name` presets the name.
  std::optional<std::string> OpenFileDialog(std::string_view title, std::string_view filter,
                                            std::string_view initial_dir,
                                            std::string_view file_name = {});

  // Shows the preview of a printed report (see Frontend::ShowReport).
  void ShowReport(const std::string& title, const std::string& text);
  // Shows the preview of a report as text and PDF (see Frontend::PreviewReport).
  void PreviewReport(const ReportPreview& report);
  // Sends a report to the printer (see Frontend::PrintReport).
  void PrintReport(const std::string& title, const std::string& text);

  // The printer set-up dialog (see Frontend::SetupPrinter): where a print job goes, or
  // nullopt when the person cancels.
  std::optional<PrinterChoice> SetupPrinter(const PrinterSetupRequest& request);

  // The runtime's InputBox: the text typed in an input box titled `caption`, or `value`
  // (the proposal) when the person cancels.
  std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& value);

  // The clipboard, through the frontend. Texts are UTF-8.
  void SetClipboardText(const std::string& text);
  std::string ClipboardText() const;

  // The cursor of the whole screen; kDefault until set. Prefer ScopedCursor, which puts
  // it back also when the work fails.
  ui::Cursor ScreenCursor() const { return screen_cursor_; }
  void SetScreenCursor(ui::Cursor cursor) { screen_cursor_ = cursor; }

  // Ends the application: from now on no form is run modally (ShowModal returns kCancel
  // at once) and the host's loop sees Terminated.
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  // Installs the handler of unexpected exceptions (an empty function removes it).
  void SetExceptionHandler(ExceptionHandler handler) { handler_ = std::move(handler); }
  bool HasExceptionHandler() const { return static_cast<bool>(handler_); }
  // The installed handler (empty when none), so that whoever installed it can tell it is
  // still theirs before removing it.
  const ExceptionHandler& GetExceptionHandler() const { return handler_; }
  // What the application does with an exception nobody caught in a window's event:
  // nothing for platform::SilentAbort (the person was already told); otherwise the
  // installed handler receives it, or, with none, its message is shown in an error box.
  // Whatever the handler or the frontend throws goes through to the caller.
  void HandleException(const std::exception& error);

 private:
  Frontend* frontend_ = nullptr;
  std::uintptr_t handle_ = 0;
  ExceptionHandler handler_;
  ui::Cursor screen_cursor_ = ui::Cursor::kDefault;
  bool terminated_ = false;
};

// The process's application object: the one installed with SetApplication, else a
// process-wide one created on first use (without a frontend until the host gives one).
Application& GetApplication();
// Installs `app` as the process's application object (null goes back to the
// process-wide one) and returns the one installed before (null when it was that one).
// The caller keeps `app`; an application uninstalls itself when it is freed.
Application* SetApplication(Application* app);

// Shows `cursor` (the hourglass by default) on the screen of `app` for one scope and puts
// back the cursor that was there when the scope ends, by return or by exception. A scope
// guard, not a value to pass around.
//
//   platform::ui::ScopedCursor ampulheta;  // the hourglass while the rows are re-read
class ScopedCursor {
 public:
  explicit ScopedCursor(Cursor cursor = Cursor::kHourGlass, Application& app = GetApplication())
      : app_(app), previous_(app.ScreenCursor()) {
    app_.SetScreenCursor(cursor);
  }
  ~ScopedCursor() { app_.SetScreenCursor(previous_); }
  ScopedCursor(const ScopedCursor&) = delete;
  ScopedCursor& operator=(const ScopedCursor&) = delete;

 private:
  Application& app_;
  Cursor previous_;
};

}  // namespace platform::ui
