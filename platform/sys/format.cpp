/*
 * Formats, rounds and parses numbers, with a comma as the decimal separator in text. Rounding
 * works on a string of 15 significant decimal digits instead of on the binary value, so 1.005 is a
 * true half and becomes 1.01. ScaledDigits does that rounding for masks, cents and the public
 * rounding functions alike; FloatToStr lays out the same 15 digits without a further rounding. The
 * parsers check the shape of the text themselves and refuse it with ConversionError.
 */
#include "platform/sys/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/sys/errors.h"

namespace platform::sys {
namespace {

// Significant digits a double always carries through a decimal round trip.
constexpr int kSignificantDigits = 15;
constexpr int kMaxDecimals = 20;

enum class Rounding { kHalfAwayFromZero, kHalfEven };

// A non-negative value as decimal digits: value = 0.digits x 10^point.
struct Decimal {
  std::string digits;  // kSignificantDigits digits, the first one not zero
  int point = 0;
};

// REQUIRES: magnitude finite and > 0.
Decimal ToDecimal(double magnitude) {
  // "d.dddddddddddddde+XX": to_chars ignores the locale, unlike printf.
  char buffer[64];
  // The precision counts digits after the point, hence one less than the total. The longest result
  // is far shorter than the buffer, so the error code needs no check.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                    kSignificantDigits - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  Decimal d;
  d.digits.reserve(kSignificantDigits);
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') d.digits += text[i];
  }
  int exponent = 0;
  std::string_view exponent_text = text.substr(e + 1);
  // from_chars does not accept a leading plus sign.
  if (!exponent_text.empty() && exponent_text.front() == '+') exponent_text.remove_prefix(1);
  std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
  // Scientific form has one digit before the point and Decimal has none: 1234.5 prints as
  // 1.2345e+03, so its point is 4.
  d.point = exponent + 1;
  return d;
}

// Adds one to a decimal digit string ("" counts as 0).
void Increment(std::string& digits) {
  // Carries leftwards through nines: "199" becomes "200". When all digits are nines, or there are
  // none, the loop ends and a new leading 1 is inserted: "99" becomes "100".
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The digits of round(magnitude x 10^decimals), without leading zeros ("0" for zero).
// REQUIRES: magnitude finite and >= 0; 0 <= decimals <= kMaxDecimals.
std::string ScaledDigits(double magnitude, int decimals, Rounding rounding) {
  if (magnitude == 0) return "0";
  const Decimal d = ToDecimal(magnitude);
  const int size = static_cast<int>(d.digits.size());
  // For 1.005 at two decimals the point is 1, so 3 digits are kept: "100" stays, the first dropped
  // digit is 5, and rounding away from zero gives "101".
  const int keep = d.point + decimals;  // how many of d.digits stay before the rounding point
  std::string out;
  if (keep >= size) {
    // The rounding point lies beyond the 15 known digits, so nothing is rounded and zeros fill the
    // places up to it.
    out = d.digits + std::string(static_cast<std::size_t>(keep - size), '0');
  } else if (keep >= 0) {
    out = d.digits.substr(0, static_cast<std::size_t>(keep));
    const char first_dropped = d.digits[static_cast<std::size_t>(keep)];
    const bool exact_half =
        first_dropped == '5' && std::all_of(d.digits.begin() + keep + 1, d.digits.end(), [](char c) { return c == '0'; });
    bool up = first_dropped >= '5';
    if (exact_half && rounding == Rounding::kHalfEven) {
      // With no digit kept, the last place counts as an even zero: 0.5 to no decimals gives 0
      // here, but 1 when rounding away from zero.
      up = !out.empty() && (out.back() - '0') % 2 == 1;
    }
    if (up) Increment(out);
  }
  // keep < 0: the value is below a tenth of the last place and rounds to zero.
  const std::size_t first = out.find_first_not_of('0');
  // `out` is empty when nothing was kept or carried; it becomes "0", the text FormatFloat tests
  // before writing a minus sign.
  return first == std::string::npos ? "0" : out.substr(first);
}

double RoundDecimal(double value, int decimals, Rounding rounding) {
  if (decimals < 0 || decimals > kMaxDecimals) {
    throw std::invalid_argument("rounding to " + std::to_string(decimals) + " decimals");
  }
  if (!std::isfinite(value)) return value;
  // Reading "101e-2" back gives the double nearest to 1.01, without the extra error that scaling
  // by a power of ten could add.
  const std::string text = ScaledDigits(std::fabs(value), decimals, rounding) + "e-" + std::to_string(decimals);
  double result = 0;
  std::from_chars(text.data(), text.data() + text.size(), result);
  // The sign survives a result of zero: -0.001 to two decimals returns -0.0.
  return std::signbit(value) ? -result : result;
}

std::string NonFinite(double value) {
  // NaN has to be tested first: it compares false with 0 and would otherwise come out as "INF".
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// Inserts "." between groups of three digits, counted from the right.
std::string Grouped(const std::string& digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // The index test prevents a leading point: "123" stays whole, and "1234567" becomes
    // "1.234.567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out;
}

// The parts of a mask that FormatFloat needs. "#,##0.00" yields one integer digit, two decimals
// both as minimum and maximum, and grouping.
struct Mask {
  std::string prefix;
  std::string suffix;
  int min_integer_digits = 0;  // placeholders from the first integer "0" to the point
  int min_decimals = 0;        // placeholders after the point up to the last "0"
  int max_decimals = 0;        // placeholders after the point
  bool grouping = false;
};

Mask ParseMask(std::string_view text) {
  Mask mask;
  bool in_number = false;  // a placeholder or the point has been seen
  bool after_point = false;
  bool integer_zero_seen = false;
  // Once the number has begun, literals go to the suffix even between placeholders: "0-0" renders
  // 12 as "12-".
  auto literal = [&](std::string_view s) { (in_number ? mask.suffix : mask.prefix) += s; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '0':
      case '#':
        in_number = true;
        if (after_point) {
          ++mask.max_decimals;
          // The last "0" sets the minimum, counting any "#" before it: "0.0#" needs one decimal
          // and "0.#0" needs two.
          if (c == '0') mask.min_decimals = mask.max_decimals;
        } else {
          // From the first "0" on, "#" also counts as a required digit, so "0#" pads to two
          // digits.
          integer_zero_seen = integer_zero_seen || c == '0';
          if (integer_zero_seen) ++mask.min_integer_digits;
        }
        break;
      case '.':
        in_number = true;
        after_point = true;  // a second point is ignored, as the runtime does
        break;
      case ',':
        // Only the presence of a comma matters; its position is not kept and groups are of three.
        mask.grouping = true;
        break;
      case '\'':
      case '"': {
        const std::size_t close = text.find(c, i + 1);
        // An unclosed quote takes the rest of the mask as literal text. Otherwise `i` is left on
        // the closing quote, which the loop then steps over.
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        literal(text.substr(i + 1, end - i - 1));
        i = end;
        break;
      }
      case ';':
        throw std::invalid_argument("format mask with sections: " + std::string(text));
      case 'E':
      case 'e':
        // Without a sign after it, the letter is an ordinary literal.
        if (i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-')) {
          throw std::invalid_argument("format mask with an exponent: " + std::string(text));
        }
        literal(text.substr(i, 1));
        break;
      default:
        literal(text.substr(i, 1));
        break;
    }
  }
  if (mask.max_decimals > kMaxDecimals) {
    throw std::invalid_argument("format mask with more than 20 decimals: " + std::string(text));
  }
  return mask;
}

[[noreturn]] void NotAFloat(std::string_view text) {
  throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
}

[[noreturn]] void NotAnInteger(std::string_view text) {
  throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatFloat(std::string_view mask_text, double value) {
  if (mask_text.empty()) return FloatToStr(value);
  // Parsed before the value is looked at, so a mask that is refused throws for infinities and NaN
  // too.
  const Mask mask = ParseMask(mask_text);
  if (!std::isfinite(value)) return NonFinite(value);

  // The number is rounded as a whole so that a carry can reach the integer part: 9.999 under
  // "0.00" gives "1000", which splits into "10" and "00".
  const std::string scaled = ScaledDigits(std::fabs(value), mask.max_decimals, Rounding::kHalfAwayFromZero);
  // A negative value that rounds to zero loses its sign: -0.001 under "0.00" prints "0,00".
  const bool negative = value < 0 && scaled != "0";

  // Split the scaled digits into integer and decimal digits.
  const std::size_t decimals = static_cast<std::size_t>(mask.max_decimals);
  std::string integer;
  std::string fraction;
  if (scaled.size() > decimals) {
    integer = scaled.substr(0, scaled.size() - decimals);
    fraction = scaled.substr(scaled.size() - decimals);
  } else {
    // Restores zeros that ScaledDigits leaves out: 0.05 at two decimals arrives as "5" and becomes
    // "05".
    fraction = std::string(decimals - scaled.size(), '0') + scaled;
  }
  // A zero integer part is shown only if the mask asks for it, so 0 under "#" gives an empty text.
  if (integer == "0") integer.clear();
  if (integer.size() < static_cast<std::size_t>(mask.min_integer_digits)) {
    integer.insert(0, static_cast<std::size_t>(mask.min_integer_digits) - integer.size(), '0');
  }
  while (fraction.size() > static_cast<std::size_t>(mask.min_decimals) && fraction.back() == '0') {
    fraction.pop_back();
  }

  // The sign goes before the literal prefix, not next to the digits.
  std::string out = negative ? "-" : "";
  out += mask.prefix;
  out += mask.grouping ? Grouped(integer) : integer;
  if (!fraction.empty()) out += "," + fraction;
  out += mask.suffix;
  return out;
}

std::string FormatCurrency(double value) {
  // Formats the magnitude so that the sign can stand before the currency symbol: -1234.5 gives
  // "-R$ 1.234,50", and -0.004 gives "R$ 0,00".
  const std::string amount = FormatFloat("#,##0.00", std::fabs(value));
  const bool negative = value < 0 && amount != "0,00";
  return (negative ? "-R$ " : "R$ ") + amount;
}

std::string FloatToStr(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return "0";
  Decimal d = ToDecimal(std::fabs(value));
  // The first digit is never zero, so at least one digit remains.
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  const int exponent = d.point - 1;
  const int size = static_cast<int>(d.digits.size());
  std::string out = value < 0 ? "-" : "";
  // Plain notation covers exponents from -5 to 14: 0.00001 prints as "0,00001", 0.000001 as "1E-6"
  // and 1e15 as "1E15".
  if (exponent >= kSignificantDigits || exponent < -5) {
    out += d.digits.front();
    if (size > 1) out += "," + d.digits.substr(1);
    out += "E" + std::to_string(exponent);
  } else if (d.point <= 0) {
    out += "0," + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
  } else if (d.point >= size) {
    out += d.digits + std::string(static_cast<std::size_t>(d.point - size), '0');
  } else {
    out += d.digits.substr(0, static_cast<std::size_t>(d.point)) + "," +
           d.digits.substr(static_cast<std::size_t>(d.point));
  }
  return out;
}

double RoundHalfAwayFromZero(double value, int decimals) {
  return RoundDecimal(value, decimals, Rounding::kHalfAwayFromZero);
}

double RoundHalfEven(double value, int decimals) { return RoundDecimal(value, decimals, Rounding::kHalfEven); }

std::int64_t AmountInCents(double value) {
  if (!std::isfinite(value)) {
    throw ConversionError("Amount " + FloatToStr(value) + " cannot be written in cents");
  }
  const std::string cents = ScaledDigits(std::fabs(value), 2, Rounding::kHalfAwayFromZero);
  std::int64_t magnitude = 0;
  const auto result = std::from_chars(cents.data(), cents.data() + cents.size(), magnitude);
  // Reached when the cents do not fit 64 bits: 1e17 would need 1e19, above the limit of about
  // 9.22e18.
  if (result.ec != std::errc{}) {
    throw ConversionError("Amount " + FloatToStr(value) + " cannot be written in cents");
  }
  return value < 0 ? -magnitude : magnitude;
}

double StrToFloat(std::string_view text) {
  std::string_view s = text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);

  // Checks the shape, and rewrites it for from_chars: "," as ".", no "+".
  std::string number;
  // Only the comma is a decimal separator and grouping is not read, so "1.234,56" is refused.
  // Digits may be absent on one side of the comma: ",5" and "5," both pass.
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') number += '-';
    ++i;
  }
  std::size_t mantissa_digits = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i, ++mantissa_digits) number += s[i];
  if (i < s.size() && s[i] == ',') {
    number += '.';
    for (++i; i < s.size() && IsDigit(s[i]); ++i, ++mantissa_digits) number += s[i];
  }
  // Refuses an empty text, a lone sign or comma, and also "INF" and "NAN", which FloatToStr can
  // write.
  if (mantissa_digits == 0) NotAFloat(text);
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    number += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      if (s[i] == '-') number += '-';
      ++i;
    }
    std::size_t exponent_digits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++exponent_digits) number += s[i];
    if (exponent_digits == 0) NotAFloat(text);
  }
  if (i != s.size()) NotAFloat(text);

  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  // A well-formed text can still fail here, such as "1e999", which exceeds the range of a double.
  if (result.ec != std::errc{} || !std::isfinite(value)) NotAFloat(text);
  return value;
}

std::int64_t StrToInt64(std::string_view text) {
  std::string_view s = text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Trailing spaces were not removed, so "12 " is refused here although StrToFloat accepts it.
  if (s.empty() || !std::all_of(s.begin(), s.end(), IsDigit)) NotAnInteger(text);
  // Accumulates negatively so that the most negative value fits too.
  std::int64_t value = 0;
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  for (char c : s) {
    const int digit = c - '0';
    // Tests before multiplying, because signed overflow is undefined. Division truncates toward
    // zero, which makes the bound exact: after 922337203685477580 a final 8 still fits and a 9
    // does not.
    if (value < (kMin + digit) / 10) NotAnInteger(text);
    value = value * 10 - digit;
  }
  if (!negative) {
    // The minimum has no positive counterpart, so 9223372036854775808 is accepted only with a
    // minus sign.
    if (value == kMin) NotAnInteger(text);
    value = -value;
  }
  return value;
}

int StrToInt(std::string_view text) {
  const std::int64_t value = StrToInt64(text);
  // A number too large for int gets the same message as a text that is no number.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) NotAnInteger(text);
  return static_cast<int>(value);
}

}  // namespace platform::sys
