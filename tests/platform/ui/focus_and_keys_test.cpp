// Focus and keys in a window: enter and exit events whether a person or code moves the
// focus, the tab order through containers, and the order in which a key reaches the key
// preview, the focused control, the menus' shortcuts and the control itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/scripted_frontend.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;

// A window of three edits, a panel holding a fourth edit and a button, and a label; every
// enter and exit is logged.
class Janela : public Form {
 public:
  explicit Janela(Component* owner, std::vector<std::string>& log)
      : Form(owner, "F_Janela"),
        Edit1(this, "Edit1"),
        Painel(this, "Painel"),
        Edit2(this, "Edit2"),
        Botao(this, "Botao", "&OK"),
        Rotulo(this, "Rotulo", "Nome:"),
        Edit3(this, "Edit3") {
    Edit2.SetParent(&Painel);
    Botao.SetParent(&Painel);
    for (TEdit* e : {&Edit1, &Edit2, &Edit3}) {
      e->OnEnter = [&log, e] { log.push_back("enter " + e->Name()); };
      e->OnExit = [&log, e] { log.push_back("exit " + e->Name()); };
    }
  }

  TEdit Edit1;
  TPanel Painel;
  TEdit Edit2;
  TButton Botao;
  TLabel Rotulo;
  TEdit Edit3;
};

class FocusTest : public ::testing::Test {
 protected:
  ScriptedFrontend ui_;
  Application app_{ui_};
  std::vector<std::string> log_;
  Janela janela_{&app_, log_};
};

TEST_F(FocusTest, EnterAndExitRunWhenCodeMovesTheFocusAndAnExitThatFailsKeepsIt) {
  janela_.Edit1.SetFocus();
  janela_.Edit3.SetFocus();
  janela_.Edit3.SetFocus();  // already there: nothing runs
  EXPECT_THAT(log_, ElementsAre("enter Edit1", "exit Edit1", "enter Edit3"));

  janela_.Edit3.OnExit = [] { throw platform::Error("Data inválida"); };
  EXPECT_THROW(janela_.Edit1.SetFocus(), platform::Error);
  EXPECT_EQ(janela_.ActiveControl(), &janela_.Edit3);

  janela_.Edit3.OnExit = nullptr;
  log_.clear();
  janela_.DefocusControl();
  EXPECT_EQ(janela_.ActiveControl(), nullptr);
  EXPECT_TRUE(log_.empty());  // Edit3's exit handler was removed above
}

TEST_F(FocusTest, ControlsThatCannotTakeTheFocusRefuseIt) {
  janela_.Edit1.SetEnabled(false);
  EXPECT_THROW(janela_.Edit1.SetFocus(), platform::Error);
  janela_.Painel.SetVisible(false);  // hides Edit2 with it
  EXPECT_FALSE(janela_.Edit2.CanFocus());
  EXPECT_THROW(janela_.Edit2.SetFocus(), platform::Error);
  EXPECT_FALSE(janela_.Rotulo.CanFocus());  // a label never holds the focus
  EXPECT_TRUE(log_.empty());
}

TEST_F(FocusTest, TabOrderGoesThroughContainersAndSkipsWhatCannotStopThere) {
  EXPECT_THAT(janela_.TabOrderList(),
              ElementsAre(&janela_.Edit1, &janela_.Painel, &janela_.Edit2, &janela_.Botao, &janela_.Edit3));
  janela_.Edit3.SetTabOrder(-1);  // before everything on the form
  EXPECT_EQ(janela_.TabOrderList().front(), &janela_.Edit3);
  janela_.Edit3.SetTabOrder(0);

  // From Edit1: the panel is no tab stop, Edit2 is; a disabled button is skipped; the
  // walk wraps around after the last.
  janela_.Edit1.SetFocus();
  janela_.Botao.SetEnabled(false);
  std::vector<std::string> visited;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(janela_.SelectNext(janela_.ActiveControl()));
    visited.push_back(janela_.ActiveControl()->Name());
  }
  EXPECT_THAT(visited, ElementsAre("Edit2", "Edit3", "Edit1"));
  janela_.SelectNext(janela_.ActiveControl(), false);
  EXPECT_EQ(janela_.ActiveControl(), &janela_.Edit3);

  // Tab and Shift+Tab do the same walk.
  janela_.PressKey(Key::kTab);
  EXPECT_EQ(janela_.ActiveControl(), &janela_.Edit1);
  janela_.PressKey(Key::kTab, {.shift = true});
  EXPECT_EQ(janela_.ActiveControl(), &janela_.Edit3);
}

TEST_F(FocusTest, AShownWindowGivesTheFocusToItsFirstControlUnlessOneHasIt) {
  ui_.OnModal([](Form& f) { f.SetModalResult(ModalResult::kOk); });
  janela_.ShowModal();
  EXPECT_EQ(janela_.ActiveControl(), &janela_.Edit1);

  janela_.Edit3.SetFocus();
  ui_.OnModal([](Form& f) { f.SetModalResult(ModalResult::kOk); });
  janela_.ShowModal();
  EXPECT_EQ(janela_.ActiveControl(), &janela_.Edit3);
}

TEST_F(FocusTest, AFocusedControlFreedFirstLeavesTheWindowWithoutFocus) {
  auto temporario = std::make_unique<TEdit>(&janela_, "Temporario");
  temporario->SetFocus();
  temporario.reset();
  EXPECT_EQ(janela_.ActiveControl(), nullptr);
  // A panel freed first leaves its controls on the window itself.
  auto painel = std::make_unique<TPanel>(&janela_, "Painel2");
  TEdit dentro(&janela_, "Dentro");
  dentro.SetParent(painel.get());
  painel.reset();
  EXPECT_EQ(dentro.Parent(), nullptr);
  EXPECT_EQ(dentro.GetParentForm(), &janela_);
}

// A window whose key preview, focused control, control menu and form menu all log the keys
// they see; each may be told to consume them.
class KeyTest : public ::testing::Test {
 protected:
  KeyTest() {
    janela_.SetKeyPreview(true);
    janela_.SetOnKeyDown([this](Form&, Key& key, Shift shift) {
      log_.push_back(std::string("preview") + (shift.ctrl ? " ctrl" : ""));
      if (key == preview_consumes_) key = Key::kNone;
    });
    Edit1.OnKeyDown = [this](Key& key, Shift) {
      log_.push_back("edit");
      if (key == edit_consumes_) key = Key::kNone;
    };
    Edit1.SetPopupMenu(&MenuEdit);
    janela_.SetPopupMenu(&MenuJanela);
    Limpar.OnClick = [this] { log_.push_back("Limpar"); };
    Excluir.OnClick = [this] { log_.push_back("Excluir"); };
    Sair.OnClick = [this] { log_.push_back("Sair"); };
    Edit1.SetFocus();
  }

  ScriptedFrontend ui_;
  Application app_{ui_};
  Form janela_{&app_, "F_Teclas"};
  TEdit Edit1{&janela_, "Edit1"};
  TPopupMenu MenuEdit{&janela_, "MenuEdit"};
  TMenuItem Limpar{MenuEdit, "Limpar", "Limpar", {Key::kF3}};
  TPopupMenu MenuJanela{&janela_, "MenuJanela"};
  TMenuItem Pesquisar{MenuJanela, "Pesquisar", "Pesquisar", {Key::kF3}};
  TMenuItem Excluir{MenuJanela, "Excluir", "Excluir", {Key::kDelete, kCtrl}};
  TMenuItem Sair{MenuJanela, "Sair", "Sair", {Key::kEscape}};
  std::vector<std::string> log_;
  Key preview_consumes_ = Key::kNone;
  Key edit_consumes_ = Key::kNone;
};

TEST_F(KeyTest, AKeyStopsAtTheFirstThatConsumesIt) {
  struct Case {
    const char* why;
    Key key;
    Shift shift;
    Key preview_consumes, edit_consumes;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"the preview consumes Enter", Key::kEnter, {}, Key::kEnter, Key::kNone, {"preview"}},
      {"the edit consumes Insert", Key::kInsert, {}, Key::kNone, Key::kInsert, {"preview", "edit"}},
      {"the control's menu before the form's", Key::kF3, {}, Key::kNone, Key::kNone, {"preview", "edit", "Limpar"}},
      {"Ctrl+Del reaches the form's menu", Key::kDelete, kCtrl, Key::kNone, Key::kNone,
       {"preview ctrl", "edit", "Excluir"}},
      {"Del without Ctrl is no shortcut", Key::kDelete, {}, Key::kNone, Key::kNone, {"preview", "edit"}},
      {"Esc", Key::kEscape, {}, Key::kNone, Key::kNone, {"preview", "edit", "Sair"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    log_.clear();
    preview_consumes_ = c.preview_consumes;
    edit_consumes_ = c.edit_consumes;
    janela_.PressKey(c.key, c.shift);
    EXPECT_EQ(log_, c.want);
  }
}

TEST_F(KeyTest, WithoutKeyPreviewAndWithADisabledItemTheKeyGoesOn) {
  janela_.SetKeyPreview(false);
  Limpar.SetEnabled(false);  // the form menu's F3 item answers instead
  Pesquisar.OnClick = [this] { log_.push_back("Pesquisar"); };
  janela_.PressKey(Key::kF3);
  EXPECT_THAT(log_, ElementsAre("edit", "Pesquisar"));
}

TEST_F(KeyTest, ShortcutsReadAsAMenuShowsThem) {
  EXPECT_EQ(ShortCutToText(Excluir.GetShortCut()), "Ctrl+Del");
  EXPECT_EQ(ShortCutToText({LetterKey('p'), kCtrl}), "Ctrl+P");
  EXPECT_EQ(ShortCutToText(Key::kF3), "F3");
  EXPECT_EQ(ShortCutToText(Key::kEnter), "Enter");
  EXPECT_EQ(ShortCutToText({}), "");
}

}  // namespace
}  // namespace platform::ui
