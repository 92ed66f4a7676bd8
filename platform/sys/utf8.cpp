/*
 * Converts between UTF-8 and code points, and builds the counting, cutting and case changes of
 * texts on that. DecodeOne() and AppendUtf8() hold the encoding rules; the other functions walk a
 * text through them and share no state. A malformed byte becomes one Latin-1 character, so
 * decoding and encoding again gives well-formed UTF-8 that may be longer: a lone E7 comes back as
 * C3 A7.
 */
#include "platform/sys/utf8.h"

namespace platform::sys {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes the sequence at `i`; on a malformed sequence returns the lead byte's value and
// advances by one.
char32_t DecodeOne(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t extra = 0;
  char32_t c = lead;
  // C0 and C1 could only start overlong forms of ASCII, and F5 upwards would pass U+10FFFF. They
  // keep `extra` at 0, as do stray continuation bytes, and are taken as single characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    c = lead & 0x07;
  }
  // The last byte needed is at i + extra, so a sequence cut off by the end of the text is
  // malformed too.
  if (extra == 0 || i + extra >= s.size()) {
    ++i;
    return lead;
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(b)) {
      // Only the lead is used up, so the bytes after it are examined afresh: E2 41 42 gives
      // U+00E2, "A", "B".
      ++i;
      return lead;
    }
    // Each continuation byte adds six bits: C3 A7 starts with 3, and 3 * 64 + 0x27 is 0xE7, "ç".
    c = (c << 6) | (b & 0x3F);
  }
  // Two-byte sequences need no overlong test, since the lead range already starts at C2.
  // Surrogates are refused as well.
  const bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return lead;
  }
  i += extra + 1;
  return c;
}

// Appends the UTF-8 bytes of `c` to `out`.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC is written as E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

// An ASCII byte is always one character of its own value, so the loops below take runs of
// them without decoding.

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Each code point takes at least one byte, so the byte count is always enough room.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out.push_back(byte);
      ++i;
    } else {
      out.push_back(DecodeOne(text, i));
    }
  }
  return out;
}

std::string EncodeUtf8(char32_t c) {
  std::string out;
  AppendUtf8(out, c);
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::string UpperCase(std::string_view text) {
  std::u32string chars = DecodeUtf8(text);
  for (char32_t& c : chars) {
    // Capitals lie 0x20 below: "ç" E7 becomes "Ç" C7. F7 is the division sign, not a letter,
    // though it sits inside the range.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
      c -= 0x20;
    } else if (c == 0x161 || c == 0x153 || c == 0x17E) {  // š œ ž
      // In these pairs the capital is the code point just before the small letter.
      c -= 1;
    } else if (c == 0xFF) {  // ÿ
      c = 0x178;
    }
  }
  return EncodeUtf8(chars);
}

std::string LowerCase(std::string_view text) {
  std::u32string chars = DecodeUtf8(text);
  for (char32_t& c : chars) {
    // D7 is the multiplication sign, which has no lower case.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
      c += 0x20;
    } else if (c == 0x160 || c == 0x152 || c == 0x17D) {  // Š Œ Ž
      c += 1;
    } else if (c == 0x178) {  // Ÿ
      c = 0xFF;
    }
  }
  return EncodeUtf8(chars);
}

std::size_t CharLength(std::string_view text) {
  std::size_t n = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
    } else {
      // Only the advance of `i` matters. Malformed bytes count as in DecodeUtf8(), so lengths
      // agree with the positions SubCharacters() uses.
      DecodeOne(text, i);
    }
    ++n;
  }
  return n;
}

std::string SubCharacters(std::string_view text, std::size_t from, std::size_t count) {
  // In ASCII text a character is a byte: cut without decoding.
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  // substr() throws when `from` is past the end, hence the test first; a `count` that is too large
  // is simply cut.
  if (ascii) return from >= text.size() ? std::string() : std::string(text.substr(from, count));
  const std::u32string characters = DecodeUtf8(text);
  return from >= characters.size() ? std::string() : EncodeUtf8(std::u32string_view(characters).substr(from, count));
}

void UpperAsciiInPlace(std::string& text) {
  for (char& c : text) {
    // Bytes of multi-byte characters are 0x80 or more and can never match a..z, so the UTF-8 stays
    // intact.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

}  // namespace platform::sys
