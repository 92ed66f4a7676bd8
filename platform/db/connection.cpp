// Connection and transaction guard: thin over the driver, which does the work.
#include "platform/db/connection.h"

#include "platform/sys/errors.h"
#include "platform/sys/test_faults.h"

namespace platform::db {

Connection::Connection(std::unique_ptr<Driver> driver) : driver_(std::move(driver)) {
  if (driver_ == nullptr) throw DatabaseError("Connection without a driver");
}

Connection::~Connection() {
  if (closing_scripts_.empty()) return;
  try {
    if (driver_->InTransaction()) driver_->Rollback();
  } catch (const DatabaseError&) {
    return;  // the connection is no longer usable: nothing more can be done through it
  }
  for (const std::string& sql : closing_scripts_) {
    try {
      driver_->ExecuteScript(sql);
    } catch (const DatabaseError&) {
      // The session is closing anyway; what the script left is for a later housekeeping.
    }
  }
}

void Connection::StartTransaction() {
  if (sys::test_faults::ShouldFail(sys::test_faults::Kind::kDatabaseStatement)) {
    throw DatabaseError(kInjectedStatementFailure, "BEGIN");
  }
  driver_->StartTransaction();
}

// A failed commit leaves the transaction active, as the engine's own refusal does.
void Connection::Commit() {
  if (sys::test_faults::ShouldFail(sys::test_faults::Kind::kDatabaseStatement)) {
    throw DatabaseError(kInjectedStatementFailure, "COMMIT");
  }
  driver_->Commit();
}

void Connection::ExecuteScript(const std::string& sql) {
  if (sys::test_faults::ShouldFail(sys::test_faults::Kind::kDatabaseStatement)) {
    throw DatabaseError(kInjectedStatementFailure, sql);
  }
  driver_->ExecuteScript(sql);
}

void Connection::RegisterFunction(std::string_view name, int arg_count, HostFunction fn) {
  driver_->RegisterFunction(dialect().FunctionName(name), arg_count, std::move(fn));
}

Transaction::Transaction(Connection& connection) : connection_(connection) { connection_.StartTransaction(); }

Transaction::~Transaction() {
  if (!pending_ || !connection_.InTransaction()) return;
  try {
    connection_.Rollback();
  } catch (const DatabaseError&) {
    // A failed rollback leaves nothing to undo here: the engine has already ended the
    // transaction or the connection is gone; a destructor must not throw.
  }
}

void Transaction::Commit() {
  connection_.Commit();
  pending_ = false;
}

void Transaction::Rollback() {
  pending_ = false;
  connection_.Rollback();
}

}  // namespace platform::db
