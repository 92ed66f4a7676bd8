#include "host/sql_expressions.h"

#include <cstddef>

namespace host::sql {

std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) {
    if (!out.empty()) out += " || ";
    out += "COALESCE(" + std::string(part) + ", '')";
  }
  return out;
}

std::string Digits(const std::string& expression) {
  return "REPLACE(REPLACE(REPLACE(" + expression + ", '.', ''), '-', ''), '/', '')";
}

std::string LeftPadZeros(const std::string& expression, int width) {
  // The last `width` characters of the zeros and the text, or the text's first `width`
  // characters when it is that long: one substring starting where whichever is longer starts.
  const std::string w = std::to_string(width);
  return "SUBSTR('" + std::string(static_cast<std::size_t>(width), '0') + "' || " + expression + ", -MAX(" + w +
         ", LENGTH(" + expression + ")), " + w + ")";
}

std::string DocumentWithPaddedRoot(const std::string& document) {
  // NULLIF makes a document without digits null: the whole concatenation is then null.
  const std::string d = Digits(document);
  return "SUBSTR(SUBSTR(NULLIF(" + d + ", ''), 1, LENGTH(" + d + ") - 2) || '0000000000000', 1, 13) || SUBSTR(" + d +
         ", -2)";
}

std::string AccountWithDigitRoot(const std::string& account, const std::string& digit) {
  return Concat({account, "CASE WHEN LENGTH(" + digit + ") > 1 THEN SUBSTR(" + digit + ", 1, LENGTH(" + digit +
                              ") - 1) ELSE '' END"});
}

std::string LastCharacter(const std::string& digit) { return "SUBSTR(" + digit + ", -1)"; }

std::string Yyyymmdd(const std::string& date) { return "strftime('%Y%m%d', " + date + ")"; }

}  // namespace host::sql
