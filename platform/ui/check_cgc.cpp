// The CNPJ's own rule for the shared document check.
#include "platform/ui/check_cgc.h"

#include <array>
#include <utility>

namespace platform::ui {
namespace {

// Positions 12 and 13 are read directly, so `digits` must hold 14 characters. For 12ABC34501DE35
// the sums are 762 and 830; mod 11 they leave 3 and 5, the final "35".
bool CnpjCheckDigitsMatch(std::string_view digits) {
  static constexpr std::array<int, 12> kFirstWeights{6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
  static constexpr std::array<int, 13> kSecondWeights{5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
  return digits[12] == WeightedCheckDigit(digits, kFirstWeights) &&
         digits[13] == WeightedCheckDigit(digits, kSecondWeights);
}

constexpr DocumentRule kCnpjRule{"-./", 14, true, &CnpjCheckDigitsMatch};

}  // namespace

TCheckCGC::TCheckCGC(Component* owner, std::string name) : DocumentChecker(kCnpjRule, owner, std::move(name)) {}

}  // namespace platform::ui
