// The statements that are particular to the embedded engine: sequences kept as rows of
// kelto.kelto_sequence, and host functions registered under flattened names
// ("KELTO.PKG_KELTO.GET_EMPRESA" is kelto__pkg_kelto__get_empresa).
#pragma once

#include "platform/db/dialect.h"

namespace platform::db::internal {

// Creates the table of sequences when it is missing: name as the host spells it
// (schema.sequence, upper case) and the last value handed out.
inline constexpr const char* kCreateSequenceTableSql =
    "CREATE TABLE IF NOT EXISTS kelto.kelto_sequence ("
    " name VARCHAR(100) PRIMARY KEY,"
    " value NUMBER NOT NULL DEFAULT 0)";

class SqliteDialect final : public Dialect {
 public:
  std::string_view Name() const override { return "SQLite"; }
  std::string ParameterMarker(int index) const override;
  std::string NextSequenceValueSql(std::string_view column) const override;
  std::string CreateSequenceSql(std::string_view name, std::int64_t first_value) const override;
  std::string ServerClockSql(std::string_view column) const override;
  std::string CurrentUserSql(std::string_view column) const override;
  std::string FunctionName(std::string_view qualified_name) const override;
  std::string FunctionCall(std::string_view qualified_name, std::string_view arguments) const override;
  std::string ProcedureCallSql(std::string_view qualified_name, std::string_view arguments) const override;
};

}  // namespace platform::db::internal
