// Single-row lookups: the statement parsed once, bound and run to its first row per Find.
#include "platform/db/row_lookup.h"

#include <memory>
#include <utility>

#include "platform/db/internal/names.h"
#include "platform/db/internal/sql_parameters.h"
#include "platform/sys/errors.h"
#include "platform/sys/test_faults.h"

namespace platform::db {

// The constructor rewrites the :names into the engine's markers once and makes the Params, none
// bound yet. A caller sets values through ParamByName, then calls Find, which binds them by
// position, steps once and copies the row for Value to read until the next Find. Bound values stay
// in the Params between calls, so only those that change need setting again.
RowLookup::RowLookup(Connection& connection, std::string_view sql) : connection_(connection), sql_(sql) {
  const Dialect& dialect = connection_.dialect();
  internal::ParsedStatement parsed =
      internal::ParseParameters(sql_, [&dialect](int index) { return dialect.ParameterMarker(index); });
  statement_ = std::move(parsed.text);
  params_.reserve(parsed.names.size());
  for (std::string& name : parsed.names) params_.emplace_back(std::move(name));
}

RowLookup::~RowLookup() = default;

Param& RowLookup::ParamByName(std::string_view name) {
  for (Param& param : params_) {
    if (internal::SameName(param.Name(), name)) return param;
  }
  throw DatabaseError("Parameter '" + std::string(name) + "' not found");
}

bool RowLookup::Find() {
  // The previous row is dropped before the parameters are checked, so even an unbound one leaves
  // no stale row behind.
  found_ = false;
  row_.clear();
  for (const Param& param : params_) {
    if (!param.Bound()) throw DatabaseError("No value for parameter '" + param.Name() + "'", sql_);
  }
  try {
    if (sys::test_faults::ShouldFail(sys::test_faults::Kind::kDatabaseStatement)) {
      throw DatabaseError(kInjectedStatementFailure, statement_);
    }
    // Null on the first Find and after a failed one; otherwise the statement kept from the last
    // Find is bound again.
    if (compiled_ == nullptr) compiled_ = connection_.driver().Prepare(statement_);
    DriverStatement& statement = *compiled_;
    // Bound first: an engine may learn its parameters' types only from their values.
    for (std::size_t i = 0; i < params_.size(); ++i) statement.Bind(static_cast<int>(i) + 1, params_[i].Value());
    const int count = statement.ColumnCount();
    if (count == 0) throw DatabaseError("The statement returns no result set", sql_);
    if (columns_.empty()) {
      for (int i = 0; i < count; ++i) columns_.push_back(statement.DescribeColumn(i).name);
    }
    const bool row = statement.Step();
    if (row) {
      row_.reserve(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) row_.push_back(statement.ColumnValue(i));
    }
    // The values are already copied into row_, so the run can end here, ahead of the no-row return
    // as well as the successful one.
    statement.Reset();
    if (!row) return false;
  } catch (const DatabaseError& failure) {
    row_.clear();
    // A statement that failed midway is not reused, since its Reset above may not have been
    // reached.
    compiled_.reset();  // compiled again by the next Find
    // The statement as written, with its :names, rather than as rewritten for the engine.
    if (failure.statement() != statement_) throw;
    throw DatabaseError(failure.what(), sql_);
  }
  found_ = true;
  return true;
}

const sys::Variant& RowLookup::Value(std::string_view name) const {
  if (found_) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (internal::SameName(columns_[i], name)) return row_[i];
    }
  }
  throw DatabaseError("Field '" + std::string(name) + "' not found");
}

}  // namespace platform::db
