// The statements that are particular to the server engine: real sequences, the host's
// functions as SQL functions in the host's schemas ("KELTO.PKG_KELTO.GET_EMPRESA" is
// kelto.pkg_kelto__get_empresa), the server clock and the session user.
#pragma once

#include "platform/db/dialect.h"

namespace platform::db::internal {

// The session setting that holds the clock the server clock follows, when the process
// clock is fixed ("YYYY-MM-DD HH:MM:SS"); empty or unset: the server's own time.
inline constexpr const char* kFixedClockSetting = "kelto.relogio";

class PgDialect final : public Dialect {
 public:
  std::string_view Name() const override { return "PostgreSQL"; }
  std::string ParameterMarker(int index) const override;
  std::string NextSequenceValueSql(std::string_view column) const override;
  std::string CreateSequenceSql(std::string_view name, std::int64_t first_value) const override;
  std::string ServerClockSql(std::string_view column) const override;
  std::string CurrentUserSql(std::string_view column) const override;
  std::string FunctionName(std::string_view qualified_name) const override;
  std::string FunctionCall(std::string_view qualified_name, std::string_view arguments) const override;
  std::string ProcedureCallSql(std::string_view qualified_name, std::string_view arguments) const override;
  // SET ROLE: the server asks for no password; the role is granted to the login user,
  // whose password comes from the connection's settings (URI, PGPASSWORD, ~/.pgpass).
  std::string EnableRoleSql(std::string_view role) const override;
};

}  // namespace platform::db::internal
