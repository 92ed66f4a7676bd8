// The database engines the tests run on, and a scratch database of a test's own on either:
// the embedded engine in a temporary directory, or a new database on the PostgreSQL server
// named by KELTO_TEST_PG (scripts/with-postgres starts one and sets it). Without that
// variable the server's cases are skipped, saying why.
//
//   class Lotes : public ::testing::TestWithParam<Engine> {
//     void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); db_.emplace(GetParam()); ... }
//   };
//   INSTANTIATE_TEST_SUITE_P(Engines, Lotes, kelto::testing::kEngines, kelto::testing::EngineName);
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/errors.h"
#include "tests/support/temp_directory.h"

namespace kelto::testing {

enum class Engine { kSqlite, kPostgres };

inline const auto kEngines = ::testing::Values(Engine::kSqlite, Engine::kPostgres);

inline std::string EngineName(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::kSqlite ? "SQLite" : "PostgreSQL";
}

// The name of a case of a suite parametrised by (case, engine): the case's own name as
// `case_name` gives it, "_", and the engine's.
template <typename Case, typename CaseName>
auto NameWithEngine(CaseName case_name) {
  return [case_name](const ::testing::TestParamInfo<std::tuple<Case, Engine>>& info) {
    return std::string(case_name(std::get<0>(info.param))) + "_" +
           (std::get<1>(info.param) == Engine::kSqlite ? "SQLite" : "PostgreSQL");
  };
}

// A CREATE TABLE written with the embedded engine's column types (NUMBER, DATE), as `engine`
// spells them.
inline std::string TableTypes(Engine engine, std::string ddl) {
  if (engine == Engine::kSqlite) return ddl;
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"NUMBER", "NUMERIC"}, {"DATE", "TIMESTAMP(0)"}}) {
    for (std::size_t at = ddl.find(from); at != std::string::npos; at = ddl.find(from, at + to.size())) {
      ddl.replace(at, from.size(), to);
    }
  }
  return ddl;
}

// The server's connection text, when the tests are to use one.
inline std::optional<std::string> ServerConnectionText() {
  const char* text = std::getenv("KELTO_TEST_PG");
  if (text == nullptr || *text == '\0') return std::nullopt;
  return std::string(text);
}

#define KELTO_SKIP_WITHOUT_ENGINE(engine)                                                              \
  if ((engine) == ::kelto::testing::Engine::kPostgres && !::kelto::testing::ServerConnectionText()) { \
    GTEST_SKIP() << "no PostgreSQL server: KELTO_TEST_PG is not set (scripts/with-postgres sets it)"; \
  }

// A database no other test sees, removed with the object. On the server every host schema
// exists in it (empty), or it is a copy of the server's database `copy_of` when one is named;
// on the embedded engine the schemas are its files.
class ScratchDatabase {
 public:
  // REQUIRES: for kPostgres, ServerConnectionText() has a value.
  explicit ScratchDatabase(Engine engine, const std::string& copy_of = "") : engine_(engine) {
    if (engine_ == Engine::kSqlite) {
      where_ = dir_.path().string();
      return;
    }
    static std::atomic<int> counter{0};
    name_ = "kelto_t" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    {
      auto server = platform::db::OpenPostgres(*ServerConnectionText());
      server->ExecuteScript("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
      std::string create = "CREATE DATABASE " + name_ + " TEMPLATE " + (copy_of.empty() ? "template0" : copy_of) +
                           " ENCODING 'UTF8'";
      // A copy of the files takes half the time of writing the copy through the log, which
      // servers from version 15 do by default.
      if (!copy_of.empty()) {
        platform::db::Query version(*server, "SELECT current_setting('server_version_num')");
        version.Open();
        if (std::stoi(version.Fields()[0].AsString()) >= 150000) create += " STRATEGY FILE_COPY";
      }
      server->ExecuteScript(create);
    }
    where_ = platform::db::ServerConnectionTextFor(*ServerConnectionText(), name_);
    if (!copy_of.empty()) return;
    auto connection = Open();
    std::string schemas;
    for (std::string_view schema : platform::db::kSchemas) schemas += "CREATE SCHEMA " + std::string(schema) + ";";
    connection->ExecuteScript(schemas);
  }
  ~ScratchDatabase() {
    if (name_.empty()) return;
    try {
      auto server = platform::db::OpenPostgres(*ServerConnectionText());
      server->ExecuteScript("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const platform::DatabaseError&) {
      // The server is gone; its temporary cluster goes with it.
    }
  }
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

  Engine engine() const { return engine_; }
  // What keltohost --db takes: the directory, or the server's connection text.
  const std::string& where() const { return where_; }
  // A new session on the database.
  std::unique_ptr<platform::db::Connection> Open() const {
    if (engine_ == Engine::kSqlite) return platform::db::OpenSqlite(dir_.path());
    return platform::db::OpenPostgres(where_);
  }

 private:
  Engine engine_;
  TempDirectory dir_;
  std::string name_;
  std::string where_;
};

// The base of a suite each of whose cases gets a scratch database on the engine it runs on
// and a session on it. A derived SetUp calls this one first and returns when IsSkipped().
class OnEachEngine : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    KELTO_SKIP_WITHOUT_ENGINE(GetParam());
    db_.emplace(GetParam());
    connection_ = db_->Open();
  }

  std::optional<ScratchDatabase> db_;
  std::unique_ptr<platform::db::Connection> connection_;
};

}  // namespace kelto::testing
