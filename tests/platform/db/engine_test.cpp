// What every engine must give the library alike: values bound and read back exactly,
// transactions seen by other sessions only once committed, sequences, the server clock and
// the database user. Each case runs on the embedded engine and, when a server is
// configured, on PostgreSQL.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/test_database.h"

namespace platform::db {
namespace {

using kelto::testing::Engine;
using sys::EncodeDate;
using sys::EncodeDateTime;
using testing::Exec;
using testing::SelectValue;

// Runs each test once per engine listed in the instantiation at the end. SetUp creates the table
// without IF NOT EXISTS, so it counts on the base class to supply a database that does not hold it
// yet; the tests in turn count on starting with zero rows.
class EngineTest : public kelto::testing::OnEachEngine {
 protected:
  void SetUp() override {
    OnEachEngine::SetUp();
    // A skip raised in the base SetUp returns from that function alone. Without this check the
    // statement below would still run for an engine that is not available.
    if (IsSkipped()) return;
    Exec(*connection_,
         "CREATE TABLE kelto_fin.lote (numero NUMERIC(10) PRIMARY KEY, codigo NUMERIC(10), valor NUMERIC(15,2), taxa NUMERIC(9,6),"
         " nome VARCHAR(60), data TIMESTAMP(0), situacao VARCHAR(1))");
  }

  // The value stored by an insert that binds `value` to column `column`, read back.
  Variant RoundTrip(const std::string& column, const Variant& value) {
    // Emptying the table first lets the insert reuse numero 1 without breaking the primary key,
    // and leaves a single row for the select to find.
    Exec(*connection_, "DELETE FROM kelto_fin.lote");
    // A column name cannot be a bound parameter, so it is joined into the text; the value under
    // test is bound.
    Query insert(*connection_, "INSERT INTO kelto_fin.lote (numero, " + column + ") VALUES (1, :valor)");
    insert.ParamByName("valor").SetValue(value);
    insert.ExecSQL();
    return SelectValue(*connection_, "SELECT " + column + " FROM kelto_fin.lote");
  }
};

TEST_P(EngineTest, BoundValuesComeBackExactly) {
  struct Case {
    const char* column;
    Variant value;
    Variant want;
    const char* why;
  };
  // Value and expected value differ in one case, the text "12.50", which a number column gives
  // back as the number 12.5. The ten-digit code lies beyond the 32-bit range, and 0.1 has no exact
  // binary form, so both show a loss on the way if there is one.
  const Case cases[] = {
      {"valor", Variant(1234567.89), Variant(1234567.89), "an amount keeps its cents"},
      {"valor", Variant(0.1), Variant(0.1), "a decimal fraction is sent as written, not as binary"},
      {"valor", Variant(200), Variant(200), "a whole amount reads as an integer"},
      {"valor", Variant("12.50"), Variant(12.5), "a text holding a number goes into a number column"},
      {"taxa", Variant(0.033333), Variant(0.033333), "six decimal places"},
      {"codigo", Variant(std::int64_t{9999999999}), Variant(std::int64_t{9999999999}), "ten digits"},
      {"nome", Variant("Pagamento de São João d'Água; --"), Variant("Pagamento de São João d'Água; --"),
       "accents, quotes and SQL punctuation are plain text"},
      {"nome", Variant(""), Variant(""), "an empty text stays a text"},
      {"nome", Variant(), Variant(), "null"},
      {"data", Variant(EncodeDateTime({2025, 2, 22}, {14, 30, 5, 0})), Variant(EncodeDateTime({2025, 2, 22}, {14, 30, 5, 0})),
       "a date with its time"},
      {"data", Variant(EncodeDate(1999, 12, 31)), Variant(EncodeDate(1999, 12, 31)), "a date at midnight"},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.column, c.value), c.want) << c.why;
}

TEST_P(EngineTest, AValueIsNeverPartOfTheStatement) {
  Query insert(*connection_, "INSERT INTO kelto_fin.lote (numero, nome) VALUES (1, :nome)");
  // The quote and parenthesis would close the VALUES list if the text were pasted into the
  // statement. Reading the same text back shows both that it was stored whole and that the table
  // still exists.
  insert.ParamByName("nome").AsString("x'); DROP TABLE kelto_fin.lote; --");
  insert.ExecSQL();
  EXPECT_EQ(SelectValue(*connection_, "SELECT nome FROM kelto_fin.lote"), Variant("x'); DROP TABLE kelto_fin.lote; --"));
}

// A parameter that only IS NULL tests has no type the statement could give it.
TEST_P(EngineTest, AParameterTestedOnlyForNullWorksInsideATransaction) {
  // PostgreSQL aborts an open transaction at a failed statement. If the untyped parameter made the
  // select fail even once on its way, the insert before it would be lost, which the count after
  // the commit would show.
  Transaction tx(*connection_);
  Exec(*connection_, "INSERT INTO kelto_fin.lote (numero) VALUES (1)");
  // The condition holds for null and for anything else, so the count is 1, the one row inserted.
  // The parameter stands twice but is set once.
  Query q(*connection_, "SELECT COUNT(*) FROM kelto_fin.lote WHERE :filtro IS NULL OR :filtro IS NOT NULL");
  q.ParamByName("filtro").Clear();
  q.Open();
  EXPECT_EQ(q.Fields()[0].AsInteger(), 1);
  tx.Commit();
  EXPECT_EQ(SelectValue(*connection_, "SELECT COUNT(*) FROM kelto_fin.lote"), Variant(1)) << "the insert committed";
}

// A parameter whose place gives it no type takes its value's: a number compares as a
// number, a date comes back a date.
TEST_P(EngineTest, AParameterStandingAloneInASelectKeepsItsValuesKind) {
  Exec(*connection_, "INSERT INTO kelto_fin.lote (numero, valor) VALUES (7, 10.5)");
  // Inside the subselect neither parameter has a column to take its type from, yet chave is then
  // compared with a number. The left join keeps the row of k when nothing matches, so the
  // parameters can be read back in both rounds.
  Query q(*connection_,
          "SELECT k.chave, k.dia, l.valor FROM (SELECT :chave AS chave, :dia AS dia) k"
          " LEFT JOIN kelto_fin.lote l ON k.chave > 0 AND l.numero = k.chave");
  const sys::DateTime dia = EncodeDate(2026, 12, 15);
  // With 7 the join finds the row and valor is 10.5; with -7 it fails and valor is null. The same
  // query object is closed, bound anew and opened again, so the second round must not keep
  // anything from the first.
  for (std::int64_t chave : {7, -7}) {
    q.Close();
    q.ParamByName("chave").AsInteger(chave);
    q.ParamByName("dia").AsDateTime(dia);
    q.Open();
    EXPECT_EQ(q.FieldByName("chave").Value(), Variant(chave));
    EXPECT_EQ(q.FieldByName("dia").Value(), Variant(dia));
    EXPECT_EQ(q.FieldByName("valor").Value(), chave > 0 ? Variant(10.5) : Variant()) << chave;
  }
}

TEST_P(EngineTest, OtherSessionsSeeATransactionOverTwoSchemasOnlyOnceCommitted) {
  // Created outside a transaction, so the other session can select from it at once.
  Exec(*connection_, "CREATE TABLE kelto.registro (x NUMERIC)");
  // A second connection to the same database: it sees what has been committed, whereas connection_
  // would see its own pending rows.
  auto other = db_->Open();
  const auto seen = [&] {
    return std::make_pair(SelectValue(*other, "SELECT COUNT(*) FROM kelto_fin.lote").AsInteger(),
                          SelectValue(*other, "SELECT COUNT(*) FROM kelto.registro").AsInteger());
  };
  const auto change_both = [&] {
    Exec(*connection_, "INSERT INTO kelto_fin.lote (numero) VALUES (1)");
    Exec(*connection_, "INSERT INTO kelto.registro (x) VALUES (1)");
  };
  {
    // The block ends without Commit, and the destructor of the transaction rolls it back.
    Transaction tx(*connection_);
    change_both();
    EXPECT_EQ(seen(), std::make_pair(std::int64_t{0}, std::int64_t{0})) << "not yet committed";
  }
  EXPECT_FALSE(connection_->InTransaction());
  EXPECT_EQ(seen(), std::make_pair(std::int64_t{0}, std::int64_t{0})) << "rolled back";
  {
    Transaction tx(*connection_);
    // Inserts numero 1 again, which the primary key would refuse if the rollback had left the
    // first row behind.
    change_both();
    tx.Commit();
  }
  EXPECT_EQ(seen(), std::make_pair(std::int64_t{1}, std::int64_t{1}));
}

// The server ends a transaction at its first failed statement; committing it then must not
// look like success.
TEST_P(EngineTest, ATransactionAbortedByTheServerRefusesToCommit) {
  if (GetParam() != Engine::kPostgres) GTEST_SKIP() << "the embedded engine keeps the transaction going";
  {
    Transaction tx(*connection_);
    Exec(*connection_, "INSERT INTO kelto_fin.lote (numero) VALUES (1)");
    // The second insert repeats numero 1 and breaks the primary key; this is the failure that
    // aborts the transaction.
    EXPECT_THROW(Exec(*connection_, "INSERT INTO kelto_fin.lote (numero) VALUES (1)"), DatabaseError);
    // PostgreSQL answers a COMMIT in an aborted transaction with a rollback and no error, so the
    // refusal has to be raised on the client side.
    EXPECT_THROW(tx.Commit(), DatabaseError);
  }
  EXPECT_FALSE(connection_->InTransaction());
  EXPECT_EQ(SelectValue(*connection_, "SELECT COUNT(*) FROM kelto_fin.lote"), Variant(0));
}

TEST_P(EngineTest, SequenceStartsWhereCreatedAndAdvancesByOne) {
  const Dialect& dialect = connection_->dialect();
  Exec(*connection_, dialect.CreateSequenceSql("KELTO_FIN.SQ_TESTE", 5));
  Query next(*connection_, dialect.NextSequenceValueSql("VALOR"));
  for (std::int64_t want : {5, 6}) {
    // The statement must be closed before it is opened again, so that it runs once more and draws
    // a new value: 5 first, then 6.
    next.Close();
    next.ParamByName(std::string(kSequenceNameParam)).AsString(" kelto_fin.Sq_Teste ");
    next.Open();
    EXPECT_EQ(next.FieldByName("VALOR").AsInteger(), want);
  }
  Query missing(*connection_, dialect.NextSequenceValueSql("VALOR"));
  missing.ParamByName(std::string(kSequenceNameParam)).AsString("KELTO_FIN.SQ_NAO_EXISTE");
  // Engines may differ here: an open with no rows and an open that raises both count as no value.
  bool none = false;
  try {
    missing.Open();
    none = missing.IsEmpty();
  } catch (const DatabaseError&) {
    none = true;
  }
  EXPECT_TRUE(none) << "a missing sequence yields no value";
}

TEST_P(EngineTest, ServerClockFollowsTheFixedClockAlsoAfterARollback) {
  // The text is built once, before a clock is fixed, and then run under each of them, so the time
  // must be looked up when the statement runs and not when it is built.
  const std::string sql = connection_->dialect().ServerClockSql("Data");
  const sys::DateTime first = EncodeDateTime({2025, 2, 22}, {14, 30, 5, 0});
  const sys::DateTime second = EncodeDateTime({2024, 12, 31}, {23, 59, 59, 0});
  {
    sys::ScopedClock clock(first);
    EXPECT_EQ(SelectValue(*connection_, sql), Variant(first));
    {
      sys::ScopedClock later(second);
      // Declared after the inner clock, so it is destroyed first: the rollback happens while the
      // second moment still holds, and then the first one returns. Session settings made inside a
      // PostgreSQL transaction are undone by its rollback, which is why this order is worth
      // testing.
      Transaction tx(*connection_);
      EXPECT_EQ(SelectValue(*connection_, sql), Variant(second));
    }
    EXPECT_EQ(SelectValue(*connection_, sql), Variant(first)) << "the rollback undid nothing the clock needs";
  }
  const Variant now = SelectValue(*connection_, sql);
  // Stops the test here if the value is not a date, before AsDate is called on it.
  ASSERT_EQ(now.type(), Variant::Type::kDate);
  // Both fixed moments lie before 2026, so a clock still stuck on either of them fails this
  // comparison. It needs a machine whose own clock is past 1 January 2026.
  EXPECT_GT(now.AsDate().days, EncodeDate(2026, 1, 1).days) << "back on the real time";
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace platform::db
