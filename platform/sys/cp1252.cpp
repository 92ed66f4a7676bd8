#include "platform/sys/cp1252.h"

#include "platform/sys/utf8.h"

namespace platform::sys {
namespace {

// Characters of the bytes 0x80..0x9F; the rest of the code page is Latin-1. The undefined
// bytes hold their own value.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80 € . ‚ ƒ „ … † ‡
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88 ˆ ‰ Š ‹ Œ . Ž .
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90 . ‘ ’ “ ” • – —
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98 ˜ ™ š › œ . ž Ÿ
};

char ToByte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

std::string ToCp1252(std::string_view utf8) {
  // ASCII text, the bulk of every file, is its own Windows-1252.
  std::size_t ascii = 0;
  while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
  std::string out(utf8.substr(0, ascii));
  if (ascii == utf8.size()) return out;
  out.reserve(utf8.size());
  for (char32_t c : DecodeUtf8(utf8.substr(ascii))) out += ToByte(c);
  return out;
}

std::string FromCp1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t ascii = i;  // a run of ASCII bytes is copied as it is
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    out.append(bytes.substr(i, ascii - i));
    if (ascii == bytes.size()) break;
    const auto byte = static_cast<unsigned char>(bytes[ascii]);
    i = ascii + 1;
    if (byte < 0xA0) {
      out += EncodeUtf8(kHighControls[byte - 0x80]);
    } else {
      out += EncodeUtf8(static_cast<char32_t>(byte));
    }
  }
  return out;
}

}  // namespace platform::sys
