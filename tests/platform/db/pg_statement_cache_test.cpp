// The server session keeps a bounded number of prepared statements: those used least
// recently are released on the server, unless a statement object still runs one, and a
// statement still kept runs again without being prepared again.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/test_database.h"

namespace platform::db {
namespace {

using kelto::testing::Engine;
using kelto::testing::ScratchDatabase;
using testing::SelectValue;

class PgStatementCache : public ::testing::Test {
 protected:
  void SetUp() override {
    KELTO_SKIP_WITHOUT_ENGINE(Engine::kPostgres);
    db_.emplace(Engine::kPostgres);
    PgOptions options;
    options.statement_cache_size = 4;
    connection_ = OpenPostgres(db_->where(), options);
  }

  // Runs "SELECT :n + k" and returns its value.
  std::int64_t Add(int k, std::int64_t n) {
    Query query(*connection_, "SELECT :n + " + std::to_string(k) + " AS v");
    query.ParamByName("n").AsInteger(n);
    query.Open();
    return query.Fields()[0].Value().AsInteger();
  }

  // The round trips that running "SELECT :n + k" takes.
  std::int64_t RoundTripsOfAdd(int k) {
    const std::int64_t before = connection_->RoundTrips();
    EXPECT_EQ(Add(k, 1), 1 + k);
    return connection_->RoundTrips() - before;
  }

  std::int64_t PreparedOnServer() {
    return SelectValue(*connection_, "SELECT count(*) FROM pg_prepared_statements").AsInteger();
  }

  std::optional<ScratchDatabase> db_;
  std::unique_ptr<Connection> connection_;
};

TEST_F(PgStatementCache, ManyDistinctStatementsKeepTheSessionBoundedAndStillAnswer) {
  for (int k = 0; k < 40; ++k) ASSERT_EQ(Add(k, 1000), 1000 + k) << k;
  EXPECT_LE(PreparedOnServer(), 4);
  // One released long ago is prepared again when it comes back.
  EXPECT_EQ(Add(0, 5), 5);
  EXPECT_LE(PreparedOnServer(), 4);
}

TEST_F(PgStatementCache, AStatementStillKeptRunsInOneRoundTripAndTheLeastRecentlyUsedLeavesFirst) {
  ASSERT_GT(RoundTripsOfAdd(1), 1);  // prepared, described, run
  EXPECT_EQ(RoundTripsOfAdd(1), 1);  // run only
  RoundTripsOfAdd(2);
  RoundTripsOfAdd(3);
  RoundTripsOfAdd(4);                // the cache is full, 1 its oldest
  EXPECT_EQ(RoundTripsOfAdd(1), 1);  // used again: now the most recent
  RoundTripsOfAdd(5);                // the fifth statement: 2 leaves, not 1
  EXPECT_EQ(RoundTripsOfAdd(1), 1);
  EXPECT_GT(RoundTripsOfAdd(2), 1);
}

TEST_F(PgStatementCache, AStatementRunningWhenItLeavesTheCacheKeepsWorkingAndIsReleasedAfterwards) {
  std::unique_ptr<DriverStatement> held = connection_->driver().Prepare("SELECT 7 AS v UNION ALL SELECT 8");
  ASSERT_TRUE(held->Step());
  EXPECT_EQ(held->ColumnValue(0).AsInteger(), 7);
  for (int k = 0; k < 10; ++k) ASSERT_EQ(Add(k, 1), 1 + k);
  ASSERT_TRUE(held->Step());
  EXPECT_EQ(held->ColumnValue(0).AsInteger(), 8);
  held->Reset();
  ASSERT_TRUE(held->Step());  // runs again on the server
  EXPECT_EQ(held->ColumnValue(0).AsInteger(), 7);
  EXPECT_EQ(PreparedOnServer(), 5);  // the four kept and the held one
  held.reset();
  Add(100, 1);  // the next statement prepared releases it
  EXPECT_LE(PreparedOnServer(), 4);
}

}  // namespace
}  // namespace platform::db
