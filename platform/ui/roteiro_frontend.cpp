// Replaying a clerk's session from a script.
#include "platform/ui/roteiro_frontend.h"

#include <cctype>
#include <istream>
#include <ostream>

#include "platform/sys/format.h"
#include "platform/sys/errors.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/form_driver.h"
#include "platform/ui/internal/names.h"

namespace platform::ui {
namespace {

std::string Lower(std::string s) {
  // The cast matters: std::tolower is undefined for a negative char, which a byte above 127 can
  // be.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Only the script's side is folded, so `word` must be given in lower case.
bool IsWord(const RoteiroLine& line, const char* word) { return !line.words.empty() && Lower(line.words[0]) == word; }

int Number(const std::string& text) {
  try {
    return sys::StrToInt(text);
  } catch (const platform::ConversionError&) {
    throw RoteiroError("\"" + text + "\" is not a row number");
  }
}

// The words from `first` on, joined by one blank: the text of "type".
std::string Rest(const RoteiroLine& line, std::size_t first) {
  // Blanks between words shrink to one here; a text that needs more must stand in quotes, where
  // ParseRoteiro keeps them. With no word from `first` on, the result is empty.
  std::string text;
  for (std::size_t i = first; i < line.words.size(); ++i) text += (i > first ? " " : "") + line.words[i];
  return text;
}

}  // namespace

// Walks each raw line with one index `i`: a pass of the inner loop skips one blank or takes one
// whole word. `number` counts skipped lines too, so messages point at the line as an editor shows
// it.
std::vector<RoteiroLine> ParseRoteiro(std::istream& text, const std::string& name) {
  std::vector<RoteiroLine> lines;
  std::string raw;
  for (int number = 1; std::getline(text, raw); ++number) {
    // std::getline leaves the '\r' of a CRLF line end in place; an unterminated quote or a quoted
    // word must not be judged with it.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    RoteiroLine line{number, {}};
    std::size_t i = 0;
    while (i < raw.size()) {
      if (std::isspace(static_cast<unsigned char>(raw[i]))) {
        ++i;
        continue;
      }
      // '#' opens a comment only before the first word: in "click #x" it belongs to the word.
      if (line.words.empty() && raw[i] == '#') break;
      std::string word;
      if (raw[i] == '"') {
        ++i;
        for (;;) {
          if (i >= raw.size()) throw RoteiroError(name + " line " + std::to_string(number) + ": unterminated quote");
          if (raw[i] == '"') {
            // A doubled quote is tested before a closing one. Thus "say ""hi""" reads as the word
            // say "hi", where the last single quote ends it.
            if (i + 1 < raw.size() && raw[i + 1] == '"') {
              word += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          // A quoted word cannot run over a line end: reaching the end of `raw` before the closing
          // quote throws.
          word += raw[i++];
        }
      } else {
        while (i < raw.size() && !std::isspace(static_cast<unsigned char>(raw[i]))) word += raw[i++];
      }
      // A quoted word is kept even when empty, so "" can stand for an empty argument.
      line.words.push_back(std::move(word));
    }
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// Strips modifiers from the left until no separating '+' remains, then looks up what is left as a
// key. "Ctrl+Shift+F3" sets ctrl, then shift, and leaves "F3"; the order of modifiers does not
// matter.
ShortCut ParseKey(const std::string& text) {
  Shift shift;
  std::string rest = text;
  for (;;) {
    const std::size_t plus = rest.find('+');
    // A '+' at the very end separates nothing, so "Ctrl+" stays whole and is refused below as no
    // key.
    if (plus == std::string::npos || plus + 1 >= rest.size()) break;
    const std::string modifier = Lower(rest.substr(0, plus));
    if (modifier == "ctrl") {
      shift.ctrl = true;
    } else if (modifier == "shift") {
      shift.shift = true;
    } else if (modifier == "alt") {
      shift.alt = true;
    } else {
      throw RoteiroError("\"" + text + "\" is no key");
    }
    rest = rest.substr(plus + 1);
  }
  const std::string key = Lower(rest);
  // The long spellings need their own lines, because ShortCutToText gives only "Ins", "Del" and
  // "Esc".
  if (key == "insert") return {Key::kInsert, shift};
  if (key == "delete") return {Key::kDelete, shift};
  if (key == "escape") return {Key::kEscape, shift};
  // Reverses ShortCutToText by trying every key number from 1 to 123 (kF12), so scripts and menus
  // share one set of names. "f3" matches at 114 and "a" at 65. Texts starting with '#' stand for
  // unnamed keys and are passed over, so "#5" is refused.
  for (int code = 1; code <= static_cast<int>(Key::kF12); ++code) {
    const std::string name = ShortCutToText(ShortCut(static_cast<Key>(code)));
    if (!name.empty() && name[0] != '#' && Lower(name) == key) return {static_cast<Key>(code), shift};
  }
  throw RoteiroError("\"" + text + "\" is no key");
}

RoteiroFrontend::RoteiroFrontend(std::vector<RoteiroLine> lines, std::string name, std::istream& in,
                                 std::ostream& out, std::ostream& err, Options options)
    : ConsoleFrontend(in, out, err, options),
      lines_(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end())),
      name_(std::move(name)) {}

void RoteiroFrontend::Fail(const RoteiroLine& line, const std::string& why) const {
  throw RoteiroError(name_ + " line " + std::to_string(line.number) + ": " + why);
}

MessageButton RoteiroFrontend::ShowMessage(const MessageRequest& request) {
  // Only looks at the front line. If it is another action it stays queued for the window being
  // played, and the console answers the box.
  if (lines_.empty() || !IsWord(lines_.front(), "answer")) return ConsoleFrontend::ShowMessage(request);
  // A copy, since the line is still needed for messages after pop_front destroys the queued one.
  const RoteiroLine line = lines_.front();
  lines_.pop_front();
  if (line.words.size() != 2) Fail(line, "answer wants one of yes, no, ok, cancel");
  const std::string word = Lower(line.words[1]);
  MessageButton answer = MessageButton::kOk;
  if (word == "yes") {
    answer = MessageButton::kYes;
  } else if (word == "no") {
    answer = MessageButton::kNo;
  } else if (word == "ok") {
    answer = MessageButton::kOk;
  } else if (word == "cancel") {
    answer = MessageButton::kCancel;
  } else {
    Fail(line, "answer wants one of yes, no, ok, cancel");
  }
  // Checked before anything is written, so the session's output shows only answers the box
  // accepted.
  if (!Offers(request.buttons, answer)) {
    Fail(line, "the box \"" + request.text + "\" offers no " + word);
  }
  Out() << request.caption << ": " << request.text << " [" << ToString(answer) << "]\n";
  return answer;
}

void RoteiroFrontend::RunModal(Form& form) {
  // The name is compared without case, and a "window" line with a missing or extra word does not
  // match. The line stays queued when the console takes the form.
  if (lines_.empty() || !IsWord(lines_.front(), "window") || lines_.front().words.size() != 2 ||
      !internal::SameName(lines_.front().words[1], form.Name())) {
    ConsoleFrontend::RunModal(form);
    return;
  }
  lines_.pop_front();
  Out() << "Janela: " << (form.Caption().empty() ? form.Name() : form.Caption()) << '\n';
  // Plays one line per turn until an action closes the form. If an action opens another form
  // through this frontend, this method is entered again and draws from the same queue; the outer
  // window goes on with whatever the inner one left.
  while (form.ModalResult() == ModalResult::kNone) {
    if (lines_.empty()) {
      form.SetModalResult(ModalResult::kCancel);
      return;
    }
    const RoteiroLine line = lines_.front();
    // Removed before it is played, so that a message box or window the action opens finds its own
    // "answer" or "window" line at the front.
    lines_.pop_front();
    try {
      Play(form, line);
    } catch (const RoteiroError&) {
      throw;
    } catch (const std::logic_error& e) {
      // Other logic errors raised while playing gain the script's name and line here.
      Fail(line, e.what());
    }
  }
}

void RoteiroFrontend::Play(Form& form, const RoteiroLine& line) {
  FormDriver clerk(form);
  const std::string verb = Lower(line.words[0]);
  // The count includes the verb: need(2, ...) asks for one argument after it. Extra words are not
  // refused here.
  const auto need = [&](std::size_t words, const char* usage) {
    if (line.words.size() < words) Fail(line, std::string(verb) + " wants " + usage);
  };
  if (verb == "window") {
    // A "window" line gets here when the action before it neither closed this form nor opened one
    // that took the line.
    Fail(line, "window " + line.words.back() + " was expected to open, but " + form.Name() + " is still open");
  } else if (verb == "answer") {
    // ShowMessage takes an "answer" line from the queue itself, so one that arrives here found no
    // box asking for it.
    Fail(line, "no message box was shown for this answer");
  } else if (verb == "type") {
    // The text may be left out: "type Edit_Instrucao" passes an empty text to the driver.
    need(2, "a control and a text");
    clerk.Type(line.words[1], Rest(line, 2));
  } else if (verb == "click") {
    need(2, "a control");
    clerk.Click(line.words[1]);
  } else if (verb == "focus") {
    need(2, "a control");
    clerk.Focus(line.words[1]);
  } else if (verb == "press") {
    need(2, "a key");
    const ShortCut key = ParseKey(line.words[1]);
    clerk.Press(key.key, key.shift);
  } else if (verb == "pressin") {
    need(3, "a control and a key");
    const ShortCut key = ParseKey(line.words[2]);
    clerk.PressIn(line.words[1], key.key, key.shift);
  } else if (verb == "choose") {
    need(3, "a combo box and an item");
    clerk.Choose(line.words[1], Rest(line, 2));
  } else if (verb == "row") {
    need(3, "a grid and a row number");
    clerk.ClickRow(line.words[1], Number(line.words[2]));
  } else if (verb == "rows") {
    need(3, "a grid and row numbers");
    // Each row gets its own click with Ctrl held, in the order written. Numbers are converted one
    // at a time, so rows before a bad number have already been clicked when it throws.
    for (std::size_t i = 2; i < line.words.size(); ++i) {
      clerk.ClickRow(line.words[1], Number(line.words[i]), Shift{.ctrl = true});
    }
  } else if (verb == "selectall") {
    need(2, "a grid");
    clerk.SelectAll(line.words[1]);
  } else if (verb == "title") {
    need(3, "a grid and a column");
    clerk.ClickTitle(line.words[1], Rest(line, 2));
  } else if (verb == "dblclick") {
    need(3, "a grid and a row number");
    clerk.DoubleClickRow(line.words[1], Number(line.words[2]));
  } else if (verb == "close") {
    clerk.Close();
  } else if (verb == "show") {
    need(2, "a control");
    Control& control = clerk.Find(line.words[1]);
    // A grid prints as a heading and one indented line per row; any other control prints as a
    // single line with its display text.
    if (auto* grid = dynamic_cast<TDBGrid*>(&control)) {
      Out() << control.Name() << ":\n";
      std::string titles;
      for (const TColumn& column : grid->ShownColumns()) {
        // A column without a title is headed by its field name.
        titles += (titles.empty() ? "" : " | ") + (column.Title.empty() ? column.FieldName : column.Title);
      }
      Out() << "  " << titles << '\n';
      for (const auto& row : grid->RowsText()) {
        std::string cells;
        for (const std::string& cell : row) cells += (cells.empty() ? "" : " | ") + cell;
        Out() << "  " << cells << '\n';
      }
    } else {
      Out() << control.Name() << ": " << control.DisplayText() << '\n';
    }
  } else {
    // Quotes the word as the script wrote it, not the lower-case `verb`.
    Fail(line, "\"" + line.words[0] + "\" is no action");
  }
}

}  // namespace platform::ui
