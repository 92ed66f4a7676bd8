// TCheckCPF: checks an individual's taxpayer number (CPF, 11 digits) by its two check
// digits, as the remittance runs do before writing a supplier to the bank file.
#pragma once

#include "platform/ui/document_checker.h"

namespace platform::ui {

// Write the number with SetDocumento, read the result with Valid. Separators "-" and "."
// and spaces are allowed anywhere; "/" and any other character make the number invalid.
// A number with no digit is valid; otherwise it needs exactly 11 digits whose 10th and
// 11th are the check digits: the first is (d1·1 + ... + d9·9) mod 11 mod 10, the second
// (d2·1 + ... + d9·8 + first·9) mod 11 mod 10. Numbers of one repeated digit are valid.
class TCheckCPF : public DocumentChecker {
 public:
  // A member of `owner` (when given) named `name`.
  explicit TCheckCPF(Component* owner = nullptr, std::string name = {});
};

}  // namespace platform::ui
