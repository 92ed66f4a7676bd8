// Drawing a print job on a grid of characters.
#include "platform/print/text_output.h"

#include <cstddef>

#include "platform/sys/utf8.h"

namespace platform::print {

// Lays a job out as lines of characters and supplies the pitch values used for measuring in
// points. RenderText joins the lines PageLines makes for each page, while PageRule makes a visible
// divider. Pitch plays no part in the text layout; the 17 cpi value is really 120/7, about 17.14,
// which makes a cell exactly 4.2 points wide.
double CharactersPerInch(Pitch pitch) {
  switch (pitch) {
    case Pitch::kCpi10:
      return 10.0;
    case Pitch::kCpi12:
      return 12.0;
    case Pitch::kCpi17:
      return 120.0 / 7.0;
    case Pitch::kCpi20:
      return 20.0;
  }
  return 10.0;
}

std::vector<std::string> PageLines(const PageGrid& grid, const Page& page) {
  std::vector<std::u32string> lines(static_cast<std::size_t>(grid.rows));
  for (const Cell& cell : page.cells) {
    // Decoded so that one element is one code point; byte offsets would misplace texts after an
    // accented letter.
    const std::u32string text = sys::DecodeUtf8(cell.text);
    if (text.empty()) continue;
    std::u32string& line = lines[static_cast<std::size_t>(cell.row - 1)];
    const std::size_t start = static_cast<std::size_t>(cell.column - 1);
    // Pads with blanks up to the text's end: three characters at column 5 start at index 4 and
    // need a length of 7.
    if (line.size() < start + text.size()) line.resize(start + text.size(), U' ');
    line.replace(start, text.size(), text);
  }
  std::vector<std::string> result;
  result.reserve(lines.size());
  for (std::u32string& line : lines) {
    const std::size_t end = line.find_last_not_of(U' ');
    line.resize(end == std::u32string::npos ? 0 : end + 1);
    result.push_back(sys::EncodeUtf8(line));
  }
  return result;
}

std::string RenderText(const Job& job, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < job.pages.size(); ++i) {
    if (i > 0) text += separator + "\n";
    for (const std::string& line : PageLines(job.grid, job.pages[i])) {
      text += line;
      text += '\n';
    }
  }
  return text;
}

std::string PageRule(const PageGrid& grid, int next_page) {
  const std::string middle = " página " + std::to_string(next_page) + " ";
  const int dashes = grid.columns - static_cast<int>(sys::CharLength(middle));
  // For page 2 on 80 columns the middle takes 10, leaving 35 dashes on each side; an odd one goes
  // right. With 8 or fewer left, each side gets 4 and the rule may exceed the grid.
  const int left = dashes > 8 ? dashes / 2 : 4;
  const int right = dashes > 8 ? dashes - left : 4;
  return std::string(static_cast<std::size_t>(left), '-') + middle + std::string(static_cast<std::size_t>(right), '-');
}

}  // namespace platform::print
