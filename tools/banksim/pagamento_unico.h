// The bank's side of the three layouts of one record per payment: Bradesco's Pag-For
// (500 characters both ways), Unibanco (320 out, 500 back) and Safra (400 both ways). Each
// reads its remittance from the bank's record tables, independently of the plug-in, and
// writes the bank's return for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/banksim/remittance.h"

namespace banksim::pagamento_unico {

// Pag-For: a header "0" whose sequence is 000001, transaction records "1" numbered on, a
// trailer "9" counting the records and adding up the amounts paid (205-219). A payment's
// reference is its identifier at 120-135 ("D4711").
bool LooksLikePagFor(const std::vector<std::string>& lines);
Remittance CheckPagFor(std::vector<std::string> lines);
// The same records with the header's origin at 68 set to "2" (a return) and its 106 to "1",
// and each payment's date at 266-273 and occurrence codes at 279-288: "BW" paid, "BD"
// scheduled, the rejection's code otherwise.
std::vector<std::string> AnswerPagFor(const Remittance& remittance, const std::vector<Decision>& decisions,
                                      const Choices& choices);
inline constexpr std::string_view kRejeicaoPagFor = "AE";

// Unibanco: header "0" "1REMESSA" of bank 409, details "2" (or "1" for a collection) whose
// sequence runs on at 315-320, a trailer "9" counting every line. A payment's reference is
// its item number as written (a bare number: the file carries no kind letter).
bool LooksLikeUnibanco(const std::vector<std::string>& lines);
Remittance CheckUnibanco(std::vector<std::string> lines);
// A 500-character return: record "1" for a collection (status "17" paid or scheduled), record
// "2" of kind "0" (credits), "9" (boletos) or "6" (taxes) with status "52" when paid or
// scheduled and the rejection's code as its first occurrence otherwise.
std::vector<std::string> AnswerUnibanco(const Remittance& remittance, const std::vector<Decision>& decisions,
                                        const Choices& choices);
inline constexpr std::string_view kRejeicaoUnibanco = "10";

// Safra: header "0" "1REMESSA", details "1" numbered on at 395-400, a trailer "9" whose
// 125-139 adds up the amounts paid (367-379). A payment's reference is the kind letter at
// 38 and the item's number at 39-62 without its zeros ("D4711").
bool LooksLikeSafra(const std::vector<std::string>& lines);
Remittance CheckSafra(std::vector<std::string> lines);
// A 400-character return: the header with "2" at 2; per payment a line of kind "L" (an
// account payment or cheque) or "K" (a boleto) with occurrence "00" and the payment date
// when paid or scheduled, and of kind "C" with the rejection as occurrence when rejected.
std::vector<std::string> AnswerSafra(const Remittance& remittance, const std::vector<Decision>& decisions,
                                     const Choices& choices);
inline constexpr std::string_view kRejeicaoSafra = "12";

}  // namespace banksim::pagamento_unico
