// Queries: statement text as lines, :named parameters bound by value, and the kinds of
// value that come back (dates as dates, numbers as stored, texts with their width).
#include "platform/db/query.h"

#include <gtest/gtest.h>


#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/test_database.h"

namespace platform::db {
namespace {

using sys::DateTime;
using sys::EncodeDate;
using sys::EncodeDateTime;
using testing::Exec;

using kelto::testing::Engine;

// A few payable titles with a date, an amount and a text column of declared width, on
// each engine.
class Titles : public kelto::testing::OnEachEngine {
 protected:
  void SetUp() override {
    OnEachEngine::SetUp();
    if (IsSkipped()) return;
    Exec(*connection_,
         "CREATE TABLE kelto_fin.titulo_pagar (sequencial_titulo_pagar NUMERIC(10) PRIMARY KEY,"
         " numero_titulo VARCHAR(20), valor NUMERIC(15,2), data_baixa TIMESTAMP(0), codigo_fornecedor INTEGER)");
    // The rows are chosen for the cases below: two of supplier 7 and one of supplier 8, a whole
    // amount and a null date in row 2, and a quote and colon in row 3. The statement runs without
    // bound values, so the colons within its literals must not be taken for parameters.
    Exec(*connection_,
         "INSERT INTO kelto_fin.titulo_pagar VALUES"
         " (1, 'NF 100', 150.25, '2024-03-05 00:00:00', 7),"
         " (2, 'NF 101', 200, NULL, 7),"
         " (3, 'O''Brien:x', 10.5, '2024-03-06 14:30:05', 8)");
  }

  // A text of 100,000 "z", computed by the engine.
  std::string LongText() const {
    // On SQLite, 50,000 zero bytes in hex are 100,000 characters "0", or 50,000 pairs "00", each
    // replaced by "zz". PostgreSQL repeats "zz" 50,000 times for the same text.
    return GetParam() == Engine::kSqlite ? "replace(hex(zeroblob(50000)), '00', 'zz')" : "repeat('zz', 50000)";
  }
};

TEST_P(Titles, ParametersAreMatchedByNameAndBoundByValue) {
  struct Case {
    const char* sql;
    const char* param;
    Variant value;
    std::int64_t want_count;
    const char* why;
  };
  // Each statement holds one parameter and matches one row: supplier 8 is row 3, key 2 is row 2,
  // the literal title with 10.5 > 10 is row 3, 5 March 2024 is row 1, and the null date is row 2.
  const Case cases[] = {
      {"SELECT COUNT(*) FROM kelto_fin.titulo_pagar WHERE codigo_fornecedor = :forn OR sequencial_titulo_pagar = :FORN",
       "Forn", Variant(8), 1, "same name twice, any case, one value"},
      {"SELECT COUNT(*) FROM kelto_fin.titulo_pagar WHERE sequencial_titulo_pagar = :1", "1", Variant("2"), 1,
       "digit name; a key bound as text still matches a number column"},
      {"SELECT COUNT(*) FROM kelto_fin.titulo_pagar WHERE numero_titulo = 'O''Brien:x' AND valor > :v", "v",
       Variant(10.0), 1, "':x' inside a literal is text, not a parameter"},
      {"SELECT COUNT(*) FROM kelto_fin.titulo_pagar WHERE data_baixa = :d", "d",
       Variant(EncodeDate(2024, 3, 5)), 1, "a date compares with stored dates"},
      {"SELECT COUNT(*) FROM kelto_fin.titulo_pagar WHERE data_baixa IS NULL AND :d IS NULL", "d", Variant(), 1,
       "null binds as null"},
  };
  for (const Case& c : cases) {
    Query query(*connection_, c.sql);
    // Counts distinct names: two spellings of one name counted apart, or a colon inside a literal
    // taken as a parameter, would give 2.
    ASSERT_EQ(query.Params().Count(), 1) << c.why;
    query.ParamByName(c.param).SetValue(c.value);
    query.Open();
    EXPECT_EQ(query.Fields()[0].AsInteger(), c.want_count) << c.why;
  }
}

// The count and the sum over the rows the query holds, under any WHERE, on every row.
TEST_P(Titles, AggregateFieldsCoverTheRowsTheQueryHolds) {
  struct Case {
    const char* where;
    std::int64_t count;
    Variant sum;  // the sum of valor: integers stay integers until a float appears
  };
  // The sums are 150.25 + 200 + 10.5 = 360.75 and 150.25 + 200 = 350.25. Row 2 alone gives the
  // integer 200, and no rows give a null sum beside a count of 0.
  const Case cases[] = {
      {"", 3, Variant(360.75)},
      {"WHERE codigo_fornecedor = 7", 2, Variant(350.25)},
      {"WHERE sequencial_titulo_pagar = 2", 1, Variant(std::int64_t{200})},
      {"WHERE sequencial_titulo_pagar > 9", 0, Variant()},
  };
  for (const Case& c : cases) {
    Query q(*connection_, std::string("SELECT * FROM kelto_fin.titulo_pagar ") + c.where);
    // Aggregates are declared before Open, and from then on are read like columns, by name and
    // without regard to case.
    q.AddAggregateField("QTD", AggregateKind::kCount);
    q.AddAggregateField("TOTAL", AggregateKind::kSum, "valor");
    q.Open();
    EXPECT_TRUE(q.IsAggregateField("qtd")) << c.where;
    // Five table columns and two aggregates make 7, for the empty result too.
    EXPECT_EQ(q.FieldCount(), 7) << "after the five columns";
    EXPECT_EQ(q.FieldByName("qtd").AsInteger(), c.count) << c.where;
    EXPECT_EQ(q.FieldByName("TOTAL").Value(), c.sum) << c.where;
    for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(q.FieldByName("QTD").AsInteger(), c.count) << "the same on every row";
  }
}

TEST_P(Titles, AnAggregateFieldIsNeitherSetNorOfAMissingColumn) {
  Query q(*connection_, "SELECT * FROM kelto_fin.titulo_pagar");
  q.AddAggregateField("TOTAL", AggregateKind::kSum, "valor");
  q.Open();
  q.Edit();
  // Refused even though the query is in edit mode, since the value is computed from the rows and
  // belongs to none of them.
  EXPECT_THROW(q.FieldByName("TOTAL").SetAsFloat(1), DatabaseError);
  q.FieldByName("numero_titulo").SetAsString("NF 999");
  EXPECT_NO_THROW(q.Post()) << "a record keeps its own fields only";
  EXPECT_EQ(q.FieldByName("numero_titulo").AsString(), "NF 999");
  q.Close();

  Query sem(*connection_, "SELECT numero_titulo FROM kelto_fin.titulo_pagar");
  sem.AddAggregateField("TOTAL", AggregateKind::kSum, "valor");
  // valor is in the table but not in this select. An aggregate works on the selected columns, so
  // the open fails and must leave the query closed.
  EXPECT_THROW(sem.Open(), DatabaseError);
  EXPECT_FALSE(sem.Active());
}

TEST_P(Titles, MissingOrUnboundParameterIsRefusedByName) {
  Query query(*connection_, "SELECT * FROM kelto_fin.titulo_pagar WHERE sequencial_titulo_pagar = :sequencial");
  try {
    // The name lacks its last letter. The look-up itself fails, before the statement is opened.
    query.ParamByName("sequencia");
    FAIL() << "no error";
  } catch (const DatabaseError& failure) {
    EXPECT_STREQ(failure.what(), "Parameter 'sequencia' not found");
  }
  try {
    query.Open();
    FAIL() << "no error";
  } catch (const DatabaseError& failure) {
    EXPECT_STREQ(failure.what(), "No value for parameter 'sequencial'");
  }
  // A comparison with null is not true for a row, so the query opens without error and comes back
  // empty.
  query.ParamByName("SEQUENCIAL").Clear();  // explicit null is a value
  query.Open();
  EXPECT_TRUE(query.IsEmpty());
}

TEST_P(Titles, DatesComeBackAsDates) {
  const DateTime moment = EncodeDateTime({2025, 2, 22}, {14, 30, 5, 0});
  Query update(*connection_, "UPDATE kelto_fin.titulo_pagar SET data_baixa = :d WHERE sequencial_titulo_pagar = 2");
  update.ParamByName("d").AsDateTime(moment);
  update.ExecSQL();
  EXPECT_EQ(update.RowsAffected(), 1);

  // Four sources of a date: a stored column, an expression without a declared type, a literal in
  // ISO form, and the same literal with one letter in front, which must not be converted.
  Query query(*connection_,
              "SELECT data_baixa, (SELECT MAX(data_baixa) FROM kelto_fin.titulo_pagar) ultima,"
              " '2024-01-31' texto_data, 'x2024-01-31' texto"
              " FROM kelto_fin.titulo_pagar WHERE sequencial_titulo_pagar = 2");
  query.Open();
  EXPECT_EQ(query.FieldByName("data_baixa").DataType(), FieldType::kDate);
  EXPECT_EQ(query.FieldByName("data_baixa").AsDateTime(), moment);
  EXPECT_EQ(query.FieldByName("data_baixa").AsString(), "22/02/2025 14:30:05");
  // The moment just written, in 2025, is later than the two dates of 2024 in the table, so the
  // maximum equals it.
  EXPECT_EQ(query.FieldByName("ultima").Value(), Variant(moment)) << "an expression in the ISO form is a date";
  EXPECT_EQ(query.FieldByName("texto_data").AsString(), "31/01/2024");
  EXPECT_EQ(query.FieldByName("texto").Value(), Variant("x2024-01-31")) << "anything else stays text";
}

TEST_P(Titles, ValuesKeepTheirKindAndRenderAsTheLibraryExpects) {
  Query query(*connection_, "SELECT * FROM kelto_fin.titulo_pagar ORDER BY sequencial_titulo_pagar");
  query.Open();
  ASSERT_EQ(query.RecordCount(), 3);
  // The reference is kept across Next below: a field object belongs to the query and shows the
  // value of the current record, not of the record it was fetched on.
  Field& valor = query.FieldByName("VALOR");
  // The kind comes from the column, NUMERIC(15,2), and not from the value, so it is a float here
  // even though row 2 holds a whole amount. NUMERIC(10), without decimals, is an integer.
  EXPECT_EQ(valor.DataType(), FieldType::kFloat);
  EXPECT_EQ(valor.AsString(), "150,25");
  EXPECT_EQ(query.FieldByName("numero_titulo").DataType(), FieldType::kText);
  EXPECT_EQ(query.FieldByName("numero_titulo").Size(), 20);
  EXPECT_EQ(query.FieldByName("sequencial_titulo_pagar").DataType(), FieldType::kInteger);
  EXPECT_EQ(query.FieldByName("data_baixa").AsString(), "05/03/2024") << "midnight shows no time";
  query.Next();
  EXPECT_EQ(valor.Value(), Variant(200)) << "a whole amount is stored, and read, as an integer";
  EXPECT_TRUE(query.FieldByName("data_baixa").IsNull());
  EXPECT_EQ(query.FieldByName("data_baixa").AsString(), "");
  EXPECT_EQ(query.FieldByName("data_baixa").AsDateTime(), DateTime()) << "null reads as zero";
}

TEST_P(Titles, FieldsAreFoundWithoutRegardToCaseInSelectOrder) {
  Query query(*connection_, "SELECT numero_titulo NUMERO, valor, valor FROM kelto_fin.titulo_pagar");
  query.Open();
  // Compares addresses: both spellings must lead to the same field object, not to two equal ones.
  EXPECT_EQ(&query.FieldByName("numero"), &query.FieldByName("NUMERO"));
  // With a repeated column the plain name stays with the first of the two; the second is reached
  // by its own name or by its index.
  EXPECT_EQ(query.FindField("Valor"), &query.Fields()[1]);
  EXPECT_EQ(query.Fields()[2].FieldName(), "valor_1") << "a repeated column gets its own name";
  // The two look-ups differ on an unknown name: FindField gives a null pointer, FieldByName
  // raises.
  EXPECT_EQ(query.FindField("no_such"), nullptr);
  try {
    query.FieldByName("no_such");
    FAIL() << "no error";
  } catch (const DatabaseError& failure) {
    EXPECT_STREQ(failure.what(), "Field 'no_such' not found");
  }
}

TEST_P(Titles, ConversionFailureNamesTheField) {
  Query query(*connection_, "SELECT numero_titulo FROM kelto_fin.titulo_pagar WHERE sequencial_titulo_pagar = 1");
  query.Open();
  try {
    query.FieldByName("numero_titulo").AsInteger();
    FAIL() << "no error";
  } catch (const ConversionError& failure) {
    // The message must carry the field's name as well as the text that could not be converted.
    EXPECT_NE(std::string(failure.what()).find("numero_titulo"), std::string::npos) << failure.what();
    EXPECT_NE(std::string(failure.what()).find("NF 100"), std::string::npos) << failure.what();
  }
}

TEST_P(Titles, EditingTheLinesChangesTheStatementAndItsParameters) {
  Query query(*connection_);
  query.SQL().Add("SELECT sequencial_titulo_pagar FROM kelto_fin.titulo_pagar");
  query.SQL().Add("WHERE codigo_fornecedor = :fornecedor");
  query.SQL().Add("ORDER BY 1");
  // Parameters follow the lines as they are added, so one can be bound before the query is first
  // opened.
  query.ParamByName("fornecedor").AsInteger(7);
  query.Open();
  EXPECT_EQ(query.RecordCount(), 2);

  // Lines count from zero, so the new one goes in front of ORDER BY.
  query.SQL().Insert(2, "AND valor > :minimo");  // closes the query; :fornecedor keeps its value
  EXPECT_FALSE(query.Active());
  // Supplier 7 has the amounts 150.25 and 200; above 160 there is row 2 alone.
  query.ParamByName("minimo").AsInteger(160);
  query.Open();
  ASSERT_EQ(query.RecordCount(), 1);
  EXPECT_EQ(query.Fields()[0].AsInteger(), 2);

  // Deleting index 1 twice removes WHERE and then the AND line that has moved up into its place,
  // leaving SELECT and ORDER BY. Their parameters go with them.
  query.SQL().Delete(1);
  query.SQL().Delete(1);
  EXPECT_EQ(query.SQL().Text(), "SELECT sequencial_titulo_pagar FROM kelto_fin.titulo_pagar\nORDER BY 1\n");
  EXPECT_EQ(query.Params().Count(), 0);
  query.Open();
  EXPECT_EQ(query.RecordCount(), 3);

  // Two lines are left, so 5 is past the end; the -1 below is before the start.
  EXPECT_THROW(query.SQL().Delete(5), Error);
  EXPECT_THROW(query.SQL().Insert(-1, "x"), Error);
  query.SQL().Clear();
  EXPECT_EQ(query.SQL().Count(), 0);
  EXPECT_THROW(query.Open(), DatabaseError);
}

TEST_P(Titles, DeclaredFieldsGiveKindAndWidthToResultColumns) {
  Query query(*connection_, "SELECT numero_titulo || ' complemento longo' titulo, NULL id FROM kelto_fin.titulo_pagar");
  // A declaration is matched to its result column by name without regard to case. It gives a width
  // to an expression and a kind to a bare NULL, which has none.
  query.FieldDefs().Add("TITULO", FieldType::kText, 10);
  query.FieldDefs().Add("ID", FieldType::kInteger);
  query.Open();
  EXPECT_EQ(query.FieldByName("titulo").Size(), 10);
  EXPECT_EQ(query.FieldByName("id").DataType(), FieldType::kInteger);
  query.Edit();
  // The text is converted to the declared kind, so the posted value is the integer 42.
  query.FieldByName("id").SetAsString("42");
  query.Post();
  EXPECT_EQ(query.FieldByName("id").Value(), Variant(42));
  EXPECT_EQ(query.FieldByName("titulo").AsString(), "NF 100 com") << "cut to the declared width on post";

  Query missing(*connection_, "SELECT 1 um");
  missing.FieldDefs().Add("DOIS", FieldType::kInteger);
  // A declared field must exist in the result; here the select gives one column, um.
  EXPECT_THROW(missing.Open(), DatabaseError);
}

TEST_P(Titles, DeclaredFieldThatCannotTakeAValueFailsTheOpenAfterAMissingField) {
  Query query(*connection_, "SELECT numero_titulo id FROM kelto_fin.titulo_pagar ORDER BY sequencial_titulo_pagar");
  // The column holds titles such as "NF 100", which cannot become integers, so the failure is in
  // the data and not in the names.
  query.FieldDefs().Add("ID", FieldType::kInteger);
  try {
    query.Open();
    FAIL() << "no error";
  } catch (const ConversionError& failure) {
    EXPECT_NE(std::string(failure.what()).find("Field 'id'"), std::string::npos) << failure.what();
    EXPECT_NE(std::string(failure.what()).find("NF 100"), std::string::npos) << "the first value refused";
  }
  EXPECT_FALSE(query.Active());

  // Both problems are now present: a field that is missing and values that do not convert. The
  // missing field is the one reported, so names are checked before values.
  query.FieldDefs().Add("FALTANDO", FieldType::kText);
  try {
    query.Open();
    FAIL() << "no error";
  } catch (const DatabaseError& failure) {
    EXPECT_STREQ(failure.what(), "Field 'FALTANDO' not found");
  }
  EXPECT_FALSE(query.Active());
}

// The values of every record of `query`, record by record.
std::vector<std::vector<Variant>> AllValues(Query& query) {
  // Moves the query's cursor and leaves it past the end, on the last record. Callers that edit
  // afterwards have to position the query again, as the test below does with First and Locate.
  std::vector<std::vector<Variant>> records;
  for (query.First(); !query.Eof(); query.Next()) {
    // The reference stays valid until the next emplace_back, which may move the outer vector's
    // elements; it is used within this round only.
    std::vector<Variant>& values = records.emplace_back();
    for (const Field& field : query.Fields()) values.push_back(field.Value());
  }
  return records;
}

TEST_P(Titles, ReadRecordsKeepEveryValueThroughEditsCancelsAndCachedUpdates) {
  // Null beside the empty text, and a text of 100,000 characters.
  Query query(*connection_,
              "SELECT t.*, '' vazio, NULL nulo, " + LongText() +
                  " longo"
                  " FROM kelto_fin.titulo_pagar t ORDER BY sequencial_titulo_pagar");
  query.Open();
  const std::vector<std::vector<Variant>> read = AllValues(query);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_FALSE(query.FieldByName("vazio").IsNull()) << "an empty text read stays a text";
  EXPECT_EQ(query.FieldByName("vazio").Value(), Variant(std::string()));
  EXPECT_TRUE(query.FieldByName("nulo").IsNull());
  EXPECT_EQ(query.FieldByName("longo").AsString(), std::string(100000, 'z'));

  const DateTime nova_baixa = EncodeDateTime({2025, 1, 2}, {3, 4, 5, 0});
  // Sets six of the eight columns, among them a null, an empty text and the long text, each to
  // something of the matching kind. The key and the supplier keep their values, which checks that
  // unchanged fields also have the right old value.
  const auto change_every_field = [&] {
    query.Edit();
    query.FieldByName("numero_titulo").SetAsString("alterado");
    query.FieldByName("valor").SetAsFloat(1.5);
    query.FieldByName("data_baixa").SetAsDateTime(nova_baixa);
    query.FieldByName("vazio").SetAsString("agora");
    query.FieldByName("nulo").SetAsInteger(9);
    query.FieldByName("longo").SetAsString("curto");
  };

  query.First();
  change_every_field();
  query.Cancel();
  EXPECT_EQ(AllValues(query), read) << "a cancelled edit leaves the record as read";

  // From here posted changes are held by the query until CancelUpdates drops them, so the table
  // keeps its three rows.
  query.SetCachedUpdates(true);
  // Finds row 3 by its exact date and time; its values as read are read[2], which the checks below
  // compare with.
  ASSERT_TRUE(query.Locate("data_baixa", Variant(EncodeDateTime({2024, 3, 6}, {14, 30, 5, 0}))));
  change_every_field();
  query.Post();
  for (const Field& field : query.Fields()) {
    EXPECT_EQ(field.OldValue(), read[2][static_cast<std::size_t>(field.Index())]) << field.FieldName();
  }
  EXPECT_EQ(query.FieldByName("data_baixa").AsDateTime(), nova_baixa);
  EXPECT_EQ(query.FieldByName("longo").AsString(), "curto");
  // A second edit of a record that already has a pending change: its old values must still be
  // those read from the engine, not those of the first post.
  change_every_field();
  query.FieldByName("numero_titulo").SetAsString("de novo");
  query.Post();
  EXPECT_EQ(query.FieldByName("longo").OldValue(), read[2].back()) << "the original is the record as read";
  // Adds a deletion and an insertion to the pending update, so that CancelUpdates has one change
  // of each sort to undo. Comparing the whole result also checks the order of the records.
  query.First();
  query.Delete();
  query.Append();
  query.FieldByName("numero_titulo").SetAsString("novo");
  query.Post();
  query.CancelUpdates();
  EXPECT_EQ(AllValues(query), read);

  query.Close();
  query.Open();
  EXPECT_EQ(AllValues(query), read) << "opened again, the records are read afresh";
}

TEST_P(Titles, ExecSqlReportsRowsAffected) {
  Query query(*connection_, "DELETE FROM kelto_fin.titulo_pagar WHERE codigo_fornecedor = :f");
  query.ParamByName("f").AsInteger(7);
  query.ExecSQL();
  EXPECT_EQ(query.RowsAffected(), 2);
  // SQLite's own change count is not reset by CREATE TABLE, so the 2 from the delete on this
  // connection could show up here.
  Query create(*connection_, "CREATE TABLE kelto.outra (x NUMERIC)");
  create.ExecSQL();
  EXPECT_EQ(create.RowsAffected(), 0) << "not the count of the previous statement";
}

TEST_P(Titles, NavigationSetsBofAndEof) {
  Query query(*connection_, "SELECT sequencial_titulo_pagar s FROM kelto_fin.titulo_pagar ORDER BY 1");
  query.Open();
  EXPECT_TRUE(query.Bof());
  EXPECT_FALSE(query.Eof());
  std::vector<std::int64_t> seen;
  // Eof becomes true when Next is called on the last record, not on reaching it, so the loop still
  // sees row 3.
  while (!query.Eof()) {
    seen.push_back(query.FieldByName("s").AsInteger());
    query.Next();
  }
  EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(query.FieldByName("s").AsInteger(), 3) << "Next past the end stays on the last record";
  // The cursor was already on record 3 when Eof was set, so one step back gives 2 and clears Eof.
  query.Prior();
  EXPECT_EQ(query.FieldByName("s").AsInteger(), 2);
  EXPECT_FALSE(query.Eof());
  query.First();
  query.Prior();
  EXPECT_TRUE(query.Bof());
  query.Last();
  // Last sets Eof at once, while the last record remains current; record numbers start at 1.
  EXPECT_TRUE(query.Eof());
  EXPECT_EQ(query.RecNo(), 3);

  Query empty(*connection_, "SELECT * FROM kelto_fin.titulo_pagar WHERE 1 = 0");
  empty.Open();
  EXPECT_TRUE(empty.IsEmpty());
  // With no records both ends are true at the same time. The fields exist all the same and read as
  // null.
  EXPECT_TRUE(empty.Bof() && empty.Eof());
  EXPECT_TRUE(empty.FieldByName("valor").IsNull());
}

}  // namespace
}  // namespace platform::db

namespace platform::db {
namespace {

// Field look-ups by name remember where a name's characters lie; a name that changes in
// the same buffer, a name written in another case and fields rebuilt by a new select must
// still find their own field.
TEST_P(Titles, FieldLookUpsFindTheirOwnFieldWhateverWasLookedUpBefore) {
  Query q(*connection_, "SELECT numero_titulo, valor, codigo_fornecedor FROM kelto_fin.titulo_pagar");
  q.Open();
  std::string nome = "VALOR";  // short: the same inline buffer for every text below
  // Kept to prove that the later names lie at the same address. A look-up that trusted the address
  // alone would return the field found before.
  const char* buffer = nome.data();
  EXPECT_EQ(q.FieldByName(nome).AsString(), "150,25");
  // The same name again, from the same characters, so this look-up may be answered from what the
  // first one remembered.
  EXPECT_EQ(q.FieldByName(nome).AsString(), "150,25");
  nome = "NUMERO_TITULO";
  // The longer name has 13 characters and must still fit the string's inline buffer; if it were
  // moved elsewhere the test would no longer check anything, so it stops.
  ASSERT_EQ(nome.data(), buffer);
  EXPECT_EQ(q.FieldByName(nome).AsString(), "NF 100");
  nome = "valor";
  EXPECT_EQ(q.FieldByName(nome).AsString(), "150,25") << "names are matched without regard to case";
  nome = "DATA_BAIXA";
  // A column of the table that this select leaves out: a miss must not return the field found just
  // before.
  EXPECT_EQ(q.FindField(nome), nullptr);

  q.Close();
  // valor now names the supplier code, at another position and of another kind. What was
  // remembered for the old fields must be dropped, or the amount's field would be returned instead
  // of 7.
  q.SQL().SetText("SELECT data_baixa, codigo_fornecedor AS valor FROM kelto_fin.titulo_pagar");
  q.Open();
  nome = "VALOR";
  EXPECT_EQ(q.FieldByName(nome).AsInteger(), 7) << "the fields of the new select";
  nome = "NUMERO_TITULO";
  // Found in the first select and absent from this one, so an earlier hit must not survive either.
  EXPECT_EQ(q.FindField(nome), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, Titles, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace platform::db
