// The statements that differ between engines, run on the embedded one: sequences, the
// server clock, the database user, and host functions named the Oracle way.
#include "platform/db/dialect.h"

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"
#include "platform/db/internal/pg_dialect.h"
#include "tests/platform/db/db_test_support.h"

namespace platform::db {
namespace {

using testing::Exec;

// How the library reads a sequence: no row (or a failure) means there is no such sequence.
std::optional<std::int64_t> NextValue(Connection& connection, const std::string& name) {
  // The text given to the dialect is the alias of the result column, which is how the value is
  // read back by name below. The sequence name itself travels as a bound value, so differences in
  // its spelling have to be settled when the statement runs.
  Query query(connection, connection.dialect().NextSequenceValueSql("SEQUENCIAL"));
  query.ParamByName(kSequenceNameParam).AsString(name);
  try {
    query.Open();
  } catch (const DatabaseError&) {
    // An unknown sequence may be reported by raising instead of by giving zero rows; both outcomes
    // come out as nullopt.
    return std::nullopt;
  }
  if (query.IsEmpty()) return std::nullopt;
  return query.FieldByName("SEQUENCIAL").AsInteger();
}

TEST(Dialect, SequenceAdvancesOneByOneAndAMissingOneYieldsNothing) {
  auto connection = OpenSqliteInMemory();
  // The start value is the first one handed out: the first read gives 41 and the second 42.
  Exec(*connection, connection->dialect().CreateSequenceSql("KELTO_FIN.SQ_INSTRUCAO_TITULO", 41));
  // Created in lower case and read below in upper case, so the two spellings must lead to one
  // sequence.
  Exec(*connection, connection->dialect().CreateSequenceSql("kelto_fin.sq_outra", 1));
  EXPECT_EQ(NextValue(*connection, "KELTO_FIN.SQ_INSTRUCAO_TITULO"), 41);
  EXPECT_EQ(NextValue(*connection, " kelto_fin.sq_instrucao_titulo "), 42) << "name as the host spells it";
  EXPECT_EQ(NextValue(*connection, "KELTO_FIN.SQ_OUTRA"), 1) << "sequences are independent";
  EXPECT_EQ(NextValue(*connection, "KELTO_FIN.SQ_NAO_EXISTE"), std::nullopt);
}

TEST(Dialect, SequenceSurvivesReopeningTheFiles) {
  // Declared before both connections and therefore destroyed after them: the directory is removed
  // once nothing here has it open.
  testing::TempDirectory dir;
  {
    // The block ends the first connection before the second opens, so the 2 read at the end has to
    // come from what was stored in the directory.
    auto connection = OpenSqlite(dir.path());
    Exec(*connection, connection->dialect().CreateSequenceSql("KELTO_FIN.SQ_X", 1));
    EXPECT_EQ(NextValue(*connection, "KELTO_FIN.SQ_X"), 1);
  }
  auto connection = OpenSqlite(dir.path());
  EXPECT_EQ(NextValue(*connection, "KELTO_FIN.SQ_X"), 2);
}

TEST(Dialect, ServerClockIsThePlatformClockUnlessTheHostReplacesIt) {
  auto connection = OpenSqliteInMemory();
  const sys::DateTime moment = sys::EncodeDateTime({2025, 2, 22}, {14, 30, 5, 0});
  sys::ScopedClock clock(moment);
  {
    Query query(*connection, connection->dialect().ServerClockSql("Data"));
    query.Open();
    EXPECT_EQ(query.Fields()[0].FieldName(), "Data");
    // SQLite has no date type of its own, so the library must recognise the clock's value for this
    // kind to come out.
    EXPECT_EQ(query.FieldByName("Data").DataType(), FieldType::kDate);
    EXPECT_EQ(query.FieldByName("Data").AsDateTime(), moment);
  }
  // Registering under the clock's own name replaces the function behind the statement: from here
  // it gives 2 January 2030, although the scoped clock still stands at 22 February 2025.
  connection->RegisterFunction(kServerClockFunction, 0,
                               [](const std::vector<Variant>&) { return Variant(sys::EncodeDate(2030, 1, 2)); });
  Query query(*connection, connection->dialect().ServerClockSql("Data"));
  query.Open();
  EXPECT_EQ(query.FieldByName("DATA").AsString(), "02/01/2030");
}

TEST(Dialect, CurrentUserIsTheNameTheConnectionWasOpenedWith) {
  auto connection = OpenSqliteInMemory({.user_name = "OPERADOR"});
  Query query(*connection, connection->dialect().CurrentUserSql("USER"));
  query.Open();
  EXPECT_EQ(query.FieldByName("user").AsString(), "OPERADOR");
}

TEST(Dialect, HostFunctionIsReachedByItsQualifiedName) {
  auto connection = OpenSqliteInMemory();
  connection->RegisterFunction("KELTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", 2,
                               [](const std::vector<Variant>& a) { return Variant(a[0].AsFloat() - a[1].AsFloat()); });
  // The arguments are passed as SQL text, so the placeholders in them become parameters of the
  // finished statement and are bound by name below.
  Query query(*connection, "SELECT " +
                               connection->dialect().FunctionCall("kelto_fin.pkg_titulo_receber.valor_aberto",
                                                                  ":valor, :pago") +
                               " ABERTO");
  query.ParamByName("valor").AsFloat(100.5);
  query.ParamByName("pago").AsInteger(40);
  query.Open();
  // 100.5 - 40 = 60.5, rendered with a decimal comma; the integer argument is read as a float
  // inside the function.
  EXPECT_EQ(query.FieldByName("ABERTO").AsString(), "60,5");
  EXPECT_THROW(Exec(*connection, "SELECT " + connection->dialect().FunctionCall("KELTO.NAO_REGISTRADA", "")),
               DatabaseError);
}

// On the server the host's functions are SQL functions of the host's schemas; names reach
// statements unquoted, so only plain names are taken.
TEST(PgDialect, HostNamesBecomeFunctionsOfTheirSchemaAndOnlyPlainNamesAreTaken) {
  // Built directly, without a connection: these checks look at the generated text, so they need no
  // server.
  const internal::PgDialect dialect;
  struct Case {
    const char* host_name;
    const char* engine_name;
  };
  // Outer spaces go and letters become lower case. In a name of three parts the last dot turns
  // into two underscores, since the first part is the schema and the rest must be one function
  // name; a name of two parts keeps its dot.
  const Case cases[] = {
      {"KELTO.PKG_KELTO.GET_EMPRESA", "kelto.pkg_kelto__get_empresa"},
      {" kelto_fin.pkg_titulo_receber.valor_aberto ", "kelto_fin.pkg_titulo_receber__valor_aberto"},
      {"KELTO.SET_NLS_PARAMETERS", "kelto.set_nls_parameters"},
      {"KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
       "kelto_fis.pkg_inconsistencia_contabil__grava_inconsistencia"},
  };
  for (const Case& c : cases) EXPECT_EQ(dialect.FunctionName(c.host_name), c.engine_name);
  EXPECT_EQ(dialect.FunctionCall("KELTO.PERMISSAO_EMPRESA", ":empresa"), "kelto.permissao_empresa(:empresa)");
  EXPECT_EQ(dialect.ProcedureCallSql("KELTO.PKG_KELTO.SET_EMPRESA", "9"), "SELECT kelto.pkg_kelto__set_empresa(9)");
  EXPECT_EQ(dialect.EnableRoleSql("KELTO_USER"), "SET ROLE kelto_user");
  EXPECT_FALSE(dialect.RoleNeedsPassword()) << "the password is the login's, from the connection settings";
  // A space or semicolon inside the name, a double quote, and an empty name. Spaces around a name
  // are accepted, as the second case above shows, but not within it.
  for (const char* bad : {"kelto.x; DROP TABLE y", "kelto.\"x\"", ""}) {
    EXPECT_THROW(dialect.FunctionName(bad), DatabaseError) << bad;
    EXPECT_THROW(dialect.CreateSequenceSql(bad, 1), DatabaseError) << bad;
  }
}

}  // namespace
}  // namespace platform::db
