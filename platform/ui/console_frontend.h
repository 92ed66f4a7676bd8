// The frontend of the host's command-line program: messages printed with a prefix naming
// their kind, questions asked on the terminal, and an unattended mode (the host's --yes)
// in which nobody is asked anything; report previews printed as text. Texts are written as
// UTF-8.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/dialogs.h"
#include "platform/ui/frontend.h"

namespace platform::ui {

class ConsoleFrontend : public Frontend {
 public:
  struct Options {
    // Nobody answers: every box offering a choice gets its affirmative button (Yes, or OK),
    // OK boxes are only printed, and file dialogs are cancelled.
    bool unattended = false;
    // A person can answer on the input stream. When false and not unattended, every box
    // offering a choice gets its negative button (No, or Cancel where offered) and says so.
    bool interactive = false;
    // The answer of every printer set-up dialog (the host's --saida or --impressora);
    // without one, print jobs are previewed on the output stream.
    std::optional<PrinterChoice> printer = std::nullopt;
    // The error stream is a terminal: progress is drawn on it, on one line rewritten in
    // place. Otherwise (a file, a pipe) progress is not shown.
    bool progress_on_terminal = false;
  };

  // On std::cin, std::cout and std::cerr; interactive when standard input is a terminal,
  // progress shown when standard error is one.
  explicit ConsoleFrontend(bool unattended);
  // On the given streams. REQUIRES: they outlive the frontend.
  ConsoleFrontend(std::istream& in, std::ostream& out, std::ostream& err, Options options);

  bool Unattended() const { return options_.unattended; }
  // Sets the answer of every later printer set-up dialog (nullopt: the preview).
  void SetPrinter(std::optional<PrinterChoice> printer) { options_.printer = std::move(printer); }
  bool Interactive() const { return options_.interactive; }
  // Where questions, information and window captions go.
  std::ostream& Out() { return out_; }

  // For forms that run on the console (Form::RunOnConsole):
  // Asks a Yes/No question and returns true for Yes, with the rules of a confirmation box;
  // at the end of input the answer is No.
  bool Ask(std::string_view question);
  // Prints `prompt` and reads one line (without its line end). nullopt when unattended,
  // without a person to answer, or at the end of input.
  std::optional<std::string> ReadLine(std::string_view prompt);

  // OK-only error and warning boxes go to the error stream as "Erro: text" and
  // "Aviso: text"; everything else to the output stream ("Informação: text",
  // "Confirmação: text [s/n]").
  MessageButton ShowMessage(const MessageRequest& request) override;
  // Prints the form's caption and lets the form run on the console; a form that does not
  // (or ends without a modal result) is closed with kCancel.
  void RunModal(Form& form) override;
  // Prints the form's caption; the form stays open.
  void ShowForm(Form& form) override;
  // Asks for a path on the terminal; an empty line cancels. A relative path is taken
  // inside the request's initial directory. Cancelled when unattended or without a person.
  std::optional<std::string> AskOpenFile(const FileDialogRequest& request) override;
  // Answers Options::printer when set; else, with a person at the terminal, asks: an empty
  // line previews, a name ending in .pdf, .prn or .txt writes that file, "fila NOME" sends
  // to queue NOME, "c" or the end of input cancels (nullopt); anything else asks again.
  // Unattended or without a person: the preview. Says the answer on the output stream
  // ("Impressora: title -> ...").
  std::optional<PrinterChoice> SetupPrinter(const PrinterSetupRequest& request) override;
  // With a person at the terminal, asks for the text (the end of input accepts the
  // proposal); otherwise accepts the proposal. Says the answer on the output stream.
  std::optional<std::string> AskText(const TextInputRequest& request) override;
  // Prints "Relatório: title" and then the report's text on the output stream.
  void ShowReport(const std::string& title, const std::string& text) override;
  // With Options::progress_on_terminal: "\rtask: done de total (pct%)" on the error
  // stream ("\rtask: done" when the total is unknown), a line end once finished.
  void ShowProgress(const ProgressReport& report) override;

 private:
  MessageButton Choose(std::string_view question, ButtonSet buttons);

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  Options options_;
};

}  // namespace platform::ui
