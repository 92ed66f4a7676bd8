/*
 * Carries out one banksim command line, from arguments to exit status. The remittance is read,
 * matched to a layout and checked, then the decisions are made, and the return is written last, so
 * a refusal on the way leaves no new file. Failures inside the run travel as exceptions and become
 * a message and a status in one place.
 */
#include "tools/banksim/program.h"

#include <filesystem>
#include <system_error>

#include "platform/sys/errors.h"
#include "platform/sys/text_file.h"
#include "tools/banksim/layouts.h"
#include "tools/banksim/occurrences.h"
#include "tools/banksim/options.h"

namespace banksim {
namespace {

// A refusal after the command line was read: the message for stderr, exit status 1.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Refuses a return path that exists (unless overwriting) or that is the remittance itself.
void CheckReturnPath(const Options& options) {
  std::error_code error;
  // Tested before and apart from --force, so that forcing cannot overwrite the remittance. When
  // the return file does not exist yet, the call reports false through the error code instead of
  // throwing.
  if (std::filesystem::equivalent(options.remittance, options.return_file, error)) {
    throw Refusal("the return file " + options.return_file + " is the remittance itself; nothing written");
  }
  if (!options.force && std::filesystem::exists(options.return_file, error)) {
    throw Refusal("the return file " + options.return_file +
                  " already exists; nothing written (--force overwrites it)");
  }
}

// "9 payments: 6 paid, 1 scheduled, 2 rejected; return written to PATH", then one line per
// rejected payment: its reference, its code and the code's description.
void PrintSummary(std::ostream& out, const Remittance& remittance, const std::vector<Decision>& decisions,
                  const std::string& path) {
  std::size_t paid = 0, scheduled = 0, rejected = 0;
  for (const Decision& d : decisions) {
    // The conditional picks which counter to increment, so the three always add up to the number
    // of decisions.
    ++(d.answer == Answer::kPaid ? paid : d.answer == Answer::kScheduled ? scheduled : rejected);
  }
  out << decisions.size() << " payments: " << paid << " paid, " << scheduled << " scheduled, " << rejected
      << " rejected; return written to " << path << "\n";
  for (std::size_t k = 0; k < decisions.size(); ++k) {
    if (decisions[k].answer != Answer::kRejected) continue;
    const std::string_view description = DescribeOccurrence(decisions[k].code);
    out << "rejected " << remittance.payments[k].reference << " " << decisions[k].code
        << (description.empty() ? "" : " ") << description << "\n";
  }
}

int Run(const Options& options, std::ostream& out) {
  const std::vector<std::string> lines = ReadRemittanceLines(options.remittance);
  // A layout named on the command line replaces recognition, but the file must still pass that
  // layout's check below.
  const BankLayout* layout = options.layout.empty() ? RecogniseLayout(lines) : FindBankLayout(options.layout);
  if (layout == nullptr) {
    throw Refusal(options.remittance + " is not a payment remittance of a layout banksim knows (" +
                  BankLayoutNames() + "; --leiaute names one)");
  }
  Remittance remittance;
  try {
    remittance = layout->check(lines);
  } catch (const RemittanceError& e) {
    throw Refusal(options.remittance + " is not a " + std::string(layout->title) + " payment remittance: " + e.what());
  }
  CheckReturnPath(options);
  Choices choices = options.choices;
  // Must be settled before Decide, which uses this code for a rejection given without its own and
  // for those drawn by share.
  if (!options.rejection_code_given) choices.rejection_code = std::string(layout->default_rejection);
  std::vector<Decision> decisions;
  try {
    decisions = Decide(remittance, choices);
  } catch (const ChoiceError& e) {
    throw Refusal(std::string(e.what()) + "; nothing written");
  }
  // The force flag goes along so that the writer itself opens the file as new or truncates it,
  // independently of the earlier path check.
  WriteReturn(options.return_file, layout->answer(remittance, decisions, choices), options.force);
  PrintSummary(out, remittance, decisions, options.return_file);
  return 0;
}

}  // namespace

int RunBanksim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  try {
    options = ParseOptions(args);
  } catch (const UsageError& e) {
    err << "banksim: " << e.what() << "\n\n" << Usage();
    return 2;
  }
  // Help comes before the file names are used, since with --help they are not checked and may be
  // empty.
  if (options.help) {
    out << Usage();
    return 0;
  }
  try {
    return Run(options, out);
  } catch (const Refusal& e) {
    // Both handlers fall through to the shared status 1; status 2 is kept for a command line that
    // could not be read.
    err << "banksim: " << e.what() << "\n";
  } catch (const platform::FileError& e) {
    err << "banksim: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace banksim
