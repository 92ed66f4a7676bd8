// Reading a person's reply to a console question.
#include "platform/ui/internal/console_reply.h"

#include <string>

namespace platform::ui::internal {
namespace {

std::string TrimAndFold(std::string_view line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  std::string folded(line);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // "NÃO" folds to "nÃo"; its one non-ASCII letter is lowered here (UTF-8 of Ã and ã).
  if (const auto at = folded.find("\xC3\x83"); at != std::string::npos)
    folded.replace(at, 2, "\xC3\xA3");
  return folded;
}

}  // namespace

Reply ParseReply(std::string_view line) {
  const std::string word = TrimAndFold(line);
  if (word == "s" || word == "sim" || word == "y" || word == "yes") return Reply::kYes;
  if (word == "n" || word == "n\xC3\xA3o" || word == "nao" || word == "no") return Reply::kNo;
  if (word == "c" || word == "cancelar" || word == "cancel") return Reply::kCancel;
  return Reply::kUnknown;
}

}  // namespace platform::ui::internal
