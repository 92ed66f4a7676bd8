// The embedded engine's driver: one SQLite connection with the host's schemas attached,
// a cache of compiled statements keyed by their text, and host functions callable from SQL.
#pragma once

#include <cstdint>
#include <exception>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/driver.h"
#include "platform/db/internal/sqlite_dialect.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db::internal {

// Compiled statements not in use, by SQL text, least recently returned dropped first.
class StatementCache {
 public:
  explicit StatementCache(std::size_t capacity) : capacity_(capacity) {}
  ~StatementCache();  // finalizes every statement it holds
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // A compiled statement and the description of its result columns.
  struct Compiled {
    sqlite3_stmt* statement = nullptr;
    std::shared_ptr<const std::vector<ColumnDescription>> columns;
  };

  // A statement compiled from `sql`, now owned by the caller; statement nullptr when none.
  Compiled Take(const std::string& sql);
  // Keeps `compiled` (reset, no bindings) for reuse; may finalize the oldest one.
  void Give(std::string sql, Compiled compiled);

 private:
  struct Entry {
    std::string sql;
    Compiled compiled;
  };
  std::size_t capacity_;
  std::list<Entry> entries_;  // most recent first
  std::unordered_multimap<std::string_view, std::list<Entry>::iterator> index_;
};

class SqliteDriver final : public Driver {
 public:
  // Opens `main_path` (or ":memory:") and attaches each schema of kSchemas from the path
  // `schema_paths[i]` (or ":memory:"). Throws DatabaseError when a file cannot be opened.
  SqliteDriver(const std::string& main_path, const std::vector<std::string>& schema_paths,
               const SqliteOptions& options);
  ~SqliteDriver() override;

  std::unique_ptr<DriverStatement> Prepare(const std::string& sql) override;
  void ExecuteScript(const std::string& sql) override;
  void StartTransaction() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override;
  void HoldReadLocks() override;
  void ReleaseReadLocks() override;
  void RegisterFunction(const std::string& engine_name, int arg_count, HostFunction fn) override;
  bool HostFunctionsSupported() const override { return true; }
  const Dialect& dialect() const override { return dialect_; }
  std::string LastError() const override;

  // Statements compiled since opening; a statement taken from the cache does not count.
  std::int64_t CompiledStatementCount() const { return compiled_; }

  // For the statements and host functions of this driver.
  sqlite3* handle() const { return db_.get(); }
  void ReturnStatement(std::string sql, StatementCache::Compiled compiled);
  // Called before the first step of `statement`: keeps or lets go the read locks held by
  // HoldReadLocks as the statement reads or writes.
  void BeforeFirstStep(sqlite3_stmt* statement);
  void SetHostFailure(std::exception_ptr failure) { host_failure_ = std::move(failure); }
  // Throws the exception of a failed host function when there is one, else DatabaseError
  // with the engine's message and `statement`.
  [[noreturn]] void Fail(const std::string& statement);

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  void Execute(const std::string& sql);
  void KeepReadLocks();
  void LetGoReadLocks();

  std::unique_ptr<sqlite3, Closer> db_;  // declared first: closed after the cache is emptied
  StatementCache cache_;
  // A statement reading every schema, left on its row while the read locks are kept.
  sqlite3_stmt* read_locks_ = nullptr;
  bool read_locks_kept_ = false;
  int read_lock_holds_ = 0;
  SqliteDialect dialect_;
  std::exception_ptr host_failure_;
  std::string last_error_;
  std::int64_t compiled_ = 0;
};

}  // namespace platform::db::internal
