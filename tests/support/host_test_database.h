// The host's database for one test, every host table there and empty, on either engine: in
// memory on the embedded engine; on the server a copy of a database that the first test of
// the run fills with the host's schema, so that each further test costs one
// CREATE DATABASE ... TEMPLATE instead of the whole schema.
//
// Without a server (KELTO_TEST_PG unset) a PostgreSQL case gets the embedded database, so
// that a fixture can arrange its data in its constructor; its SetUp skips the case with
// KELTO_SKIP_WITHOUT_ENGINE before the body runs.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/host_database.h"
#include "host/postgres_schema.h"
#include "platform/db/connection.h"
#include "tests/support/test_database.h"

namespace host {
extern const char* const kSchemaPostgresFunctions;
}

namespace kelto::testing {

// The name of the server's database holding the host's empty schema, built by the first
// process of the run that asks for it (the others wait on a lock); its name follows the
// schema, so a server kept between builds never hands out an outdated one.
inline const std::string& HostTemplateDatabase() {
  static const std::string name = [] {
    const auto& schema = host::HostPostgresSchema();
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016zx",
                  std::hash<std::string>{}(schema.script + schema.session_script + host::kSchemaPostgresFunctions));
    const std::string name = std::string("kelto_host_") + hash;
    auto server = platform::db::OpenPostgres(*ServerConnectionText());
    server->ExecuteScript("SELECT pg_advisory_lock(7158)");
    platform::db::Query exists(*server, "SELECT 1 FROM pg_database WHERE datname = :name");
    exists.ParamByName("name").AsString(name);
    exists.Open();
    if (exists.IsEmpty()) {
      // Built under a name of its own and renamed once whole, so that a process killed
      // half-way never leaves a partial schema under the name the others copy.
      const std::string building = name + "_" + std::to_string(getpid());
      server->ExecuteScript("DROP DATABASE IF EXISTS " + building + " WITH (FORCE)");
      server->ExecuteScript("CREATE DATABASE " + building + " TEMPLATE template0 ENCODING 'UTF8'");
      {
        auto connection =
            host::OpenHostDatabase(platform::db::ServerConnectionTextFor(*ServerConnectionText(), building));
        host::CreateSchema(*connection);
      }
      server->ExecuteScript("ALTER DATABASE " + building + " RENAME TO " + name);
    }
    server->ExecuteScript("SELECT pg_advisory_unlock(7158)");
    return name;
  }();
  return name;
}

// For the suites whose cases reach the embedded engine's own mechanics (functions the test
// writes in C++ and registers on the connection): the embedded engine only.
inline const auto kEmbeddedEngineOnly = ::testing::Values(Engine::kSqlite);

// A literal of the bytes spelled by the hex digits `hex`, as `engine` writes one.
inline std::string BytesLiteral(Engine engine, const std::string& hex) {
  return engine == Engine::kSqlite ? "X'" + hex + "'" : "'\\x" + hex + "'::BYTEA";
}

// Makes the database refuse with `message` every row of `schema`.`table` that `event`
// ("INSERT", "UPDATE") writes while `condition` (on NEW) holds, until StopRefusingRows.
inline void RefuseRows(platform::db::Connection& db, Engine engine, const std::string& name, const std::string& event,
                       const std::string& schema, const std::string& table, const std::string& condition,
                       const std::string& message) {
  if (engine == Engine::kSqlite) {
    db.ExecuteScript("CREATE TRIGGER " + schema + "." + name + " BEFORE " + event + " ON " + table + " WHEN " +
                     condition + " BEGIN SELECT RAISE(ABORT, '" + message + "'); END");
    return;
  }
  db.ExecuteScript("CREATE FUNCTION " + schema + "." + name + "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF " +
                   condition + " THEN RAISE EXCEPTION '" + message + "'; END IF; RETURN NEW; END $$");
  db.ExecuteScript("CREATE TRIGGER " + name + " BEFORE " + event + " ON " + schema + "." + table +
                   " FOR EACH ROW EXECUTE FUNCTION " + schema + "." + name + "()");
}
inline void StopRefusingRows(platform::db::Connection& db, Engine engine, const std::string& name,
                             const std::string& schema, const std::string& table) {
  if (engine == Engine::kSqlite) {
    db.ExecuteScript("DROP TRIGGER " + schema + "." + name);
    return;
  }
  db.ExecuteScript("DROP TRIGGER " + name + " ON " + schema + "." + table);
  db.ExecuteScript("DROP FUNCTION " + schema + "." + name + "()");
}

// The base of a suite parametrised by (case, engine) whose environment `Environment` is
// made for the engine: Param() is the case.
template <typename Case, typename Environment>
class CaseOnEngine : public ::testing::TestWithParam<std::tuple<Case, Engine>>, public Environment {
 protected:
  CaseOnEngine() : Environment(std::get<1>(this->GetParam())) {}
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(std::get<1>(this->GetParam())); }
  static const Case& Param() { return std::get<0>(::testing::TestWithParam<std::tuple<Case, Engine>>::GetParam()); }
};

class HostTestDatabase {
 public:
  explicit HostTestDatabase(Engine engine)
      : engine_(engine == Engine::kPostgres && ServerConnectionText() ? Engine::kPostgres : Engine::kSqlite) {
    if (engine_ == Engine::kSqlite) {
      connection_ = platform::db::OpenSqliteInMemory();
      host::CreateSchema(*connection_);
      return;
    }
    scratch_.emplace(Engine::kPostgres, HostTemplateDatabase());
    connection_ = Open();
  }
  HostTestDatabase(const HostTestDatabase&) = delete;
  HostTestDatabase& operator=(const HostTestDatabase&) = delete;

  // The engine the database is on.
  Engine engine() const { return engine_; }
  // The test's session.
  platform::db::Connection& connection() const { return *connection_; }
  // The test's session, to be handed over (it must outlive every use of it).
  std::unique_ptr<platform::db::Connection> TakeConnection() { return std::move(connection_); }
  // Another session, as keltohost opens it. REQUIRES: engine() == kPostgres.
  std::unique_ptr<platform::db::Connection> Open() const { return host::OpenHostDatabase(scratch_->where()); }

 private:
  Engine engine_;
  std::optional<ScratchDatabase> scratch_;
  std::unique_ptr<platform::db::Connection> connection_;
};

}  // namespace kelto::testing
