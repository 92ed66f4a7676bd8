// The server engine's driver: one libpq session, statements prepared on the server once per
// text and kept there (the most recently used ones, up to a bound), results fetched whole and
// read row by row.
#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/driver.h"
#include "platform/db/internal/pg_dialect.h"

struct pg_conn;
struct pg_result;

namespace platform::db::internal {

// A statement prepared on the server: its name there, how many parameters it takes, and
// its result columns with the engine's type of each.
struct PgPrepared {
  std::string name;
  int parameter_count = 0;
  std::shared_ptr<const std::vector<ColumnDescription>> columns;
  std::vector<unsigned> column_types;  // the server's type id of each column
  std::vector<unsigned> parameter_types;  // the type the server took for each parameter
};

class PgDriver final : public Driver {
 public:
  // Connects with `conninfo` (a postgresql:// URI or a libpq keyword string) and sets the
  // session up: UTF-8, ISO dates, the host's schemas on the search path, then
  // options.session_script. Throws DatabaseError when the server cannot be reached or
  // refuses the login; the message never repeats the connection text (it may hold a
  // password).
  PgDriver(const std::string& conninfo, const PgOptions& options);
  ~PgDriver() override;

  std::unique_ptr<DriverStatement> Prepare(const std::string& sql) override;
  void ExecuteScript(const std::string& sql) override;
  void StartTransaction() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override;
  void RegisterFunction(const std::string& engine_name, int arg_count, HostFunction fn) override;
  bool HostFunctionsSupported() const override { return false; }
  const Dialect& dialect() const override { return dialect_; }
  std::string LastError() const override { return last_error_; }
  std::int64_t RoundTrips() const override { return round_trips_; }

  // For the statements of this driver.
  pg_conn* handle() const { return conn_; }
  // Before a statement runs: when the process clock has been fixed or let go since the
  // last statement, the server clock of the session follows it.
  void FollowClock();
  // `sql` prepared with its parameters of the types `types` (0: as the server infers),
  // kept for later statements of the same text and types. Throws DatabaseError when the
  // server refuses it; a transaction in progress is left as it was.
  std::shared_ptr<const PgPrepared> PrepareWithTypes(const std::string& sql, const std::vector<unsigned>& types);
  // Takes `result` (freed here) and throws DatabaseError with the server's message.
  [[noreturn]] void Fail(pg_result* result, const std::string& statement);
  // Runs the prepared statement `name` with `values` (text, null for null) and returns the
  // server's result, which the caller frees.
  pg_result* RunPrepared(const std::string& name, const std::vector<const char*>& values);

 private:
  // Prepares `sql` on the server as `name`, parameters of `types` (0: inferred); throws
  // DatabaseError when the server refuses it.
  void PrepareOnServer(const std::string& name, const std::string& sql, std::vector<unsigned> types);
  std::shared_ptr<PgPrepared> MakePrepared(const std::string& sql, const std::vector<unsigned>& types);
  // Runs a statement without parameters or rows; throws DatabaseError on failure.
  void Execute(const std::string& sql);
  // The statement kept under `key`, made the most recently used, or null.
  std::shared_ptr<const PgPrepared> Cached(const std::string& key);
  // Keeps `prepared` under `key`; the least recently used statements beyond the bound leave
  // the cache, and are released on the server once no statement object holds them.
  void Keep(const std::string& key, std::shared_ptr<const PgPrepared> prepared);
  // Releases on the server (one request) every statement out of the cache that nothing
  // holds any more. Waits while the transaction is aborted: the server would refuse it.
  void ReleaseUnused();

  struct CacheEntry {
    std::string key;  // the text, or the text and the parameters' types
    std::shared_ptr<const PgPrepared> prepared;
  };

  pg_conn* conn_ = nullptr;
  PgDialect dialect_;
  // The prepared statements, the most recently used first, and where each key is in it.
  std::list<CacheEntry> cache_;
  std::unordered_map<std::string, std::list<CacheEntry>::iterator> cached_;
  std::size_t cache_size_;
  // Out of the cache but perhaps still held by a statement object, not yet released.
  std::vector<std::shared_ptr<const PgPrepared>> evicted_;
  std::int64_t next_name_ = 0;
  std::int64_t round_trips_ = 0;
  // The clock last sent to the session's setting: "" for the server's own, "?" unknown.
  std::string clock_sent_ = "?";
  std::string last_error_;
  std::string last_state_;  // the SQLSTATE of the last failure
};

}  // namespace platform::db::internal
