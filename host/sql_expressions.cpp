#include "host/sql_expressions.h"

#include <cstddef>
#include <string>

#include "platform/db/connection.h"

namespace host::sql {

Engine EngineOf(const platform::db::Connection& connection) {
  return connection.HostFunctionsSupported() ? Engine::kEmbedded : Engine::kServer;
}

std::string DayOf(Engine engine, const std::string& date) {
  return engine == Engine::kEmbedded ? "date(" + date + ")" : "CAST(" + date + " AS DATE)";
}

std::string NextDayOf(Engine engine, const std::string& date) {
  return engine == Engine::kEmbedded ? "date(" + date + ", '+1 day')" : "(CAST(" + date + " AS DATE) + 1)";
}

std::string DaysBetween(Engine engine, const std::string& from, const std::string& shift, const std::string& to) {
  if (engine == Engine::kEmbedded) {
    return "CAST(julianday(date(" + to + ")) - julianday(date(" + from + ", (" + shift +
           ") || ' days')) AS INTEGER)";
  }
  return "(CAST(" + to + " AS DATE) - (CAST(" + from + " AS DATE) + (" + shift + ")))";
}

std::string Weekday(Engine engine, const std::string& date) {
  return engine == Engine::kEmbedded ? "CAST(strftime('%w', " + date + ") AS INTEGER)"
                                     : "CAST(EXTRACT(DOW FROM CAST(" + date + " AS TIMESTAMP)) AS INTEGER)";
}

std::string Ddmmyyyy(Engine engine, const std::string& date) {
  return engine == Engine::kEmbedded ? "strftime('%d%m%Y', " + date + ")" : "TO_CHAR(" + date + ", 'DDMMYYYY')";
}

std::string Hhmm(Engine engine, const std::string& date) {
  return engine == Engine::kEmbedded ? "strftime('%H%M', " + date + ")" : "TO_CHAR(" + date + ", 'HH24MI')";
}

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
  // The text's first `width` characters when it is that long, else the last `width`
  // characters of the zeros and the text (which start just after the text's length).
  const std::string w = std::to_string(width);
  return "CASE WHEN LENGTH(" + expression + ") >= " + w + " THEN SUBSTR(" + expression + ", 1, " + w +
         ") ELSE SUBSTR('" + std::string(static_cast<std::size_t>(width), '0') + "' || " + expression + ", LENGTH(" +
         expression + ") + 1, " + w + ") END";
}

std::string DocumentWithPaddedRoot(const std::string& document) {
  // NULLIF makes a document without digits null: the whole concatenation is then null.
  // Substrings count from the start only and never take a negative length, which not every
  // engine accepts.
  const std::string d = Digits(document);
  return "SUBSTR(SUBSTR(NULLIF(" + d + ", ''), 1, CASE WHEN LENGTH(" + d + ") > 2 THEN LENGTH(" + d +
         ") - 2 ELSE 0 END) || '0000000000000', 1, 13) || SUBSTR(" + d + ", CASE WHEN LENGTH(" + d +
         ") > 2 THEN LENGTH(" + d + ") - 1 ELSE 1 END)";
}

std::string AccountWithDigitRoot(const std::string& account, const std::string& digit) {
  return Concat({account, "CASE WHEN LENGTH(" + digit + ") > 1 THEN SUBSTR(" + digit + ", 1, LENGTH(" + digit +
                              ") - 1) ELSE '' END"});
}

std::string LastCharacter(const std::string& digit) {
  return "SUBSTR(" + digit + ", CASE WHEN LENGTH(" + digit + ") > 1 THEN LENGTH(" + digit + ") ELSE 1 END)";
}

// A date's text starts "YYYY-MM-DD" on every engine the host runs on (the embedded one
// stores it so; the server writes it so in ISO style).
std::string Yyyymmdd(const std::string& date) {
  return "REPLACE(SUBSTR(CAST(" + date + " AS VARCHAR(19)), 1, 10), '-', '')";
}

}  // namespace host::sql
