// The scripted frontend: answers used in order and recorded, and a loud failure for every
// choice the script did not make, so that a test cannot pass on an answer it never gave.
#include "platform/ui/scripted_frontend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/ui/application.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test queues answers or modal actions in the frontend, drives the application or a form as
// production code would, then reads back what was recorded. A box or window takes the front entry
// of its queue, and an entry that does not fit raises std::logic_error instead of being skipped.
// The frontend is declared before the application, which is built on it, so it is also destroyed
// after it.
class ScriptedFrontendTest : public ::testing::Test {
 protected:
  ScriptedFrontend ui_;
  Application app_{ui_};
};

TEST_F(ScriptedFrontendTest, AnswersAreUsedInOrderAndRecorded) {
  ui_.AnswerNext(MessageButton::kYes);
  ui_.AnswerNext(MessageButton::kOk);
  ui_.AnswerNext(MessageButton::kNo);
  EXPECT_TRUE(app_.Confirm("Gerar o arquivo?"));
  app_.MessageWarning("Data/hora do servidor é muito diferente do computador local.");
  EXPECT_EQ(
      app_.MessageBox("Salvar?", "Cheques", MessageKind::kConfirmation, ButtonSet::kYesNoCancel),
      MessageButton::kNo);
  app_.MessageInformation("Envio do arquivo cancelado !");  // nothing queued: an OK box gets OK

  const auto& m = ui_.Messages();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0].text, "Gerar o arquivo?");
  EXPECT_EQ(m[0].answer, MessageButton::kYes);
  EXPECT_EQ(m[1].kind, MessageKind::kWarning);
  EXPECT_EQ(m[1].text, "Data/hora do servidor é muito diferente do computador local.");
  EXPECT_EQ(m[1].answer, MessageButton::kOk);
  EXPECT_EQ(m[2].caption, "Cheques");
  EXPECT_EQ(m[2].buttons, ButtonSet::kYesNoCancel);
  EXPECT_EQ(m[2].answer, MessageButton::kNo);
  EXPECT_EQ(m[3].answer, MessageButton::kOk);
  EXPECT_THAT(ui_.Unconsumed(), IsEmpty());
}

TEST_F(ScriptedFrontendTest, AChoiceWithoutAQueuedAnswerFailsLoudly) {
  // These are the button sets that offer a real choice. With an empty queue each one throws,
  // unlike the plain OK box, which has only one possible answer.
  for (ButtonSet buttons : {ButtonSet::kYesNo, ButtonSet::kOkCancel, ButtonSet::kYesNoCancel}) {
    SCOPED_TRACE(ToString(buttons));
    EXPECT_THROW(app_.MessageBox("Continuar?", "", MessageKind::kConfirmation, buttons),
                 std::logic_error);
  }
  EXPECT_THROW((void)app_.Confirm("Excluir o título?"), std::logic_error);
  // A refused box leaves no record, so Messages() lists only boxes that got an answer.
  EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(ScriptedFrontendTest, AnAnswerTheBoxDoesNotOfferFailsAndStaysQueued) {
  // Yes was meant for a confirmation, but an error box came first: the test must see it.
  ui_.AnswerNext(MessageButton::kYes);
  EXPECT_THROW(app_.MessageError("Banco Inexistente !"), std::logic_error);
  EXPECT_THAT(ui_.Messages(), IsEmpty());
  // The Yes refused by the error box is still at the front and answers this confirmation. Had the
  // refusal used it up, the queue would be empty and this call would throw.
  EXPECT_TRUE(app_.Confirm("Gerar o arquivo?"));
}

TEST_F(ScriptedFrontendTest, AFileDialogIsAlwaysAChoice) {
  EXPECT_THROW(app_.OpenFileDialog("Retorno", "ret|*.ret", "/tmp"), std::logic_error);
  EXPECT_THAT(ui_.FileDialogs(), IsEmpty());
}

TEST_F(ScriptedFrontendTest, ModalActionsFollowTheOrderWindowsOpenIn) {
  Form outer(&app_, "TF_Instrucao_Titulo", "Instruções");
  Form inner(&app_, "TF_Instrucao_Titulo_Detalhe");
  ui_.OnModal("TF_Instrucao_Titulo", [&](Form& f) {
    // The inner window opens while the outer window's action is still running, so the outer action
    // must already have left the queue for the second one to be at the front.
    EXPECT_EQ(inner.ShowModal(), ModalResult::kOk);  // the next action plays this one
    f.SetModalResult(ModalResult::kClose);
  });
  // Written in lower case on purpose: window names are matched without regard to case.
  ui_.OnModal("tf_instrucao_titulo_detalhe", [](Form& f) { f.SetModalResult(ModalResult::kOk); });
  EXPECT_EQ(outer.ShowModal(), ModalResult::kClose);

  const auto& shown = ui_.ShownForms();
  // Records follow the order of opening, not of closing: the outer window comes first although the
  // inner one had its result earlier.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].name, "TF_Instrucao_Titulo");
  EXPECT_EQ(shown[0].caption, "Instruções");
  EXPECT_EQ(shown[0].result, ModalResult::kClose);
  EXPECT_EQ(shown[1].name, "TF_Instrucao_Titulo_Detalhe");
  EXPECT_EQ(shown[1].result, ModalResult::kOk);
}

TEST_F(ScriptedFrontendTest, AnActionMeantForAnotherWindowFails) {
  Form shown(&app_, "TF_Erro");
  ui_.OnModal("TF_Instrucao_Titulo", [](Form& f) { f.SetModalResult(ModalResult::kOk); });
  EXPECT_THROW(shown.ShowModal(), std::logic_error);
  // A ShowModal that ends in an exception must not leave the form marked as visible.
  EXPECT_FALSE(shown.Visible());
}

TEST_F(ScriptedFrontendTest, ReportPreviewsAreRecordedInOrderAndTakeNoAnswer) {
  ui_.AnswerNext(MessageButton::kYes);  // meant for a box that comes later
  app_.ShowReport("Inconsistências", "linha 1\nlinha 2\n");
  app_.ShowReport("Cheques emitidos", "");

  const auto& reports = ui_.Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].title, "Inconsistências");
  EXPECT_EQ(reports[0].text, "linha 1\nlinha 2\n");
  EXPECT_EQ(reports[1].title, "Cheques emitidos");
  EXPECT_EQ(reports[1].text, "");
  // Neither preview touched the message queue, so the Yes queued first is still waiting.
  EXPECT_THAT(ui_.Unconsumed(), ElementsAre("message answer Yes"));
  EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(ScriptedFrontendTest, UnconsumedNamesWhatTheCodeNeverAskedFor) {
  ui_.AnswerNext(MessageButton::kNo);
  ui_.AnswerFileDialog("/tmp/retorno.ret");
  ui_.AnswerFileDialog(std::nullopt);
  ui_.OnModal("TF_Erro", [](Form& f) { f.Close(); });
  // Nothing was shown, so all four entries remain. ElementsAre also fixes their order and wording:
  // a path appears in quotes, a queued cancel as (cancel), and a modal action under the name of
  // its window.
  EXPECT_THAT(ui_.Unconsumed(),
              ElementsAre("message answer No", "file dialog answer \"/tmp/retorno.ret\"",
                          "file dialog answer (cancel)", "modal action for TF_Erro"));
}

}  // namespace
}  // namespace platform::ui
