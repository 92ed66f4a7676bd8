// A small scanner over SQL text: enough of the lexical rules to tell parameters from
// literals, quoted names and comments.
#include "platform/db/internal/sql_parameters.h"

#include "platform/db/internal/names.h"

namespace platform::db::internal {
namespace {

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c == '#';
}

// Index just past the end of the quoted run opened by `quote` at `start`; a doubled quote
// inside stays in the run. An unterminated run ends with the text.
std::size_t SkipQuoted(std::string_view sql, std::size_t start, char quote) {
  std::size_t i = start + 1;
  while (i < sql.size()) {
    if (sql[i] == quote) {
      if (i + 1 < sql.size() && sql[i + 1] == quote) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  return sql.size();
}

std::size_t SkipLineComment(std::string_view sql, std::size_t start) {
  const std::size_t end = sql.find('\n', start);
  return end == std::string_view::npos ? sql.size() : end;
}

std::size_t SkipBlockComment(std::string_view sql, std::size_t start) {
  const std::size_t end = sql.find("*/", start + 2);
  return end == std::string_view::npos ? sql.size() : end + 2;
}

}  // namespace

ParsedStatement ParseParameters(std::string_view sql, const std::function<std::string(int)>& marker) {
  ParsedStatement out;
  out.text.reserve(sql.size() + 8);
  std::size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    const char next = i + 1 < sql.size() ? sql[i + 1] : '\0';
    std::size_t end = i + 1;
    if (c == '\'' || c == '"') {
      end = SkipQuoted(sql, i, c);
    } else if (c == '-' && next == '-') {
      end = SkipLineComment(sql, i);
    } else if (c == '/' && next == '*') {
      end = SkipBlockComment(sql, i);
    } else if (c == ':' && next == ':') {
      end = i + 2;
    } else if (c == ':' && IsNameChar(next)) {
      end = i + 1;
      while (end < sql.size() && IsNameChar(sql[end])) ++end;
      const std::string_view name = sql.substr(i + 1, end - i - 1);
      std::size_t position = 0;
      while (position < out.names.size() && !SameName(out.names[position], name)) ++position;
      if (position == out.names.size()) out.names.emplace_back(name);
      out.text += marker(static_cast<int>(position) + 1);
      i = end;
      continue;
    }
    out.text.append(sql.substr(i, end - i));
    i = end;
  }
  return out;
}

}  // namespace platform::db::internal
