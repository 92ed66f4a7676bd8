// A print job as plain text: one character per cell, for previews, .txt files and tests.
#pragma once

#include <string>
#include <vector>

#include "platform/print/job.h"

namespace platform::print {

// The page's lines: exactly grid.rows lines, UTF-8, without trailing blanks. Each cell's
// characters fill consecutive columns from its column, whatever its pitch; a text that runs
// past the last column lengthens its line. A later cell overwrites the characters of an
// earlier one where they meet.
std::vector<std::string> PageLines(const PageGrid& grid, const Page& page);

// Every page's lines, each ended by "\n", with `separator` (a line, "\n" added) between two
// pages. "" for a job without pages.
std::string RenderText(const Job& job, const std::string& separator);

// The separator of .txt files: a form feed alone on its line.
inline constexpr const char* kFormFeedSeparator = "\f";

// The separator of previews: a rule naming the page that follows, "---- página 2 ----",
// as wide as the grid.
std::string PageRule(const PageGrid& grid, int next_page);

}  // namespace platform::print
