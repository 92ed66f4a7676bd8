// The bank's side of a CNAB240 payment cycle: reads and checks a payment remittance,
// decides the answer to each payment (paid, scheduled or rejected), and writes the return
// file that answers it: the same records, the file header marked as a return, and each
// payment's date, paid amount and occurrence code filled in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/banksim/cnab240_layout.h"
#include "tools/banksim/occurrences.h"

namespace banksim {

// A file that is not a CNAB240 payment remittance. The message names the line (from 1)
// and what is wrong with it.
class RemittanceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Choices that do not fit the remittance: an item it does not hold, an item both rejected
// and scheduled, or rejected with two codes.
class ChoiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One payment detail of a remittance (segment A, J other than its record "52", O or N).
struct Payment {
  std::size_t line;                        // index in Remittance::lines
  const cnab240::PaymentSegment* segment;  // its columns
  std::string reference;                   // "Seu numero", trimmed ("D4711")
};

struct Remittance {
  std::vector<std::string> lines;  // Windows-1252 bytes, 240 each, without line ends
  std::vector<Payment> payments;   // in file order
};

// Checks that `lines` (Windows-1252, without line ends) make a CNAB240 payment remittance
// and finds its payments: every line 240 characters; a file header (type "0", lot "0000",
// remittance code "1") first and a file trailer (type "9", lot "9999") last; between them
// batches, each a batch header, details of its lot and a batch trailer of its lot whose
// record count is the batch's; known record types and segments; a file trailer that counts
// the batches and records there are. Throws RemittanceError naming the first fault.
Remittance CheckRemittance(std::vector<std::string> lines);

// Reads the file at `path` and checks it as CheckRemittance does. Throws platform::FileError
// when the file cannot be read, RemittanceError when it is not a payment remittance.
Remittance ReadRemittance(const std::string& path);

// A rejection named on the command line: an item's reference ("D4711", any case) or its
// bare number ("4711", every payment whose reference has that number), and its code ("" for
// the default).
struct NamedRejection {
  std::string item;
  std::string code;
};

// What the bank is asked to answer.
struct Choices {
  std::string date{};                              // DDMMYYYY the bank pays on; "" for each payment's own
  bool schedule_all = false;                       // "BD" for every payment not rejected
  std::vector<NamedRejection> reject{};            // chosen rejections
  std::vector<std::string> schedule{};             // chosen schedulings, items as for `reject`
  std::optional<std::int64_t> reject_share_ppm{};  // share of the payments to reject, parts per million
  std::optional<std::uint64_t> seed{};             // draws the share at random with this seed
  std::string rejection_code{kDefaultRejection};   // code of the rejections that name none
};

enum class Answer { kPaid, kScheduled, kRejected };

struct Decision {
  Answer answer;
  std::string code;  // the first occurrence: "00", "BD" or the rejection code
};

// The answer to every payment of `remittance`, in its order. Named rejections and
// schedulings come first; the share then takes round(share × payments) of the others
// (halves up), evenly spread in file order (the last payment of each equal slice) or, with
// a seed, drawn with it; the same seed draws the same payments on every machine. The rest
// are paid, or scheduled with schedule_all. Throws ChoiceError.
std::vector<Decision> Decide(const Remittance& remittance, const Choices& choices);

// The return's lines (Windows-1252, without line ends): the remittance's lines with the
// file header's code at 143 set to "2" and, for each payment, its occurrences at 231-240
// (the decision's code, then blanks) and its date field: the date asked, or choices.date,
// for a paid or scheduled payment; the date asked for a rejected one. Segment A also gets
// its actual payment date and, unless rejected, its actual amount (the amount asked);
// a rejected segment A answers the date asked and a zero amount. Every other record and
// column is echoed.
// REQUIRES: `decisions` is Decide's answer for `remittance`.
std::vector<std::string> AnswerLines(const Remittance& remittance, const std::vector<Decision>& decisions,
                                     const Choices& choices);

// Writes `lines` to `path` as CR LF lines. Without `overwrite` an existing file is refused
// (FileError) and left untouched. Throws platform::FileError; a file this call created is
// removed again when writing it fails.
void WriteReturn(const std::string& path, const std::vector<std::string>& lines, bool overwrite);

}  // namespace banksim
