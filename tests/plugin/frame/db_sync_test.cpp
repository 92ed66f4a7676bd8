// DBSync and LibExit: the host's "*BDE*" session rows become the parameters of "Data_Base"
// in position order and are consumed, the interface language follows their "LANGUAGE"
// line, a later DBSync reads again, and LibExit needs no database and ends the library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/host_database.h"
#include "include/kelto/exports.h"
#include "platform/sys/errors.h"
#include "plugin/frame/data_base.h"
#include "tests/plugin/frame/frame_test_support.h"

namespace kelto {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using platform::sys::Variant;
using testing::CountRows;

constexpr char kSessionRows[] = "kelto.kelto_session WHERE name LIKE '*BDE*%'";

class DBSyncTest : public testing::HostDatabaseTest {
 protected:
  void AddSessionRow(const std::string& name, const Variant& c_value, const Variant& n_value) {
    testing::Exec(*db_, "INSERT INTO kelto.kelto_session (name, c_value, n_value) VALUES (:p1, :p2, :p3)",
                  {name, c_value, n_value});
  }

  std::vector<std::string> RemainingNames() {
    std::vector<std::string> names;
    platform::db::Query q(*db_, "SELECT name FROM kelto.kelto_session");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) names.push_back(q.FieldByName("name").AsString());
    return names;
  }

  static TDatabase& Database1() { return DataModule_Library()->Database1; }
  static int Language() { return DataModule_Library()->siLangDispatcher_Main.ActiveLanguage; }
};

TEST_P(DBSyncTest, SessionRowsBecomeParametersInPositionOrderAndOnlyTheyAreConsumed) {
  AddSessionRow("*BDE*SERVER NAME", "prod", 10);  // after 2 only when sorted as a number
  AddSessionRow("*BDE*USER NAME", "FINANCEIRO", 2);
  AddSessionRow("*BDE*LANGUAGE", "1", 1);          // position 1 comes first though written later
  AddSessionRow("*BDE*PATH*BDE*SUFFIX", "x", 3);   // every "*BDE*" of the name goes
  AddSessionRow("*BDE*PASSWORD", Variant(), 4);    // a null value leaves "key="
  AddSessionRow("SCREEN", "main", 1);              // the host's own row
  AddSessionRow("*bde*LOWER", "y", 5);             // the marker is case-sensitive
  AddSessionRow("X*BDE*INSIDE", "z", 6);           // the marker must open the name
  Database1().Params = {"DEFAULT COMPANY=1", "USER NAME=developer"};  // design-time settings

  Sync();

  EXPECT_THAT(Database1().Params,
              ElementsAre("LANGUAGE=1", "USER NAME=FINANCEIRO", "PATHSUFFIX=x", "PASSWORD=", "SERVER NAME=prod"));
  EXPECT_THAT(RemainingNames(), UnorderedElementsAre("SCREEN", "*bde*LOWER", "X*BDE*INSIDE"));
  EXPECT_EQ(&Data_Base(), db_.get());
}

TEST_P(DBSyncTest, LanguageLineSelectsTheLanguageAndPortugueseOtherwise) {
  struct Case {
    const char* why;
    std::optional<std::string> language;
    int want;
  };
  const Case cases[] = {
      {"English", "3", 3},
      {"Spanish", "2", 2},
      {"not a number", "abc", 1},
      {"empty", "", 1},
      {"no such line", std::nullopt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Start from a language the case does not want, so a DBSync that sets nothing fails.
    DataModule_Library()->siLangDispatcher_Main.ActiveLanguage = c.want == 3 ? 2 : 3;
    std::vector<std::pair<std::string, std::string>> rows = {{"USER NAME", "KELTO"}};
    if (c.language) rows.emplace_back("LANGUAGE", *c.language);
    host::WriteSessionRows(*db_, rows);
    Sync();
    EXPECT_EQ(Language(), c.want);
  }
}

TEST_P(DBSyncTest, LaterDBSyncReadsTheNewRowsAndAdoptsTheHandleItIsGiven) {
  host::WriteSessionRows(*db_, {{"LANGUAGE", "3"}, {"USER NAME", "A"}});
  Sync();
  ASSERT_EQ(Language(), 3);

  // The list is replaced, not merged: without a LANGUAGE line the language goes back to 1.
  host::WriteSessionRows(*db_, {{"USER NAME", "B"}});
  Sync();
  EXPECT_THAT(Database1().Params, ElementsAre("USER NAME=B"));
  EXPECT_EQ(Language(), 1);

  // A second DBSync without new rows reads an empty list.
  Sync();
  EXPECT_THAT(Database1().Params, IsEmpty());

  auto other = platform::db::OpenSqliteInMemory();
  host::CreateSchema(*other);
  host::WriteSessionRows(*other, {{"LANGUAGE", "2"}});
  DBSync(nullptr, other.get(), nullptr);
  EXPECT_EQ(&Data_Base(), other.get());
  EXPECT_EQ(Language(), 2);
  EXPECT_EQ(CountRows(*other, kSessionRows), 0);
  Restart();  // before `other` goes
}

TEST_P(DBSyncTest, FailingReadPropagatesAndLeavesTheHandleAttached) {
  auto without_tables = platform::db::OpenSqliteInMemory();
  EXPECT_THROW(DBSync(nullptr, without_tables.get(), nullptr), platform::DatabaseError);
  EXPECT_EQ(&Data_Base(), without_tables.get());
  Restart();
}

TEST_P(DBSyncTest, DataBaseRefusesBeforeDBSyncAndDBSyncRefusesNoHandle) {
  EXPECT_FALSE(Database1().Connected());
  EXPECT_THROW(Data_Base(), platform::DatabaseError);
  EXPECT_THROW(DBSync(nullptr, nullptr, nullptr), platform::DatabaseError);
}

TEST_P(DBSyncTest, LibExitWithoutDBSyncFreesTheLibraryAndLeavesTheRowsAlone) {
  host::WriteSessionRows(*db_, {{"LANGUAGE", "3"}});
  ASSERT_NE(DataModule_Library(), nullptr);

  LibExit();

  EXPECT_EQ(DataModule_Library(), nullptr);
  EXPECT_EQ(CountRows(*db_, kSessionRows), 1);  // nothing was read, nothing consumed
  EXPECT_THROW(Data_Base(), platform::DatabaseError);
  // Nothing runs after LibExit: DBSync refuses and the rows stay for a later library.
  EXPECT_THROW(Sync(), platform::DatabaseError);
  EXPECT_EQ(CountRows(*db_, kSessionRows), 1);
  LibExit();  // a second call finds nothing to free
  EXPECT_EQ(DataModule_Library(), nullptr);
}

TEST_P(DBSyncTest, LibExitAfterDBSyncLeavesTheHostConnectionOpen) {
  Sync();
  ASSERT_EQ(&Data_Base(), db_.get());

  LibExit();

  EXPECT_THROW(Data_Base(), platform::DatabaseError);
  host::WriteSessionRows(*db_, {{"LANGUAGE", "2"}});  // the host keeps working on it
  EXPECT_EQ(CountRows(*db_, kSessionRows), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DBSyncTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto
