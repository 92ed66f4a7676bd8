// The embedded engine's driver and the two ways to open it (files in a directory, or
// memory). Dates are stored as text "YYYY-MM-DD HH:MM:SS" and read back as dates.
#include "platform/db/internal/sqlite_driver.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <system_error>
#include <utility>

#include "platform/db/internal/iso_datetime.h"
#include "platform/db/internal/names.h"
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"

namespace platform::db::internal {
namespace {

constexpr std::size_t kStatementCacheCapacity = 128;

// A number for a new session of the embedded database: 62 random bits, never 0, so two
// sessions of any processes on one database file draw the same number with a chance of
// about one in 4.6e18 per pair; no file or counter is shared to hand them out.
std::int64_t NewSessionNumber() {
  std::random_device fonte;
  std::uint64_t numero = 0;
  while (numero == 0) {
    numero = ((static_cast<std::uint64_t>(fonte()) << 32) ^ fonte()) & 0x3FFFFFFFFFFFFFFFULL;
  }
  return static_cast<std::int64_t>(numero);
}

// Kind and width of a column from its declared type, with the engine's own affinity
// rules for what is not a date: "VARCHAR2(26)" is text of 26, "NUMBER(10)" an integer,
// "NUMBER(15,2)" and "NUMBER" floats.
ColumnDescription Describe(const char* name, const char* declared) {
  ColumnDescription column;
  column.name = name != nullptr ? name : "";
  if (declared == nullptr || *declared == '\0') return column;
  const std::string type = UpperAscii(declared);
  const auto has = [&type](const char* word) { return type.find(word) != std::string::npos; };
  const std::size_t open = type.find('(');
  const std::string base = type.substr(0, open);
  const std::string arguments = open == std::string::npos ? "" : type.substr(open + 1);
  if (base.rfind("DATE", 0) == 0 || base.rfind("DATETIME", 0) == 0 || base.rfind("TIMESTAMP", 0) == 0) {
    column.type = FieldType::kDate;
  } else if (has("CHAR") || has("CLOB") || has("TEXT")) {
    column.type = FieldType::kText;
    column.size = std::atoi(arguments.c_str());
  } else if (has("BLOB") || has("RAW")) {
    column.type = FieldType::kBlob;
  } else if (has("INT")) {
    column.type = FieldType::kInteger;
  } else if (base.rfind("NUMBER", 0) == 0 || base.rfind("NUMERIC", 0) == 0 || base.rfind("DECIMAL", 0) == 0) {
    // A precision without scale (or with scale 0) declares whole numbers.
    const bool whole = !arguments.empty() && (arguments.find(',') == std::string::npos ||
                                              std::atoi(arguments.c_str() + arguments.find(',') + 1) == 0);
    column.type = whole ? FieldType::kInteger : FieldType::kFloat;
  } else if (has("REAL") || has("FLOA") || has("DOUB")) {
    column.type = FieldType::kFloat;
  }
  return column;
}

Variant FromSqliteValue(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return Variant(static_cast<std::int64_t>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(value));
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
      const std::string_view text(bytes != nullptr ? bytes : "", static_cast<std::size_t>(sqlite3_value_bytes(value)));
      // A stored date reaches the function as a date, as it reaches a result column.
      if (sqlite3_value_type(value) == SQLITE_TEXT) {
        if (const auto date = ParseIsoDateTime(text)) return Variant(*date);
      }
      return Variant(std::string(text));
    }
    default: return Variant();
  }
}

void SetResult(sqlite3_context* context, const Variant& value) {
  switch (value.type()) {
    case Variant::Type::kNull: sqlite3_result_null(context); return;
    case Variant::Type::kInteger: sqlite3_result_int64(context, value.AsInteger()); return;
    case Variant::Type::kFloat: sqlite3_result_double(context, value.AsFloat()); return;
    case Variant::Type::kText: {
      const std::string text = value.AsText();
      sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      return;
    }
    case Variant::Type::kDate: {
      const std::string text = FormatIsoDateTime(value.AsDate());
      sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      return;
    }
  }
}

struct HostFunctionSlot {
  SqliteDriver* driver;
  HostFunction function;
};

// The engine calls this for every registered host function. No exception may cross the
// engine's frames, so a failure is kept on the driver and thrown again by the statement.
void CallHostFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  auto* slot = static_cast<HostFunctionSlot*>(sqlite3_user_data(context));
  try {
    std::vector<Variant> arguments;
    arguments.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) arguments.push_back(FromSqliteValue(argv[i]));
    SetResult(context, slot->function(arguments));
  } catch (const std::exception& failure) {
    slot->driver->SetHostFailure(std::current_exception());
    sqlite3_result_error(context, failure.what(), -1);
  } catch (...) {
    slot->driver->SetHostFailure(std::current_exception());
    sqlite3_result_error(context, "host function failed", -1);
  }
}

void DestroyHostFunction(void* slot) { delete static_cast<HostFunctionSlot*>(slot); }

// The result columns of a freshly compiled statement, as the engine describes them.
std::shared_ptr<const std::vector<ColumnDescription>> DescribeColumns(sqlite3_stmt* statement) {
  auto columns = std::make_shared<std::vector<ColumnDescription>>();
  const int count = sqlite3_column_count(statement);
  columns->reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    columns->push_back(Describe(sqlite3_column_name(statement, i), sqlite3_column_decltype(statement, i)));
  }
  return columns;
}

class SqliteStatement final : public DriverStatement {
 public:
  SqliteStatement(SqliteDriver& driver, std::string sql, StatementCache::Compiled compiled)
      : driver_(driver), sql_(std::move(sql)), statement_(compiled.statement), columns_(std::move(compiled.columns)) {}

  ~SqliteStatement() override {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    driver_.ReturnStatement(std::move(sql_), StatementCache::Compiled{statement_, std::move(columns_)});
  }

  void Bind(int index, const Variant& value) override {
    int rc = SQLITE_OK;
    switch (value.type()) {
      case Variant::Type::kNull: rc = sqlite3_bind_null(statement_, index); break;
      case Variant::Type::kInteger: rc = sqlite3_bind_int64(statement_, index, value.AsInteger()); break;
      case Variant::Type::kFloat: rc = sqlite3_bind_double(statement_, index, value.AsFloat()); break;
      case Variant::Type::kText: {
        const std::string text = value.AsText();
        rc = sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
      }
      case Variant::Type::kDate: {
        const std::string text = FormatIsoDateTime(value.AsDate());
        rc = sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
      }
    }
    if (rc != SQLITE_OK) driver_.Fail(sql_);
  }

  bool Step() override {
    if (!stepped_) {
      stepped_ = true;
      driver_.BeforeFirstStep(statement_);
      total_changes_before_ = sqlite3_total_changes64(driver_.handle());
    }
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
      // A statement that changed nothing (a select, DDL) leaves the engine's count of the
      // previous statement in place; count only what this one did.
      rows_affected_ = sqlite3_total_changes64(driver_.handle()) == total_changes_before_
                           ? 0
                           : sqlite3_changes64(driver_.handle());
      return false;
    }
    driver_.Fail(sql_);
  }

  int ColumnCount() const override { return static_cast<int>(columns_->size()); }

  const ColumnDescription& DescribeColumn(int index) const override {
    return (*columns_)[static_cast<std::size_t>(index)];
  }

  sys::VariantView ColumnView(int index) const override {
    switch (sqlite3_column_type(statement_, index)) {
      case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(statement_, index));
      case SQLITE_FLOAT: return sqlite3_column_double(statement_, index);
      case SQLITE_TEXT: {
        // The text's UTF-8 bytes as stored; unlike sqlite3_column_text, reading them as a
        // blob spares the engine a terminated copy of every value.
        const std::string_view text = ColumnBytes(index);
        const FieldType type = (*columns_)[static_cast<std::size_t>(index)].type;
        if (type == FieldType::kDate || type == FieldType::kUnknown) {
          if (const auto date = ParseIsoDateTime(text)) return *date;
        }
        return text;
      }
      case SQLITE_BLOB: return ColumnBytes(index);
      default: return {};
    }
  }

  std::int64_t RowsAffected() const override { return rows_affected_; }

  void Reset() override {
    sqlite3_reset(statement_);  // its result is the last step's, already reported
    stepped_ = false;
    rows_affected_ = 0;
  }

 private:
  // The bytes of a text or blob column, as the engine holds them until the next step.
  std::string_view ColumnBytes(int index) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, index));
    if (bytes == nullptr) return {};
    return std::string_view(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
  }

  SqliteDriver& driver_;
  std::string sql_;
  sqlite3_stmt* statement_;
  std::shared_ptr<const std::vector<ColumnDescription>> columns_;
  bool stepped_ = false;
  sqlite3_int64 total_changes_before_ = 0;
  std::int64_t rows_affected_ = 0;
};

// The engine's count of the memory it holds takes a process-wide lock on every allocation
// and nothing here reads it. Settable only before the engine starts: the first driver of the
// process turns it off, a later call changes nothing.
void DisableMemoryStatistics() {
  static const int disabled = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  static_cast<void>(disabled);
}

bool OnlyBlanksOrSemicolons(const char* text) {
  for (; text != nullptr && *text != '\0'; ++text) {
    if (!std::isspace(static_cast<unsigned char>(*text)) && *text != ';') return false;
  }
  return true;
}

}  // namespace

StatementCache::~StatementCache() {
  for (Entry& entry : entries_) sqlite3_finalize(entry.compiled.statement);
}

StatementCache::Compiled StatementCache::Take(const std::string& sql) {
  const auto found = index_.find(std::string_view(sql));
  if (found == index_.end()) return {};
  const auto entry = found->second;
  Compiled compiled = std::move(entry->compiled);
  index_.erase(found);
  entries_.erase(entry);
  return compiled;
}

void StatementCache::Give(std::string sql, Compiled compiled) {
  entries_.push_front(Entry{std::move(sql), std::move(compiled)});
  index_.emplace(std::string_view(entries_.front().sql), entries_.begin());
  if (entries_.size() <= capacity_) return;
  const auto oldest = std::prev(entries_.end());
  auto [first, last] = index_.equal_range(std::string_view(oldest->sql));
  for (auto it = first; it != last; ++it) {
    if (it->second == oldest) {
      index_.erase(it);
      break;
    }
  }
  sqlite3_finalize(oldest->compiled.statement);
  entries_.erase(oldest);
}

void SqliteDriver::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteDriver::SqliteDriver(const std::string& main_path, const std::vector<std::string>& schema_paths,
                           const SqliteOptions& options)
    : cache_(kStatementCacheCapacity) {
  DisableMemoryStatistics();
  sqlite3* db = nullptr;
  // No mutex of the engine's own: a driver is used from one thread at a time.
  const int rc = sqlite3_open_v2(main_path.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  db_.reset(db);
  if (rc != SQLITE_OK) {
    throw DatabaseError(std::string("Cannot open database \"") + main_path +
                        "\": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
  }
  sqlite3_busy_timeout(db, options.busy_timeout_ms);
  Execute("PRAGMA journal_mode = DELETE");
  for (std::size_t i = 0; i < kSchemas.size(); ++i) {
    const std::string schema(kSchemas[i]);
    const std::string attach = "ATTACH DATABASE ?1 AS " + schema;
    auto statement = Prepare(attach);
    statement->Bind(1, Variant(schema_paths.at(i)));
    while (statement->Step()) {
    }
    statement.reset();
    // Each schema file keeps a rollback journal, so that the main file's super-journal
    // can commit a transaction over several schemas atomically.
    Execute("PRAGMA " + schema + ".journal_mode = DELETE");
  }
  Execute("PRAGMA foreign_keys = ON");
  Execute("PRAGMA case_sensitive_like = ON");
  // The engine's temporary tables (a window over a whole result, a sort, a UNION) in
  // memory rather than in a file: a query holds its whole result in memory anyway, while a
  // table spilled to a file is written and read back a page per system call.
  Execute("PRAGMA temp_store = MEMORY");
  Execute(kCreateSequenceTableSql);

  RegisterFunction(dialect_.FunctionName(kServerClockFunction), 0,
                   [](const std::vector<Variant>&) { return Variant(sys::Now()); });
  RegisterFunction(dialect_.FunctionName(kDatabaseUserFunction), 0,
                   [user = options.user_name](const std::vector<Variant>&) { return Variant(user); });
  RegisterFunction(dialect_.FunctionName(kDatabaseSessionFunction), 0,
                   [sessao = NewSessionNumber()](const std::vector<Variant>&) { return Variant(sessao); });
}

SqliteDriver::~SqliteDriver() { sqlite3_finalize(read_locks_); }

void SqliteDriver::Execute(const std::string& sql) {
  auto statement = Prepare(sql);
  while (statement->Step()) {
  }
}

std::unique_ptr<DriverStatement> SqliteDriver::Prepare(const std::string& sql) {
  StatementCache::Compiled compiled = cache_.Take(sql);
  if (compiled.statement == nullptr) {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql.c_str(), static_cast<int>(sql.size()), &statement, &tail) != SQLITE_OK) {
      Fail(sql);
    }
    if (statement == nullptr) throw DatabaseError("Empty SQL statement", sql);
    if (!OnlyBlanksOrSemicolons(tail)) {
      sqlite3_finalize(statement);
      throw DatabaseError("Only one SQL statement may be prepared at a time", sql);
    }
    ++compiled_;
    compiled = StatementCache::Compiled{statement, DescribeColumns(statement)};
  }
  return std::make_unique<SqliteStatement>(*this, sql, std::move(compiled));
}

void SqliteDriver::ReturnStatement(std::string sql, StatementCache::Compiled compiled) {
  cache_.Give(std::move(sql), std::move(compiled));
}

void SqliteDriver::ExecuteScript(const std::string& sql) {
  LetGoReadLocks();
  char* message = nullptr;
  if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    last_error_ = message != nullptr ? message : sqlite3_errmsg(db_.get());
    sqlite3_free(message);
    if (host_failure_) std::rethrow_exception(std::exchange(host_failure_, nullptr));
    throw DatabaseError(last_error_, sql);
  }
}

void SqliteDriver::StartTransaction() {
  if (InTransaction()) throw DatabaseError("A transaction is already active");
  LetGoReadLocks();
  Execute("BEGIN IMMEDIATE");
}

void SqliteDriver::Commit() {
  if (!InTransaction()) throw DatabaseError("No transaction is active");
  Execute("COMMIT");
}

void SqliteDriver::Rollback() {
  if (!InTransaction()) throw DatabaseError("No transaction is active");
  Execute("ROLLBACK");
}

bool SqliteDriver::InTransaction() const { return sqlite3_get_autocommit(db_.get()) == 0; }

// Each statement outside a transaction takes the shared lock of every database file it
// reads and drops it when done: a few system calls per file, more than a short select costs
// itself. While read_locks_ stands on its row, the engine keeps those locks. A statement that
// writes gets the locks let go first, so that it waits for other sessions and commits as it
// would without them (an engine already reading does not wait for a writer's lock).
void SqliteDriver::HoldReadLocks() { ++read_lock_holds_; }

void SqliteDriver::ReleaseReadLocks() {
  if (read_lock_holds_ > 0 && --read_lock_holds_ == 0) LetGoReadLocks();
}

// Only a query keeps them: the engine counts BEGIN, COMMIT and the like as read-only too.
void SqliteDriver::BeforeFirstStep(sqlite3_stmt* statement) {
  const bool query = sqlite3_stmt_readonly(statement) != 0 && sqlite3_column_count(statement) > 0;
  if (read_lock_holds_ > 0 && query && !InTransaction()) {
    KeepReadLocks();
  } else {
    LetGoReadLocks();
  }
}

void SqliteDriver::KeepReadLocks() {
  if (read_locks_kept_) return;
  if (read_locks_ == nullptr) {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < kSchemas.size(); ++i) {
      sql += (i == 0 ? "(" : ", (") + std::string("SELECT 1 FROM ") + std::string(kSchemas[i]) +
             ".sqlite_master LIMIT 1)";
    }
    if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &read_locks_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(read_locks_);
      read_locks_ = nullptr;
      return;  // the reads then take their locks one by one, as always
    }
  }
  if (sqlite3_step(read_locks_) == SQLITE_ROW) {
    read_locks_kept_ = true;
  } else {
    sqlite3_reset(read_locks_);  // busy: the reads take their locks one by one
  }
}

void SqliteDriver::LetGoReadLocks() {
  if (!read_locks_kept_) return;
  sqlite3_reset(read_locks_);
  read_locks_kept_ = false;
}

void SqliteDriver::RegisterFunction(const std::string& engine_name, int arg_count, HostFunction fn) {
  LetGoReadLocks();  // the engine refuses to replace a function while a statement runs
  auto slot = std::make_unique<HostFunctionSlot>(HostFunctionSlot{this, std::move(fn)});
  // The engine owns the slot from here on, also when registering fails.
  const int rc = sqlite3_create_function_v2(db_.get(), engine_name.c_str(), arg_count, SQLITE_UTF8, slot.release(),
                                            CallHostFunction, nullptr, nullptr, DestroyHostFunction);
  if (rc != SQLITE_OK) {
    throw DatabaseError("Cannot register function " + engine_name + ": " + sqlite3_errmsg(db_.get()));
  }
}

std::string SqliteDriver::LastError() const { return last_error_; }

void SqliteDriver::Fail(const std::string& statement) {
  last_error_ = sqlite3_errmsg(db_.get());
  if (host_failure_) std::rethrow_exception(std::exchange(host_failure_, nullptr));
  throw DatabaseError(last_error_, statement);
}

}  // namespace platform::db::internal

namespace platform::db {

std::unique_ptr<Connection> OpenSqlite(const std::filesystem::path& directory, const SqliteOptions& options) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    throw DatabaseError("Cannot create database directory \"" + directory.string() + "\": " + error.message());
  }
  std::vector<std::string> schema_paths;
  for (std::string_view schema : kSchemas) schema_paths.push_back((directory / (std::string(schema) + ".db")).string());
  return std::make_unique<Connection>(
      std::make_unique<internal::SqliteDriver>((directory / "main.db").string(), schema_paths, options));
}

std::unique_ptr<Connection> OpenSqliteInMemory(const SqliteOptions& options) {
  const std::vector<std::string> schema_paths(kSchemas.size(), ":memory:");
  return std::make_unique<Connection>(std::make_unique<internal::SqliteDriver>(":memory:", schema_paths, options));
}

}  // namespace platform::db
