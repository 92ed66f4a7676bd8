// The script frontend: how a script is split into actions, how keys are named, and a
// small window played from a script, with a message answered and the errors that name
// the script's line.
#include "platform/ui/roteiro_frontend.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"

namespace platform::ui {
namespace {

// Script text passes through ParseRoteiro, which yields numbered lines of words, while ParseKey
// turns a key's name into a shortcut. Play joins the pieces: it gives the parsed lines to a
// frontend, shows a small window modally and returns what the window and the console output held
// afterwards. A script that cannot be parsed or played ends in a RoteiroError whose text starts
// with the script's name and line.
TEST(ParseRoteiro, SplitsWordsKeepsQuotedBlanksAndSkipsComments) {
  std::istringstream text("# a comment\n\nwindow F_X\r\ntype Edit1 \"Ana \"\"Bia\"\"\"  more\n  click B_OK\n");
  const std::vector<RoteiroLine> lines = ParseRoteiro(text, "s.txt");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].words, (std::vector<std::string>{"window", "F_X"}));
  // A doubled quote inside quotes stands for one quote, and a run of blanks separates words just
  // as a single blank does.
  EXPECT_EQ(lines[1].words, (std::vector<std::string>{"type", "Edit1", "Ana \"Bia\"", "more"}));
  EXPECT_EQ(lines[2].number, 5);

  std::istringstream broken("click B_OK\ntype Edit1 \"open\n");
  EXPECT_THROW(
      {
        try {
          ParseRoteiro(broken, "s.txt");
        } catch (const RoteiroError& e) {
          EXPECT_STREQ(e.what(), "s.txt line 2: unterminated quote");
          // Thrown again so that EXPECT_THROW still sees the exception after its text has been
          // compared.
          throw;
        }
      },
      RoteiroError);
}

TEST(ParseKey, NamesAsMenusWriteThem) {
  struct Case {
    const char* text;
    ShortCut want;
  };
  const Case cases[] = {
      {"F3", {Key::kF3}},         {"Ins", {Key::kInsert}},           {"insert", {Key::kInsert}},
      {"Esc", {Key::kEscape}},    {"Ctrl+Del", {Key::kDelete, kCtrl}}, {"shift+tab", {Key::kTab, {.shift = true}}},
      {"a", {LetterKey('A')}},    {"Enter", {Key::kEnter}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseKey(c.text), c.want) << c.text;
  for (const char* bad : {"F13", "Hyper+A", "", "Ctrl+"}) EXPECT_THROW(ParseKey(bad), RoteiroError) << bad;
}

// A window with an edit, a button asking a question and an OK button.
class Janela : public Form {
 public:
  explicit Janela(Component* owner) : Form(owner, "F_Janela", "Janela") {
    // Confirm needs its result before the click handler can return, so the script's answer line is
    // used while the click line before it is still being played.
    B_Pergunta.OnClick = [this] { resposta = OwningApplication().Confirm("Continuar?") ? "sim" : "não"; };
    B_OK.SetModalResult(ModalResult::kOk);
  }
  TEdit Edit1{this, "Edit1"};
  TButton B_Pergunta{this, "B_Pergunta", "Pergunta"};
  TButton B_OK{this, "B_OK", "OK"};
  std::string resposta;
};

struct Played {
  ModalResult result;
  std::string text;
  std::string answer;
  std::string out;
};

Played Play(const std::string& script) {
  std::istringstream text(script);
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  RoteiroFrontend frontend(ParseRoteiro(text, "r.txt"), "r.txt", in, out, err, {});
  Application app(frontend);
  Janela janela(&app);
  const ModalResult result = janela.ShowModal();
  // The edit's text and the answer are copied out here because the window is destroyed when Play
  // returns.
  return {result, janela.Edit1.Text(), janela.resposta, out.str()};
}

TEST(RoteiroFrontend, PlaysTheNamedWindowUntilItCloses) {
  const Played played = Play("window F_Janela\ntype Edit1 Olá mundo\nclick B_Pergunta\nanswer yes\nshow Edit1\nclick B_OK\n");
  EXPECT_EQ(played.result, ModalResult::kOk);
  EXPECT_EQ(played.text, "Olá mundo");
  EXPECT_EQ(played.answer, "sim");
  EXPECT_NE(played.out.find("Edit1: Olá mundo"), std::string::npos) << played.out;

  EXPECT_EQ(Play("window F_Janela\ntype Edit1 x\n").result, ModalResult::kCancel) << "the end of the script closes it";
  EXPECT_EQ(Play("window F_Outra\n").result, ModalResult::kCancel) << "a window the script does not name: the console";
  EXPECT_EQ(Play("window F_Janela\nclick B_Pergunta\nclick B_OK\n").answer, "não")
      << "an unanswered question gets the console's answer";
}

TEST(RoteiroFrontend, ALineThatCannotBePlayedNamesItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"window F_Janela\nclick B_Nada\n", "r.txt line 2: "},
      {"window F_Janela\n\nfly Edit1\n", "r.txt line 3: \"fly\" is no action"},
      {"window F_Janela\nanswer yes\n", "r.txt line 2: no message box was shown for this answer"},
      {"window F_Janela\nclick B_Pergunta\nanswer ok\n", "r.txt line 3: the box \"Continuar?\" offers no ok"},
      {"window F_Janela\nwindow F_Outra\n", "r.txt line 2: window F_Outra was expected to open"},
  };
  for (const auto& [script, message] : cases) {
    try {
      Play(script);
      // This records a failure without leaving the loop, so the remaining scripts still run.
      ADD_FAILURE() << script;
    } catch (const RoteiroError& e) {
      // rfind from position 0 can match only at the start, so this is a prefix test: the first
      // case fixes the script's name and line and leaves the rest of the wording free.
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace platform::ui
