/*
 * Renders date-time values by a pattern and reads d/m/y text back. Rendering splits the value once
 * into calendar and clock parts, then walks the pattern token by token. Parsing moves one shared
 * position through the text: each helper advances it past what it accepted, and the public parsers
 * decide whether anything may follow the date. A refused text ends in a ConversionError that
 * quotes it whole.
 */
#include "platform/sys/date_format.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/sys/errors.h"

namespace platform::sys {
namespace {

// The width is a minimum: 7 at width 2 gives "07", while a longer value is printed in full.
std::string Padded(int value, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

// Length of the run of `c` (case-insensitive) at the start of `s`.
std::size_t RunLength(std::string_view s, char c) {
  // Only the text is lowered, so `c` must already be lower case.
  std::size_t n = 0;
  while (n < s.size() && std::tolower(static_cast<unsigned char>(s[n])) == c) ++n;
  return n;
}

[[noreturn]] void NotADate(std::string_view text) {
  throw ConversionError("'" + std::string(text) + "' is not a valid date");
}

// Reads 1..max_digits digits at `pos`; false when there is none.
bool ReadNumber(std::string_view s, std::size_t& pos, std::size_t max_digits, int& out) {
  std::size_t start = pos;
  // The digit limit keeps the sum far from overflow. Extra digits stay unread and fail the
  // caller's next check: "123/1/2020" reads 12 and then meets "3" where "/" is due.
  out = 0;
  while (pos < s.size() && pos - start < max_digits && s[pos] >= '0' && s[pos] <= '9') {
    out = out * 10 + (s[pos] - '0');
    ++pos;
  }
  return pos > start;
}

// Moves `pos` only on a match, so a failed try can be followed by another check at the same place.
bool Expect(std::string_view s, std::size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

// Parses the date part and leaves `pos` after it.
DateTime ParseDate(std::string_view text, std::size_t& pos) {
  int day = 0, month = 0, year = 0;
  if (!ReadNumber(text, pos, 2, day) || !Expect(text, pos, '/') || !ReadNumber(text, pos, 2, month) ||
      !Expect(text, pos, '/')) {
    NotADate(text);
  }
  const std::size_t year_start = pos;
  if (!ReadNumber(text, pos, 4, year)) NotADate(text);
  // The number of digits, not the value, selects the century: "50" is 1950 and "49" is 2049, but
  // "0050" is the year 50.
  const std::size_t year_digits = pos - year_start;
  if (year_digits == 2) {
    year += year >= 50 ? 1900 : 2000;
  } else if (year_digits != 4) {
    NotADate(text);
  }
  // Tested before EncodeDate, whose own message would not quote the text as it was given.
  if (!IsValidDate(year, month, day)) NotADate(text);
  return EncodeDate(year, month, day);
}

}  // namespace

std::string FormatDateTime(std::string_view pattern, DateTime value) {
  const CalendarDate date = DecodeDate(value);
  const TimeOfDay time = DecodeTime(value);
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    // A run longer than its token is split into several: "ddd" on the 7th gives "077". Minutes are
    // "n", because "m" is the month wherever it stands.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
    const std::size_t run = RunLength(pattern.substr(i), c);
    switch (c) {
      case 'd': out += run >= 2 ? Padded(date.day, 2) : std::to_string(date.day); i += std::min<std::size_t>(run, 2); continue;
      case 'm': out += run >= 2 ? Padded(date.month, 2) : std::to_string(date.month); i += std::min<std::size_t>(run, 2); continue;
      case 'y':
        if (run >= 4) {
          out += Padded(date.year, 4);
          i += 4;
        } else {
          out += Padded(date.year % 100, 2);
          i += std::min<std::size_t>(run, 2);
        }
        continue;
      case 'h': out += run >= 2 ? Padded(time.hour, 2) : std::to_string(time.hour); i += std::min<std::size_t>(run, 2); continue;
      case 'n': out += run >= 2 ? Padded(time.minute, 2) : std::to_string(time.minute); i += std::min<std::size_t>(run, 2); continue;
      case 's': out += run >= 2 ? Padded(time.second, 2) : std::to_string(time.second); i += std::min<std::size_t>(run, 2); continue;
      case 'z': out += Padded(time.millisecond, 3); i += std::min<std::size_t>(run, 3); continue;
      // Copies the pattern's own character, not the lowered `c`, so literals keep their case.
      default: out += pattern[i]; ++i; continue;
    }
  }
  return out;
}

std::string DateToStr(DateTime value) { return FormatDateTime(kShortDateFormat, value); }

std::string DateTimeToStr(DateTime value) {
  const TimeOfDay t = DecodeTime(value);
  // Midnight is judged to the millisecond: half a second past it still prints " 00:00:00".
  if (t == TimeOfDay{}) return DateToStr(value);
  return FormatDateTime("dd/mm/yyyy hh:nn:ss", value);
}

DateTime StrToDate(std::string_view text) {
  std::size_t pos = 0;
  const DateTime date = ParseDate(text, pos);
  if (pos != text.size()) NotADate(text);
  return date;
}

DateTime StrToDateTime(std::string_view text) {
  std::size_t pos = 0;
  const DateTime date = ParseDate(text, pos);
  if (pos == text.size()) return date;
  int hour = 0, minute = 0, second = 0;
  if (!Expect(text, pos, ' ') || !ReadNumber(text, pos, 2, hour) || !Expect(text, pos, ':') ||
      !ReadNumber(text, pos, 2, minute)) {
    NotADate(text);
  }
  // A second colon commits the text to seconds, so "10:30:" is refused; without it they stay 0.
  if (Expect(text, pos, ':') && !ReadNumber(text, pos, 2, second)) NotADate(text);
  if (pos != text.size() || hour > 23 || minute > 59 || second > 59) NotADate(text);
  // EncodeDateTime keeps the fraction counting forward from midnight before the epoch too.
  return EncodeDateTime(DecodeDate(date), TimeOfDay{hour, minute, second, 0});
}

}  // namespace platform::sys
