// Banco Real's (356) payment remittance, read as the bank does. Its return is the
// remittance answered as CNAB240's is (AnswerLines).
#pragma once

#include <string>
#include <vector>

#include "tools/banksim/remittance.h"

namespace banksim {

bool LooksLikeReal(const std::vector<std::string>& lines);
// Throws RemittanceError naming the first fault.
Remittance CheckReal(std::vector<std::string> lines);

}  // namespace banksim
