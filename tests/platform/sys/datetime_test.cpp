/*
 * Checks dates held as a double, where the whole part counts days and the fraction is the time of
 * day. The tests go from calendar parts to the number, back again, and then to the helpers that
 * drop the time or name the weekday. Before day 0 the whole part keeps its sign but the fraction
 * does not: -1.25 is day -1 plus a quarter of a day. Decoding works to the millisecond, and a time
 * that rounds up to midnight moves the date as well. Parts that form no real date or time throw
 * ConversionError.
 */
#include "platform/sys/datetime.h"

#include <gtest/gtest.h>

#include "platform/sys/errors.h"

namespace platform::sys {
namespace {

// Day counts worked out by hand: 30/12/1899 is day 0, 01/01/1900 day 2; a year adds 365
// days plus one per 29 February passed (1900 has none, 2000 has one).
TEST(DateTimeEncode, DayCountsAroundEpochMonthAndYearEnds) {
  struct Case {
    int year, month, day;
    double want;
    const char* why;
  };
  const Case cases[] = {
      {1899, 12, 30, 0, "the epoch"},
      {1899, 12, 31, 1, "the day after the epoch"},
      {1900, 1, 1, 2, "first year change after the epoch"},
      {1899, 12, 29, -1, "the day before the epoch counts backwards"},
      {1899, 1, 1, -363, "start of 1899, 363 days before 30/12"},
      {1900, 2, 28, 60, "1900 is not a leap year..."},
      {1900, 3, 1, 61, "...so March follows 28 February directly"},
      {1997, 10, 7, 35710, "2 + 97*365 + 24 leap days + 279 days into 1997"},
      {1999, 12, 31, 36525, "last day of a century"},
      {2000, 1, 1, 36526, "2 + 100*365 + 24 leap days"},
      {2000, 2, 29, 36585, "2000 is a leap year (divisible by 400)"},
      {2000, 3, 1, 36586, "day after a leap day"},
      {2024, 2, 29, 45351, "recent leap day"},
      {2024, 12, 31, 45657, "year end of a leap year"},
      {2025, 1, 1, 45658, "2 + 125*365 + 31 leap days"},
      {2025, 1, 31, 45688, "month end"},
      {2025, 2, 22, 45710, "45658 + 31 + 21"},
  };
  // Each row is used both ways. Whole day counts are exact in a double, so plain equality is
  // enough.
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeDate(c.year, c.month, c.day).days, c.want) << c.why;
    // The parentheses around the braced value keep the macro from taking its commas as argument
    // separators.
    EXPECT_EQ(DecodeDate(DateTime(c.want)), (CalendarDate{c.year, c.month, c.day})) << c.why;
  }
}

TEST(DateTimeEncode, RefusesDatesThatDoNotExist) {
  struct Case {
    int year, month, day;
    const char* why;
  };
  const Case cases[] = {
      {2020, 2, 31, "February never has 31 days"},
      {2019, 2, 29, "2019 is not a leap year"},
      {1900, 2, 29, "1900 is not a leap year (divisible by 100)"},
      {2025, 13, 1, "month 13"},
      {2025, 4, 31, "April has 30 days"},
      {2025, 1, 0, "day 0"},
      {0, 1, 1, "year 0"},
  };
  // An impossible day is refused, not rolled forward: 31/02/2020 must not turn into 02/03/2020.
  for (const Case& c : cases) {
    EXPECT_THROW(EncodeDate(c.year, c.month, c.day), ConversionError) << c.why;
  }
}

TEST(DateTimeDecode, TimeOfDayFromFraction) {
  struct Case {
    double value;
    TimeOfDay want;
    const char* why;
  };
  // 14:30:05 is 52205 seconds, and 52205/86400 has no exact binary form. Its milliseconds must
  // therefore be rounded to 52205000; cutting them off could give 14:30:04.999.
  const Case cases[] = {
      {0.125, {3, 0, 0, 0}, "an eighth of a day is three hours"},
      {0.5, {12, 0, 0, 0}, "noon"},
      {45710.75, {18, 0, 0, 0}, "the fraction alone gives the time, whatever the day"},
      {(14 * 3600 + 30 * 60 + 5) / 86400.0, {14, 30, 5, 0}, "an inexact fraction still lands on its second"},
      {0.5 + 1.0 / 86400000.0, {12, 0, 0, 1}, "one millisecond"},
      {0.9999994, {23, 59, 59, 948}, "51.84 ms before midnight rounds to 948 ms"},
      {-1.25, {6, 0, 0, 0}, "before the epoch the fraction still counts from midnight"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeTime(DateTime(c.value)), c.want) << c.why;
}

TEST(DateTimeDecode, ValuesBeforeTheEpochAndRoundingToMidnight) {
  struct Case {
    double value;
    CalendarDate date;
    TimeOfDay time;
    const char* why;
  };
  // Date and time have to agree on the rounding. 45710.99999999999 lies less than a thousandth of
  // a millisecond before midnight, so the time becomes 00:00 and the day 45711. A date taken from
  // the whole part alone would give 22/02 at 00:00, a full day early.
  const Case cases[] = {
      {-1.25, {1899, 12, 29}, {6, 0, 0, 0}, "day -1 at 06:00"},
      {-0.5, {1899, 12, 30}, {12, 0, 0, 0}, "between -1 and 0 is still the epoch day"},
      {45710.99999999999, {2025, 2, 23}, {0, 0, 0, 0}, "within half a millisecond of midnight: next day"},
      {-1.99999999999, {1899, 12, 30}, {0, 0, 0, 0}, "before the epoch, rounding up also moves to the next day"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeDate(DateTime(c.value)), c.date) << c.why;
    EXPECT_EQ(DecodeTime(DateTime(c.value)), c.time) << c.why;
  }
}

TEST(DateTimeEncode, DateAndTimeTogether) {
  // 06:00 is 0.25 day; before the epoch it is written after the minus sign, as -1.25.
  EXPECT_EQ(EncodeDateTime({1899, 12, 29}, {6, 0, 0, 0}).days, -1.25);
  EXPECT_EQ(EncodeDateTime({2025, 2, 22}, {18, 0, 0, 0}).days, 45710.75);
  // EncodeTime gives the bare fraction of a day: 10800 of 86400 seconds is 0.125.
  EXPECT_EQ(EncodeTime(3, 0, 0), 0.125);
  // The limits are exclusive, and an excess is refused instead of being carried into the next
  // unit.
  EXPECT_THROW(EncodeTime(24, 0, 0), ConversionError);
  EXPECT_THROW(EncodeTime(12, 60, 0), ConversionError);
}

TEST(DateTimeCalendar, DateOfAndDayOfWeek) {
  struct Case {
    double value;
    double date_of;
    int weekday;  // 1 Sunday .. 7 Saturday
    const char* why;
  };
  // With day 0 as weekday 7, the expected number is (day + 6) mod 7 + 1: for 35710 the remainder
  // is 2, which gives 3.
  const Case cases[] = {
      {0, 0, 7, "30/12/1899 was a Saturday (01/01/1900 was a Monday)"},
      {-1.25, -1, 6, "29/12/1899, a Friday, keeps its day when the time goes"},
      {35710.6, 35710, 3, "07/10/1997 was a Tuesday"},
      {45710.75, 45710, 7, "22/02/2025 was a Saturday"},
      {45711, 45711, 1, "and 23/02/2025 a Sunday"},
  };
  for (const Case& c : cases) {
    // The time is cut off towards zero. Rounding -1.25 down would give -2, the day before the
    // right one.
    EXPECT_EQ(DateOf(DateTime(c.value)).days, c.date_of) << c.why;
    EXPECT_EQ(DayOfWeek(DateTime(c.value)), c.weekday) << c.why;
  }
}

}  // namespace
}  // namespace platform::sys
