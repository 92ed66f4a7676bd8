// Santander's (033) payment remittance, read as the bank does. Its return is the
// remittance answered as CNAB240's is (AnswerLines).
#pragma once

#include <string>
#include <vector>

#include "tools/banksim/remittance.h"

namespace banksim {

bool LooksLikeSantander(const std::vector<std::string>& lines);
// Throws RemittanceError naming the first fault.
Remittance CheckSantander(std::vector<std::string> lines);

}  // namespace banksim
