// The fixture of the frame tests: a fresh library (started again around each test, so no
// test sees another's data module) beside a host database with the host's tables and
// session functions on the engine the case runs on, plus one-line statements to arrange and
// inspect it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "host/host_database.h"
#include "include/kelto/exports.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/variant.h"
#include "plugin/library/library.h"
#include "tests/support/host_test_database.h"
#include "tests/support/test_database.h"

namespace kelto::testing {

using platform::sys::Variant;

// Runs one statement; `params` are bound in order to :p1, :p2, ...
inline void Exec(platform::db::Connection& db, const std::string& sql, std::initializer_list<Variant> params = {}) {
  platform::db::Query q(db, sql);
  int i = 1;
  for (const Variant& value : params) q.ParamByName("p" + std::to_string(i++)).SetValue(value);
  q.ExecSQL();
}

// The first column of the first row of a select without parameters; null when no row.
inline Variant SelectValue(platform::db::Connection& db, const std::string& sql) {
  platform::db::Query q(db, sql);
  q.Open();
  return q.IsEmpty() ? Variant() : q.Fields()[0].Value();
}

inline std::int64_t CountRows(platform::db::Connection& db, const std::string& from_where) {
  return SelectValue(db, "SELECT COUNT(*) FROM " + from_where).AsInteger();
}

// A library freshly started for the test and started again after it, so that the data
// module never outlives the connection a test handed it.
class FreshLibrary : public ::testing::Test {
 protected:
  FreshLibrary() { Restart(); }
  ~FreshLibrary() override { Restart(); }

  static void Restart() {
    TearDownLibrary();
    StartUpLibrary();
  }
};

// A fresh library and the host's database with its tables, on the engine the case runs on
// (instantiate with kEngines); the host's current company is kEmpresa. Sync() hands the
// connection over the way the host does.
class HostDatabaseTest : public FreshLibrary, public ::testing::WithParamInterface<Engine> {
 protected:
  static constexpr std::int64_t kEmpresa = 1;

  // Before the connection goes, so the data module never points at a freed one.
  ~HostDatabaseTest() override { Restart(); }
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); }

  void Sync() { DBSync(nullptr, db_.get(), nullptr); }

  HostTestDatabase database_{GetParam()};
  std::unique_ptr<platform::db::Connection> db_ = database_.TakeConnection();
  host::HostSession session_{*db_, kEmpresa};
};

}  // namespace kelto::testing
