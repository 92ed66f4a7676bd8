// Showing, closing and the modal run of a form.
#include "platform/ui/form.h"

#include <stdexcept>

#include "platform/ui/application.h"
#include "platform/ui/frontend.h"

namespace platform::ui {
namespace {

// Hides the form when the show it guards ends, by return or by exception.
class HideOnExit {
 public:
  explicit HideOnExit(bool& visible, bool& modal) : visible_(visible), modal_(modal) {}
  ~HideOnExit() {
    visible_ = false;
    modal_ = false;
  }
  HideOnExit(const HideOnExit&) = delete;
  HideOnExit& operator=(const HideOnExit&) = delete;

 private:
  bool& visible_;
  bool& modal_;
};

}  // namespace

std::string_view ToString(ModalResult result) {
  switch (result) {
    case ModalResult::kNone:
      return "None";
    case ModalResult::kOk:
      return "OK";
    case ModalResult::kCancel:
      return "Cancel";
    case ModalResult::kAbort:
      return "Abort";
    case ModalResult::kRetry:
      return "Retry";
    case ModalResult::kIgnore:
      return "Ignore";
    case ModalResult::kYes:
      return "Yes";
    case ModalResult::kNo:
      return "No";
    case ModalResult::kClose:
      return "Close";
  }
  return "?";
}

Form::Form(Component* owner, std::string name, std::string caption)
    : Component(owner, UniqueName(owner, name)), caption_(std::move(caption)) {}

Form::~Form() { DestroyComponents(); }

ModalResult Form::ShowModal() { return ShowModalOn(OwningApplication().frontend()); }

void Form::Show() { ShowOn(OwningApplication().frontend()); }

void Form::Close() {
  if (modal_) {
    modal_result_ = ui::ModalResult::kCancel;
  } else if (visible_) {
    DoClose();
    visible_ = false;
  }
}

bool Form::RunOnConsole(ConsoleFrontend&) { return false; }

void Form::DoShow() {
  if (on_show_) on_show_(*this);
}

void Form::DoClose() {
  if (on_close_) on_close_(*this);
}

ModalResult Form::ShowModalOn(Frontend& frontend) {
  if (visible_) throw std::logic_error("Cannot make a visible window modal: \"" + Name() + "\"");
  modal_result_ = ui::ModalResult::kNone;
  visible_ = true;
  modal_ = true;
  HideOnExit hide(visible_, modal_);
  DoShow();
  frontend.RunModal(*this);
  if (modal_result_ == ui::ModalResult::kNone) modal_result_ = ui::ModalResult::kCancel;
  DoClose();
  return modal_result_;
}

void Form::ShowOn(Frontend& frontend) {
  if (visible_) return;
  visible_ = true;
  try {
    DoShow();
    frontend.ShowForm(*this);
  } catch (...) {
    visible_ = false;
    throw;
  }
}

Application& Form::OwningApplication() const {
  for (Component* up = Owner(); up != nullptr; up = up->Owner()) {
    if (auto* app = dynamic_cast<Application*>(up)) return *app;
  }
  return GetApplication();
}

}  // namespace platform::ui
