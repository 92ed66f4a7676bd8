// The console frontend: prefixed messages, questions on the terminal, unattended answers.
#include "platform/ui/console_frontend.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "platform/ui/form.h"
#include "platform/ui/internal/console_reply.h"

namespace platform::ui {
namespace {

using internal::Reply;

std::string_view Prefix(MessageKind kind) {
  switch (kind) {
    case MessageKind::kError:
      return "Erro:";
    case MessageKind::kWarning:
      return "Aviso:";
    case MessageKind::kInformation:
      return "Informação:";
    case MessageKind::kConfirmation:
      return "Confirmação:";
  }
  return "";
}

// The words a person reads for each button.
std::string_view Label(MessageButton button) {
  switch (button) {
    case MessageButton::kOk:
      return "OK";
    case MessageButton::kCancel:
      return "Cancelar";
    case MessageButton::kYes:
      return "Sim";
    case MessageButton::kNo:
      return "Não";
  }
  return "";
}

// For the two OK sets this is OK, for the two Yes sets Yes; it is the answer given when running
// unattended.
MessageButton Affirmative(ButtonSet buttons) {
  return (buttons == ButtonSet::kOk || buttons == ButtonSet::kOkCancel) ? MessageButton::kOk
                                                                        : MessageButton::kYes;
}

// The answer that changes nothing: No for a Yes/No question, Cancel where it is offered.
MessageButton Negative(ButtonSet buttons) {
  switch (buttons) {
    case ButtonSet::kOk:
      return MessageButton::kOk;
    case ButtonSet::kYesNo:
      return MessageButton::kNo;
    case ButtonSet::kOkCancel:
    case ButtonSet::kYesNoCancel:
      return MessageButton::kCancel;
  }
  return MessageButton::kCancel;
}

// An OK/Cancel box also shows "[s/n]": ButtonFor turns yes into OK and no into Cancel.
std::string_view Choices(ButtonSet buttons) {
  return buttons == ButtonSet::kYesNoCancel ? "[s/n/c]" : "[s/n]";
}

// The button a reply presses in a box of `buttons`; nullopt when it presses none.
std::optional<MessageButton> ButtonFor(Reply reply, ButtonSet buttons) {
  const bool ok_cancel = buttons == ButtonSet::kOkCancel;
  switch (reply) {
    case Reply::kYes:
      return ok_cancel ? MessageButton::kOk : MessageButton::kYes;
    case Reply::kNo:
      return ok_cancel ? MessageButton::kCancel : MessageButton::kNo;
    case Reply::kCancel:
      if (Offers(buttons, MessageButton::kCancel)) return MessageButton::kCancel;
      return std::nullopt;
    case Reply::kUnknown:
      return std::nullopt;
  }
  return std::nullopt;
}

std::string_view CaptionOrName(const Form& form) {
  return form.Caption().empty() ? std::string_view(form.Name()) : std::string_view(form.Caption());
}

}  // namespace

// Standard input decides whether questions can be asked and standard error whether progress is
// drawn, so redirecting standard output changes neither.
ConsoleFrontend::ConsoleFrontend(bool unattended)
    : ConsoleFrontend(std::cin, std::cout, std::cerr,
                      Options{.unattended = unattended,
                              .interactive = isatty(STDIN_FILENO) == 1,
                              .progress_on_terminal = isatty(STDERR_FILENO) == 1}) {}

// The leading '\r' returns to the start of the line, so each report overwrites the last; the
// newline comes only with the finished one.
void ConsoleFrontend::ShowProgress(const ProgressReport& report) {
  if (!options_.progress_on_terminal) return;
  err_ << '\r' << report.task << ": " << report.done;
  // 50 done of 200 prints "50 de 200 (25%)", the division rounding down. A total of zero skips
  // this part and so the division by it.
  if (report.total > 0) err_ << " de " << report.total << " (" << report.done * 100 / report.total << "%)";
  if (report.finished) err_ << '\n';
  err_.flush();
}

ConsoleFrontend::ConsoleFrontend(std::istream& in, std::ostream& out, std::ostream& err,
                                 Options options)
    : in_(in), out_(out), err_(err), options_(options) {}

bool ConsoleFrontend::Ask(std::string_view question) {
  return Choose(question, ButtonSet::kYesNo) == MessageButton::kYes;
}

// Returns nullopt when nobody can answer or the input has ended, while an empty string means that
// Enter was pressed on an empty line.
std::optional<std::string> ConsoleFrontend::ReadLine(std::string_view prompt) {
  if (options_.unattended || !options_.interactive) return std::nullopt;
  out_ << prompt << std::flush;
  std::string line;
  if (!std::getline(in_, line)) {
    out_ << '\n';
    return std::nullopt;
  }
  // getline removes only '\n'. A '\r' left from a "\r\n" ending would spoil exact comparisons such
  // as the "c" in SetupPrinter.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

MessageButton ConsoleFrontend::ShowMessage(const MessageRequest& request) {
  const std::string text = std::string(Prefix(request.kind)) + " " + request.text;
  // Boxes with a choice go to out_ whatever their kind. One with just OK is printed and answered
  // at once, without waiting for a key.
  if (request.buttons != ButtonSet::kOk) return Choose(text, request.buttons);
  const bool to_err = request.kind == MessageKind::kError || request.kind == MessageKind::kWarning;
  (to_err ? err_ : out_) << text << '\n';
  return MessageButton::kOk;
}

MessageButton ConsoleFrontend::Choose(std::string_view question, ButtonSet buttons) {
  out_ << question << ' ' << Choices(buttons) << ' ';
  // Tested before the terminal, so an unattended run gets the affirmative answer even with no
  // terminal. Each automatic answer is written out with its reason.
  if (options_.unattended) {
    const MessageButton answer = Affirmative(buttons);
    out_ << Label(answer) << " (resposta automática)\n";
    return answer;
  }
  if (!options_.interactive) {
    // With nobody to ask, the box is refused and not confirmed.
    const MessageButton answer = Negative(buttons);
    out_ << Label(answer) << " (sem terminal para responder)\n";
    return answer;
  }
  for (;;) {
    out_ << std::flush;
    std::string line;
    // Ended input would fail again on every pass, so the loop must stop here, with the refusing
    // answer.
    if (!std::getline(in_, line)) {
      const MessageButton answer = Negative(buttons);
      out_ << '\n' << Label(answer) << " (fim da entrada)\n";
      return answer;
    }
    // A reply that presses no button, such as cancel in a Yes/No box, repeats only the choices and
    // reads again.
    if (const auto answer = ButtonFor(internal::ParseReply(line), buttons)) return *answer;
    out_ << "Responda " << Choices(buttons) << ": ";
  }
}

void ConsoleFrontend::RunModal(Form& form) {
  out_ << "Janela: " << CaptionOrName(form) << '\n';
  // A false return cancels the form even if it had set a result. A true one with the result still
  // kNone also becomes kCancel, so the form does not end without a result.
  if (!form.RunOnConsole(*this) || form.ModalResult() == ModalResult::kNone) {
    form.SetModalResult(ModalResult::kCancel);
  }
}

void ConsoleFrontend::ShowForm(Form& form) {
  out_ << "Janela aberta: " << CaptionOrName(form) << '\n';
}

std::optional<std::string> ConsoleFrontend::AskOpenFile(const FileDialogRequest& request) {
  std::string prompt = "Abrir arquivo";
  if (!request.title.empty()) prompt += " - " + request.title;
  if (!request.filter.empty()) prompt += " (" + request.filter + ")";
  if (!request.file_name.empty()) prompt += " [" + request.file_name + "]";
  prompt += ": ";
  // ReadLine would refuse here too, but silently; testing first leaves the prompt and the reason
  // in the output.
  if (options_.unattended || !options_.interactive) {
    out_ << prompt << "cancelado ("
         << (options_.unattended ? "resposta automática" : "sem terminal para responder") << ")\n";
    return std::nullopt;
  }
  const std::optional<std::string> line = ReadLine(prompt);
  if (!line || line->empty()) return std::nullopt;
  std::filesystem::path path(*line);
  // With initial_dir "/tmp", "dados.txt" becomes "/tmp/dados.txt", while an absolute path stays as
  // typed. Whether the file exists is not checked.
  if (path.is_relative() && !request.initial_dir.empty()) {
    path = std::filesystem::path(request.initial_dir) / path;
  }
  return path.string();
}

namespace {

std::string Describe(const PrinterChoice& choice) {
  switch (choice.kind) {
    case PrinterChoice::Kind::kPreview:
      return "visualização";
    case PrinterChoice::Kind::kFile:
      return "arquivo " + choice.target;
    case PrinterChoice::Kind::kQueue:
      return "fila " + choice.target;
  }
  return "";
}

bool EndsWithPrintFileEnding(const std::string& name) {
  for (const char* ending : {".pdf", ".prn", ".txt"}) {
    // Each ending in the list must be four characters long, as the comparison takes exactly the
    // last four. The size test refuses a bare ".pdf", and case matters.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ending) == 0) return true;
  }
  return false;
}

}  // namespace

std::optional<PrinterChoice> ConsoleFrontend::SetupPrinter(const PrinterSetupRequest& request) {
  const std::string prefix = "Impressora: " + request.title;
  // A printer set in the options wins even at a terminal. Without one, an unattended or
  // terminal-less run takes the default PrinterChoice and does not cancel.
  if (options_.printer || options_.unattended || !options_.interactive) {
    const PrinterChoice choice = options_.printer.value_or(PrinterChoice{});
    out_ << prefix << " -> " << Describe(choice) << '\n';
    return choice;
  }
  const std::string prompt = prefix + " (" + std::to_string(request.pages) +
                             " página(s)): Enter visualiza, ARQUIVO.pdf|.prn|.txt grava, \"fila NOME\" imprime, "
                             "c cancela: ";
  for (;;) {
    const std::optional<std::string> line = ReadLine(prompt);
    // The cases where ReadLine declines to ask were handled above, so a missing line here means
    // the input ended, and asking again would never finish.
    if (!line || *line == "c" || *line == "C") {
      out_ << prefix << " -> cancelada\n";
      return std::nullopt;
    }
    std::optional<PrinterChoice> choice;
    if (line->empty()) {
      choice = PrinterChoice{};
    } else if (line->rfind("fila ", 0) == 0 && line->size() > 5) {
      // "fila caixa" gives the queue "caixa", the first five characters being dropped. This test
      // precedes the file endings, so "fila a.pdf" names a queue, not a file.
      choice = PrinterChoice{PrinterChoice::Kind::kQueue, line->substr(5)};
    } else if (EndsWithPrintFileEnding(*line)) {
      choice = PrinterChoice{PrinterChoice::Kind::kFile, *line};
    }
    // An unrecognised line leaves `choice` empty, and the loop shows the whole prompt again.
    if (choice) {
      out_ << prefix << " -> " << Describe(*choice) << '\n';
      return choice;
    }
  }
}

std::optional<std::string> ConsoleFrontend::AskText(const TextInputRequest& request) {
  std::string answer = request.value;
  if (!options_.unattended && options_.interactive) {
    // Only a missing line keeps the proposal; an empty one replaces it with an empty text. This
    // frontend therefore returns a text in every case, never nullopt.
    if (std::optional<std::string> line =
            ReadLine(request.caption + ": " + request.prompt + " [" + request.value + "]: ")) {
      answer = std::move(*line);
    }
  }
  out_ << request.caption << ": \"" << answer << "\"\n";
  return answer;
}

void ConsoleFrontend::ShowReport(const std::string& title, const std::string& text) {
  out_ << "Relatório: " << title << '\n' << text;
  // Ends an unfinished last line, so the next output starts on its own line.
  if (!text.empty() && text.back() != '\n') out_ << '\n';
  out_ << std::flush;
}

}  // namespace platform::ui
