// Keys as a window receives them: the key pressed, the modifier keys held with it, and the
// shortcuts of menu items ("Esc", "F3", "Ctrl+L", "Ctrl+Del") built from both.
#pragma once

#include <string>

namespace platform::ui {

// A key of the keyboard. Letters and digits are numbered as their upper-case ASCII
// character ('A' is 65, '0' is 48); LetterKey builds them. kNone is "no key": a handler
// that consumes a key sets it to kNone so that nobody after it sees the key.
enum class Key : int {
  kNone = 0,
  kBackspace = 8,
  kTab = 9,
  kEnter = 13,
  kEscape = 27,
  kSpace = 32,
  kPageUp = 33,
  kPageDown = 34,
  kEnd = 35,
  kHome = 36,
  kLeft = 37,
  kUp = 38,
  kRight = 39,
  kDown = 40,
  kInsert = 45,
  kDelete = 46,
  kF1 = 112,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
};

// The key of letter or digit `c` ('a' and 'A' give the same key). REQUIRES: c is an ASCII
// letter or digit.
Key LetterKey(char c);

// The modifier keys held down with a key.
struct Shift {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  friend bool operator==(const Shift&, const Shift&) = default;
};

inline constexpr Shift kNoShift{};
inline constexpr Shift kCtrl{.ctrl = true};

// A menu item's shortcut: a key with its modifiers; the default value is "no shortcut".
struct ShortCut {
  constexpr ShortCut() = default;
  constexpr ShortCut(Key pressed, Shift held = {}) : key(pressed), shift(held) {}  // NOLINT: implicit from a key

  Key key = Key::kNone;
  Shift shift;
  bool Empty() const { return key == Key::kNone; }
  friend bool operator==(const ShortCut&, const ShortCut&) = default;
};

// The shortcut as a menu shows it: "Enter", "Esc", "F3", "Ins", "Ctrl+L", "Ctrl+Del",
// "Shift+Ctrl+Alt+X"; "" for no shortcut.
std::string ShortCutToText(ShortCut shortcut);

}  // namespace platform::ui
