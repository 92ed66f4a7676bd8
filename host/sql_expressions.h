// SQL expressions for the embedded database that give the results the host's server
// functions give: null parts of a concatenation count as empty text, padding keeps only
// the first characters of a longer value, dates become text through strftime. Every
// argument is a fixed column expression of the host's own statements, never a value.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace host::sql {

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
