// The seam between the datasets and a database engine. A driver owns one session with the
// engine; everything engine-specific (its handle, its types, its statement cache) stays
// behind this interface, in platform/db/internal/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/dialect.h"
#include "platform/db/field_def.h"
#include "platform/sys/variant.h"

namespace platform::db {

using sys::Variant;

// A function of the host callable from SQL. It receives the call's arguments (texts,
// numbers, dates, nulls; as in result columns, a text in the engine's date form arrives as
// a date) and returns the result. Any
// exception it throws ends the statement that called it and reaches the caller of that
// statement unchanged.
using HostFunction = std::function<Variant(const std::vector<Variant>& arguments)>;

// What the engine says about one result column.
struct ColumnDescription {
  std::string name;
  FieldType type = FieldType::kUnknown;  // from the declared column type; kUnknown for expressions
  int size = 0;                          // declared width of a text column, 0 when none
};

// One prepared statement. Created by Driver::Prepare; must be destroyed before its driver.
// Not copyable. Every method throws DatabaseError (driver text, statement) on failure.
class DriverStatement {
 public:
  virtual ~DriverStatement() = default;
  DriverStatement() = default;
  DriverStatement(const DriverStatement&) = delete;
  DriverStatement& operator=(const DriverStatement&) = delete;

  // Binds the 1-based positional parameter `index` by value. Dates are stored the engine's
  // way. REQUIRES: called before the first Step() since the statement was prepared or Reset.
  virtual void Bind(int index, const Variant& value) = 0;
  // Runs the statement to its next row: true when a row is available, false when done.
  virtual bool Step() = 0;
  virtual int ColumnCount() const = 0;
  // REQUIRES: 0 <= index < ColumnCount().
  virtual const ColumnDescription& DescribeColumn(int index) const = 0;
  // Value of column `index` of the current row: null, integer or float as stored, text,
  // blob bytes as text, and a date for date columns (and for expression columns whose
  // text is exactly the engine's date form). A text views the engine's bytes, valid until
  // the next Step(). REQUIRES: the last Step() returned true.
  virtual sys::VariantView ColumnView(int index) const = 0;
  // The same value, its text copied.
  Variant ColumnValue(int index) const { return Variant(ColumnView(index)); }
  // Rows inserted, updated or deleted by the statement, once Step() has returned false.
  virtual std::int64_t RowsAffected() const = 0;
  // Makes the statement ready to run again from its start: a run in progress ends (its
  // rows are dropped) and parameters may be bound anew; those not bound again keep their
  // values. For a statement run many times without preparing it again. Never throws.
  virtual void Reset() = 0;
};

// One session with a database engine. Single-threaded: use it from one thread at a time.
class Driver {
 public:
  virtual ~Driver() = default;
  Driver() = default;
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Compiles one statement whose parameters are written as dialect().ParameterMarker(n).
  // The driver may hand out a statement it compiled before for the same text. Throws
  // DatabaseError for a statement the engine refuses, an empty text, or more than one
  // statement.
  virtual std::unique_ptr<DriverStatement> Prepare(const std::string& sql) = 0;
  // Runs a script of statements separated by ";" (schema scripts), without parameters.
  virtual void ExecuteScript(const std::string& sql) = 0;

  // Transactions. Outside one, each statement commits by itself. StartTransaction throws
  // DatabaseError when one is active; Commit and Rollback when none is.
  virtual void StartTransaction() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual bool InTransaction() const = 0;

  // Between HoldReadLocks() and a matching ReleaseReadLocks() (calls nest), a read outside a
  // transaction keeps the engine's read locks instead of taking and dropping them for every
  // statement, for loops of many short reads. Writes, transactions and scripts behave as
  // without it: the locks are let go before each and taken again by the next read. While
  // they are kept, other sessions read but their writes wait. Engines whose reads take no
  // locks do nothing. Neither call throws.
  virtual void HoldReadLocks() {}
  virtual void ReleaseReadLocks() {}

  // Makes `fn` callable from SQL as `engine_name` with `arg_count` arguments (-1: any
  // number), replacing an earlier function of that name and count. Throws DatabaseError on
  // engines whose functions live in the database (HostFunctionsSupported() false).
  virtual void RegisterFunction(const std::string& engine_name, int arg_count, HostFunction fn) = 0;
  virtual bool HostFunctionsSupported() const = 0;

  virtual const Dialect& dialect() const = 0;
  // The engine's text for its most recent failure ("" when none).
  virtual std::string LastError() const = 0;
  // How many times this session has sent the engine a request and waited for its answer
  // (a server's round trips), for measuring; 0 on an engine in the same process.
  virtual std::int64_t RoundTrips() const { return 0; }
};

}  // namespace platform::db
