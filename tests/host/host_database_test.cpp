// The host's side of its database: the schema made once and kept, the session rows it
// writes for DBSync, its demo data, and the session functions the library calls.
#include "host/host_database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/platform/db/db_test_support.h"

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

TEST(HostSchema, CreatedOnceAndKeptWithItsDataAndSequences) {
  TempDirectory dir;
  {
    auto db = platform::db::OpenSqlite(dir.path());
    EXPECT_FALSE(SchemaExists(*db));
    CreateSchema(*db);
    EXPECT_TRUE(SchemaExists(*db));
    EXPECT_TRUE(CreateDemoData(*db, dir.path()));
    EXPECT_EQ(NextValue(*db, "KELTO_FIN.SQ_INSTRUCAO_TITULO"), 1);
    EXPECT_EQ(NextValue(*db, "KELTO_FIN.SQ_INSTRUCAO_TITULO"), 2);
  }
  auto db = platform::db::OpenSqlite(dir.path());
  CreateSchema(*db);  // on an existing database: nothing is reset
  EXPECT_FALSE(CreateDemoData(*db, dir.path()));
  EXPECT_EQ(SelectValue(*db, "SELECT COUNT(*) FROM kelto_fis.empresa"), Variant(1));
  EXPECT_EQ(NextValue(*db, "KELTO_FIN.SQ_INSTRUCAO_TITULO"), 3);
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

TEST(HostSessionRows, ReplaceTheEarlierSessionAndKeepOtherRows) {
  auto db = platform::db::OpenSqliteInMemory();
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

TEST(HostSessionFunctions, CurrentCompanyAndUserAsTheLibraryCallsThem) {
  auto db = platform::db::OpenSqliteInMemory({.user_name = "FINANCEIRO"});
  CreateSchema(*db);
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
}

}  // namespace
}  // namespace host
