// Edits, masks, dates, numbers, memos and combo boxes: what typing and code do to their text.
#include "platform/ui/edits.h"

#include <algorithm>
#include <stdexcept>

#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"
#include "platform/sys/utf8.h"

namespace platform::ui {
namespace {

// Holds the text of the input controls and turns typing, keys and code's assignments into changes
// of it. In the one-line edits each change ends in ChangeText, which runs OnChange only for a
// differing text. The masked edit parses its mask into places, keeps the typed characters in a
// parallel array and composes the text from both, and the date edit is that with a fixed mask. The
// spin edit keeps its number as text and parses it on demand. Memo and combo box hold their own
// state and notify by themselves.
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// From U+00C0 up every code point counts as a letter except the multiplication sign (D7) and the
// division sign (F7), so accented letters pass without a table.
bool IsLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

// Whether `c` may fill a mask place of class `mask_char`.
bool Accepts(char32_t mask_char, char32_t c) {
  switch (mask_char) {
    case U'0':
    case U'9':
      return IsDigit(c);
    case U'#':
      return IsDigit(c) || c == U'+' || c == U'-';
    case U'L':
    case U'l':
      return IsLetter(c);
    case U'A':
    case U'a':
      return IsLetter(c) || IsDigit(c);
    default:
      return c >= U' ';
  }
}

bool Required(char32_t mask_char) { return mask_char == U'0' || mask_char == U'L' || mask_char == U'A' || mask_char == U'C'; }

std::string CaseOne(char32_t c, int casing) {
  const std::string one = sys::EncodeUtf8(c);
  if (casing > 0) return sys::UpperCase(one);
  if (casing < 0) return sys::LowerCase(one);
  return one;
}

}  // namespace

// ---- TEdit ----

void TEdit::SetText(std::string text) { ChangeText(Cased(text)); }

void TEdit::SetCharCase(ui::CharCase char_case) {
  char_case_ = char_case;
  ChangeText(Cased(text_));
}

// Replays the typing one character at a time, so OnChange runs for the clearing and then for each
// character: "xy" typed over "a" runs it three times. The limit counts decoded characters, not
// bytes.
void TEdit::Type(std::string_view text) {
  if (!Editable()) return;
  ChangeText({});
  std::string typed;
  std::size_t count = 0;
  for (char32_t c : sys::DecodeUtf8(text)) {
    if (max_length_ > 0 && count >= static_cast<std::size_t>(max_length_)) break;
    typed += Cased(sys::EncodeUtf8(c));
    ++count;
    ChangeText(typed);
  }
}

void TEdit::DefaultKeyDown(Key& key, Shift) {
  if (key != Key::kBackspace || !Editable() || text_.empty()) return;
  // Decoding first makes the removal take a whole character; popping a byte could cut a multi-byte
  // UTF-8 sequence in half.
  std::u32string chars = sys::DecodeUtf8(text_);
  chars.pop_back();
  ChangeText(sys::EncodeUtf8(chars));
  key = Key::kNone;
}

void TEdit::ChangeText(std::string text) {
  if (text == text_) return;
  // Stored before the event runs, so a handler that reads Text sees the new value.
  text_ = std::move(text);
  if (OnChange) OnChange();
}

std::string TEdit::Cased(std::string_view text) const {
  switch (char_case_) {
    case ui::CharCase::kUpperCase: return sys::UpperCase(text);
    case ui::CharCase::kLowerCase: return sys::LowerCase(text);
    case ui::CharCase::kNormal: break;
  }
  return std::string(text);
}

// ---- TMaskEdit ----

void TMaskEdit::SetEditMask(std::string mask) {
  edit_mask_ = std::move(mask);
  places_.clear();
  save_literals_ = true;
  blank_ = U'_';
  const std::u32string all = sys::DecodeUtf8(edit_mask_);
  // The pattern ends at the first ';' that is not escaped; "save" and "blank" follow.
  std::u32string pattern;
  // An escaped character is copied with its backslash, so "\;" does not end the pattern and the
  // second pass below still sees the escape.
  std::size_t i = 0;
  for (; i < all.size(); ++i) {
    if (all[i] == U'\\' && i + 1 < all.size()) {
      pattern += all[i];
      pattern += all[++i];
    } else if (all[i] == U';') {
      break;
    } else {
      pattern += all[i];
    }
  }
  if (i < all.size()) {
    const std::u32string rest = all.substr(i + 1);
    const std::size_t semicolon = rest.find(U';');
    const std::u32string save = rest.substr(0, semicolon);
    // Only a "save" part of exactly "0" drops the literals; a missing or empty part keeps them.
    save_literals_ = save != U"0";
    if (semicolon != std::u32string::npos && semicolon + 1 < rest.size()) blank_ = rest[semicolon + 1];
  }
  // Case marks take no place of their own; they set the casing stamped on later editable places.
  // In ">LL<>-00" both L places get 1, the "-" becomes a literal and the zeros get 0. "<>" must be
  // tested before a lone "<", which would otherwise claim its first half.
  int casing = 0;
  for (std::size_t p = 0; p < pattern.size(); ++p) {
    const char32_t c = pattern[p];
    if (c == U'!') continue;
    if (c == U'<' && p + 1 < pattern.size() && pattern[p + 1] == U'>') {
      casing = 0;
      ++p;
    } else if (c == U'>') {
      casing = 1;
    } else if (c == U'<') {
      casing = -1;
    } else if (c == U'\\' && p + 1 < pattern.size()) {
      places_.push_back({true, pattern[++p], 0});
    } else if (std::u32string_view(U"09#LlAaCc").find(c) != std::u32string_view::npos) {
      places_.push_back({false, c, casing});
    } else {
      places_.push_back({true, c, 0});
    }
  }
  // Must stay the same length as places_, since Fill, Compose and IsMaskComplete index both with
  // one position.
  filled_.assign(places_.size(), 0);
  ChangeText(places_.empty() ? std::string() : Compose(false));
}

void TMaskEdit::SetText(std::string text) {
  if (places_.empty()) {
    TEdit::SetText(std::move(text));
    return;
  }
  Fill(sys::DecodeUtf8(text));
}

void TMaskEdit::Type(std::string_view text) {
  if (places_.empty()) {
    TEdit::Type(text);
    return;
  }
  if (Editable()) Fill(sys::DecodeUtf8(text));
}

// Starts over from empty places, so the characters replace the old content instead of adding to
// it. With the date mask, "0102" fills places 0 and 1, skips the literal at 2, then fills 3 and 4.
void TMaskEdit::Fill(std::u32string_view chars) {
  std::fill(filled_.begin(), filled_.end(), 0);
  std::size_t place = 0;
  for (char32_t c : chars) {
    if (place < places_.size() && places_[place].literal && places_[place].ch == c) {
      ++place;  // the literal itself, typed
      continue;
    }
    while (place < places_.size() && places_[place].literal) ++place;
    if (place >= places_.size()) break;
    // A refused character is dropped and the place stays open for the next one: "0x1" under "99"
    // gives "01".
    if (!Accepts(places_[place].ch, c)) continue;  // refused, as a key the mask does not take
    const std::u32string cased = sys::DecodeUtf8(CaseOne(c, places_[place].casing));
    filled_[place++] = cased.empty() ? c : cased[0];
  }
  ChangeText(Compose(false));
}

std::string TMaskEdit::Compose(bool for_display) const {
  std::u32string out;
  for (std::size_t p = 0; p < places_.size(); ++p) {
    if (places_[p].literal) {
      if (save_literals_ || for_display) out += places_[p].ch;
    } else if (filled_[p] != 0) {
      out += filled_[p];
    } else {
      out += for_display ? blank_ : U' ';
    }
  }
  return sys::EncodeUtf8(out);
}

bool TMaskEdit::IsMaskComplete() const {
  for (std::size_t p = 0; p < places_.size(); ++p) {
    if (!places_[p].literal && Required(places_[p].ch) && filled_[p] == 0) return false;
  }
  return true;
}

// Looks at the places rather than the text, because an empty date edit still has a text of spaces
// and slashes.
bool TMaskEdit::IsEmpty() const {
  if (places_.empty()) return Text().empty();
  return std::all_of(filled_.begin(), filled_.end(), [](char32_t c) { return c == 0; });
}

std::string TMaskEdit::DisplayText() const { return places_.empty() ? Text() : Compose(true); }

// ---- TDateEdit ----

TDateEdit::TDateEdit(Component* owner, std::string name) : TMaskEdit(owner, std::move(name)) {
  SetEditMask("!99/99/0000;1;_");
}

std::optional<sys::DateTime> TDateEdit::Date() const {
  // This test has to come first: the text of an untouched edit is "  /  /    ", which would
  // otherwise go to the date parser.
  if (IsEmpty()) return std::nullopt;
  return sys::StrToDate(Text());
}

void TDateEdit::SetDate(sys::DateTime date) { SetText(sys::DateToStr(date)); }

// ---- TSpinEdit ----

TSpinEdit::TSpinEdit(Component* owner, std::string name) : TEdit(owner, std::move(name), "0") {}

// Limits need min_ <= max_, as std::clamp requires; the pair 0 and 0 switches clamping off.
std::int64_t TSpinEdit::Clamped(std::int64_t value) const {
  if (min_ == 0 && max_ == 0) return value;
  return std::clamp(value, min_, max_);
}

std::int64_t TSpinEdit::Value() const {
  try {
    std::size_t used = 0;
    const std::int64_t value = std::stoll(Text(), &used);
    // std::stoll stops at the first character it cannot use, so "12a" parses as 12 with one
    // character left over and counts as no number.
    if (used != Text().size()) return min_;
    return Clamped(value);
  } catch (const std::exception&) {
    return min_;  // not a number: the runtime's spin edit reads its lower limit
  }
}

void TSpinEdit::SetValue(std::int64_t value) { SetText(std::to_string(Clamped(value))); }

// Leaves the text as it is; new limits show in Value at the next read and in the text at the next
// SetValue or step.
void TSpinEdit::SetLimits(std::int64_t min_value, std::int64_t max_value) {
  min_ = min_value;
  max_ = max_value;
}

void TSpinEdit::Type(std::string_view text) {
  std::string kept;
  for (char c : text) {
    // The minus sign passes only while nothing has been kept: "-1-2" becomes "-12".
    if ((c >= '0' && c <= '9') || (c == '-' && kept.empty())) kept += c;
  }
  TEdit::Type(kept);
}

void TSpinEdit::DefaultKeyDown(Key& key, Shift shift) {
  if ((key == Key::kUp || key == Key::kDown) && Editable()) {
    // Stepping starts from the clamped Value, so with limits 1 to 10 an Up at 10 keeps 10 and runs
    // no OnChange, yet the key is consumed.
    SetValue(Value() + (key == Key::kUp ? increment_ : -increment_));
    key = Key::kNone;
    return;
  }
  TEdit::DefaultKeyDown(key, shift);
}

// ---- TMemo ----

std::string TMemo::Text() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines_[i];
  }
  return text;
}

void TMemo::SetText(std::string_view text) {
  lines_.clear();
  // An empty text gives no lines at all, while a text ending in a line feed gives a last empty
  // line: "a\n" becomes "a" and "".
  if (!text.empty()) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find('\n', start);
      std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(std::move(line));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  Changed();
}

void TMemo::AddLine(std::string line) {
  lines_.push_back(std::move(line));
  Changed();
}

void TMemo::Clear() {
  lines_.clear();
  Changed();
}

void TMemo::Type(std::string_view text) {
  if (read_only_ || !EffectivelyEnabled()) return;
  std::string kept;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n' && !want_returns_) continue;
    kept += c;
  }
  SetText(kept);
}

void TMemo::DefaultKeyDown(Key& key, Shift) {
  if (key != Key::kEnter || !want_returns_ || read_only_ || !EffectivelyEnabled()) return;
  // An empty memo has no line for the cursor to leave, so one is added first; Enter then yields
  // two empty lines.
  if (lines_.empty()) lines_.emplace_back();
  lines_.emplace_back();
  Changed();
  key = Key::kNone;
}

// Makes no comparison with the old lines, so setting the same text again still runs OnChange.
void TMemo::Changed() {
  if (OnChange) OnChange();
}

// ---- TComboBox ----

void TComboBox::SetItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) {
    throw std::out_of_range("\"" + Name() + "\" has no item " + std::to_string(index));
  }
  const bool changed = index != item_index_;
  item_index_ = index;
  // Written even when the index stays the same, so choosing -1 again clears a typed text that
  // matched no item, without an event.
  text_ = index < 0 ? std::string() : items_[static_cast<std::size_t>(index)];
  if (changed && OnChange) OnChange();
}

bool TComboBox::Choose(std::string_view item) {
  if (!EffectivelyEnabled()) return false;
  const auto found = std::find(items_.begin(), items_.end(), item);
  if (found == items_.end()) return false;
  SetItemIndex(static_cast<int>(found - items_.begin()));
  return true;
}

void TComboBox::Type(std::string_view text) {
  if (style_ == Style::kDropDownList || !EffectivelyEnabled()) return;
  const auto found = std::find(items_.begin(), items_.end(), text);
  // With duplicate items the first match is chosen. The index is set directly because SetItemIndex
  // would replace the typed text with the item's, or with nothing for -1.
  item_index_ = found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
  text_ = std::string(text);
  if (OnChange) OnChange();
}

void TComboBox::DefaultKeyDown(Key& key, Shift) {
  if (!EffectivelyEnabled() || items_.empty()) return;
  // From -1, Down chooses item 0. At either end of the list the key is left unconsumed.
  if (key == Key::kDown && item_index_ + 1 < static_cast<int>(items_.size())) {
    SetItemIndex(item_index_ + 1);
    key = Key::kNone;
  } else if (key == Key::kUp && item_index_ > 0) {
    SetItemIndex(item_index_ - 1);
    key = Key::kNone;
  }
}

}  // namespace platform::ui
