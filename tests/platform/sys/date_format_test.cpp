#include "platform/sys/date_format.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sys/errors.h"

namespace platform::sys {
namespace {

// 07/10/1997 14:30:05 and 05/01/2005 09:04:03: the second has one-digit parts everywhere,
// to show the zero padding of each token.
const DateTime kOctober = EncodeDateTime({1997, 10, 7}, {14, 30, 5, 0});
const DateTime kJanuary = EncodeDateTime({2005, 1, 5}, {9, 4, 3, 0});

TEST(FormatDateTime, BankFilePatterns) {
  struct Case {
    const char* pattern;
    DateTime value;
    const char* want;
    const char* why;
  };
  const Case cases[] = {
      {"DDMMYYYY", kOctober, "07101997", "upper-case tokens as the layouts write them"},
      {"ddmmyyyy", kJanuary, "05012005", "day and month padded to two digits"},
      {"YYYYMMDD", kOctober, "19971007", "year first"},
      {"DDMMYY", kOctober, "071097", "two-digit year"},
      {"DDMMYY", kJanuary, "050105", "two-digit year keeps its leading zero"},
      {"YYMMDD", kJanuary, "050105", "short year first"},
      {"HHNNSS", kOctober, "143005", "NN is minutes"},
      {"HHNNSS", kJanuary, "090403", "hour, minute and second padded"},
      {"HHNN", kJanuary, "0904", "no seconds"},
      {"HHNNSS", EncodeDate(2025, 2, 22), "000000", "midnight"},
      {"dd/mm/yyyy", kJanuary, "05/01/2005", "the short date format"},
      {"d/m/yyyy", kJanuary, "5/1/2005", "single tokens drop the padding"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.pattern, c.value), c.want) << c.pattern << ": " << c.why;
}

TEST(FormatDateTime, DateToStrAndDateTimeToStr) {
  EXPECT_EQ(DateToStr(DateTime(0)), "30/12/1899");
  EXPECT_EQ(DateToStr(kOctober), "07/10/1997");  // the time is not shown
  EXPECT_EQ(DateTimeToStr(kOctober), "07/10/1997 14:30:05");
  EXPECT_EQ(DateTimeToStr(EncodeDate(2025, 2, 22)), "22/02/2025");  // midnight shows the date alone
}

TEST(DateTimeParse, StrToDateAcceptsShortDates) {
  struct Case {
    const char* text;
    double want;
    const char* why;
  };
  const Case cases[] = {
      {"22/02/2025", 45710, "the short date format"},
      {"7/10/1997", 35710, "one-digit day"},
      {"29/02/2000", 36585, "leap day of a year divisible by 400"},
      {"31/12/1899", 1, "near the epoch"},
      {"22/02/25", 45710, "two-digit year below 50 is 20xx"},
      {"07/10/97", 35710, "two-digit year from 50 is 19xx"},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToDate(c.text).days, c.want) << c.text << ": " << c.why;
}

TEST(DateTimeParse, StrToDateRefusesWhatIsNotADate) {
  const char* const cases[] = {
      "31/02/2020",   // a date that does not exist
      "29/02/2019",   // not a leap year
      "abc",          // not a date at all
      "",             // empty
      "22/02/2025x",  // trailing text
      "22-02-2025",   // wrong separator
      "22/02/202",    // three-digit year
      "32/01/2025",   // day out of range
      "22/02/2025 10:00",  // a time where a date alone is expected
  };
  for (const char* text : cases) {
    try {
      StrToDate(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid date");
    }
  }
}

TEST(DateTimeParse, StrToDateTimeTakesAnOptionalTime) {
  EXPECT_EQ(StrToDateTime("22/02/2025").days, 45710);
  EXPECT_EQ(StrToDateTime("22/02/2025 18:00").days, 45710.75);
  EXPECT_EQ(DecodeTime(StrToDateTime("07/10/1997 14:30:05")), (TimeOfDay{14, 30, 5, 0}));
  // Before the epoch the time still counts forward from midnight of that day.
  EXPECT_EQ(StrToDateTime("29/12/1899 06:00").days, -1.25);
  EXPECT_THROW(StrToDateTime("22/02/2025 24:00"), ConversionError);
  EXPECT_THROW(StrToDateTime("22/02/2025 10:60"), ConversionError);
  EXPECT_THROW(StrToDateTime("22/02/2025 10:"), ConversionError);
}

}  // namespace
}  // namespace platform::sys
