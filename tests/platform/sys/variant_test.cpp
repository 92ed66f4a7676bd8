/*
 * Checks how a Variant built from null, text, a number or a date converts to another type, and
 * what it reports when it cannot. Successful conversions are compared directly with the wanted
 * value. Refused ones go through ConversionMessage, which turns the exception into its text, so
 * the wording that names the source type, the target type and the offending text is checked too.
 * The decimal comma and day-first dates hold in both directions, reading text and producing it.
 */
#include "platform/sys/variant.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sys/errors.h"

namespace platform::sys {
namespace {

// Only ConversionError is turned into text; another exception type escapes and fails the calling
// test. If nothing is thrown the result is the marker "(converted)", which matches no expected
// message, so an unexpected success shows up as a plain string mismatch.
template <typename F>
std::string ConversionMessage(F convert) {
  try {
    convert();
  } catch (const ConversionError& e) {
    return e.what();
  }
  return "(converted)";
}

TEST(Variant, FloatToIntegerRoundsHalfToEven) {
  struct Case {
    double value;
    std::int64_t want;
    const char* why;
  };
  const Case cases[] = {
      {2.5, 2, "half goes to the even neighbour, down"},
      {3.5, 4, "half goes to the even neighbour, up"},
      {0.5, 0, "half of one is zero"},
      {-2.5, -2, "negative halves too"},
      {2.6, 3, "above the half rounds up"},
      {2.4, 2, "below the half rounds down"},
  };
  for (const Case& c : cases) EXPECT_EQ(Variant(c.value).AsInteger(), c.want) << c.why;
}

TEST(Variant, TextToNumber) {
  EXPECT_EQ(Variant("1,5").AsFloat(), 1.5);      // Brazilian decimal comma
  EXPECT_EQ(Variant("1.5").AsFloat(), 1.5);      // and the point the database gives
  EXPECT_EQ(Variant(" 42 ").AsInteger(), 42);    // surrounding spaces are allowed
  EXPECT_EQ(Variant("-7").AsInteger(), -7);
  EXPECT_EQ(Variant("+7").AsInteger(), 7);
  EXPECT_EQ(Variant("1,5E3").AsFloat(), 1500.0);  // an exponent
  EXPECT_EQ(Variant(std::int64_t{7}).AsFloat(), 7.0);
}

TEST(Variant, RefusesTextThatIsNotANumberNamingTheText) {
  struct Case {
    Variant value;
    bool as_integer;
    const char* why;
  };
  const Case cases[] = {
      {Variant("abc"), false, "letters"},
      {Variant("abc"), true, "letters as an integer"},
      {Variant("1.234,56"), false, "grouped thousands are not a number here"},
      {Variant(""), false, "empty text"},
      {Variant("2,5"), true, "a fraction is not an integer"},
      {Variant("+-3"), false, "two signs"},
      {Variant("1E"), false, "an exponent without digits"},
  };
  for (const Case& c : cases) {
    const std::string message = ConversionMessage([&] {
      if (c.as_integer) {
        c.value.AsInteger();
      } else {
        c.value.AsFloat();
      }
    });
    // The message names the float target "Double", although the method asked is AsFloat.
    const std::string target = c.as_integer ? "Integer" : "Double";
    EXPECT_EQ(message, "Could not convert variant of type (String) into type (" + target + "): '" +
                           c.value.AsText() + "'")
        << c.why;
  }
}

TEST(Variant, NullConvertsOnlyToEmptyText) {
  const Variant null;
  EXPECT_TRUE(null.IsNull());
  EXPECT_EQ(null.AsText(), "");
  // With no text to quote, the message for null ends after the target type, without the colon and
  // quoted value that text gets.
  EXPECT_EQ(ConversionMessage([&] { null.AsInteger(); }), "Could not convert variant of type (Null) into type (Integer)");
  EXPECT_EQ(ConversionMessage([&] { null.AsFloat(); }), "Could not convert variant of type (Null) into type (Double)");
  EXPECT_EQ(ConversionMessage([&] { null.AsDate(); }), "Could not convert variant of type (Null) into type (Date)");
}

TEST(Variant, TextOfNumbersAndDates) {
  EXPECT_EQ(Variant(1.5).AsText(), "1,5");  // decimal comma, no grouping
  EXPECT_EQ(Variant(1234567.0).AsText(), "1234567");
  EXPECT_EQ(Variant(1e20).AsText(), "1E20") << "the runtime's exponent form";
  EXPECT_EQ(Variant(-1e-7).AsText(), "-1E-7");
  EXPECT_EQ(Variant(std::int64_t{-12}).AsText(), "-12");
  EXPECT_EQ(Variant(EncodeDate(2025, 2, 22)).AsText(), "22/02/2025");
  EXPECT_EQ(Variant(EncodeDateTime({2025, 2, 22}, {14, 30, 5, 0})).AsText(), "22/02/2025 14:30:05");
}

TEST(Variant, Dates) {
  EXPECT_EQ(Variant("22/02/2025").AsDate().days, 45710);
  EXPECT_EQ(Variant(45710).AsDate().days, 45710);  // a number is a day count
  // The two dates also check each other: 45710 - 35710 is 10000 days.
  EXPECT_EQ(Variant(EncodeDate(1997, 10, 7)).AsFloat(), 35710);
  // The text has the right shape but February has no day 31, so the calendar is checked and not
  // just the format.
  EXPECT_EQ(ConversionMessage([] { Variant("31/02/2020").AsDate(); }),
            "Could not convert variant of type (String) into type (Date): '31/02/2020'");
}

}  // namespace
}  // namespace platform::sys
