/*
 * Checks the conversion between UTF-8 text and Windows-1252 bytes. One table drives both
 * directions for text the code page holds. Characters outside it are checked towards bytes only,
 * because the question mark they become cannot lead back to them. The last test starts from the
 * bytes instead, so that a value missing from the other tables still shows up.
 */
#include "platform/sys/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::sys {
namespace {

struct Case {
  const char* utf8;
  std::string bytes;
  const char* why;
};

TEST(Cp1252, TextsTheCodePageHoldsRoundTrip) {
  // A hex escape swallows every hex digit that follows it, so a literal is split before a letter
  // from A to F: "\xDA" "CAR" would otherwise read C and A as part of the number.
  const Case cases[] = {
      {"JOSÉ MÜLLER", "JOS\xC9 M\xDCLLER", "Latin-1 capitals"},
      {"São João", "S\xE3o Jo\xE3o", "tilde letters"},
      {"AÇÚCAR º ª", "A\xC7\xDA" "CAR \xBA \xAA", "cedilla and ordinal indicators"},
      {"€ 10", "\x80 10", "the euro sign, first of the 0x80 row"},
      {"“aspas” – ‘x’ …", "\x93" "aspas\x94 \x96 \x91x\x92 \x85", "typographic quotes, en dash, ellipsis"},
      {"Œ Š Ž Ÿ œ š ž ƒ ™", "\x8C \x8A \x8E \x9F \x9C \x9A \x9E \x83 \x99", "letters of the 0x80 row"},
      {"PLAIN 123 ~", "PLAIN 123 ~", "ASCII is unchanged"},
      {"", "", "empty"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToCp1252(c.utf8), c.bytes) << c.why;
    EXPECT_EQ(FromCp1252(c.bytes), c.utf8) << c.why;
  }
}

TEST(Cp1252, CharactersOutsideBecomeOneQuestionMarkEach) {
  const Case cases[] = {
      {"WAŁĘSA", "WA??SA", "Polish letters: one byte per character keeps the width"},
      {"A → B", "A ? B", "arrow"},
      {"\xF0\x9F\x98\x80!", "?!", "a four-byte character is still one character"},
      {"\xC2\x80", "?", "U+0080 is a C1 control the code page puts the euro in place of"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToCp1252(c.utf8), c.bytes) << c.why;
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  std::string all;
  // Byte 0 is among the 256, so both functions must go by the length of the string and not stop at
  // a NUL.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(ToCp1252(FromCp1252(all)), all);
  // The five bytes the code page leaves undefined keep their value as C1 characters.
  EXPECT_EQ(FromCp1252("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
}

}  // namespace
}  // namespace platform::sys
