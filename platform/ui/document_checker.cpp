// The shared check of taxpayer numbers: screen, keep digits, count, compare check digits.
#include "platform/ui/document_checker.h"

namespace platform::ui {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool CheckNumber(std::string_view texto, const DocumentRule& rule) {
  std::string digits;
  // Bytes suffice: a UTF-8 sequence of a non-ASCII character never holds a digit, a
  // letter, a space or a separator, so its first byte already fails the screen.
  for (char c : texto) {
    if (IsDigit(c) || (rule.letters_in_body && c >= 'A' && c <= 'Z')) {
      digits += c;
    } else if (c != ' ' && rule.separators.find(c) == std::string_view::npos) {
      return false;
    }
  }
  if (digits.empty()) return true;
  if (digits.size() != rule.digit_count) return false;
  // The check digits themselves are always digits.
  if (!IsDigit(digits[digits.size() - 2]) || !IsDigit(digits.back())) return false;
  return rule.check_digits_match(digits);
}

}  // namespace

void DocumentChecker::SetDocumento(std::string_view documento) {
  if (documento == documento_) return;
  documento_ = std::string(documento);
  valid_ = CheckNumber(documento_, rule_);
}

char WeightedCheckDigit(std::string_view digits, std::span<const int> weights) {
  int sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) sum += (digits[i] - '0') * weights[i];
  return static_cast<char>('0' + sum % 11 % 10);
}

}  // namespace platform::ui
