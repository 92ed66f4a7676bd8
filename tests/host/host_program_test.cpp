// keltohost from command line to exit status: init builds the database and the demo
// company through a run that loads the plug-in and hands it the session; command lines
// that cannot run end with 2 before anything is touched, failures with 1 and a message.
#include "host/host_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/options.h"
#include "platform/db/connection.h"
#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_frontend.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/read_bytes.h"
#include "tests/support/run_process.h"
#include "tests/support/scoped_env.h"

namespace host {
namespace {

using platform::db::testing::SelectValue;
using platform::db::testing::TempDirectory;
using platform::sys::Variant;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class RunHostTest : public ::testing::Test {
 protected:
  struct Result {
    int status;
    std::string out;
    std::string err;
  };

  static Result Run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunHost(args, out, err);
    return {status, out.str(), err.str()};
  }

  // What init --demo left in the database: companies, configuration rows, session rows.
  struct Contents {
    std::int64_t empresas, configuracoes, sessao;
  };
  Contents Read() const {
    auto db = platform::db::OpenSqlite(dir_.path());
    return {SelectValue(*db, "SELECT COUNT(*) FROM kelto_fis.empresa WHERE codigo_empresa = 1").AsInteger(),
            SelectValue(*db, "SELECT COUNT(*) FROM kelto.config_kelto").AsInteger(),
            SelectValue(*db, "SELECT COUNT(*) FROM kelto.kelto_session WHERE name LIKE '*BDE*%'").AsInteger()};
  }

  std::string Db() const { return dir_.path().string(); }
  // A database directory that nothing has created yet.
  std::string Untouched() const { return (dir_.path() / "untouched").string(); }

  TempDirectory dir_;
};

TEST(ParseOptions, DefaultsAndEveryOptionBeforeTheCommand) {
  const Options plain = ParseOptions({"init"});
  EXPECT_EQ(plain.db_dir, "./kelto-data");
  EXPECT_FALSE(plain.clock.has_value());
  EXPECT_FALSE(plain.unattended);
  EXPECT_EQ(plain.command, "init");

  const Options full = ParseOptions(
      {"--yes", "--clock", "2026-12-15 08:30:00", "--db", "/tmp/x", "remessa", "cnab240", "--pagamento", "1"});
  EXPECT_EQ(full.db_dir, "/tmp/x");
  ASSERT_TRUE(full.clock.has_value());
  EXPECT_EQ(*full.clock, platform::sys::EncodeDateTime({2026, 12, 15}, {8, 30, 0, 0}));
  EXPECT_TRUE(full.unattended);
  EXPECT_EQ(full.command, "remessa");
  EXPECT_EQ(full.arguments, (std::vector<std::string>{"cnab240", "--pagamento", "1"})) << "the command's own";
}

// --db names a directory or a server; a server's password never shows in what keltohost
// prints, and the demo's folders then go where --arquivos says.
TEST(ParseOptions, ServerDatabaseIsShownWithoutItsPasswordAndKeepsItsFilesApart) {
  struct Case {
    const char* db;
    bool server;
    const char* shown;
  };
  const Case cases[] = {
      {"/var/lib/kelto", false, "/var/lib/kelto"},
      {"postgresql://ana:segredo@db.local:5432/kelto", true, "postgresql://ana:***@db.local:5432/kelto"},
      {"postgres://ana@db.local/kelto?password=segredo&sslmode=require", true,
       "postgres://ana@db.local/kelto?password=***&sslmode=require"},
      {"host=/tmp/pg dbname=kelto password=segredo user=ana", true, "host=/tmp/pg dbname=kelto password=*** user=ana"},
      {"host=/tmp/pg password='se gredo' dbname=kelto", true, "host=/tmp/pg password=*** dbname=kelto"},
  };
  for (const Case& c : cases) {
    const Options options = ParseOptions({"--db", c.db, "init"});
    EXPECT_EQ(OnServer(options), c.server) << c.db;
    EXPECT_EQ(DatabaseLabel(options), c.shown);
    EXPECT_EQ(FilesDir(options), c.server ? "./kelto-data" : c.db) << c.db;
  }
  EXPECT_EQ(FilesDir(ParseOptions({"--db", "postgresql://ana@db/kelto", "--arquivos", "/srv/arquivos", "init"})),
            "/srv/arquivos");
  EXPECT_THROW(ParseOptions({"--arquivos", "", "init"}), UsageError);
}

TEST_F(RunHostTest, InitDemoCreatesTheCompanyAndRunsTheSessionThroughThePlugin) {
  const Result r = Run({"--db", Db(), "init", "--demo"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Contains(r.out, "Demo data created")) << r.out;
  const Contents c = Read();
  EXPECT_EQ(c.empresas, 1);
  EXPECT_EQ(c.configuracoes, 1);
  EXPECT_EQ(c.sessao, 0) << "DBSync consumed the session rows the run wrote";
}

TEST_F(RunHostTest, InitDemoTwiceKeepsOneCompany) {
  ASSERT_EQ(Run({"--db", Db(), "init", "--demo"}).status, 0);
  const Result again = Run({"--db", Db(), "init", "--demo"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_TRUE(Contains(again.out, "Demo data already present")) << again.out;
  const Contents c = Read();
  EXPECT_EQ(c.empresas, 1);
  EXPECT_EQ(c.configuracoes, 1);
}

TEST_F(RunHostTest, InitWithoutDemoMakesTablesOnly) {
  ASSERT_EQ(Run({"--db", Db(), "init"}).status, 0);
  EXPECT_EQ(Read().empresas, 0);
}

TEST_F(RunHostTest, CommandLinesThatCannotRunEndWithTwoAndTouchNothing) {
  struct Case {
    const char* why;
    std::vector<std::string> args;
    const char* err_says;
  };
  const Case cases[] = {
      {"date that does not exist", {"--db", Untouched(), "--clock", "2025-02-30 10:00:00", "init"}, "--clock"},
      {"clock in the wrong form", {"--db", Untouched(), "--clock", "22/02/2025 10:00:00", "init"}, "--clock"},
      {"option without its value", {"--db", Untouched(), "--clock"}, "--clock needs a value"},
      {"unknown option", {"--db", Untouched(), "--verbose", "init"}, "unknown option --verbose"},
      {"unknown command", {"--db", Untouched(), "frobnicar"}, "unknown command frobnicar"},
      {"no command", {"--db", Untouched()}, "Usage: keltohost"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.why;
    EXPECT_TRUE(Contains(r.err, c.err_says)) << c.why << ": " << r.err;
    EXPECT_FALSE(std::filesystem::exists(Untouched())) << c.why;
  }
}

TEST_F(RunHostTest, BatchNumberThatIsNotWhollyANumberEndsWithTwoAndSendsNothing) {
  ASSERT_EQ(Run({"--db", Db(), "init", "--demo"}).status, 0);
  for (const char* numero : {"1abc", " 1", "1.0", "", "99999999999999999999"}) {
    const Result r = Run({"--db", Db(), "remessa", "cnab240", "--pagamento", numero});
    EXPECT_EQ(r.status, 2) << '"' << numero << '"';
    EXPECT_TRUE(Contains(r.err, "--pagamento wants a number")) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(Db()) / "remessa")) << "a file was written";
  }
}

TEST_F(RunHostTest, UnknownArgumentOfACommandEndsWithTwo) {
  const Result r = Run({"--db", Db(), "init", "--demos"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Contains(r.err, "--demos")) << r.err;
  EXPECT_EQ(Read().empresas, 0);
}

TEST_F(RunHostTest, HelpEndsWithZeroAndRunsNothing) {
  struct Case {
    std::vector<std::string> args;
    const char* out_says;
  };
  const Case cases[] = {
      {{"--db", Untouched(), "--help"}, "Usage: keltohost"},
      {{"--db", Untouched(), "init", "--help"}, "init [--demo]"},
      {{"--db", Untouched(), "--help", "init", "--demo"}, "Usage: keltohost"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 0) << c.args.back();
    EXPECT_TRUE(Contains(r.out, c.out_says)) << r.out;
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_FALSE(std::filesystem::exists(Untouched())) << "help ran the command";
  }
}

TEST_F(RunHostTest, CommandOnADatabaseWithoutTablesEndsWithOneAndSaysWhatToRun) {
  // Database files without the host's tables.
  platform::db::OpenSqlite(dir_.path());
  const Result r = Run({"--db", Db(), "remessa", "CNAB240", "--pagamento", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "has no tables yet")) << r.err;
  EXPECT_TRUE(Contains(r.err, "keltohost --db " + Db() + " init --demo")) << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;
}

TEST_F(RunHostTest, EveryCommandButInitRefusesAFolderWithoutADatabaseAndCreatesNothing) {
  const std::filesystem::path ret = dir_.path() / "retorno.ret";
  std::ofstream(ret) << "";
  const std::vector<std::vector<std::string>> commands = {
      {"remessa", "cnab240", "--pagamento", "1"}, {"retorno", "cnab240", ret.string()}, {"instrucao"}};
  for (const std::vector<std::string>& command : commands) {
    std::vector<std::string> args = {"--db", Untouched()};
    args.insert(args.end(), command.begin(), command.end());
    const Result r = Run(args);
    EXPECT_EQ(r.status, 1) << command[0];
    EXPECT_TRUE(Contains(r.err, "There is no database in " + Untouched())) << r.err;
    EXPECT_TRUE(Contains(r.err, "init --demo")) << r.err;
    EXPECT_FALSE(std::filesystem::exists(Untouched())) << command[0] << " created the folder";
  }
}

TEST_F(RunHostTest, FailureEndsWithOneAndSaysWhy) {
  const std::filesystem::path file = dir_.path() / "a-file";
  std::ofstream(file) << "not a directory";
  const Result r = Run({"--db", (file / "db").string(), "init"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.err, "keltohost: ")) << r.err;
  EXPECT_GT(r.err.size(), std::string("keltohost: \n").size()) << r.err;
}

TEST_F(RunHostTest, RunLeavesTheClockAndTheApplicationAsItFoundThem) {
  const platform::sys::DateTime before = platform::sys::EncodeDate(2025, 2, 22);
  platform::sys::ScopedClock clock(before);
  platform::ui::ScriptedFrontend ui;
  platform::ui::Application app(ui);
  platform::ui::testing::ScopedApplication installed(app);

  ASSERT_EQ(Run({"--db", Db(), "--clock", "2030-01-01 08:00:00", "init"}).status, 0);

  EXPECT_EQ(platform::sys::Now(), before);
  EXPECT_EQ(&platform::ui::GetApplication(), &app);
}

// The program itself, as a person runs it: the exit status reaches the shell.
int RunProcess(const std::vector<std::string>& args, const std::filesystem::path& output) {
  return kelto::testing::RunProcess(KELTO_HOST_PATH, args, output);
}

TEST_F(RunHostTest, KeltohostProcessExitStatus) {
  const std::filesystem::path output = dir_.path() / "output.txt";
  EXPECT_EQ(RunProcess({"--db", Db(), "init", "--demo"}, output), 0);
  EXPECT_EQ(Read().empresas, 1);
  EXPECT_EQ(RunProcess({"--db", Db(), "init", "--demo"}, output), 0);
  EXPECT_EQ(RunProcess({"--db", Untouched(), "--clock", "tomorrow", "init"}, output), 2);
  EXPECT_EQ(RunProcess({"--help"}, output), 0);
}

// A failure thrown by the plug-in's own code is unloaded with the plug-in: keltohost must
// have shown it, and let it go, before the library goes.
TEST_F(RunHostTest, FailureThrownInsideThePluginIsReportedAfterItIsUnloaded) {
  ASSERT_EQ(Run({"--db", Db(), "init", "--demo"}).status, 0);
  const kelto::testing::ScopedEnv plugin("KELTO_PLUGIN", KELTO_THROWING_PLUGIN_PATH);
  struct Case {
    const char* failure;
    int status;
    const char* says;  // nullptr: nothing at all
  };
  const Case cases[] = {
      {"error", 1, "keltohost: Falha no plug-in: erro da plataforma\n"},
      {"local", 1, "keltohost: Falha no plug-in: erro próprio\n"},
      {"database", 1, "keltohost: Falha no plug-in: erro do banco\n"},
      {"abort", 0, nullptr},
  };
  const std::filesystem::path output = dir_.path() / "output.txt";
  for (const Case& c : cases) {
    const kelto::testing::ScopedEnv failure("KELTO_TEST_FAILURE", c.failure);
    EXPECT_EQ(RunProcess({"--db", Db(), "remessa", "cnab240", "--pagamento", "1"}, output), c.status) << c.failure;
    EXPECT_EQ(kelto::testing::ReadBytes(output), c.says ? c.says : "") << c.failure;
  }
}

}  // namespace
}  // namespace host
