// Menu items joining their menu, and shortcut lookup.
#include "platform/ui/menus.h"

#include <algorithm>

namespace platform::ui {

TPopupMenu::~TPopupMenu() {
  // An item can outlive its menu; the null pointer keeps ~TMenuItem from erasing itself from a
  // list that is gone.
  for (TMenuItem* item : items_) item->menu_ = nullptr;
}

TMenuItem* TPopupMenu::FindShortCut(ShortCut shortcut) const {
  // An empty shortcut would equal that of an item without one, so it must not reach the
  // comparison.
  if (shortcut.Empty()) return nullptr;
  // When two items share a shortcut, the earlier usable one wins.
  for (TMenuItem* item : items_) {
    if (item->enabled_ && item->visible_ && item->shortcut_ == shortcut) return item;
  }
  return nullptr;
}

TMenuItem::TMenuItem(TPopupMenu& menu, std::string name, std::string caption, ShortCut shortcut)
    : Component(menu.Owner(), std::move(name)), menu_(&menu), caption_(std::move(caption)), shortcut_(shortcut) {
  menu.items_.push_back(this);
}

TMenuItem::~TMenuItem() {
  if (menu_ != nullptr) std::erase(menu_->items_, this);
}

void TMenuItem::Click() {
  if (enabled_ && OnClick) OnClick();
}

}  // namespace platform::ui
