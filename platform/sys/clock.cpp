/*
 * Gives the rest of the program its current time, either from the system's local time or from a
 * value fixed in its place. Both choices live in one process-wide state behind a mutex, so fixing
 * the clock affects every thread. Now reads that state first and asks the system only when nothing
 * is fixed; Today builds on Now and follows the same choice. ScopedClock fixes a time for a scope
 * and then puts the earlier state back.
 */
#include "platform/sys/clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/sys/errors.h"

namespace platform::sys {
namespace {

struct ClockState {
  std::mutex mutex;
  bool fixed = false;
  DateTime value;
};

ClockState& State() {
  // Created on first use, which C++ makes thread-safe, so the clock also works during the start-up
  // of other static objects.
  static ClockState state;
  return state;
}

DateTime SystemNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millisecond = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  const CalendarDate date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  // A leap second (tm_sec 60) is shown as the last second of its minute.
  const TimeOfDay time{local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                       static_cast<int>(millisecond < 0 ? millisecond + 1000 : millisecond)};
  return EncodeDateTime(date, time);
}

[[noreturn]] void NotAClock(std::string_view text) {
  throw ConversionError("'" + std::string(text) + "' is not a valid clock value (expected YYYY-MM-DD HH:MM:SS)");
}

}  // namespace

DateTime Now() {
  {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    // The value is copied out while the lock is held; the system clock is read after its release.
    if (state.fixed) return state.value;
  }
  return SystemNow();
}

DateTime Today() { return DateOf(Now()); }

void SetFixedClock(DateTime value) {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  state.fixed = true;
  state.value = value;
}

void UseSystemClock() {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  state.fixed = false;
}

std::optional<DateTime> FixedClock() {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.fixed) return std::nullopt;
  return state.value;
}

DateTime ParseClockArgument(std::string_view text) {
  // Positions of the separators in "YYYY-MM-DD HH:MM:SS"; every other character is a digit.
  static constexpr std::string_view kShape = "####-##-## ##:##:##";
  if (text.size() != kShape.size()) NotAClock(text);
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // After this loop the digit positions are known to hold digits, so number below needs no
    // checks of its own.
    if (kShape[i] == '#' ? !digit : text[i] != kShape[i]) NotAClock(text);
  }
  auto number = [&](std::size_t pos, std::size_t length) {
    int n = 0;
    for (std::size_t i = pos; i < pos + length; ++i) n = n * 10 + (text[i] - '0');
    return n;
  };
  const CalendarDate date{number(0, 4), number(5, 2), number(8, 2)};
  const TimeOfDay time{number(11, 2), number(14, 2), number(17, 2), 0};
  // The shape alone would accept month 13 or hour 24. Second 60 is refused too.
  if (!IsValidDate(date.year, date.month, date.day) || time.hour > 23 || time.minute > 59 || time.second > 59) {
    NotAClock(text);
  }
  return EncodeDateTime(date, time);
}

ScopedClock::ScopedClock(DateTime value) {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  // Saves the flag as well as the value, so a scope inside another returns to the outer one's
  // time. Nested scopes must end in reverse order.
  was_fixed_ = state.fixed;
  previous_ = state.value;
  state.fixed = true;
  state.value = value;
}

ScopedClock::~ScopedClock() {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  state.fixed = was_fixed_;
  state.value = previous_;
}

}  // namespace platform::sys
