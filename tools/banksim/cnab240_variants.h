// The banks whose payment files are their own variants of CNAB240: Bradesco (bank 237) and
// Banco do Brasil (bank 001). Each is read as the FEBRABAN file (cnab240_return.h), with
// what the bank's manual adds, and answered with the FEBRABAN return.
#pragma once

#include <string>
#include <vector>

#include "tools/banksim/remittance.h"

namespace banksim {

// A CNAB240 file header of bank 237.
bool LooksLikeBradescoCnab240(const std::vector<std::string>& lines);
// A CNAB240 file header of bank 001 with the bank's own marks: layout version "030" at
// 164-166 and "000" at 226-228 (blank in the FEBRABAN header).
bool LooksLikeBrasil(const std::vector<std::string>& lines);

// CheckRemittance, and every record of bank 237. A PIX transfer (batch of payment method
// 45 or 47) is written as segments A, B, J and J-52: its payment is segment A; its segment
// J repeats it and gets no answer of its own.
Remittance CheckBradescoCnab240(std::vector<std::string> lines);
// CheckRemittance, and every record of bank 001.
Remittance CheckBrasil(std::vector<std::string> lines);

}  // namespace banksim
