// The simple controls a window holds: labels, bevels, panels and tool bars, buttons, check
// boxes and radio buttons. The edit family (edits.h) is included too, so one include gives
// every plain control.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"

namespace platform::ui {

// A fixed text. Cannot hold the focus.
class TLabel : public Control {
 public:
  TLabel(Component* owner, std::string name, std::string caption = {})
      : Control(owner, std::move(name)), caption_(std::move(caption)) {}
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  bool IsWindowed() const override { return false; }
  std::string DisplayText() const override { return caption_; }

 private:
  std::string caption_;
};

// A sunken line or frame that only decorates. Cannot hold the focus.
class TBevel : public Control {
 public:
  using Control::Control;
  bool IsWindowed() const override { return false; }
};

// A container with an optional caption. Not a tab stop; the controls inside it are.
// Disabling or hiding it disables or hides what it holds.
class TPanel : public Control {
 public:
  TPanel(Component* owner, std::string name, std::string caption = {});
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  bool IsContainer() const override { return true; }
  std::string DisplayText() const override { return caption_; }

 private:
  std::string caption_;
};

// The bar of buttons at the top of a window.
class TToolBar : public TPanel {
 public:
  using TPanel::TPanel;
};

// A push button. Click runs OnClick when the button is enabled, then, when the button has a
// modal result, sets it on its form (which ends a modal run).
class TButton : public Control {
 public:
  TButton(Component* owner, std::string name, std::string caption = {})
      : Control(owner, std::move(name)), caption_(std::move(caption)) {}
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  void SetOnClick(Event handler) { OnClick = std::move(handler); }
  ui::ModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(ui::ModalResult result) { modal_result_ = result; }
  // Does nothing when the button itself is disabled. Whatever OnClick throws goes through
  // (the modal result is then not set).
  void Click();
  std::string DisplayText() const override { return caption_; }

  Event OnClick;

 private:
  std::string caption_;
  ui::ModalResult modal_result_ = ui::ModalResult::kNone;
};

// A flat button of a tool bar: clicking it does not take the focus from the control that
// has it.
class TSpeedButton : public TButton {
 public:
  using TButton::TButton;
  bool IsWindowed() const override { return false; }
};

// What a check box and a radio button share: a caption, whether it is checked, and the
// handler run when it becomes so (or, for a check box, unchecked).
class TButtonControl : public Control {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  bool Checked() const { return checked_; }

  Event OnClick;

 protected:
  TButtonControl(Component* owner, std::string name, std::string caption)
      : Control(owner, std::move(name)), caption_(std::move(caption)) {}
  // The caption after `checked_mark` or `unchecked_mark`.
  std::string Marked(const char* checked_mark, const char* unchecked_mark) const {
    return (checked_ ? checked_mark : unchecked_mark) + caption_;
  }

  std::string caption_;
  bool checked_ = false;
};

// A box that is checked or not. Changing Checked (by code or by a click) runs OnClick.
class TCheckBox : public TButtonControl {
 public:
  TCheckBox(Component* owner, std::string name, std::string caption = {})
      : TButtonControl(owner, std::move(name), std::move(caption)) {}
  void SetChecked(bool checked);
  // What a click does: toggles Checked. Nothing when the box is disabled.
  void Click();
  std::string DisplayText() const override { return Marked("[x] ", "[ ] "); }
};

// One choice of a group: checking it unchecks the other radio buttons of the same
// container (of the form, for those placed on it). Becoming checked runs OnClick.
class TRadioButton : public TButtonControl {
 public:
  TRadioButton(Component* owner, std::string name, std::string caption = {})
      : TButtonControl(owner, std::move(name), std::move(caption)) {}
  void SetChecked(bool checked);
  // What a click does: checks it. Nothing when the button is disabled.
  void Click();
  std::string DisplayText() const override { return Marked("(o) ", "( ) "); }
};

}  // namespace platform::ui
