// The controls a person types into: the one-line edit (read-only, character case, maximum
// length), the masked edit and the date edit built on it, the spin edit, the memo and the
// combo box. Texts are UTF-8; lengths count characters.
//
// Two ways to change a text: SetText is code setting it (no read-only or length check),
// Type is a person typing (refused in a read-only or disabled control, cut at the maximum
// length, filtered by the mask). Both run OnChange for every change they make.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/datetime.h"
#include "platform/ui/control.h"

namespace platform::ui {

// How an edit cases what it holds.
enum class CharCase { kNormal, kUpperCase, kLowerCase };

// A one-line edit box.
class TEdit : public Control {
 public:
  TEdit(Component* owner, std::string name, std::string text = {})
      : Control(owner, std::move(name)), text_(std::move(text)) {}

  const std::string& Text() const { return text_; }
  // Sets the text as code does: converted to CharCase, never cut, also when read-only.
  virtual void SetText(std::string text);

  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only) { read_only_ = read_only; }
  ui::CharCase CharCase() const { return char_case_; }
  // Also converts the text already there.
  void SetCharCase(ui::CharCase char_case);
  // The most characters a person may type; 0 for no limit. Text set by code is not cut.
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int characters) { max_length_ = characters; }

  // A person selecting the whole text and typing `text` over it, character by character:
  // each character is cased by CharCase and refused past MaxLength (or by the mask of a
  // masked edit). Nothing happens in a read-only or disabled edit.
  virtual void Type(std::string_view text);

  std::string DisplayText() const override { return text_; }

  Event OnChange;

 protected:
  // Backspace removes the last character unless the edit is read-only.
  void DefaultKeyDown(Key& key, Shift shift) override;
  // Replaces the text and runs OnChange when it differs.
  void ChangeText(std::string text);
  std::string Cased(std::string_view text) const;
  bool Editable() const { return !read_only_ && EffectivelyEnabled(); }

 private:
  std::string text_;
  bool read_only_ = false;
  ui::CharCase char_case_ = ui::CharCase::kNormal;
  int max_length_ = 0;
};

// An edit whose text follows a mask, written the runtime's way: "pattern;save;blank",
// e.g. "!99/99/0000;1;_". In the pattern 0 is a required digit, 9 an optional digit, # a
// digit or sign, L/l a letter, A/a a letter or digit, C/c any character (upper case
// required, lower case optional); > and < case the characters after them, <> stops that,
// ! is ignored, \ makes the next character a literal; every other character is a literal,
// filled in by itself. `save` 0 leaves the literals out of Text; `blank` is the character
// shown for an empty place (DisplayText). Text holds a space for every empty place.
// An empty mask makes a plain edit.
class TMaskEdit : public TEdit {
 public:
  using TEdit::TEdit;

  const std::string& EditMask() const { return edit_mask_; }
  // Sets the mask and clears the text.
  void SetEditMask(std::string mask);
  // Code setting the text: its characters go into the places as if typed; a character equal
  // to the literal at its place is taken as that literal ("01/02/2025" and "01022025" give
  // the same text).
  void SetText(std::string text) override;
  void Type(std::string_view text) override;
  // True when every required place is filled (always, without a mask).
  bool IsMaskComplete() const;
  // True when no place is filled (and, without a mask, the text is empty).
  bool IsEmpty() const;
  // The text with the blank character in the empty places.
  std::string DisplayText() const override;

 private:
  struct Place {
    bool literal = false;
    char32_t ch = 0;  // the literal, or the class character of an editable place
    int casing = 0;   // 1 upper, -1 lower
  };
  void Fill(std::u32string_view chars);
  std::string Compose(bool for_display) const;

  std::string edit_mask_;
  std::vector<Place> places_;
  std::vector<char32_t> filled_;  // 0 for an empty place
  bool save_literals_ = true;
  char32_t blank_ = U'_';
};

// A date typed as "dd/mm/yyyy" through the mask "!99/99/0000;1;_".
class TDateEdit : public TMaskEdit {
 public:
  TDateEdit(Component* owner, std::string name);
  // nullopt while no digit is typed. Throws platform::ConversionError for a text that is no
  // valid date ("31/02/2025", an incomplete date).
  std::optional<sys::DateTime> Date() const;
  void SetDate(sys::DateTime date);
  void ClearDate() { SetText({}); }
};

// An edit of a whole number with up and down steps. MinValue and MaxValue both 0 means no
// limits. Typing takes only digits and a leading minus sign; Up and Down step by Increment.
class TSpinEdit : public TEdit {
 public:
  TSpinEdit(Component* owner, std::string name);
  // The number typed, kept within the limits; MinValue when the text is no number.
  std::int64_t Value() const;
  // Sets the number, kept within the limits.
  void SetValue(std::int64_t value);
  std::int64_t MinValue() const { return min_; }
  std::int64_t MaxValue() const { return max_; }
  void SetLimits(std::int64_t min_value, std::int64_t max_value);
  std::int64_t Increment() const { return increment_; }
  void SetIncrement(std::int64_t step) { increment_ = step; }
  void Type(std::string_view text) override;

 protected:
  void DefaultKeyDown(Key& key, Shift shift) override;

 private:
  std::int64_t Clamped(std::int64_t value) const;
  std::int64_t min_ = 0;
  std::int64_t max_ = 0;
  std::int64_t increment_ = 1;
};

// A multi-line text box. Text joins the lines with CR LF; SetText splits at LF (a CR
// before it is dropped). Enter starts a new line when WantReturns is on and the memo is
// not read-only.
class TMemo : public Control {
 public:
  using Control::Control;

  const std::vector<std::string>& Lines() const { return lines_; }
  std::string Text() const;
  void SetText(std::string_view text);
  void AddLine(std::string line);
  void Clear();

  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only) { read_only_ = read_only; }
  bool WantReturns() const { return want_returns_; }
  void SetWantReturns(bool want) { want_returns_ = want; }

  // A person replacing the whole text; a line feed in `text` starts a new line (only when
  // WantReturns). Nothing in a read-only or disabled memo.
  void Type(std::string_view text);

  std::string DisplayText() const override { return Text(); }

  Event OnChange;

 protected:
  void DefaultKeyDown(Key& key, Shift shift) override;

 private:
  void Changed();
  std::vector<std::string> lines_;
  bool read_only_ = false;
  bool want_returns_ = true;
};

// A drop-down list of items. kDropDown lets a person type any text as well; kDropDownList
// takes only the items.
class TComboBox : public Control {
 public:
  enum class Style { kDropDown, kDropDownList };

  using Control::Control;

  std::vector<std::string>& Items() { return items_; }
  const std::vector<std::string>& Items() const { return items_; }
  Style ComboStyle() const { return style_; }
  void SetStyle(Style style) { style_ = style; }

  // The chosen item, from 0; -1 for none.
  int ItemIndex() const { return item_index_; }
  // Chooses item `index` (-1 for none) and shows its text. Throws std::out_of_range for
  // another index. Runs OnChange when the choice changes.
  void SetItemIndex(int index);
  const std::string& Text() const { return text_; }

  // A person choosing the item whose text is `item`. Returns false, changing nothing, when
  // there is no such item or the box is disabled.
  bool Choose(std::string_view item);
  // A person typing a text in a kDropDown box; the item of that text, if any, becomes the
  // chosen one. Nothing in a kDropDownList box.
  void Type(std::string_view text);

  std::string DisplayText() const override { return text_; }

  Event OnChange;

 protected:
  // Up and Down choose the item before and after.
  void DefaultKeyDown(Key& key, Shift shift) override;

 private:
  std::vector<std::string> items_;
  Style style_ = Style::kDropDown;
  int item_index_ = -1;
  std::string text_;
};

}  // namespace platform::ui
