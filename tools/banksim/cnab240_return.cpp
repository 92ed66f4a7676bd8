/*
 * Checks a FEBRABAN CNAB240 remittance and lists its payments. CheckRemittance runs two passes:
 * CheckFrame settles the widths and the first and last lines, and CheckBatches then relies on that
 * to slice columns and to walk the lines between them. During that walk ReadDetail sorts each
 * detail into a payment, a complement or a fault. Faults leave as RemittanceError through the
 * first check that fails, so a returned Remittance has passed both passes.
 */
#include "tools/banksim/cnab240_return.h"

#include <optional>
#include <string_view>
#include <utility>

#include "tools/banksim/layouts.h"
#include "tools/banksim/text.h"

namespace banksim {
namespace {

using cnab240::At;
using cnab240::Field;
using cnab240::PaymentSegment;

[[noreturn]] void Refuse(std::size_t index, const std::string& fault) {
  throw RemittanceError("line " + std::to_string(index + 1) + ": " + fault);
}

// "at 8" or "at 4-7": where `field` lies, as the manual numbers columns.
std::string Where(Field field) {
  // Columns are inclusive, hence the -1: position 4 and width 4 end at 7, giving "at 4-7". A width
  // of 1 makes `last` equal to the position, and the range is dropped.
  const int last = field.pos + field.width - 1;
  return "at " + std::to_string(field.pos) + (last > field.pos ? "-" + std::to_string(last) : "");
}

char RecordType(const std::string& line) { return At(line, cnab240::kRecordType)[0]; }
// The view points into `line`, so it must not outlive that string; CheckBatches copies it where
// the lot has to be kept.
std::string_view Lot(const std::string& line) { return At(line, cnab240::kLot); }

// The count in `field` of line `index`. Throws RemittanceError when it is not a number.
long Count(const std::string& line, std::size_t index, Field field) {
  const std::string_view text = At(line, field);
  // Without this test std::stol would accept a sign or leading blanks and ignore whatever follows
  // the digits.
  if (!AllDigits(text)) Refuse(index, std::string(field.name) + " " + Quote(text) + " is not a number");
  return std::stol(std::string(text));
}

// Returns null for a letter outside the table. The loop variable is a reference, so the address is
// that of the table's own element, which lives as long as the program and can be stored in a
// Payment.
const PaymentSegment* FindPaymentSegment(char segment) {
  for (const PaymentSegment& s : cnab240::kPaymentSegments) {
    if (s.segment == segment) return &s;
  }
  return nullptr;
}

// Looks at the two marks alone and not at the segment letter, so the caller has to test for 'J'
// first.
bool IsJ52(const std::string& line) {
  return At(line, cnab240::kMovementTypeJ) == " " && At(line, cnab240::kOptionalRecordJ) == cnab240::kOptionalRecordJ52;
}

// Line lengths, the file header first and the file trailer last.
void CheckFrame(const std::vector<std::string>& lines) {
  if (lines.empty()) throw RemittanceError("the file is empty");
  // Widths are settled for the whole file before a column is read, since a short line would make
  // At return a cut view or throw std::out_of_range.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() != static_cast<std::size_t>(cnab240::kLineWidth)) {
      Refuse(i, std::to_string(lines[i].size()) + " characters, not " + std::to_string(cnab240::kLineWidth));
    }
  }
  const std::string& header = lines.front();
  if (RecordType(header) != cnab240::kFileHeader || Lot(header) != cnab240::kFileHeaderLot) {
    Refuse(0, "not a file header (record type \"0\" " + Where(cnab240::kRecordType) + ", lot \"0000\" " +
                  Where(cnab240::kLot) + ")");
  }
  const std::string_view code = At(header, cnab240::kRemittanceOrReturn);
  if (code != cnab240::kRemittance) {
    Refuse(0, "the file header's code " + Where(cnab240::kRemittanceOrReturn) + " is " + Quote(code) +
                  (code == cnab240::kReturn ? " (a return file)" : "") + ", a remittance has \"1\"");
  }
  const std::size_t last = lines.size() - 1;
  if (last == 0 || RecordType(lines[last]) != cnab240::kFileTrailer || Lot(lines[last]) != cnab240::kFileTrailerLot) {
    Refuse(last, "the last line is not a file trailer (record type \"9\" " + Where(cnab240::kRecordType) +
                     ", lot \"9999\" " + Where(cnab240::kLot) + ")");
  }
}

// Adds the payment of detail `index` to `remittance`, or checks that the detail is a
// complement of one.
void ReadDetail(Remittance& remittance, std::size_t index) {
  const std::string& line = remittance.lines[index];
  const char segment = At(line, cnab240::kSegment)[0];
  // This has to come before the table lookup: the J-52 record carries the letter J too and would
  // otherwise be listed as a second payment of the same boleto.
  if (segment == 'J' && IsJ52(line)) return;
  if (const PaymentSegment* payment = FindPaymentSegment(segment)) {
    // The line index is stored, not the text, so that an answer can be written into the same line
    // of a copy.
    remittance.payments.push_back({index, payment, Trim(At(line, payment->reference))});
    return;
  }
  if (cnab240::kComplementSegments.find(segment) != std::string_view::npos) return;
  Refuse(index, "unknown segment " + Quote(At(line, cnab240::kSegment)) + " " + Where(cnab240::kSegment));
}

// The batches between the file header and the file trailer, and the trailer's counts.
void CheckBatches(Remittance& remittance) {
  const std::vector<std::string>& lines = remittance.lines;
  const std::size_t last = lines.size() - 1;
  struct Batch {
    std::string lot;
    std::size_t header;
    long records;
  };
  std::optional<Batch> open;
  long batches = 0;
  const auto batch_name = [&] { return "batch " + open->lot + " (line " + std::to_string(open->header + 1) + ")"; };
  for (std::size_t i = 1; i < last; ++i) {
    const std::string& line = lines[i];
    const std::string lot(Lot(line));
    switch (RecordType(line)) {
      case cnab240::kBatchHeader:
        if (open) Refuse(i, "batch header while " + batch_name() + " has no trailer");
        // The count starts at 1 for the header itself; the lot is copied because later lines are
        // compared with it.
        open = Batch{lot, i, 1};
        ++batches;
        break;
      case cnab240::kDetail:
        // Must precede the lot comparison, which reads through `open`.
        if (!open) Refuse(i, "detail record outside a batch");
        if (lot != open->lot) Refuse(i, "detail record of lot " + lot + " inside " + batch_name());
        // Counted before the detail is sorted, so complements and J-52 records are part of the
        // batch's total.
        ++open->records;
        ReadDetail(remittance, i);
        break;
      case cnab240::kBatchTrailer: {
        if (!open) Refuse(i, "batch trailer without a batch header");
        if (lot != open->lot) Refuse(i, "batch trailer of lot " + lot + " closes " + batch_name());
        const long counted = Count(line, i, cnab240::kBatchRecordCount);
        // The +1 is the trailer: a header and two details leave 3 in open->records, and the
        // trailer must say 4.
        if (counted != open->records + 1) {
          Refuse(i, "batch trailer counts " + std::to_string(counted) + " records, " + batch_name() + " has " +
                        std::to_string(open->records + 1));
        }
        open.reset();
        break;
      }
      // These cases need no break, because Refuse throws and does not return.
      case cnab240::kFileHeader:
        Refuse(i, "a second file header");
      case cnab240::kFileTrailer:
        Refuse(i, "file trailer before the last line");
      default:
        Refuse(i, "unknown record type " + Quote(At(line, cnab240::kRecordType)) + " " + Where(cnab240::kRecordType));
    }
  }
  if (open) Refuse(last, "file trailer while " + batch_name() + " has no trailer");
  const long counted_batches = Count(lines[last], last, cnab240::kFileBatchCount);
  if (counted_batches != batches) {
    Refuse(last, "file trailer counts " + std::to_string(counted_batches) + " batches, the file has " +
                     std::to_string(batches));
  }
  const long counted_records = Count(lines[last], last, cnab240::kFileRecordCount);
  // Includes the file's own header and trailer: one batch of four records makes six lines.
  if (counted_records != static_cast<long>(lines.size())) {
    Refuse(last, "file trailer counts " + std::to_string(counted_records) + " records, the file has " +
                     std::to_string(lines.size()));
  }
}

}  // namespace

Remittance CheckRemittance(std::vector<std::string> lines) {
  // The order matters: CheckBatches subtracts 1 from the line count, which would wrap around on an
  // empty file, and slices lines without testing their width.
  CheckFrame(lines);
  Remittance remittance{std::move(lines), {}};
  CheckBatches(remittance);
  return remittance;
}

Remittance ReadRemittance(const std::string& path) { return CheckRemittance(ReadRemittanceLines(path)); }

}  // namespace banksim
