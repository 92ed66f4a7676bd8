// The few statements that differ between the database engines: a sequence's next value,
// the server clock, the current database user, and calls of the host's database functions
// and procedures named the Oracle way ("KELTO.PKG_KELTO.GET_EMPRESA"). Every other
// statement is written once, in SQL that all engines accept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::db {

// Parameter of the statement of Dialect::NextSequenceValueSql that takes the sequence's
// name, as the host spells it ("KELTO_FIN.SQ_INSTRUCAO_TITULO"; case and surrounding
// blanks do not matter).
inline constexpr std::string_view kSequenceNameParam = "SEQUENCE_NAME";

// Names of the host functions behind ServerClockSql and CurrentUserSql on engines that
// take functions from the host (Connection::RegisterFunction). A connection registers
// defaults (the platform clock; the user name it was opened with); the host may register
// its own under the same names to replace them.
inline constexpr std::string_view kServerClockFunction = "KELTO.SERVER_CLOCK";
inline constexpr std::string_view kDatabaseUserFunction = "KELTO.DATABASE_USER";
// Name of the host function that yields the number of the connection's own database
// session, unique among the sessions of the database while it lives and never reused (a
// whole number other than 0). Tables whose rows belong to one session (the inconsistency
// log of a remittance run) are views that keep the rows of this number only, so every
// session sees, writes and deletes its own rows. Registered by each connection on engines
// that take functions from the host.
inline constexpr std::string_view kDatabaseSessionFunction = "KELTO.SESSAO_BANCO";

// Stateless; owned by the connection's driver and valid while the connection lives.
class Dialect {
 public:
  virtual ~Dialect() = default;

  // Engine name for messages: "SQLite", "PostgreSQL".
  virtual std::string_view Name() const = 0;

  // Placeholder text of the 1-based positional parameter `index` ("?1", "$1"). The same
  // placeholder may appear several times in one statement.
  virtual std::string ParameterMarker(int index) const = 0;

  // A statement that advances the sequence named by parameter :SEQUENCE_NAME and yields
  // one row whose column `column` holds the new value. For a sequence that does not exist
  // it yields no row (SQLite) or fails with DatabaseError (PostgreSQL); callers treat both
  // as "no such sequence". Run it with Query::Open.
  virtual std::string NextSequenceValueSql(std::string_view column) const = 0;

  // A statement that creates sequence `name` (schema-qualified, as the host spells it) so
  // that its first value is `first_value`. For schema scripts and tests; the name is a
  // fixed identifier, never user input.
  virtual std::string CreateSequenceSql(std::string_view name, std::int64_t first_value) const = 0;

  // A select of one row whose column `column` (exactly that name) is the server's current
  // date and time, as a date.
  virtual std::string ServerClockSql(std::string_view column) const = 0;

  // A select of one row whose column `column` is the name of the current database user.
  virtual std::string CurrentUserSql(std::string_view column) const = 0;

  // The engine's name for the host database function or procedure `qualified_name`
  // ("KELTO.PKG_KELTO.GET_EMPRESA" gives "kelto__pkg_kelto__get_empresa" on SQLite,
  // "kelto.pkg_kelto__get_empresa" on PostgreSQL).
  virtual std::string FunctionName(std::string_view qualified_name) const = 0;

  // An SQL expression calling function `qualified_name` with `arguments`, the text between
  // the parentheses (":empresa", or empty): usable in any select list or condition.
  virtual std::string FunctionCall(std::string_view qualified_name, std::string_view arguments) const = 0;

  // A complete statement that calls procedure `qualified_name` with `arguments`; run it
  // with Query::ExecSQL.
  virtual std::string ProcedureCallSql(std::string_view qualified_name, std::string_view arguments) const = 0;

  // The statement that enables database role `role` for the session, with its password
  // where the engine asks for one, or "" on an engine without roles (SQLite). The password
  // is bound as parameter :ROLE_PASSWORD where the statement needs it, never spliced in.
  virtual std::string EnableRoleSql(std::string_view /*role*/) const { return {}; }
  // Whether EnableRoleSql's statement takes the :ROLE_PASSWORD parameter.
  virtual bool RoleNeedsPassword() const { return false; }
};

}  // namespace platform::db
