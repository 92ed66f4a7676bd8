// The console frontend of the host's command line, on string streams in place of the
// terminal: prefixed messages, answers typed, unattended answers and answers without a person.
#include "platform/ui/console_frontend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace platform::ui {
namespace {

using ::testing::HasSubstr;

// The tests run in three modes: answers given automatically, nobody there to answer, and answers
// read from the input. The first two have interactive off and differ in the default they choose,
// Yes or OK against No or Cancel.
constexpr ConsoleFrontend::Options kUnattended{.unattended = true, .interactive = false};
constexpr ConsoleFrontend::Options kNoTerminal{.unattended = false, .interactive = false};
constexpr ConsoleFrontend::Options kTerminal{.unattended = false, .interactive = true};

// A console frontend on string streams, with an application on top of it.
struct Console {
  Console(ConsoleFrontend::Options options, std::string typed)
      : in(std::move(typed)), frontend(in, out, err, options), app(frontend) {}
  // Members are built in the order declared here: first the streams, then the frontend that is
  // given them, then the application that is given the frontend. Moving a stream below the
  // frontend would hand over one that is not built yet.
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  ConsoleFrontend frontend;
  Application app;
};

TEST(ConsoleFrontend, MessagesAndAnswers) {
  struct Case {
    const char* why;
    ConsoleFrontend::Options options;
    std::string typed;
    MessageKind kind;
    ButtonSet buttons;
    // The button the call must return, whichever way it was reached: typed, automatic, or the
    // default at the end of input.
    MessageButton want;
    // Anything that asks a question goes to the output, even a warning: the OK/Cancel rows have
    // "Aviso" here and an empty error stream. The hint is [s/n] for OK/Cancel as well as for
    // Yes/No, and c is added where Yes, No and Cancel are all offered.
    std::string want_out;
    // Filled for error and warning boxes that have just an OK button.
    std::string want_err;
  };
  // A line that is not understood brings a short new prompt, not the whole question. For "talvez"
  // then "sim", the first line prints "Responda [s/n]: " and the second gives Yes. For "c" on
  // Yes/No the prompt is repeated, the input ends, and a line break and the default No are
  // printed.
  const Case cases[] = {
      {"error box on the error stream", kNoTerminal, "", MessageKind::kError, ButtonSet::kOk,
       MessageButton::kOk, "", "Erro: Texto\n"},
      {"warning box on the error stream", kUnattended, "", MessageKind::kWarning, ButtonSet::kOk,
       MessageButton::kOk, "", "Aviso: Texto\n"},
      {"information on the output", kTerminal, "s\n", MessageKind::kInformation, ButtonSet::kOk,
       MessageButton::kOk, "Informação: Texto\n", ""},
      {"--yes answers Yes", kUnattended, "", MessageKind::kConfirmation, ButtonSet::kYesNo,
       MessageButton::kYes, "Confirmação: Texto [s/n] Sim (resposta automática)\n", ""},
      {"--yes presses OK", kUnattended, "", MessageKind::kWarning, ButtonSet::kOkCancel,
       MessageButton::kOk, "Aviso: Texto [s/n] OK (resposta automática)\n", ""},
      {"no terminal: No, and says so", kNoTerminal, "s\n", MessageKind::kConfirmation,
       ButtonSet::kYesNo, MessageButton::kNo,
       "Confirmação: Texto [s/n] Não (sem terminal para responder)\n", ""},
      {"no terminal: Cancel where offered", kNoTerminal, "", MessageKind::kConfirmation,
       ButtonSet::kYesNoCancel, MessageButton::kCancel,
       "Confirmação: Texto [s/n/c] Cancelar (sem terminal para responder)\n", ""},
      {"typed s", kTerminal, "s\n", MessageKind::kConfirmation, ButtonSet::kYesNo,
       MessageButton::kYes, "Confirmação: Texto [s/n] ", ""},
      {"typed Y with blanks and CR LF", kTerminal, "  Y \r\n", MessageKind::kConfirmation,
       ButtonSet::kYesNo, MessageButton::kYes, "Confirmação: Texto [s/n] ", ""},
      {"typed NÃO", kTerminal, "NÃO\n", MessageKind::kConfirmation, ButtonSet::kYesNo,
       MessageButton::kNo, "Confirmação: Texto [s/n] ", ""},
      {"typed n on OK/Cancel", kTerminal, "n\n", MessageKind::kWarning, ButtonSet::kOkCancel,
       MessageButton::kCancel, "Aviso: Texto [s/n] ", ""},
      {"typed c where Cancel is offered", kTerminal, "c\n", MessageKind::kConfirmation,
       ButtonSet::kYesNoCancel, MessageButton::kCancel, "Confirmação: Texto [s/n/c] ", ""},
      {"not understood: asked again", kTerminal, "talvez\nsim\n", MessageKind::kConfirmation,
       ButtonSet::kYesNo, MessageButton::kYes, "Confirmação: Texto [s/n] Responda [s/n]: ", ""},
      {"c on a Yes/No question: asked again until input ends, then No", kTerminal, "c\n",
       MessageKind::kConfirmation, ButtonSet::kYesNo, MessageButton::kNo,
       "Confirmação: Texto [s/n] Responda [s/n]: \nNão (fim da entrada)\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Console console(c.options, c.typed);
    // The empty caption makes the application supply the one for the message kind, which then
    // appears as the prefix of the printed line. Both streams are compared in full, so text sent
    // to the wrong one fails the row.
    EXPECT_EQ(console.app.MessageBox("Texto", "", c.kind, c.buttons), c.want);
    EXPECT_EQ(console.out.str(), c.want_out);
    EXPECT_EQ(console.err.str(), c.want_err);
  }
}

TEST(ConsoleFrontend, FileDialog) {
  struct Case {
    const char* why;
    ConsoleFrontend::Options options;
    std::string typed;
    std::optional<std::string> want;
  };
  // The first two rows have a usable path waiting in the input and still want nullopt: in those
  // modes the typed text must not be taken as an answer.
  const Case cases[] = {
      {"--yes cancels", kUnattended, "/dados/retorno/a.ret\n", std::nullopt},
      {"no terminal cancels", kNoTerminal, "/dados/retorno/a.ret\n", std::nullopt},
      {"a relative name is taken in the initial directory", kTerminal, "a.ret\n",
       "/dados/retorno/a.ret"},
      {"an absolute path is kept", kTerminal, "/outro/b.ret\n", "/outro/b.ret"},
      {"an empty line cancels", kTerminal, "\n", std::nullopt},
      {"end of input cancels", kTerminal, "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Console console(c.options, c.typed);
    // The directory is given without a closing slash, so joining "a.ret" to it has to supply one.
    // A name that starts with a slash is not joined at all.
    EXPECT_EQ(console.app.OpenFileDialog("Retorno", "ret|*.ret", "/dados/retorno"), c.want);
    // The title and filter are printed in all rows, including those cancelled without reading an
    // answer, so the output shows what was asked for.
    EXPECT_THAT(console.out.str(), HasSubstr("Abrir arquivo - Retorno (ret|*.ret)"));
  }
}

TEST(ConsoleFrontend, ReportPreviewIsPrintedOnTheOutput) {
  struct Case {
    const char* why;
    std::string text;
    std::string want_out;
  };
  // A line end is added only when the text lacks one, and an empty report gets none, so no blank
  // line follows its title. The form feed inside the second text passes through untouched.
  const Case cases[] = {
      {"text printed as it is", "linha 1\nlinha 2\n", "Relatório: Log\nlinha 1\nlinha 2\n"},
      {"a last line without its end gets one", "linha 1\n\f\nlinha 2", "Relatório: Log\nlinha 1\n\f\nlinha 2\n"},
      {"an empty report prints only its title", "", "Relatório: Log\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Console console(kUnattended, "");
    console.app.ShowReport("Log", c.text);
    EXPECT_EQ(console.out.str(), c.want_out);
    EXPECT_EQ(console.err.str(), "");
  }
}

// A window that asks one question on the console and closes with the answer.
class QuestionForm : public Form {
 public:
  using Form::Form;
  // The result has to be set before returning, because ShowModal hands that value back to its
  // caller. Ask gives true for a yes, whether typed or automatic, and false when nobody can
  // answer.
  bool RunOnConsole(ConsoleFrontend& console) override {
    SetModalResult(console.Ask("Imprimir os cheques?") ? ModalResult::kYes : ModalResult::kNo);
    return true;
  }
};

TEST(ConsoleFrontend, ModalWindows) {
  struct Case {
    const char* why;
    ConsoleFrontend::Options options;
    std::string typed;
    ModalResult want;
  };
  const Case cases[] = {
      {"--yes", kUnattended, "", ModalResult::kYes},
      {"no terminal", kNoTerminal, "", ModalResult::kNo},
      {"typed s", kTerminal, "s\n", ModalResult::kYes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Console console(c.options, c.typed);
    QuestionForm asking(&console.app, "TF_Impressao_Cheque_Solveri", "Impressão dos Cheques");
    // One call goes through the whole chain: the frontend prints the window's title, the form asks
    // its question on the same console, and the result it set comes back here.
    EXPECT_EQ(asking.ShowModal(), c.want);
    EXPECT_THAT(console.out.str(), HasSubstr("Janela: Impressão dos Cheques\n"));
    EXPECT_THAT(console.out.str(), HasSubstr("Imprimir os cheques? [s/n]"));
  }

  // A window with nothing to do on a console is closed with Cancel, even under --yes.
  Console console(kUnattended, "");
  Form plain(&console.app, "TF_Instrucao_Titulo", "Instruções");
  // Plain Form does not override RunOnConsole, so automatic answers have no question to apply to.
  // The exact comparison below shows that nothing but the title line is printed.
  EXPECT_EQ(plain.ShowModal(), ModalResult::kCancel);
  EXPECT_EQ(console.out.str(), "Janela: Instruções\n");
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

TEST(ConsoleFrontend, PrinterSetup) {
  const PrinterSetupRequest request{.title = "Boletos", .pages = 3};
  // A default-constructed choice stands for the preview. That differs from nullopt, which means
  // the setup was cancelled: Enter gives the first, the end of input the second.
  const PrinterChoice preview{};
  struct Case {
    const char* why;
    ConsoleFrontend::Options options;
    std::string typed;
    std::optional<PrinterChoice> want;
  };
  // The row with the host's option also has "c" waiting, which would cancel if it were read, so a
  // result of "matricial" proves that the option comes first. In the file row "boletos.doc" is
  // refused and the next line is tried. In the queue row the word "fila" is dropped and "laser"
  // remains as the name.
  const Case cases[] = {
      {"nobody to ask: the preview", kNoTerminal, "", preview},
      {"unattended: the preview", kUnattended, "", preview},
      {"the host's option answers without asking",
       ConsoleFrontend::Options{.unattended = false, .interactive = true,
                                .printer = PrinterChoice{PrinterChoice::Kind::kQueue, "matricial"}},
       "c\n", PrinterChoice{PrinterChoice::Kind::kQueue, "matricial"}},
      {"Enter previews", kTerminal, "\n", preview},
      {"a file by its ending, after a name it cannot take", kTerminal, "boletos.doc\nboletos.prn\n",
       PrinterChoice{PrinterChoice::Kind::kFile, "boletos.prn"}},
      {"a queue", kTerminal, "fila laser\n", PrinterChoice{PrinterChoice::Kind::kQueue, "laser"}},
      {"c cancels", kTerminal, "c\n", std::nullopt},
      {"the end of input cancels", kTerminal, "", std::nullopt},
  };
  for (const Case& c : cases) {
    Console console(c.options, c.typed);
    EXPECT_EQ(console.app.SetupPrinter(request), c.want) << c.why;
    // The request's title is printed in every row, even where no question is asked.
    EXPECT_THAT(console.out.str(), HasSubstr("Impressora: Boletos -> ")) << c.why;
  }
}

}  // namespace
}  // namespace platform::ui
