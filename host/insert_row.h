// One row inserted into a table from a list of column names and values, every value bound:
// the host's demo data and the tests' fixtures write their rows this way.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/variant.h"

namespace host {

// Column name and value of one row to insert.
using Row = std::vector<std::pair<std::string, platform::sys::Variant>>;

// Inserts `row` into `table`. The table and column names are fixed in the caller's code,
// never data; the values are bound.
inline void InsertRow(platform::db::Connection& connection, std::string_view table, const Row& row) {
  std::string columns;
  std::string values;
  for (const auto& [name, value] : row) {
    columns += (columns.empty() ? "" : ", ") + name;
    values += (values.empty() ? ":" : ", :") + name;
  }
  platform::db::Query q(connection, "INSERT INTO " + std::string(table) + " (" + columns + ") VALUES (" + values + ")");
  for (const auto& [name, value] : row) q.ParamByName(name).SetValue(value);
  q.ExecSQL();
}

}  // namespace host
