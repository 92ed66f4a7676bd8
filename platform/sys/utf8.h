// Texts live in memory as UTF-8; the system counts characters (Unicode code points, all of
// them in the Basic Multilingual Plane here), never bytes. These helpers move between the two.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::sys {

// The code points of a UTF-8 text. A byte that does not start a well-formed sequence is
// taken as the Latin-1 character of the same value, so no input is ever refused.
std::u32string DecodeUtf8(std::string_view text);
// UTF-8 of a sequence of code points.
std::string EncodeUtf8(std::u32string_view text);
// UTF-8 of one code point.
std::string EncodeUtf8(char32_t c);
// Number of characters of a UTF-8 text ("Müller" has 6).
std::size_t CharLength(std::string_view text);

// Characters `from` (0-based) to `from` + `count` - 1 of a UTF-8 text, as far as the text
// goes: empty when it ends before `from`. FirstCharacters(text, n) is its first n.
std::string SubCharacters(std::string_view text, std::size_t from, std::size_t count);
inline std::string FirstCharacters(std::string_view text, std::size_t count) { return SubCharacters(text, 0, count); }

// a..z upper-cased in place; every other byte, accented letters included, stays.
void UpperAsciiInPlace(std::string& text);

// The text in upper case, as the runtime's locale-aware upper case does for the letters of
// Windows-1252: ASCII, the accented Latin-1 letters ("ção" gives "ÇÃO"), š, œ, ž and ÿ.
// Every other character, ß and µ among them, stays as it is.
std::string UpperCase(std::string_view text);
// The text in lower case, the mirror of UpperCase: ASCII, the accented Latin-1 capitals
// ("ÇÃO" gives "ção"), Š, Œ, Ž and Ÿ. Every other character stays as it is.
std::string LowerCase(std::string_view text);

}  // namespace platform::sys
