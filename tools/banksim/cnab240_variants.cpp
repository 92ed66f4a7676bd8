/*
 * Adapts the FEBRABAN check to two banks, 237 and 001. The LooksLike functions recognise a file by
 * its first line; the Check functions run CheckRemittance, then require the bank's code on each
 * line. For bank 237 a further step removes payments that are the second half of a pair, while
 * their lines stay in the remittance.
 */
#include "tools/banksim/cnab240_variants.h"

#include <algorithm>
#include <string_view>

#include "tools/banksim/cnab240_layout.h"
#include "tools/banksim/cnab240_return.h"

namespace banksim {
namespace {

using cnab240::At;
using cnab240::Field;

// Batch header: the payment method of the batch ("forma de lancamento").
constexpr Field kPaymentMethod{12, 2, "Forma de lancamento"};
// File header of Banco do Brasil: its layout version and the field it fills with zeros.
constexpr Field kLayoutVersion{164, 3, "Numero da versao do layout do arquivo"};
constexpr Field kBrasilReserved{226, 3, "Identificacao de cobranca sem papel"};

// REQUIRES: at least one line. The width test leads the chain, which also protects the further
// columns LooksLikeBrasil reads after this returns true.
bool LooksLikeCnab240Of(const std::vector<std::string>& lines, std::string_view bank) {
  const std::string& first = lines.front();
  return first.size() == static_cast<std::size_t>(cnab240::kLineWidth) &&
         At(first, cnab240::kRecordType)[0] == cnab240::kFileHeader && At(first, cnab240::kLot) == cnab240::kFileHeaderLot &&
         At(first, cnab240::kBank) == bank;
}

// Runs after CheckRemittance, which has established that the lines are wide enough to slice.
void CheckBank(const Remittance& remittance, std::string_view bank) {
  for (std::size_t i = 0; i < remittance.lines.size(); ++i) {
    const std::string_view found = At(remittance.lines[i], cnab240::kBank);
    if (found != bank) {
      throw RemittanceError("line " + std::to_string(i + 1) + ": bank \"" + std::string(found) + "\" at 1-3, the file is bank " +
                            std::string(bank) + "'s");
    }
  }
}

}  // namespace

bool LooksLikeBradescoCnab240(const std::vector<std::string>& lines) { return LooksLikeCnab240Of(lines, "237"); }

bool LooksLikeBrasil(const std::vector<std::string>& lines) {
  return LooksLikeCnab240Of(lines, "001") && At(lines.front(), kLayoutVersion) == "030" &&
         At(lines.front(), kBrasilReserved) == "000";
}

Remittance CheckBradescoCnab240(std::vector<std::string> lines) {
  Remittance remittance = CheckRemittance(std::move(lines));
  CheckBank(remittance, "237");
  // The payment method of the batch each line belongs to, by line.
  std::vector<std::string_view> method(remittance.lines.size());
  // Carries the method from a batch header down to the lines below it. The views point into
  // remittance.lines, which must not change while they are in use.
  std::string_view current;
  for (std::size_t i = 0; i < remittance.lines.size(); ++i) {
    if (At(remittance.lines[i], cnab240::kRecordType)[0] == cnab240::kBatchHeader) current = At(remittance.lines[i], kPaymentMethod);
    method[i] = current;
  }
  std::vector<Payment>& payments = remittance.payments;
  payments.erase(std::remove_if(payments.begin(), payments.end(),
                                [&](const Payment& p) {
                                  // In a batch of method 45 with segments A, B, J and J-52,
                                  // CheckRemittance lists A and J; J goes and A remains. Under
                                  // other methods a J stays. remove_if keeps the order of the
                                  // rest.
                                  return p.segment->segment == 'J' && (method[p.line] == "45" || method[p.line] == "47");
                                }),
                 payments.end());
  return remittance;
}

Remittance CheckBrasil(std::vector<std::string> lines) {
  Remittance remittance = CheckRemittance(std::move(lines));
  CheckBank(remittance, "001");
  return remittance;
}

}  // namespace banksim
