// A dataset: records in memory with a cursor, edited in place (append, insert, edit,
// post, cancel, delete), optionally holding its changes as cached updates until its owner
// applies them through an update object. Used alone with declared fields (the host's
// return dataset) and as the base of Query.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/field_def.h"
#include "platform/db/internal/record_store.h"
#include "platform/sys/variant.h"

namespace platform::db {

class UpdateSql;
enum class UpdateKind;

enum class DatasetState { kInactive, kBrowse, kEdit, kInsert };

// What an aggregate field computes over the records the dataset holds.
enum class AggregateKind {
  kCount,  // the number of records
  kSum,    // the sum of a numeric field, nulls left out; null when no record has a value
};

// What a record's pending cached change is.
enum class UpdateStatus { kUnmodified, kModified, kInserted, kDeleted };

struct LocateOptions {
  bool case_insensitive = false;  // texts compared without regard to ASCII case
  bool partial_key = false;       // a text matches when it starts with the key
};

// Not thread-safe. Not copyable. Every failure is a DatabaseError (state, field or
// statement) or a ConversionError (a value of the wrong kind); on failure the dataset keeps
// its state, cursor and records unless a method says otherwise.
class Dataset {
 public:
  using Event = std::function<void(Dataset&)>;

  Dataset();
  virtual ~Dataset();
  Dataset(const Dataset&) = delete;
  Dataset& operator=(const Dataset&) = delete;

  // Declared fields. A dataset without SQL takes its fields from here; a query uses the
  // declared kind and width for the result columns of the same name and adds the others
  // as the engine describes them. Change only while inactive.
  FieldDefList& FieldDefs() { return field_defs_; }

  // Declares an aggregate field: read by name like any other field, it holds the same value
  // on every record, computed over the records the dataset holds when it opens (the count,
  // or the sum of field `over`, integers summed as integers until a float appears, in
  // record order). It is added after the other fields, it is never part of a statement's
  // text, and it cannot be set. Change only while inactive. Open throws DatabaseError when
  // `over` names no field of the result.
  void AddAggregateField(std::string name, AggregateKind kind, std::string over = {});
  // Whether an aggregate field named `name` (any case) is declared.
  bool IsAggregateField(std::string_view name) const;

  // Opens an empty dataset with the declared fields, also on a query (its SQL is not
  // run). Throws DatabaseError when none are declared or the dataset is already open.
  void CreateDataset();
  // Opens the dataset: the declared fields, empty, for a dataset without SQL; the rows of
  // the statement for a query. The cursor is on the first record. No-op when active.
  void Open();
  // Discards an edit in progress, the records and pending cached updates, and destroys
  // the fields; the memory the records took stays for the next Open. No-op when inactive.
  void Close();
  bool Active() const { return state_ != DatasetState::kInactive; }
  DatasetState State() const { return state_; }

  // Navigation. Each first posts an edit in progress (or cancels it when nothing changed).
  // Bof is true after First and after Prior on the first record; Eof after Last and after
  // Next on the last record. An empty dataset is Bof and Eof.
  void First();
  void Next();
  void Prior();
  void Last();
  bool Bof() const { return bof_; }
  bool Eof() const { return eof_; }
  // No record, and none being inserted.
  bool IsEmpty() const { return rows_.empty() && state_ != DatasetState::kInsert; }
  int RecordCount() const { return static_cast<int>(rows_.size()); }
  // 1-based position of the current record; 0 when there is none.
  int RecNo() const { return current_ < 0 ? 0 : current_ + 1; }
  // Moves to record `recno` (1-based), first posting an edit in progress like every move.
  // Throws DatabaseError outside 1..RecordCount(); the cursor stays then.
  void SetRecNo(int recno);

  // Moves to the first record whose fields `key_fields` ("A" or "A;B", any case) equal
  // `key_values` (one per field); numbers compare by value, null matches null. Returns
  // false and leaves the cursor where it was when none does. Throws DatabaseError for an
  // unknown field or a count mismatch.
  bool Locate(std::string_view key_fields, const std::vector<Variant>& key_values, LocateOptions options = {});
  bool Locate(std::string_view key_field, const Variant& key_value, LocateOptions options = {}) {
    return Locate(key_field, std::vector<Variant>{key_value}, options);
  }

  // Fields in select (or declaration) order; empty while inactive.
  const FieldList& Fields() const { return fields_; }
  int FieldCount() const { return fields_.Count(); }
  // The field named `name` in any case. Throws DatabaseError "Field 'X' not found".
  Field& FieldByName(std::string_view name) const;
  // The same, or nullptr.
  Field* FindField(std::string_view name) const;

  // Editing. Append and Insert post an edit in progress, start a new record (all null) at
  // the end or before the current record, enter insert state and then run AfterInsert.
  // Edit enters edit state on the current record (Insert when the dataset is empty).
  // Post cuts text values to their field's width, stores the record (applying it at once
  // through the update object when one is set and cached updates are off; on failure the
  // dataset stays in its edit or insert state), returns to browse state on that record and
  // runs AfterPost. Cancel drops the edit in progress. Delete removes the current record
  // (in insert state it cancels); the cursor goes to the next record, or the last one.
  // All throw DatabaseError when the dataset is inactive or in the wrong state.
  void Append();
  void Insert();
  void Edit();
  void Post();
  void Cancel();
  void Delete();

  // Run after Append/Insert put the dataset in insert state, and after a successful Post.
  Event AfterInsert;
  Event AfterPost;

  // Cached updates: inserted, changed and deleted records stay in memory, with the
  // originals of changed and deleted ones, until ApplyUpdates or CancelUpdates. Throws
  // DatabaseError when switched off with updates pending.
  void SetCachedUpdates(bool on);
  bool CachedUpdates() const { return cached_updates_; }
  bool UpdatesPending() const { return snapshot_.has_value(); }
  // Pending change of the current record.
  UpdateStatus CurrentUpdateStatus() const;
  // The update object that writes this dataset's changes; borrowed, it must outlive its use
  // here. nullptr: changes stay in memory.
  void SetUpdateObject(UpdateSql* update_object) { update_object_ = update_object; }
  UpdateSql* UpdateObject() const { return update_object_; }
  // Posts an edit in progress, then writes the pending changes through the update object:
  // deletions first, then insertions and changes in record order, in one transaction (the
  // caller's when one is active). On success the records are kept as they are with no
  // pending change. On failure throws the statement's DatabaseError; the transaction this
  // call started is rolled back and every change stays pending. Throws DatabaseError when
  // cached updates are off or there is no update object.
  void ApplyUpdates();
  // Puts every record back as it was before the pending changes; the cursor goes first.
  void CancelUpdates();

 protected:
  // For datasets fed by an engine. OpenCursor is called by Open with the dataset inactive,
  // without fields or records; it calls AddLoadedRow per record and InitFields once, in
  // either order. CloseCursor is called by Close after the records and fields are gone.
  virtual void OpenCursor();
  virtual void CloseCursor() {}
  void InitFields(const std::vector<FieldDef>& defs);
  // Adds a record of the values in `values`. REQUIRES: one value per field InitFields is
  // given, each already of its field's kind.
  void AddLoadedRow(const internal::RecordBuilder& values);

 private:
  friend class Field;
  using Record = internal::PackedRecord;
  // Records are kept packed in records_; a change stores a new record there.
  struct Row {
    Record values;
    Record original;  // before the pending change; empty when none or inserted
    UpdateStatus status = UpdateStatus::kUnmodified;
  };

  // The value of field `index` in the record being edited or inserted, else in the current
  // record; null when there is none. Valid until the dataset changes.
  sys::VariantView CurrentValue(int index) const;
  Variant OriginalValue(int index) const;
  void SetFieldValue(int index, Variant value);

  void RequireActive() const;
  void CheckBrowseMode();
  // Adds the aggregate fields after the others, with their values over rows_.
  void AddAggregateFields();
  bool IsAggregate(int index) const { return index >= record_field_count_; }
  void StartInsert(int position);
  void CutTextsToWidth(std::vector<Variant>& values) const;
  void RememberBeforeChange();
  // `old_values` empty: none.
  void ApplyRow(UpdateKind kind, Record values, Record old_values) const;
  void MoveTo(int index);
  bool Matches(const Row& row, const std::vector<int>& fields, const std::vector<Variant>& keys,
               LocateOptions options) const;

  // Field names hashed and compared without regard to ASCII case, so that a lookup by any
  // spelling needs no upper-cased copy of the name.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
  };
  struct SameNameAs {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };

  struct AggregateDef {
    std::string name;
    AggregateKind kind;
    std::string over;
  };

  FieldDefList field_defs_;
  std::vector<AggregateDef> aggregate_defs_;
  std::vector<Variant> aggregate_values_;  // one per aggregate field, while open
  int record_field_count_ = 0;             // fields kept in the records: those before the aggregates
  FieldList fields_;
  std::unordered_map<std::string, int, NameHash, SameNameAs> field_index_;  // upper-case name -> index
  // Names looked up before, by where their characters lie: code asks for the same columns
  // row after row with the same literal or string, so the slot of that address usually
  // holds the field, confirmed by comparing the name as written. Never trusted without that
  // comparison, so a stale slot (fields rebuilt, an address reused) only costs a miss.
  struct RecentName {
    const char* data = nullptr;
    int index = -1;
  };
  static constexpr std::size_t kRecentNames = 64;
  mutable std::array<RecentName, kRecentNames> recent_names_{};
  internal::RecordStore records_;  // every record of rows_, deleted_ and snapshot_
  std::vector<Row> rows_;
  std::vector<Row> deleted_;                    // cached deletions, in order
  std::optional<std::vector<Row>> snapshot_;    // records before the first pending change
  DatasetState state_ = DatasetState::kInactive;
  int current_ = -1;
  bool bof_ = true;
  bool eof_ = true;
  std::vector<Variant> buffer_;  // record being edited or inserted
  int insert_position_ = 0;
  int return_position_ = -1;  // where Cancel of an insert goes back to
  bool modified_ = false;
  bool cached_updates_ = false;
  UpdateSql* update_object_ = nullptr;
};

}  // namespace platform::db
