/*
 * Checks helpers that measure, cut, decode, encode and change the case of UTF-8 text by character.
 * In these tests malformed input raises no error: a byte that belongs to no well-formed sequence
 * counts as one character with the value of that byte. Counting and decoding are each checked on
 * such bytes, and the case tests at the end cover the letters where a simple rule would go wrong.
 */
#include "platform/sys/utf8.h"

#include <gtest/gtest.h>

namespace platform::sys {
namespace {

TEST(Utf8, WidthsCountCharactersNotBytes) {
  struct Case {
    const char* text;
    std::size_t want;
    const char* why;
  };
  const Case cases[] = {
      {"Müller", 6, "two-byte ü is one character"},
      {"São João", 8, "two accented letters"},
      {"€", 1, "three bytes"},
      {"\xF0\x9F\x98\x80", 1, "four bytes"},
      {"", 0, "empty"},
      {"\xC3", 1, "a lead byte cut off at the end is one character"},
  };
  for (const Case& c : cases) EXPECT_EQ(CharLength(c.text), c.want) << c.why;
}

TEST(Utf8, SubCharactersCountsCharactersAndNeverReadsPastTheText) {
  struct Case {
    const char* text;
    // Both are in characters, and from starts at 0.
    std::size_t from, count;
    const char* want;
  };
  // In "São João" four characters are five bytes, so from 4 starts at byte 5. A count beyond the
  // end is cut short, and a start beyond it gives an empty string.
  const Case cases[] = {
      {"São João", 0, 3, "São"},     // an accented letter is one character of two bytes
      {"São João", 4, 4, "João"},
      {"São João", 6, 10, "ão"},     // as far as the text goes
      {"São", 3, 1, ""},             // past the end
      {"ABCDEF", 2, 2, "CD"},        // ASCII
      {"ABC", 5, 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SubCharacters(c.text, c.from, c.count), c.want) << c.text << " " << c.from;
  EXPECT_EQ(FirstCharacters("Ávila", 2), "Áv");
  std::string text = "são joão d'ávila";
  // Bytes of multi-byte characters are all 0x80 or above, so changing a to z alone cannot break a
  // sequence.
  UpperAsciiInPlace(text);
  EXPECT_EQ(text, "SãO JOãO D'áVILA") << "a..z only";
}

TEST(Utf8, MalformedBytesAreTakenOneByOne) {
  struct Case {
    const char* text;
    std::u32string want;
    const char* why;
  };
  // Decoded by bit pattern alone, C0 AF would give "/" and ED A0 80 the surrogate U+D800. Each
  // comes out as one character per byte instead.
  const Case cases[] = {
      {"Jos\xE9", U"Jos\u00E9", "a stray single-byte é keeps its value"},
      {"\xC0\xAF", U"\u00C0\u00AF", "overlong sequences are not decoded"},
      {"\xED\xA0\x80", U"\u00ED\u00A0\u0080", "a surrogate half is not a character"},
      {"\xC3\xA9", U"\u00E9", "a well-formed é"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.want) << c.why;
}

TEST(Utf8, EncodeRoundTrips) {
  // One character of each encoded length, from one byte to four.
  const std::u32string text = U"A\u00E9\u20AC\U0001F600";
  EXPECT_EQ(EncodeUtf8(text), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  // This holds for well-formed text only: a stray E9 decodes to U+00E9, which encodes as C3 A9.
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
}

}  // namespace
}  // namespace platform::sys

namespace platform::sys {
namespace {

TEST(Utf8, LowerCaseMirrorsUpperCase) {
  struct Case {
    const char* why;
    const char* text;
    const char* want;
    // What UpperCase makes of text itself, not of want.
    const char* upper;
  };
  // Most Latin-1 capitals lie 32 below their small letters, but × plus 32 would be ÷, and ß minus
  // 32 would be ¿. Ÿ lies outside Latin-1 while ÿ is inside it, so that pair does not follow the
  // shift.
  const Case cases[] = {
      {"ASCII", "BANCO do Brasil 1", "banco do brasil 1", "BANCO DO BRASIL 1"},
      {"Latin-1 accented capitals", "AÇÃO ÉÔÜ", "ação éôü", "AÇÃO ÉÔÜ"},
      {"the multiplication sign is no letter", "2×3", "2×3", "2×3"},
      {"the three letters beyond Latin-1 and Ÿ", "ŠŒŽŸ", "šœžÿ", "ŠŒŽŸ"},
      {"ß has no capital to go to or come from", "ß", "ß", "ß"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LowerCase(c.text), c.want) << c.why;
    EXPECT_EQ(UpperCase(c.text), c.upper) << c.why;
  }
}

}  // namespace
}  // namespace platform::sys
