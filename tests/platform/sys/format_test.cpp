/*
 * Checks how numbers become text and text becomes numbers, with a comma as decimal separator and a
 * dot between thousands. Masks, currency, rounding and cents share one rule: a half is judged on
 * the decimal value, not on the binary one stored just beside it. Halves go away from zero, except
 * in RoundHalfEven. Text that cannot be converted, or an amount that does not fit, throws
 * ConversionError, while an unsupported mask or a negative number of decimals throws
 * std::invalid_argument. The parsing tests also fix the exact wording of the messages.
 */
#include "platform/sys/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/sys/errors.h"

namespace platform::sys {
namespace {

// Several halves below are not exact in binary: 1.005 is stored as 1.00499999999999989...,
// 2.675 as 2.67499999999999982..., 4.015 as 4.01499999999999968...; rounding value*100
// would give 1,00, 2,67 and 4,01. The decimal value a person typed must win.
struct MaskCase {
  const char* mask;
  // The value is given as a literal or a computed double, so each row carries whatever binary
  // error a caller's value would have.
  double value;
  const char* want;
  const char* why;
};

TEST(FormatFloat, MasksOfTheSystem) {
  // In a mask "," asks for grouping and "." marks the decimals, the reverse of what is written
  // out: "###,##0.00" turns 1234.56 into 1.234,56. Rounding comes before grouping and before the
  // sign: 999.995 first becomes 1000.00 and only then gets its dot, and -0.001 becomes zero and so
  // loses its minus.
  const MaskCase cases[] = {
      {"0.00", 1.005, "1,01", "binary below the half, decimal half: rounds up"},
      {"0.00", 2.675, "2,68", "binary below the half, decimal half: rounds up"},
      {"0.00", 0.125, "0,13", "exact binary half goes away from zero, not to even"},
      {"0.00", 1234.5, "1234,50", "no \",\" in the mask: no grouping"},
      {"0.00", -1.005, "-1,01", "negative half goes away from zero"},
      {"0.00", 0, "0,00", "zero keeps its decimals"},
      {"0.00", -0.001, "0,00", "a negative that rounds to zero has no sign"},
      {"0.00", 1.1 * 1.15, "1,27", "a product meant as 1,265 rounds as 1,265"},
      {"###,##0.00", 1234.56, "1.234,56", "one thousands dot"},
      {"###,##0.00", 0.5, "0,50", "the \"0\" before the point always shows"},
      {"###,##0.00", 999.995, "1.000,00", "the half-cent carry reaches a new group"},
      {"###,##0.00", -1234.565, "-1.234,57", "negative grouped half"},
      {"###,##0.00", 0.005, "0,01", "half a cent is a cent"},
      {"###,##0.00", 0.0049, "0,00", "below half a cent"},
      {"#,###,##0.00", 1234567.891, "1.234.567,89", "two dots"},
      {"#,###,##0.00", 0.015, "0,02", "half up, odd cent below"},
      {"#,###,##0.00", 100, "100,00", "no dot under a thousand"},
      {"###,###,##0.00", 123456789.125, "123.456.789,13", "exact binary half on a big amount"},
      {"###,###,##0.00", 1000000, "1.000.000,00", "whole millions"},
      {",0.00", 1234.5, "1.234,50", "a leading \",\" only asks for grouping"},
      {",0.00", 4.015, "4,02", "decimal half on a value that value*100 rounds down"},
      {",0.00", 1234567.895, "1.234.567,90", "half with a carry into the units"},
      {"0000000000", 123, "0000000123", "zero fill to ten digits"},
      {"0000000000", 123.5, "0000000124", "no point: rounds to a whole, half away"},
      {"0000000000", 122.5, "0000000123", "not to the even neighbour"},
      {"0000000000", 12345678901.0, "12345678901", "wider than the mask: not cut"},
      {"0000000000", -5, "-0000000005", "sign before the fill"},
      {"000", 7, "007", "three-digit fill"},
      {"000", 0.5, "001", "half of one rounds to one"},
      {"000", 1234, "1234", "not cut"},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(FormatFloat(c.mask, c.value), c.want) << c.mask << " " << c.value << ": " << c.why;
  }
}

TEST(FormatFloat, OptionalDigitsAndLiterals) {
  // A "0" forces a digit, while a "#" writes one only if it is significant. Both count as places
  // for the rounding, which comes first: under "0.0#" 1.255 is rounded to two places and gives
  // 1,26, while 1.5 becomes 1.50 and then drops its last zero.
  const MaskCase cases[] = {
      {"#.##", 0, "", "nothing significant, nothing written"},
      {"#.##", 0.5, ",5", "no integer zero, trailing decimal zero dropped"},
      {"#.##", 1234, "1234", "no decimals left: no comma"},
      {"0.0#", 1.5, "1,5", "optional second decimal dropped when zero"},
      {"0.0#", 1.255, "1,26", "rounded to the optional places"},
      {"0.0#", 1, "1,0", "the required decimal stays"},
      {"0", -0.5, "-1", "half away from zero below zero"},
      {"R$ #,##0.00", 1234.56, "R$ 1.234,56", "text before the number"},
      {"0.00 'kg'", 1.5, "1,50 kg", "quoted text after the number"},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(FormatFloat(c.mask, c.value), c.want) << c.mask << " " << c.value << ": " << c.why;
  }
}

TEST(FormatFloat, EdgesOfTheInput) {
  EXPECT_EQ(FormatFloat("", 1234.5), "1234,5");  // empty mask: general format
  // Values that are not finite come back as words whatever the mask, without an exception.
  // AmountInCents refuses the same values.
  EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
  // The whole part has 21 digits, more than a 64-bit integer holds, so the digits cannot be taken
  // from such an integer.
  EXPECT_EQ(FormatFloat("0.00", 1e20), "100000000000000000000,00");  // no exponent
  EXPECT_THROW(FormatFloat("0.00;(0.00)", 1), std::invalid_argument);  // sections are not supported
  EXPECT_THROW(FormatFloat("0.00E+00", 1), std::invalid_argument);     // nor exponents
}

TEST(FormatCurrency, Reais) {
  struct Case {
    double value;
    const char* want;
    const char* why;
  };
  // The sign is settled after rounding: -0.004 is already 0.00 by then and gets no minus.
  const Case cases[] = {
      {1234.56, "R$ 1.234,56", "symbol, space, grouped amount"},
      {-1234.56, "-R$ 1.234,56", "the sign goes before the symbol"},
      {0, "R$ 0,00", "zero"},
      {0.005, "R$ 0,01", "half a cent rounds up"},
      {-0.004, "R$ 0,00", "a negative that rounds to zero has no sign"},
      {1000000, "R$ 1.000.000,00", "millions"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatCurrency(c.value), c.want) << c.why;
}

TEST(FormatRounding, HalfEvenAndHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    double half_even;
    double half_away;
    const char* why;
  };
  // The two columns differ only on a tie whose lower neighbour is even. 0.125 lies between 0.12
  // and 0.13, so half-even keeps 0.12 and the other goes to 0.13; for 2.675 the even neighbour is
  // 2.68, which is also the one away from zero.
  const Case cases[] = {
      {0.125, 2, 0.12, 0.13, "exact binary half: even neighbour is 2"},
      {0.135, 2, 0.14, 0.14, "decimal half: even neighbour is 4"},
      {1.005, 2, 1.00, 1.01, "stored below the half, judged as the decimal half"},
      {2.675, 2, 2.68, 2.68, "stored below the half; 8 is even"},
      {2.665, 2, 2.66, 2.67, "6 is even"},
      {0.1251, 2, 0.13, 0.13, "above the half: no tie"},
      {2.5, 0, 2, 3, "whole numbers"},
      {3.5, 0, 4, 4, "whole numbers, odd below"},
      {-2.5, 0, -2, -3, "negative halves mirror the positive ones"},
      {-0.125, 2, -0.12, -0.13, "negative cents"},
      {1234.5678, 3, 1234.568, 1234.568, "three places"},
      {7, 2, 7, 7, "nothing to round"},
  };
  for (const Case& c : cases) {
    // The comparison is exact: the result must be the very double that the literal stands for, so
    // a rounding that leaves a stray last bit fails.
    EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.half_even) << c.value << ": " << c.why;
    EXPECT_EQ(RoundHalfAwayFromZero(c.value, c.decimals), c.half_away) << c.value << ": " << c.why;
  }
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<double>::quiet_NaN(), 2)));
  // Negative places, which would mean rounding to tens or hundreds, are refused.
  EXPECT_THROW(RoundHalfEven(1, -1), std::invalid_argument);
}

TEST(FormatAmountInCents, WholeCentsHalfAwayFromZero) {
  struct Case {
    double value;
    std::int64_t want;
    const char* why;
  };
  // The largest row gives 999999999999999 cents, still below 2^53, so a double can hold that count
  // exactly.
  const Case cases[] = {
      {1234.56, 123456, "ordinary amount"},
      {19.99, 1999, "19.99*100 is 1998.9999999999998 in binary; truncating would lose a cent"},
      {1.005, 101, "decimal half rounds up"},
      {0.125, 13, "exact binary half rounds up, not to even"},
      {0.0049, 0, "below half a cent"},
      {-0.005, -1, "negative half away from zero"},
      {0, 0, "zero"},
      {9999999999999.99, 999999999999999, "largest amount with 15 significant digits"},
  };
  for (const Case& c : cases) EXPECT_EQ(AmountInCents(c.value), c.want) << c.value << ": " << c.why;

  EXPECT_THROW(AmountInCents(1e20), ConversionError);  // 1e22 cents do not fit 64 bits
  // An integer has no way to show NaN or infinity, so these throw instead of yielding some number.
  EXPECT_THROW(AmountInCents(std::numeric_limits<double>::quiet_NaN()), ConversionError);
  EXPECT_THROW(AmountInCents(std::numeric_limits<double>::infinity()), ConversionError);
}

TEST(FormatFloatToStr, GeneralFormat) {
  struct Case {
    double value;
    const char* want;
    const char* why;
  };
  // 0.1 + 0.2 needs 17 digits to show its error, and at 15 it reads 0,3. The exponent has no plus
  // sign and no zero fill: 1E15, 1E-6.
  const Case cases[] = {
      {1234.5, "1234,5", "decimal comma, no grouping"},
      {3, "3", "whole numbers have no comma"},
      {-2.25, "-2,25", "negative"},
      {0.1 + 0.2, "0,3", "15 significant digits hide the binary error"},
      {123456789012345.0, "123456789012345", "15 digits still fixed"},
      {1e15, "1E15", "16 digits switch to the exponent"},
      {0.00001, "0,00001", "smallest fixed value"},
      {0.000001, "1E-6", "below it, the exponent"},
      {1.5e-7, "1,5E-7", "exponent with decimals"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), c.want) << c.why;
}

// Runs the conversion and returns the text of its ConversionError, so that one comparison checks
// both the refusal and the wording. An exception of another type passes through and fails the
// test.
template <typename F>
std::string ConversionMessage(F convert) {
  try {
    convert();
  } catch (const ConversionError& e) {
    return e.what();
  }
  // Expected messages start with a quote mark, so this marker cannot match one, and a conversion
  // that wrongly succeeds is reported.
  return "(converted)";
}

TEST(FormatParse, StrToFloat) {
  struct Case {
    const char* text;
    double want;
    const char* why;
  };
  const Case cases[] = {
      {"1,5", 1.5, "decimal comma"},
      {" -2,25 ", -2.25, "surrounding spaces and sign"},
      {"+10", 10, "plus sign, no decimals"},
      {",5", 0.5, "no integer digit"},
      {"1,5E3", 1500, "exponent"},
      {"2e-2", 0.02, "lower-case exponent with sign"},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToFloat(c.text), c.want) << c.text << ": " << c.why;

  // Grouped output does not read back: FormatFloat writes 1234.56 as "1.234,56" under a grouping
  // mask, and StrToFloat refuses that text.
  const char* const refused[] = {
      "abc",       // letters
      "",          // empty
      "1.5",       // a point is not the decimal separator here
      "1.234,56",  // nor a thousands separator
      "1,2,3",     // two commas
      "1E",        // exponent without digits
      "--1",       // two signs
      "1 5",       // space inside
      "1E999",     // out of range
  };
  for (const char* text : refused) {
    // The message quotes the text exactly as it was passed in.
    EXPECT_EQ(ConversionMessage([&] { StrToFloat(text); }),
              "'" + std::string(text) + "' is not a valid floating point value");
  }
}

TEST(FormatParse, StrToInt) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt("  -7"), -7);  // leading spaces are skipped
  EXPECT_EQ(StrToInt("+3"), 3);
  EXPECT_EQ(StrToInt("007"), 7);    // zero-filled fields of the bank files
  EXPECT_EQ(StrToInt("2147483647"), 2147483647);
  // The minimum is written as a subtraction because 2147483648 does not fit an int as a literal.
  EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  // The size of the minimum is one more than the maximum, so reading the digits as a positive
  // number and negating it at the end would overflow here.
  EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());

  struct Refusal {
    const char* text;
    // Chooses the function under test: StrToInt64 when true, StrToInt when false. 2147483648 is
    // too large only for the narrow one.
    bool wide;
    const char* why;
  };
  // Spaces are treated more strictly than in StrToFloat: leading ones pass, but "12 " is refused.
  const Refusal refused[] = {
      {"abc", false, "letters"},
      {"", false, "empty"},
      {"12 ", false, "trailing space"},
      {"1,5", false, "a fraction"},
      {"-", false, "a sign alone"},
      {"0x10", false, "no hexadecimal"},
      {"2147483648", false, "above the 32-bit range"},
      {"9223372036854775808", true, "above the 64-bit range"},
      {"-9223372036854775809", true, "below the 64-bit range"},
  };
  for (const Refusal& r : refused) {
    EXPECT_EQ(ConversionMessage([&] { r.wide ? StrToInt64(r.text) : StrToInt(r.text); }),
              "'" + std::string(r.text) + "' is not a valid integer value")
        << r.why;
  }
}

}  // namespace
}  // namespace platform::sys
