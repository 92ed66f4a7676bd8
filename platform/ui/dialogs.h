// What the application asks a person through the frontend: message boxes (their kind,
// caption, text and buttons) and the file-open dialog. Plain values, no behaviour.
#pragma once

#include <string>
#include <string_view>

namespace platform::ui {

enum class MessageKind { kError, kWarning, kInformation, kConfirmation };

// A button of a message box; a box returns the one pressed.
enum class MessageButton { kOk, kCancel, kYes, kNo };

// The buttons a message box offers.
enum class ButtonSet { kOk, kOkCancel, kYesNo, kYesNoCancel };

// True when a box with `buttons` offers `button`.
bool Offers(ButtonSet buttons, MessageButton button);

// The caption the runtime gives a box of `kind` when the caller names none: "Erro",
// "Aviso", "Informação", "Confirmação" (UTF-8).
std::string_view DefaultCaption(MessageKind kind);

// Names for messages and test output: "error", "OK", "Yes/No"...
std::string_view ToString(MessageKind kind);
std::string_view ToString(MessageButton button);
std::string_view ToString(ButtonSet buttons);

struct MessageRequest {
  MessageKind kind = MessageKind::kInformation;
  std::string caption;  // never empty once the application sends it
  std::string text;     // UTF-8, may hold several lines
  ButtonSet buttons = ButtonSet::kOk;
};

// A file-open dialog. `filter` is written as the runtime takes it: pairs of description
// and pattern joined by "|", e.g. "ret|*.ret|txt|*.txt". `file_name` presets the name
// (a full path or a name inside `initial_dir`); any field may be empty.
struct FileDialogRequest {
  std::string title;
  std::string filter;
  std::string initial_dir;
  std::string file_name;
};

// The printer set-up dialog of a print job: where the job goes. The answer is a
// PrinterChoice, or none when the person cancels.
// An input box: one line of text asked for under `caption`, with `prompt` beside the
// field and `value` proposed in it.
struct TextInputRequest {
  std::string caption;
  std::string prompt;
  std::string value;
};

struct PrinterSetupRequest {
  std::string title;  // the job's name
  int pages = 0;      // pages composed so far
};

struct PrinterChoice {
  enum class Kind {
    kPreview,  // shown through the frontend, printed nowhere
    kFile,     // written to `target`: ".pdf" a PDF, ".prn" printer bytes, ".txt" text
    kQueue,    // sent to the print server's queue `target`
  };
  Kind kind = Kind::kPreview;
  std::string target;

  bool operator==(const PrinterChoice&) const = default;
};

}  // namespace platform::ui
