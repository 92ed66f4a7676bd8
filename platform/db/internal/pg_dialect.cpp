// Statement texts of the server engine.
#include "platform/db/internal/pg_dialect.h"

#include "platform/db/internal/names.h"
#include "platform/sys/errors.h"

namespace platform::db::internal {
namespace {

// A fixed identifier of the code ("kelto_fin.sq_instrucao_titulo"): letters, digits, "_"
// and dots only, so it can stand in a statement unquoted.
std::string Identifier(std::string_view name) {
  const std::string out = LowerAscii(Trimmed(name));
  for (char c : out) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    if (!ok) throw DatabaseError("Not a database name: \"" + std::string(name) + "\"");
  }
  if (out.empty()) throw DatabaseError("Empty database name");
  return out;
}

}  // namespace

std::string PgDialect::ParameterMarker(int index) const { return "$" + std::to_string(index); }

// The name reaches the server as a value and is looked up as a relation there.
std::string PgDialect::NextSequenceValueSql(std::string_view column) const {
  return "SELECT nextval(lower(trim(:" + std::string(kSequenceNameParam) + "))::regclass) AS " + QuotedName(column);
}

std::string PgDialect::CreateSequenceSql(std::string_view name, std::int64_t first_value) const {
  return "CREATE SEQUENCE IF NOT EXISTS " + Identifier(name) + " START WITH " + std::to_string(first_value);
}

// The server's own time, or the process clock the driver has put in the session's setting
// while it is fixed.
std::string PgDialect::ServerClockSql(std::string_view column) const {
  return std::string("SELECT COALESCE(NULLIF(current_setting('") + kFixedClockSetting +
         "', true), '')::TIMESTAMP(0), LOCALTIMESTAMP(0)) AS " + QuotedName(column);
}

// The login user: SET ROLE changes current_user, not the clerk who logged in.
std::string PgDialect::CurrentUserSql(std::string_view column) const {
  return "SELECT upper(session_user::text) AS " + QuotedName(column);
}

std::string PgDialect::FunctionName(std::string_view qualified_name) const {
  const std::string name = Identifier(qualified_name);
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return name;
  std::string rest = name.substr(dot + 1);
  for (std::size_t at = rest.find('.'); at != std::string::npos; at = rest.find('.', at + 2)) rest.replace(at, 1, "__");
  return name.substr(0, dot + 1) + rest;
}

std::string PgDialect::FunctionCall(std::string_view qualified_name, std::string_view arguments) const {
  return FunctionName(qualified_name) + "(" + std::string(arguments) + ")";
}

std::string PgDialect::ProcedureCallSql(std::string_view qualified_name, std::string_view arguments) const {
  return "SELECT " + FunctionCall(qualified_name, arguments);
}

std::string PgDialect::EnableRoleSql(std::string_view role) const { return "SET ROLE " + Identifier(role); }

}  // namespace platform::db::internal
