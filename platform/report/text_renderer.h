// A report printed as plain text: one character cell per column, UTF-8 lines, every page
// exactly as many lines as the report's page length, for previews and tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/report/report.h"

namespace platform::report {

// Text placeholder of a picture that holds an image (a picture without one prints nothing).
inline constexpr std::string_view kPicturePlaceholder = "[logo]";

// The pages of `report`, each a list of exactly PageLength() lines without trailing spaces.
// A text is cut to its element's width and aligned in it; only its own characters are
// written, so the blanks around it never wipe a neighbour. A rule is a run of "-"; a picture
// shows kPicturePlaceholder cut to its width. A line grows past the page width when an
// element reaches beyond it. Empty when the report does not print (empty and not printed
// when empty). Throws platform::Error when a band cannot fit on a page (naming the band),
// std::invalid_argument for a page size that is not positive, and whatever BeforePrint,
// opening the dataset or reading a field throws.
std::vector<std::vector<std::string>> RenderTextPages(Report& report);

// The pages joined: every line ended by "\n", and a line holding only "\f" between two
// pages. "" when the report does not print.
std::string RenderText(Report& report);

// `pages` joined as RenderText joins them.
std::string JoinTextPages(const std::vector<std::vector<std::string>>& pages);

}  // namespace platform::report
