/*
 * Recognises, checks and answers the CNAB240 variant of bank 399, with its own segment columns
 * instead of the FEBRABAN table. CheckHsbcRemittance validates the lines and records each payment
 * with its line index and segment description. AnswerHsbcLines uses both to write dates and codes
 * into a copy of those lines, pairing payments with decisions by position. One scheduled decision
 * affects the whole return: it sets a header flag and changes the code of the other accepted
 * payments.
 */
#include "tools/banksim/hsbc_return.h"

#include <optional>
#include <string_view>

#include "tools/banksim/text.h"

namespace banksim {
namespace {

using cnab240::Field;
using cnab240::PaymentSegment;

// The code's value; cnab240::kBank, used beside it below, is the column where it stands.
constexpr std::string_view kBank = "399";
constexpr Field kProduct{172, 6, "Produto e ano 2000"};
constexpr Field kConsistency{181, 1, "Consistencia do arquivo"};

// HSBC answers a credit's date in its own date field and its amount stays as asked.
constexpr PaymentSegment kCredit{'A', {74, 16, "Seu numero"}, {94, 8, "Data do pagamento"},
                                 {94, 8, "Data do pagamento"}, {122, 13, "Valor do pagamento"}, std::nullopt};
// As with the credit above, the amount ends where FEBRABAN's does but starts two columns later:
// 155-167 against 153-167 here, 122-134 against 120-134 there.
constexpr PaymentSegment kBoleto{'J', {183, 20, "Seu numero"}, {145, 8, "Data do pagamento"},
                                 {145, 8, "Data do pagamento"}, {155, 13, "Valor do pagamento"}, std::nullopt};

[[noreturn]] void Refuse(std::size_t index, const std::string& fault) {
  throw RemittanceError("line " + std::to_string(index + 1) + ": " + fault);
}

std::string_view Get(const std::string& line, Field f) { return cnab240::At(line, f); }

long Count(const std::string& line, std::size_t index, Field field) {
  const std::string_view text = Get(line, field);
  // Guards std::stol, which throws its own exception on text without a number and would read "12X"
  // as 12.
  if (!AllDigits(text)) Refuse(index, std::string(field.name) + " " + Quote(text) + " is not a number");
  return std::stol(std::string(text));
}

// REQUIRES: `value` is exactly as wide as the field. replace accepts another length and would
// shift the columns after it.
void Put(std::string& line, Field field, std::string_view value) {
  line.replace(static_cast<std::size_t>(field.pos - 1), static_cast<std::size_t>(field.width), value);
}

}  // namespace

// REQUIRES: at least one line. The width test comes first so that the slices stay in range.
bool LooksLikeHsbc(const std::vector<std::string>& lines) {
  const std::string& first = lines.front();
  return first.size() == static_cast<std::size_t>(cnab240::kLineWidth) && Get(first, cnab240::kBank) == kBank &&
         Get(first, cnab240::kLot) == cnab240::kFileHeaderLot &&
         Get(first, cnab240::kRecordType)[0] == cnab240::kFileHeader && Get(first, kProduct) == "CPGY2K";
}

Remittance CheckHsbcRemittance(std::vector<std::string> lines) {
  if (lines.empty()) throw RemittanceError("the file is empty");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() != static_cast<std::size_t>(cnab240::kLineWidth)) {
      Refuse(i, std::to_string(lines[i].size()) + " characters, not 240");
    }
    if (Get(lines[i], cnab240::kBank) != kBank) Refuse(i, "bank " + Quote(Get(lines[i], cnab240::kBank)) + ", not 399");
  }
  // Width and bank have passed by now, so a failure here means the record type, the lot or the
  // product mark.
  if (!LooksLikeHsbc(lines)) Refuse(0, "not an HSBC file header (record type \"0\", lot \"0000\", \"CPGY2K\")");
  if (Get(lines.front(), cnab240::kRemittanceOrReturn) != cnab240::kRemittance) {
    Refuse(0, "the file header's code at 143 is " + Quote(Get(lines.front(), cnab240::kRemittanceOrReturn)) +
                  ", a remittance has \"1\"");
  }
  const std::size_t last = lines.size() - 1;
  if (last == 0 || Get(lines[last], cnab240::kRecordType)[0] != cnab240::kFileTrailer ||
      Get(lines[last], cnab240::kLot) != cnab240::kFileTrailerLot) {
    Refuse(last, "the last line is not a file trailer (record type \"9\", lot \"9999\")");
  }
  Remittance remittance{std::move(lines), {}};
  const std::vector<std::string>& l = remittance.lines;
  // Holds a value only between a batch header and its trailer; `records` has meaning only during
  // that time.
  std::optional<std::string> lot;
  long records = 0;
  long batches = 0;
  for (std::size_t i = 1; i < last; ++i) {
    const std::string& line = l[i];
    const std::string this_lot(Get(line, cnab240::kLot));
    const char type = Get(line, cnab240::kRecordType)[0];
    if (type == cnab240::kBatchHeader) {
      if (lot) Refuse(i, "batch header while batch " + *lot + " has no trailer");
      lot = this_lot;
      records = 1;
      ++batches;
    } else if (type == cnab240::kDetail) {
      // The test for an open batch comes first, as *lot may not be read without one.
      if (!lot || this_lot != *lot) Refuse(i, "detail record outside its batch");
      ++records;
      const char segment = Get(line, cnab240::kSegment)[0];
      if (segment == 'A' || segment == 'J') {
        // Both descriptions have static storage, so the pointer kept in the payment stays valid
        // after this function returns.
        const PaymentSegment* payment = segment == 'A' ? &kCredit : &kBoleto;
        remittance.payments.push_back({i, payment, Trim(Get(line, payment->reference))});
      } else if (segment != 'B' && segment != 'D') {
        Refuse(i, "unknown segment " + Quote(Get(line, cnab240::kSegment)) + " at 14");
      }
    } else if (type == cnab240::kBatchTrailer) {
      if (!lot || this_lot != *lot) Refuse(i, "batch trailer without its batch header");
      const long counted = Count(line, i, cnab240::kBatchRecordCount);
      // `records` holds the header and the details, and the trailer adds itself: with two details
      // it is 3 and the trailer must say 4.
      if (counted != records + 1) {
        Refuse(i, "batch trailer counts " + std::to_string(counted) + " records, the batch has " +
                      std::to_string(records + 1));
      }
      lot.reset();
    } else {
      Refuse(i, "unexpected record type " + Quote(Get(line, cnab240::kRecordType)));
    }
  }
  if (lot) Refuse(last, "file trailer while batch " + *lot + " has no trailer");
  if (Count(l[last], last, cnab240::kFileBatchCount) != batches) Refuse(last, "file trailer's batch count is wrong");
  // The total takes in the file header and trailer, so it is compared with the full line count and
  // not with the lines walked above.
  if (Count(l[last], last, cnab240::kFileRecordCount) != static_cast<long>(l.size())) {
    Refuse(last, "file trailer counts " + std::string(Get(l[last], cnab240::kFileRecordCount)) +
                     " records, the file has " + std::to_string(l.size()));
  }
  return remittance;
}

// REQUIRES: a decision for each payment, in the same order, since decisions[k] is read without a
// bounds test.
std::vector<std::string> AnswerHsbcLines(const Remittance& remittance, const std::vector<Decision>& decisions,
                                         const Choices& choices) {
  bool consistency = false;
  // Needs its own pass before the answers are written: a scheduled decision late in the list
  // changes the codes of payments ahead of it.
  for (const Decision& d : decisions) consistency = consistency || d.answer == Answer::kScheduled;
  std::vector<std::string> lines = remittance.lines;
  Put(lines.front(), cnab240::kRemittanceOrReturn, cnab240::kReturn);
  Put(lines.front(), kConsistency, consistency ? "1" : "0");
  for (std::size_t k = 0; k < remittance.payments.size(); ++k) {
    const Payment& payment = remittance.payments[k];
    const Decision& decision = decisions[k];
    const bool rejected = decision.answer == Answer::kRejected;
    std::string& line = lines[payment.line];
    // For a rejected payment, or with no date chosen, the date asked remains because the line is a
    // copy of the remittance's. A chosen date must fill the field's 8 characters.
    if (!rejected && !choices.date.empty()) Put(line, payment.segment->date_answered, choices.date);
    // With one payment scheduled, one paid and one rejected, the first two get "BD" and the third
    // its own code. With none scheduled, each keeps the code of its decision.
    std::string code = rejected ? decision.code : consistency ? std::string("BD") : decision.code;
    // Brings the code to the ten characters Put needs: "BD" is followed by eight blanks, which
    // also clears what the field held before.
    code.resize(static_cast<std::size_t>(cnab240::kOccurrences.width), ' ');
    Put(line, cnab240::kOccurrences, code);
  }
  return lines;
}

}  // namespace banksim
