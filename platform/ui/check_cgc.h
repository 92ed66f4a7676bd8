// TCheckCGC: checks a company's taxpayer number (CNPJ: 14 digits, or since July 2026 12
// characters 0-9/A-Z and 2 check digits) by its two check digits, as the remittance runs
// do before writing a supplier to the bank file.
#pragma once

#include "platform/ui/document_checker.h"

namespace platform::ui {

// Write the number with SetDocumento, read the result with Valid. Separators "-", "."
// and "/" and spaces are allowed anywhere; any other character makes the number invalid.
// A number with no digit and no letter is valid; otherwise it needs exactly 14 characters,
// upper-case letters allowed among the first 12 (lower case is refused), whose 13th and
// 14th are the check digits: the first is Σ(d1..d12 · 6,7,8,9,2,3,4,5,6,7,8,9) mod 11
// mod 10, the second Σ(d1..d13 · 5,6,7,8,9,2,3,4,5,6,7,8,9) mod 11 mod 10, taken over
// the 13th digit as typed (not the computed first check digit); each character weighs its
// ASCII code minus 48, so "A" is 17 and "Z" 42, and a numeric CNPJ keeps its result.
// 12.ABC.345/01DE-35 is valid.
class TCheckCGC : public DocumentChecker {
 public:
  // A member of `owner` (when given) named `name`.
  explicit TCheckCGC(Component* owner = nullptr, std::string name = {});
};

}  // namespace platform::ui
