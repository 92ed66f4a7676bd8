// What every layout banksim answers shares: a remittance read into its payments, the
// bank's decision on each payment, and writing the return file.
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

// A file that is not a payment remittance of the layout read. The message names the line
// (from 1) and what is wrong with it.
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

// One payment detail of a remittance: in CNAB240 segment A, J other than its record "52",
// O or N; in a layout of one record per payment, that record.
struct Payment {
  std::size_t line;                                  // index in Remittance::lines
  const cnab240::PaymentSegment* segment = nullptr;  // CNAB240: its columns; other layouts: none
  std::string reference;                             // the company's reference, trimmed ("D4711")
};

struct Remittance {
  std::vector<std::string> lines;  // Windows-1252 bytes, without line ends
  std::vector<Payment> payments;   // in file order
};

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

// Writes `lines` to `path` as CR LF lines. Without `overwrite` an existing file is refused
// (FileError) and left untouched. Throws platform::FileError; a file this call created is
// removed again when writing it fails.
void WriteReturn(const std::string& path, const std::vector<std::string>& lines, bool overwrite);

}  // namespace banksim
