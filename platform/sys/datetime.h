// The date-time value of the runtime the library was written for: whole days since
// 30 December 1899 plus the elapsed fraction of the day. So "0.125 day" is three hours,
// the difference of two values is a number of days, and 1.0 is 31 December 1899.
#pragma once

#include <compare>
#include <cstdint>

namespace platform::sys {

struct DateTime {
  double days = 0.0;  // days since 30/12/1899 00:00, fraction = time of day

  constexpr DateTime() = default;
  constexpr explicit DateTime(double value) : days(value) {}

  friend constexpr auto operator<=>(DateTime a, DateTime b) = default;
  friend constexpr DateTime operator+(DateTime a, double days) { return DateTime(a.days + days); }
  friend constexpr DateTime operator-(DateTime a, double days) { return DateTime(a.days - days); }
  // Days between two values, with the fraction.
  friend constexpr double operator-(DateTime a, DateTime b) { return a.days - b.days; }
};

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  friend constexpr bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

struct TimeOfDay {
  int hour = 0;         // 0..23
  int minute = 0;       // 0..59
  int second = 0;       // 0..59
  int millisecond = 0;  // 0..999
  friend constexpr bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

constexpr double kMillisecondsPerDay = 86'400'000.0;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);

// The value of midnight of a calendar date. Throws ConversionError for a date that does
// not exist (31/02/2020, month 13, year 0).
DateTime EncodeDate(int year, int month, int day);
// The fraction of a day. Throws ConversionError outside 00:00:00.000..23:59:59.999.
double EncodeTime(int hour, int minute, int second, int millisecond = 0);
DateTime EncodeDateTime(const CalendarDate& date, const TimeOfDay& time);

// Calendar parts of a value. Times are taken to the nearest millisecond; a value that
// rounds up to midnight belongs to the next day.
CalendarDate DecodeDate(DateTime value);
TimeOfDay DecodeTime(DateTime value);

// The value with its time of day removed (midnight of the same day).
DateTime DateOf(DateTime value);
// Weekday of a value: 1 Sunday .. 7 Saturday, as the runtime counts.
int DayOfWeek(DateTime value);

}  // namespace platform::sys
