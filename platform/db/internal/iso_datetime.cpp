// Conversion between date-time values and the embedded engine's date text.
#include "platform/db/internal/iso_datetime.h"

#include <cmath>
#include <cstdio>

namespace platform::db::internal {
namespace {

// Reads `count` digits at `pos`; false when any is not a digit.
bool Digits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
  // The caller guarantees that pos + count lies within the text, since the loop does not check it;
  // "07" accumulates as 0, then 7.
  out = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::string FormatIsoDateTime(sys::DateTime value) {
  // Rounding comes before the split into date and time so that a carry reaches every part:
  // 23:59:59.7 becomes 00:00:00 of the next day.
  const sys::DateTime whole_second(std::round(value.days * 86400.0) / 86400.0);
  const sys::CalendarDate date = sys::DecodeDate(whole_second);
  const sys::TimeOfDay time = sys::DecodeTime(whole_second);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day,
                time.hour, time.minute, time.second);
  return buffer;
}

std::optional<sys::DateTime> ParseIsoDateTime(std::string_view text) {
  // Admitting these two lengths alone keeps every fixed position read below inside the text.
  if (text.size() != 10 && text.size() != 19) return std::nullopt;
  int year = 0, month = 0, day = 0;
  if (!Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) || text[7] != '-' ||
      !Digits(text, 8, 2, day) || !sys::IsValidDate(year, month, day)) {
    return std::nullopt;
  }
  // A text of 10 characters keeps these zeros and so means midnight.
  int hour = 0, minute = 0, second = 0;
  if (text.size() == 19) {
    // Hour 24 and second 60 are refused, not carried over.
    if (text[10] != ' ' || !Digits(text, 11, 2, hour) || text[13] != ':' || !Digits(text, 14, 2, minute) ||
        text[16] != ':' || !Digits(text, 17, 2, second) || hour > 23 || minute > 59 || second > 59) {
      return std::nullopt;
    }
  }
  return sys::EncodeDateTime(sys::CalendarDate{year, month, day}, sys::TimeOfDay{hour, minute, second, 0});
}

}  // namespace platform::db::internal
