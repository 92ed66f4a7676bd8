// The bank's side of a CNAB240 payment cycle: reads and checks a payment remittance, and
// answers it with the same records, the file header marked as a return, and each
// payment's date, paid amount and occurrence code filled in.
#pragma once

#include <string>
#include <vector>

#include "tools/banksim/cnab240_layout.h"
#include "tools/banksim/remittance.h"

namespace banksim {

// Checks that `lines` (Windows-1252, without line ends) make a CNAB240 payment remittance
// and finds its payments: every line 240 characters; a file header (type "0", lot "0000",
// remittance code "1") first and a file trailer (type "9", lot "9999") last; between them
// batches, each a batch header, details of its lot and a batch trailer of its lot whose
// record count is the batch's; known record types and segments; a file trailer that counts
// the batches and records there are. Throws RemittanceError naming the first fault.
Remittance CheckRemittance(std::vector<std::string> lines);

// Reads the file at `path` and checks it as CheckRemittance does. Throws platform::FileError
// when the file cannot be read, RemittanceError when it is not a payment remittance.
Remittance ReadRemittance(const std::string& path);

// The return's lines (Windows-1252, without line ends): the remittance's lines with the
// file header's code at 143 set to "2" and, for each payment, its occurrences at 231-240
// (the decision's code, then blanks) and its date field: the date asked, or choices.date,
// for a paid or scheduled payment; the date asked for a rejected one. Segment A also gets
// its actual payment date and, unless rejected, its actual amount (the amount asked);
// a rejected segment A answers the date asked and a zero amount. Every other record and
// column is echoed.
// REQUIRES: `decisions` is Decide's answer for `remittance`.
std::vector<std::string> AnswerLines(const Remittance& remittance, const std::vector<Decision>& decisions,
                                     const Choices& choices);

}  // namespace banksim
