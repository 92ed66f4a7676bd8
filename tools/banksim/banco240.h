// The banks whose payment files follow the CNAB240 frame with a detail table of their own
// (Santander, Banco Real): the bank's code on every line, its header marks, the segments
// that carry a payment and those that complete one. Each bank's file declares its own
// table, read from its manual; this file checks a remittance against such a table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/banksim/cnab240_layout.h"
#include "tools/banksim/remittance.h"

namespace banksim {

struct Banco240 {
  std::string_view bank;                    // "033"
  cnab240::Field name_field;                // where the header names the bank
  std::string_view name;                    // what it names it, blank-filled to the field
  cnab240::Field version_field;             // the file layout version
  std::string_view version;                 // "060"
  std::vector<cnab240::PaymentSegment> payments;
  std::string_view complements;             // segments that complete the payment before them
  bool j52;                                 // whether a J record "52" follows a boleto
};

// Whether the first line is the file header of `bank`'s layout: 240 characters, type "0",
// lot "0000", the bank's code, name and version.
bool LooksLikeBanco240(const std::vector<std::string>& lines, const Banco240& bank);

// Checks `lines` as a remittance of `bank`'s layout and finds its payments: every line 240
// characters with the bank's code; a file header first (remittance "1" at 143) and a file
// trailer last; batches each closed by a trailer counting its records; only the bank's
// segments; a file trailer counting batches and records. Throws RemittanceError.
Remittance CheckBanco240(std::vector<std::string> lines, const Banco240& bank);

}  // namespace banksim
