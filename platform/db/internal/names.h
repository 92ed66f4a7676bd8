// Comparison of database names (fields, parameters, schemas) the way the engine does it:
// without regard to ASCII case.
#pragma once

#include <string>
#include <string_view>

namespace platform::db::internal {

// `name` with a..z turned into A..Z; other bytes unchanged.
std::string UpperAscii(std::string_view name);
// True when the two names differ at most in ASCII case.
bool SameName(std::string_view a, std::string_view b);

}  // namespace platform::db::internal
