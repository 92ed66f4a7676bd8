// Membership and storage of named components: joining, leaving, adoption and freeing.
#include "platform/ui/component.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/internal/names.h"

namespace platform::ui {

Component::Component(Component* owner, std::string name) : name_(std::move(name)) {
  if (owner == nullptr) return;
  // Checked before any link is made, so a clash throws with the owner's list untouched.
  owner->CheckNameFree(name_, nullptr);
  owner->members_.push_back(this);
  owner_ = owner;
}

Component::~Component() {
  DestroyComponents();
  // The owner is already null here when the owner itself is freeing this member, so its list is
  // not searched again.
  if (owner_ != nullptr) owner_->RemoveMember(*this);
}

void Component::SetName(std::string name) {
  // Passing `this` lets a component keep its own name or change only its case, such as "Main" to
  // "MAIN".
  if (owner_ != nullptr) owner_->CheckNameFree(name, this);
  name_ = std::move(name);
}

Component* Component::FindComponent(std::string_view name) const {
  // CheckNameFree relies on this to let several unnamed members share one owner.
  if (name.empty()) return nullptr;
  for (Component* member : members_) {
    if (internal::SameName(member->name_, name)) return member;
  }
  return nullptr;
}

void Component::ReleaseOwned() {
  // Walk from the end again after each free: a destructor may free or add other members.
  for (;;) {
    auto held = std::find_if(members_.rbegin(), members_.rend(),
                             [](const Component* c) { return c->held_by_owner_; });
    if (held == members_.rend()) return;
    Component* member = *held;
    // A reverse iterator's base() points one element further on. With members a, b, c and `held`
    // at b, held.base() is c and std::next(held).base() is b, the one to erase.
    members_.erase(std::next(held).base());
    // Unlinked before the delete, so the member's destructor skips RemoveMember and any call back
    // into this owner sees a consistent list.
    member->owner_ = nullptr;
    member->held_by_owner_ = false;
    delete member;
  }
}

void Component::DestroyComponents() {
  ReleaseOwned();
  while (!members_.empty()) {
    Component* member = members_.back();
    members_.pop_back();
    member->owner_ = nullptr;
  }
}

std::string Component::UniqueName(const Component* owner, std::string_view base) {
  std::string name(base);
  if (owner == nullptr) return name;
  // With "Form" and "Form_1" taken, the result is "Form_2".
  for (int n = 1; owner->FindComponent(name) != nullptr; ++n) {
    name = std::string(base) + "_" + std::to_string(n);
  }
  return name;
}

void Component::AdoptComponent(Component& component) {
  if (&component == this) throw std::logic_error("Adopt: a component cannot hold itself");
  // Holding one of its own owners would close a cycle in which each side frees the other.
  for (const Component* up = this; up != nullptr; up = up->owner_) {
    if (up == &component) {
      throw std::logic_error("Adopt: \"" + component.name_ + "\" is an owner of \"" + name_ + "\"");
    }
  }
  if (component.owner_ != this) {
    // The name is checked before the component leaves its old owner, so a clash leaves it where it
    // was.
    CheckNameFree(component.name_, nullptr);
    if (component.owner_ != nullptr) component.owner_->RemoveMember(component);
    members_.push_back(&component);
    component.owner_ = this;
  }
  component.held_by_owner_ = true;
}

void Component::DisownComponent(Component& component) {
  if (component.owner_ != this || !component.held_by_owner_) {
    throw std::logic_error("Disown: \"" + component.name_ + "\" is not held by \"" + name_ + "\"");
  }
  component.held_by_owner_ = false;
}

void Component::CheckNameFree(std::string_view name, const Component* except) const {
  const Component* found = FindComponent(name);
  if (found != nullptr && found != except) {
    throw std::logic_error("A component named \"" + std::string(name) + "\" already exists in \"" +
                           name_ + "\"");
  }
}

void Component::RemoveMember(Component& component) {
  std::erase(members_, &component);
  component.owner_ = nullptr;
  component.held_by_owner_ = false;
}

}  // namespace platform::ui
