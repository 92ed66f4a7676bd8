// A clerk's session through the scripted frontend: actions by control name, what the
// window showed, failures of event handlers handed to the application's handler while the
// window stays open, the refusal of what a person cannot do, the hourglass, the clipboard
// and the end of the application.
#include "platform/ui/form_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/scripted_frontend.h"
#include "tests/platform/ui/ui_test_support.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

// A small search window: a name to type, a grid of names, OK, a menu item that fails.
class Busca : public Form {
 public:
  explicit Busca(Component* owner) : Form(owner, "F_Busca", "Busca") {
    Nome.SetHint("Parte do nome");
    B_OK.SetModalResult(ModalResult::kOk);
    Grade.OnDblClick = [this] { B_OK.Click(); };
    Falha.OnClick = [] { throw platform::DatabaseError("ORA-00942: table or view does not exist"); };
    Nome.OnExit = [this] { log.push_back("exit Nome=" + Nome.Text()); };
    SetPopupMenu(&Menu);
  }

  TEdit Nome{this, "Nome"};
  TDBGrid Grade{this, "Grade"};
  TSpeedButton B_OK{this, "B_OK", "&OK"};
  TButton Bloqueado{this, "Bloqueado", "Bloqueado"};
  TPopupMenu Menu{this, "Menu"};
  TMenuItem Falha{Menu, "Falha", "Falha"};
  std::vector<std::string> log;
};

class FormDriverTest : public ::testing::Test {
 protected:
  FormDriverTest() {
    dados_.FieldDefs().Add("NOME", db::FieldType::kText, 30);
    dados_.CreateDataset();
    for (const char* nome : {"Banco A", "Banco B", "Banco C"}) {
      dados_.Append();
      dados_.FieldByName("NOME").SetAsString(nome);
      dados_.Post();
    }
    busca_.Grade.SetDataSet(&dados_);
    busca_.Bloqueado.SetEnabled(false);
    app_.SetExceptionHandler([this](const std::exception& e) { handled_.push_back(e.what()); });
  }

  ScriptedFrontend ui_;
  Application app_{ui_};
  db::Dataset dados_;
  Busca busca_{&app_};
  std::vector<std::string> handled_;
};

TEST_F(FormDriverTest, AClerksSessionIsRecordedAndAFailingHandlerLeavesTheWindowOpen) {
  ui_.OnModal("F_Busca", [](Form& janela) {
    FormDriver clerk(janela);
    clerk.Type("Nome", "banco");
    clerk.Click("Falha");  // fails: the handler is told, the window goes on
    clerk.DoubleClickRow("Grade", 2);
  });
  EXPECT_EQ(busca_.ShowModal(), ModalResult::kOk);
  EXPECT_EQ(dados_.FieldByName("NOME").AsString(), "Banco B");
  EXPECT_THAT(handled_, ElementsAre("ORA-00942: table or view does not exist"));
  EXPECT_THAT(busca_.log, ElementsAre("exit Nome=banco"));  // the double click took the focus

  ASSERT_THAT(ui_.ShownForms(), SizeIs(1));
  const ScriptedFrontend::ShownForm& shown = ui_.ShownForms()[0];
  EXPECT_EQ(shown.caption, "Busca");
  EXPECT_EQ(shown.result, ModalResult::kOk);
  ASSERT_NE(shown.Find("nome"), nullptr);
  EXPECT_EQ(shown.Find("Nome")->hint, "Parte do nome");
  EXPECT_EQ(shown.Find("Grade")->text, "NOME\nBanco A\nBanco B\nBanco C");
  EXPECT_FALSE(shown.Find("Bloqueado")->enabled);
}

TEST_F(FormDriverTest, WhatAPersonCannotDoIsABrokenScript) {
  FormDriver clerk(busca_);
  EXPECT_THROW(clerk.Click("Bloqueado"), std::logic_error);  // disabled
  EXPECT_THROW(clerk.Click("Inexistente"), std::logic_error);
  EXPECT_THROW(clerk.Focus("B_OK"), std::logic_error);  // a speed button takes no focus
  EXPECT_THROW(clerk.ClickTitle("Grade", "VALOR"), std::logic_error);
  EXPECT_THROW(clerk.Get<TDBGrid>("Nome"), std::logic_error);
  busca_.Grade.SetVisible(false);
  EXPECT_THROW(clerk.ClickRow("Grade", 1), std::logic_error);
  // A logic error inside a handler goes through instead of reaching the handler.
  busca_.Falha.OnClick = [] { throw std::logic_error("programa quebrado"); };
  EXPECT_THROW(clerk.Click("Falha"), std::logic_error);
  EXPECT_TRUE(handled_.empty());
}

TEST_F(FormDriverTest, TheHourglassIsPutBackAlsoWhenTheWorkFails) {
  const testing::ScopedApplication installed{app_};
  Cursor during = Cursor::kDefault;
  busca_.Falha.OnClick = [&] {
    const ScopedCursor ampulheta;
    during = app_.ScreenCursor();
    throw platform::Error("falhou");
  };
  FormDriver(busca_).Click("Falha");
  EXPECT_EQ(during, Cursor::kHourGlass);
  EXPECT_EQ(app_.ScreenCursor(), Cursor::kDefault);
  EXPECT_THAT(handled_, ElementsAre("falhou"));
}

TEST_F(FormDriverTest, TheClipboardGoesThroughTheFrontend) {
  app_.SetClipboardText("linha 1\r\nlinha 2\r\n");
  EXPECT_EQ(ui_.ClipboardText(), "linha 1\r\nlinha 2\r\n");
  EXPECT_EQ(app_.ClipboardText(), "linha 1\r\nlinha 2\r\n");
}

TEST_F(FormDriverTest, ATerminatedApplicationRunsNoWindowAndAResultSetOnShowClosesAtOnce) {
  ui_.OnModal([](Form& f) { f.SetModalResult(ModalResult::kOk); });
  app_.Terminate();
  EXPECT_EQ(busca_.ShowModal(), ModalResult::kCancel);
  EXPECT_THAT(ui_.ShownForms(), SizeIs(0));
  EXPECT_THAT(ui_.Unconsumed(), SizeIs(1));

  Application outra(ui_);
  Form janela(&outra, "F_Fechada");
  janela.SetOnShow([](Form& f) { f.SetModalResult(ModalResult::kAbort); });
  EXPECT_EQ(janela.ShowModal(), ModalResult::kAbort);
  EXPECT_THAT(ui_.ShownForms(), SizeIs(0));
}

}  // namespace
}  // namespace platform::ui
