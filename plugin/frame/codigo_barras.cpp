/*
 * Computes the check digit in one pass from the right over a text first brought to exactly 44
 * characters, so short or long input never reads out of bounds.
 */
#include "plugin/frame/codigo_barras.h"

#include <string>

namespace kelto {
namespace {

constexpr std::size_t kBarcodeLength = 44;
constexpr std::size_t kCheckDigitPosition = 5;  // 1-based

// The runtime's trim: every character up to and including the space, at both ends.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

int DigitoGeralCodigoBarras(std::string_view codigo_barras) {
  std::string digits(Trim(codigo_barras).substr(0, kBarcodeLength));
  digits.resize(kBarcodeLength, '0');
  int sum = 0;
  int weight = 2;
  for (std::size_t position = kBarcodeLength; position >= 1; --position) {
    // The skipped place uses up no weight: position 6 has weight 8 and position 4 goes on with 9.
    if (position == kCheckDigitPosition) continue;
    const char c = digits[position - 1];
    const int digit = c >= '0' && c <= '9' ? c - '0' : 0;
    sum += digit * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int r = sum % 11;
  // Remainders 0 and 1 would give 11 and 10, which are not single digits. A sum of 2 gives 11 - 2
  // = 9.
  return r == 0 || r == 1 || r == 10 ? 1 : 11 - r;
}

}  // namespace kelto
