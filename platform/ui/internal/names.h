// Comparison of component names. The runtime finds components by name without regard to
// case, and its names are ASCII identifiers, so only ASCII letters are folded.
#pragma once

#include <string_view>

namespace platform::ui::internal {

// True when `a` and `b` are the same name, ASCII letters compared without case.
bool SameName(std::string_view a, std::string_view b);

}  // namespace platform::ui::internal
