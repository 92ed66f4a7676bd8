// Small text helpers the simulator's files share: quoting for messages, digit checks and
// trimming of fixed-width fields. ASCII only: the fields they look at are digits, codes and
// references.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace banksim {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when `text` is one or more digits 0-9.
inline bool AllDigits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit); }

// `text` between double quotes, for messages: "\"0001\"".
inline std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// `text` without its leading and trailing blanks.
inline std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace banksim
