// The shared database operations on "Data_Base": configuration values, the company and
// user of the session, single-value lookups, sequences and the scratch lists of
// KELTO.CLAUSULA_IN, each against the host's tables.
#include "plugin/frame/shared_operations.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "plugin/library/library.h"
#include "tests/plugin/frame/frame_test_support.h"

namespace kelto {
namespace {

using platform::sys::EncodeDate;
using platform::sys::EncodeTime;
using testing::BytesLiteral;
using testing::Engine;
using testing::CountRows;
using testing::Exec;
using testing::SelectValue;

// The message of what `action` throws, or "" when it throws nothing.
template <typename Action>
std::string MessageOf(Action action) {
  // Catches std::exception and its subclasses only; an exception of another kind passes through
  // and fails the test. An exception with an empty message would look the same as no exception, so
  // callers compare against a full, non-empty text.
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// The base class has already built db_ and session_ when this constructor runs Sync(), so each
// test body starts with the library on that connection. The base destructor restarts the library
// before db_ is released.
class SharedOperationsTest : public testing::HostDatabaseTest {
 protected:
  SharedOperationsTest() { Sync(); }

  // Binds the three values by position to :p1, :p2 and :p3 and leaves logotipo unset, which the
  // logo test relies on for its company without a logo.
  void AddEmpresa(std::int64_t codigo, const std::string& razao_social, const std::string& uf = "SP") {
    Exec(*db_, "INSERT INTO kelto_fis.empresa (codigo_empresa, razao_social, uf) VALUES (:p1, :p2, :p3)",
         {codigo, razao_social, uf});
  }
};

// --- GetParametro -------------------------------------------------------------------------

TEST_P(SharedOperationsTest, GetParametroIsNullWithoutAConfigurationRow) {
  EXPECT_TRUE(GetParametro("validar_cnpj_cpf").IsNull());
}

TEST_P(SharedOperationsTest, GetParametroReadsTheColumnOfTheConfigurationRow) {
  Exec(*db_,
       "INSERT INTO kelto.config_kelto (validar_cnpj_cpf, calculo_mora, codigo_cooperativa) VALUES (1, 'S', NULL)");
  EXPECT_EQ(GetParametro("validar_cnpj_cpf"), Variant(1));
  // The column was written in lower case above and is asked for in upper case here, so the case of
  // the name must not matter.
  EXPECT_EQ(GetParametro("CALCULO_MORA"), Variant("S"));
  EXPECT_TRUE(GetParametro("CODIGO_COOPERATIVA").IsNull());  // a row with the column unset
}

TEST_P(SharedOperationsTest, GetParametroRefusesANameThatIsNotAColumnName) {
  Exec(*db_, "INSERT INTO kelto.config_kelto (validar_cnpj_cpf) VALUES (1)");
  // Pasted unchecked into a select list, the first name would bring a DELETE along, the second
  // would read another table, the third would yield a constant instead of the stored value, and
  // the fourth would ask for two columns.
  const char* names[] = {
      "validar_cnpj_cpf FROM kelto.config_kelto; DELETE FROM kelto.config_kelto --",
      "(SELECT name FROM kelto.kelto_session)",
      "1 AS validar_cnpj_cpf",
      "validar_cnpj_cpf, calculo_mora",
      "",
  };
  for (const char* name : names) {
    EXPECT_THROW(GetParametro(name), platform::DatabaseError) << name;
  }
  // The exception alone does not prove that nothing ran before it; the surviving row shows that
  // the DELETE in the first name had no effect.
  EXPECT_EQ(CountRows(*db_, "kelto.config_kelto"), 1);
}

// --- Company and user ---------------------------------------------------------------------

// A started library that the host has not synchronized: any query throws.
class WithoutDBSyncTest : public testing::FreshLibrary {};

TEST_F(WithoutDBSyncTest, GetNomeEmpresaGivesAllCompaniesForZeroOrLessWithoutAQuery) {
  EXPECT_EQ(GetNomeEmpresa(0), "<Todas>");
  EXPECT_EQ(GetNomeEmpresa(-3), "<Todas>");
  // Company 1 needs a query and there is no connection, so this throw proves that the two answers
  // above were given without one.
  EXPECT_THROW(GetNomeEmpresa(1), platform::DatabaseError);
}

TEST_P(SharedOperationsTest, GetNomeEmpresaIsTheCompanyNameInUpperCase) {
  AddEmpresa(1, "Ação Comércio e Indústria Ltda");
  AddEmpresa(2, "Outra Empresa");
  // The accented letters must change too (ç to Ç, ã to Ã, é to É, ú to Ú); a conversion limited to
  // ASCII would leave them in lower case.
  EXPECT_EQ(GetNomeEmpresa(1), "AÇÃO COMÉRCIO E INDÚSTRIA LTDA");
  EXPECT_EQ(GetNomeEmpresa(2), "OUTRA EMPRESA");
  // An unknown company gives an empty name, not an exception.
  EXPECT_EQ(GetNomeEmpresa(99), "");
}

TEST_P(SharedOperationsTest, CurrentCompanyFollowsSetEmpresa) {
  EXPECT_EQ(GetEmpresaAtual(), kEmpresa);
  DataModule_Library()->SetEmpresa(7);
  EXPECT_EQ(GetEmpresaAtual(), 7);
  EXPECT_EQ(session_.empresa(), 7);  // it is the host's session that changed
}

TEST_F(WithoutDBSyncTest, GetUsuarioIsTheUserOfTheConnection) {
  // This database is local to the test body and is destroyed before the fixture's destructor runs
  // its own Restart(), hence the explicit one at the end.
  auto db = platform::db::OpenSqliteInMemory({.user_name = "FINANCEIRO"});
  host::CreateSchema(*db);
  DBSync(nullptr, db.get(), nullptr);
  EXPECT_EQ(GetUsuario(), "FINANCEIRO");
  Restart();  // before `db` goes
}

TEST_P(SharedOperationsTest, LogoOfTheCurrentCompanyOrNothing) {
  EXPECT_EQ(GetLogotipoEmpresa(), nullptr) << "no company row";

  AddEmpresa(kEmpresa, "Kelto");
  EXPECT_EQ(GetLogotipoEmpresa(), nullptr) << "company without a logo";

  AddEmpresa(2, "Outra");
  // The start of a PNG file: a NUL and bytes that are not text must come back as stored.
  Exec(*db_, "UPDATE kelto_fis.empresa SET logotipo = " + BytesLiteral(GetParam(), "89504E470D0A1A0A00FF") +
                 " WHERE codigo_empresa = 2");
  EXPECT_EQ(GetLogotipoEmpresa(), nullptr) << "only another company has a logo";

  DataModule_Library()->SetEmpresa(2);
  const auto logo = GetLogotipoEmpresa();
  ASSERT_NE(logo, nullptr);
  // The length is explicit because the data holds a NUL: 8 signature bytes, the NUL and 0xFF make
  // 10, while a plain C string would stop after 8.
  EXPECT_EQ(logo->bytes, std::string("\x89PNG\r\n\x1a\n\0\xff", 10));
}

TEST_F(WithoutDBSyncTest, GetLogotipoEmpresaReturnsNothingAndNeverThrows) {
  EXPECT_EQ(GetLogotipoEmpresa(), nullptr);  // started, no DBSync
  TearDownLibrary();
  EXPECT_EQ(GetLogotipoEmpresa(), nullptr);  // finished
  // Brings the library back to the started state, since the fixture's destructor begins by tearing
  // it down.
  StartUpLibrary();
}

// --- BuscarValor --------------------------------------------------------------------------

TEST_P(SharedOperationsTest, BuscarValorFirstColumnOfTheKeyedRow) {
  AddEmpresa(1, "Matriz", "SP");
  AddEmpresa(2, "Filial Rio", "RJ");
  struct Case {
    const char* why;
    Variant key;
    const char* condition;
    Variant want;
  };
  // The key and the condition must both hold: UF = 'SP' is true for company 1, but with key 2 it
  // matches no row and the result is null. The text "2" finds the same row as the integer 2.
  const Case cases[] = {
      {"integer key", Variant(2), "", Variant("Filial Rio")},
      {"key given as text", Variant("2"), "", Variant("Filial Rio")},
      {"condition holds", Variant(2), "UF = 'RJ'", Variant("Filial Rio")},
      {"condition fails", Variant(2), "UF = 'SP'", Variant()},
      {"no row with that key", Variant(9), "", Variant()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuscarValor("KELTO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", c.key, c.condition), c.want)
        << c.why;
  }
}

// AND binds tighter than OR in SQL, and each of the two companies satisfies the condition by
// itself, so only the missing key 9 can make the result null.
TEST_P(SharedOperationsTest, BuscarValorConditionCannotWidenTheKey) {
  AddEmpresa(1, "Matriz", "SP");
  AddEmpresa(2, "Filial Rio", "RJ");
  // Without the parentheses "... = 9 AND UF = 'RJ' OR UF = 'SP'" would find the first company.
  EXPECT_TRUE(BuscarValor("KELTO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", Variant(9), "UF = 'RJ' OR UF = 'SP'")
                  .IsNull());
}

// --- GetSequencia -------------------------------------------------------------------------

TEST_P(SharedOperationsTest, GetSequenciaAdvancesTheNamedSequenceOnly) {
  // The second argument is the first value handed out, so this sequence gives 40 and then 41.
  // Calls to the two sequences are interleaved to show that neither moves the other, and the
  // padded name must reach the same sequence as the trimmed one.
  Exec(*db_, db_->dialect().CreateSequenceSql("KELTO_FIN.SQ_TESTE", 40));
  EXPECT_EQ(GetSequencia("KELTO_FIN.SQ_INSTRUCAO_TITULO"), 1);
  EXPECT_EQ(GetSequencia("KELTO_FIN.SQ_INSTRUCAO_TITULO"), 2);
  EXPECT_EQ(GetSequencia("  KELTO_FIN.SQ_TESTE "), 40);
  EXPECT_EQ(GetSequencia("KELTO_FIN.SQ_TESTE"), 41);
  EXPECT_EQ(GetSequencia("KELTO_FIN.SQ_INSTRUCAO_TITULO"), 3);
}

TEST_P(SharedOperationsTest, GetSequenciaOfAMissingSequenceNamesItTrimmed) {
  EXPECT_EQ(MessageOf([] { GetSequencia("  KELTO_FIN.SQ_NADA  "); }), "Sequence KELTO_FIN.SQ_NADA não existe!");
  EXPECT_THROW(GetSequencia("KELTO_FIN.SQ_NADA"), platform::Error);
}

TEST_P(SharedOperationsTest, GetSequenciaGivesTheSameMessageWhenTheStatementFails) {
  // Where the embedded engine keeps its sequences; the server's own sequence.
  Exec(*db_, GetParam() == Engine::kSqlite ? "DROP TABLE kelto.kelto_sequence" : "DROP SEQUENCE kelto_fin.sq_instrucao_titulo");
  // The sequence was usable until the drop, so here the database itself reports an error, and the
  // caller must still see the message for a missing sequence.
  EXPECT_EQ(MessageOf([] { GetSequencia("KELTO_FIN.SQ_INSTRUCAO_TITULO"); }),
            "Sequence KELTO_FIN.SQ_INSTRUCAO_TITULO não existe!");
}

// --- KELTO.CLAUSULA_IN --------------------------------------------------------------------

class ClausulaInTest : public SharedOperationsTest {
 protected:
  // Equality covers all three columns, so an expected row also states which columns must be null.
  struct Row {
    Variant numero, data, caracter;
    friend bool operator==(const Row&, const Row&) = default;
    // GoogleTest uses this to print rows in a failure. The type name is included because the
    // number 42 and the text "42" would otherwise look alike.
    friend void PrintTo(const Row& row, std::ostream* os) {
      for (const Variant* v : {&row.numero, &row.data, &row.caracter}) {
        *os << Variant::TypeName(v->type()) << "(" << v->AsText() << ") ";
      }
    }
  };

  // Reads one list in the physical order of its rows, which is the order of writing as long as no
  // space from deleted rows is reused. Tests that compare by index depend on this.
  std::vector<Row> Rows(std::int64_t chave) {
    platform::db::Query q(*db_, "SELECT numero, data, caracter FROM kelto.clausula_in WHERE chave = :chave ORDER BY " +
                                    std::string(GetParam() == Engine::kSqlite ? "rowid" : "ctid"));
    q.ParamByName("chave").AsInteger(chave);
    q.Open();
    std::vector<Row> rows;
    for (q.First(); !q.Eof(); q.Next()) {
      rows.push_back({q.FieldByName("numero").Value(), q.FieldByName("data").Value(), q.FieldByName("caracter").Value()});
    }
    return rows;
  }
};

TEST_P(ClausulaInTest, EachKindOfValueLandsInItsColumn) {
  // The time goes down to the second, so a column or binding that kept only the day would fail the
  // comparison.
  const platform::sys::DateTime vencimento = EncodeDate(2025, 2, 22) + EncodeTime(14, 30, 5);
  GravarClausulaIn(5, Variant(42));
  GravarClausulaIn(5, Variant(2.5));
  GravarClausulaIn(5, Variant(vencimento));
  GravarClausulaIn(5, Variant("PG2202"));

  const std::vector<Row> rows = Rows(5);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (Row{Variant(42), Variant(), Variant()})) << "integer: NUMERO";
  EXPECT_EQ(rows[1], (Row{Variant(2.5), Variant(), Variant()})) << "float: NUMERO";
  EXPECT_EQ(rows[2], (Row{Variant(), Variant(vencimento), Variant()})) << "date: DATA, read back as a date";
  EXPECT_EQ(rows[3], (Row{Variant(), Variant(), Variant("PG2202")})) << "text: CARACTER";
}

TEST_P(ClausulaInTest, ListServesASubSelect) {
  AddEmpresa(1, "Um");
  AddEmpresa(2, "Dois");
  AddEmpresa(3, "Tres");
  GravarClausulaIn(1, Variant(1));
  GravarClausulaIn(1, Variant(3));
  GravarClausulaIn(2, Variant(2));  // another list
  // List 1 holds companies 1 and 3, giving 2. If the key were ignored, company 2 from the other
  // list would be counted as well, giving 3.
  EXPECT_EQ(CountRows(*db_, "kelto_fis.empresa WHERE codigo_empresa IN "
                            "(SELECT numero FROM kelto.clausula_in WHERE chave = 1)"),
            2);
  GravarClausulaIn(3, Variant(EncodeDate(2025, 2, 22)));
  platform::db::Query q(*db_, "SELECT COUNT(*) FROM kelto.clausula_in WHERE chave = 3 AND data = :dia");
  q.ParamByName("dia").AsDateTime(EncodeDate(2025, 2, 22));
  q.Open();
  EXPECT_EQ(q.Fields()[0].AsInteger(), 1) << "a date written is found by a date";
}

TEST_P(ClausulaInTest, NullIsRefusedAndNothingIsWritten) {
  GravarClausulaIn(5, Variant(1));
  EXPECT_EQ(MessageOf([] { GravarClausulaIn(5, Variant()); }), "Tipo de dado inválido!");
  // The row written before the refusal makes the count meaningful: 2 would mean the null was
  // stored, 0 that the existing list was lost.
  EXPECT_EQ(CountRows(*db_, "kelto.clausula_in"), 1);
}

TEST_P(ClausulaInTest, LimparClausulaInEmptiesOnlyItsKey) {
  // Key 5 gets a number and a text, so clearing must remove rows whichever column holds the value.
  GravarClausulaIn(5, Variant(1));
  GravarClausulaIn(5, Variant("a"));
  GravarClausulaIn(6, Variant(2));
  LimparClausulaIn(5);
  EXPECT_TRUE(Rows(5).empty());
  EXPECT_EQ(Rows(6), (std::vector<Row>{{Variant(2), Variant(), Variant()}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, SharedOperationsTest, kelto::testing::kEngines, kelto::testing::EngineName);
// The derived fixture is a suite of its own to GoogleTest and does not inherit the instantiation
// above; without this line its cases would not run on any engine.
INSTANTIATE_TEST_SUITE_P(Engines, ClausulaInTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto
