// Key numbering of letters and the text of shortcuts.
#include "platform/ui/keys.h"

namespace platform::ui {
namespace {

// Gives the key part of a menu text; ParseKey also searches these texts, so a changed name changes
// what scripts accept.
std::string KeyName(Key key) {
  switch (key) {
    case Key::kNone: return "";
    case Key::kBackspace: return "BkSp";
    case Key::kTab: return "Tab";
    case Key::kEnter: return "Enter";
    case Key::kEscape: return "Esc";
    case Key::kSpace: return "Space";
    case Key::kPageUp: return "PgUp";
    case Key::kPageDown: return "PgDn";
    case Key::kEnd: return "End";
    case Key::kHome: return "Home";
    case Key::kLeft: return "Left";
    case Key::kUp: return "Up";
    case Key::kRight: return "Right";
    case Key::kDown: return "Down";
    case Key::kInsert: return "Ins";
    case Key::kDelete: return "Del";
    default: break;
  }
  // Keys not named above are told apart by number: 114 (kF3) gives 114 - 112 + 1, so "F3"; 76
  // gives "L"; 200 gives "#200".
  const int code = static_cast<int>(key);
  if (code >= static_cast<int>(Key::kF1) && code <= static_cast<int>(Key::kF12)) {
    return "F" + std::to_string(code - static_cast<int>(Key::kF1) + 1);
  }
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return std::string(1, static_cast<char>(code));
  return "#" + std::to_string(code);
}

}  // namespace

Key LetterKey(char c) {
  // Key numbers are upper-case codes, so 'l' (108) must become 'L' (76) first; digits pass
  // unchanged.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return static_cast<Key>(c);
}

std::string ShortCutToText(ShortCut shortcut) {
  if (shortcut.Empty()) return "";
  std::string text;
  // The modifiers are added in this fixed order, so equal shortcuts have the same text.
  if (shortcut.shift.shift) text += "Shift+";
  if (shortcut.shift.ctrl) text += "Ctrl+";
  if (shortcut.shift.alt) text += "Alt+";
  return text + KeyName(shortcut.key);
}

}  // namespace platform::ui
