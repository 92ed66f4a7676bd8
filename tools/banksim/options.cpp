/*
 * Turns the command line into Options, or throws UsageError at the first thing it cannot accept.
 * ParseOptions walks the arguments once, handing values to small parsers for dates, shares and
 * rejections, and leaves checks that involve several arguments until the walk is over. Shares are
 * kept as whole parts per million, so no floating point is involved. Usage builds the help text,
 * taking the layout names and default code from the tables the program itself uses.
 */
#include "tools/banksim/options.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/sys/datetime.h"
#include "platform/sys/utf8.h"
#include "tools/banksim/layouts.h"
#include "tools/banksim/occurrences.h"
#include "tools/banksim/text.h"

namespace banksim {
namespace {

// A date DDMMYYYY that exists, or nothing.
bool IsDate(std::string_view text) {
  // Eight digits are made sure of first, so the conversions below cannot fail. "31022024" is then
  // tested as year 2024, month 2, day 31.
  if (text.size() != 8 || !AllDigits(text)) return false;
  const auto number = [&](std::size_t from, std::size_t width) {
    return std::stoi(std::string(text.substr(from, width)));
  };
  return platform::sys::IsValidDate(number(4, 4), number(2, 2), number(0, 2));
}

// A number "I", "I.D" or "I,D" (one to three digits before the separator, at most
// `max_decimals` after it) in millionths, or nothing.
std::optional<std::int64_t> Millionths(std::string_view text, std::size_t max_decimals) {
  const std::size_t separator = text.find_first_of(".,");
  // Without a separator the position is npos, and substr then takes the whole text.
  const std::string_view whole = text.substr(0, separator);
  const std::string_view decimals = separator == std::string_view::npos ? "" : text.substr(separator + 1);
  // Three digits at most keep the result below a thousand million, far from overflow.
  if (!AllDigits(whole) || whole.size() > 3) return std::nullopt;
  if (separator != std::string_view::npos && (!AllDigits(decimals) || decimals.size() > max_decimals)) {
    return std::nullopt;
  }
  // Padding on the right to six digits turns decimals into millionths: "0,25" gives "25", then
  // "250000", so 250000. Callers pass at most 6 for max_decimals, so the resize never cuts digits
  // off.
  std::string scaled(decimals);
  scaled.resize(6, '0');
  return std::stoll(std::string(whole)) * 1'000'000 + std::stoll(scaled);
}

// The share of --rejeitar-parte in parts per million: "0.25", "0,25" or "25%".
std::optional<std::int64_t> Share(std::string_view text) {
  std::optional<std::int64_t> share;
  if (!text.empty() && text.back() == '%') {
    // Four decimals of a percentage are as fine as six of a fraction, so the division is exact:
    // "25%" is 25000000 millionths, which makes 250000, and "0.0001%" makes 1.
    const std::optional<std::int64_t> percent = Millionths(text.substr(0, text.size() - 1), 4);
    if (percent) share = *percent / 100;
  } else {
    share = Millionths(text, 6);
  }
  // A share of exactly 1 or 100% is allowed; "1.5" gives 1500000 and is refused.
  if (share && *share > 1'000'000) return std::nullopt;
  return share;
}

// A rejection code given on the command line, upper-cased. Throws UsageError.
std::string RejectionCode(const std::string& option, const std::string& text) {
  // Upper-cased before the check, so "ag" is accepted as "AG".
  std::string code = platform::sys::UpperCase(text);
  const std::string problem = RejectionCodeProblem(code);
  if (!problem.empty()) throw UsageError(option + ": " + problem);
  return code;
}

// "ITEM" or "ITEM:CODE" of --rejeitar.
NamedRejection Rejection(const std::string& text) {
  // Splits at the first colon: "D4711:ag" gives item D4711 and code AG. With no colon the whole
  // text is the item and the code stays empty, while "D4711:" is refused, because an empty code is
  // not two characters.
  const std::size_t colon = text.find(':');
  NamedRejection rejection{text.substr(0, colon), ""};
  if (colon != std::string::npos) rejection.code = RejectionCode("--rejeitar " + text, text.substr(colon + 1));
  if (rejection.item.empty()) throw UsageError("--rejeitar wants ITEM or ITEM:CODE, not " + Quote(text));
  return rejection;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  Choices& choices = options.choices;
  std::vector<std::string> files;
  bool code_given = false;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument whatever it looks like, even one starting with a dash, and advances
    // `i` so the loop does not read it again. `arg` still refers to the option itself, which the
    // messages rely on.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError("option " + arg + " needs a value");
      return args[++i];
    };
    // Called before value(), so a repeated option is reported as such even if its second value is
    // bad or absent.
    const auto once = [&](bool given) {
      if (given) throw UsageError("option " + arg + " given twice");
    };
    // An empty argument, a lone "-" and everything after "--" count as files, so a name starting
    // with a dash can still be given.
    if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
      files.push_back(arg);
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
      // Returns at once, without the checks on file count and seed, so the caller must look at
      // `help` before using the file names. A fault in an earlier argument has already thrown.
      return options;
    } else if (arg == "--leiaute") {
      once(!options.layout.empty());
      const std::string& name = value();
      if (FindBankLayout(name) == nullptr) {
        throw UsageError("--leiaute wants one of " + BankLayoutNames() + ", not " + Quote(name));
      }
      options.layout = name;
    } else if (arg == "--force") {
      options.force = true;
    } else if (arg == "--agendar") {
      choices.schedule_all = true;
    } else if (arg == "--data") {
      once(!choices.date.empty());
      const std::string& date = value();
      if (!IsDate(date)) throw UsageError("--data wants a date DDMMYYYY, not " + Quote(date));
      choices.date = date;
    } else if (arg == "--agendar-item") {
      const std::string& item = value();
      if (item.empty()) throw UsageError("--agendar-item wants an item");
      choices.schedule.push_back(item);
    } else if (arg == "--rejeitar") {
      choices.reject.push_back(Rejection(value()));
    } else if (arg == "--rejeitar-parte") {
      // Tests whether a share was set rather than its value, so a share of 0 counts as given too.
      once(choices.reject_share_ppm.has_value());
      const std::string& text = value();
      choices.reject_share_ppm = Share(text);
      if (!choices.reject_share_ppm) {
        throw UsageError("--rejeitar-parte wants a share from 0 to 1 (0.25 or 0,25) or a percentage (25%), not " +
                         Quote(text));
      }
    } else if (arg == "--semente") {
      once(choices.seed.has_value());
      const std::string& text = value();
      std::uint64_t seed = 0;
      // from_chars reports a number too large for 64 bits as an error, and the test on `end` makes
      // sure that the whole text was used.
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (!AllDigits(text) || error != std::errc() || end != text.data() + text.size()) {
        throw UsageError("--semente wants a whole number from 0 to 18446744073709551615, not " + Quote(text));
      }
      choices.seed = seed;
    } else if (arg == "--codigo") {
      once(code_given);
      choices.rejection_code = RejectionCode(arg, value());
      code_given = true;
      // Lets the caller tell a code named by the user from none, in which case the layout's own
      // default applies.
      options.rejection_code_given = true;
    } else {
      throw UsageError("unknown option " + arg);
    }
  }
  // Checked after the loop, so --semente may come before or after --rejeitar-parte.
  if (choices.seed && !choices.reject_share_ppm)
    throw UsageError("--semente only chooses the share of --rejeitar-parte");
  // Exactly two names are needed and their order matters: the first is read, the second written.
  if (files.size() != 2) {
    throw UsageError(files.size() < 2 ? "wants the remittance file and the return file to write"
                                      : "too many files: " + Quote(files[2]));
  }
  options.remittance = files[0];
  options.return_file = files[1];
  return options;
}

// The default code and layout names are inserted from their tables, so a new layout shows up here
// by itself. The words describing the default code are fixed text and must be changed along with
// kDefaultRejection.
std::string Usage() {
  return "Usage: banksim [options] REMITTANCE RETURN\n"
         "\n"
         "A bank simulator: reads a payment remittance and writes the bank's return file for\n"
         "it. The layout is recognised from the file (--leiaute names it). Every payment (in\n"
         "CNAB240 segments A, J, O, N) is paid (occurrence 00 in CNAB240) on the date it asks\n"
         "for, unless the options below say otherwise. An ITEM is the payment's\n"
         "reference as the remittance wrote it (D4711), or its bare number (4711: every\n"
         "payment with that number).\n"
         "\n"
         "Options:\n"
         "  --data DDMMYYYY         pay (or schedule) on this date instead of the date asked\n"
         "  --agendar               schedule every payment not rejected (BD) instead of paying it\n"
         "  --agendar-item ITEM     schedule this payment (BD); may be repeated\n"
         "  --rejeitar ITEM[:CODE]  reject this payment with CODE; may be repeated\n"
         "  --rejeitar-parte P      reject a share P of the payments: 0 to 1 (0.25, 0,25) or a\n"
         "                          percentage (25%); round(P x payments) of those not named by\n"
         "                          --rejeitar or --agendar-item, evenly spread in file order\n"
         "  --semente N             draw the share at random with seed N (same N, same payments)\n"
         "  --codigo CODE           rejection code where none is named (default " +
         std::string(kDefaultRejection) +
         ": Data Lancamento\n"
         "                          Invalido); two capital letters or digits, not 00 or BD\n"
         "  --leiaute NAME          read REMITTANCE as layout NAME (" +
         BankLayoutNames() +
         ")\n"
         "                          instead of recognising it from the file\n"
         "  --force                 overwrite RETURN if it exists (refused otherwise)\n"
         "  --help                  show this text\n"
         "\n"
         "Exit status: 0 when the return is written, 1 when the remittance is refused or the\n"
         "return cannot be written (nothing is written then), 2 for a bad command line.\n";
}

}  // namespace banksim
