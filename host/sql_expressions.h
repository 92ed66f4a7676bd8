// SQL expressions, in text that both database engines accept, that give the results the
// host's server functions give: null parts of a concatenation count as empty text, padding
// keeps only the first characters of a longer value, dates become "YYYYMMDD" text. Every
// argument is a fixed column expression of the host's own statements, never a value.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::db {
class Connection;
}

namespace host::sql {

// The SQL the few engine-specific expressions below are written in: date arithmetic and
// date formats, which no SQL both engines accept can express.
enum class Engine { kEmbedded, kServer };
Engine EngineOf(const platform::db::Connection& connection);

// The day of `date` (midnight), comparable with the stored dates of that day and later.
std::string DayOf(Engine engine, const std::string& date);
// The day after the day of `date`.
std::string NextDayOf(Engine engine, const std::string& date);
// Whole days from the day of `from` to the day of `to`, `shift` days added to `from` first
// (`shift` an integer expression).
std::string DaysBetween(Engine engine, const std::string& from, const std::string& shift, const std::string& to);
// The weekday of `date` as a number, 0 Sunday to 6 Saturday.
std::string Weekday(Engine engine, const std::string& date);
// `date` as "DDMMYYYY" text; null for null.
std::string Ddmmyyyy(Engine engine, const std::string& date);
// The time of `date` as "HHMM" text (24-hour); null for null.
std::string Hhmm(Engine engine, const std::string& date);

// The parts joined as text, a null part counting as empty.
std::string Concat(std::initializer_list<std::string_view> parts);

// `expression` without ".", "-" and "/".
std::string Digits(const std::string& expression);

// `expression` left-padded with "0" to `width`, or its first `width` characters.
std::string LeftPadZeros(const std::string& expression, int width);

// A document as the layouts take it: its digits without the last two, right-padded with
// "0" to 13, then the last two ("529.982.247-25" gives "529982247000025"). Null when the
// document has no characters left.
std::string DocumentWithPaddedRoot(const std::string& document);

// An account number followed by all but the last character of its check digit when that
// digit has more than one character ("45678" and "1X" give "456781").
std::string AccountWithDigitRoot(const std::string& account, const std::string& digit);

// The last character of `digit` ("1X" gives "X").
std::string LastCharacter(const std::string& digit);

// The date as "YYYYMMDD"; null for null.
std::string Yyyymmdd(const std::string& date);

}  // namespace host::sql
