// The base of everything that has a name and an owner: the application object, forms and,
// later, the controls of a form. An owner knows its members by name and frees, when it
// goes, the members whose storage it holds; a member freed first leaves its owner cleanly.
#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// A named member of an owner. Two links tie a component to its owner:
//  - membership: a component constructed with an owner is listed among the owner's
//    members and found by FindComponent; its storage stays with whoever created it
//    (a std::unique_ptr, a local variable);
//  - storage: Adopt hands a heap component to its owner, which then frees it when the
//    owner is freed or runs ReleaseOwned.
// Whatever frees a component first, the other side is told: a component freed early
// (delete, unique_ptr reset, end of scope) leaves its owner's list, and an owner freed
// first frees what it holds and detaches the rest (their Owner() becomes null). No
// component is ever freed twice.
// Not thread-safe: every component lives on the user-interface thread.
class Component {
 public:
  // Registers as a member of `owner` (when not null) under `name`.
  // Throws std::logic_error when `owner` already has a member of that name (names are
  // compared without case; empty names never clash). Nothing is registered then.
  explicit Component(Component* owner = nullptr, std::string name = {});
  // Frees the members this component holds, detaches the others, then leaves the owner.
  virtual ~Component();

  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& Name() const { return name_; }
  // Renames the component. Throws std::logic_error when another member of the same
  // owner has that name; the name is unchanged then.
  void SetName(std::string name);

  // The owner, or null for a component without one (or whose owner was freed first).
  Component* Owner() const { return owner_; }
  // True when the owner holds this component's storage (it was adopted).
  bool HeldByOwner() const { return held_by_owner_; }

  // Members in the order they joined. The list is valid until a member joins or leaves.
  const std::vector<Component*>& Components() const { return members_; }
  // The member named `name` (without case), or null. Only direct members are searched.
  Component* FindComponent(std::string_view name) const;

  // Takes the storage of `component` and returns it. A component that belongs to another
  // owner leaves it and joins this one. Throws std::invalid_argument for a null pointer,
  // and std::logic_error on a name clash among this owner's members or when `component`
  // is this owner or one of its owners; on failure `component` still holds it, unchanged.
  template <class T>
  requires std::derived_from<T, Component> T& Adopt(std::unique_ptr<T>&& component) {
    if (!component) throw std::invalid_argument("Adopt: null component");
    AdoptComponent(*component);
    return *component.release();
  }

  // Gives back the storage of a held member; it stays a member (it is found by name and
  // leaves when freed) but this owner will not free it. REQUIRES: `component` is a member
  // held by this owner; otherwise throws std::logic_error.
  template <class T>
  requires std::derived_from<T, Component> std::unique_ptr<T> Disown(T& component) {
    DisownComponent(component);
    return std::unique_ptr<T>(&component);
  }

  // Frees every member whose storage this component holds, last joined first. Members
  // held elsewhere stay members. A member freed during this walk (by another member's
  // destructor) is simply not met again.
  void ReleaseOwned();

  // `base` when `owner` has no member of that name, else `base` + "_1", "_2", ... the
  // first one free. This is how a second window of one class gets its name.
  static std::string UniqueName(const Component* owner, std::string_view base);

 protected:
  // Frees the held members and detaches the others. Derived classes whose members may
  // reach back into them call this first in their destructor, while they are whole.
  void DestroyComponents();

 private:
  void AdoptComponent(Component& component);
  void DisownComponent(Component& component);
  // Throws std::logic_error when a member other than `except` is named `name`.
  void CheckNameFree(std::string_view name, const Component* except) const;
  void RemoveMember(Component& component);

  std::string name_;
  Component* owner_ = nullptr;
  bool held_by_owner_ = false;
  std::vector<Component*> members_;
};

}  // namespace platform::ui
