// Datasets: records in memory, the cursor, editing and cached updates.
#include "platform/db/dataset.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/db/connection.h"
#include "platform/db/internal/names.h"
#include "platform/db/update_sql.h"
#include "platform/sys/errors.h"
#include "platform/sys/utf8.h"

namespace platform::db {
namespace {

// Keeps records in memory with a cursor over them; edits go into a separate buffer that Post
// writes back. Open fills the fields and rows through OpenCursor, then appends aggregate fields
// whose values sit outside the records. Reads go through CurrentValue, which picks the aggregate
// value, the edit buffer or the current row. Cursor moves, Append, Insert and ApplyUpdates pass
// through CheckBrowseMode first, which posts or drops an open edit. With cached updates on,
// changes gather as a snapshot, a status per row and a list of deleted rows until ApplyUpdates or
// CancelUpdates settles them.
bool TextMatches(const std::string& value, const std::string& key, LocateOptions options) {
  if (options.partial_key ? value.size() < key.size() : value.size() != key.size()) return false;
  // The length check above keeps this view inside the value. With a partial key "ab" and the value
  // "abc", just "ab" is compared.
  const std::string_view compared(value.data(), key.size());
  return options.case_insensitive ? internal::SameName(compared, key) : compared == key;
}

}  // namespace

Dataset::Dataset() = default;
Dataset::~Dataset() = default;

// ---- opening and closing -------------------------------------------------------------

void Dataset::InitFields(const std::vector<FieldDef>& defs) {
  fields_.fields_.clear();
  field_index_.clear();
  for (const FieldDef& def : defs) {
    const int index = fields_.Count();
    fields_.fields_.push_back(std::make_unique<Field>(*this, index, def));
    // emplace leaves an existing entry alone, so when two fields share a name, lookups by name
    // find the first.
    field_index_.emplace(internal::UpperAscii(def.name), index);
  }
  // Fixes the border between record fields and aggregates. IsAggregate relies on it, so this must
  // run before any aggregate field is appended.
  record_field_count_ = fields_.Count();
}

void Dataset::AddAggregateField(std::string name, AggregateKind kind, std::string over) {
  if (Active()) throw DatabaseError("Cannot perform this operation on an open dataset");
  aggregate_defs_.push_back(AggregateDef{std::move(name), kind, std::move(over)});
}

bool Dataset::IsAggregateField(std::string_view name) const {
  return std::any_of(aggregate_defs_.begin(), aggregate_defs_.end(),
                     [name](const AggregateDef& def) { return internal::SameName(def.name, name); });
}

// Needs both the fields and the rows in place, so Open calls it after OpenCursor. Values are
// computed once here and are not refreshed by later edits.
void Dataset::AddAggregateFields() {
  aggregate_values_.clear();
  for (const AggregateDef& def : aggregate_defs_) {
    Variant value;
    FieldType type = FieldType::kInteger;
    if (def.kind == AggregateKind::kCount) {
      value = Variant(static_cast<std::int64_t>(rows_.size()));
    } else {
      const Field* over = FindField(def.over);
      // Aggregates added earlier in this loop can already be found by name, but they have no slot
      // in the records and so cannot be summed.
      if (over == nullptr || IsAggregate(over->Index())) throw DatabaseError("Field '" + def.over + "' not found");
      std::int64_t whole = 0;
      double real = 0;
      bool any = false;
      bool floating = false;
      for (const Row& row : rows_) {
        const Variant v = row.values.Value(over->Index());
        if (v.IsNull()) continue;
        any = true;
        if (!floating && v.type() == Variant::Type::kInteger) {
          whole += v.AsInteger();
          continue;
        }
        // The first non-integer carries the integer total over: 1, 2, 0.5 gives whole = 3, then
        // real = 3.0 and finally 3.5. From then on integers are added as floats too.
        if (!floating) {
          floating = true;
          real = static_cast<double>(whole);
        }
        real += v.AsFloat();
      }
      type = floating || over->DataType() == FieldType::kFloat ? FieldType::kFloat : FieldType::kInteger;
      // With no rows, or nothing but nulls, the value stays null rather than 0.
      if (any) value = floating ? Variant(real) : Variant(whole);
    }
    const int index = fields_.Count();
    fields_.fields_.push_back(std::make_unique<Field>(*this, index, FieldDef{def.name, type, 0}));
    field_index_.emplace(internal::UpperAscii(def.name), index);
    // Pushed in the same order as the fields, so CurrentValue can find a value by subtracting
    // record_field_count_ from the field index.
    aggregate_values_.push_back(std::move(value));
  }
}

void Dataset::AddLoadedRow(const internal::RecordBuilder& values) { rows_.push_back(Row{records_.Store(values), {}, {}}); }

void Dataset::OpenCursor() {
  if (field_defs_.Empty()) throw DatabaseError("The dataset has no field definitions");
  InitFields(std::vector<FieldDef>(field_defs_.begin(), field_defs_.end()));
}

void Dataset::CreateDataset() {
  if (Active()) throw DatabaseError("Cannot perform this operation on an open dataset");
  // The qualified name bypasses the virtual call, so a derived dataset's own OpenCursor does not
  // run here.
  Dataset::OpenCursor();
  state_ = DatasetState::kBrowse;
  MoveTo(-1);
}

void Dataset::Open() {
  if (Active()) return;
  try {
    OpenCursor();
    AddAggregateFields();
  } catch (...) {
    // Nothing half-opened stays behind; the failure itself goes on to the caller.
    rows_.clear();
    records_.Clear();
    fields_.fields_.clear();
    field_index_.clear();
    aggregate_values_.clear();
    throw;
  }
  // The state changes only after loading succeeded, so a throw above leaves the dataset inactive.
  state_ = DatasetState::kBrowse;
  MoveTo(rows_.empty() ? -1 : 0);
  // MoveTo clears both flags when there are rows, so Bof has to be set after it.
  bof_ = true;
}

void Dataset::Close() {
  if (!Active()) return;
  state_ = DatasetState::kInactive;
  buffer_.clear();
  rows_.clear();
  deleted_.clear();
  snapshot_.reset();
  // The rows, deletions and snapshot all refer to records in this store, so they are dropped
  // before it is emptied.
  records_.Clear();
  fields_.fields_.clear();
  field_index_.clear();
  aggregate_values_.clear();
  current_ = -1;
  bof_ = eof_ = true;
  // Runs last: an override finds the dataset already inactive, without records or fields.
  CloseCursor();
}

// ---- fields --------------------------------------------------------------------------

// Clearing bit 5 of every byte folds the case of a..z and changes other bytes the same
// way whatever their case, so that names equal but for case hash alike. The name is taken
// eight bytes at a time, as a lookup per field read makes the hash a cost of its own.
std::size_t Dataset::NameHash::operator()(std::string_view name) const {
  // For example 'a' (0x61) and 'A' (0x41) both become 0x41. Unrelated characters such as '{' and
  // '[' fold together as well; that costs a collision, which SameNameAs resolves.
  constexpr std::uint64_t kFoldCase = 0xDFDFDFDFDFDFDFDFull;
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  const auto mix = [](std::uint64_t hash, std::uint64_t bytes) {
    hash = (hash ^ (bytes & kFoldCase)) * kMultiplier;
    // Multiplication carries differences upward only; folding the high half down lets the later
    // bytes of a word affect the low bits too.
    return hash ^ (hash >> 32);
  };
  std::uint64_t hash = name.size();
  while (name.size() >= 8) {
    std::uint64_t word;
    std::memcpy(&word, name.data(), 8);
    hash = mix(hash, word);
    name.remove_prefix(8);
  }
  // The last 0 to 7 bytes are padded with zeros. An 11-byte name is mixed as one full word and
  // then 3 bytes.
  std::uint64_t rest = 0;
  if (!name.empty()) std::memcpy(&rest, name.data(), name.size());
  return static_cast<std::size_t>(mix(hash, rest));
}

bool Dataset::SameNameAs::operator()(std::string_view a, std::string_view b) const {
  return a == b || internal::SameName(a, b);  // names are mostly written as declared
}

Field* Dataset::FindField(std::string_view name) const {
  // The slot comes from the address alone: 0x1008 >> 3 is 513, and 513 % 64 is slot 1, which
  // 0x1208 shares; the later one replaces the earlier. The method is const but writes this cache,
  // so even plain lookups must not run concurrently on one dataset.
  RecentName& recent = recent_names_[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % kRecentNames];
  // The range check comes before the index is used, as a remembered index may date from an earlier
  // Open with more fields.
  if (recent.data == name.data() && recent.index >= 0 && recent.index < fields_.Count()) {
    Field& field = fields_[recent.index];
    if (field.FieldName() == name) return &field;
  }
  const auto found = field_index_.find(name);
  if (found == field_index_.end()) return nullptr;
  Field& field = fields_[found->second];
  // Only a name written as the field's own is remembered: the check above compares exactly.
  if (field.FieldName() == name) recent = RecentName{name.data(), found->second};
  return &field;
}

Field& Dataset::FieldByName(std::string_view name) const {
  if (Field* field = FindField(name)) return *field;
  throw DatabaseError("Field '" + std::string(name) + "' not found");
}

sys::VariantView Dataset::CurrentValue(int index) const {
  // Must come before the buffer and row are read, since neither has a slot for aggregates. With 3
  // record fields, index 4 reads aggregate_values_[1].
  if (IsAggregate(index)) return aggregate_values_[static_cast<std::size_t>(index - record_field_count_)].View();
  if (state_ == DatasetState::kEdit || state_ == DatasetState::kInsert) {
    return buffer_[static_cast<std::size_t>(index)].View();
  }
  if (current_ < 0) return {};
  return rows_[static_cast<std::size_t>(current_)].values.View(index);
}

// Gives the value before the pending change. During an edit it reads the stored row, not the
// buffer; for a record being inserted, or inserted and still pending, it gives null, aggregates
// aside.
Variant Dataset::OriginalValue(int index) const {
  if (IsAggregate(index)) return Variant(CurrentValue(index));
  if (state_ != DatasetState::kInsert && current_ >= 0) {
    const Row& row = rows_[static_cast<std::size_t>(current_)];
    if (!row.original.Empty()) return row.original.Value(index);
    if (row.status != UpdateStatus::kInserted) return row.values.Value(index);
  }
  return Variant();
}

void Dataset::SetFieldValue(int index, Variant value) {
  if (state_ != DatasetState::kEdit && state_ != DatasetState::kInsert) {
    throw DatabaseError("Dataset not in edit or insert mode");
  }
  const Field& field = fields_[index];
  if (IsAggregate(index)) throw DatabaseError("Field '" + field.FieldName() + "' cannot be modified");
  Variant& slot = buffer_[static_cast<std::size_t>(index)];
  if (field.DataType() == FieldType::kText && value.type() == Variant::Type::kText &&
      !std::get<std::string_view>(value.View()).empty()) {
    slot = std::move(value);  // what ConvertForField gives for a text, without copying it
  } else {
    // If the conversion throws, the slot keeps its old value and modified_ is not set by this
    // call.
    slot = ConvertForField(value, field.DataType(), field.FieldName());
  }
  // Set even when the new value equals the old one, so CheckBrowseMode will post such an edit.
  modified_ = true;
}

// ---- navigation ----------------------------------------------------------------------

void Dataset::RequireActive() const {
  if (!Active()) throw DatabaseError("Cannot perform this operation on a closed dataset");
}

void Dataset::CheckBrowseMode() {
  RequireActive();
  if (state_ == DatasetState::kEdit || state_ == DatasetState::kInsert) {
    if (modified_) {
      // A mere cursor move can therefore write through the update object, run AfterPost, or throw
      // what Post throws.
      Post();
    } else {
      Cancel();
    }
  }
}

// Does no range check: callers pass a valid index, or -1 for no record. Both flags are reset, so
// First, Last, Open and Delete set theirs afterwards.
void Dataset::MoveTo(int index) {
  current_ = index;
  bof_ = eof_ = rows_.empty();
}

void Dataset::First() {
  CheckBrowseMode();
  MoveTo(rows_.empty() ? -1 : 0);
  bof_ = true;
}

void Dataset::Last() {
  CheckBrowseMode();
  MoveTo(RecordCount() - 1);
  eof_ = true;
}

void Dataset::Next() {
  CheckBrowseMode();
  // Moving past the last record leaves the cursor there and just sets Eof, so a loop until Eof
  // still handles that record. An empty dataset has current_ at -1 and ends here too.
  if (current_ + 1 >= RecordCount()) {
    eof_ = true;
    return;
  }
  MoveTo(current_ + 1);
}

void Dataset::SetRecNo(int recno) {
  CheckBrowseMode();
  // Checked after the open edit is posted, so a record just inserted counts towards the range.
  if (recno < 1 || recno > RecordCount()) {
    throw DatabaseError("Record number " + std::to_string(recno) + " out of range (1.." +
                        std::to_string(RecordCount()) + ")");
  }
  MoveTo(recno - 1);
}

void Dataset::Prior() {
  CheckBrowseMode();
  if (current_ <= 0) {
    bof_ = true;
    return;
  }
  MoveTo(current_ - 1);
}

// True when every field matches its key. The caller must pass as many keys as fields, as keys are
// read by the same position.
bool Dataset::Matches(const Row& row, const std::vector<int>& fields, const std::vector<Variant>& keys,
                      LocateOptions options) const {
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const Variant value = row.values.Value(fields[k]);
    const Variant& key = keys[k];
    if (value.IsNull() || key.IsNull()) {
      if (value.IsNull() != key.IsNull()) return false;
    } else if (value.IsNumber() && key.IsNumber()) {
      if (value.AsFloat() != key.AsFloat()) return false;
    } else if (value.type() == Variant::Type::kDate && key.type() == Variant::Type::kDate) {
      if (value.AsDate() != key.AsDate()) return false;
    } else if (!TextMatches(value.AsText(), key.AsText(), options)) {
      return false;
    }
  }
  return true;
}

bool Dataset::Locate(std::string_view key_fields, const std::vector<Variant>& key_values, LocateOptions options) {
  CheckBrowseMode();
  std::vector<int> fields;
  while (true) {
    const std::size_t end = key_fields.find(';');
    // For "A; B" the first pass takes "A" and the second " B", trimmed to "B". Without a ';' the
    // rest of the string is taken.
    std::string_view name = key_fields.substr(0, end);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    fields.push_back(FieldByName(name).Index());
    if (end == std::string_view::npos) break;
    key_fields.remove_prefix(end + 1);
  }
  if (fields.size() != key_values.size()) {
    throw DatabaseError("Locate: " + std::to_string(fields.size()) + " fields and " +
                        std::to_string(key_values.size()) + " values");
  }
  // Scans from the first record whatever the cursor position, so repeating the same call finds the
  // same record again.
  for (int i = 0; i < RecordCount(); ++i) {
    if (Matches(rows_[static_cast<std::size_t>(i)], fields, key_values, options)) {
      MoveTo(i);
      return true;
    }
  }
  return false;
}

// ---- editing -------------------------------------------------------------------------

void Dataset::StartInsert(int position) {
  buffer_.assign(static_cast<std::size_t>(record_field_count_), Variant());
  insert_position_ = position;
  return_position_ = current_;
  modified_ = false;
  state_ = DatasetState::kInsert;
  // Runs after modified_ is cleared, so default values set by the handler count as changes and the
  // record will be posted, not dropped, on the next move.
  if (AfterInsert) AfterInsert(*this);
}

void Dataset::Append() {
  CheckBrowseMode();
  // The count is taken after CheckBrowseMode, which may itself have added a record.
  StartInsert(RecordCount());
}

void Dataset::Insert() {
  CheckBrowseMode();
  StartInsert(current_ < 0 ? 0 : current_);
}

void Dataset::Edit() {
  RequireActive();
  if (state_ == DatasetState::kEdit || state_ == DatasetState::kInsert) return;
  if (rows_.empty()) {
    Insert();
    return;
  }
  // Edits work on a copy; the stored row stays as it was until Post.
  buffer_ = rows_[static_cast<std::size_t>(current_)].values.Values();
  modified_ = false;
  state_ = DatasetState::kEdit;
}

void Dataset::CutTextsToWidth(std::vector<Variant>& values) const {
  for (const Field& field : fields_) {
    // Aggregates come after all record fields and have no slot in values, so the first one ends
    // the loop.
    if (IsAggregate(field.Index())) break;
    Variant& value = values[static_cast<std::size_t>(field.Index())];
    if (field.DataType() != FieldType::kText || field.Size() <= 0 || value.type() != Variant::Type::kText) continue;
    const std::string_view text = std::get<std::string_view>(value.View());
    // A text has no more characters than bytes: most fit without being counted.
    if (text.size() <= static_cast<std::size_t>(field.Size())) continue;
    // Width counts characters, not bytes: three two-byte characters in a field of size 3 take 6
    // bytes and are kept whole.
    if (sys::CharLength(text) > static_cast<std::size_t>(field.Size())) {
      value = Variant(sys::FirstCharacters(text, static_cast<std::size_t>(field.Size())));
    }
  }
}

void Dataset::RememberBeforeChange() {
  // Must run before rows_ changes. Later changes keep the first copy, whose presence is also what
  // UpdatesPending reports.
  if (!snapshot_) snapshot_ = rows_;
}

void Dataset::ApplyRow(UpdateKind kind, Record values, Record old_values) const {
  update_object_->Apply(kind, [&](std::string_view name) -> Variant {
    // OLD_PRICE yields the old value of PRICE. If there is no field PRICE, the lookup goes on
    // below with the full name, so a field really called OLD_PRICE still works.
    if (name.size() > 4 && internal::SameName(name.substr(0, 4), "OLD_")) {
      if (const Field* field = FindField(name.substr(4)); field != nullptr && !IsAggregate(field->Index())) {
        return old_values.Empty() ? Variant() : old_values.Value(field->Index());
      }
    }
    if (const Field* field = FindField(name); field != nullptr && !IsAggregate(field->Index())) {
      return values.Value(field->Index());
    }
    throw DatabaseError("Parameter '" + std::string(name) + "' names no field of the dataset");
  });
}

void Dataset::Post() {
  RequireActive();
  if (state_ != DatasetState::kEdit && state_ != DatasetState::kInsert) {
    throw DatabaseError("Dataset not in edit or insert mode");
  }
  CutTextsToWidth(buffer_);
  const Record posted = records_.Store(buffer_);
  const bool write_now = !cached_updates_ && update_object_ != nullptr;
  if (state_ == DatasetState::kInsert) {
    // Written before rows_, the buffer or the state change, so a failed statement leaves the
    // record still being inserted.
    if (write_now) ApplyRow(UpdateKind::kInsert, posted, Record());
    if (cached_updates_) RememberBeforeChange();
    const auto position = static_cast<std::ptrdiff_t>(insert_position_);
    rows_.insert(rows_.begin() + position,
                 Row{posted, {}, cached_updates_ ? UpdateStatus::kInserted : UpdateStatus::kUnmodified});
    current_ = insert_position_;
  } else {
    Row& row = rows_[static_cast<std::size_t>(current_)];
    if (write_now) ApplyRow(UpdateKind::kModify, posted, row.values);
    if (cached_updates_) {
      RememberBeforeChange();
      // Only the first change keeps an original: a price going 5, 6, 7 is applied as one change
      // from 5 to 7. A pending insert stays an insert, with the latest values.
      if (row.status == UpdateStatus::kUnmodified) {
        row.original = row.values;
        row.status = UpdateStatus::kModified;
      }
    }
    row.values = posted;
  }
  buffer_.clear();
  state_ = DatasetState::kBrowse;
  bof_ = eof_ = false;
  // Called last, when the dataset is back in browse state, so the handler sees the posted record
  // as current.
  if (AfterPost) AfterPost(*this);
}

void Dataset::Cancel() {
  RequireActive();
  // The insert may have started with no current record; -1 then comes back unchanged.
  if (state_ == DatasetState::kInsert) current_ = std::min(return_position_, RecordCount() - 1);
  if (state_ == DatasetState::kEdit || state_ == DatasetState::kInsert) {
    buffer_.clear();
    state_ = DatasetState::kBrowse;
    bof_ = eof_ = rows_.empty();
  }
}

void Dataset::Delete() {
  RequireActive();
  if (state_ == DatasetState::kInsert) {
    Cancel();
    return;
  }
  if (state_ == DatasetState::kEdit) Cancel();
  if (rows_.empty()) throw DatabaseError("Cannot perform this operation on an empty dataset");
  Row& row = rows_[static_cast<std::size_t>(current_)];
  // Applied before the row is erased, so the record stays if the statement throws.
  if (!cached_updates_ && update_object_ != nullptr) ApplyRow(UpdateKind::kDelete, row.values, row.values);
  if (cached_updates_) {
    RememberBeforeChange();
    // A record inserted and deleted within the same pending changes leaves nothing to apply.
    if (row.status != UpdateStatus::kInserted) {
      // A changed record is deleted by its original values, since its changes have not been
      // applied yet.
      Row deleted{row.original.Empty() ? row.values : row.original, {}, UpdateStatus::kDeleted};
      deleted_.push_back(std::move(deleted));
    }
  }
  const bool was_last = current_ == RecordCount() - 1;
  rows_.erase(rows_.begin() + current_);
  // The index now points at the following record. Of 3 rows, deleting index 1 stays at 1, deleting
  // index 2 goes to 1, and deleting a sole row gives -1.
  MoveTo(std::min(current_, RecordCount() - 1));
  if (was_last) eof_ = true;
}

// ---- cached updates ------------------------------------------------------------------

void Dataset::SetCachedUpdates(bool on) {
  if (!on && UpdatesPending()) throw DatabaseError("Cached updates are pending");
  cached_updates_ = on;
}

UpdateStatus Dataset::CurrentUpdateStatus() const {
  // The record being inserted has no row yet, so its status cannot be read from rows_.
  if (state_ == DatasetState::kInsert) return UpdateStatus::kInserted;
  return current_ < 0 ? UpdateStatus::kUnmodified : rows_[static_cast<std::size_t>(current_)].status;
}

void Dataset::ApplyUpdates() {
  CheckBrowseMode();
  if (!cached_updates_) throw DatabaseError("Cached updates are not enabled");
  if (update_object_ == nullptr) throw DatabaseError("No update object to apply the cached updates");
  if (!UpdatesPending()) return;
  Connection& connection = update_object_->connection();
  std::optional<Transaction> transaction;
  // Inside the caller's transaction nothing is committed here; the pending marks are still cleared
  // below once all statements succeed.
  if (!connection.InTransaction()) transaction.emplace(connection);
  // Running deletions first lets an inserted record reuse the key of a deleted one. The values
  // here are the originals saved by Delete.
  for (const Row& row : deleted_) ApplyRow(UpdateKind::kDelete, row.values, row.values);
  for (const Row& row : rows_) {
    if (row.status == UpdateStatus::kInserted) ApplyRow(UpdateKind::kInsert, row.values, Record());
    if (row.status == UpdateStatus::kModified) ApplyRow(UpdateKind::kModify, row.values, row.original);
  }
  if (transaction) transaction->Commit();
  // Reached only when every statement and the commit succeeded; an exception before this point
  // keeps all changes pending.
  for (Row& row : rows_) {
    row.status = UpdateStatus::kUnmodified;
    row.original = Record();
  }
  deleted_.clear();
  snapshot_.reset();
}

void Dataset::CancelUpdates() {
  RequireActive();
  // Drops the open edit instead of posting it, unlike ApplyUpdates.
  if (state_ == DatasetState::kEdit || state_ == DatasetState::kInsert) Cancel();
  if (!snapshot_) return;
  rows_ = std::move(*snapshot_);
  // An optional still holds a value after its content is moved out, so without the reset
  // UpdatesPending would stay true.
  snapshot_.reset();
  deleted_.clear();
  MoveTo(rows_.empty() ? -1 : 0);
  bof_ = true;
}

}  // namespace platform::db
