// The desktop frontend on a window of every kind of control: what a person does with the
// widgets reaches the model as the model's own actions, and what the model changes
// reaches the widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/sys/datetime.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/menus.h"
#include "platform/ui/progress.h"
#include "tests/desktop/desktop_test_support.h"
#include "tests/support/temp_directory.h"

namespace frontends::qt {
namespace {

namespace ui = platform::ui;
namespace db = platform::db;
namespace sys = platform::sys;
using testing::EnsureQt;
using testing::Q;

// A window holding one control of each kind, with counters of the events the model ran.
class Ficha : public ui::Form {
 public:
  // The controls are members, each built with the form as owner, and the body then arranges them
  // and gives them their starting state. Tests may replace handlers or tab order before the form
  // is shown, since showing it happens later, in Run.
  explicit Ficha(ui::Component* owner)
      : Form(owner, "F_Ficha", "Ficha de teste"),
        ToolBar1(this, "ToolBar1"),
        B_Novo(this, "B_Novo", "&Novo"),
        B_OK(this, "B_OK", "&OK"),
        Panel1(this, "Panel1", "Dados"),
        Label1(this, "Label1", "Nome:"),
        Edit_Nome(this, "Edit_Nome"),
        Label2(this, "Label2", "CNPJ:"),
        Edit_CNPJ(this, "Edit_CNPJ"),
        Label3(this, "Label3", "Vencimento:"),
        Edit_Data(this, "Edit_Data"),
        Label4(this, "Label4", "Parcelas:"),
        Spin_Parcelas(this, "Spin_Parcelas"),
        Label5(this, "Label5", "Observação:"),
        Memo1(this, "Memo1"),
        Label6(this, "Label6", "Banco:"),
        Combo_Banco(this, "Combo_Banco"),
        Check_Ativo(this, "Check_Ativo", "&Ativo"),
        Radio_Pagar(this, "Radio_Pagar", "A &pagar"),
        Radio_Receber(this, "Radio_Receber", "A &receber"),
        DBGrid1(this, "DBGrid1"),
        PopupMenu1(this, "PopupMenu1"),
        Limpar1(PopupMenu1, "Limpar1", "&Limpar", ui::ShortCut(ui::LetterKey('L'), ui::kCtrl)) {
    B_Novo.SetParent(&ToolBar1);
    B_OK.SetParent(&ToolBar1);
    B_OK.SetModalResult(ui::ModalResult::kOk);
    // The captions and edits for name, CNPJ and date move onto the panel. The controls from Label4
    // on keep the place their constructors gave them.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1, &Edit_Nome, &Label2, &Edit_CNPJ, &Label3, &Edit_Data}) {
      c->SetParent(&Panel1);
    }
    Edit_Nome.SetCharCase(ui::CharCase::kUpperCase);
    // Together with the upper-case rule, this turns typed "abcdefg" into "ABCDE": the last two
    // letters are dropped by the model and so do not show in the widget either.
    Edit_Nome.SetMaxLength(5);
    Edit_Nome.SetHint("Nome do fornecedor");
    // The mask's middle part, 0, keeps the punctuation out of the saved text: the widget shows
    // 11.222.333/0001-81 while Text() gives the 14 digits alone. The last part is the character
    // shown for a place not yet filled.
    Edit_CNPJ.SetEditMask("00.000.000/0000-00;0;_");
    // Starting at the lower limit leaves nine steps to the upper one, so twelve presses of Up must
    // run into it.
    Spin_Parcelas.SetLimits(1, 10);
    Spin_Parcelas.SetValue(1);
    Combo_Banco.SetStyle(ui::TComboBox::Style::kDropDownList);
    // No item is chosen here, so the first Down selects item 0 and the second item 1, which makes
    // two changes.
    Combo_Banco.Items() = {"001 Brasil", "237 Bradesco", "341 Itau"};
    Combo_Banco.OnChange = [this] { ++combo_changes; };
    // The handler copies the tick to the name edit's enabled state. From the ticked start below,
    // one click unticks the box and disables the edit.
    Check_Ativo.OnClick = [this] { Edit_Nome.SetEnabled(Check_Ativo.Checked()); };
    Check_Ativo.SetChecked(true);
    // One radio button starts checked so that a click on the other has something to clear.
    Radio_Pagar.SetChecked(true);
    B_Novo.SetOnClick([this] { ++novo_clicks; });
    Limpar1.OnClick = [this] { Memo1.Clear(); };
    SetPopupMenu(&PopupMenu1);

    // The fields have to be defined before CreateDataset, which builds the dataset from them.
    dados.FieldDefs().Add("CODIGO", db::FieldType::kInteger);
    dados.FieldDefs().Add("VALOR", db::FieldType::kFloat);
    dados.FieldDefs().Add("VENCIMENTO", db::FieldType::kDate);
    dados.CreateDataset();
    // Row i holds code i, value 1000.5 * i and day i of December 2026. Row 2 is therefore worth
    // 2001 and row 3 falls due on 03/12/2026, the cells the grid test reads.
    for (int i = 1; i <= 5; ++i) {
      dados.Append();
      dados.FieldByName("CODIGO").SetAsInteger(i);
      dados.FieldByName("VALOR").SetAsFloat(1000.5 * i);
      dados.FieldByName("VENCIMENTO").SetAsDateTime(sys::EncodeDate(2026, 12, i));
      dados.Post();
    }
    // Appending leaves the cursor on the last record, so it goes back to the first before the grid
    // is attached.
    dados.First();
    // The number format is written with a comma for thousands and a point for decimals, but the
    // text comes out with the Brazilian separators: 2001 shows as 2.001,00.
    DBGrid1.Columns() = {{"CODIGO", "Código", "", true},
                         {"VALOR", "Valor", "###,##0.00", true},
                         {"VENCIMENTO", "Vencimento", "dd/mm/yyyy", true}};
    DBGrid1.SetMultiSelect(true);
    DBGrid1.SetRowSelect(true);
    DBGrid1.SetDataSet(&dados);
    DBGrid1.OnTitleClick = [this](const ui::TColumn& column) { titles.push_back(column.Title); };
    // Row() counts from 1, so 0 in double_clicked_row means that no double click has arrived.
    DBGrid1.OnDblClick = [this] { double_clicked_row = DBGrid1.Row(); };
  }
  // Members are destroyed in reverse order of declaration, so dados goes before DBGrid1. Detaching
  // it here keeps the grid from holding a pointer to a dataset that no longer exists.
  ~Ficha() override { DBGrid1.SetDataSet(nullptr); }

  ui::TToolBar ToolBar1;
  ui::TSpeedButton B_Novo;
  ui::TButton B_OK;
  ui::TPanel Panel1;
  ui::TLabel Label1;
  ui::TEdit Edit_Nome;
  ui::TLabel Label2;
  ui::TMaskEdit Edit_CNPJ;
  ui::TLabel Label3;
  ui::TDateEdit Edit_Data;
  ui::TLabel Label4;
  ui::TSpinEdit Spin_Parcelas;
  ui::TLabel Label5;
  ui::TMemo Memo1;
  ui::TLabel Label6;
  ui::TComboBox Combo_Banco;
  ui::TCheckBox Check_Ativo;
  ui::TRadioButton Radio_Pagar;
  ui::TRadioButton Radio_Receber;
  ui::TDBGrid DBGrid1;
  ui::TPopupMenu PopupMenu1;
  ui::TMenuItem Limpar1;
  db::Dataset dados;

  // The handlers set in the constructor write these fields and the tests read them. A test that
  // sets its own OnClick on B_Novo replaces the one that counts, and novo_clicks then stays at 0.
  int combo_changes = 0;
  int novo_clicks = 0;
  int double_clicked_row = 0;
  std::vector<std::string> titles;
};

// Each test gets its own frontend, application and form. The test sets up the model, calls Run to
// work in the window, and checks the model and the widgets against each other.
class QtFrontendTest : public ::testing::Test {
 protected:
  // Qt needs its application object before the first widget is created, so this runs once ahead of
  // the suite's tests.
  static void SetUpTestSuite() { EnsureQt(); }

  // Shows the window modally; `clerk` works in it once it is on screen.
  ui::ModalResult Run(const std::function<void(FormWindow&)>& clerk) {
    // The clerk runs inside the ShowModal call below, while the window is open. Run takes over
    // OnWindowShown, so a test that needs its own handler must set it again afterwards.
    frontend_.OnWindowShown = [&](FormWindow& window) {
      window.activateWindow();
      // Keyboard focus belongs to the active window, so the hasFocus checks depend on this wait. A
      // timeout is recorded as a failure, but the clerk still runs and the window still gets
      // closed.
      EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 2000));
      clerk(window);
      if (window.isVisible()) window.close();  // a clerk who forgot to close it must not hang the test
    };
    return ficha_.ShowModal();
  }

  template <class W>
  W* Widget(FormWindow& window, const char* name) {
    // A name that is not there and a widget of another class both give null here, and the failure
    // message tells which control of which form was asked for.
    auto* w = qobject_cast<W*>(window.WidgetNamed(name));
    EXPECT_NE(w, nullptr) << name << " in " << window.form().Name();
    return w;
  }

  // The new application becomes the current one while previous_ is initialised, which comes after
  // app_ and before ficha_. The form is therefore built with app_ already current.
  QtFrontendTest() : previous_(ui::SetApplication(&app_)) {}
  // The body runs before the members are destroyed, so the former application is current again by
  // the time ficha_ and app_ go.
  ~QtFrontendTest() override { ui::SetApplication(previous_); }

  // The order of these members matters: app_ takes a reference to frontend_, and ficha_ has app_
  // as its owner, so each must be built after the one it uses and destroyed before it.
  QtFrontend frontend_;
  ui::Application app_{frontend_};
  ui::Application* previous_;
  Ficha ficha_{&app_};
};

TEST_F(QtFrontendTest, RendersEveryControlAndEndsWithTheButtonsModalResult) {
  const ui::ModalResult result = Run([&](FormWindow& window) {
    testing::ExpectRendersEveryControl(window);
    testing::SaveScreenshot(window, "controles");
    // The first control of the tab order that takes the focus has it, on screen too: the
    // tool bar's OK (its speed button cannot hold the focus).
    EXPECT_EQ(ficha_.ActiveControl(), &ficha_.B_OK);
    EXPECT_TRUE(Widget<QPushButton>(window, "B_OK")->hasFocus());
    QTest::mouseClick(Widget<QPushButton>(window, "B_OK"), Qt::LeftButton);
  });
  // The value comes from SetModalResult on B_OK: pressing the button ends ShowModal with it,
  // without any click handler.
  EXPECT_EQ(result, ui::ModalResult::kOk);
}

TEST_F(QtFrontendTest, TypingGoesThroughTheEditsRulesAndBackToTheWidget) {
  Run([&](FormWindow& window) {
    auto* nome = Widget<QLineEdit>(window, "Edit_Nome");
    QTest::keyClicks(nome, "abcdefg");
    EXPECT_EQ(ficha_.Edit_Nome.Text(), "ABCDE");  // upper case, at most five characters
    EXPECT_EQ(nome->text(), "ABCDE");

    auto* cnpj = Widget<QLineEdit>(window, "Edit_CNPJ");
    cnpj->setFocus();
    // The masked text already fills the line, so the cursor is put at its start for the first
    // digit to land in the first blank.
    cnpj->setCursorPosition(0);
    QTest::keyClicks(cnpj, "11222333000181");
    EXPECT_EQ(ficha_.Edit_CNPJ.Text(), "11222333000181");  // the literals are not saved
    EXPECT_EQ(cnpj->text(), "11.222.333/0001-81");

    auto* data = Widget<QLineEdit>(window, "Edit_Data");
    data->setFocus();
    data->setCursorPosition(0);
    // Four digits fill day and month, and the cursor steps over the slash between them. The year's
    // places stay blank until the next keys.
    QTest::keyClicks(data, "1512");
    EXPECT_EQ(data->text(), "15/12/____");
    QTest::keyClicks(data, "2026");
    // An ASSERT leaves just the clerk's lambda, after which Run closes the window. It stands here
    // because the next line dereferences the date.
    ASSERT_TRUE(ficha_.Edit_Data.Date().has_value());
    EXPECT_EQ(*ficha_.Edit_Data.Date(), sys::EncodeDate(2026, 12, 15));

    auto* memo = Widget<QPlainTextEdit>(window, "Memo1");
    memo->setFocus();
    QTest::keyClicks(memo, "linha 1");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "linha 2");
    EXPECT_EQ(ficha_.Memo1.Lines(), (std::vector<std::string>{"linha 1", "linha 2"}));

    // A menu shortcut reaches the model's menu, which empties the memo on screen too.
    QTest::keyClick(memo, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(ficha_.Memo1.Lines().empty());
    EXPECT_TRUE(memo->toPlainText().isEmpty());
  });
}

TEST_F(QtFrontendTest, SpinComboCheckAndRadioFollowTheModel) {
  Run([&](FormWindow& window) {
    auto* spin = Widget<QSpinBox>(window, "Spin_Parcelas");
    spin->setFocus();
    // From 1, twelve steps would reach 13 without the limit.
    for (int i = 0; i < 12; ++i) QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(ficha_.Spin_Parcelas.Value(), 10);  // kept within the limits
    EXPECT_EQ(spin->value(), 10);

    auto* combo = Widget<QComboBox>(window, "Combo_Banco");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(ficha_.Combo_Banco.ItemIndex(), 1);
    EXPECT_EQ(ficha_.combo_changes, 2);
    EXPECT_EQ(combo->currentText(), "237 Bradesco");

    // The check box's handler disables the name edit: the model's change reaches the widget.
    // (clicked on the box itself, at the left: the widget may be wider than box and caption)
    auto* ativo = Widget<QCheckBox>(window, "Check_Ativo");
    QTest::mouseClick(ativo, Qt::LeftButton, {}, QPoint(6, ativo->height() / 2));
    EXPECT_FALSE(ficha_.Check_Ativo.Checked());
    // The click travels from the widget to the model's Checked, on to the OnClick handler that
    // disables the edit in the model, and from there back to the edit's widget.
    EXPECT_FALSE(Widget<QLineEdit>(window, "Edit_Nome")->isEnabled());

    auto* receber = Widget<QRadioButton>(window, "Radio_Receber");
    QTest::mouseClick(receber, Qt::LeftButton, {}, QPoint(6, receber->height() / 2));
    EXPECT_TRUE(ficha_.Radio_Receber.Checked());
    EXPECT_FALSE(ficha_.Radio_Pagar.Checked());
    // The button that was not clicked is checked on both sides: the model clears it, and the
    // screen must show that too.
    EXPECT_FALSE(Widget<QRadioButton>(window, "Radio_Pagar")->isChecked());

    // A speed button runs its click without taking the focus.
    ficha_.Radio_Receber.SetFocus();
    QTest::mouseClick(Widget<QToolButton>(window, "B_Novo"), Qt::LeftButton);
    EXPECT_EQ(ficha_.novo_clicks, 1);
    // The focus was put on this radio button just before the click, so finding it there shows that
    // the click did not move it.
    EXPECT_EQ(ficha_.ActiveControl(), &ficha_.Radio_Receber);
  });
}

TEST_F(QtFrontendTest, EnterPressesAButtonOrMovesOnWhereTheWindowPreviewsKeys) {
  Run([&](FormWindow& window) {
    // Preview is switched on from a click while the window is open, so the change has to work on a
    // window already shown. The speed button leaves the focus on B_OK, where Enter is pressed
    // next.
    ficha_.B_Novo.SetOnClick([&] { ficha_.SetKeyPreview(true); });
    // With key preview on, the form sees the key before the focused control does. Setting the key
    // to kNone uses it up, so B_OK does not get the Enter; other keys pass through untouched.
    ficha_.SetOnKeyDown([&](ui::Form& form, ui::Key& key, ui::Shift) {
      if (key != ui::Key::kEnter) return;
      key = ui::Key::kNone;
      form.SelectNext(form.ActiveControl());
    });
    QTest::mouseClick(Widget<QToolButton>(window, "B_Novo"), Qt::LeftButton);
    ASSERT_EQ(ficha_.ActiveControl(), &ficha_.B_OK);
    QTest::keyClick(window.WidgetNamed("B_OK"), Qt::Key_Return);
    EXPECT_EQ(ficha_.ActiveControl(), &ficha_.Edit_Nome);  // the preview moved on; OK was not pressed
    EXPECT_TRUE(window.isVisible());
    ficha_.SetKeyPreview(false);
    // The preview moved the focus to the name edit, so it has to return to B_OK before Enter can
    // press that button. The key handler is still set, but with preview off it does not step in.
    ficha_.B_OK.SetFocus();
    QTest::keyClick(window.WidgetNamed("B_OK"), Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
  });
  EXPECT_EQ(ficha_.ModalResult(), ui::ModalResult::kOk);
}

TEST_F(QtFrontendTest, TabFollowsTheModelsTabOrder) {
  // The grid first, then the memo: the order the model declares, not the screen's.
  ficha_.DBGrid1.SetTabOrder(-2);
  // The lower number comes first, so the grid at -2 precedes the memo at -1, and both precede the
  // rest. This is set before Run because the first focus is given as the window opens.
  ficha_.Memo1.SetTabOrder(-1);
  Run([&](FormWindow& window) {
    EXPECT_EQ(ficha_.ActiveControl(), &ficha_.DBGrid1);
    QTest::keyClick(window.WidgetNamed("DBGrid1"), Qt::Key_Tab);
    EXPECT_EQ(ficha_.ActiveControl(), &ficha_.Memo1);
    EXPECT_TRUE(window.WidgetNamed("Memo1")->hasFocus());
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
    QTest::keyClick(window.WidgetNamed("Memo1"), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(ficha_.ActiveControl(), &ficha_.DBGrid1);
  });
}

// Rows clicked with Ctrl and Shift are the model's selection, shown as the table's.
std::vector<int> TableSelection(QTableWidget& table) {
  std::vector<int> rows;
  // Qt counts rows from 0 and the model from 1, hence the + 1.
  for (const QModelIndex& index : table.selectionModel()->selectedRows()) rows.push_back(index.row() + 1);
  // selectedRows() promises no order, so the rows are sorted to compare equal to the model's
  // ascending list.
  std::sort(rows.begin(), rows.end());
  return rows;
}

TEST_F(QtFrontendTest, GridShowsFormatsCursorAndMultiSelectAndRaisesItsEvents) {
  Run([&](FormWindow& window) {
    auto* table = Widget<QTableWidget>(window, "DBGrid1");
    // The checks below dereference cells by position, and a missing cell would be a null pointer,
    // so a wrong row count ends the clerk here.
    ASSERT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Valor");
    EXPECT_EQ(table->item(1, 1)->text(), "2.001,00");
    EXPECT_EQ(table->item(2, 2)->text(), "03/12/2026");

    // Takes the row as the model counts it, from 1, and clicks the middle of its first cell. The
    // event goes to the viewport, the child widget that receives a table's mouse events.
    const auto click = [&](int row, Qt::KeyboardModifiers mods = {}) {
      QTest::mouseClick(table->viewport(), Qt::LeftButton, mods, table->visualRect(table->model()->index(row - 1, 0)).center());
    };
    click(2);
    EXPECT_EQ(ficha_.DBGrid1.Row(), 2);
    click(4, Qt::ControlModifier);
    // The plain click on row 2 moved the cursor without marking the row, so the first Ctrl click
    // leaves row 4 alone in the selection.
    EXPECT_EQ(ficha_.DBGrid1.SelectedRows(), (std::vector<int>{4}));
    click(2, Qt::ControlModifier);
    // The rows come in ascending order, although 4 was clicked before 2.
    EXPECT_EQ(ficha_.DBGrid1.SelectedRows(), (std::vector<int>{2, 4}));
    EXPECT_EQ(TableSelection(*table), ficha_.DBGrid1.SelectedRows());
    click(5, Qt::ShiftModifier);
    EXPECT_EQ(TableSelection(*table), ficha_.DBGrid1.SelectedRows());
    EXPECT_TRUE(ficha_.DBGrid1.IsRowSelected(5));
    // The cursor row carries the indicator.
    EXPECT_FALSE(table->verticalHeaderItem(ficha_.DBGrid1.Row() - 1)->text().isEmpty());
    EXPECT_TRUE(table->verticalHeaderItem(0)->text().isEmpty());

    // Keys move the model's cursor; the table follows.
    QTest::keyClick(table, Qt::Key_Home);
    EXPECT_EQ(ficha_.DBGrid1.Row(), 1);
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(ficha_.DBGrid1.Row(), 2);
    // Index 1 in the table is the model's row 2.
    EXPECT_EQ(table->currentIndex().row(), 1);

    // The click lands five pixels inside the left edge of section 2, the third column, on the
    // header's own viewport.
    QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(table->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(ficha_.titles, (std::vector<std::string>{"Vencimento"}));

    // Table index 2 is the model's row 3, the number the handler stores.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(2, 0)).center());
    EXPECT_EQ(ficha_.double_clicked_row, 3);
  });
}

TEST_F(QtFrontendTest, AFailingHandlerGoesToTheApplicationAndTheWindowStaysOpen) {
  std::vector<std::string> handled;
  app_.SetExceptionHandler([&](const std::exception& e) { handled.emplace_back(e.what()); });
  // This replaces the counting handler. The exception has to be caught before it leaves the click,
  // so that it ends in the application's handler and the window goes on working.
  ficha_.B_Novo.SetOnClick([] { throw platform::Error("Falhou a gravação"); });
  const ui::ModalResult result = Run([&](FormWindow& window) {
    QTest::mouseClick(Widget<QToolButton>(window, "B_Novo"), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    // Esc reaches the model, whose form closes with Cancel.
    QTest::keyClick(window.WidgetNamed("Edit_Nome"), Qt::Key_Escape);
  });
  // Exactly one message: closing with Esc adds none.
  EXPECT_EQ(handled, (std::vector<std::string>{"Falhou a gravação"}));
  EXPECT_EQ(result, ui::ModalResult::kCancel);
}

// Message boxes, input boxes and file dialogs answered on screen.
TEST_F(QtFrontendTest, DialogsReturnWhatThePersonAnswered) {
  kelto::testing::TempDirectory dir;
  const std::string file = (dir.path() / "RT151200.RET").string();
  // The temporary stream is closed at the end of this statement, so the file is on disk before the
  // file dialog opens.
  std::ofstream(file) << "x";
  std::vector<QString> texts;
  // One answer serves three kinds of dialog: the casts find which one is on screen, its text is
  // noted in texts, and it is then answered. Another kind is rejected, so it cannot hang the test.
  const std::function<void(QDialog&)> answer = [&](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      texts.push_back(box->text());
      QTest::mouseClick(box->findChild<QAbstractButton*>("No"), Qt::LeftButton);
    } else if (auto* input = qobject_cast<QInputDialog*>(&dialog)) {
      texts.push_back(input->labelText());
      input->setTextValue("042");
      input->accept();
    } else if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
      texts.push_back(files->windowTitle());
      files->selectFile(QString::fromStdString(file));
      // QFileDialog declares accept() protected, while QDialog has it public. Calling through the
      // base makes it reachable, and as the function is virtual the file dialog's own version
      // still runs.
      static_cast<QDialog*>(files)->accept();
    } else {
      dialog.reject();
    }
  };
  frontend_.OnDialogShown = answer;
  EXPECT_FALSE(app_.Confirm("Confirma o envio?"));
  // Asked from a handler, under its hourglass: the box is answered with the arrow, and the
  // hourglass comes back for the rest of the handler.
  frontend_.OnDialogShown = [&](QDialog& dialog) {
    // Qt gives null when no override cursor is set, so the plain arrow is showing while the box
    // waits.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    dialog.reject();
  };
  ficha_.B_Novo.SetOnClick([&] {
    app_.MessageInformation("Gravado");
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
  });
  Run([&](FormWindow& window) { QTest::mouseClick(Widget<QToolButton>(window, "B_Novo"), Qt::LeftButton); });
  // Once the handler has ended, the hourglass must be gone altogether, with none left on Qt's
  // cursor stack.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The recording answer returns for the next two dialogs. The message box in between was not
  // recorded, so texts ends with three entries.
  frontend_.OnDialogShown = answer;
  EXPECT_EQ(app_.InputBox("Remessa", "Número da remessa:", "1"), "042");
  // The filter is a list of label and pattern pairs divided by bars, here *.RET and then
  // everything. The answer is the full path of the chosen file.
  EXPECT_EQ(app_.OpenFileDialog("Arquivo de retorno", "Retorno|*.RET|Todos|*", dir.path().string()), file);
  EXPECT_EQ(texts, (std::vector<QString>{QString::fromUtf8("Confirma o envio?"), QString::fromUtf8("Número da remessa:"),
                                         "Arquivo de retorno"}));

  frontend_.OnDialogShown = [](QDialog& dialog) { dialog.reject(); };
  // A cancelled file dialog gives no value at all, unlike the input box below, which falls back on
  // its proposal.
  EXPECT_EQ(app_.OpenFileDialog("Arquivo de retorno", "", dir.path().string()), std::nullopt);
  EXPECT_EQ(app_.InputBox("Remessa", "Número:", "7"), "7");  // cancelled: the proposal
}

TEST_F(QtFrontendTest, ALongRunShowsItsProgressUntilItEnds) {
  {
    // The inner block sets the length of the run: the window is hidden when progress is destroyed
    // at its end.
    ui::Progress progress("Gerando remessa", 200);
    progress.Step(100);
    ASSERT_NE(frontend_.ProgressWindow(), nullptr);
    EXPECT_TRUE(frontend_.ProgressWindow()->isVisible());
    // 100 steps of 200 put the bar at 500, so its scale runs to 1000 and does not depend on the
    // run's total.
    EXPECT_EQ(frontend_.ProgressWindow()->value(), 500);  // half of the bar
  }
  // The window outlives the run and is merely hidden, so the pointer can still be asked.
  EXPECT_FALSE(frontend_.ProgressWindow()->isVisible());
}

// An edit whose exit refuses an incomplete date keeps the focus, on screen too, until the
// date is whole.
TEST_F(QtFrontendTest, TheFocusStaysWhereTheModelKeepsIt) {
  std::vector<std::string> handled;
  app_.SetExceptionHandler([&](const std::exception& e) { handled.emplace_back(e.what()); });
  // Throwing from OnExit is how the edit refuses to be left: the message goes to the application's
  // handler and the focus stays.
  ficha_.Edit_Data.OnExit = [&] {
    if (!ficha_.Edit_Data.IsMaskComplete()) throw platform::Error("Data inválida");
  };
  Run([&](FormWindow& window) {
    auto* data = Widget<QLineEdit>(window, "Edit_Data");
    auto* nome = Widget<QLineEdit>(window, "Edit_Nome");
    QTest::mouseClick(data, Qt::LeftButton);
    EXPECT_EQ(ficha_.ActiveControl(), &ficha_.Edit_Data);
    // Two digits leave 15/__/____, an incomplete mask, so the click on the name edit must be
    // refused.
    QTest::keyClicks(data, "15");
    QTest::mouseClick(nome, Qt::LeftButton);
    EXPECT_EQ(ficha_.ActiveControl(), &ficha_.Edit_Data);
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(handled, (std::vector<std::string>{"Data inválida"}));
    // Typing goes on where it stopped, after the day, and completes 15/12/2026. The refused exit
    // must not have moved the cursor or cleared the text.
    QTest::keyClicks(data, "122026");
    QTest::mouseClick(nome, Qt::LeftButton);
    EXPECT_EQ(ficha_.ActiveControl(), &ficha_.Edit_Nome);
    EXPECT_TRUE(nome->hasFocus());
    // Still the single message from the first attempt: the second exit raised nothing.
    EXPECT_EQ(handled.size(), 1u);
  });
}

TEST_F(QtFrontendTest, ReportPreviewAndPrinterSetUpShowAndAnswer) {
  QString pages;
  // The same callback serves both dialogs of this test and tells them apart by object name.
  frontend_.OnDialogShown = [&](QDialog& dialog) {
    if (dialog.objectName() == "ReportPreview") {
      // The text is copied out while the dialog is still open, for the check after ShowReport
      // returns.
      pages = dialog.findChild<QPlainTextEdit*>("Pages")->toPlainText();
      dialog.reject();
    } else if (dialog.objectName() == "PrinterSetup") {
      auto* file = dialog.findChild<QRadioButton*>("File");
      QTest::mouseClick(file, Qt::LeftButton, {}, QPoint(6, file->height() / 2));
      QTest::keyClicks(dialog.findChild<QLineEdit*>("FileName"), "boletos.pdf");
      QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
  };
  app_.ShowReport("Boletos", "Página 1\nSacado: ATACADÃO");
  EXPECT_EQ(pages, QString::fromUtf8("Página 1\nSacado: ATACADÃO"));
  // The choice carries both the kind of destination and the name typed, so ticking the file option
  // and filling in its name must both have reached the result.
  EXPECT_EQ(app_.SetupPrinter({"Boletos", 2}), (ui::PrinterChoice{ui::PrinterChoice::Kind::kFile, "boletos.pdf"}));

  frontend_.OnDialogShown = [](QDialog& dialog) { dialog.reject(); };
  EXPECT_EQ(app_.SetupPrinter({"Boletos", 2}), std::nullopt);
  // A printer given beforehand (the host's --impressora) answers without asking.
  frontend_.OnDialogShown = [](QDialog& dialog) {
    // The failure is recorded and the dialog still rejected, so that an unexpected question fails
    // the test without blocking it.
    ADD_FAILURE() << "asked anyway";
    dialog.reject();
  };
  frontend_.SetPrinter(ui::PrinterChoice{ui::PrinterChoice::Kind::kQueue, "matricial"});
  EXPECT_EQ(app_.SetupPrinter({"Boletos", 2}), (ui::PrinterChoice{ui::PrinterChoice::Kind::kQueue, "matricial"}));
}

// A window shown without waiting follows its form: closed by code, or freed, it goes.
TEST_F(QtFrontendTest, AWindowShownWithoutWaitingGoesWithItsForm) {
  FormWindow* shown = nullptr;
  // Show returns without waiting, so the handler just keeps the window's address and the test
  // works on it afterwards.
  frontend_.OnWindowShown = [&](FormWindow& window) { shown = &window; };
  auto aviso = std::make_unique<ui::Form>(nullptr, "F_Aviso", "Aviso");
  ui::TLabel texto(aviso.get(), "Label1", "Processando...");
  // The unique_ptr is moved into the call and is empty afterwards. The returned reference is the
  // test's way to the form from here on.
  ui::Form& form = app_.Show(std::move(aviso));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->windowTitle(), "Aviso");
  // A click in another window changes this one: the change reaches the screen.
  ficha_.B_Novo.SetOnClick([&] { texto.SetCaption("Pronto"); });
  // Run puts its own handler in OnWindowShown, so shown still points to the notice's window while
  // the other one opens and closes.
  Run([&](FormWindow& window) { QTest::mouseClick(Widget<QToolButton>(window, "B_Novo"), Qt::LeftButton); });
  EXPECT_EQ(qobject_cast<QLabel*>(shown->WidgetNamed("Label1"))->text(), "Pronto");
  form.Close();
  // Close acts on the form, and Refresh then has the window take over the form's state before the
  // check.
  shown->Refresh();
  EXPECT_FALSE(shown->isVisible());

  // The pointer is cleared so that the ASSERT below proves a window was announced for this second
  // Show, and the handler is set again because Run replaced it.
  shown = nullptr;
  frontend_.OnWindowShown = [&](FormWindow& window) { shown = &window; };
  form.Show();
  ASSERT_NE(shown, nullptr);
  FormWindow* second = shown;
  EXPECT_TRUE(second->isVisible());
  delete &form;  // freed while on screen: the window notices and goes without touching it
  second->Refresh();
  EXPECT_FALSE(second->isVisible());
}

}  // namespace
}  // namespace frontends::qt
