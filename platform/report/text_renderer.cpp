// Drawing a laid-out report on a grid of character cells.
#include "platform/report/text_renderer.h"

#include <cstddef>

#include "platform/report/internal/page_layout.h"
#include "platform/sys/utf8.h"

namespace platform::report {
namespace {

using internal::PlacedElement;

// The characters an element shows, before fitting them to its width.
std::u32string Characters(const PlacedElement& element, int page_width) {
  switch (element.content.kind) {
    case ElementContent::Kind::kText:
      // Decoded so that widths count characters: cutting the UTF-8 bytes could split a character
      // in two.
      return sys::DecodeUtf8(element.content.text);
    case ElementContent::Kind::kRule: {
      // A rule at column 10 with width 0 on an 80-cell page gets 70 dashes; one starting at or
      // past the right edge gets none.
      const int width = element.width > 0 ? element.width : page_width - element.left;
      return std::u32string(static_cast<std::size_t>(width > 0 ? width : 0), U'-');
    }
    case ElementContent::Kind::kPicture:
      if (element.content.picture == nullptr) return {};
      return sys::DecodeUtf8(kPicturePlaceholder);
  }
  return {};
}

// Writes `element` on `line`, cut to its width and aligned in it.
void Draw(const PlacedElement& element, int page_width, std::u32string& line) {
  std::u32string text = Characters(element, page_width);
  const std::size_t width = static_cast<std::size_t>(element.width);
  std::size_t start = static_cast<std::size_t>(element.left);
  // A text of 4 in a width of 10 has a slack of 6: right alignment shifts it by 6, centring by 3.
  // An odd slack leaves the extra blank on the right. With width 0 nothing is cut and the
  // alignment has no effect.
  if (width > 0) {
    if (text.size() > width) text.resize(width);
    const std::size_t slack = width - text.size();
    if (element.alignment == Alignment::kRight) start += slack;
    if (element.alignment == Alignment::kCenter) start += slack / 2;
  }
  if (text.empty()) return;
  // Lines start empty and grow only as far as needed, with blanks filling any gap before the text.
  if (line.size() < start + text.size()) line.resize(start + text.size(), U' ');
  line.replace(start, text.size(), text);
}

std::string WithoutTrailingBlanks(std::u32string line) {
  const std::size_t end = line.find_last_not_of(U' ');
  // A line that is empty or all blanks gives npos, for which end + 1 would wrap to 0 anyway; the
  // case is spelled out.
  line.resize(end == std::u32string::npos ? 0 : end + 1);
  return sys::EncodeUtf8(line);
}

}  // namespace

std::vector<std::vector<std::string>> RenderTextPages(Report& report) {
  const internal::ReportLayout layout = internal::LayOut(report);
  std::vector<std::vector<std::string>> pages;
  for (const internal::PageLayout& page : layout.pages) {
    std::vector<std::u32string> grid(static_cast<std::size_t>(layout.page_length));
    for (const PlacedElement& element : page.elements) {
      // The index is not checked here: it relies on LayOut having kept the bands within the page
      // length.
      Draw(element, layout.page_width, grid[static_cast<std::size_t>(element.line)]);
    }
    std::vector<std::string> lines;
    lines.reserve(grid.size());
    for (std::u32string& line : grid) lines.push_back(WithoutTrailingBlanks(std::move(line)));
    pages.push_back(std::move(lines));
  }
  return pages;
}

std::string RenderText(Report& report) { return JoinTextPages(RenderTextPages(report)); }

std::string JoinTextPages(const std::vector<std::vector<std::string>>& pages) {
  std::string text;
  bool first = true;
  for (const std::vector<std::string>& page : pages) {
    // Goes before each page but the first: pages holding "a" and "b" give "a\n\f\nb\n", with
    // nothing after the last.
    if (!first) text += "\f\n";
    first = false;
    for (const std::string& line : page) {
      text += line;
      text += '\n';
    }
  }
  return text;
}

}  // namespace platform::report
