// Rendering and parsing of date-time values: the library's short date format
// "dd/mm/yyyy" and the fixed patterns of the bank files (DDMMYYYY, YYYYMMDD, DDMMYY, YYMMDD,
// HHNNSS, HHNN).
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/datetime.h"

namespace platform::sys {

inline constexpr std::string_view kShortDateFormat = "dd/mm/yyyy";

// Renders `value` by a pattern of the runtime's tokens, case-insensitive: d dd m mm yy yyyy
// (date), h hh n nn s ss zzz (time); any other character is copied. "ddmmyyyy" gives
// 07101997, "hhnnss" gives 143005.
std::string FormatDateTime(std::string_view pattern, DateTime value);

// "dd/mm/yyyy".
std::string DateToStr(DateTime value);
// "dd/mm/yyyy", followed by " hh:nn:ss" when the time of day is not midnight.
std::string DateTimeToStr(DateTime value);

// Parses "d/m/yyyy" (one or two digits for day and month; a two-digit year is 19xx from
// 50 and 20xx below). Throws ConversionError ("'31/02/2020' is not a valid date") for a
// text that is not a date or a date that does not exist.
DateTime StrToDate(std::string_view text);
// A date as StrToDate, optionally followed by a space and "hh:nn" or "hh:nn:ss".
DateTime StrToDateTime(std::string_view text);

}  // namespace platform::sys
