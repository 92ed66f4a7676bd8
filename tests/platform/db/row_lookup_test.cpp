// RowLookup: one parsed select run again and again, each run seeing only its own row, with
// the values a query would give and the failures a query reports.
#include "platform/db/row_lookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/query.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/test_database.h"

namespace platform::db {
namespace {

using testing::Exec;

// Gives each test a fresh table of three rows on the engine under test. Each row has its null in
// another column: marca in row 1, vencimento in row 2, nome in row 3. Only row 2 carries the marca
// 'O' that the first test filters out.
class RowLookupTest : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  RowLookupTest() {
    Exec(*db_, kelto::testing::TableTypes(GetParam(), "CREATE TABLE kelto_fin.item (chave NUMBER(10) PRIMARY KEY, "
                                                      "titulo NUMBER(10), valor NUMBER(15,2), nome VARCHAR(30), "
                                                      "vencimento DATE, marca VARCHAR(1))"));
    Exec(*db_, "INSERT INTO kelto_fin.item VALUES (1, 1001, 12.5, 'JOSÉ', '2026-12-18 00:00:00', NULL)");
    Exec(*db_, "INSERT INTO kelto_fin.item VALUES (2, 1002, 0, 'ANA', NULL, 'O')");
    Exec(*db_, "INSERT INTO kelto_fin.item VALUES (3, 1003, 7, NULL, '2026-12-20 00:00:00', 'X')");
  }

  // GoogleTest calls SetUp after the constructor, so the table is created even for a case about to
  // be skipped. That is why db_ must hold a working connection in every case.
  void SetUp() override { KELTO_SKIP_WITHOUT_ENGINE(GetParam()); }

  // Without a server a case of the server is skipped: the embedded engine stands in.
  std::optional<kelto::testing::ScratchDatabase> database_ =
      GetParam() == kelto::testing::Engine::kSqlite || kelto::testing::ServerConnectionText()
          ? std::make_optional<kelto::testing::ScratchDatabase>(GetParam())
          : std::nullopt;
  // Must stay declared after database_: its initializer reads that member, and members are
  // destroyed in reverse order, so the connection goes before the scratch database.
  std::unique_ptr<Connection> db_ = database_ ? database_->Open() : OpenSqliteInMemory();
};

TEST_P(RowLookupTest, EachFindSeesOnlyTheRowOfItsOwnValues) {
  RowLookup item(*db_,
                 "SELECT titulo, nome FROM kelto_fin.item\n WHERE chave = :chave AND (marca <> 'O' OR marca IS NULL)");
  // Taken once and kept: the same reference sets the value for every run below, and the name
  // matches :chave whatever its case.
  Param& chave = item.ParamByName("CHAVE");
  struct Case {
    std::int64_t chave;
    const char* titulo;  // nullptr: no row
    const char* why;
  };
  // The order matters, since both misses come after a find that left a row to forget. Row 1 passes
  // the filter through IS NULL, because NULL <> 'O' is not true in SQL; row 3 passes because 'X'
  // differs from 'O'; row 2 fails both halves.
  const Case cases[] = {
      {1, "1001", "found"},
      {9, nullptr, "a key without a row right after a found one"},
      {1, "1001", "the same key again"},
      {2, nullptr, "a row the filter leaves out, after a found one"},
      {3, "1003", "found again after two misses"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    chave.AsInteger(c.chave);
    ASSERT_EQ(item.Find(), c.titulo != nullptr);
    EXPECT_EQ(item.Found(), c.titulo != nullptr);
    if (c.titulo != nullptr) {
      EXPECT_EQ(item.Value("TITULO").AsText(), c.titulo);
    } else {
      EXPECT_THROW(item.Value("titulo"), DatabaseError) << "no value is left from the run before";
    }
  }
}

TEST_P(RowLookupTest, ValuesAreThoseAQueryGivesForTheSameRow) {
  const char* sql = "SELECT chave, titulo, valor, nome, vencimento, marca, titulo * 2 AS dobro FROM kelto_fin.item "
                    "WHERE chave = :chave";
  RowLookup item(*db_, sql);
  // The lookup lives through all three keys while the query is built anew for each, so anything
  // carried over from an earlier row shows as a difference.
  for (std::int64_t chave : {1, 2, 3}) {
    SCOPED_TRACE(chave);
    Query query(*db_, sql);
    query.ParamByName("chave").AsInteger(chave);
    query.Open();
    item.ParamByName("chave").AsInteger(chave);
    ASSERT_TRUE(item.Find());
    for (const Field& field : query.Fields()) {
      const Variant& value = item.Value(field.FieldName());
      // The kind is compared as well as the text, since a number 1001 and a text '1001' could read
      // alike.
      EXPECT_EQ(value.type(), field.Value().type()) << field.FieldName();
      EXPECT_EQ(value.AsText(), field.AsString()) << field.FieldName();
    }
  }
  // The loop only proves that lookup and query agree, and both could be wrong together. Row 1 is
  // therefore read again and checked against fixed values.
  item.ParamByName("chave").AsInteger(1);
  ASSERT_TRUE(item.Find());
  EXPECT_EQ(item.Value("vencimento").type(), Variant::Type::kDate) << "a date column reads as a date";
  EXPECT_EQ(item.Value("nome").AsText(), "JOSÉ");
  EXPECT_TRUE(item.Value("marca").IsNull());
}

TEST_P(RowLookupTest, FailuresAreNamedAndLeaveNoRow) {
  // With chave 1 and outra 0 both halves of the OR select row 1, so the statement can succeed once
  // everything is bound.
  RowLookup item(*db_, "SELECT titulo FROM kelto_fin.item WHERE chave = :chave OR chave = :CHAVE + :outra");
  EXPECT_THROW(item.ParamByName("nenhum"), DatabaseError);
  item.ParamByName("chave").AsInteger(1);
  try {
    item.Find();
    ADD_FAILURE() << "ran with a parameter unbound";
  } catch (const DatabaseError& e) {
    EXPECT_STREQ(e.what(), "No value for parameter 'outra'") << "a name written twice is one parameter";
  }
  // chave is not bound again: its value outlasts the failed run, and the same lookup then finds
  // its row.
  item.ParamByName("outra").AsInteger(0);
  EXPECT_TRUE(item.Find());

  // Construction and binding stand outside the try, so the missing table has to be reported by
  // Find and not earlier.
  RowLookup missing(*db_, "SELECT titulo FROM kelto_fin.nao_existe WHERE chave = :chave");
  missing.ParamByName("chave").AsInteger(1);
  try {
    missing.Find();
    ADD_FAILURE() << "ran on a missing table";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.statement(), "SELECT titulo FROM kelto_fin.nao_existe WHERE chave = :chave") << "as written";
  }
  EXPECT_FALSE(missing.Found());

  // Row 1 exists, so a delete that did run would bring the count below down to 2.
  RowLookup remove(*db_, "DELETE FROM kelto_fin.item WHERE chave = :chave");
  remove.ParamByName("chave").AsInteger(1);
  EXPECT_THROW(remove.Find(), DatabaseError);
  EXPECT_EQ(testing::SelectValue(*db_, "SELECT COUNT(*) FROM kelto_fin.item").AsInteger(), 3)
      << "a statement that is not a select is refused before it runs";
}

TEST(RowLookupOnDisk, BetweenTwoFindsNoReadIsLeftOpenOnTheEngine) {
  // A found row is read before the statement ends; a lookup that kept its run open would
  // keep the engine's read lock and another connection's write would wait for it in vain.
  testing::TempDirectory dir;
  std::unique_ptr<Connection> db = OpenSqlite(dir.path());
  Exec(*db, "CREATE TABLE kelto_fin.item (chave NUMBER(10) PRIMARY KEY, titulo NUMBER(10))");
  Exec(*db, "INSERT INTO kelto_fin.item VALUES (1, 1001)");
  Exec(*db, "INSERT INTO kelto_fin.item VALUES (2, 1002)");
  // The short timeout makes a blocked write fail after about 50 ms, so a lock left behind shows
  // quickly as an exception.
  std::unique_ptr<Connection> other = OpenSqlite(dir.path(), SqliteOptions{.busy_timeout_ms = 50});

  RowLookup item(*db, "SELECT titulo FROM kelto_fin.item WHERE chave = :chave");
  struct Case {
    std::int64_t chave;
    std::int64_t titulo;  // item 2 gains 1 after every find
  };
  // Item 2 starts at 1002 and is raised after each find, whichever key was looked up. The second
  // find sees 1003 after one update, and the fourth sees 1005 after three; item 1 stays at 1001.
  for (const Case& c : {Case{1, 1001}, Case{2, 1003}, Case{1, 1001}, Case{2, 1005}}) {
    SCOPED_TRACE(c.chave);
    item.ParamByName("chave").AsInteger(c.chave);
    ASSERT_TRUE(item.Find());
    EXPECT_EQ(item.Value("titulo").AsInteger(), c.titulo) << "the other connection's writes are seen";
    EXPECT_NO_THROW(Exec(*other, "UPDATE kelto_fin.item SET titulo = titulo + 1 WHERE chave = 2"));
  }
}


// Runs the TEST_P cases once for each engine in kEngines. The on-disk test is a plain TEST, as it
// opens SQLite itself.
INSTANTIATE_TEST_SUITE_P(Engines, RowLookupTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace platform::db
