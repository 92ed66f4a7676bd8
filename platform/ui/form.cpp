// Showing, closing and the modal run of a form.
#include "platform/ui/form.h"

#include <algorithm>
#include <stdexcept>

#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/control.h"
#include "platform/ui/frontend.h"
#include "platform/ui/menus.h"

namespace platform::ui {
namespace {

// Hides the form when the show it guards ends, by return or by exception.
class HideOnExit {
 public:
  // Keeps references, not copies, so the destructor writes to the form's own flags. The guard must
  // therefore end before the form does.
  explicit HideOnExit(bool& visible, bool& modal) : visible_(visible), modal_(modal) {}
  ~HideOnExit() {
    visible_ = false;
    modal_ = false;
  }
  // A copy would clear the flags when it died, while the guarded show was still running.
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
  // Reached only by a value that is none of the enumerators, such as an integer cast to
  // ModalResult.
  return "?";
}

Form::Form(Component* owner, std::string name, std::string caption)
    : Component(owner, UniqueName(owner, name)), caption_(std::move(caption)) {}

Form::~Form() {
  // Owned components go while the Form members still exist. Left to the base destructor, they
  // would be freed after active_control_ and the hooks were gone, and ControlFreed would touch a
  // dead member.
  DestroyComponents();
  active_control_ = nullptr;
}

ModalResult Form::ShowModal() { return ShowModalOn(OwningApplication().frontend()); }

void Form::Show() { ShowOn(OwningApplication().frontend()); }

void Form::Close() {
  // A modal form only records the result here. ShowModalOn runs DoClose once the frontend returns,
  // so calling it here too would run the hook twice.
  if (modal_) {
    modal_result_ = ui::ModalResult::kCancel;
  } else if (visible_) {
    // The hook runs while Visible() is still true; if it throws, the form stays visible.
    DoClose();
    visible_ = false;
  }
}

bool Form::RunOnConsole(ConsoleFrontend&) { return false; }

void Form::DoShow() {
  // Calling an empty std::function throws std::bad_function_call, hence the test here and in the
  // other hook runners.
  if (on_show_) on_show_(*this);
}

void Form::DoClose() {
  if (on_close_) on_close_(*this);
}

void Form::DoActivate() {
  if (on_activate_) on_activate_(*this);
}

void Form::KeyDown(Key& key, Shift shift) {
  if (on_key_down_) on_key_down_(*this, key, shift);
}

namespace {

// Walks the ownership tree, adding a member before its descendants. It descends into members that
// are not controls too, so a control owned by a plain component is still found; the GetParentForm
// test keeps out controls that belong to another form.
void CollectControls(const Component& owner, const Form& form, std::vector<Control*>& out) {
  for (Component* member : owner.Components()) {
    if (dynamic_cast<Form*>(member) != nullptr) continue;  // a window owned by this one has its own controls
    if (auto* control = dynamic_cast<Control*>(member); control != nullptr && control->GetParentForm() == &form) {
      out.push_back(control);
    }
    CollectControls(*member, form, out);
  }
}

// `controls` in tab order: by TabOrder, equal numbers in the order given.
std::vector<Control*> ByTabOrder(std::vector<Control*> controls) {
  std::stable_sort(controls.begin(), controls.end(),
                   [](const Control* a, const Control* b) { return a->TabOrder() < b->TabOrder(); });
  return controls;
}

// Builds one level at a time: picks the controls whose parent is `parent` (null for those placed
// on the form itself), sorts them, and recurses into each container right after adding it. With B
// (TabOrder 0) beside container P (TabOrder 1) holding A, all windowed, the list is B, P, A. A
// container that is not windowed is left out, but its children still take its place.
void AppendInTabOrder(const std::vector<Control*>& all, const Control* parent, std::vector<Control*>& out) {
  std::vector<Control*> level;
  for (Control* control : all) {
    if (control->Parent() == parent) level.push_back(control);
  }
  for (Control* control : ByTabOrder(std::move(level))) {
    if (control->IsWindowed()) out.push_back(control);
    if (control->IsContainer()) AppendInTabOrder(all, control, out);
  }
}

}  // namespace

std::vector<Control*> Form::Controls() const {
  std::vector<Control*> controls;
  CollectControls(*this, *this, controls);
  return controls;
}

std::vector<Control*> Form::TabOrderList() const {
  std::vector<Control*> list;
  AppendInTabOrder(Controls(), nullptr, list);
  return list;
}

void Form::FocusControl(Control& control) {
  if (control.GetParentForm() != this) {
    throw std::logic_error("\"" + control.Name() + "\" is not a control of \"" + Name() + "\"");
  }
  // Checked before the test for the same control, so asking for the focused control again also
  // throws once it can no longer hold the focus.
  if (!control.CanFocus()) throw platform::Error("Cannot focus a disabled or invisible window");
  if (active_control_ == &control) return;
  if (active_control_ != nullptr && active_control_->OnExit) active_control_->OnExit();
  // Set between the two events: OnExit still sees the old control as active, OnEnter already sees
  // the new one. A throw from OnEnter leaves the focus on the new control.
  active_control_ = &control;
  if (control.OnEnter) control.OnEnter();
}

void Form::DefocusControl() {
  if (active_control_ == nullptr) return;
  if (active_control_->OnExit) active_control_->OnExit();
  active_control_ = nullptr;
}

bool Form::SelectNext(Control* current, bool forward) {
  std::vector<Control*> list = TabOrderList();
  if (!forward) std::reverse(list.begin(), list.end());
  if (list.empty()) return false;
  const auto at = std::find(list.begin(), list.end(), current);
  // An unknown or null `current` counts as the last entry, so the first step lands on index 0.
  // With three entries and `current` at index 2, the steps try 0, 1 and then 2: `current` itself
  // comes last.
  const std::size_t start = at == list.end() ? list.size() - 1 : static_cast<std::size_t>(at - list.begin());
  for (std::size_t step = 1; step <= list.size(); ++step) {
    Control* candidate = list[(start + step) % list.size()];
    if (candidate->TabStop() && candidate->CanFocus()) {
      // Landing on the control that already has the focus counts as success and runs no events.
      if (candidate != active_control_) FocusControl(*candidate);
      return true;
    }
  }
  return false;
}

// `key` is a local copy that the handlers receive in turn. One may replace it as well as consume
// it, and the later steps then work with the new key.
void Form::PressKey(Key key, Shift shift) {
  if (key == Key::kNone) return;
  if (key_preview_) {
    KeyDown(key, shift);
    if (key == Key::kNone) return;
  }
  if (active_control_ != nullptr && active_control_->OnKeyDown) {
    active_control_->OnKeyDown(key, shift);
    if (key == Key::kNone) return;
  }
  // Built only after both handlers, so it holds the key as they left it.
  const ShortCut shortcut{key, shift};
  // Goes from the focused control outwards, so an inner menu wins over an outer one with the same
  // shortcut. active_control_ is read afresh here, so a handler that moved the focus also changes
  // which menus are searched.
  for (Control* c = active_control_; c != nullptr; c = c->Parent()) {
    if (c->PopupMenu() != nullptr) {
      if (TMenuItem* item = c->PopupMenu()->FindShortCut(shortcut)) {
        item->Click();
        return;
      }
    }
  }
  if (popup_menu_ != nullptr) {
    if (TMenuItem* item = popup_menu_->FindShortCut(shortcut)) {
      item->Click();
      return;
    }
  }
  if (active_control_ != nullptr) {
    active_control_->DefaultKeyDown(key, shift);
    if (key == Key::kNone) return;
  }
  // Tab with Ctrl or Alt does not move the focus; Shift turns `forward` to false.
  if (key == Key::kTab && !shift.ctrl && !shift.alt) SelectNext(active_control_, !shift.shift);
}

void Form::FocusFirstIfNone() {
  // Keeps a focus that an OnShow hook has already given.
  if (active_control_ != nullptr && active_control_->CanFocus()) return;
  active_control_ = nullptr;  // hidden or disabled since: it lost the focus with its window
  SelectNext(nullptr, true);
}

void Form::ControlFreed(Control& control) {
  // Only the pointer is dropped, without OnExit, because the control is already being destroyed.
  if (active_control_ == &control) active_control_ = nullptr;
}

ModalResult Form::ShowModalOn(Frontend& frontend) {
  if (visible_) throw std::logic_error("Cannot make a visible window modal: \"" + Name() + "\"");
  // Must come before DoShow: a result set by the hooks has to survive until the test that decides
  // whether the frontend runs.
  modal_result_ = ui::ModalResult::kNone;
  visible_ = true;
  modal_ = true;
  // Declared after both flags are set and destroyed after the return value is copied, so OnClose
  // still sees a visible, modal form.
  HideOnExit hide(visible_, modal_);
  DoShow();
  FocusFirstIfNone();
  DoActivate();
  // A result set while showing or activating closes the form before anyone works in it.
  if (modal_result_ == ui::ModalResult::kNone && !OwningApplication().Terminated()) frontend.RunModal(*this);
  // Settled before DoClose so that the OnClose hook sees the final result. The return reads the
  // member again, so a result the hook sets is what the caller gets.
  if (modal_result_ == ui::ModalResult::kNone) modal_result_ = ui::ModalResult::kCancel;
  DoClose();
  return modal_result_;
}

void Form::ShowOn(Frontend& frontend) {
  if (visible_) return;
  // Set before DoShow, so a nested Show from a hook returns at once. HideOnExit would not fit
  // here, since the form must stay visible after a normal return.
  visible_ = true;
  try {
    DoShow();
    FocusFirstIfNone();
    DoActivate();
    frontend.ShowForm(*this);
  } catch (...) {
    visible_ = false;
    throw;
  }
}

Application& Form::OwningApplication() const {
  // The nearest Application wins; for a form owned by another form, the walk passes through that
  // form to its owner.
  for (Component* up = Owner(); up != nullptr; up = up->Owner()) {
    if (auto* app = dynamic_cast<Application*>(up)) return *app;
  }
  return GetApplication();
}

}  // namespace platform::ui
