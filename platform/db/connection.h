// A connection to the host's database, opened through a driver, with every schema of the
// host reachable by its qualified name (KELTO_FIN.PAGAMENTO_ELETRONICO), transactions,
// and the host functions callable from SQL.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/dialect.h"
#include "platform/db/driver.h"

namespace platform::db {

// The text of a statement failure raised by the test hook (platform/sys/test_faults.h).
inline constexpr char kInjectedStatementFailure[] = "falha simulada pelo teste (test hook)";

// The host's schemas, in lower case. Each is reachable in SQL by its name in any case.
inline constexpr std::array<std::string_view, 8> kSchemas = {
    "kelto", "kelto_fin", "kelto_fis", "kelto_mat", "kelto_ven", "kelto_rh", "kelto_ger", "kelto_coop"};

// Single-threaded, like its driver. Not copyable or movable: queries keep a reference to
// it, and it must outlive every query, dataset and update object created on it.
class Connection {
 public:
  // Takes ownership of an open driver. REQUIRES: driver != nullptr.
  explicit Connection(std::unique_ptr<Driver> driver);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const Dialect& dialect() const { return driver_->dialect(); }
  Driver& driver() { return *driver_; }

  // Transactions; outside one each statement commits by itself. StartTransaction throws
  // DatabaseError when a transaction is already active, Commit and Rollback when none is
  // (and Commit when the engine refuses it; the transaction then stays active).
  void StartTransaction();
  void Commit();
  void Rollback() { driver_->Rollback(); }
  bool InTransaction() const { return driver_->InTransaction(); }

  // Keeps the engine's read locks between reads (see Driver::HoldReadLocks); prefer the
  // guard HeldReadLocks below.
  void HoldReadLocks() { driver_->HoldReadLocks(); }
  void ReleaseReadLocks() { driver_->ReleaseReadLocks(); }

  // Makes `fn` callable from SQL under `name`, written the Oracle way
  // ("KELTO.PKG_KELTO.GET_EMPRESA"); statements reach it through
  // dialect().FunctionCall(name, ...). A later registration of the same name and argument
  // count replaces the earlier one. On SQLite this is how the host provides its database
  // functions; on engines where they are real SQL functions (PostgreSQL) it throws
  // DatabaseError: check HostFunctionsSupported() first.
  void RegisterFunction(std::string_view name, int arg_count, HostFunction fn);
  bool HostFunctionsSupported() const { return driver_->HostFunctionsSupported(); }

  // Runs a script of statements separated by ";", without parameters (schema scripts,
  // demo data). Throws DatabaseError at the first failing statement; the statements before
  // it stay done unless a transaction is rolled back.
  void ExecuteScript(const std::string& sql);

  // Requests sent to the engine and waited for so far on this connection (round trips to a
  // server), for measuring where time goes; always 0 on the embedded engine.
  std::int64_t RoundTrips() const { return driver_->RoundTrips(); }

  // A script run when the connection closes (its destructor), after those added before it:
  // how a host removes what belongs to the session alone. A transaction still active then
  // is rolled back first, as closing would; a script that fails is passed over, since
  // nothing can be reported from a close.
  void AddClosingScript(std::string sql) { closing_scripts_.push_back(std::move(sql)); }

 private:
  std::unique_ptr<Driver> driver_;
  std::vector<std::string> closing_scripts_;
};

// Undoes a transaction unless it is committed: starts one on construction, and rolls it
// back on destruction when Commit() has not been called and it is still active. A scope
// guard, not a value to pass around.
//
//   platform::db::Transaction tx(conexao);
//   ... statements ...
//   tx.Commit();
class Transaction {
 public:
  // Throws DatabaseError when a transaction is already active.
  explicit Transaction(Connection& connection);
  // Rolls back when still pending; never throws.
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Throws DatabaseError when the engine refuses the commit; the destructor then rolls back.
  void Commit();
  void Rollback();

 private:
  Connection& connection_;
  bool pending_ = true;
};

// Keeps the connection's read locks between reads for its lifetime: a scope guard around a
// loop of many short reads, which then do not take and drop the engine's locks one by one.
// Writes inside the loop behave as without it. The connection must outlive the guard.
//
//   platform::db::HeldReadLocks leitura(conexao);
//   for (...) { consulta.Close(); ...; consulta.Open(); }
class HeldReadLocks {
 public:
  explicit HeldReadLocks(Connection& connection) : connection_(connection) { connection_.HoldReadLocks(); }
  ~HeldReadLocks() { connection_.ReleaseReadLocks(); }
  HeldReadLocks(const HeldReadLocks&) = delete;
  HeldReadLocks& operator=(const HeldReadLocks&) = delete;

 private:
  Connection& connection_;
};

struct SqliteOptions {
  // How long a statement waits for a lock held by another connection before it fails.
  int busy_timeout_ms = 5000;
  // What the default database-user function returns.
  std::string user_name = "KELTO";
};

// Opens the embedded database kept in `directory` (created when missing): one file per
// schema ("kelto_fin.db", ...) attached under the schema's name, plus "main.db", which
// holds nothing of the host's and lets a transaction over several schemas commit
// atomically. Rollback journal (never WAL), foreign keys on, LIKE case-sensitive as on the
// other engines, and the table of sequences kelto.kelto_sequence created when missing.
// Throws DatabaseError when a file cannot be opened or attached.
std::unique_ptr<Connection> OpenSqlite(const std::filesystem::path& directory, const SqliteOptions& options = {});

// The same, with every schema in memory: for tests. A transaction over several schemas is
// not atomic against a crash here, which no test in memory can observe.
std::unique_ptr<Connection> OpenSqliteInMemory(const SqliteOptions& options = {});

struct PgOptions {
  // Statements run on every new session right after it is set up, separated by ";": the
  // session-scoped tables (CREATE TEMP TABLE ...), which the server keeps per session.
  std::string session_script;
  // How many prepared statements the session keeps on the server; beyond that the one used
  // least recently is released (once no statement object still runs it). At least 1.
  std::size_t statement_cache_size = 256;
};

// Connects to a PostgreSQL server. `conninfo` is a "postgresql://" URI or a libpq keyword
// string ("host=/tmp/pg dbname=kelto"); what it leaves out comes from libpq's environment
// (PGHOST, PGPASSWORD, ~/.pgpass, ...). Every schema of kSchemas that exists is on the
// search path, in that order. Throws DatabaseError when the server cannot be reached, the
// login is refused or the session script fails; the message never repeats `conninfo`.
std::unique_ptr<Connection> OpenPostgres(const std::string& conninfo, const PgOptions& options = {});

// `conninfo` with its database name replaced by `database`, as a libpq keyword string
// (for a second database on the same server: tests, tools). Throws DatabaseError when
// `conninfo` cannot be read.
std::string ServerConnectionTextFor(const std::string& conninfo, const std::string& database);

// True when `text` names a server database rather than a directory: it starts with
// "postgresql://" or "postgres://", or it is a keyword string (holds "=").
bool IsServerConnectionText(std::string_view text);

}  // namespace platform::db
