// Pop-up menus: a menu of items, each with a caption, a shortcut and a click handler. A
// menu attached to a control or a form clicks its item when the item's shortcut is pressed
// there (Form::PressKey).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/keys.h"

namespace platform::ui {

class TMenuItem;

// Not thread-safe. Its items are components of the menu's owner (so the window finds them
// by name) and entries of the menu, in the order they were made.
class TPopupMenu : public Component {
 public:
  using Component::Component;
  ~TPopupMenu() override;

  const std::vector<TMenuItem*>& Items() const { return items_; }
  // The enabled, visible item whose shortcut is `shortcut`, or null.
  TMenuItem* FindShortCut(ShortCut shortcut) const;

 private:
  friend class TMenuItem;
  std::vector<TMenuItem*> items_;
};

class TMenuItem : public Component {
 public:
  // Joins the owner of `menu` under `name` and becomes the menu's last item.
  TMenuItem(TPopupMenu& menu, std::string name, std::string caption, ShortCut shortcut = {});
  ~TMenuItem() override;

  TPopupMenu* Menu() const { return menu_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  ShortCut GetShortCut() const { return shortcut_; }
  void SetShortCut(ShortCut shortcut) { shortcut_ = shortcut; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  // Runs OnClick when the item is enabled. Whatever OnClick throws goes through.
  void Click();

  std::function<void()> OnClick;

 private:
  friend class TPopupMenu;
  TPopupMenu* menu_;
  std::string caption_;
  ShortCut shortcut_;
  bool enabled_ = true;
  bool visible_ = true;
};

}  // namespace platform::ui
