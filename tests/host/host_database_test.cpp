// The host's side of its database: the schema made once and kept, the session rows it
// writes for DBSync, its demo data, and the session functions the library calls.
#include "host/host_database.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "host/postgres_schema.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/test_database.h"

namespace host {
namespace {

using platform::db::testing::Exec;
using platform::db::testing::SelectValue;
using platform::db::testing::TempDirectory;
using platform::sys::Variant;

std::int64_t NextValue(platform::db::Connection& db, const char* sequence) {
  platform::db::Query q(db, db.dialect().NextSequenceValueSql("V"));
  q.ParamByName(platform::db::kSequenceNameParam).AsString(sequence);
  q.Open();
  return q.FieldByName("V").AsInteger();
}

Variant CallFunction(platform::db::Connection& db, const char* name, const std::string& arguments = "") {
  return SelectValue(db, "SELECT " + db.dialect().FunctionCall(name, arguments));
}

using kelto::testing::Engine;

// The host's database on each engine.
class HostOnEngine : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    KELTO_SKIP_WITHOUT_ENGINE(GetParam());
    database_.emplace(GetParam());
  }

  // A session as keltohost opens it, logged in as `user` (on the embedded engine, the name
  // its database-user function gives). On the server the user is a login of its own that
  // holds the library's role, as a clerk's would.
  std::unique_ptr<platform::db::Connection> OpenAs(const std::string& user) {
    if (GetParam() == Engine::kSqlite) return platform::db::OpenSqlite(database_->where(), {.user_name = user});
    std::string login = user;
    for (char& c : login) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    database_->Open()->ExecuteScript("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '" + login +
                                     "') THEN CREATE ROLE " + login + " LOGIN; END IF; END $$;"
                                     "GRANT kelto_user TO " + login);
    platform::db::PgOptions options;
    options.session_script = HostPostgresSchema().session_script;
    return platform::db::OpenPostgres(database_->where() + " user=" + login, options);
  }

  std::optional<kelto::testing::ScratchDatabase> database_;
  TempDirectory files_;
};

TEST_P(HostOnEngine, SchemaCreatedOnceAndKeptWithItsDataAndSequences) {
  const TempDirectory& dir = files_;
  {
    auto db = OpenHostDatabase(database_->where());
    EXPECT_FALSE(SchemaExists(*db));
    CreateSchema(*db);
    EXPECT_TRUE(SchemaExists(*db));
    EXPECT_TRUE(CreateDemoData(*db, dir.path()));
    EXPECT_EQ(NextValue(*db, "KELTO_FIN.SQ_INSTRUCAO_TITULO"), 1);
    EXPECT_EQ(NextValue(*db, "KELTO_FIN.SQ_INSTRUCAO_TITULO"), 2);
  }
  auto db = OpenHostDatabase(database_->where());
  CreateSchema(*db);  // on an existing database: nothing is reset
  EXPECT_FALSE(CreateDemoData(*db, dir.path()));
  EXPECT_EQ(SelectValue(*db, "SELECT COUNT(*) FROM kelto_fis.empresa"), Variant(1));
  EXPECT_EQ(NextValue(*db, "KELTO_FIN.SQ_INSTRUCAO_TITULO"), 3);
}

// A server database made when the interest and fine methods' columns were one character
// wide: opening it again widens them, keeping what they held, so "METODO_C" fits.
TEST(HostServerSchema, AnEarlierDatabaseGetsTheWideInterestAndFineMethods) {
  KELTO_SKIP_WITHOUT_ENGINE(Engine::kPostgres);
  const kelto::testing::ScratchDatabase database(Engine::kPostgres);
  {
    auto db = OpenHostDatabase(database.where());
    CreateSchema(*db);
    Exec(*db, "ALTER TABLE kelto.config_kelto ALTER COLUMN calculo_mora TYPE VARCHAR(1)");
    Exec(*db, "ALTER TABLE kelto.config_kelto ALTER COLUMN calculo_multa TYPE VARCHAR(1)");
    Exec(*db, "DELETE FROM kelto.config_kelto");
    Exec(*db, "INSERT INTO kelto.config_kelto (calculo_mora, calculo_multa) VALUES ('S', 'N')");
    EXPECT_THROW(Exec(*db, "UPDATE kelto.config_kelto SET calculo_mora = 'METODO_C'"), platform::DatabaseError);
  }
  auto db = OpenHostDatabase(database.where());
  CreateSchema(*db);
  EXPECT_EQ(SelectValue(*db, "SELECT calculo_multa FROM kelto.config_kelto").AsText(), "N");
  Exec(*db, "UPDATE kelto.config_kelto SET calculo_mora = 'METODO_C', calculo_multa = 'METODO_C'");
  EXPECT_EQ(SelectValue(*db, "SELECT calculo_mora FROM kelto.config_kelto").AsText(), "METODO_C");
}

// A database made before the log was the session's own, and before items kept what a
// return said: the schema is brought up to date, and the log then keeps sessions apart.
TEST(HostSchema, AnEarlierDatabaseGetsTheSessionLogAndTheReturnColumns) {
  TempDirectory dir;
  {
    auto db = platform::db::OpenSqlite(dir.path());
    Exec(*db, "CREATE TABLE kelto_fin.log_remessa_pagfor (sequencial_titulo_pagar NUMBER(10), "
              "codigo_fornecedor NUMBER(10), observacao VARCHAR(4000))");
    Exec(*db, "INSERT INTO kelto_fin.log_remessa_pagfor VALUES (1, 2, 'de todas as sessões')");
    Exec(*db, "CREATE TABLE kelto_fin.item_pagamento_eletronico (sequencial_item_pagamento NUMBER(10) PRIMARY KEY, "
              "sequencial_pagamento NUMBER(10) NOT NULL, sequencial_titulo_pagar NUMBER(10) NOT NULL, "
              "id_titulo_pagar_modalidade NUMBER(10), retorno VARCHAR(1))");
    host::CreateSchema(*db);
    Exec(*db, "INSERT INTO kelto_fin.log_remessa_pagfor VALUES (3, 4, 'desta sessão')");
    EXPECT_EQ(SelectValue(*db, "SELECT group_concat(observacao) FROM kelto_fin.log_remessa_pagfor").AsText(),
              "desta sessão");
    Exec(*db, "UPDATE kelto_fin.item_pagamento_eletronico SET data_pagamento_retorno = NULL, ocorrencia_retorno = 'AN'");
    Exec(*db, "UPDATE kelto_fin.item_pagamento_transferencia SET data_pagamento_retorno = NULL, ocorrencia_retorno = 'AN'");
  }
  auto other = platform::db::OpenSqlite(dir.path());
  host::CreateSchema(*other);  // idempotent
  EXPECT_EQ(SelectValue(*other, "SELECT COUNT(*) FROM kelto_fin.log_remessa_pagfor").AsInteger(), 0);
}

TEST_P(HostOnEngine, SessionRowsReplaceTheEarlierSessionAndKeepOtherRows) {
  auto db = OpenHostDatabase(database_->where());
  CreateSchema(*db);
  Exec(*db, "INSERT INTO kelto.kelto_session (name, c_value, n_value) VALUES ('SCREEN', 'main', 1)");
  WriteSessionRows(*db, {{"LANGUAGE", "3"}, {"USER NAME", "OLD"}, {"SERVER NAME", "old"}});
  WriteSessionRows(*db, {{"USER NAME", "KELTO"}, {"LANGUAGE", "1"}});

  platform::db::Query q(*db, "SELECT name, c_value, n_value FROM kelto.kelto_session ORDER BY n_value, name");
  q.Open();
  std::vector<std::string> rows;
  for (q.First(); !q.Eof(); q.Next()) {
    rows.push_back(q.FieldByName("name").AsString() + "|" + q.FieldByName("c_value").AsString() + "|" +
                   q.FieldByName("n_value").AsString());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"*BDE*USER NAME|KELTO|1", "SCREEN|main|1", "*BDE*LANGUAGE|1|2"}));
}

TEST_P(HostOnEngine, SessionFunctionsGiveTheCurrentCompanyAndUserAsTheLibraryCallsThem) {
  {
    auto owner = OpenHostDatabase(database_->where());
    CreateSchema(*owner);
  }
  auto db = OpenAs("FINANCEIRO");
  HostSession session(*db, 4);
  EXPECT_EQ(CallFunction(*db, "KELTO.PKG_KELTO.GET_EMPRESA"), Variant(4));
  Exec(*db, db->dialect().ProcedureCallSql("KELTO.PKG_KELTO.SET_EMPRESA", "9"));
  EXPECT_EQ(CallFunction(*db, "KELTO.PKG_KELTO.GET_EMPRESA"), Variant(9));
  EXPECT_EQ(session.empresa(), 9);

  EXPECT_TRUE(CallFunction(*db, "KELTO.PKG_KELTO.GET_CODIGO_USUARIO").IsNull()) << "no users yet";
  TempDirectory demo_dir;
  CreateDemoData(*db, demo_dir.path());
  EXPECT_EQ(CallFunction(*db, "KELTO.PKG_KELTO.GET_CODIGO_USUARIO"), Variant(2));

  // The host keeps its messages as they are written: the translation of one is itself.
  EXPECT_EQ(CallFunction(*db, "KELTO.PKG_ERRO.MENSAGEM_ERRO", "'ORA-00001: chave duplicada'"),
            Variant("ORA-00001: chave duplicada"));

  // Instruction 4 is barred to this user in the demo data; 3 is not.
  EXPECT_EQ(CallFunction(*db, "KELTO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", "4"), Variant(0));
  EXPECT_EQ(CallFunction(*db, "KELTO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", "3"), Variant(1));

  // Another clerk's session has a company of its own.
  auto other = OpenAs("KELTO");
  HostSession other_session(*other, 1);
  EXPECT_EQ(CallFunction(*other, "KELTO.PKG_KELTO.GET_EMPRESA"), Variant(1));
  EXPECT_EQ(session.empresa(), 9);
  EXPECT_EQ(CallFunction(*other, "KELTO.PKG_KELTO.GET_CODIGO_USUARIO"), Variant(1));
}

// Inconsistencies wait in the session until recorded; another session neither sees nor
// records them.
TEST_P(HostOnEngine, PendingAccountingInconsistenciesBelongToTheirSession) {
  {
    auto owner = OpenHostDatabase(database_->where());
    CreateSchema(*owner);
  }
  auto db = OpenAs("KELTO");
  HostSession session(*db, 1);
  auto other_db = OpenAs("FINANCEIRO");
  HostSession other(*other_db, 1);
  session.AddAccountingInconsistency({"Contas a Pagar", "NF 1", "Conta contábil não informada"});
  session.AddAccountingInconsistency({"Contas a Pagar", "NF 2", "Centro de custo inativo"});
  ASSERT_EQ(session.PendingAccountingInconsistencies().size(), 2u);
  EXPECT_TRUE(other.PendingAccountingInconsistencies().empty());

  const std::string grava =
      other_db->dialect().ProcedureCallSql("KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", "");
  Exec(*other_db, grava);
  EXPECT_EQ(SelectValue(*db, "SELECT COUNT(*) FROM kelto_fis.inconsistencia_contabilizacao"), Variant(0));
  Exec(*db, grava);
  EXPECT_EQ(SelectValue(*db, "SELECT documento FROM kelto_fis.inconsistencia_contabilizacao ORDER BY documento"),
            Variant("NF 1"));
  EXPECT_EQ(SelectValue(*db, "SELECT COUNT(*) FROM kelto_fis.inconsistencia_contabilizacao"), Variant(2));
  Exec(*db, db->dialect().ProcedureCallSql("KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", ""));
  EXPECT_TRUE(session.PendingAccountingInconsistencies().empty());
}

// One row written to the session's log of a remittance run through its view, as a run
// writes it.
void WriteLog(platform::db::Connection& db, const std::string& text) {
  Exec(db, "INSERT INTO kelto_fin.log_remessa_pagfor (sequencial_titulo_pagar, codigo_fornecedor, observacao) "
           "VALUES (1, 2, '" + text + "')");
}

// The texts of the log's rows of every session, and the number of sessions registered.
std::string EveryLogRow(platform::db::Connection& db) {
  platform::db::Query q(db, "SELECT observacao FROM kelto_fin.log_remessa_pagfor_sessao ORDER BY observacao");
  q.Open();
  std::string rows;
  for (; !q.Eof(); q.Next()) rows += (rows.empty() ? "" : ",") + q.FieldByName("observacao").AsString();
  return rows + " / " + std::to_string(SelectValue(db, "SELECT COUNT(*) FROM kelto_fin.log_remessa_pagfor_sessoes").AsInteger());
}

// A session that closes normally takes its rows and its registration with it; the other
// session's rows stay and its view still shows them.
TEST_P(HostOnEngine, ASessionsLogRowsGoWhenItsConnectionCloses) {
  auto owner = OpenHostDatabase(database_->where());
  CreateSchema(*owner);
  auto a = OpenHostDatabase(database_->where());
  auto b = OpenHostDatabase(database_->where());
  WriteLog(*a, "a1");
  WriteLog(*a, "a2");
  WriteLog(*b, "b1");
  EXPECT_EQ(EveryLogRow(*owner), "a1,a2,b1 / 2");
  a.reset();
  EXPECT_EQ(EveryLogRow(*owner), "b1 / 1");
  EXPECT_EQ(SelectValue(*b, "SELECT observacao FROM kelto_fin.log_remessa_pagfor"), Variant("b1"));
  b.reset();
  EXPECT_EQ(EveryLogRow(*owner), " / 0");
}

// A session that ended without closing (database_->Open() gives a session without the
// host's housekeeping, as a killed process leaves its rows) is found dead and its rows
// removed: on the server as soon as its process is gone, on the embedded engine once it has
// not written for the age. A live session's rows and the caller's own stay, however old.
TEST_P(HostOnEngine, RowsOfADeadSessionAreRemovedLaterAndALiveSessionsNever) {
  const platform::sys::DateTime start = platform::sys::EncodeDate(2026, 3, 2) + platform::sys::EncodeTime(9, 0, 0);
  platform::sys::ScopedClock clock(start);
  auto owner = OpenHostDatabase(database_->where());
  CreateSchema(*owner);
  auto caller = OpenHostDatabase(database_->where());
  WriteLog(*caller, "caller");
  auto live = database_->Open();
  WriteLog(*live, "live");
  {
    auto dead = database_->Open();
    WriteLog(*dead, "dead");
  }
  // An old row no session registered (written before sessions were): registered now.
  Exec(*owner, "INSERT INTO kelto_fin.log_remessa_pagfor_sessao (sessao, observacao) VALUES (77, 'old')");

  if (GetParam() == Engine::kPostgres) {
    // The dead session's backend leaves the server's list of processes shortly after it
    // closes; the rows of the live one, whose process runs, are never removed.
    int removed = 0;
    for (int attempt = 0; attempt < 100 && removed == 0; ++attempt) {
      removed = RemoveDeadSessionsLogRows(*caller);
      if (removed == 0) usleep(50'000);
    }
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(EveryLogRow(*owner), "caller,live,old / 3");
    platform::sys::ScopedClock later(start + 30);
    EXPECT_EQ(RemoveDeadSessionsLogRows(*caller), 1) << "the unregistered row aged";
    EXPECT_EQ(EveryLogRow(*owner), "caller,live / 2");
    return;
  }
  // The embedded engine: nobody is dead yet, the old row's session is registered.
  EXPECT_EQ(RemoveDeadSessionsLogRows(*caller), 0);
  EXPECT_EQ(EveryLogRow(*owner), "caller,dead,live,old / 4");
  {
    // The live sessions write again two days on, which keeps them young.
    platform::sys::ScopedClock later(start + 2);
    WriteLog(*live, "live2");
    WriteLog(*caller, "caller2");
  }
  {
    platform::sys::ScopedClock later(start + kDeadSessionLogAgeDays - 1.0 / 24);
    EXPECT_EQ(RemoveDeadSessionsLogRows(*caller), 0) << "not yet the age";
  }
  {
    // Opening a session does the housekeeping.
    platform::sys::ScopedClock later(start + kDeadSessionLogAgeDays + 1.0 / 24);
    auto another = OpenHostDatabase(database_->where());
    EXPECT_EQ(EveryLogRow(*owner), "caller,caller2,live,live2 / 2");
  }
  // Without writing for the age a session looks dead to the others, but never to itself.
  platform::sys::ScopedClock much_later(start + 2 + kDeadSessionLogAgeDays + 1.0 / 24);
  EXPECT_EQ(RemoveDeadSessionsLogRows(*caller), 2);
  EXPECT_EQ(EveryLogRow(*owner), "caller,caller2 / 1");
}

// A database made before the log's sessions were registered: its insert trigger is made
// again, so that a session writing to the log is registered and its rows can age.
TEST(HostSchema, AnEarlierSessionLogRegistersItsSessionsOnceUpgraded) {
  TempDirectory dir;
  {
    auto db = platform::db::OpenSqlite(dir.path());
    CreateSchema(*db);
    Exec(*db, "DROP TABLE kelto_fin.log_remessa_pagfor_sessoes");
    Exec(*db, "DROP TRIGGER kelto_fin.log_remessa_pagfor_inserir");
    Exec(*db, "CREATE TRIGGER kelto_fin.log_remessa_pagfor_inserir INSTEAD OF INSERT ON log_remessa_pagfor\n"
              "BEGIN\n  INSERT INTO log_remessa_pagfor_sessao (sessao, observacao)\n"
              "  VALUES (kelto__sessao_banco(), NEW.observacao);\nEND");
  }
  auto db = platform::db::OpenSqlite(dir.path());
  CreateSchema(*db);
  WriteLog(*db, "x");
  EXPECT_EQ(EveryLogRow(*db), "x / 1");
}

// Every table, view, column and index of the embedded schema, as "schema.kind.name" and
// "schema.table.column" lines, read from the engine's own catalogue. The embedded engine's
// triggers write a session's view, which the server writes directly: they are not compared.
std::set<std::string> Catalogue(platform::db::Connection& db, Engine engine) {
  std::set<std::string> out;
  for (std::string_view schema_view : platform::db::kSchemas) {
    const std::string schema(schema_view);
    platform::db::Query objects(db, engine == Engine::kSqlite
                                        ? "SELECT type AS kind, name, tbl_name FROM " + schema +
                                              ".sqlite_master WHERE name NOT LIKE 'sqlite_%' AND type <> 'trigger'"
                                        : "SELECT CASE table_type WHEN 'VIEW' THEN 'view' ELSE 'table' END AS kind,"
                                          " table_name AS name, table_name AS tbl_name FROM information_schema.tables"
                                          " WHERE table_schema = :s UNION ALL"
                                          " SELECT 'index', indexname, tablename FROM pg_indexes WHERE schemaname = :s"
                                          " AND indexname NOT LIKE '%\\_pkey' AND indexname NOT LIKE '%\\_key'");
    if (engine != Engine::kSqlite) objects.ParamByName("s").AsString(schema);
    objects.Open();
    std::vector<std::string> tables;
    for (; !objects.Eof(); objects.Next()) {
      const std::string kind = objects.FieldByName("kind").AsString();
      out.insert(schema + "." + kind + "." + objects.FieldByName("name").AsString());
      if (kind != "index") tables.push_back(objects.FieldByName("name").AsString());
    }
    for (const std::string& table : tables) {
      platform::db::Query columns(db, engine == Engine::kSqlite
                                          ? "SELECT name FROM pragma_table_info(:t, :s)"
                                          : "SELECT column_name AS name FROM information_schema.columns"
                                            " WHERE table_name = :t AND table_schema = :s");
      columns.ParamByName("t").AsString(table);
      columns.ParamByName("s").AsString(schema);
      columns.Open();
      for (; !columns.Eof(); columns.Next()) out.insert(schema + "." + table + "." + columns.FieldByName("name").AsString());
    }
  }
  return out;
}

// The server's schema is translated from the embedded one; both engines must end up with
// the same objects, so neither can drift from the other.
TEST_P(HostOnEngine, TheServerHasTheEmbeddedSchemasObjectsAndColumns) {
  if (GetParam() != Engine::kPostgres) GTEST_SKIP() << "compares the server's schema with the embedded one";
  auto server = OpenHostDatabase(database_->where());
  CreateSchema(*server);
  auto embedded = platform::db::OpenSqliteInMemory();
  CreateSchema(*embedded);
  const std::set<std::string> want = Catalogue(*embedded, Engine::kSqlite);
  ASSERT_GT(want.size(), 100u) << "the embedded schema was read";
  EXPECT_EQ(Catalogue(*server, Engine::kPostgres), want);
}

TEST(PostgresSchemaTranslation, NamesTypesIndexesViewsAndUnknownStatements) {
  const PostgresSchema schema = TranslateSchemaForPostgres(
      "-- a comment; with a semicolon\n"
      "CREATE TABLE IF NOT EXISTS kelto_fin.lote (numero NUMBER(10) PRIMARY KEY, valor NUMBER(15,2), data DATE,"
      " logo BLOB);\n"
      "CREATE INDEX IF NOT EXISTS kelto_fin.lote_data ON lote (data);\n"
      "CREATE VIEW IF NOT EXISTS kelto_fin.v_lote AS SELECT numero FROM lote;\n"
      "CREATE TEMP TABLE IF NOT EXISTS work_lote (numero NUMBER);\n");
  EXPECT_NE(schema.script.find("CREATE SCHEMA IF NOT EXISTS kelto_coop;"), std::string::npos);
  EXPECT_NE(schema.script.find("CREATE TABLE IF NOT EXISTS kelto_fin.lote (numero NUMERIC(10) PRIMARY KEY, "
                               "valor NUMERIC(15,2), data TIMESTAMP(0), logo BYTEA);"),
            std::string::npos)
      << schema.script;
  EXPECT_NE(schema.script.find("CREATE INDEX IF NOT EXISTS lote_data ON kelto_fin.lote (data);"), std::string::npos)
      << schema.script;
  EXPECT_NE(schema.script.find("SET search_path TO kelto_fin, kelto, kelto_fin,"), std::string::npos) << schema.script;
  EXPECT_NE(schema.script.find("CREATE OR REPLACE VIEW kelto_fin.v_lote AS SELECT numero FROM lote;"),
            std::string::npos)
      << schema.script;
  EXPECT_EQ(schema.script.find("work_lote"), std::string::npos) << "a session's table is not the database's";
  EXPECT_NE(schema.session_script.find("CREATE TEMP TABLE IF NOT EXISTS work_lote (numero NUMERIC);"),
            std::string::npos)
      << schema.session_script;
  EXPECT_THROW(TranslateSchemaForPostgres("CREATE TRIGGER x AFTER INSERT ON y BEGIN SELECT 1; END;"),
               platform::DatabaseError);
}

// A session's rows: the embedded engine's view is written through INSTEAD OF triggers, which
// the server does without (its view of one table is written directly); the rows' session
// number is the column's default there, the view reads the server's session function, and
// the insertion order is the row's physical order.
TEST(PostgresSchemaTranslation, ASessionsViewOfItsRows) {
  const PostgresSchema schema = TranslateSchemaForPostgres(
      "CREATE TABLE IF NOT EXISTS kelto_fin.log_sessao (sessao NUMBER(19) NOT NULL, texto VARCHAR(10));\n"
      "CREATE VIEW IF NOT EXISTS kelto_fin.log AS SELECT texto FROM log_sessao WHERE sessao = kelto__sessao_banco()"
      " ORDER BY rowid;\n"
      "CREATE TRIGGER IF NOT EXISTS kelto_fin.log_inserir INSTEAD OF INSERT ON log\n"
      "BEGIN\n  INSERT INTO log_sessao (sessao, texto) VALUES (kelto__sessao_banco(), NEW.texto);\nEND;\n");
  EXPECT_NE(schema.script.find("CREATE TABLE IF NOT EXISTS kelto_fin.log_sessao (sessao NUMERIC(19) NOT NULL DEFAULT "
                               "kelto.sessao_banco(), texto VARCHAR(10));"),
            std::string::npos)
      << schema.script;
  EXPECT_NE(schema.script.find("CREATE OR REPLACE VIEW kelto_fin.log AS SELECT texto FROM log_sessao WHERE sessao = "
                               "kelto.sessao_banco() ORDER BY ctid;"),
            std::string::npos)
      << schema.script;
  EXPECT_EQ(schema.script.find("TRIGGER"), std::string::npos) << schema.script;
  EXPECT_NE(schema.script.find("FUNCTION kelto.sessao_banco()"), std::string::npos) << schema.script;
}

INSTANTIATE_TEST_SUITE_P(Engines, HostOnEngine, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace host
