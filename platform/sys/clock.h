// The clock of the process: where "now" and "today" come from. It is the one piece of
// global state the system names (the runtime's clock). It runs on the system clock in
// local time unless the host or a test fixes it, so that files stamped with today's date
// can be predicted. Nothing else reads the system time.
//
// Thread-safe: every function may be called from any thread.
#pragma once

#include <optional>
#include <string_view>

#include "platform/sys/datetime.h"

namespace platform::sys {

// The current date and time: the fixed value when the clock is fixed, else the system's
// local time to the millisecond.
DateTime Now();
// DateOf(Now()): midnight of the current day.
DateTime Today();

// Fixes the clock at `value` until UseSystemClock() or another SetFixedClock().
void SetFixedClock(DateTime value);
// Puts the clock back on the system time.
void UseSystemClock();
// The fixed value when the clock is fixed; nothing while it runs on the system time. For
// a database server whose clock must follow this one.
std::optional<DateTime> FixedClock();

// Reads the host's "--clock" argument, exactly "YYYY-MM-DD HH:MM:SS" (19 characters,
// 24-hour time): "2025-02-22 14:30:05". Throws ConversionError for any other form or for
// a date or time that does not exist.
DateTime ParseClockArgument(std::string_view text);

// Fixes the clock for the lifetime of the object and then restores what was there before
// (a fixed value or the system clock). For tests:
//
//   ScopedClock clock(EncodeDate(2025, 2, 22));
//   EXPECT_EQ(DateToStr(Today()), "22/02/2025");
class ScopedClock {
 public:
  explicit ScopedClock(DateTime value);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  bool was_fixed_;
  DateTime previous_;
};

}  // namespace platform::sys
