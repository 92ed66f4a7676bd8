/*
 * Checks a remittance against Itau's 240-column format and lists the payments in it. LooksLikeItau
 * tests the header line alone; CheckItauRemittance first tests every line's width and bank, then
 * walks the records between file header and file trailer, tracking the open batch and its running
 * counts. For each detail it asks PaymentOf which table of columns applies. A payment is kept as
 * its line index, a pointer to that table and its trimmed reference. The first fault found throws
 * RemittanceError.
 */
#include "tools/banksim/itau_return.h"

#include <array>
#include <optional>
#include <string_view>

#include "tools/banksim/text.h"

namespace banksim {
namespace {

using cnab240::Field;
using cnab240::PaymentSegment;

constexpr std::string_view kBank = "341";
constexpr Field kLayoutVersion{15, 3, "Layout de arquivo"};
constexpr Field kTaxCode{18, 2, "Identificacao do tributo"};
constexpr Field kBarcodeStart{18, 44, "Codigo de barras"};

// Itau's payment details: where the bank reads the reference, the date and the amount, and
// where it answers. Taxes without barcode carry their dates and amounts by tax block.
constexpr PaymentSegment kCredit{'A', {74, 20, "Seu numero"}, {94, 8, "Data de pagamento"},
                                 {155, 8, "Data efetiva"}, {120, 15, "Valor do pagamento"},
                                 Field{163, 15, "Valor efetivo"}};
// Unlike a credit, which has separate columns for the date and amount answered, this table names
// the same column for the date asked and the date answered, and no column for a paid amount.
constexpr PaymentSegment kBoleto{'J', {183, 20, "Seu numero"}, {145, 8, "Data de pagamento"},
                                 {145, 8, "Data de pagamento"}, {153, 15, "Valor do pagamento"}, std::nullopt};
constexpr PaymentSegment kBill{'O', {175, 20, "Seu numero"}, {137, 8, "Data do pagamento"},
                               {137, 8, "Data do pagamento"}, {122, 15, "Valor pago"}, std::nullopt};
// The four N tables share the reference at 196-215, but the date and amount move with the tax
// block: GPS has its amount at 86-99 and date at 100-107, DARF at 106-119 and 128-135. PaymentOf
// must pick the right one, or other data would be read as a date.
constexpr PaymentSegment kGps{'N', {196, 20, "Seu numero"}, {100, 8, "Data da arrecadacao"},
                              {100, 8, "Data da arrecadacao"}, {86, 14, "Valor arrecadado"}, std::nullopt};
constexpr PaymentSegment kDarf{'N', {196, 20, "Seu numero"}, {128, 8, "Data do pagamento"},
                               {128, 8, "Data do pagamento"}, {106, 14, "Valor total"}, std::nullopt};
constexpr PaymentSegment kGare{'N', {196, 20, "Seu numero"}, {147, 8, "Data do pagamento"},
                               {147, 8, "Data do pagamento"}, {125, 14, "Valor do pagamento"}, std::nullopt};
constexpr PaymentSegment kVehicle{'N', {196, 20, "Seu numero"}, {117, 8, "Data do pagamento"},
                                  {117, 8, "Data do pagamento"}, {95, 14, "Valor do pagamento"}, std::nullopt};

[[noreturn]] void Refuse(std::size_t index, const std::string& fault) {
  throw RemittanceError("line " + std::to_string(index + 1) + ": " + fault);
}

std::string_view Get(const std::string& line, Field f) { return cnab240::At(line, f); }

// The digits are checked before std::stol, so text that is not a number is refused with its line
// instead of raising the library's own exception.
long Count(const std::string& line, std::size_t index, Field field) {
  const std::string_view text = Get(line, field);
  if (!AllDigits(text)) Refuse(index, std::string(field.name) + " " + Quote(text) + " is not a number");
  return std::stol(std::string(text));
}

// The payment a detail carries, or nullptr for a complement. Throws on an unknown segment.
const PaymentSegment* PaymentOf(const std::string& line, std::size_t index) {
  switch (Get(line, cnab240::kSegment)[0]) {
    case 'A': return &kCredit;
    case 'B': return nullptr;
    case 'J':
      // Record 52 and a J whose 44 barcode digits are all zero belong to another payment;
      // returning kBoleto for them would list that payment twice.
      if (Get(line, cnab240::kOptionalRecordJ) == "52") return nullptr;
      if (Get(line, kBarcodeStart) == std::string(44, '0')) return nullptr;  // the J of a PIX by QR code
      return &kBoleto;
    case 'O': return &kBill;
    case 'N': {
      const std::string_view tax = Get(line, kTaxCode);
      if (tax == "01") return &kGps;
      if (tax == "02" || tax == "03") return &kDarf;
      if (tax == "05") return &kGare;
      if (tax == "07" || tax == "08") return &kVehicle;
      // Each tax block has its own columns, so an unlisted one is refused rather than read with a
      // guessed table.
      Refuse(index, "unknown tax block " + Quote(tax) + " at 18-19");
    }
    default:
      Refuse(index, "unknown segment " + Quote(Get(line, cnab240::kSegment)) + " at 14");
  }
}

}  // namespace

// Needs at least one line, since it reads the front. The width test comes first, so no column is
// read from a shorter line.
bool LooksLikeItau(const std::vector<std::string>& lines) {
  const std::string& first = lines.front();
  return first.size() == static_cast<std::size_t>(cnab240::kLineWidth) && Get(first, cnab240::kBank) == kBank &&
         Get(first, cnab240::kLot) == cnab240::kFileHeaderLot &&
         Get(first, cnab240::kRecordType)[0] == cnab240::kFileHeader && Get(first, kLayoutVersion) == "080";
}

Remittance CheckItauRemittance(std::vector<std::string> lines) {
  if (lines.empty()) throw RemittanceError("the file is empty");
  // This pass covers the whole file before anything else is read, so every later column lookup
  // falls within its line.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() != static_cast<std::size_t>(cnab240::kLineWidth)) {
      Refuse(i, std::to_string(lines[i].size()) + " characters, not 240");
    }
    if (Get(lines[i], cnab240::kBank) != kBank) Refuse(i, "bank " + Quote(Get(lines[i], cnab240::kBank)) + ", not 341");
  }
  if (!LooksLikeItau(lines)) Refuse(0, "not an Itau file header (record type \"0\", lot \"0000\", layout \"080\")");
  if (Get(lines.front(), cnab240::kRemittanceOrReturn) != cnab240::kRemittance) {
    Refuse(0, "the file header's code at 143 is " + Quote(Get(lines.front(), cnab240::kRemittanceOrReturn)) +
                  ", a remittance has \"1\"");
  }
  const std::size_t last = lines.size() - 1;
  if (last == 0 || Get(lines[last], cnab240::kRecordType)[0] != cnab240::kFileTrailer ||
      Get(lines[last], cnab240::kLot) != cnab240::kFileTrailerLot) {
    Refuse(last, "the last line is not a file trailer (record type \"9\", lot \"9999\")");
  }

  // The lines are moved into the result, so from here on they are read through `l`; `lines` no
  // longer holds them.
  Remittance remittance{std::move(lines), {}};
  const std::vector<std::string>& l = remittance.lines;
  // Holds the number of the open batch, and is empty between batches; that is how nested headers
  // and stray details are noticed.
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
      // The batch header counts as the first record.
      records = 1;
      ++batches;
    } else if (type == cnab240::kDetail) {
      if (!lot || this_lot != *lot) Refuse(i, "detail record outside its batch");
      ++records;
      if (const PaymentSegment* payment = PaymentOf(line, i)) {
        // The index refers to remittance.lines, so the lines must keep their order and number. The
        // table pointer stays valid because the tables are constants.
        remittance.payments.push_back({i, payment, Trim(Get(line, payment->reference))});
      }
    } else if (type == cnab240::kBatchTrailer) {
      if (!lot || this_lot != *lot) Refuse(i, "batch trailer without its batch header");
      const long counted = Count(line, i, cnab240::kBatchRecordCount);
      // The trailer counts itself, hence the extra one: a header and two details make records 3,
      // so the trailer must say 4.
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
  // The file count includes the file header and trailer: one batch of 4 records makes 6.
  if (Count(l[last], last, cnab240::kFileRecordCount) != static_cast<long>(l.size())) {
    Refuse(last, "file trailer counts " + std::string(Get(l[last], cnab240::kFileRecordCount)) +
                     " records, the file has " + std::to_string(l.size()));
  }
  return remittance;
}

}  // namespace banksim
