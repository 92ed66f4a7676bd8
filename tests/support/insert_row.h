// One row inserted into a table from a list of column names and values, every value bound:
// the fixtures of the host's and the library's tests write their rows this way.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/variant.h"

namespace kelto::testing {

using Row = std::vector<std::pair<std::string, platform::sys::Variant>>;

// The column names are fixed in the caller's code, never data.
inline void Insert(platform::db::Connection& db, std::string_view table, const Row& row) {
  std::string columns;
  std::string values;
  for (const auto& [name, value] : row) {
    columns += (columns.empty() ? "" : ", ") + name;
    values += (values.empty() ? ":" : ", :") + name;
  }
  platform::db::Query q(db, "INSERT INTO " + std::string(table) + " (" + columns + ") VALUES (" + values + ")");
  for (const auto& [name, value] : row) q.ParamByName(name).SetValue(value);
  q.ExecSQL();
}

}  // namespace kelto::testing
