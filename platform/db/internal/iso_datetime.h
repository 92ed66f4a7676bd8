// Dates as the embedded engine stores them: text "YYYY-MM-DD HH:MM:SS", which sorts and
// compares in time order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/datetime.h"

namespace platform::db::internal {

// "YYYY-MM-DD HH:MM:SS" of `value`, to the nearest second.
std::string FormatIsoDateTime(sys::DateTime value);

// The value of a text that is exactly "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" and names a
// date and time that exist; nullopt for any other text.
std::optional<sys::DateTime> ParseIsoDateTime(std::string_view text);

}  // namespace platform::db::internal
