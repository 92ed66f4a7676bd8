#include "platform/sys/clock.h"

#include <gtest/gtest.h>

#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"

namespace platform::sys {
namespace {

// The clock is process-wide: every test puts it back on the system time.
class Clock : public ::testing::Test {
 protected:
  void TearDown() override { UseSystemClock(); }
};

const DateTime kSaturdayEvening = EncodeDateTime({2025, 2, 22}, {18, 0, 0, 0});  // 45710.75

TEST_F(Clock, FixedClockGivesNowAndToday) {
  SetFixedClock(kSaturdayEvening);
  EXPECT_EQ(Now().days, 45710.75);
  EXPECT_EQ(Today().days, 45710);  // midnight of the same day
  EXPECT_EQ(Now().days, 45710.75);  // a fixed clock does not move
}

TEST_F(Clock, SystemClockRunsInTheRealPresent) {
  SetFixedClock(DateTime(0));
  UseSystemClock();
  const DateTime first = Now();
  const DateTime second = Now();
  EXPECT_GT(first, EncodeDate(2024, 1, 1));  // not the fixed value, nor the epoch
  EXPECT_LE(first, second);
  EXPECT_EQ(Today(), DateOf(second));
}

TEST_F(Clock, ScopedClocksNestAndRestore) {
  {
    ScopedClock outer(kSaturdayEvening);
    {
      ScopedClock inner(EncodeDate(1997, 10, 7));
      EXPECT_EQ(DateToStr(Today()), "07/10/1997");
    }
    EXPECT_EQ(Now(), kSaturdayEvening);  // the outer fixed value is back
  }
  EXPECT_GT(Now(), EncodeDate(2024, 1, 1));  // and then the system clock
}

TEST_F(Clock, ParseClockArgumentTakesExactlyOneForm) {
  const DateTime parsed = ParseClockArgument("2025-02-22 14:30:05");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", parsed), "22/02/2025 14:30:05.000");
  EXPECT_EQ(ParseClockArgument("2025-02-22 18:00:00").days, 45710.75);

  const char* const refused[] = {
      "2025-02-22",            // date alone
      "2025-02-22T14:30:05",   // ISO "T" separator
      "2025-2-22 14:30:05",    // one-digit month
      "22/02/2025 14:30:05",   // the short date format
      "2025-02-22 14:30:05 ",  // trailing space
      "2025-02-22 14:30",      // no seconds
      "2025-02-30 10:00:00",   // 30 February
      "2025-02-22 24:00:00",   // hour 24
      "2025-02-22 12:60:00",   // minute 60
      "",                      // empty
  };
  for (const char* text : refused) {
    try {
      ParseClockArgument(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const ConversionError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("'") + text + "'"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace platform::sys
