// Connections: schemas reachable by qualified name, atomic transactions over several
// schema files, read locks held over a loop of reads, host functions called from SQL,
// errors that carry their statement, and reuse of compiled statements.
#include "platform/db/connection.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/internal/sqlite_driver.h"
#include "platform/db/query.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "tests/platform/db/db_test_support.h"

namespace platform::db {
namespace {

using testing::Exec;
using testing::SelectValue;
using testing::TempDirectory;

// A payment batch in kelto_fin and its log row in kelto: one change in each of two files.
class TwoSchemas : public ::testing::Test {
 protected:
  // The connection is local to SetUp and closes at its end, so each test starts from what is
  // stored in the files and opens connections of its own.
  void SetUp() override {
    auto connection = OpenSqlite(dir_.path());
    Exec(*connection,
         "CREATE TABLE kelto_fin.pagamento_eletronico (sequencial_pagamento NUMBER PRIMARY KEY, situacao CHAR(1))");
    Exec(*connection, "CREATE TABLE kelto.clausula_in (chave NUMBER, numero NUMBER)");
    // The names are in capitals although the table was created in lower case; SQLite compares
    // identifiers without regard to case.
    Exec(*connection, "INSERT INTO KELTO_FIN.PAGAMENTO_ELETRONICO VALUES (1, 'A')");
  }

  // Changes both schemas inside the transaction guard, then commits or not.
  void ChangeBoth(Connection& connection, bool commit) {
    // When commit is false nothing ends the transaction explicitly: the guard's destructor rolls
    // it back as the function returns. Callers therefore find no transaction open in either case.
    Transaction tx(connection);
    Exec(connection, "UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E' WHERE SEQUENCIAL_PAGAMENTO = 1");
    Exec(connection, "INSERT INTO KELTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (7, 1)");
    EXPECT_TRUE(connection.InTransaction());
    if (commit) tx.Commit();
  }

  // What a fresh connection on the same files sees.
  std::pair<std::string, std::int64_t> Reopened() {
    // A second connection cannot see uncommitted work of the first, so the pair (state of the
    // payment, number of log rows) tells what was really committed. The seeded state is ("A", 0)
    // and a committed ChangeBoth gives ("E", 1).
    auto connection = OpenSqlite(dir_.path());
    return {SelectValue(*connection, "SELECT situacao FROM kelto_fin.pagamento_eletronico").AsText(),
            SelectValue(*connection, "SELECT COUNT(*) FROM kelto.clausula_in").AsInteger()};
  }

  // Lives as long as the fixture, so the files outlast every connection opened in a test body and
  // can be opened again.
  TempDirectory dir_;
};

TEST_F(TwoSchemas, RolledBackTransactionLeavesBothFilesUntouched) {
  {
    // The inner block closes this connection before Reopened looks, so the result cannot depend on
    // anything it still holds in memory.
    auto connection = OpenSqlite(dir_.path());
    ChangeBoth(*connection, /*commit=*/false);
    EXPECT_FALSE(connection->InTransaction());
  }
  EXPECT_EQ(Reopened(), std::make_pair(std::string("A"), std::int64_t{0}));
}

TEST_F(TwoSchemas, CommittedTransactionShowsBothChanges) {
  {
    auto connection = OpenSqlite(dir_.path());
    ChangeBoth(*connection, /*commit=*/true);
    EXPECT_FALSE(connection->InTransaction());
  }
  EXPECT_EQ(Reopened(), std::make_pair(std::string("E"), std::int64_t{1}));
}

TEST_F(TwoSchemas, EachSchemaIsItsOwnFileWithARollbackJournal) {
  auto connection = OpenSqlite(dir_.path());
  for (std::string_view schema : kSchemas) {
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / (std::string(schema) + ".db"))) << schema;
    // "delete" is SQLite's name for the rollback journal that is removed when a transaction ends.
    // The mode matters for transactions over both schemas: in WAL mode SQLite makes a commit
    // atomic for each attached file but not for the set, so a crash could keep one change without
    // the other.
    EXPECT_EQ(SelectValue(*connection, "PRAGMA " + std::string(schema) + ".journal_mode").AsText(), "delete")
        << schema;
  }
}

TEST_F(TwoSchemas, StatementsOutsideATransactionCommitOneByOne) {
  {
    auto connection = OpenSqlite(dir_.path());
    Exec(*connection, "INSERT INTO kelto.clausula_in (chave, numero) VALUES (1, 1)");
    // The failing statement comes second to show that it does not take the first one with it: the
    // row inserted before it is already committed.
    EXPECT_THROW(Exec(*connection, "INSERT INTO kelto.no_such_table VALUES (1)"), DatabaseError);
  }
  EXPECT_EQ(Reopened().second, 1);
}

// A session that waits 50 ms for another session's lock before it gives up.
std::unique_ptr<Connection> Impatient(const std::filesystem::path& dir) {
  SqliteOptions options;
  // The test below expects a write to be refused, and it has to sit out this whole wait first; a
  // short one keeps the test quick.
  options.busy_timeout_ms = 50;
  return OpenSqlite(dir, options);
}

TEST_F(TwoSchemas, HeldReadLocksMakeOtherSessionsWritesWaitUntilReleased) {
  auto reader = Impatient(dir_.path());
  auto writer = Impatient(dir_.path());
  const std::string update = "UPDATE kelto_fin.pagamento_eletronico SET situacao = 'E'";
  {
    // The locks belong to this guard and go when the block ends, which is what lets the same
    // update succeed further down.
    HeldReadLocks held(*reader);
    EXPECT_EQ(SelectValue(*reader, "SELECT situacao FROM kelto_fin.pagamento_eletronico").AsText(), "A");
    // Holding read locks must not look like a transaction to callers, or code that asks
    // InTransaction would take it for one it has to commit.
    EXPECT_FALSE(reader->InTransaction());
    EXPECT_THROW(Exec(*writer, update), DatabaseError);  // the locks outlive the select
    // The refused write has changed nothing, and the reader still sees the value it saw at first.
    EXPECT_EQ(SelectValue(*reader, "SELECT situacao FROM kelto_fin.pagamento_eletronico").AsText(), "A");
  }
  // The same statement that was refused above, now with the guard gone; only the locks can have
  // made the difference.
  Exec(*writer, update);
  EXPECT_EQ(SelectValue(*reader, "SELECT situacao FROM kelto_fin.pagamento_eletronico").AsText(), "E");
}

TEST_F(TwoSchemas, WriteWhileReadLocksAreHeldCommitsAtOnce) {
  auto connection = OpenSqlite(dir_.path());
  HeldReadLocks held(*connection);
  EXPECT_EQ(SelectValue(*connection, "SELECT COUNT(*) FROM kelto.clausula_in").AsInteger(), 0);
  // The write is issued by the session that holds the locks. It must neither block on them nor
  // wait for the guard's end to be committed.
  Exec(*connection, "INSERT INTO kelto.clausula_in (chave, numero) VALUES (7, 1)");
  EXPECT_FALSE(connection->InTransaction());
  EXPECT_EQ(Reopened().second, 1);  // another session sees it while the locks are held
  // Reading goes on under the same guard after the commit, and includes the session's own new row.
  EXPECT_EQ(SelectValue(*connection, "SELECT COUNT(*) FROM kelto.clausula_in").AsInteger(), 1);
}

TEST_F(TwoSchemas, TransactionWhileReadLocksAreHeldWorksAsWithout) {
  auto connection = OpenSqlite(dir_.path());
  HeldReadLocks held(*connection);
  // The select comes before the transaction so that read locks are already taken when it starts.
  EXPECT_EQ(SelectValue(*connection, "SELECT situacao FROM kelto_fin.pagamento_eletronico").AsText(), "A");
  ChangeBoth(*connection, /*commit=*/true);
  EXPECT_FALSE(connection->InTransaction());
  EXPECT_EQ(Reopened(), std::make_pair(std::string("E"), std::int64_t{1}));
  // The row count is the telling half here: the state is already 'E', so the repeated update shows
  // nothing, but a second log row that was not rolled back would make the count 2.
  ChangeBoth(*connection, /*commit=*/false);
  EXPECT_EQ(Reopened(), std::make_pair(std::string("E"), std::int64_t{1}));
}

// Each connection is its own database session with a number of its own, the same for every
// statement while the connection lives; a view keyed on it keeps one session's rows
// apart from another's on the same files, also for a session opened later on them.
TEST_F(TwoSchemas, EachConnectionHasItsOwnSessionNumberForSessionScopedViews) {
  auto a = OpenSqlite(dir_.path());
  auto b = OpenSqlite(dir_.path());
  // The dialect writes the call, so the SQL does not depend on how an engine spells a host
  // function without arguments.
  const std::string numero = "SELECT " + a->dialect().FunctionCall(kDatabaseSessionFunction, "") + " AS n";
  const std::int64_t sessao_a = SelectValue(*a, numero).AsInteger();
  EXPECT_NE(sessao_a, 0);
  EXPECT_EQ(SelectValue(*a, numero).AsInteger(), sessao_a);
  EXPECT_NE(SelectValue(*b, numero).AsInteger(), sessao_a);

  Exec(*a, "CREATE TABLE kelto_fin.linha (sessao NUMBER, texto VARCHAR(10))");
  // The view names linha without a schema, which SQLite resolves within the file that holds the
  // view. The session number is not fixed when the view is created: the function runs in the
  // session that reads it, so one view serves them all.
  Exec(*a, "CREATE VIEW kelto_fin.minhas AS SELECT texto FROM linha WHERE sessao = " +
               a->dialect().FunctionCall(kDatabaseSessionFunction, ""));
  Exec(*a, "INSERT INTO kelto_fin.linha VALUES (" + a->dialect().FunctionCall(kDatabaseSessionFunction, "") + ", 'a')");
  // Both rows are now in one table of one file, and only the number stored with them tells them
  // apart.
  Exec(*b, "INSERT INTO kelto_fin.linha VALUES (" + b->dialect().FunctionCall(kDatabaseSessionFunction, "") + ", 'b')");
  // A row of the other session would show up in the text as a second entry after a comma.
  EXPECT_EQ(SelectValue(*a, "SELECT group_concat(texto) FROM kelto_fin.minhas").AsText(), "a");
  EXPECT_EQ(SelectValue(*b, "SELECT group_concat(texto) FROM kelto_fin.minhas").AsText(), "b");
  // Opened while the two others are still alive and have rows in the table; if it were given a
  // number already in use, the count would be 1.
  auto c = OpenSqlite(dir_.path());
  EXPECT_EQ(SelectValue(*c, "SELECT COUNT(*) FROM kelto_fin.minhas").AsInteger(), 0);
}

// The scripts added for the close run when the connection goes, in order, after what the
// session left pending is rolled back; one that fails does not keep the next from running.
TEST_F(TwoSchemas, ClosingScriptsRunAtCloseAfterThePendingTransactionIsRolledBack) {
  {
    auto connection = OpenSqlite(dir_.path());
    connection->AddClosingScript("INSERT INTO kelto.clausula_in (chave, numero) VALUES (1, 1)");
    // Fails on purpose between two good scripts, so that the third one's effect proves the close
    // went on.
    connection->AddClosingScript("INSERT INTO kelto.tabela_que_nao_existe VALUES (1)");
    connection->AddClosingScript("UPDATE kelto_fin.pagamento_eletronico SET situacao = 'F'");
    // Left open deliberately: closing has to undo the row with key 2 and the state 'E' before the
    // scripts run.
    connection->StartTransaction();
    Exec(*connection, "INSERT INTO kelto.clausula_in (chave, numero) VALUES (2, 2)");
    Exec(*connection, "UPDATE kelto_fin.pagamento_eletronico SET situacao = 'E'");
    // The one row counted is the pending one, seen by its own session. Had the first script run
    // when it was added, there would be two.
    EXPECT_EQ(SelectValue(*connection, "SELECT COUNT(*) FROM kelto.clausula_in").AsInteger(), 1) << "not yet";
  }
  auto connection = OpenSqlite(dir_.path());
  // Key 1 comes from the first script. Key 2 would mean that the pending transaction was
  // committed, and no row at all that the script was rolled back with it.
  EXPECT_EQ(SelectValue(*connection, "SELECT group_concat(chave) FROM kelto.clausula_in").AsText(), "1");
  EXPECT_EQ(SelectValue(*connection, "SELECT situacao FROM kelto_fin.pagamento_eletronico").AsText(), "F");
}

TEST(Connection, TransactionStateIsChecked) {
  auto connection = OpenSqliteInMemory();
  EXPECT_THROW(connection->Commit(), DatabaseError);
  EXPECT_THROW(connection->Rollback(), DatabaseError);
  Transaction tx(*connection);
  // The second guard throws while it is being constructed, so its destructor does not run and the
  // outer transaction stays open for the explicit rollback below.
  EXPECT_THROW({ Transaction nested(*connection); }, DatabaseError);  // no nesting
  tx.Rollback();
  EXPECT_FALSE(connection->InTransaction());
}

TEST(Connection, ForeignKeysAreEnforced) {
  auto connection = OpenSqliteInMemory();
  Exec(*connection, "CREATE TABLE kelto_fin.banco (codigo_banco NUMBER PRIMARY KEY)");
  Exec(*connection,
       "CREATE TABLE kelto_fin.agencia (codigo_agencia NUMBER, codigo_banco NUMBER REFERENCES banco (codigo_banco))");
  // SQLite leaves foreign keys unchecked unless a connection turns them on, so this row for a bank
  // that does not exist is refused only because opening the connection does so.
  EXPECT_THROW(Exec(*connection, "INSERT INTO kelto_fin.agencia VALUES (1, 999)"), DatabaseError);
}

TEST(Connection, LikeIsCaseSensitiveAsOnTheOtherEngines) {
  auto connection = OpenSqliteInMemory();
  // By default SQLite's LIKE ignores the case of ASCII letters and would give 1 here. The
  // asterisks are ordinary characters to LIKE; only the percent sign is a wildcard.
  EXPECT_EQ(SelectValue(*connection, "SELECT CASE WHEN '*BDE*X' LIKE '*bde*%' THEN 1 ELSE 0 END"), Variant(0));
  EXPECT_EQ(SelectValue(*connection, "SELECT CASE WHEN '*BDE*X' LIKE '*BDE*%' THEN 1 ELSE 0 END"), Variant(1));
}

TEST(Connection, FailureCarriesDriverTextAndTheStatementAsWritten) {
  auto connection = OpenSqliteInMemory();
  Query query(*connection);
  query.SQL().Add("SELECT nome");
  query.SQL().Add("FROM kelto.nao_existe WHERE chave = :chave");
  query.ParamByName("chave").AsInteger(1);
  try {
    query.Open();
    // Reached only if Open returned normally; without it a missing exception would let the test
    // pass.
    FAIL() << "no error";
  } catch (const DatabaseError& failure) {
    EXPECT_NE(std::string(failure.what()).find("no such table: kelto.nao_existe"), std::string::npos)
        << failure.what();
    // The text is the one the caller wrote, with a line break after each added line and the
    // parameter by its name, not its value 1.
    EXPECT_EQ(failure.statement(), "SELECT nome\nFROM kelto.nao_existe WHERE chave = :chave\n");
  }
  // A failed Open leaves the query closed, so it is not taken for an open result without rows.
  EXPECT_FALSE(query.Active());
  EXPECT_NE(connection->driver().LastError(), "");
}

TEST(Connection, ScriptRunsItsStatementsInOrderAndStopsAtTheFirstFailure) {
  auto connection = OpenSqliteInMemory();
  const std::string script =
      "CREATE TABLE kelto.config_kelto (validar_cnpj_cpf NUMBER);\n"
      "INSERT INTO kelto.config_kelto VALUES (1);\n"
      "INSERT INTO kelto.nao_existe VALUES (2);\n"
      "INSERT INTO kelto.config_kelto VALUES (3);\n";
  try {
    connection->ExecuteScript(script);
    FAIL() << "no error";
  } catch (const DatabaseError& failure) {
    // Compared as a whole, unlike the search above: the message names the missing table and has
    // nothing added to it.
    EXPECT_STREQ(failure.what(), "no such table: kelto.nao_existe");
  }
  // The sum tells which inserts ran: 1 means that the work before the failure is kept and the last
  // statement was not reached, which would have made it 4.
  EXPECT_EQ(SelectValue(*connection, "SELECT SUM(validar_cnpj_cpf) FROM kelto.config_kelto"), Variant(1));
}

TEST(Connection, RegisteredFunctionIsCalledFromSqlWithItsArguments) {
  auto connection = OpenSqliteInMemory();
  std::vector<Variant> seen;
  // The number after the name is how many arguments the function takes. The lambda holds a
  // reference to seen, which must therefore outlive the calls.
  connection->RegisterFunction("KELTO.PKG_KELTO.SET_EMPRESA", 1, [&seen](const std::vector<Variant>& arguments) {
    seen = arguments;
    // A procedure has no result, so the function returns a null Variant.
    return Variant();
  });
  int empresa = 3;
  connection->RegisterFunction("KELTO.PKG_KELTO.GET_EMPRESA", 0,
                               [&empresa](const std::vector<Variant>&) { return Variant(empresa); });

  Query set(*connection, connection->dialect().ProcedureCallSql("KELTO.PKG_KELTO.SET_EMPRESA", ":empresa"));
  set.ParamByName("empresa").AsInteger(12);
  set.ExecSQL();
  // Stops the test here if the function was not called once with one argument, since the next line
  // reads the first element.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], Variant(12));

  const std::string get =
      "SELECT " + connection->dialect().FunctionCall("KELTO.PKG_KELTO.GET_EMPRESA", "") + " EMPRESA";
  EXPECT_EQ(SelectValue(*connection, get), Variant(3));
  empresa = 5;  // the function is called anew by each statement
  EXPECT_EQ(SelectValue(*connection, get), Variant(5));
}

// Dates reach a host function as dates, whether bound or read from a table; texts that
// are not in the engine's date form stay texts.
TEST(Connection, HostFunctionReceivesDatesAsDates) {
  auto connection = OpenSqliteInMemory();
  Exec(*connection, "CREATE TABLE kelto.t (d DATE)");
  // Has a time of day as well as a date, so a conversion that dropped the time would show in the
  // comparison.
  const platform::sys::DateTime stored = platform::sys::EncodeDateTime({2025, 2, 22}, {14, 30, 5, 0});
  Query insert(*connection, "INSERT INTO kelto.t VALUES (:d)");
  insert.ParamByName("d").AsDateTime(stored);
  insert.ExecSQL();
  std::vector<Variant> seen;
  // The three arguments take different ways in: d is read from the column, :dia is bound as a date
  // and :texto as a text that a person would read as a date but that must not become one.
  connection->RegisterFunction("KELTO.PKG_TESTE.VER", 3, [&seen](const std::vector<Variant>& arguments) {
    seen = arguments;
    return Variant();
  });
  Query call(*connection, "SELECT " + connection->dialect().FunctionCall("KELTO.PKG_TESTE.VER", "d, :dia, :texto") +
                              " FROM kelto.t");
  call.ParamByName("dia").AsDateTime(platform::sys::EncodeDate(2024, 2, 29));
  call.ParamByName("texto").AsString("22/02/2025");
  call.Open();
  const std::vector<Variant> want{Variant(stored), Variant(platform::sys::EncodeDate(2024, 2, 29)),
                                  Variant("22/02/2025")};
  EXPECT_EQ(seen, want);
}

TEST(Connection, HostFunctionFailureReachesTheCallerUnchanged) {
  auto connection = OpenSqliteInMemory();
  // The return type has to be written out, since a body that only throws would be deduced as void.
  connection->RegisterFunction("KELTO.PKG_ERRO.MENSAGEM_ERRO", 1, [](const std::vector<Variant>&) -> Variant {
    throw std::out_of_range("mensagem desconhecida");
  });
  const std::string sql = "SELECT " + connection->dialect().FunctionCall("KELTO.PKG_ERRO.MENSAGEM_ERRO", "'x'");
  // The exception crosses the engine and arrives with its own type, not wrapped in a
  // DatabaseError, so callers can catch what the function threw.
  EXPECT_THROW(SelectValue(*connection, sql), std::out_of_range);
  // The failure is not left behind for the next statement.
  EXPECT_EQ(SelectValue(*connection, "SELECT 1"), Variant(1));
}

TEST(SqliteDriver, RepeatedStatementIsCompiledOnce) {
  auto connection = OpenSqliteInMemory();
  // The count of compilations belongs to the SQLite driver and not to the general interface; the
  // cast throws if the connection has another driver.
  auto& driver = dynamic_cast<internal::SqliteDriver&>(connection->driver());
  Exec(*connection, "CREATE TABLE kelto.t (k NUMBER PRIMARY KEY, v VARCHAR(10))");
  Exec(*connection, "INSERT INTO kelto.t VALUES (1, 'um'), (2, 'dois')");
  // Taken after the table is set up, so that only the statements of the loop are counted.
  const std::int64_t before = driver.CompiledStatementCount();
  // Each turn makes a new Query and destroys it, so reuse has to happen below that level. The keys
  // alternate to show that a reused statement keeps neither the value nor the row of the turn
  // before.
  for (int key : {1, 2, 1, 2}) {
    Query query(*connection, "SELECT v FROM kelto.t WHERE k = :k");
    query.ParamByName("k").AsInteger(key);
    query.Open();
    EXPECT_EQ(query.FieldByName("v").AsString(), key == 1 ? "um" : "dois");
  }
  EXPECT_EQ(driver.CompiledStatementCount() - before, 1);
}

TEST(SqliteDriver, TwoLiveStatementsWithTheSameTextAreIndependent) {
  auto connection = OpenSqliteInMemory();
  auto first = connection->driver().Prepare("SELECT ?1");
  // The first statement is still alive, so this one must not be handed the same compiled
  // statement; the second Bind would then replace "a" by "b". Parameters are counted from 1,
  // columns from 0.
  auto second = connection->driver().Prepare("SELECT ?1");
  first->Bind(1, Variant("a"));
  second->Bind(1, Variant("b"));
  ASSERT_TRUE(first->Step());
  ASSERT_TRUE(second->Step());
  EXPECT_EQ(first->ColumnValue(0), Variant("a"));
  EXPECT_EQ(second->ColumnValue(0), Variant("b"));
}

TEST(SqliteDriver, RefusesEmptyTextAndSeveralStatements) {
  auto connection = OpenSqliteInMemory();
  EXPECT_THROW(connection->driver().Prepare("  "), DatabaseError);
  // SQLite compiles only the first statement of a text and leaves the rest aside, so accepting
  // this would silently skip the second select. A closing semicolon with nothing after it leaves
  // no such rest and is accepted.
  EXPECT_THROW(connection->driver().Prepare("SELECT 1; SELECT 2"), DatabaseError);
  EXPECT_NO_THROW(connection->driver().Prepare("SELECT 1;"));
}

}  // namespace
}  // namespace platform::db
