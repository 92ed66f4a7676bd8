// The application object: the exception handler, message boxes with the system's captions,
// the file dialog, and the life of the windows it holds.
#include "platform/ui/application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sys/errors.h"
#include "platform/ui/scripted_frontend.h"
#include "tests/platform/ui/ui_test_support.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ProbeForm;

// The order of the members matters: app_ is built from a reference to ui_, so ui_ must come first.
// Destruction runs the other way, and the application goes while its frontend still exists.
class ApplicationTest : public ::testing::Test {
 protected:
  ScriptedFrontend ui_;
  Application app_{ui_};
};

// A failure reaches exactly one place, the handler if there is one and otherwise an error box. The
// silent abort reaches neither, with or without a handler, so both of its rows want two empty
// lists.
TEST(ApplicationExceptions, HandleExceptionIsQuietForTheSilentAbortOnly) {
  struct Case {
    const char* why;
    std::function<void(Application&)> raise_and_handle;
    bool with_handler;
    std::vector<std::string> want_handled;  // messages the handler received
    std::vector<std::string> want_boxes;    // texts of the error boxes shown
  };
  // The generic parameter keeps the concrete exception type, and the inner lambda holds its own
  // copy until the row is run. Storing a plain std::exception instead would slice off the derived
  // type that HandleException has to tell apart.
  const auto handle = [](auto error) {
    return [error](Application& a) { a.HandleException(error); };
  };
  const Case cases[] = {
      {"silent abort, handler installed", handle(platform::SilentAbort()), true, {}, {}},
      {"silent abort, no handler", handle(platform::SilentAbort()), false, {}, {}},
      {"failure, handler installed",
       handle(platform::DatabaseError("ORA-00001", "insert")),
       true,
       {"ORA-00001"},
       {}},
      {"failure, no handler: its message in an error box",
       handle(std::runtime_error("Arquivo inexistente")),
       false,
       {},
       {"Arquivo inexistente"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each row gets a new frontend and application, so boxes and handlers from one row cannot
    // count in the next.
    ScriptedFrontend ui;
    Application app(ui);
    std::vector<std::string> handled;
    if (c.with_handler) {
      app.SetExceptionHandler([&](const std::exception& e) { handled.push_back(e.what()); });
    }
    c.raise_and_handle(app);
    EXPECT_EQ(handled, c.want_handled);
    std::vector<std::string> boxes;
    // Kind and caption are the same for every box here and are checked on the spot; just the texts
    // are collected for comparison with the row. When no box is shown the loop body does not run
    // and the list stays empty.
    for (const auto& m : ui.Messages()) {
      EXPECT_EQ(m.kind, MessageKind::kError);
      EXPECT_EQ(m.caption, "Erro");
      boxes.push_back(m.text);
    }
    EXPECT_EQ(boxes, c.want_boxes);
  }
}

TEST_F(ApplicationTest, HandlerReceivesTheExceptionItselfAndItsOwnFailureGoesThrough) {
  const platform::DatabaseError original("ORA-03113: end-of-file on communication channel",
                                         "select 1 from dual");
  // Keeps the address and not a copy, because the test compares identity. The pointer stays good
  // after the throw, since original lives until the end of the test.
  const std::exception* received = nullptr;
  app_.SetExceptionHandler([&](const std::exception& e) {
    received = &e;
    throw platform::DatabaseError("ORA-03114: not connected");  // the translation query fails
  });
  // What the handler throws leaves HandleException unchanged in type. The empty message list below
  // shows that there is no fallback to an error box when a handler fails.
  EXPECT_THROW(app_.HandleException(original), platform::DatabaseError);
  EXPECT_EQ(received, &original);  // the same object: the handler can reach statement()
  EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(ApplicationTest, HandlerMayReplaceItselfWhileRunning) {
  // The first handler reads its own captured state after replacing itself; the state is
  // large enough to live outside the function object, so a freed handler would show.
  std::vector<std::string> seen;
  // The captured string has 64 characters, which is the number the first message must still be
  // able to print. The replacement takes effect from the next exception: "a" is finished by the
  // first handler and "b" goes to the second.
  app_.SetExceptionHandler([&, tag = std::string(64, 'x')](const std::exception& e) {
    app_.SetExceptionHandler(
        [&](const std::exception& e2) { seen.push_back(std::string("second ") + e2.what()); });
    seen.push_back("first " + std::string(e.what()) + " " + std::to_string(tag.size()));
  });
  app_.HandleException(std::runtime_error("a"));
  app_.HandleException(std::runtime_error("b"));
  EXPECT_THAT(seen, ElementsAre("first a 64", "second b"));
}

TEST(ApplicationMessages, MessageBoxesCarryTheSystemsCaptionsAndButtons) {
  struct Case {
    std::function<void(Application&)> show;
    MessageKind kind;
    const char* caption;
    ButtonSet buttons;
  };
  // The last two rows form a pair: a caption given by the caller is used as it stands, while an
  // empty one falls back to the caption of the message kind, here "Erro".
  const Case cases[] = {
      {[](Application& a) { a.MessageError("t"); }, MessageKind::kError, "Erro", ButtonSet::kOk},
      {[](Application& a) { a.MessageWarning("t"); }, MessageKind::kWarning, "Aviso",
       ButtonSet::kOk},
      {[](Application& a) { a.MessageInformation("t"); }, MessageKind::kInformation, "Informação",
       ButtonSet::kOk},
      {[](Application& a) { (void)a.Confirm("t"); }, MessageKind::kConfirmation, "Confirmação",
       ButtonSet::kYesNo},
      {[](Application& a) {
         a.MessageBox("t", ".:: Atenção ::.", MessageKind::kWarning, ButtonSet::kOk);
       },
       MessageKind::kWarning, ".:: Atenção ::.", ButtonSet::kOk},
      {[](Application& a) { a.MessageBox("t", "", MessageKind::kError, ButtonSet::kOkCancel); },
       MessageKind::kError, "Erro", ButtonSet::kOkCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    ScriptedFrontend ui;
    Application app(ui);
    // Boxes with a choice need their answer queued before they are shown: Yes for Yes/No, OK for
    // OK/Cancel. A box with a lone OK button is shown without a scripted answer.
    if (c.buttons != ButtonSet::kOk)
      ui.AnswerNext(c.buttons == ButtonSet::kYesNo ? MessageButton::kYes : MessageButton::kOk);
    c.show(app);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].kind, c.kind);
    EXPECT_EQ(ui.Messages()[0].caption, c.caption);
    EXPECT_EQ(ui.Messages()[0].buttons, c.buttons);
    EXPECT_EQ(ui.Messages()[0].text, "t");
  }
}

// Scripted answers are used up in the order they were queued, so the first call gets Yes and the
// second No.
TEST_F(ApplicationTest, ConfirmIsTrueOnlyForYes) {
  ui_.AnswerNext(MessageButton::kYes);
  ui_.AnswerNext(MessageButton::kNo);
  EXPECT_TRUE(app_.Confirm("Confirma a gravação?"));
  EXPECT_FALSE(app_.Confirm("Confirma a gravação?"));
}

// A frontend that presses OK whatever it is shown.
class AlwaysOk : public ScriptedFrontend {
 public:
  // Replaces the scripted answers altogether. Confirm offers Yes and No, so OK is an answer
  // outside the set and must be refused, not read as a Yes or a No.
  MessageButton ShowMessage(const MessageRequest&) override { return MessageButton::kOk; }
};

TEST(ApplicationGuards, RefusesAnAnswerTheBoxDoesNotOfferAndWorkWithoutAFrontend) {
  AlwaysOk ui;
  Application app(ui);
  EXPECT_THROW((void)app.Confirm("Continuar?"), std::logic_error);

  // An application built without a frontend can still own forms, but whatever has to be shown
  // raises logic_error instead of inventing an answer.
  Application blind;
  EXPECT_THROW(blind.MessageError("x"), std::logic_error);
  Form form(&blind, "TF_X");
  EXPECT_THROW(form.ShowModal(), std::logic_error);
  // The failed modal run must not leave the form marked as visible.
  EXPECT_FALSE(form.Visible());
}

TEST(ApplicationReports, ShowReportGoesToTheFrontendAndNeedsOne) {
  ScriptedFrontend ui;
  Application app(ui);
  app.ShowReport("Relatório", "Página: 1\n");
  ASSERT_EQ(ui.Reports().size(), 1u);
  EXPECT_EQ(ui.Reports()[0].title, "Relatório");
  EXPECT_EQ(ui.Reports()[0].text, "Página: 1\n");

  Application blind;
  EXPECT_THROW(blind.ShowReport("Relatório", "x\n"), std::logic_error);
}

// The second call omits the file name and is answered with nullopt, which comes back unchanged as
// the result. Both the request and its answer stay recorded in call order.
TEST_F(ApplicationTest, OpenFileDialogPassesTheRequestAndReturnsTheAnswer) {
  ui_.AnswerFileDialog("/dados/remessa/PG0103.REM");
  ui_.AnswerFileDialog(std::nullopt);
  EXPECT_EQ(app_.OpenFileDialog("Remessa", "rem|*.rem", "/dados/remessa/", "PG0103.REM"),
            "/dados/remessa/PG0103.REM");
  EXPECT_EQ(app_.OpenFileDialog("Retorno", "ret|*.ret|txt|*.txt|dat|*.dat", "/dados/retorno/"),
            std::nullopt);
  ASSERT_EQ(ui_.FileDialogs().size(), 2u);
  const FileDialogRequest& first = ui_.FileDialogs()[0].request;
  EXPECT_EQ(first.title, "Remessa");
  EXPECT_EQ(first.filter, "rem|*.rem");
  EXPECT_EQ(first.initial_dir, "/dados/remessa/");
  EXPECT_EQ(first.file_name, "PG0103.REM");
  EXPECT_EQ(ui_.FileDialogs()[1].request.filter, "ret|*.ret|txt|*.txt|dat|*.dat");
  EXPECT_EQ(ui_.FileDialogs()[1].answer, std::nullopt);
}

TEST(ApplicationWindows, NonModalFormOutlivesItsCallerAndGoesWithTheApplication) {
  // Declared before the application on purpose: the forms hold a reference to this list and write
  // their names to it as they are destroyed, which happens when the application goes.
  std::vector<std::string> freed;
  ScriptedFrontend ui;
  {
    Application app(ui);
    // A plain pointer is enough, because Show moves the form into the application. The unique_ptr
    // in the inner block is empty when that block ends, so leaving it frees nothing.
    Form* shown = nullptr;
    {
      auto janela = std::make_unique<ProbeForm>(&app, "F_Instrucao_Titulo", freed);
      shown = &app.Show(std::move(janela));
    }
    EXPECT_THAT(freed, IsEmpty());
    EXPECT_TRUE(shown->Visible());
    EXPECT_TRUE(shown->HeldByOwner());
    EXPECT_EQ(app.FindComponent("F_Instrucao_Titulo"), shown);
    ASSERT_EQ(ui.ShownForms().size(), 1u);
    EXPECT_FALSE(ui.ShownForms()[0].modal);
  }
  EXPECT_THAT(freed, ElementsAre("F_Instrucao_Titulo"));
}

TEST(ApplicationWindows, ReleaseOwnedFreesHeldWindowsAndKeepsTheOthers) {
  std::vector<std::string> freed;
  ScriptedFrontend ui;
  Application app(ui);
  app.Adopt(std::make_unique<ProbeForm>(&app, "F_PesquisaGlobal", freed));
  app.Show(std::make_unique<ProbeForm>(&app, "F_Instrucao_Titulo", freed));
  // Declared after app, so it is destroyed first and can still leave its owner properly. It was
  // never adopted, which makes it a member that ReleaseOwned must not free.
  ProbeForm modal(&app, "F_Modal", freed);  // a modal window the caller frees itself
  app.ReleaseOwned();
  // Held windows go in reverse order of adoption, whether they came in through Adopt or Show.
  EXPECT_THAT(freed, ElementsAre("F_Instrucao_Titulo", "F_PesquisaGlobal"));
  EXPECT_THAT(app.Components(), ElementsAre(&modal));
}

TEST(ApplicationWindows, WindowFreedEarlyIsNotFreedAgainAtTearDown) {
  std::vector<std::string> freed;
  ScriptedFrontend ui;
  {
    Application app(ui);
    Form& erro = app.Adopt(std::make_unique<ProbeForm>(&app, "F_Erro", freed));
    app.Adopt(std::make_unique<ProbeForm>(&app, "F_PesquisaGlobal", freed));
    // The application held this form, so its destructor has to take it out of the holder's list as
    // well. If the entry stayed, tear-down would delete the same object again; the single "F_Erro"
    // below shows that it does not.
    delete &erro;
    EXPECT_EQ(app.FindComponent("F_Erro"), nullptr);
  }
  EXPECT_THAT(freed, ElementsAre("F_Erro", "F_PesquisaGlobal"));
}

}  // namespace
}  // namespace platform::ui
