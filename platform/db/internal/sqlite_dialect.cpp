// Statement texts of the embedded engine.
#include "platform/db/internal/sqlite_dialect.h"

#include "platform/db/internal/names.h"

namespace platform::db::internal {
namespace {

// Doubling each apostrophe keeps it inside the literal: D'OR becomes 'D''OR'.
std::string QuotedText(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

}  // namespace

// Numbered, so a name repeated in a statement gives ?1 both times and takes a single bound value.
std::string SqliteDialect::ParameterMarker(int index) const { return "?" + std::to_string(index); }

std::string SqliteDialect::NextSequenceValueSql(std::string_view column) const {
  // Increment and read are one statement, so no other session can draw the same value in between.
  // An unknown name matches no row and returns none.
  return "UPDATE kelto.kelto_sequence SET value = value + 1 WHERE name = UPPER(TRIM(:" +
         std::string(kSequenceNameParam) + ")) RETURNING value AS " + QuotedName(column);
}

std::string SqliteDialect::CreateSequenceSql(std::string_view name, std::int64_t first_value) const {
  // Stores one less than the first value because NextSequenceValueSql increments before returning:
  // for 1 the row holds 0. The name is trimmed and uppercased to match that lookup.
  return "INSERT INTO kelto.kelto_sequence (name, value) VALUES (" + QuotedText(UpperAscii(Trimmed(name))) +
         ", " + std::to_string(first_value - 1) + ")";
}

std::string SqliteDialect::ServerClockSql(std::string_view column) const {
  return "SELECT " + FunctionCall(kServerClockFunction, "") + " AS " + QuotedName(column);
}

std::string SqliteDialect::CurrentUserSql(std::string_view column) const {
  return "SELECT " + FunctionCall(kDatabaseUserFunction, "") + " AS " + QuotedName(column);
}

// SqliteDriver registers its own functions under this same mapping, so calls must go through it
// too.
std::string SqliteDialect::FunctionName(std::string_view qualified_name) const {
  std::string out;
  for (char c : Trimmed(qualified_name)) {
    if (c == '.') {
      out += "__";
    } else {
      out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  return out;
}

// The arguments are spliced in as SQL text, neither quoted nor escaped here.
std::string SqliteDialect::FunctionCall(std::string_view qualified_name, std::string_view arguments) const {
  return FunctionName(qualified_name) + "(" + std::string(arguments) + ")";
}

std::string SqliteDialect::ProcedureCallSql(std::string_view qualified_name, std::string_view arguments) const {
  // A procedure is a host function too; it runs when the SELECT is stepped.
  return "SELECT " + FunctionCall(qualified_name, arguments);
}

}  // namespace platform::db::internal
