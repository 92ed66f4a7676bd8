// The bank's side of an HSBC payment cycle (bank 399): reads and checks HSBC's 240-character
// payment remittance with its own reading of the bank's manual, and answers it: a
// confirmation of payments, or, when any payment is only scheduled, a consistency check of
// the file in which every accepted payment is scheduled.
#pragma once

#include <string>
#include <vector>

#include "tools/banksim/remittance.h"

namespace banksim {

// Whether `lines` open with an HSBC file header: 240 characters, bank "399", lot "0000",
// record type "0" and "CPGY2K" at 172-177.
bool LooksLikeHsbc(const std::vector<std::string>& lines);

// Checks that `lines` make an HSBC payment remittance and finds its payments: every line 240
// characters of bank 399; file header (remittance code "1") first, file trailer last
// counting the batches and records; batches whose trailers count their records; details A
// (credits, with their B and D complements) and J (boletos). Throws RemittanceError.
Remittance CheckHsbcRemittance(std::vector<std::string> lines);

// The return: the remittance's lines with the header's code at 143 set to "2" and at 181
// "1" (a consistency check: some payment is scheduled; every payment not rejected then
// answers "BD") or "0" (a confirmation of payments); each payment gets its date (the date
// asked, or choices.date when not rejected) and its code at 231-232, blanks to 240.
std::vector<std::string> AnswerHsbcLines(const Remittance& remittance, const std::vector<Decision>& decisions,
                                         const Choices& choices);

}  // namespace banksim
