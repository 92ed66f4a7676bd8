// Remittance fixtures for the bank simulator's tests, built record by record from the
// columns the FEBRABAN CNAB240 manual gives (written here as numbers, not taken from the
// simulator's tables, so a wrong column there shows), and the files and processes the
// tests need.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/db/db_test_support.h"
#include "tests/support/read_bytes.h"
#include "tests/support/run_process.h"

namespace banksim::testing {

using kelto::testing::ReadBytes;
using kelto::testing::RunProcess;

using platform::db::testing::TempDirectory;

// A value and the 1-based column it starts at.
struct At {
  int pos;
  std::string text;
};

// One 240-character record (Windows-1252 bytes): blanks with `fields` written at their
// columns. Throws std::logic_error for a field past column 240.
inline std::string Record(std::initializer_list<At> fields) {
  std::string line(240, ' ');
  for (const At& f : fields) {
    if (f.pos < 1 || f.pos - 1 + f.text.size() > line.size()) throw std::logic_error("field past column 240");
    line.replace(static_cast<std::size_t>(f.pos - 1), f.text.size(), f.text);
  }
  return line;
}

// `text` of `width` characters from column `pos` of `line`.
inline std::string Columns(const std::string& line, int pos, int width) {
  return line.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(width));
}

inline std::string Digits(long value, int width) {
  std::string digits = std::to_string(value);
  return std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
}

// A payment as the remittance asks for it.
struct Pay {
  char segment;           // A, J, O or N
  std::string reference;  // "Seu numero" ("D4711")
  std::string date;       // DDMMYYYY asked for
  long cents;             // amount asked for
};

// The columns of a payment detail, per segment: reference, date asked, amount asked.
struct PaymentColumns {
  int reference, date, amount;
};
inline PaymentColumns ColumnsOf(char segment) {
  switch (segment) {
    case 'A': return {74, 94, 120};
    case 'J': return {183, 145, 153};
    case 'O': return {123, 100, 108};
    case 'N': return {18, 88, 96};
  }
  throw std::logic_error("not a payment segment");
}

inline std::string FileHeader() {
  return Record({{1, "001"}, {4, "0000"}, {8, "0"}, {18, "2"}, {19, "12345678000195"}, {143, "1"},
                 {144, "15122026"}, {152, "103000"}, {158, "000001"}});
}
inline std::string BatchHeader(int lot, const std::string& modality) {
  return Record({{1, "001"}, {4, Digits(lot, 4)}, {8, "1"}, {9, "C"}, {10, "20"}, {12, modality}});
}
// A payment detail numbered `seq` in its batch; segment A carries zeros in its actual
// payment date (155) and amount (163), a name with an accent (É, one byte) at 44.
inline std::string Detail(int lot, int seq, const Pay& pay) {
  const PaymentColumns c = ColumnsOf(pay.segment);
  std::string line = Record({{1, "001"}, {4, Digits(lot, 4)}, {8, "3"}, {9, Digits(seq, 5)},
                             {14, std::string(1, pay.segment)}, {c.reference, pay.reference},
                             {c.date, pay.date}, {c.amount, Digits(pay.cents, 15)}});
  line.replace(14, 3, "000");  // movement type and instruction: inclusion
  if (pay.segment == 'A') {
    line.replace(43, 10, "JOS\xC9 SILVA");
    line.replace(154, 8, "00000000");
    line.replace(162, 15, std::string(15, '0'));
  }
  return line;
}
// Segment B (address of the favoured party, with 227-232 "000000" as the layout fills
// it), or W (FGTS complement).
inline std::string Complement(int lot, int seq, char segment) {
  return Record({{1, "001"}, {4, Digits(lot, 4)}, {8, "3"}, {9, Digits(seq, 5)}, {14, std::string(1, segment)},
                 {33, "RUA DAS FLORES 12"}, {227, "000000"}});
}
// The J record "52": blank movement type, "52" at 18.
inline std::string J52(int lot, int seq) {
  return Record({{1, "001"}, {4, Digits(lot, 4)}, {8, "3"}, {9, Digits(seq, 5)}, {14, "J"}, {16, "00"}, {18, "52"},
                 {20, "2"}, {21, "012345678000195"}});
}
inline std::string BatchTrailer(int lot, long records) {
  return Record({{1, "001"}, {4, Digits(lot, 4)}, {8, "5"}, {18, Digits(records, 6)}, {24, Digits(0, 18)}});
}
inline std::string FileTrailer(long batches, long records) {
  return Record({{1, "001"}, {4, "9999"}, {8, "9"}, {18, Digits(batches, 6)}, {24, Digits(records, 6)}});
}

// A remittance put together batch by batch, its trailers counting what it holds.
class RemittanceBuilder {
 public:
  RemittanceBuilder() { lines_.push_back(FileHeader()); }

  // A batch of `modality` with `details` (already numbered); the batch's lot is its rank.
  RemittanceBuilder& Batch(const std::string& modality, const std::vector<std::string>& details) {
    ++batches_;
    lines_.push_back(BatchHeader(batches_, modality));
    lines_.insert(lines_.end(), details.begin(), details.end());
    lines_.push_back(BatchTrailer(batches_, static_cast<long>(details.size()) + 2));
    return *this;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines = lines_;
    lines.push_back(FileTrailer(batches_, static_cast<long>(lines_.size()) + 1));
    return lines;
  }

 private:
  std::vector<std::string> lines_;
  int batches_ = 0;
};

// The payments of Standard(), in file order.
inline const std::vector<Pay>& StandardPayments() {
  static const std::vector<Pay> pays = {
      {'A', "D1", "15122026", 1248000}, {'A', "T1", "15122026", 2500000}, {'J', "D3", "16122026", 185000},
      {'J', "D4", "17122026", 74290},   {'O', "D5", "18122026", 31845},   {'N', "D6", "21122026", 421537},
  };
  return pays;
}

// Four batches, one per kind of payment: two credits with their segments B, two boletos
// with their records J-52, a bill with its FGTS complement W, a tax. 21 lines.
inline std::vector<std::string> Standard() {
  const std::vector<Pay>& p = StandardPayments();
  RemittanceBuilder b;
  b.Batch("01", {Detail(1, 1, p[0]), Complement(1, 2, 'B'), Detail(1, 3, p[1]), Complement(1, 4, 'B')});
  b.Batch("31", {Detail(2, 1, p[2]), J52(2, 2), Detail(2, 3, p[3]), J52(2, 4)});
  b.Batch("11", {Detail(3, 1, p[4]), Complement(3, 2, 'W')});
  b.Batch("16", {Detail(4, 1, p[5])});
  return b.Lines();
}

// The indexes in Standard() of its payment lines, in the order of StandardPayments().
inline const std::vector<std::size_t>& StandardPaymentLines() {
  static const std::vector<std::size_t> lines = {2, 4, 8, 10, 14, 18};
  return lines;
}

// Writes `lines` as the bank's files are: bytes as given, each line ended by CR LF.
inline void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::ofstream file(path, std::ios::binary);
  for (const std::string& line : lines) file << line << "\r\n";
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

// The lines of a file whose every line ends with CR LF. Throws std::runtime_error for a line
// ended otherwise.
inline std::vector<std::string> ReadCrLfLines(const std::filesystem::path& path) {
  const std::string bytes = ReadBytes(path);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos || bytes.find('\n', start) < end) throw std::runtime_error("a line without CR LF");
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace banksim::testing
