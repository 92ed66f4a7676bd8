// The set-up of a connection the library opens itself: the session's company comes from
// the "DEFAULT COMPANY" parameter line, 1 when it is absent or not a number; on an engine
// with database roles, the library's role is enabled with its password, a setting.
#include <gtest/gtest.h>

#include "platform/db/driver.h"
#include "platform/db/internal/sqlite_driver.h"
#include "platform/sys/errors.h"
#include "plugin/frame/data_module.h"
#include "plugin/frame/shared_operations.h"
#include "tests/plugin/frame/frame_test_support.h"
#include "tests/support/scoped_env.h"

namespace kelto::testing {
namespace {

// Each case puts parameter lines into Database1.Params, calls ConectarProprio and looks at what it
// left behind. AfterConnectTest reads the session's company afterwards, on the fixture's engines.
// RoleTest needs a database with roles, so RoleDriver wraps an in-memory SQLite engine and swaps
// in RoleDialect, whose role statement calls a function registered by the fixture. That function
// records the role and password it is given, so the tests can see which password was chosen, or
// that no call was made.
class AfterConnectTest : public HostDatabaseTest {};

TEST_P(AfterConnectTest, DefaultCompanyBecomesTheSessionsCompany) {
  struct Case {
    std::vector<std::string> params;
    std::int64_t want;
    const char* why;
  };
  const Case cases[] = {
      {{"USER NAME=FINANCEIRO", "DEFAULT COMPANY=7"}, 7, "the line's value"},
      {{"default company=5"}, 5, "the key in any case"},
      {{"DEFAULT COMPANY=sete"}, 1, "not a number"},
      {{}, 1, "no such line"},
  };
  for (const Case& c : cases) {
    TDataModule_Library* modulo = DataModule_Library();
    modulo->Database1.Params = c.params;
    modulo->Database1.AttachHandle(*db_);
    // No case wants 99, so a ConectarProprio that sets nothing fails on all four, also on the two
    // that fall back to 1.
    modulo->SetEmpresa(99);  // whatever was there before
    modulo->ConectarProprio(*db_);
    EXPECT_EQ(GetEmpresaAtual(), c.want) << c.why;
  }
}

// The embedded engine seen through a dialect that has roles: enabling one calls the host
// function KELTO.PKG_TESTE.PAPEL with the role's name and its password.
class RoleDialect final : public platform::db::Dialect {
 public:
  // Only a reference is kept, so the engine's dialect must outlive this object; RoleDriver sees to
  // that by owning both.
  explicit RoleDialect(const platform::db::Dialect& engine) : engine_(engine) {}
  std::string_view Name() const override { return engine_.Name(); }
  std::string ParameterMarker(int index) const override { return engine_.ParameterMarker(index); }
  std::string NextSequenceValueSql(std::string_view column) const override {
    return engine_.NextSequenceValueSql(column);
  }
  std::string CreateSequenceSql(std::string_view name, std::int64_t first) const override {
    return engine_.CreateSequenceSql(name, first);
  }
  std::string ServerClockSql(std::string_view column) const override { return engine_.ServerClockSql(column); }
  std::string CurrentUserSql(std::string_view column) const override { return engine_.CurrentUserSql(column); }
  std::string FunctionName(std::string_view name) const override { return engine_.FunctionName(name); }
  std::string FunctionCall(std::string_view name, std::string_view arguments) const override {
    return engine_.FunctionCall(name, arguments);
  }
  std::string ProcedureCallSql(std::string_view name, std::string_view arguments) const override {
    return engine_.ProcedureCallSql(name, arguments);
  }
  // The role's name goes into the text as a literal, but the password stays a parameter,
  // :ROLE_PASSWORD, whose value the code that runs the statement binds. For KELTO_USER the first
  // argument is 'KELTO_USER'. A SELECT is enough to make the engine call the function.
  std::string EnableRoleSql(std::string_view role) const override {
    return "SELECT " + FunctionCall("KELTO.PKG_TESTE.PAPEL", "'" + std::string(role) + "', :ROLE_PASSWORD");
  }
  bool RoleNeedsPassword() const override { return true; }

 private:
  const platform::db::Dialect& engine_;
};

class RoleDriver final : public platform::db::Driver {
 public:
  RoleDriver()
      : engine_(":memory:", std::vector<std::string>(platform::db::kSchemas.size(), ":memory:"), {}),
        dialect_(engine_.dialect()) {}
  std::unique_ptr<platform::db::DriverStatement> Prepare(const std::string& sql) override {
    return engine_.Prepare(sql);
  }
  void ExecuteScript(const std::string& sql) override { engine_.ExecuteScript(sql); }
  void StartTransaction() override { engine_.StartTransaction(); }
  void Commit() override { engine_.Commit(); }
  void Rollback() override { engine_.Rollback(); }
  bool InTransaction() const override { return engine_.InTransaction(); }
  void RegisterFunction(const std::string& name, int count, platform::db::HostFunction fn) override {
    engine_.RegisterFunction(name, count, std::move(fn));
  }
  bool HostFunctionsSupported() const override { return engine_.HostFunctionsSupported(); }
  // The one place where this driver answers for itself: returning dialect_ makes the library see
  // roles, while the other calls go on to engine_.
  const platform::db::Dialect& dialect() const override { return dialect_; }
  std::string LastError() const override { return engine_.LastError(); }

 private:
  // Declared before dialect_ because members are built in this order and dialect_ takes its
  // reference from engine_.dialect().
  platform::db::internal::SqliteDriver engine_;
  RoleDialect dialect_;
};

class RoleTest : public FreshLibrary {
 protected:
  RoleTest() {
    host::CreateSchema(*db_);
    // Registered before a test connects, as enabling the role calls it; the count 2 is the role
    // and the password.
    db_->RegisterFunction("KELTO.PKG_TESTE.PAPEL", 2, [this](const std::vector<Variant>& arguments) {
      enabled_.push_back(arguments.at(0).AsText() + " " + arguments.at(1).AsText());
      return Variant(1);
    });
  }
  // A destructor's body runs before its members are destroyed, so the library restarts while db_
  // still exists.
  ~RoleTest() override { Restart(); }

  std::unique_ptr<platform::db::Connection> db_ =
      std::make_unique<platform::db::Connection>(std::make_unique<RoleDriver>());
  host::HostSession session_{*db_, 1};
  std::vector<std::string> enabled_;  // "ROLE PASSWORD" of each call
};

TEST_F(RoleTest, RolePasswordComesFromTheEnvironmentThenFromTheParameterLine) {
  struct Case {
    const char* environment;  // nullptr: not set
    std::vector<std::string> params;
    const char* enabled;  // nullptr: refused
    const char* why;
  };
  const Case cases[] = {
      {"segredo-ambiente", {"ROLE PASSWORD=segredo-linha"}, "KELTO_USER segredo-ambiente", "the environment first"},
      {nullptr, {"ROLE PASSWORD=segredo-linha"}, "KELTO_USER segredo-linha", "then the host's line"},
      {"", {"ROLE PASSWORD=segredo-linha"}, "KELTO_USER segredo-linha", "an empty variable is no setting"},
      {nullptr, {"DEFAULT COMPANY=1"}, nullptr, "no password anywhere"},
  };
  for (const Case& c : cases) {
    const ScopedEnv environment("KELTO_ROLE_PASSWORD", c.environment);
    enabled_.clear();
    TDataModule_Library* modulo = DataModule_Library();
    modulo->Database1.Params = c.params;
    if (c.enabled != nullptr) {
      modulo->ConectarProprio(*db_);
      EXPECT_EQ(enabled_, std::vector<std::string>{c.enabled}) << c.why;
      continue;
    }
    // EXPECT_THROW would not show the message, so the exception is caught by hand, and ADD_FAILURE
    // reports a connection that went through.
    try {
      modulo->ConectarProprio(*db_);
      ADD_FAILURE() << c.why << ": connected without a role password";
    } catch (const platform::DatabaseError& e) {
      EXPECT_STREQ(e.what(),
                   "The password of the database role KELTO_USER is not configured: set KELTO_ROLE_PASSWORD")
          << c.why;
    }
    // The refusal has to come before the role statement runs, not from its failure.
    EXPECT_TRUE(enabled_.empty()) << c.why;
  }
}

// RoleTest is absent here: its tests are TEST_F and bring their own driver, so they do not vary by
// engine.
INSTANTIATE_TEST_SUITE_P(Engines, AfterConnectTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto::testing
