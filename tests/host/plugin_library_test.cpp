// The plug-in as the host drives it: libkeltobank.so loaded with dlopen, DBSync and
// LibExit found by name, the session rows of a database on disk consumed by DBSync.
#include "host/plugin_library.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "host/host_database.h"
#include "include/kelto/exports.h"
#include "platform/db/connection.h"
#include "platform/sys/errors.h"
#include "tests/platform/db/db_test_support.h"

namespace host {
namespace {

using platform::db::testing::SelectValue;
using platform::db::testing::TempDirectory;

std::int64_t SessionRowCount(platform::db::Connection& db) {
  return SelectValue(db, "SELECT COUNT(*) FROM kelto.kelto_session WHERE name LIKE '*BDE*%'").AsInteger();
}

TEST(PluginLibrary, DBSyncThroughDlsymConsumesTheSessionRowsAndLibExitEndsTheLibrary) {
  TempDirectory dir;
  auto db = platform::db::OpenSqlite(dir.path());
  CreateSchema(*db);
  HostSession session(*db, kDemoEmpresa);
  WriteSessionRows(*db, {{"LANGUAGE", "3"}, {"DEFAULT COMPANY", "1"}});
  ASSERT_EQ(SessionRowCount(*db), 2);

  PluginLibrary plugin(KELTO_PLUGIN_PATH);
  const auto db_sync = plugin.Export<kelto::exports::DBSyncFn>(kelto::exports::kDBSync);
  const auto lib_exit = plugin.Export<kelto::exports::LibExitFn>(kelto::exports::kLibExit);

  db_sync(nullptr, db.get(), nullptr);
  EXPECT_EQ(SessionRowCount(*db), 0);

  lib_exit();
  // Finished: a DBSync now reaches the host as the library's exception and reads nothing.
  WriteSessionRows(*db, {{"LANGUAGE", "1"}});
  EXPECT_THROW(db_sync(nullptr, db.get(), nullptr), platform::DatabaseError);
  EXPECT_EQ(SessionRowCount(*db), 1);
}

TEST(PluginLibrary, MissingExportNamesTheSymbolAndTheFile) {
  PluginLibrary plugin(KELTO_PLUGIN_PATH);
  try {
    plugin.Export<kelto::exports::LibExitFn>("ex_rotina_inexistente");
    FAIL() << "a missing export was found";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("ex_rotina_inexistente"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(KELTO_PLUGIN_PATH), std::string::npos) << e.what();
  }
}

TEST(PluginLibrary, LibraryThatCannotBeLoadedIsNamed) {
  TempDirectory dir;
  const std::string path = (dir.path() / "libausente.so").string();
  try {
    PluginLibrary plugin(path);
    FAIL() << "a missing file was loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace host
