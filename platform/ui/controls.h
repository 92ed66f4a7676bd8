// The simple controls a window holds: an edit box, a label and a button, each a named
// component of its window with the properties the library reads and writes.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/component.h"

namespace platform::ui {

// A control: a named member of its window, enabled and visible unless told otherwise.
class Control : public Component {
 public:
  Control(Component* owner, std::string name) : Component(owner, std::move(name)) {}

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint) { hint_ = std::move(hint); }

 private:
  bool enabled_ = true;
  bool visible_ = true;
  std::string hint_;
};

// A one-line edit box.
class TEdit : public Control {
 public:
  using Control::Control;
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

// A fixed text.
class TLabel : public Control {
 public:
  using Control::Control;
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

 private:
  std::string caption_;
};

// A push button; Click runs its OnClick handler when the button is enabled.
class TButton : public Control {
 public:
  TButton(Component* owner, std::string name, std::string caption = {})
      : Control(owner, std::move(name)), caption_(std::move(caption)) {}
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  void SetOnClick(std::function<void()> handler) { on_click_ = std::move(handler); }
  void Click() {
    if (Enabled() && on_click_) on_click_();
  }

 private:
  std::string caption_;
  std::function<void()> on_click_;
};

}  // namespace platform::ui
