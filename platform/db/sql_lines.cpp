// Statement text as lines.
#include "platform/db/sql_lines.h"

#include "platform/sys/errors.h"

namespace platform::db {

// Edits a list of lines and tells the owner after each change. Every editing method alters lines_
// first and calls Changed last, so the callback already sees the new text. The limit here is
// inclusive: Insert passes Count() to allow appending, the others Count() - 1, which is -1 for an
// empty list and refuses every index.
void SqlLines::CheckIndex(int index, int limit) const {
  if (index < 0 || index > limit) throw Error("List index out of bounds (" + std::to_string(index) + ")");
}

void SqlLines::Add(std::string_view line) {
  lines_.emplace_back(line);
  Changed();
}

void SqlLines::Insert(int index, std::string_view line) {
  CheckIndex(index, Count());
  lines_.emplace(lines_.begin() + index, line);
  Changed();
}

void SqlLines::Delete(int index) {
  CheckIndex(index, Count() - 1);
  lines_.erase(lines_.begin() + index);
  Changed();
}

void SqlLines::Clear() {
  lines_.clear();
  Changed();
}

const std::string& SqlLines::operator[](int index) const {
  CheckIndex(index, Count() - 1);
  return lines_[static_cast<std::size_t>(index)];
}

std::string SqlLines::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}

void SqlLines::SetText(std::string_view text) {
  lines_.clear();
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    // "a\r\n\nb" gives "a", "" and "b"; "a\n" gives only "a", as a final line break adds no empty
    // line.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  Changed();
}

}  // namespace platform::db
