// The steps the CNPJ and CPF checker components share: the `Documento`/`Valid` pair, the
// character screen, the digit count and the weighted check-digit sum. Each checker supplies only
// its separators, its length and how its two check digits are computed. They are
// components of the host's confirmation window that the library uses, hence platform types.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <string_view>

#include "platform/ui/component.h"

namespace platform::ui {

// What sets one kind of taxpayer number apart from the other.
struct DocumentRule {
  std::string_view separators;  // characters allowed besides digits and spaces
  std::size_t digit_count;      // characters a number must have, check digits included
  // True when the letters "A".."Z" may stand in the number's body (every position but the
  // last two, which stay digits): the alphanumeric CNPJ. A letter counts as its ASCII code
  // minus 48 ("A" 17 .. "Z" 42), so a body of digits weighs what it always did.
  bool letters_in_body;
  // True when the last two of `digits` (exactly `digit_count` characters: "0".."9", and
  // "A".."Z" in the body when the kind allows letters) are the two check digits the kind
  // computes from the others.
  bool (*check_digits_match)(std::string_view digits);
};

// Holds a number as typed and the result of its check. Starts with an empty `Documento`
// and `Valid` true. A non-visual component: a form that holds one finds it by its name.
// Not thread-safe; never throws on any text.
class DocumentChecker : public Component {
 public:
  DocumentChecker(const DocumentRule& rule, Component* owner, std::string name)
      : Component(owner, std::move(name)), rule_(rule) {}

  // The number last written, as typed.
  const std::string& Documento() const { return documento_; }
  // Writing the text already held (exact byte comparison) changes nothing, so `Valid`
  // keeps its value; any other text is stored and checked.
  void SetDocumento(std::string_view documento);
  // Result of the last check: false when the text holds a character other than a digit,
  // a space, an allowed separator or (where the kind allows them) an upper-case letter of
  // the body, or when its count of digits and letters is wrong, or when a check digit
  // differs; true for a text with no digit and no letter at all.
  bool Valid() const { return valid_; }
  // Sets the result without running a check, as the host's form does when it restores
  // the component with Valid true. The next SetDocumento of a different text overrides it.
  void SetValid(bool valid) { valid_ = valid; }

 private:
  DocumentRule rule_;
  std::string documento_;
  bool valid_ = true;
};

// (Σ value(digits[i])·weights[i]) mod 11, then mod 10, as a digit character: a remainder
// of 10 gives '0'. A character's value is its ASCII code minus 48: "0".."9" are 0..9,
// "A".."Z" are 17..42. REQUIRES: `digits` holds at least `weights.size()` characters
// "0".."9" or "A".."Z".
char WeightedCheckDigit(std::string_view digits, std::span<const int> weights);

}  // namespace platform::ui
