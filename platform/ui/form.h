// The base of every window: a named component with a caption that is shown modally (the
// caller waits for its modal result) or non-modally (it stays open, owned by the
// application). A plain model: what a person sees of it comes from the frontend.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/component.h"

namespace platform::ui {

class Application;
class ConsoleFrontend;
class Frontend;

// How a modal run ended. kNone means "still running" while a form is shown modally.
enum class ModalResult { kNone, kOk, kCancel, kAbort, kRetry, kIgnore, kYes, kNo, kClose };

std::string_view ToString(ModalResult result);

class Form : public Component {
 public:
  using Hook = std::function<void(Form&)>;

  // Joins `owner` (the application or another form; may be null) under `name`, or under
  // `name` + "_1", "_2"... when the owner already has a member of that name, as a second
  // window of one class is named. The form starts hidden.
  explicit Form(Component* owner, std::string name = {}, std::string caption = {});
  ~Form() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

  // Shown now, modally or not.
  bool Visible() const { return visible_; }
  // Shown modally now: a caller is waiting in ShowModal.
  bool Modal() const { return modal_; }

  // Shows the form modally and returns when it closes, with its modal result. In order:
  // the modal result is reset to kNone, DoShow (the OnShow hook) runs, the application's
  // frontend runs the form until a modal result is set (kCancel when the frontend ends
  // without one), DoClose (the OnClose hook) runs. The frontend is that of the first
  // Application up the owner chain, else of GetApplication().
  // Throws std::logic_error when the form is already visible. Whatever OnShow, the
  // frontend or OnClose throws goes through; the form is hidden again on every path.
  // REQUIRES: the form is not freed while its modal run lasts.
  ui::ModalResult ShowModal();
  // Shows the form without waiting: DoShow runs, then the frontend shows it. Nothing
  // happens when it is already visible. The form lives as long as whoever holds it does;
  // to keep it open past the caller's scope, give it to the application
  // (Application::Show(std::unique_ptr<Form>)). Hidden again if DoShow or the frontend throws.
  void Show();
  // A modal form ends its run with kCancel (DoClose follows when the run ends). A
  // non-modal visible form runs DoClose and hides; it stays alive with its owner. A
  // hidden form: nothing.
  void Close();

  ui::ModalResult ModalResult() const { return modal_result_; }
  // Setting anything but kNone on a modally shown form ends its run with that result.
  void SetModalResult(ui::ModalResult result) { modal_result_ = result; }

  // Hooks run by DoShow and DoClose; an empty hook does nothing.
  void SetOnShow(Hook hook) { on_show_ = std::move(hook); }
  void SetOnClose(Hook hook) { on_close_ = std::move(hook); }

  // How the form runs on a text console: called by the console frontend when the form is
  // shown modally. Return true after setting a modal result; the default returns false
  // and the console closes the form with kCancel.
  virtual bool RunOnConsole(ConsoleFrontend& console);

 protected:
  // Runs just before the form becomes visible. Overrides call Form::DoShow to keep the hook.
  virtual void DoShow();
  // Runs when the form closes, while it is still visible. Overrides call Form::DoClose.
  virtual void DoClose();

 private:
  friend class Application;

  ui::ModalResult ShowModalOn(Frontend& frontend);
  void ShowOn(Frontend& frontend);
  // The first Application up the owner chain, else GetApplication().
  Application& OwningApplication() const;

  std::string caption_;
  bool visible_ = false;
  bool modal_ = false;
  ui::ModalResult modal_result_ = ui::ModalResult::kNone;
  Hook on_show_;
  Hook on_close_;
};

}  // namespace platform::ui
