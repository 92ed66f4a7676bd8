// The frontend that replays a clerk's session written as a script (a "roteiro"): lines of
// actions in the form driver's words, played against the windows as they open. Everything
// else (messages, report previews, windows the script does not name) goes to the console
// as the console frontend shows it. The format is described in docs/roteiro.md.
//
//   window F_Instrucao_Titulo
//   type Edit_Instrucao 5
//   click b_adiciona
//   answer yes
//   close
#pragma once

#include <deque>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/console_frontend.h"
#include "platform/ui/keys.h"

namespace platform::ui {

// A script that cannot be played: a line that is no action, a control that is not there
// or cannot be used, a window other than the one the script names. The message names the
// script and the line. A std::logic_error, so that it goes through the windows' event
// handlers to whoever runs the session.
class RoteiroError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// One action of a script: its words (quotes removed) and where it stands.
struct RoteiroLine {
  int number = 0;  // from 1
  std::vector<std::string> words;
};

// Splits a script into its actions: blanks separate words, a word in double quotes may hold
// blanks ("" inside stands for one quote), lines empty or starting with "#" are skipped.
// Throws RoteiroError naming `name` and the line for an unterminated quote.
std::vector<RoteiroLine> ParseRoteiro(std::istream& text, const std::string& name);

// A key as a menu writes it: "F3", "Ins", "Del", "Ctrl+Del", "Enter", "Esc", "Tab",
// "Shift+Tab", "A"; "Insert", "Delete" and "Escape" too, without regard to case. Throws
// RoteiroError for anything else.
ShortCut ParseKey(const std::string& text);

class RoteiroFrontend : public ConsoleFrontend {
 public:
  // REQUIRES: the streams outlive the frontend. `name` names the script in messages.
  RoteiroFrontend(std::vector<RoteiroLine> lines, std::string name, std::istream& in, std::ostream& out,
                  std::ostream& err, Options options);

  // When the next action is "answer WORD", the box gets that answer (which it must offer);
  // otherwise the console frontend answers it.
  MessageButton ShowMessage(const MessageRequest& request) override;
  // When the next action is "window NAME" for this form, plays the actions after it until
  // the form has a modal result (the end of the script closes it with kCancel); otherwise
  // the console frontend runs the form. Throws RoteiroError for a line that cannot be played.
  void RunModal(Form& form) override;

  // The actions not played yet.
  std::size_t Remaining() const { return lines_.size(); }

 private:
  void Play(Form& form, const RoteiroLine& line);
  [[noreturn]] void Fail(const RoteiroLine& line, const std::string& why) const;

  std::deque<RoteiroLine> lines_;
  std::string name_;
};

}  // namespace platform::ui
