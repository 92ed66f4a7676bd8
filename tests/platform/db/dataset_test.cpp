// Datasets edited in memory: the cursor through append, insert, post, cancel and delete,
// texts cut to their width, the after-insert event, and cached updates written through an
// update object or cancelled.
#include "platform/db/dataset.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/sys/errors.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/test_database.h"

namespace platform::db {
namespace {

using testing::Exec;
using testing::SelectValue;

// A return row as the host declares it: a number, two texts of fixed width, a date.
void DeclareReturnRow(Dataset& dataset) {
  // Widths count characters, not bytes. The tests rely on these two: REJEITADO just fills its
  // nine, and longer supplier names are cut to six.
  dataset.FieldDefs().Add("ID", FieldType::kInteger);
  dataset.FieldDefs().Add("SITUACAO", FieldType::kText, 9);
  dataset.FieldDefs().Add("FORNECEDOR", FieldType::kText, 6);
  dataset.FieldDefs().Add("DATA_PAGAMENTO", FieldType::kDate);
}

// Leaves the cursor on the new record, and FORNECEDOR and DATA_PAGAMENTO null.
void AppendRow(Dataset& dataset, int id, const char* situacao) {
  dataset.Append();
  dataset.FieldByName("ID").SetAsInteger(id);
  dataset.FieldByName("SITUACAO").SetAsString(situacao);
  dataset.Post();
}

// Walks the records from the first, so the cursor ends on the last one and a record being edited
// is posted or dropped on the way. Tests that need a position take it again afterwards.
std::vector<std::int64_t> Ids(Dataset& dataset) {
  std::vector<std::int64_t> ids;
  for (dataset.First(); !dataset.Eof(); dataset.Next()) ids.push_back(dataset.FieldByName("id").AsInteger());
  return ids;
}

TEST(Dataset, AppendInsertCancelAndDeleteMoveTheCursorAsTheRuntimeDoes) {
  Dataset dataset;
  DeclareReturnRow(dataset);
  dataset.CreateDataset();
  EXPECT_EQ(dataset.State(), DatasetState::kBrowse);
  EXPECT_TRUE(dataset.IsEmpty());

  AppendRow(dataset, 1, "OK");
  AppendRow(dataset, 3, "OK");
  EXPECT_EQ(dataset.RecNo(), 2) << "post leaves the cursor on the new record";

  dataset.First();
  dataset.Next();  // on 3
  // The cursor is on 3, so the new record goes between 1 and 3; Append would have put it at the
  // end.
  dataset.Insert();
  EXPECT_EQ(dataset.State(), DatasetState::kInsert);
  EXPECT_TRUE(dataset.FieldByName("ID").IsNull()) << "a new record starts empty";
  dataset.FieldByName("ID").SetAsInteger(2);
  dataset.Post();
  EXPECT_EQ(Ids(dataset), (std::vector<std::int64_t>{1, 2, 3})) << "insert goes before the current record";

  // Puts the cursor on 1, away from where an appended record goes, so that the return after Cancel
  // can be seen.
  dataset.First();
  dataset.Append();
  dataset.FieldByName("ID").SetAsInteger(99);
  dataset.Cancel();
  EXPECT_EQ(dataset.State(), DatasetState::kBrowse);
  EXPECT_EQ(dataset.FieldByName("ID").AsInteger(), 1) << "cancel returns to where the cursor was";

  dataset.Edit();
  dataset.FieldByName("SITUACAO").SetAsString("REJEITADO");
  dataset.Cancel();
  EXPECT_EQ(dataset.FieldByName("SITUACAO").AsString(), "OK");

  dataset.Delete();  // 1
  EXPECT_EQ(dataset.FieldByName("ID").AsInteger(), 2) << "delete moves to the next record";
  dataset.Last();
  // There is no next record to move to, so the cursor falls back to 2 and Eof becomes true.
  // Without that, a loop that deletes as it goes would visit 2 again.
  dataset.Delete();  // 3
  EXPECT_EQ(dataset.FieldByName("ID").AsInteger(), 2);
  EXPECT_TRUE(dataset.Eof()) << "deleting the last record ends a loop over the records";
  dataset.Delete();
  EXPECT_TRUE(dataset.IsEmpty());
  // An empty dataset has no current record, and deleting is an error rather than a call without
  // effect.
  EXPECT_THROW(dataset.Delete(), DatabaseError);

  dataset.Append();
  EXPECT_FALSE(dataset.IsEmpty()) << "the record being inserted counts";
  dataset.Cancel();
  EXPECT_TRUE(dataset.IsEmpty());
}

TEST(Dataset, NavigationPostsAChangedRecordAndDropsAnUntouchedOne) {
  Dataset dataset;
  DeclareReturnRow(dataset);
  dataset.CreateDataset();
  dataset.Append();
  dataset.Append();  // the first new record had no value: it is dropped, not posted
  dataset.FieldByName("ID").SetAsInteger(5);
  // Moving away posts the record because a field was set. If the untouched one had been posted
  // too, there would be a null ID ahead of the 5.
  dataset.First();  // posts
  EXPECT_EQ(Ids(dataset), (std::vector<std::int64_t>{5}));
}

TEST(Dataset, SettersNeedEditOrInsertStateAndConvertToTheFieldKind) {
  Dataset dataset;
  DeclareReturnRow(dataset);
  dataset.CreateDataset();
  AppendRow(dataset, 1, "OK");
  // Posting has returned the dataset to browse state, where fields can be read but not set.
  EXPECT_THROW(dataset.FieldByName("ID").SetAsInteger(2), DatabaseError);

  dataset.Edit();
  // Text is read as day, month, year: this is 5 March, not 3 May.
  dataset.FieldByName("DATA_PAGAMENTO").SetAsString("05/03/2024");
  EXPECT_EQ(dataset.FieldByName("DATA_PAGAMENTO").AsDateTime(), sys::EncodeDate(2024, 3, 5));
  dataset.FieldByName("ID").SetValue(Variant("17"));
  EXPECT_EQ(dataset.FieldByName("ID").Value(), Variant(17));
  EXPECT_THROW(dataset.FieldByName("ID").SetAsString("dezessete"), ConversionError);
  EXPECT_EQ(dataset.FieldByName("ID").Value(), Variant(17)) << "a refused value changes nothing";
  dataset.FieldByName("SITUACAO").SetAsString("");
  EXPECT_TRUE(dataset.FieldByName("SITUACAO").IsNull()) << "an empty text is null, as Oracle stores it";
  dataset.Post();
  EXPECT_EQ(dataset.FieldByName("ID").AsInteger(), 17);
}

TEST(Dataset, TextIsCutToItsWidthInCharactersOnPost) {
  Dataset dataset;
  DeclareReturnRow(dataset);
  dataset.CreateDataset();
  dataset.Append();
  dataset.FieldByName("FORNECEDOR").SetAsString("Müller Ltda");
  EXPECT_EQ(dataset.FieldByName("FORNECEDOR").AsString(), "Müller Ltda") << "kept whole until posted";
  dataset.Post();
  // The ü takes two bytes in UTF-8, so a cut after six bytes would give "Mülle".
  EXPECT_EQ(dataset.FieldByName("FORNECEDOR").AsString(), "Müller") << "six characters, seven bytes";
  dataset.Edit();
  dataset.FieldByName("FORNECEDOR").SetAsString("São João");
  dataset.Post();
  // Six characters again: S, ã, o, the space, J and o. Counting bytes would stop after the J.
  EXPECT_EQ(dataset.FieldByName("FORNECEDOR").AsString(), "São Jo");
}

TEST(Dataset, AfterInsertRunsInInsertStateAndAfterPostAfterEachPost) {
  Dataset dataset;
  DeclareReturnRow(dataset);
  int next_id = 10;
  std::vector<DatasetState> states;
  // Runs for both Append and Insert, once the new record exists and can be set. The value given
  // here also counts as a change, so a record the caller leaves alone is not an untouched one.
  dataset.AfterInsert = [&](Dataset& d) {
    states.push_back(d.State());
    d.FieldByName("ID").SetAsInteger(next_id++);
  };
  int posts = 0;
  dataset.AfterPost = [&](Dataset&) { ++posts; };
  dataset.CreateDataset();
  dataset.Append();
  dataset.Post();
  dataset.Insert();
  dataset.Post();
  EXPECT_EQ(states, (std::vector<DatasetState>{DatasetState::kInsert, DatasetState::kInsert}));
  EXPECT_EQ(posts, 2);
  // The second record was inserted while the cursor stood on the first, so 11 comes before 10
  // although it was numbered later.
  EXPECT_EQ(Ids(dataset), (std::vector<std::int64_t>{11, 10}));
}

TEST(Dataset, LocateFindsByOneOrSeveralFields) {
  Dataset dataset;
  DeclareReturnRow(dataset);
  dataset.Open();  // without SQL, Open does what CreateDataset does
  AppendRow(dataset, 1, "OK");
  AppendRow(dataset, 2, "REJEITADO");
  AppendRow(dataset, 3, "OK");
  // Field names are separated by semicolons and matched with the values in the same order. Their
  // case does not matter, and the floating 3.0 finds the integer 3.
  EXPECT_TRUE(dataset.Locate("situacao;ID", {Variant("OK"), Variant(3.0)}));
  EXPECT_EQ(dataset.RecNo(), 3);
  // By default the whole value and its case must agree; "rej" fails on both for REJEITADO, and the
  // options below lift both.
  EXPECT_FALSE(dataset.Locate("SITUACAO", Variant("rej")));
  EXPECT_EQ(dataset.RecNo(), 3) << "not found: the cursor stays";
  EXPECT_TRUE(dataset.Locate("SITUACAO", Variant("rej"), {.case_insensitive = true, .partial_key = true}));
  EXPECT_EQ(dataset.RecNo(), 2);
  // No row has a payment date, so there is a null to find.
  EXPECT_TRUE(dataset.Locate("DATA_PAGAMENTO", Variant())) << "null matches null";
  EXPECT_THROW(dataset.Locate("NAO_EXISTE", Variant(1)), DatabaseError);
}

// The host's pattern: a cached query on a table, changed in memory, written through an
// update object when the user confirms.
class CachedUpdates : public ::testing::TestWithParam<kelto::testing::Engine> {
 protected:
  // The members are built before SetUp runs, so a case that is skipped here has already needed a
  // connection.
  void SetUp() override {
    KELTO_SKIP_WITHOUT_ENGINE(GetParam());
    // The tests lean on both constraints: NOT NULL makes an apply fail and the primary key a
    // single post.
    Exec(*connection_, kelto::testing::TableTypes(GetParam(), "CREATE TABLE kelto_fin.retorno (id NUMBER PRIMARY KEY, "
                                                               "situacao VARCHAR(9) NOT NULL)"));
    Exec(*connection_, "INSERT INTO kelto_fin.retorno VALUES (1, 'OK'), (2, 'OK')");
    update_.InsertSQL().Add("INSERT INTO kelto_fin.retorno (id, situacao) VALUES (:ID, :SITUACAO)");
    // OLD_ID carries the key as it was read. ID may itself have been changed: when 2 becomes 20,
    // the row still has to be found by 2.
    update_.ModifySQL().Add("UPDATE kelto_fin.retorno SET id = :id, situacao = :situacao WHERE id = :OLD_ID");
    update_.DeleteSQL().Add("DELETE FROM kelto_fin.retorno WHERE id = :OLD_ID");
    query_.SetCachedUpdates(true);
    query_.SetUpdateObject(&update_);
    query_.Open();
  }

  std::string Table() {
    // A second query on the same connection, so it shows the rows of the table and not the records
    // that query_ holds in memory.
    Query q(*connection_, "SELECT id, situacao FROM kelto_fin.retorno ORDER BY id");
    q.Open();
    std::string out;
    for (; !q.Eof(); q.Next()) out += q.Fields()[0].AsString() + "=" + q.Fields()[1].AsString() + " ";
    return out;
  }

  // Deletes 1, renumbers 2 as 20 with a new situation, and adds 3.
  void ChangeEverything() {
    query_.Locate("ID", Variant(1));
    query_.Delete();
    query_.Locate("ID", Variant(2));
    query_.Edit();
    query_.FieldByName("ID").SetAsInteger(20);
    query_.FieldByName("SITUACAO").SetAsString("REJEITADO");
    query_.Post();
    // Added last, which leaves the cursor on 3; the test of the update status starts from that
    // position.
    query_.Append();
    query_.FieldByName("ID").SetAsInteger(3);
    query_.FieldByName("SITUACAO").SetAsString("OK");
    query_.Post();
  }

  // Without a server a case of the server is skipped: the embedded engine stands in.
  std::optional<kelto::testing::ScratchDatabase> database_ =
      GetParam() == kelto::testing::Engine::kSqlite || kelto::testing::ServerConnectionText()
          ? std::make_optional<kelto::testing::ScratchDatabase>(GetParam())
          : std::nullopt;
  // The order of these members matters: the connection comes from the database, and the update
  // object and the query are built on the connection. Destruction goes the other way, so both are
  // gone before the connection closes.
  std::unique_ptr<Connection> connection_ = database_ ? database_->Open() : OpenSqliteInMemory();
  UpdateSql update_{*connection_};
  Query query_{*connection_, "SELECT id, situacao FROM kelto_fin.retorno ORDER BY id"};
};

TEST_P(CachedUpdates, ChangesStayInMemoryUntilApplied) {
  ChangeEverything();
  EXPECT_TRUE(query_.UpdatesPending());
  EXPECT_EQ(query_.CurrentUpdateStatus(), UpdateStatus::kInserted);
  query_.Locate("ID", Variant(20));
  EXPECT_EQ(query_.CurrentUpdateStatus(), UpdateStatus::kModified);
  EXPECT_EQ(query_.FieldByName("ID").OldValue(), Variant(2));
  EXPECT_EQ(Table(), "1=OK 2=OK ");

  query_.ApplyUpdates();
  EXPECT_FALSE(query_.UpdatesPending());
  EXPECT_EQ(Table(), "3=OK 20=REJEITADO ");
  // Once written, the changed values are the new starting point, and the deleted record no longer
  // counts: 20 and 3 remain.
  EXPECT_EQ(query_.CurrentUpdateStatus(), UpdateStatus::kUnmodified);
  EXPECT_EQ(query_.RecordCount(), 2);
}

TEST_P(CachedUpdates, CancelPutsEveryRecordBack) {
  ChangeEverything();
  query_.CancelUpdates();
  EXPECT_FALSE(query_.UpdatesPending());
  EXPECT_EQ(Ids(query_), (std::vector<std::int64_t>{1, 2}));
  // Ids has left the cursor on 2, the record that had been edited to REJEITADO, so this checks
  // that its old value is back.
  EXPECT_EQ(query_.FieldByName("SITUACAO").AsString(), "OK");
  query_.ApplyUpdates();  // nothing left to write
  EXPECT_EQ(Table(), "1=OK 2=OK ");
}

TEST_P(CachedUpdates, FailedApplyWritesNothingAndKeepsEverythingPending) {
  ChangeEverything();
  query_.Append();
  query_.FieldByName("ID").SetAsInteger(4);  // no SITUACAO: the table refuses it, last of all
  query_.Post();
  EXPECT_THROW(query_.ApplyUpdates(), DatabaseError);
  // Applying opens a transaction of its own, and must not leave it open when a statement fails.
  EXPECT_FALSE(connection_->InTransaction());
  EXPECT_EQ(Table(), "1=OK 2=OK ") << "the statements before the failure are rolled back";
  EXPECT_TRUE(query_.UpdatesPending());

  query_.Locate("ID", Variant(4));
  // The record was never written, so deleting it merely withdraws its insert. The other changes
  // are still pending and now go through.
  query_.Delete();
  query_.ApplyUpdates();
  EXPECT_EQ(Table(), "3=OK 20=REJEITADO ");
}

TEST_P(CachedUpdates, ReturnDatasetPatternEmptiesThePlaceholderRowInMemory) {
  // Close, open, delete the row the host's query yields; from then on all is in memory.
  query_.Close();
  query_.Open();
  query_.Delete();
  // The first delete moved the cursor to the next record, so a second one empties the dataset
  // without any navigation.
  query_.Delete();
  EXPECT_TRUE(query_.IsEmpty());
  EXPECT_EQ(Table(), "1=OK 2=OK ");
  query_.CancelUpdates();
  EXPECT_EQ(query_.RecordCount(), 2);
}

TEST_P(CachedUpdates, WithoutCachedUpdatesEachPostIsWrittenAtOnce) {
  // Cached mode cannot be left while updates are pending, so they are dropped first.
  query_.CancelUpdates();
  query_.SetCachedUpdates(false);
  query_.Locate("ID", Variant(2));
  query_.Edit();
  query_.FieldByName("SITUACAO").SetAsString("PAGO");
  query_.Post();
  EXPECT_EQ(Table(), "1=OK 2=PAGO ");
  query_.Append();
  query_.FieldByName("ID").SetAsInteger(1);  // duplicate key
  query_.FieldByName("SITUACAO").SetAsString("OK");
  EXPECT_THROW(query_.Post(), DatabaseError);
  EXPECT_EQ(query_.State(), DatasetState::kInsert) << "a refused post keeps the record being edited";
  // Needed before moving: the refused record is still being inserted, and First would try to post
  // it again.
  query_.Cancel();
  query_.First();
  query_.Delete();
  EXPECT_EQ(Table(), "2=PAGO ");
}

TEST_P(CachedUpdates, ApplyNeedsAnUpdateObjectAndCachedMode) {
  Dataset alone;
  DeclareReturnRow(alone);
  alone.CreateDataset();
  // Fails because cached mode is off; the second attempt below has cached mode and a pending
  // record but no update object.
  EXPECT_THROW(alone.ApplyUpdates(), DatabaseError);
  alone.SetCachedUpdates(true);
  AppendRow(alone, 1, "OK");
  EXPECT_THROW(alone.ApplyUpdates(), DatabaseError);
  EXPECT_THROW(alone.SetCachedUpdates(false), DatabaseError) << "updates are pending";
}


INSTANTIATE_TEST_SUITE_P(Engines, CachedUpdates, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace platform::db
