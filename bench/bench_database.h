// The engines the database benchmarks run on, side by side in one run: the embedded engine
// in a temporary directory, and a PostgreSQL server when KELTO_BENCH_PG (else
// KELTO_TEST_PG, which scripts/with-postgres sets) holds its connection text. Each
// benchmark's database is its own: a new database on the server, dropped at the end.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/host_database.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/errors.h"
#include "tests/support/temp_directory.h"

namespace kelto::bench {

enum class Engine { kSqlite, kPostgres };

inline const char* EngineName(Engine engine) { return engine == Engine::kSqlite ? "sqlite" : "postgresql"; }

// The server to measure on, if any.
inline std::optional<std::string> BenchServer() {
  for (const char* name : {"KELTO_BENCH_PG", "KELTO_TEST_PG"}) {
    const char* text = std::getenv(name);
    if (text != nullptr && *text != '\0') return std::string(text);
  }
  return std::nullopt;
}

// The engines to measure on: always the embedded one, the server when one is named.
inline std::vector<Engine> BenchEngines() {
  std::vector<Engine> engines = {Engine::kSqlite};
  if (BenchServer()) engines.push_back(Engine::kPostgres);
  return engines;
}

// A database of the benchmark's own holding the host's schema, and a directory for its
// files (the demo data's remittance and return folders). REQUIRES: for kPostgres,
// BenchServer() has a value.
class BenchDatabase {
 public:
  explicit BenchDatabase(Engine engine) {
    if (engine == Engine::kSqlite) {
      where_ = (dir_.path() / "db").string();
    } else {
      static int counter = 0;
      name_ = "kelto_bench" + std::to_string(getpid()) + "_" + std::to_string(++counter);
      {
        auto server = platform::db::OpenPostgres(*BenchServer());
        server->ExecuteScript("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        server->ExecuteScript("CREATE DATABASE " + name_ + " TEMPLATE template0 ENCODING 'UTF8'");
      }
      where_ = platform::db::ServerConnectionTextFor(*BenchServer(), name_);
      std::string schemas;
      for (std::string_view schema : platform::db::kSchemas) schemas += "CREATE SCHEMA " + std::string(schema) + ";";
      platform::db::OpenPostgres(where_)->ExecuteScript(schemas);
    }
    auto connection = Open();
    host::CreateSchema(*connection);
  }
  ~BenchDatabase() {
    if (name_.empty()) return;
    try {
      platform::db::OpenPostgres(*BenchServer())->ExecuteScript("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const platform::DatabaseError&) {
      // The server is gone; its temporary cluster goes with it.
    }
  }
  BenchDatabase(const BenchDatabase&) = delete;
  BenchDatabase& operator=(const BenchDatabase&) = delete;

  // A new session on the database, as keltohost opens it.
  std::unique_ptr<platform::db::Connection> Open() const { return host::OpenHostDatabase(where_); }
  // A directory of the benchmark's own, removed with it.
  const std::filesystem::path& files() const { return dir_.path(); }

 private:
  kelto::testing::TempDirectory dir_;
  std::string name_;
  std::string where_;
};

// After a benchmark's batch is inserted: the server's planner statistics brought up to date,
// as its autovacuum would within a minute of such a load (a plan for the empty tables would
// be measured otherwise). Nothing on the embedded engine.
inline void UpdateStatistics(platform::db::Connection& connection) {
  if (!connection.HostFunctionsSupported()) connection.ExecuteScript("ANALYZE");
}

// How many times the session has run each statement it keeps prepared on the server, by
// text (nothing on the embedded engine). Two of these taken around a run tell where its
// round trips go: see MostRun.
inline std::map<std::string, std::int64_t> StatementRuns(platform::db::Connection& connection) {
  std::map<std::string, std::int64_t> runs;
  if (connection.HostFunctionsSupported()) return runs;
  platform::db::Query query(connection,
                            "SELECT statement, generic_plans + custom_plans AS vezes FROM pg_prepared_statements");
  query.Open();
  for (; !query.Eof(); query.Next()) {
    runs[query.FieldByName("STATEMENT").AsString()] += query.FieldByName("VEZES").AsInteger();
  }
  return runs;
}

// The statements run between `before` and `after` (StatementRuns), the most run first, one
// a line with its count and its text's start.
inline std::string MostRun(const std::map<std::string, std::int64_t>& before,
                           const std::map<std::string, std::int64_t>& after, std::size_t top = 10) {
  std::vector<std::pair<std::int64_t, std::string>> runs;
  for (const auto& [statement, count] : after) {
    const auto earlier = before.find(statement);
    const std::int64_t delta = count - (earlier == before.end() ? 0 : earlier->second);
    if (delta > 0) runs.emplace_back(delta, statement);
  }
  std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string out;
  for (std::size_t i = 0; i < runs.size() && i < top; ++i) {
    std::string statement = runs[i].second;
    for (char& c : statement) {
      if (c == '\n') c = ' ';
    }
    if (statement.size() > 150) statement = statement.substr(0, 147) + "...";
    out += "  " + std::to_string(runs[i].first) + "  " + statement + "\n";
  }
  return out;
}

}  // namespace kelto::bench
