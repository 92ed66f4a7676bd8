// The data grid: columns from declarations or fields, the cursor, the selection and cell texts.
#include "platform/ui/db_grid.h"

#include <algorithm>
#include <stdexcept>

#include "platform/sys/date_format.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"

namespace platform::ui {

// Selected rows are kept as record numbers and the column as an index, neither of which means
// anything in another dataset, so both start afresh.
void TDBGrid::SetDataSet(db::Dataset* dataset) {
  dataset_ = dataset;
  selected_rows_.clear();
  selected_index_ = 0;
}

std::vector<TColumn> TDBGrid::ShownColumns() const {
  std::vector<TColumn> shown;
  // One declared column is enough to rule out the dataset's fields: if all declared columns are
  // hidden, the result is empty rather than the field list.
  if (!columns_.empty()) {
    for (const TColumn& column : columns_) {
      if (column.Visible) shown.push_back(column);
    }
    return shown;
  }
  if (dataset_ == nullptr || !dataset_->Active()) return shown;
  for (const db::Field& field : dataset_->Fields()) shown.push_back({field.FieldName(), {}, {}, true});
  return shown;
}

void TDBGrid::SetMultiSelect(bool on) {
  multi_select_ = on;
  if (!on) selected_rows_.clear();
}

void TDBGrid::SetSelectedIndex(int column) {
  if (column < 0 || column >= ColumnCount()) {
    throw std::out_of_range("\"" + Name() + "\" has no column " + std::to_string(column));
  }
  selected_index_ = column;
}

void TDBGrid::SelectNextColumn() {
  const int count = ColumnCount();
  // Moves in a circle: with 3 columns, 0 goes to 1, 1 to 2 and 2 back to 0. An index already past
  // the last column also returns to 0.
  selected_index_ = (count == 0 || selected_index_ + 1 >= count) ? 0 : selected_index_ + 1;
}

db::Field* TDBGrid::SelectedField() const {
  const std::vector<TColumn> shown = ShownColumns();
  // The index is checked again because fewer columns may be shown now than when it was set; it
  // counts shown columns, not fields.
  if (dataset_ == nullptr || !dataset_->Active() || selected_index_ >= static_cast<int>(shown.size())) return nullptr;
  return dataset_->FindField(shown[static_cast<std::size_t>(selected_index_)].FieldName);
}

bool TDBGrid::HasRows() const { return dataset_ != nullptr && dataset_->Active() && !dataset_->IsEmpty(); }

int TDBGrid::Row() const { return HasRows() ? dataset_->RecNo() : 0; }

void TDBGrid::ClickRow(int recno, Shift shift) {
  if (dataset_ == nullptr) throw platform::DatabaseError("\"" + Name() + "\" shows no dataset");
  // The old row must be read before SetRecNo moves the cursor, as it is the other end of a Shift
  // range. From row 5, a Shift click on row 2 adds rows 2 to 5 to whatever was selected; with no
  // old row (0), it acts as a plain click.
  const int from = Row();
  dataset_->SetRecNo(recno);
  if (!multi_select_) return;
  if (shift.ctrl) {
    // erase returns 0 when the row was not selected, and only then is it inserted, so a Ctrl click
    // toggles one row and leaves the others alone.
    if (!selected_rows_.erase(recno)) selected_rows_.insert(recno);
  } else if (shift.shift && from > 0) {
    for (int r = std::min(from, recno); r <= std::max(from, recno); ++r) selected_rows_.insert(r);
  } else {
    // A plain click empties the selection; the clicked row becomes the cursor's row without being
    // added.
    selected_rows_.clear();
  }
}

std::vector<int> TDBGrid::SelectedRows() const {
  std::vector<int> rows;
  const int count = HasRows() ? dataset_->RecordCount() : 0;
  for (int r : selected_rows_) {
    // Numbers beyond the current record count are left out but stay stored. With 2 and 9 selected
    // and 5 records, only 2 is returned; IsRowSelected applies the same limit.
    if (r <= count) rows.push_back(r);
  }
  return rows;
}

bool TDBGrid::IsRowSelected(int recno) const {
  return selected_rows_.contains(recno) && HasRows() && recno <= dataset_->RecordCount();
}

void TDBGrid::SelectAll() {
  if (!multi_select_ || !HasRows()) return;
  for (int r = 1; r <= dataset_->RecordCount(); ++r) selected_rows_.insert(r);
}

void TDBGrid::ClickTitle(int column) {
  const std::vector<TColumn> shown = ShownColumns();
  if (column < 0 || column >= static_cast<int>(shown.size())) {
    throw std::out_of_range("\"" + Name() + "\" has no column " + std::to_string(column));
  }
  if (OnTitleClick) OnTitleClick(shown[static_cast<std::size_t>(column)]);
}

void TDBGrid::DoubleClick() {
  if (OnDblClick) OnDblClick();
}

std::string TDBGrid::CellText(int column) const {
  const std::vector<TColumn> shown = ShownColumns();
  if (!HasRows() || column < 0 || column >= static_cast<int>(shown.size())) return {};
  const TColumn& col = shown[static_cast<std::size_t>(column)];
  const db::Field* found = dataset_->FindField(col.FieldName);
  if (found == nullptr || found->IsNull()) return {};
  const db::Field& field = *found;
  // A display format applies to integer, float and date fields only; a field of another type falls
  // through to its plain text even when the column has a format.
  if (!col.DisplayFormat.empty()) {
    if (field.DataType() == db::FieldType::kInteger || field.DataType() == db::FieldType::kFloat) {
      return sys::FormatFloat(col.DisplayFormat, field.AsFloat());
    }
    if (field.DataType() == db::FieldType::kDate) return sys::FormatDateTime(col.DisplayFormat, field.AsDateTime());
  }
  return field.AsString();
}

std::vector<std::vector<std::string>> TDBGrid::RowsText() const {
  std::vector<std::vector<std::string>> rows;
  // Reading the rows moves the dataset's own cursor, so it is done only while browsing; in any
  // other state the result is empty, and DisplayText then shows just the titles.
  if (!HasRows() || dataset_->State() != db::DatasetState::kBrowse) return rows;
  const int cursor = dataset_->RecNo();
  const int columns = ColumnCount();
  for (int r = 1; r <= dataset_->RecordCount(); ++r) {
    // CellText reads the current record, so each row has to be made current first. The cursor
    // saved above is put back after the loop.
    dataset_->SetRecNo(r);
    std::vector<std::string> cells;
    for (int c = 0; c < columns; ++c) cells.push_back(CellText(c));
    rows.push_back(std::move(cells));
  }
  dataset_->SetRecNo(cursor);
  return rows;
}

std::string TDBGrid::DisplayText() const {
  std::string text;
  for (const TColumn& column : ShownColumns()) {
    if (!text.empty()) text += " | ";
    text += column.Title.empty() ? column.FieldName : column.Title;
  }
  for (const std::vector<std::string>& row : RowsText()) {
    text += "\n";
    for (std::size_t c = 0; c < row.size(); ++c) text += (c == 0 ? "" : " | ") + row[c];
  }
  return text;
}

void TDBGrid::DefaultKeyDown(Key& key, Shift) {
  if (!HasRows()) return;
  switch (key) {
    case Key::kDown: dataset_->Next(); break;
    case Key::kUp: dataset_->Prior(); break;
    case Key::kHome: dataset_->First(); break;
    case Key::kEnd: dataset_->Last(); break;
    case Key::kRight:
      // Right stops at the last column and Left at the first, unlike SelectNextColumn, which wraps
      // round.
      if (selected_index_ + 1 < ColumnCount()) ++selected_index_;
      break;
    case Key::kLeft:
      if (selected_index_ > 0) --selected_index_;
      break;
    case Key::kSpace:
      // Returning instead of breaking leaves the key unconsumed, so Space is still available to
      // the caller when the grid has no multiple selection.
      if (!multi_select_) return;
      if (!selected_rows_.erase(dataset_->RecNo())) selected_rows_.insert(dataset_->RecNo());
      break;
    default:
      return;
  }
  // Reached for every key handled above, even when nothing could move, such as Left in column 0;
  // the key counts as consumed.
  key = Key::kNone;
}

}  // namespace platform::ui
