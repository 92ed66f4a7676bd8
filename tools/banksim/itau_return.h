// The bank's side of an Itau payment cycle (bank 341): reads and checks Itau's 240-character
// payment remittance with its own reading of the bank's manual, and answers it the way the
// CNAB240 answer does (header code "2", each payment's date, paid amount and occurrences).
#pragma once

#include <string>
#include <vector>

#include "tools/banksim/remittance.h"

namespace banksim {

// Whether `lines` open with an Itau file header: 240 characters, bank "341", lot "0000",
// record type "0" and Itau's layout version "080" at 15-17 (a FEBRABAN header has blanks
// there).
bool LooksLikeItau(const std::vector<std::string>& lines);

// Checks that `lines` make an Itau payment remittance and finds its payments: every line
// 240 characters of bank 341; a file header with remittance code "1" first and a file
// trailer last that counts the batches and records there are; batches whose trailers count
// their records; details A (credits), J (boletos; its record "52" and the J of a PIX by QR
// code complete the payment before them), O (bills) and N (taxes, by tax block), B being a
// complement. Throws RemittanceError naming the first fault.
Remittance CheckItauRemittance(std::vector<std::string> lines);

}  // namespace banksim
