// The occurrence codes a bank answers in a CNAB240 payment return (FEBRABAN's table of
// occurrences for return): two characters per occurrence, up to five at 231-240 of a
// detail. These codes end up in files the company's system reads back; keep them as the
// table spells them.
#pragma once

#include <string>
#include <string_view>

namespace banksim {

// Paid: "Credito ou Debito Efetivado".
inline constexpr std::string_view kPaid = "00";
// Accepted and scheduled for its payment date: "Inclusao Efetuada com Sucesso".
inline constexpr std::string_view kScheduled = "BD";
// The rejection written when none is named: "Data Lancamento Invalido", the answer a bank
// gives a payment it will not make on the date asked.
inline constexpr std::string_view kDefaultRejection = "AP";

// The table's description of `code` (UTF-8), or "" for a code the table does not list
// (banks add codes of their own).
std::string_view DescribeOccurrence(std::string_view code);

// Why `code` cannot stand for a rejection, or "" when it can: a rejection is two capital
// letters or digits, neither "00" (paid) nor "BD" (scheduled).
std::string RejectionCodeProblem(std::string_view code);

}  // namespace banksim
