// The error window as the application's exception handler: the database's text shown and
// the raw one kept for the copy, a failed translation showing nothing, and the
// "CTB_ONLINE" path that lists the recorded accounting inconsistencies instead and always
// clears them, also when listing them fails.
#include "plugin/forms/erro.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sys/errors.h"
#include "plugin/forms/pesquisa_global.h"
#include "plugin/forms/pesquisa_global2.h"
#include "tests/plugin/forms/forms_test_support.h"
#include "tests/support/read_bytes.h"
#include "tests/support/temp_directory.h"

namespace kelto {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using platform::sys::Variant;

// The base's constructor has already started the library and called DBSync when this one runs, so
// the translation registered here is only looked up when an error is handled.
class ErroTest : public testing::FormsTest {
 protected:
  ErroTest() {
    // The database's text for a duplicate key: two lines.
    db_->RegisterFunction("KELTO.PKG_ERRO.MENSAGEM_ERRO", 1, [](const std::vector<Variant>& args) {
      const std::string mensagem = args.at(0).AsText();
      // The line break is a bare LF on purpose: the window and the copied text are expected to
      // turn it into CR LF. Any other message comes back unchanged.
      if (mensagem.find("ORA-00001") != std::string::npos) return Variant("Registro duplicado.\nVerifique o código.");
      return Variant(mensagem);
    });
  }

  // Counts in the table itself, so that clearing is checked in the database and not just through
  // the session's list.
  std::int64_t RecordedRows() { return testing::CountRows(*db_, "kelto_fis.inconsistencia_contabilizacao"); }
};

TEST_P(ErroTest, DBSyncInstallsTheWindowThatShowsTheDatabasesTextAndCopiesBoth) {
  ASSERT_TRUE(app_.HasExceptionHandler());
  // The script must be in place before the error is raised, because HandleException returns only
  // after the modal window has closed.
  ui_.OnModal("F_Erro", [](platform::ui::Form& janela) {
    testing::FormDriver clerk(janela);
    clerk.Click("Copiarinformaestcnicas1");
    clerk.Press(platform::ui::Key::kEnter);  // Fechar1
  });

  app_.HandleException(platform::DatabaseError("ORA-00001: unique constraint (KELTO_FIN.PK_BANCO) violated"));

  // ASSERT, not EXPECT: the next line indexes the list, which must not happen when it is empty.
  ASSERT_THAT(ui_.ShownForms(), SizeIs(1));
  const auto& shown = ui_.ShownForms()[0];
  EXPECT_EQ(shown.caption, "Mensagem");
  EXPECT_EQ(shown.result, testing::ModalResult::kOk);
  EXPECT_EQ(shown.Find("Memo1")->text, "Registro duplicado.\r\nVerifique o código.");
  // The window object outlives its closing, and the untranslated text can still be read from it.
  EXPECT_EQ(F_Erro()->sMensagemTecnica, "ORA-00001: unique constraint (KELTO_FIN.PK_BANCO) violated");
  // The user's lines stay together between the two banners, every line ended by CR LF.
  EXPECT_EQ(ui_.ClipboardText(),
            "****** Mensagem Exibida ******\r\n"
            "Registro duplicado.\r\nVerifique o código.\r\n"
            "\r\n"
            "****** Mensagem Técnica ******\r\n"
            "ORA-00001: unique constraint (KELTO_FIN.PK_BANCO) violated\r\n");
}

// Registering the same name and argument count again replaces the fixture's translation.
TEST_P(ErroTest, AFailedTranslationEndsTheHandlerWithoutAWindow) {
  db_->RegisterFunction("KELTO.PKG_ERRO.MENSAGEM_ERRO", 1, [](const std::vector<Variant>&) -> Variant {
    throw platform::DatabaseError("ORA-03113: end-of-file on communication channel");
  });
  // A plain Error goes in and a DatabaseError comes out, so what reaches the caller is the failure
  // of the translation and not the error being handled.
  EXPECT_THROW(app_.HandleException(platform::Error("qualquer")), platform::DatabaseError);
  EXPECT_THAT(ui_.ShownForms(), IsEmpty());
}

TEST_P(ErroTest, CtbOnlineListsTheInconsistenciesOnlyWhenThereAreAndAlwaysClearsThem) {
  struct Case {
    const char* why;
    const char* message;
    int pending;
    std::vector<std::string> want_shown;
  };
  const Case cases[] = {
      {"no inconsistency: no window at all", "ORA-20001: CTB_ONLINE", 0, {}},
      {"the marker anywhere in the message", "Falha ao contabilizar (CTB_ONLINE) lote 7", 2,
       {"F_ProcessarContabilizacaoInconsistencia"}},
      {"the marker is case-sensitive", "ctb_online", 0, {"F_Erro"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Empties the screen's record, so that ShownNames sees this case's windows alone and a script
    // left unused by the case before is dropped. The object is assigned to and not replaced, since
    // app_ was built on it.
    ui_ = {};
    for (int i = 1; i <= c.pending; ++i) {
      session_.AddAccountingInconsistency({"Contas a Pagar", "NF " + std::to_string(i), "Conta contábil não informada"});
    }
    std::string grade;
    ui_.OnModal([&grade](platform::ui::Form& janela) {
      if (janela.Name() == "F_ProcessarContabilizacaoInconsistencia") {
        // The grid has to be read while the window is open: the records are already cleared when
        // HandleException returns.
        grade = testing::FormDriver(janela).Find("DBGrid1").DisplayText();
      }
      janela.SetModalResult(testing::ModalResult::kOk);
    });

    app_.HandleException(platform::DatabaseError(c.message));

    // "ctb_online" misses the marker, goes through the translation unchanged and opens the
    // ordinary error window.
    EXPECT_EQ(ShownNames(), c.want_shown);
    if (c.pending > 0) {
      EXPECT_EQ(grade, "Origem | Documento | Inconsistência\n"
                       "Contas a Pagar | NF 1 | Conta contábil não informada\n"
                       "Contas a Pagar | NF 2 | Conta contábil não informada");
    }
    // With two pending records both places must end up empty: the table and the session's own
    // list.
    EXPECT_EQ(RecordedRows(), 0);
    EXPECT_THAT(session_.PendingAccountingInconsistencies(), IsEmpty());
  }
}

TEST_P(ErroTest, CtbOnlineClearsAlsoWhenTheListFailsAndTheFailureGoesOn) {
  session_.AddAccountingInconsistency({"Contas a Pagar", "NF 9", "Centro de custo inativo"});
  // The list reads the current company when it is created: make that fail.
  db_->RegisterFunction("KELTO.PKG_KELTO.GET_EMPRESA", 0, [](const std::vector<Variant>&) -> Variant {
    throw platform::DatabaseError("ORA-04068: existing state of packages has been discarded");
  });
  // A try block rather than EXPECT_THROW, because the text matters too: it must be the list's
  // ORA-04068 and not the CTB_ONLINE that was being handled.
  try {
    app_.HandleException(platform::DatabaseError("CTB_ONLINE"));
    // Reached only if nothing was thrown. FAIL returns from the test, so the checks below are not
    // run.
    FAIL() << "the failure of the list was swallowed";
  } catch (const platform::DatabaseError& e) {
    EXPECT_THAT(e.what(), HasSubstr("ORA-04068"));
  }
  EXPECT_THAT(ui_.ShownForms(), IsEmpty());
  EXPECT_EQ(RecordedRows(), 0);
  EXPECT_THAT(session_.PendingAccountingInconsistencies(), IsEmpty());
}

TEST_P(ErroTest, TheListPrintsItsReportWithTheCompanyAndThePeriod) {
  session_.AddAccountingInconsistency({"Contas a Pagar", "NF 1", "Conta contábil não informada"});
  kelto::testing::TempDirectory dir;
  const auto impresso = dir.path() / "lista.txt";
  // The first print is cancelled at the printer dialog, the second goes to a file.
  ui_.AnswerPrinterSetup(std::nullopt);
  // The answers are used in the order given, one for each click on B_Imprime.
  ui_.AnswerPrinterSetup(platform::ui::PrinterChoice{platform::ui::PrinterChoice::Kind::kFile, impresso.string()});
  ui_.OnModal("F_ProcessarContabilizacaoInconsistencia", [&](platform::ui::Form& janela) {
    testing::FormDriver clerk(janela);
    clerk.Click("B_Imprime");
    // Cancelling must leave no file behind and keep the window open for the second click.
    EXPECT_FALSE(std::filesystem::exists(impresso));
    clerk.Click("B_Imprime");
    clerk.Press(platform::ui::Key::kEscape);  // Sair1 clicks B_Sair
  });
  // A plain Error takes the same path as a DatabaseError: the marker in the text decides, not the
  // type.
  app_.HandleException(platform::Error("CTB_ONLINE"));
  ASSERT_THAT(ui_.PrinterSetups(), SizeIs(2));
  const std::string texto = kelto::testing::ReadBytes(impresso);
  // The fixture stores "Kelto Demonstração Ltda"; the report prints it in upper case, accented
  // letters included.
  EXPECT_THAT(texto, HasSubstr("KELTO DEMONSTRAÇÃO LTDA"));
  // Both ends of the period are the day of the fixture's fixed clock, so the test does not depend
  // on the real date.
  EXPECT_THAT(texto, HasSubstr("22/02/2025 a 22/02/2025"));
  EXPECT_THAT(texto, HasSubstr("NF 1"));
  EXPECT_THAT(ui_.Reports(), IsEmpty());
  EXPECT_EQ(ui_.ShownForms()[0].result, testing::ModalResult::kCancel);
}

TEST_P(ErroTest, StartUpGivesTheApplicationItsWindowsAndLibExitTakesThemAndTheHandlerBack) {
  // The application's component and the accessor must be the same object, not two windows of one
  // name.
  EXPECT_EQ(app_.FindComponent("F_PesquisaGlobal"), F_PesquisaGlobal());
  EXPECT_EQ(app_.FindComponent("F_PesquisaGlobal2"), F_PesquisaGlobal2());
  EXPECT_EQ(app_.FindComponent("F_Erro"), F_Erro());

  LibExit();

  // The accessors must give null after LibExit, not a pointer to a destroyed window.
  EXPECT_EQ(F_Erro(), nullptr);
  EXPECT_EQ(F_PesquisaGlobal(), nullptr);
  EXPECT_EQ(F_PesquisaGlobal2(), nullptr);
  EXPECT_THAT(app_.Components(), IsEmpty());
  EXPECT_FALSE(app_.HasExceptionHandler());

  // A handler installed by someone else stays.
  StartUpLibrary();
  // This replaces the handler that StartUpLibrary has just installed, so LibExit has to tell its
  // own handler from a foreign one before removing it.
  app_.SetExceptionHandler([](const std::exception&) {});
  LibExit();
  EXPECT_TRUE(app_.HasExceptionHandler());
}

// The embedded engine only: its cases write the host's error text function in C++, which only the embedded engine takes.
INSTANTIATE_TEST_SUITE_P(Embedded, ErroTest, kelto::testing::kEmbeddedEngineOnly,
                         kelto::testing::EngineName);

}  // namespace
}  // namespace kelto
