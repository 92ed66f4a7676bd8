// Windows-1252, the single-byte code page of the bank files and printouts, and UTF-8, the
// form texts take in memory. One character is always one byte in the file, so a field's
// width in characters is its width in bytes.
#pragma once

#include <string>
#include <string_view>

namespace platform::sys {

// The Windows-1252 bytes of a UTF-8 text, one byte per character. A character the code page
// lacks ("Ł", "→", an emoji) becomes one "?". The five bytes the code page leaves undefined
// (0x81 0x8D 0x8F 0x90 0x9D) come back from their C1 code points, so FromCp1252 followed by
// ToCp1252 returns any byte string unchanged. A byte that is not valid UTF-8 is taken as the
// Latin-1 character of its value (see DecodeUtf8).
std::string ToCp1252(std::string_view utf8);

// The UTF-8 text of Windows-1252 bytes. Never fails: every byte has a character; the five
// undefined bytes become the C1 control characters of the same value (U+0081 ...).
std::string FromCp1252(std::string_view bytes);

}  // namespace platform::sys
