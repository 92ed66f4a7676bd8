// The window bases: Enter as "next field" (a grid's next column, the first after the
// last; a memo keeping it where the base says), Esc through Sair1; TF_Detail_Grid's three
// modes and its refusal without a dataset; TFilter; TF_Print_Form's guard against a
// second click while a report is built.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/sys/errors.h"
#include "platform/ui/db_grid.h"
#include "plugin/forms/detail_grid.h"
#include "plugin/forms/filter.h"
#include "plugin/forms/form_bases.h"
#include "plugin/forms/print_form.h"
#include "tests/plugin/forms/forms_test_support.h"

namespace kelto {
namespace {

using ::testing::ElementsAre;
using platform::ui::Key;
using testing::FormDriver;
using testing::ModalResult;

// Names and amounts in memory, as a workspace's cached list.
class Dados : public platform::db::Dataset {
 public:
  // The fields must be defined before CreateDataset, and the dataset must be created before the
  // first Append.
  Dados() {
    FieldDefs().Add("NOME", platform::db::FieldType::kText, 40);
    FieldDefs().Add("VALOR", platform::db::FieldType::kFloat);
    CreateDataset();
    for (const char* nome : {"Ana", "Bruno"}) {
      Append();
      FieldByName("NOME").SetAsString(nome);
      FieldByName("VALOR").SetAsFloat(10);
      Post();
    }
    // Appending leaves Bruno current; this puts the cursor on Ana, record 1, before a test starts.
    First();
  }
};

// The same fields on any base: an edit, a memo, a grid of three columns and a second edit.
template <class Base>
class Campos : public Base {
 public:
  // The dataset is only pointed to, so it has to outlive the window. NOME fills both the first and
  // the third column, so a column is told by its index and not by its field.
  explicit Campos(platform::ui::Component* owner, platform::db::Dataset& dados) : Base(owner, "F_Campos") {
    Grade.SetDataSet(&dados);
    Grade.Columns() = {{"NOME", "Nome", {}, true}, {"VALOR", "Valor", "0.00", true}, {"NOME", "De novo", {}, true}};
  }
  // The order of these declarations is the order Enter follows: each control joins its owner as it
  // is constructed. Moving one changes what the tests below expect.
  platform::ui::TEdit Edit1{this, "Edit1"};
  platform::ui::TMemo Memo1{this, "Memo1"};
  platform::ui::TDBGrid Grade{this, "Grade"};
  platform::ui::TEdit Edit2{this, "Edit2"};
};

class FormBasesTest : public testing::FormsTest {
 protected:
  // Where the focus is (and the memo's line count) after Enter in Memo1.
  template <class Base>
  std::pair<std::string, std::size_t> EnterInMemo() {
    Campos<Base> janela(&app_, dados_);
    janela.Memo1.SetFocus();
    janela.PressKey(Key::kEnter);
    // An empty memo that keeps Enter for itself ends with two lines and the focus; otherwise it
    // has no line and the focus is on Grade.
    return {janela.ActiveControl()->Name(), janela.Memo1.Lines().size()};
  }

  Dados dados_;
};

TEST_P(FormBasesTest, EnterMovesToTheNextFieldAndInAGridToTheNextColumnWrapping) {
  Campos<TF_Single_Form> janela(&app_, dados_);
  janela.Edit1.SetFocus();
  janela.PressKey(Key::kEnter);
  EXPECT_EQ(janela.ActiveControl(), &janela.Memo1);
  janela.PressKey(Key::kEnter);
  EXPECT_EQ(janela.ActiveControl(), &janela.Grade);

  // The selected index starts at 0, so three Enters give 1, 2 and then 0 again. Enter therefore
  // never leaves the grid for Edit2, which the last check confirms.
  std::vector<int> columns;
  for (int i = 0; i < 3; ++i) {
    janela.PressKey(Key::kEnter);
    columns.push_back(janela.Grade.SelectedIndex());
  }
  EXPECT_THAT(columns, ElementsAre(1, 2, 0));  // the last column returns to the first
  EXPECT_EQ(janela.ActiveControl(), &janela.Grade);
}

// The two results exclude each other: either the focus moves and no line is added, or the line is
// added and the focus stays.
TEST_P(FormBasesTest, EnterInAMemoIsTheMemosWhereTheBaseSaysSo) {
  EXPECT_EQ(EnterInMemo<TF_Single_Form>(), std::make_pair(std::string("Grade"), std::size_t{0}));
  EXPECT_EQ(EnterInMemo<TF_Print_Form>(), std::make_pair(std::string("Grade"), std::size_t{0}));
  EXPECT_EQ(EnterInMemo<TF_Single_Form5>(), std::make_pair(std::string("Memo1"), std::size_t{2}));
  EXPECT_EQ(EnterInMemo<TFilter>(), std::make_pair(std::string("Memo1"), std::size_t{2}));
  EXPECT_EQ(EnterInMemo<TF_Detail_Grid>(), std::make_pair(std::string("Memo1"), std::size_t{2}));
}

TEST_P(FormBasesTest, EscClicksSairWhichClosesTheWindow) {
  for (bool five : {false, true}) {
    SCOPED_TRACE(five ? "TF_Single_Form5" : "TF_Single_Form");
    std::unique_ptr<platform::ui::Form> janela;
    if (five) {
      janela = std::make_unique<TF_Single_Form5>(&app_);
    } else {
      janela = std::make_unique<TF_Single_Form>(&app_);
    }
    ui_.OnModal([](platform::ui::Form& f) { FormDriver(f).Press(Key::kEscape); });
    EXPECT_EQ(janela->ShowModal(), ModalResult::kCancel);
  }
}

TEST_P(FormBasesTest, DetailGridWithoutADatasetRefusesAndEndsTheApplication) {
  TF_Detail_Grid dialogo(&app_);
  // This script would answer kOk if the window opened, so the kCancel below proves that the
  // refusal comes before anything is shown.
  ui_.OnModal([](platform::ui::Form& f) { f.SetModalResult(ModalResult::kOk); });
  EXPECT_EQ(dialogo.AlteraRegistro(nullptr), ModalResult::kCancel);
  ASSERT_EQ(ui_.Messages().size(), 1u);
  EXPECT_EQ(ui_.Messages()[0].text, "Procedimento inválido de ativação do formulário.");
  EXPECT_EQ(ui_.Messages()[0].kind, platform::ui::MessageKind::kError);
  EXPECT_TRUE(app_.Terminated());
  EXPECT_TRUE(ui_.ShownForms().empty());  // nobody worked in it
}

TEST_P(FormBasesTest, DetailGridConsultDisablesEveryFieldAndOkOnlyCloses) {
  Campos<TF_Detail_Grid> dialogo(&app_, dados_);
  // Record 2 rather than the first, so that a consult that moved the cursor back to the start
  // would show.
  dados_.SetRecNo(2);
  ui_.OnModal([&](platform::ui::Form& f) {
    FormDriver clerk(f);
    // The driver refuses to type into a disabled control and throws std::logic_error.
    EXPECT_THROW(clerk.Type("Edit1", "x"), std::logic_error);  // a person cannot type there
    clerk.Click("B_OK");
  });
  EXPECT_EQ(dialogo.ConsultaRegistro(&dados_), ModalResult::kOk);
  const auto& shown = ui_.ShownForms().at(0);
  for (const char* campo : {"Edit1", "Memo1", "Grade", "Edit2"}) {
    EXPECT_FALSE(shown.Find(campo)->enabled) << campo;
  }
  EXPECT_TRUE(shown.Find("B_OK")->enabled);
  // press_ok tells how the window was closed, not that something was saved: here nothing was
  // edited or posted.
  EXPECT_TRUE(dialogo.press_ok);
  EXPECT_EQ(dados_.State(), platform::db::DatasetState::kBrowse);
  EXPECT_EQ(dados_.RecordCount(), 2);
  EXPECT_EQ(dados_.RecNo(), 2);
}

TEST_P(FormBasesTest, DetailGridAlterPostsOnOkAndCancelsWhenClosedOtherwise) {
  Campos<TF_Detail_Grid> dialogo(&app_, dados_);
  // Edit2 is the last control in the tab order, so finding the focus there shows that
  // FirstTabField was obeyed.
  dialogo.FirstTabField = &dialogo.Edit2;
  ui_.OnModal([&](platform::ui::Form&) {
    EXPECT_TRUE(dialogo.Edit2.Focused());
    EXPECT_EQ(dados_.State(), platform::db::DatasetState::kEdit);
    dados_.FieldByName("NOME").SetAsString("Ana Maria");  // as a data-aware edit would
    FormDriver(dialogo).Click("B_OK");
  });
  EXPECT_EQ(dialogo.AlteraRegistro(&dados_), ModalResult::kOk);
  EXPECT_EQ(dados_.FieldByName("NOME").AsString(), "Ana Maria");

  ui_.OnModal([&](platform::ui::Form&) {
    dados_.FieldByName("NOME").SetAsString("Descartado");
    FormDriver(dialogo).Close();  // the window's close button
  });
  EXPECT_EQ(dialogo.AlteraRegistro(&dados_), ModalResult::kCancel);
  // The same dialog was closed with OK just before, so press_ok must be reset on each call or it
  // would still be true here.
  EXPECT_FALSE(dialogo.press_ok);
  EXPECT_EQ(dados_.FieldByName("NOME").AsString(), "Ana Maria");
  EXPECT_EQ(dados_.State(), platform::db::DatasetState::kBrowse);
}

// One call takes many records: B_OK posts the current one and starts the next insert without
// closing the window. Two records plus Carla and Davi make 4; the third insert is dropped by
// B_Cancela.
TEST_P(FormBasesTest, DetailGridNewKeepsTakingRecordsUntilCancel) {
  Campos<TF_Detail_Grid> dialogo(&app_, dados_);
  dialogo.FirstTabField = &dialogo.Edit1;
  ui_.OnModal([&](platform::ui::Form&) {
    FormDriver clerk(dialogo);
    for (const char* nome : {"Carla", "Davi"}) {
      EXPECT_EQ(dados_.State(), platform::db::DatasetState::kInsert);
      dados_.FieldByName("NOME").SetAsString(nome);
      // Moves the focus away first, or the check that it returns to Edit1 would prove nothing.
      clerk.Focus("Edit2");
      clerk.Click("B_OK");
      EXPECT_TRUE(dialogo.Edit1.Focused()) << "the focus goes back to the first field";
    }
    clerk.Click("B_Cancela");  // drops the third, empty record
  });
  EXPECT_EQ(dialogo.NovoRegistro(&dados_), ModalResult::kCancel);
  // The result is kCancel although two records were saved, so a caller that needs to know whether
  // anything was added has to look at press_ok.
  EXPECT_TRUE(dialogo.press_ok);
  ASSERT_EQ(dados_.RecordCount(), 4);
  dados_.Last();
  EXPECT_EQ(dados_.FieldByName("NOME").AsString(), "Davi");
}

TEST_P(FormBasesTest, FilterOkAndCancel) {
  TFilter filtro(&app_);
  ui_.OnModal([](platform::ui::Form& f) { FormDriver(f).Click("B_OK"); });
  EXPECT_EQ(filtro.ShowModal(), ModalResult::kOk);
  ui_.OnModal([](platform::ui::Form& f) { FormDriver(f).Click("B_Cancela"); });
  EXPECT_EQ(filtro.ShowModal(), ModalResult::kCancel);
}

// A report window whose print action shows a preview; during the preview the clerk
// clicks Imprime again, as a double click does.
class Recibo : public TF_Print_Form {
 public:
  // The callbacks keep a reference to log, so it must outlive the window.
  Recibo(platform::ui::Component* owner, std::vector<std::string>& log) : TF_Print_Form(owner, "F_Relatorio_Recibo") {
    Edit1.OnExit = [&log] { log.push_back("exit Edit1"); };
    EventoImprimeFilho = [this, &log] {
      log.push_back("imprime");
      // The throw comes after the log entry and before the preview: a failed print is logged but
      // opens no "Previa".
      if (falhar) throw platform::Error("impressora desligada");
      // The nested modal window keeps the print action running, which gives the script a moment to
      // click while the first click is still being handled.
      platform::ui::Form previa(this, "Previa");
      previa.ShowModal();
    };
  }
  platform::ui::TEdit Edit1{this, "Edit1"};
  bool falhar = false;
};

TEST_P(FormBasesTest, PrintFormIgnoresASecondClickWhileTheReportIsBuilt) {
  std::vector<std::string> log;
  std::vector<std::string> handled;
  // Takes the place of the library's handler, so the failure is collected here and opens no error
  // window.
  app_.SetExceptionHandler([&](const std::exception& e) { handled.push_back(e.what()); });
  Recibo recibo(&app_, log);
  ui_.OnModal("F_Relatorio_Recibo", [&](platform::ui::Form& f) {
    FormDriver clerk(f);
    clerk.Type("Edit1", "12");
    // Clicking takes the focus out of Edit1, so its exit code runs before the print action. The
    // focus does not come back, hence a single "exit Edit1" in the log.
    clerk.Click("B_Imprime");  // the preview's script clicks it again
    clerk.Press(platform::ui::LetterKey('P'), platform::ui::kCtrl);  // Imprime1, after the first is done
    recibo.falhar = true;
    clerk.Click("B_Imprime");
    recibo.falhar = false;
    clerk.Click("B_Imprime");  // the failure did not leave the guard set
    clerk.Click("B_Sair");
  });
  // Three previews: the first click, Ctrl+P and the last click. The failing one throws before its
  // preview.
  for (int i = 0; i < 3; ++i) {
    ui_.OnModal("Previa", [&](platform::ui::Form& f) {
      // Clicks in the report window beneath the preview, not in the preview itself; BotaoClicado
      // must make this click do nothing.
      FormDriver(recibo).Click("B_Imprime");
      f.SetModalResult(ModalResult::kOk);
    });
  }
  EXPECT_EQ(recibo.ShowModal(), ModalResult::kCancel);
  // Three prints with a preview and one that failed make four "imprime". Without the guard each
  // click from a preview would add another.
  EXPECT_THAT(log, ElementsAre("exit Edit1", "imprime", "imprime", "imprime", "imprime"));
  EXPECT_THAT(handled, ElementsAre("impressora desligada"));
  EXPECT_FALSE(recibo.BotaoClicado);
  // No script is left over, so the three previews did open.
  EXPECT_TRUE(ui_.Unconsumed().empty());
}

// The window behaviour must not depend on the engine; SetUp skips a case whose engine is not
// available.
INSTANTIATE_TEST_SUITE_P(Engines, FormBasesTest, kelto::testing::kEngines, kelto::testing::EngineName);

}  // namespace
}  // namespace kelto
