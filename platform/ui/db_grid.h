// The data grid: the records of a dataset shown as rows and its fields as columns, with a
// cursor row (the dataset's current record), a selected column, optional multi-select of
// rows, and the events of a column title click and a double click.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/ui/control.h"

namespace platform::ui {

// A column of a grid: the field it shows, its title and how it shows numbers and dates.
struct TColumn {
  std::string FieldName;
  std::string Title;          // empty: the field's name
  std::string DisplayFormat;  // a FormatFloat mask for numbers, a FormatDateTime pattern for dates
  bool Visible = true;
};

// Not thread-safe. The dataset is borrowed: it must outlive the grid's use of it. Rows are
// counted from 1, like the dataset's record numbers; columns from 0.
class TDBGrid : public Control {
 public:
  using TitleClickEvent = std::function<void(const TColumn& column)>;

  using Control::Control;

  db::Dataset* DataSet() const { return dataset_; }
  // Binds the grid to `dataset` (null for none); the selection is cleared.
  void SetDataSet(db::Dataset* dataset);

  // The declared columns. With none declared the grid shows one column per field of its
  // open dataset, titled with the field's name.
  std::vector<TColumn>& Columns() { return columns_; }
  // The columns shown now: the visible declared ones, or the fields' columns.
  std::vector<TColumn> ShownColumns() const;
  int ColumnCount() const { return static_cast<int>(ShownColumns().size()); }

  // Whole rows are highlighted instead of one cell.
  bool RowSelect() const { return row_select_; }
  void SetRowSelect(bool on) { row_select_ = on; }
  // Several rows may be selected (Ctrl+click, Shift+click, SelectAll).
  bool MultiSelect() const { return multi_select_; }
  void SetMultiSelect(bool on);

  // The selected column, from 0.
  int SelectedIndex() const { return selected_index_; }
  // Throws std::out_of_range outside 0..ColumnCount()-1.
  void SetSelectedIndex(int column);
  // The next column, or the first after the last.
  void SelectNextColumn();
  // The dataset's field under the selected column; null without an open dataset or field.
  db::Field* SelectedField() const;

  // The cursor row: the dataset's current record number (0 without records).
  int Row() const;
  // A person clicking row `recno`: the cursor moves there. With multi-select, a plain click
  // clears the selection, Ctrl+click adds or removes the row, Shift+click selects every row
  // from the cursor's to this one. Throws DatabaseError for a row that does not exist.
  void ClickRow(int recno, Shift shift = {});
  // The selected rows in increasing order (those still within the dataset).
  std::vector<int> SelectedRows() const;
  bool IsRowSelected(int recno) const;
  // Selects every row (only with multi-select) and clears the selection.
  void SelectAll();
  void ClearSelection() { selected_rows_.clear(); }

  // A person clicking the title of column `column`: runs OnTitleClick with it. Throws
  // std::out_of_range for a column that is not shown.
  void ClickTitle(int column);
  // A person double-clicking the cursor row: runs OnDblClick.
  void DoubleClick();

  // The text of shown column `column` on the current record: a number through the column's
  // FormatFloat mask, a date through its FormatDateTime pattern, else the field's AsString;
  // "" for null, for a field the dataset lacks, and without a record.
  std::string CellText(int column) const;
  // Every row's cell texts, top to bottom; the cursor is put back where it was. Empty
  // without an open dataset or while it is being edited.
  std::vector<std::vector<std::string>> RowsText() const;

  std::string DisplayText() const override;

  TitleClickEvent OnTitleClick;
  Event OnDblClick;

 protected:
  // Up and Down move the cursor, Home and End to the first and last row, Left and Right
  // change the selected column; Space adds or removes the cursor row with multi-select.
  void DefaultKeyDown(Key& key, Shift shift) override;

 private:
  bool HasRows() const;

  db::Dataset* dataset_ = nullptr;
  std::vector<TColumn> columns_;
  bool row_select_ = false;
  bool multi_select_ = false;
  int selected_index_ = 0;
  std::set<int> selected_rows_;
};

}  // namespace platform::ui
