// Small helpers shared by the database tests: a temporary directory that removes itself,
// and one-line statements on a connection.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/support/temp_directory.h"

namespace platform::db::testing {

using kelto::testing::TempDirectory;

// Runs one statement without parameters.
inline void Exec(Connection& connection, const std::string& sql) {
  Query query(connection, sql);
  query.ExecSQL();
}

// The first column of the first row of a select without parameters.
inline Variant SelectValue(Connection& connection, const std::string& sql) {
  Query query(connection, sql);
  query.Open();
  return query.IsEmpty() ? Variant() : query.Fields()[0].Value();
}

}  // namespace platform::db::testing
