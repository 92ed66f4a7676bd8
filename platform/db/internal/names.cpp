// Case-insensitive names for fields, parameters and schemas.
#include "platform/db/internal/names.h"

namespace platform::db::internal {
namespace {

// Bytes outside a..z pass through whatever the locale, so accented letters match only in the same
// case.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string UpperAscii(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = Upper(c);
  return out;
}

std::string LowerAscii(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The result is a view into the caller's characters and must not outlive them; a name of blanks
// alone comes back empty.
std::string_view Trimmed(std::string_view name) {
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  return name;
}

std::string QuotedName(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    // Doubling keeps an inner quote from ending the identifier: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

bool SameName(std::string_view a, std::string_view b) {
  // Equal lengths make b[i] valid for every i the loop visits.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

}  // namespace platform::db::internal
