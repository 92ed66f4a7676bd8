// The data grid over a dataset: columns from the fields or declared with titles and
// display formats, the cursor and the selected column, multi-select, and the events.
#include "platform/ui/db_grid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "platform/ui/form.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Three suppliers with a code, a name, an amount and a due date, in a grid of a window.
class GridTest : public ::testing::Test {
 protected:
  GridTest() {
    dados_.FieldDefs().Add("CODIGO", db::FieldType::kInteger);
    dados_.FieldDefs().Add("NOME", db::FieldType::kText, 40);
    dados_.FieldDefs().Add("VALOR", db::FieldType::kFloat);
    dados_.FieldDefs().Add("VENCIMENTO", db::FieldType::kDate);
    dados_.CreateDataset();
    Add(1, "Ana", 1234.5, sys::EncodeDate(2025, 3, 10));
    Add(2, "Bruno", 0.1, sys::EncodeDate(2025, 4, 1));
    Add(3, "Carla", 99, sys::EncodeDate(2025, 12, 31));
    dados_.First();
    grade_.SetDataSet(&dados_);
  }

  void Add(int codigo, const char* nome, double valor, sys::DateTime vencimento) {
    dados_.Append();
    dados_.FieldByName("CODIGO").SetAsInteger(codigo);
    dados_.FieldByName("NOME").SetAsString(nome);
    dados_.FieldByName("VALOR").SetAsFloat(valor);
    dados_.FieldByName("VENCIMENTO").SetAsDateTime(vencimento);
    dados_.Post();
  }

  db::Dataset dados_;
  Form janela_{nullptr, "F_Grade"};
  TDBGrid grade_{&janela_, "DBGrid1"};
};

TEST_F(GridTest, ColumnsComeFromTheFieldsUnlessDeclaredAndCellsFollowTheirFormats) {
  ASSERT_EQ(grade_.ColumnCount(), 4);
  EXPECT_EQ(grade_.ShownColumns()[1].FieldName, "NOME");
  EXPECT_EQ(grade_.CellText(2), "1234,5");

  grade_.Columns() = {{"NOME", "Fornecedor", {}, true},
                      {"VALOR", "Valor", "###,##0.00", true},
                      {"CODIGO", "Código", {}, false},
                      {"VENCIMENTO", "Vencimento", "dd/mm/yy", true},
                      {"AUSENTE", "Sem campo", {}, true}};
  EXPECT_EQ(grade_.ColumnCount(), 4);  // the hidden column is not shown
  EXPECT_THAT(grade_.RowsText(), ElementsAre(ElementsAre("Ana", "1.234,50", "10/03/25", ""),
                                             ElementsAre("Bruno", "0,10", "01/04/25", ""),
                                             ElementsAre("Carla", "99,00", "31/12/25", "")));
  EXPECT_EQ(dados_.RecNo(), 1);  // reading every row put the cursor back
}

TEST_F(GridTest, TheSelectedColumnWrapsAfterTheLastAndNamesItsField) {
  grade_.SetSelectedIndex(3);
  EXPECT_EQ(grade_.SelectedField()->FieldName(), "VENCIMENTO");
  grade_.SelectNextColumn();
  EXPECT_EQ(grade_.SelectedIndex(), 0);
  EXPECT_EQ(grade_.SelectedField()->FieldName(), "CODIGO");
  EXPECT_THROW(grade_.SetSelectedIndex(4), std::out_of_range);
}

TEST_F(GridTest, MultiSelectByCtrlShiftAndAllWhilePlainClicksOnlyMoveTheCursor) {
  grade_.ClickRow(2, kCtrl);  // without multi-select: only the cursor moves
  EXPECT_EQ(grade_.Row(), 2);
  EXPECT_THAT(grade_.SelectedRows(), IsEmpty());

  grade_.SetMultiSelect(true);
  grade_.ClickRow(1, kCtrl);
  grade_.ClickRow(3, kCtrl);
  EXPECT_THAT(grade_.SelectedRows(), ElementsAre(1, 3));
  grade_.ClickRow(3, kCtrl);  // a second Ctrl+click takes it out
  EXPECT_THAT(grade_.SelectedRows(), ElementsAre(1));
  grade_.ClickRow(1, {.shift = true});  // from the cursor (3) up to 1
  EXPECT_THAT(grade_.SelectedRows(), ElementsAre(1, 2, 3));
  grade_.ClickRow(2);
  EXPECT_THAT(grade_.SelectedRows(), IsEmpty());
  grade_.SelectAll();
  EXPECT_THAT(grade_.SelectedRows(), ElementsAre(1, 2, 3));

  // Rows beyond the dataset's end are no longer selected.
  dados_.Last();
  dados_.Delete();
  EXPECT_THAT(grade_.SelectedRows(), ElementsAre(1, 2));
  EXPECT_THROW(grade_.ClickRow(7), platform::DatabaseError);
}

TEST_F(GridTest, KeysMoveTheCursorAndEventsReachTheWindow) {
  grade_.SetFocus();
  janela_.PressKey(Key::kDown);
  janela_.PressKey(Key::kDown);
  janela_.PressKey(Key::kDown);  // stays on the last
  EXPECT_EQ(grade_.Row(), 3);
  janela_.PressKey(Key::kHome);
  EXPECT_EQ(grade_.Row(), 1);
  janela_.PressKey(Key::kRight);
  EXPECT_EQ(grade_.SelectedIndex(), 1);

  std::vector<std::string> log;
  grade_.OnTitleClick = [&](const TColumn& coluna) { log.push_back("title " + coluna.FieldName); };
  grade_.OnDblClick = [&] { log.push_back("double click on " + dados_.FieldByName("NOME").AsString()); };
  grade_.ClickTitle(1);
  grade_.ClickRow(2);
  grade_.DoubleClick();
  EXPECT_THAT(log, ElementsAre("title NOME", "double click on Bruno"));
  EXPECT_THROW(grade_.ClickTitle(4), std::out_of_range);
}

}  // namespace
}  // namespace platform::ui
