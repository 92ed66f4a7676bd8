// Reading a person's reply to a question on the console: "s"/"sim"/"y"/"yes",
// "n"/"não"/"nao"/"no", "c"/"cancelar"/"cancel", without regard to case or surrounding blanks.
#pragma once

#include <string_view>

namespace platform::ui::internal {

enum class Reply { kYes, kNo, kCancel, kUnknown };

// The reply a line of input gives; kUnknown for anything else, an empty line included.
Reply ParseReply(std::string_view line);

}  // namespace platform::ui::internal
