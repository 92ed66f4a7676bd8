#include "platform/sys/datetime.h"

#include <cmath>
#include <string>

#include "platform/sys/errors.h"

namespace platform::sys {
namespace {

// Days from 1 March of year 0 style civil calendar (proleptic Gregorian) to the date,
// counted from 1970-01-01; see H. Hinnant's public-domain "days_from_civil".
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CalendarDate CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return CalendarDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

const std::int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);

// Whole days and milliseconds of the day, the runtime's way: for values before the
// epoch the fraction still counts forward from midnight.
struct Split {
  std::int64_t day;
  std::int64_t millisecond;
};

Split SplitValue(DateTime value) {
  double whole = std::trunc(value.days);
  std::int64_t ms = std::llround(std::fabs(value.days - whole) * kMillisecondsPerDay);
  std::int64_t day = static_cast<std::int64_t>(whole);
  if (ms >= static_cast<std::int64_t>(kMillisecondsPerDay)) {
    // Rounded up to the next midnight: the next calendar day, which is one day count
    // higher on both sides of the epoch (-1 is 29/12/1899, 0 is 30/12/1899).
    ms -= static_cast<std::int64_t>(kMillisecondsPerDay);
    day += 1;
  }
  return Split{day, ms};
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

DateTime EncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) {
    throw ConversionError("Invalid date: " + std::to_string(day) + "/" + std::to_string(month) + "/" +
                          std::to_string(year));
  }
  return DateTime(static_cast<double>(DaysFromCivil(year, month, day) - kEpochOffset));
}

double EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    throw ConversionError("Invalid time: " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                          std::to_string(second) + "." + std::to_string(millisecond));
  }
  return ((hour * 60.0 + minute) * 60.0 + second + millisecond / 1000.0) / 86400.0;
}

DateTime EncodeDateTime(const CalendarDate& date, const TimeOfDay& time) {
  const DateTime day = EncodeDate(date.year, date.month, date.day);
  const double fraction = EncodeTime(time.hour, time.minute, time.second, time.millisecond);
  // Before the epoch the runtime keeps the fraction counting forward from midnight.
  return DateTime(day.days < 0 ? day.days - fraction : day.days + fraction);
}

CalendarDate DecodeDate(DateTime value) { return CivilFromDays(SplitValue(value).day + kEpochOffset); }

TimeOfDay DecodeTime(DateTime value) {
  std::int64_t ms = SplitValue(value).millisecond;
  TimeOfDay t;
  t.millisecond = static_cast<int>(ms % 1000);
  ms /= 1000;
  t.second = static_cast<int>(ms % 60);
  ms /= 60;
  t.minute = static_cast<int>(ms % 60);
  t.hour = static_cast<int>(ms / 60);
  return t;
}

DateTime DateOf(DateTime value) { return DateTime(static_cast<double>(SplitValue(value).day)); }

int DayOfWeek(DateTime value) {
  // 30/12/1899 was a Saturday (7).
  const std::int64_t day = SplitValue(value).day;
  return static_cast<int>(((day % 7) + 7 + 6) % 7) + 1;
}

}  // namespace platform::sys
