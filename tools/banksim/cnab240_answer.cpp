// The answering half of cnab240_return.h: the return's lines of a CNAB240 remittance.
#include <stdexcept>
#include <string_view>

#include "tools/banksim/cnab240_return.h"

namespace banksim {
namespace {

using cnab240::At;
using cnab240::Field;

// Overwrites `field` of `line` with `value`. Throws std::logic_error when `value` is not
// as wide as the field, which would shift every column after it.
void Put(std::string& line, Field field, std::string_view value) {
  if (value.size() != static_cast<std::size_t>(field.width)) {
    throw std::logic_error(std::string(field.name) + ": \"" + std::string(value) + "\" is not " +
                           std::to_string(field.width) + " characters wide");
  }
  line.replace(static_cast<std::size_t>(field.pos - 1), static_cast<std::size_t>(field.width), value);
}

}  // namespace

std::vector<std::string> AnswerLines(const Remittance& remittance, const std::vector<Decision>& decisions,
                                     const Choices& choices) {
  std::vector<std::string> lines = remittance.lines;
  Put(lines.front(), cnab240::kRemittanceOrReturn, cnab240::kReturn);
  for (std::size_t k = 0; k < remittance.payments.size(); ++k) {
    const Payment& payment = remittance.payments[k];
    const cnab240::PaymentSegment& segment = *payment.segment;
    const Decision& decision = decisions[k];
    const bool rejected = decision.answer == Answer::kRejected;
    std::string& line = lines[payment.line];

    const std::string asked(At(line, segment.date_asked));
    Put(line, segment.date_answered, rejected || choices.date.empty() ? asked : choices.date);
    if (segment.amount_paid) {
      const std::string amount(At(line, segment.amount));
      Put(line, *segment.amount_paid, rejected ? std::string(amount.size(), '0') : amount);
    }
    std::string occurrences = decision.code;
    occurrences.resize(static_cast<std::size_t>(cnab240::kOccurrences.width), ' ');
    Put(line, cnab240::kOccurrences, occurrences);
  }
  return lines;
}

}  // namespace banksim
