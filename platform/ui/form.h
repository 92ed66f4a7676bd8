// The base of every window: a named component with a caption that is shown modally (the
// caller waits for its modal result) or non-modally (it stays open, owned by the
// application). A plain model: what a person sees of it comes from the frontend.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/keys.h"

namespace platform::ui {

class Application;
class ConsoleFrontend;
class Control;
class Frontend;
class TPopupMenu;

// How a modal run ended. kNone means "still running" while a form is shown modally.
enum class ModalResult { kNone, kOk, kCancel, kAbort, kRetry, kIgnore, kYes, kNo, kClose };

std::string_view ToString(ModalResult result);

// How a window is framed: resizable, fixed, a fixed dialog, or without any border.
enum class BorderStyle { kSizeable, kSingle, kDialog, kNone };
// Where a window appears: where it was designed, or centred on the screen.
enum class Position { kDesigned, kScreenCenter };

// A form is also the root of its controls (control.h): it knows which one has the focus,
// walks them in tab order and hands them the keys pressed in it (PressKey).
class Form : public Component {
 public:
  using Hook = std::function<void(Form&)>;
  using KeyHook = std::function<void(Form&, Key& key, Shift shift)>;

  // Joins `owner` (the application or another form; may be null) under `name`, or under
  // `name` + "_1", "_2"... when the owner already has a member of that name, as a second
  // window of one class is named. The form starts hidden.
  explicit Form(Component* owner, std::string name = {}, std::string caption = {});
  ~Form() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

  // How a frontend frames and places the window; the client size in pixels.
  ui::BorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(ui::BorderStyle style) { border_style_ = style; }
  ui::Position Position() const { return position_; }
  void SetPosition(ui::Position position) { position_ = position; }
  int ClientWidth() const { return client_width_; }
  int ClientHeight() const { return client_height_; }
  void SetClientSize(int width, int height) {
    client_width_ = width;
    client_height_ = height;
  }

  // Shown now, modally or not.
  bool Visible() const { return visible_; }
  // Shown modally now: a caller is waiting in ShowModal.
  bool Modal() const { return modal_; }

  // Shows the form modally and returns when it closes, with its modal result. In order:
  // the modal result is reset to kNone, DoShow (the OnShow hook) runs, the first control of
  // the tab order that can take the focus gets it unless a control has it, DoActivate (the
  // OnActivate hook) runs, the application's frontend runs the form until a modal result
  // is set (kCancel when the frontend ends without one; the frontend is not asked at all
  // once the application is terminated), DoClose (the OnClose hook) runs. The frontend is that of the first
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

  // Hooks run by DoShow, DoActivate and DoClose; an empty hook does nothing.
  void SetOnShow(Hook hook) { on_show_ = std::move(hook); }
  void SetOnActivate(Hook hook) { on_activate_ = std::move(hook); }
  void SetOnClose(Hook hook) { on_close_ = std::move(hook); }

  // ---- Controls, focus and keys ----

  // Every control of the form (those found up their owner chain or parent chain), in the
  // order they joined their owners, depth first from the form.
  std::vector<Control*> Controls() const;
  // The windowed controls in tab order: those placed on the form itself by TabOrder, each
  // container followed by its own controls in the same way.
  std::vector<Control*> TabOrderList() const;

  // The control that has the focus, or null.
  Control* ActiveControl() const { return active_control_; }
  // Moves the focus to `control`, which a person or code asked for: the OnExit of the
  // control that has the focus runs first (when it throws, the focus stays there and the
  // exception goes through), then `control` has the focus and its OnEnter runs. Nothing
  // when it has the focus already. Throws platform::Error "Cannot focus a disabled or
  // invisible window" when !control.CanFocus(), std::logic_error when `control` is not a
  // control of this form.
  void FocusControl(Control& control);
  // Takes the focus away: the focused control's OnExit runs, then no control has it.
  void DefocusControl();
  // Moves the focus to the next control of TabOrderList after `current` (before it, when
  // not `forward`) that is a tab stop and can take the focus, wrapping around; from the
  // start when `current` is null. Returns false, moving nothing, when none can.
  bool SelectNext(Control* current, bool forward = true);

  // The form sees every key first (KeyDown) when on.
  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool on) { key_preview_ = on; }
  // The form's pop-up menu, whose shortcuts work anywhere in it. Borrowed; null for none.
  ui::TPopupMenu* PopupMenu() const { return popup_menu_; }
  void SetPopupMenu(ui::TPopupMenu* menu) { popup_menu_ = menu; }

  // A key pressed in the window. In order, each step ending the dispatch when it consumes
  // the key (sets it to Key::kNone): KeyDown when KeyPreview is on; the focused control's
  // OnKeyDown; the shortcuts of the pop-up menus of the focused control and its
  // containers, then the form's (an enabled, visible item with that shortcut is clicked);
  // the focused control's own handling (DefaultKeyDown); finally Tab (Shift+Tab) moves
  // the focus to the next (previous) control. Whatever a handler throws goes through.
  void PressKey(Key key, Shift shift = {});
  // Run by the default KeyDown.
  void SetOnKeyDown(KeyHook hook) { on_key_down_ = std::move(hook); }

  // How the form runs on a text console: called by the console frontend when the form is
  // shown modally. Return true after setting a modal result; the default returns false
  // and the console closes the form with kCancel.
  virtual bool RunOnConsole(ConsoleFrontend& console);

  // The application that shows the form: the first Application up the owner chain, else
  // GetApplication().
  Application& OwningApplication() const;

 protected:
  // Runs just before the form becomes visible. Overrides call Form::DoShow to keep the hook.
  virtual void DoShow();
  // Runs when the form closes, while it is still visible. Overrides call Form::DoClose.
  virtual void DoClose();
  // Runs after DoShow, when the form has become the active window. Overrides call
  // Form::DoActivate to keep the hook.
  virtual void DoActivate();
  // The key preview (KeyPreview on): sees every key before the focused control and may
  // consume it. The default runs the OnKeyDown hook.
  virtual void KeyDown(Key& key, Shift shift);

 private:
  friend class Application;
  friend class Control;

  // A control of this form is being freed.
  void ControlFreed(Control& control);
  // When the form is shown: a form without a focused control that can keep it gives the
  // focus to the first control of its tab order that takes it.
  void FocusFirstIfNone();

  ui::ModalResult ShowModalOn(Frontend& frontend);
  void ShowOn(Frontend& frontend);

  std::string caption_;
  bool visible_ = false;
  bool modal_ = false;
  ui::ModalResult modal_result_ = ui::ModalResult::kNone;
  Hook on_show_;
  Hook on_activate_;
  Hook on_close_;
  KeyHook on_key_down_;
  ui::BorderStyle border_style_ = ui::BorderStyle::kSizeable;
  ui::Position position_ = ui::Position::kDesigned;
  int client_width_ = 0;
  int client_height_ = 0;
  Control* active_control_ = nullptr;
  bool key_preview_ = false;
  ui::TPopupMenu* popup_menu_ = nullptr;
};

}  // namespace platform::ui
