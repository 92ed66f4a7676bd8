// Placement of controls in containers, their form, and focus requests.
#include "platform/ui/control.h"

#include <algorithm>
#include <stdexcept>

#include "platform/sys/errors.h"
#include "platform/ui/form.h"

namespace platform::ui {

Control::Control(Component* owner, std::string name) : Component(owner, std::move(name)) {}

// Children are not deleted here, only unlinked, so none of them keeps a pointer to a freed
// container. From then on they find their form through their own owner chain. Erasing this control
// from the parent's list does the same for the parent.
Control::~Control() {
  for (Control* child : children_) child->parent_ = nullptr;
  children_.clear();
  if (Form* form = GetParentForm()) form->ControlFreed(*this);
  if (parent_ != nullptr) std::erase(parent_->children_, this);
}

void Control::SetParent(Control* parent) {
  // Setting the same parent again keeps the control's place among its siblings; a real move puts
  // it last in the new container's list.
  if (parent == parent_) return;
  if (parent != nullptr) {
    if (!parent->IsContainer()) throw std::logic_error("\"" + parent->Name() + "\" cannot hold controls");
    // The walk starts at the new parent itself, so it refuses both the control and anything nested
    // in it. A loop of parents would make the upward walks in GetParentForm, EffectivelyEnabled
    // and Showing endless. Every check comes before the first change, so a throw leaves both
    // containers as they were.
    for (const Control* up = parent; up != nullptr; up = up->parent_) {
      if (up == this) throw std::logic_error("\"" + Name() + "\" cannot be put inside itself");
    }
  }
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

void Control::SetBounds(int left, int top, int width, int height) {
  if (width < 0 || height < 0) {
    throw std::invalid_argument("\"" + Name() + "\": width and height cannot be negative");
  }
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void PlaceControls(std::initializer_list<ControlBounds> design) {
  for (const ControlBounds& row : design) row.control.SetBounds(row.left, row.top, row.width, row.height);
}

// The parent wins over the owner: a control owned by one form but placed in a panel of another
// reports the panel's form. Only the outermost container searches its owners.
Form* Control::GetParentForm() const {
  if (parent_ != nullptr) return parent_->GetParentForm();
  for (Component* up = Owner(); up != nullptr; up = up->Owner()) {
    if (auto* form = dynamic_cast<Form*>(up)) return form;
  }
  return nullptr;
}

bool Control::EffectivelyEnabled() const {
  // The walk begins with the control's own flag. A button in a disabled panel gives false here
  // although its Enabled() is still true, and regains its state when the panel is enabled.
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->enabled_) return false;
  }
  return true;
}

bool Control::Showing() const {
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

bool Control::CanFocus() const { return IsWindowed() && EffectivelyEnabled() && Showing(); }

bool Control::Focused() const {
  const Form* form = GetParentForm();
  return form != nullptr && form->ActiveControl() == this;
}

void Control::SetFocus() {
  Form* form = GetParentForm();
  if (form == nullptr) throw std::logic_error("\"" + Name() + "\" belongs to no window");
  form->FocusControl(*this);
}

}  // namespace platform::ui
