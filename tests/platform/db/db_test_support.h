// Small helpers shared by the database tests: a temporary directory that removes itself,
// and one-line statements on a connection.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace platform::db::testing {

class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelto-db-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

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
