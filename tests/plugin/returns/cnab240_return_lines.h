// CNAB240 return lines as a bank writes them, built from values at their positions: the
// file's header and trailers and the payment details of segments A, B, J, J-52, O and N.
// Only the positions the return reads, and the record's type and segment, are filled.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sys/utf8.h"

namespace kelto::retorno::testing {

// A line of `width` blanks with each value written from its 1-based position, counted in
// characters as the bank's manual counts them. A value that would run past the line is a
// mistake of the test and throws.
inline std::string Line(std::initializer_list<std::pair<int, std::string_view>> values, int width = 240) {
  std::u32string line(static_cast<std::size_t>(width), U' ');
  for (const auto& [pos, value] : values) {
    const std::u32string characters = platform::sys::DecodeUtf8(value);
    if (pos < 1 || pos - 1 + characters.size() > line.size()) {
      throw std::logic_error("value \"" + std::string(value) + "\" does not fit at " + std::to_string(pos));
    }
    line.replace(static_cast<std::size_t>(pos - 1), characters.size(), characters);
  }
  return platform::sys::EncodeUtf8(line);
}

// Records of the file the bank answers with; the file's bank is 001.
inline std::string FileHeader() { return Line({{1, "001"}, {4, "0000"}, {8, "0"}, {143, "2"}}); }
inline std::string BatchHeader(std::string_view forma) {
  return Line({{1, "001"}, {4, "0001"}, {8, "1"}, {9, "C"}, {10, "20"}, {12, forma}, {14, "045"}});
}
inline std::string BatchTrailer() { return Line({{1, "001"}, {4, "0001"}, {8, "5"}}); }
inline std::string FileTrailer() { return Line({{1, "001"}, {4, "9999"}, {8, "9"}}); }

// What a payment detail answers; each segment writes it at its own positions.
struct Payment {
  std::string key;                          // the remittance's reference: "D" + item number
  std::string name = "FORNECEDOR TESTE";    // payee
  std::string due = "18122026";             // DDMMAAAA
  std::string paid_on = "15122026";         // DDMMAAAA
  std::string amount = "000000000012345";   // 123,45
  std::string occurrences = "00";           // from position 231: IR1 to IR5
};

// Segment A: payee's bank 341, branch 00912-0, account 000000045678-7.
inline std::string SegmentA(const Payment& p) {
  return Line({{1, "001"}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, "A"}, {15, "0"}, {16, "00"}, {18, "000"},
               {21, "341"}, {24, "00912"}, {29, "0"}, {30, "000000045678"}, {42, "7"}, {44, p.name}, {74, p.key},
               {94, p.due}, {102, "BRL"}, {105, "000000000000000"}, {120, p.amount}, {155, p.paid_on},
               {163, p.amount}, {230, "0"}, {231, p.occurrences}});
}

// Segment J: a boleto of bank `bank` (the first three digits of its barcode); position 15
// holds `movement`.
inline std::string SegmentJ(const Payment& p, std::string_view bank = "237", std::string_view movement = "0") {
  const std::string barcode = std::string(bank) + "99166400001850003381090000001234500456780";
  return Line({{1, "001"}, {4, "0001"}, {8, "3"}, {9, "00002"}, {14, "J"}, {15, movement}, {16, "00"},
               {18, barcode}, {62, p.name}, {92, p.due}, {100, "000000000012345"}, {145, p.paid_on},
               {153, p.amount}, {168, "000000000000000"}, {183, p.key}, {231, p.occurrences}});
}

// The J-52 complement of a boleto: blank at 15 and "52" at 18-19. It also carries a
// reference at 183, where a J line has its key.
inline std::string SegmentJ52(std::string_view reference) {
  return Line({{1, "001"}, {4, "0001"}, {8, "3"}, {9, "00003"}, {14, "J"}, {16, "00"}, {18, "52"}, {20, "2"},
               {21, "034567890000130"}, {36, "PAPELARIA ACAO E CIA LTDA"}, {183, reference}});
}

// Segment B, the address of a segment A; it carries a reference where A has its key.
inline std::string SegmentB(std::string_view reference) {
  return Line({{1, "001"}, {4, "0001"}, {8, "3"}, {9, "00004"}, {14, "B"}, {18, "2"}, {33, "RUA ACAI 77"},
               {74, reference}, {183, reference}});
}

// Segment O of a bill whose barcode starts with `bank`; `branch` and `account` at 38-41
// and 42-48 of the barcode.
inline std::string SegmentO(const Payment& p, std::string_view bank, std::string_view branch = "0057",
                            std::string_view account = "2026121") {
  const std::string barcode = std::string(bank) + std::string(17, '0') + std::string(branch) + std::string(account) +
                              std::string(13, '0');
  return Line({{1, "001"}, {4, "0001"}, {8, "3"}, {9, "00005"}, {14, "O"}, {15, "0"}, {16, "00"}, {18, barcode},
               {62, p.name}, {92, p.due}, {100, p.paid_on}, {108, p.amount}, {123, p.key}, {231, p.occurrences}});
}

// Segment N: one date at 88 for both the due date and the payment date.
inline std::string SegmentN(const Payment& p) {
  return Line({{1, "001"}, {4, "0001"}, {8, "3"}, {9, "00006"}, {14, "N"}, {15, "0"}, {16, "00"}, {18, p.key},
               {58, p.name}, {88, p.paid_on}, {96, p.amount}, {111, "0561"}, {231, p.occurrences}});
}

// `details` between a file header, a batch header of method 01, a batch trailer and a file
// trailer.
inline std::vector<std::string> File(const std::vector<std::string>& details) {
  std::vector<std::string> lines = {FileHeader(), BatchHeader("01")};
  lines.insert(lines.end(), details.begin(), details.end());
  lines.push_back(BatchTrailer());
  lines.push_back(FileTrailer());
  return lines;
}

}  // namespace kelto::retorno::testing
