#include "tools/banksim/remittance.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

#include "platform/sys/cp1252.h"
#include "platform/sys/errors.h"
#include "platform/sys/text_file.h"
#include "platform/sys/utf8.h"
#include "tools/banksim/text.h"

namespace banksim {
namespace {

// The digits of `text` without the zeros that lead them ("D04711" gives "4711").
std::string Number(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (IsDigit(c) && !(digits.empty() && c == '0')) digits += c;
  }
  return digits;
}

// True when `item` names `payment`: its reference in any case, or a bare number equal to
// the reference's number.
bool Names(const std::string& item, const Payment& payment) {
  if (AllDigits(item)) {
    return std::any_of(payment.reference.begin(), payment.reference.end(), IsDigit) &&
           Number(item) == Number(payment.reference);
  }
  return platform::sys::UpperCase(item) == platform::sys::UpperCase(payment.reference);
}

// The payments `item` names, from the option `option`. Throws ChoiceError when none.
std::vector<std::size_t> Named(const Remittance& remittance, const std::string& item, std::string_view option) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < remittance.payments.size(); ++i) {
    if (Names(item, remittance.payments[i])) found.push_back(i);
  }
  if (found.empty()) {
    throw ChoiceError(std::string(option) + " " + item + ": the remittance has no payment with this reference");
  }
  return found;
}

// `count` of `candidates`: the last of each of `count` equal slices, in order.
std::vector<std::size_t> Spread(const std::vector<std::size_t>& candidates, std::size_t count) {
  std::vector<std::size_t> chosen;
  for (std::size_t j = 1; j <= count; ++j) chosen.push_back(candidates[j * candidates.size() / count - 1]);
  return chosen;
}

// `count` of `candidates` drawn by a Fisher-Yates shuffle on the 64-bit Mersenne Twister
// seeded with `seed`, whose outputs the C++ standard fixes, so a seed draws the same
// payments everywhere. In file order.
std::vector<std::size_t> Drawn(std::vector<std::size_t> candidates, std::size_t count, std::uint64_t seed) {
  std::mt19937_64 generator(seed);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t j = i + static_cast<std::size_t>(generator() % (candidates.size() - i));
    std::swap(candidates[i], candidates[j]);
  }
  candidates.resize(count);
  std::sort(candidates.begin(), candidates.end());
  return candidates;
}

// Round(share × payments), halves up, for a share in parts per million.
std::size_t ShareOf(std::int64_t share_ppm, std::size_t payments) {
  return static_cast<std::size_t>((share_ppm * static_cast<std::int64_t>(payments) + 500'000) / 1'000'000);
}

}  // namespace

std::vector<Decision> Decide(const Remittance& remittance, const Choices& choices) {
  const std::size_t total = remittance.payments.size();
  std::vector<std::optional<Decision>> chosen(total);
  for (const NamedRejection& rejection : choices.reject) {
    const std::string code = rejection.code.empty() ? choices.rejection_code : rejection.code;
    for (std::size_t i : Named(remittance, rejection.item, "--rejeitar")) {
      if (chosen[i] && chosen[i]->code != code) {
        throw ChoiceError("payment " + remittance.payments[i].reference + " is rejected twice, with " +
                          chosen[i]->code + " and " + code);
      }
      chosen[i] = Decision{Answer::kRejected, code};
    }
  }
  for (const std::string& item : choices.schedule) {
    for (std::size_t i : Named(remittance, item, "--agendar-item")) {
      if (chosen[i] && chosen[i]->answer == Answer::kRejected) {
        throw ChoiceError("payment " + remittance.payments[i].reference +
                          " is both rejected (--rejeitar) and scheduled (--agendar-item)");
      }
      chosen[i] = Decision{Answer::kScheduled, std::string(kScheduled)};
    }
  }
  if (choices.reject_share_ppm) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < total; ++i) {
      if (!chosen[i]) open.push_back(i);
    }
    const std::size_t count = std::min(ShareOf(*choices.reject_share_ppm, total), open.size());
    const std::vector<std::size_t> picked = choices.seed ? Drawn(open, count, *choices.seed) : Spread(open, count);
    for (std::size_t i : picked) chosen[i] = Decision{Answer::kRejected, choices.rejection_code};
  }
  std::vector<Decision> decisions;
  for (const std::optional<Decision>& decision : chosen) {
    if (decision) {
      decisions.push_back(*decision);
    } else if (choices.schedule_all) {
      decisions.push_back({Answer::kScheduled, std::string(kScheduled)});
    } else {
      decisions.push_back({Answer::kPaid, std::string(kPaid)});
    }
  }
  return decisions;
}

void WriteReturn(const std::string& path, const std::vector<std::string>& lines, bool overwrite) {
  platform::sys::TextFileWriter file(path, overwrite ? platform::sys::kCreateOrTruncate : platform::sys::kCreateNew);
  try {
    for (const std::string& line : lines) file.WriteLine(platform::sys::FromCp1252(line));
    file.Close();
  } catch (const platform::FileError&) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);  // a half-written return must not pass for an answer
    throw;
  }
}

}  // namespace banksim
