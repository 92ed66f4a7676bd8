// The CPF's own rule for the shared document check.
#include "platform/ui/check_cpf.h"

#include <array>
#include <utility>
#include <string>

namespace platform::ui {
namespace {

bool CpfCheckDigitsMatch(std::string_view digits) {
  static constexpr std::array<int, 9> kWeights{1, 2, 3, 4, 5, 6, 7, 8, 9};
  const char first = WeightedCheckDigit(digits, kWeights);
  // The second digit runs over d2..d9 followed by the computed first digit.
  const std::string shifted = std::string(digits.substr(1, 8)) + first;
  const char second = WeightedCheckDigit(shifted, kWeights);
  return digits[9] == first && digits[10] == second;
}

constexpr DocumentRule kCpfRule{"-.", 11, false, &CpfCheckDigitsMatch};

}  // namespace

TCheckCPF::TCheckCPF(Component* owner, std::string name) : DocumentChecker(kCpfRule, owner, std::move(name)) {}

}  // namespace platform::ui
