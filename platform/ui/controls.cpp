// Panels, buttons, check boxes and radio groups.
#include "platform/ui/controls.h"

#include "platform/ui/form.h"

namespace platform::ui {

TPanel::TPanel(Component* owner, std::string name, std::string caption)
    : Control(owner, std::move(name)), caption_(std::move(caption)) {
  SetTabStop(false);
}

void TButton::Click() {
  if (!Enabled()) return;
  // The handler runs before modal_result_ is read, so a result it sets on this button is the one
  // passed to the form.
  if (OnClick) OnClick();
  if (modal_result_ != ui::ModalResult::kNone) {
    if (Form* form = GetParentForm()) form->SetModalResult(modal_result_);
  }
}

void TCheckBox::SetChecked(bool checked) {
  // A repeated value stops here, so OnClick runs on changes only, and a handler that sets the same
  // value again does not recurse.
  if (checked == checked_) return;
  checked_ = checked;
  if (OnClick) OnClick();
}

void TCheckBox::Click() {
  if (Enabled()) SetChecked(!checked_);
}

void TRadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  // Unchecking by code touches no sibling and runs no handler, so a group can be left with nothing
  // checked.
  if (!checked) return;
  // The siblings: the same container's children, or the form's controls placed on it.
  if (Parent() != nullptr) {
    for (Control* sibling : Parent()->Children()) {
      if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio != nullptr && radio != this) radio->checked_ = false;
    }
  } else if (Form* form = GetParentForm()) {
    for (Control* control : form->Controls()) {
      auto* radio = dynamic_cast<TRadioButton*>(control);
      // Radio buttons inside a container have a parent and form their own group, so they are
      // passed over here.
      if (radio != nullptr && radio != this && radio->Parent() == nullptr) radio->checked_ = false;
    }
  }
  // The siblings are already unchecked when the handler runs, so it sees the group settled.
  if (OnClick) OnClick();
}

void TRadioButton::Click() {
  if (Enabled()) SetChecked(true);
}

}  // namespace platform::ui
