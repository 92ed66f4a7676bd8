/*
 * Recognises and checks CNAB240 remittances of banks described by a Banco240 table.
 * LooksLikeBanco240 tests just the first line, while CheckBanco240 goes through the whole file:
 * widths and bank codes, then the header and trailer lines, then the batches between them, and
 * last the file trailer's counts. The payments it meets go into the returned Remittance with their
 * line index and a pointer into the bank's table. The first fault ends the check with a
 * RemittanceError.
 */
#include "tools/banksim/banco240.h"

#include <optional>
#include <utility>

#include "tools/banksim/text.h"

namespace banksim {
namespace {

using cnab240::At;
using cnab240::Field;

[[noreturn]] void Refuse(std::size_t index, const std::string& fault) {
  throw RemittanceError("line " + std::to_string(index + 1) + ": " + fault);
}

long Count(const std::string& line, std::size_t index, Field field) {
  const std::string_view text = At(line, field);
  // The digit test comes first because std::stol would skip leading blanks and stop quietly at a
  // stray letter, reading "12X" as 12. It converts in base 10, so "000010" gives 10.
  if (!AllDigits(text)) Refuse(index, std::string(field.name) + " " + Quote(text) + " is not a number");
  return std::stol(std::string(text));
}

std::string Padded(std::string_view text, int width) {
  std::string out(text);
  // resize works both ways: a short text gets blanks up to `width`, a longer one is cut to it.
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

}  // namespace

// REQUIRES: at least one line, as front() is read untested. The width is compared first so that
// the column slices after it stay inside the line.
bool LooksLikeBanco240(const std::vector<std::string>& lines, const Banco240& bank) {
  const std::string& first = lines.front();
  return first.size() == static_cast<std::size_t>(cnab240::kLineWidth) &&
         At(first, cnab240::kRecordType)[0] == cnab240::kFileHeader && At(first, cnab240::kLot) == cnab240::kFileHeaderLot &&
         At(first, cnab240::kBank) == bank.bank && At(first, bank.version_field) == bank.version &&
         At(first, bank.name_field) == Padded(bank.name, bank.name_field.width);
}

Remittance CheckBanco240(std::vector<std::string> lines, const Banco240& bank) {
  if (lines.empty()) throw RemittanceError("the file is empty");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Width comes before the bank code: At slices by fixed columns, and the later steps rely on
    // each line being 240 long.
    if (lines[i].size() != static_cast<std::size_t>(cnab240::kLineWidth)) {
      Refuse(i, std::to_string(lines[i].size()) + " characters, not 240");
    }
    if (At(lines[i], cnab240::kBank) != bank.bank) {
      Refuse(i, "bank " + Quote(At(lines[i], cnab240::kBank)) + " at 1-3, this file is bank " + std::string(bank.bank) + "'s");
    }
  }
  const std::string& header = lines.front();
  if (At(header, cnab240::kRecordType)[0] != cnab240::kFileHeader || At(header, cnab240::kLot) != cnab240::kFileHeaderLot) {
    Refuse(0, "not a file header");
  }
  if (At(header, cnab240::kRemittanceOrReturn) != cnab240::kRemittance) {
    Refuse(0, "the file header's code at 143 is " + Quote(At(header, cnab240::kRemittanceOrReturn)) +
                  ", a remittance has \"1\"");
  }
  const std::size_t last = lines.size() - 1;
  if (last == 0 || At(lines[last], cnab240::kRecordType)[0] != cnab240::kFileTrailer ||
      At(lines[last], cnab240::kLot) != cnab240::kFileTrailerLot) {
    Refuse(last, "the last line is not a file trailer");
  }

  Remittance remittance{std::move(lines), {}};
  const std::vector<std::string>& all = remittance.lines;
  std::optional<std::pair<std::string, long>> open;  // lot and records so far
  long batches = 0;
  for (std::size_t i = 1; i < last; ++i) {
    const std::string& line = all[i];
    const std::string lot(At(line, cnab240::kLot));
    switch (At(line, cnab240::kRecordType)[0]) {
      case cnab240::kBatchHeader:
        if (open) Refuse(i, "batch header while batch " + open->first + " has no trailer");
        open.emplace(lot, 1);
        ++batches;
        break;
      case cnab240::kDetail: {
        if (!open || lot != open->first) Refuse(i, "detail record outside its batch");
        ++open->second;
        const char segment = At(line, cnab240::kSegment)[0];
        // The record is already counted but yields no payment. The test precedes the table lookup,
        // where the letter J could match a payment segment; with bank.j52 false the line goes
        // through that lookup like other details.
        if (segment == 'J' && bank.j52 && At(line, cnab240::kMovementTypeJ) == " " &&
            At(line, cnab240::kOptionalRecordJ) == cnab240::kOptionalRecordJ52) {
          break;
        }
        const cnab240::PaymentSegment* found = nullptr;
        for (const cnab240::PaymentSegment& s : bank.payments) {
          // The pointer leads into bank.payments and travels in the result, so `bank` must outlive
          // the Remittance and its vector must stay unchanged.
          if (s.segment == segment) found = &s;
        }
        if (found != nullptr) {
          remittance.payments.push_back({i, found, Trim(At(line, found->reference))});
        } else if (bank.complements.find(segment) == std::string_view::npos) {
          Refuse(i, "unknown segment " + Quote(At(line, cnab240::kSegment)) + " at 14");
        }
        break;
      }
      case cnab240::kBatchTrailer: {
        if (!open || lot != open->first) Refuse(i, "batch trailer without its batch header");
        const long counted = Count(line, i, cnab240::kBatchRecordCount);
        // The trailer counts itself too: a header and three details leave 4 in open->second, so
        // the trailer must say 5.
        if (counted != open->second + 1) {
          Refuse(i, "batch trailer counts " + std::to_string(counted) + " records, the batch has " +
                        std::to_string(open->second + 1));
        }
        open.reset();
        break;
      }
      default:
        Refuse(i, "unexpected record type " + Quote(At(line, cnab240::kRecordType)) + " at 8");
    }
  }
  if (open) Refuse(last, "file trailer while batch " + open->first + " has no trailer");
  if (Count(all[last], last, cnab240::kFileBatchCount) != batches) Refuse(last, "file trailer miscounts the batches");
  // The file header and trailer count as well: a single batch of five records makes a file of
  // seven.
  if (Count(all[last], last, cnab240::kFileRecordCount) != static_cast<long>(all.size())) {
    Refuse(last, "file trailer miscounts the records");
  }
  return remittance;
}

}  // namespace banksim
