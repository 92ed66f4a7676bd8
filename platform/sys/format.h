// Numbers as Brazilians write them: "," before the decimals and "." between thousands
// ("1.234,56", "R$ 1.234,56"), the runtime's format masks, the two rounding rules the
// system uses, and the reading of numbers typed or stored as text.
//
// Every rounding here works on the decimal value a person would read, not on the binary
// double: a double is first taken to 15 significant digits (the most a double always keeps
// exactly), then rounded as a decimal. So 1.005 rounds to 1,01 and 2.675 to 2,68, as on
// paper, although neither is exactly representable in binary. Amounts therefore carry at
// most 15 significant digits (cents of up to 9.999.999.999.999,99).
//
// Dates are rendered by date_format.h; this file is only about numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::sys {

// Renders `value` through a format mask of the runtime. In the mask "0" is a digit that is
// always written, "#" a digit written only when significant, "." the decimal point and ","
// (anywhere in the mask) asks for thousands grouping. The output uses "," before the
// decimals and "." between groups of three digits. The value is rounded half away from
// zero to the number of placeholders after the point; decimals beyond the last "0" are
// dropped when they are zero, and the "," goes with them when no decimal is left. Integer
// digits are never cut: "000" renders 12345 as "12345". A negative value gets a leading
// "-", unless it rounds to zero. Other characters before the first placeholder are copied
// in front of the number, the rest after it; text in single or double quotes is copied
// without its quotes. An empty mask renders as FloatToStr. NaN and infinities render as
// "NAN", "INF" and "-INF".
//
//   FormatFloat("###,##0.00", 1234.56)  -> "1.234,56"
//   FormatFloat("0000000000", 123)      -> "0000000123"
//   FormatFloat("0.00", 0.125)          -> "0,13"
//
// REQUIRES: one section (no ";") and no exponent ("E+", "E-"); std::invalid_argument
// otherwise. At most 20 placeholders after the point.
std::string FormatFloat(std::string_view mask, double value);

// The amount in reais with its symbol and two decimals: "R$ 1.234,56", "-R$ 1.234,56",
// "R$ 0,00". Rounds half away from zero like FormatFloat.
std::string FormatCurrency(double value);

// The runtime's general rendering of a number with up to 15 significant digits, in
// Brazilian style, without grouping: 1234.5 -> "1234,5", 0.1 -> "0,1", 3 -> "3". Values of
// 1e15 or more, or below 0.00001, use an exponent: 1e20 -> "1E20", 0.000001 -> "1E-6".
std::string FloatToStr(double value);

// `value` rounded to `decimals` places after the point, half away from zero:
// 2.675 -> 2.68, -0.125 -> -0.13. The result is the double nearest to the rounded decimal.
// REQUIRES: 0 <= decimals <= 20 (std::invalid_argument otherwise). NaN and infinities are
// returned unchanged.
double RoundHalfAwayFromZero(double value, int decimals);

// `value` rounded to `decimals` places after the point, halves to the even neighbour
// (banker's rounding), also judged on the decimal value: 0.125 -> 0.12, 0.135 -> 0.14,
// 2.5 with 0 decimals -> 2. For the places where the system says halves go to the even
// neighbour; everything else rounds half away from zero.
// REQUIRES: 0 <= decimals <= 20 (std::invalid_argument otherwise). NaN and infinities are
// returned unchanged.
double RoundHalfEven(double value, int decimals);

// The amount as whole cents, rounded half away from zero: 1234.56 -> 123456,
// 1.005 -> 101, -0.005 -> -1. The one routine every bank layout uses to turn an amount
// into the digits of a field. Throws ConversionError when the value is NaN, infinite or
// too large for 64 bits.
std::int64_t AmountInCents(double value);

// Reads a number written the Brazilian way: optional surrounding spaces, optional sign,
// digits with at most one "," before the decimals, optional exponent ("1,5E3"). A "." is
// not accepted (no grouping, no point), as the runtime refuses it with "," as the decimal
// separator. Throws ConversionError "'abc' is not a valid floating point value".
double StrToFloat(std::string_view text);

// Reads a whole number: optional leading spaces, optional sign, decimal digits, nothing
// after them. Throws ConversionError "'abc' is not a valid integer value", also when the
// number does not fit: StrToInt takes the runtime's 32-bit range, StrToInt64 64 bits.
int StrToInt(std::string_view text);
std::int64_t StrToInt64(std::string_view text);

}  // namespace platform::sys
