// One row inserted into a table from a list of column names and values, every value bound:
// the fixtures of the host's and the library's tests write their rows this way.
#pragma once

#include <string_view>

#include "host/insert_row.h"

namespace kelto::testing {

using Row = host::Row;

inline void Insert(platform::db::Connection& db, std::string_view table, const Row& row) { host::InsertRow(db, table, row); }

}  // namespace kelto::testing
