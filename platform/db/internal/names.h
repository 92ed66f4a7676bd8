// Comparison of database names (fields, parameters, schemas) the way the engine does it:
// without regard to ASCII case.
#pragma once

#include <string>
#include <string_view>

namespace platform::db::internal {

// `name` with a..z turned into A..Z; other bytes unchanged.
std::string UpperAscii(std::string_view name);
// `name` with A..Z turned into a..z; other bytes unchanged.
std::string LowerAscii(std::string_view name);
// True when the two names differ at most in ASCII case.
bool SameName(std::string_view a, std::string_view b);
// `name` without the blanks and tabs around it.
std::string_view Trimmed(std::string_view name);
// `name` as a double-quoted identifier (inner quotes doubled), so it keeps exactly the
// caller's spelling on either engine.
std::string QuotedName(std::string_view name);

}  // namespace platform::db::internal
