/*
 * Turns a value held as null, integer, float, text or date into the type a caller asks for. Each
 * conversion switches on type(), returns the stored value or derives one, and goes to Refuse(),
 * which throws ConversionError, when there is no way across. Text passes through ParseNumber() on
 * its way to a number and through StrToDateTime() on its way to a date. Null is refused for
 * numbers and dates but gives an empty text.
 */
#include "platform/sys/variant.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"

namespace platform::sys {
namespace {

// The runtime's message, with the offending text when there is one.
[[noreturn]] void Refuse(Variant::Type from, Variant::Type to, const std::string* text = nullptr) {
  // Callers rely on this never returning: they end a branch or a whole function with it and need
  // no return value. Text "abc" asked for as an integer gives "Could not convert variant of type
  // (String) into type (Integer): 'abc'".
  std::string message = std::string("Could not convert variant of type (") + Variant::TypeName(from) +
                        ") into type (" + Variant::TypeName(to) + ")";
  if (text != nullptr) message += ": '" + *text + "'";
  throw ConversionError(message);
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Reads a whole decimal number: optional sign, digits, one optional "," or "." decimal
// separator, optional exponent. Returns false when any other character is present.
bool ParseNumber(std::string_view text, double& out) {
  // A copy, because the separators are rewritten in it.
  std::string s(TrimSpaces(text));
  if (s.empty()) return false;
  int separators = 0;
  for (char& c : s) {
    // Both "1,5" and "1.5" read as 1.5, but "1.234,56" has two separators and is refused: grouping
    // is not understood.
    if (c == ',') c = '.';
    if (c == '.') ++separators;
    // This list also keeps out "inf" and "nan", which from_chars would accept.
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!allowed) return false;
  }
  if (separators > 1) return false;
  // from_chars reads the same forms as strtod, but never through the C locale; it only
  // leaves a leading "+" to us.
  std::string_view number(s);
  // "+5" loses its sign here, while "+-5" keeps the "+" and so fails in from_chars instead of
  // reading as -5.
  if (number.size() > 1 && number.front() == '+' && number[1] != '-' && number[1] != '+') number.remove_prefix(1);
  const auto result = std::from_chars(number.data(), number.data() + number.size(), out);
  // The whole text must be used up: "1-2" passes the character check, but parsing stops after the
  // 1.
  return result.ec == std::errc{} && result.ptr == number.data() + number.size() && std::isfinite(out);
}

// Has one parameter, so it overloads the RoundHalfEven(value, decimals) of format.h. 2.5 gives 2
// and 3.5 gives 4.
std::int64_t RoundHalfEven(double value) {
  const double r = std::nearbyint(value);  // default rounding mode: to nearest, ties to even
  // Written as a negated range so that NaN, which fails every comparison, is refused too. The
  // limits lie just inside the 64-bit range, which keeps the cast below defined.
  if (!(r >= -9.2e18 && r <= 9.2e18)) Refuse(Variant::Type::kFloat, Variant::Type::kInteger);
  return static_cast<std::int64_t>(r);
}

}  // namespace

Variant::Variant(VariantView view) {
  // Relies on the alternatives of VariantView standing in the order of Type; changing one order
  // without the other would make std::get throw.
  switch (static_cast<Type>(view.index())) {
    case Type::kNull: break;
    case Type::kInteger: value_ = std::get<std::int64_t>(view); break;
    case Type::kFloat: value_ = std::get<double>(view); break;
    // Copies the characters, so the new Variant does not depend on the memory behind the view.
    case Type::kText: value_ = std::string(std::get<std::string_view>(view)); break;
    case Type::kDate: value_ = std::get<DateTime>(view); break;
  }
}

VariantView Variant::View() const {
  switch (type()) {
    case Type::kNull: break;
    case Type::kInteger: return std::get<std::int64_t>(value_);
    case Type::kFloat: return std::get<double>(value_);
    // Points into this Variant's own string, so the view is valid only while the Variant lives and
    // is not changed.
    case Type::kText: return std::string_view(std::get<std::string>(value_));
    case Type::kDate: return std::get<DateTime>(value_);
  }
  return {};
}

const char* Variant::TypeName(Type type) {
  switch (type) {
    case Type::kNull: return "Null";
    case Type::kInteger: return "Integer";
    case Type::kFloat: return "Double";
    case Type::kText: return "String";
    case Type::kDate: return "Date";
  }
  return "Unknown";
}

std::int64_t Variant::AsInteger() const {
  switch (type()) {
    case Type::kInteger: return std::get<std::int64_t>(value_);
    case Type::kFloat: return RoundHalfEven(std::get<double>(value_));
    // Rounds the day count, not down to the day: 10.75 days give 11, and 10.5 give 10.
    case Type::kDate: return RoundHalfEven(std::get<DateTime>(value_).days);
    case Type::kText: {
      double number = 0;
      // Text must hold a whole number: "3,0" gives 3, but "2,5" is refused, although the float 2.5
      // would be rounded to 2.
      if (ParseNumber(std::get<std::string>(value_), number) && number == std::trunc(number)) {
        return RoundHalfEven(number);
      }
      Refuse(Type::kText, Type::kInteger, &std::get<std::string>(value_));
    }
    case Type::kNull: break;
  }
  Refuse(type(), Type::kInteger);
}

double Variant::AsFloat() const {
  switch (type()) {
    // Beyond 2^53 a double cannot hold every integer: 9007199254740993 becomes 9007199254740992.
    case Type::kInteger: return static_cast<double>(std::get<std::int64_t>(value_));
    case Type::kFloat: return std::get<double>(value_);
    case Type::kDate: return std::get<DateTime>(value_).days;
    case Type::kText: {
      double number = 0;
      if (ParseNumber(std::get<std::string>(value_), number)) return number;
      Refuse(Type::kText, Type::kFloat, &std::get<std::string>(value_));
    }
    case Type::kNull: break;
  }
  Refuse(type(), Type::kFloat);
}

std::string Variant::AsText() const {
  switch (type()) {
    case Type::kNull: return {};
    case Type::kInteger: return std::to_string(std::get<std::int64_t>(value_));
    // Written with a decimal comma, 1234.5 as "1234,5", which ParseNumber() can read back.
    case Type::kFloat: return FloatToStr(std::get<double>(value_));
    case Type::kText: return std::get<std::string>(value_);
    case Type::kDate: return DateTimeToStr(std::get<DateTime>(value_));
  }
  return {};
}

DateTime Variant::AsDate() const {
  switch (type()) {
    case Type::kDate: return std::get<DateTime>(value_);
    case Type::kInteger:
    // The number is taken as a count of days, the reverse of what AsFloat() gives for a date.
    case Type::kFloat: return DateTime(AsFloat());
    case Type::kText:
      try {
        return StrToDateTime(std::get<std::string>(value_));
      } catch (const ConversionError&) {
        // Replaces the parser's own error, so a failed conversion from text reads the same for
        // dates as for numbers.
        Refuse(Type::kText, Type::kDate, &std::get<std::string>(value_));
      }
    case Type::kNull: break;
  }
  Refuse(type(), Type::kDate);
}

}  // namespace platform::sys
