/*
 * Ties the bank layouts into one table and looks them up by name or by the first line of a file.
 * Each entry joins a recogniser, a checker, an answerer and a default rejection code, so a caller
 * can run a whole cycle through a BankLayout without knowing the bank. The table is built on first
 * use and does not change afterwards.
 */
#include "tools/banksim/layouts.h"

#include "platform/sys/text_file.h"
#include "tools/banksim/cnab240_return.h"
#include "tools/banksim/hsbc_return.h"
#include "tools/banksim/itau_return.h"
#include "tools/banksim/cnab240_variants.h"
#include "tools/banksim/real.h"
#include "tools/banksim/santander.h"
#include "tools/banksim/pagamento_unico.h"

namespace banksim {
namespace {

// A CNAB240 file header: 240 characters, record type "0" at 8, lot "0000" at 4-7.
bool LooksLikeCnab240(const std::vector<std::string>& lines) {
  // The banks' own variants are theirs.
  if (LooksLikeBradescoCnab240(lines) || LooksLikeBrasil(lines)) return false;
  // Santander and Real are not excluded here, so their files may match this test as well;
  // RecogniseLayout settles that by preferring a bank's own layout.
  const std::string& first = lines.front();
  return first.size() == static_cast<std::size_t>(cnab240::kLineWidth) &&
         cnab240::At(first, cnab240::kRecordType)[0] == cnab240::kFileHeader &&
         cnab240::At(first, cnab240::kLot) == cnab240::kFileHeaderLot &&
         !LooksLikeItau(lines) && !LooksLikeHsbc(lines);
}

}  // namespace

// The static table lives until the program ends, so the pointers the lookups below return stay
// valid.
const std::vector<BankLayout>& BankLayouts() {
  static const std::vector<BankLayout> layouts = {
      {"cnab240", "CNAB240", LooksLikeCnab240, CheckRemittance, AnswerLines, kDefaultRejection},
      {"itau", "Itau", LooksLikeItau, CheckItauRemittance, AnswerLines, kDefaultRejection},
      {"hsbc", "HSBC", LooksLikeHsbc, CheckHsbcRemittance, AnswerHsbcLines, kDefaultRejection},
      {"bradescocnab240", "Bradesco CNAB240", LooksLikeBradescoCnab240, CheckBradescoCnab240, AnswerLines,
       kDefaultRejection},
      {"brasil", "Banco do Brasil", LooksLikeBrasil, CheckBrasil, AnswerLines, kDefaultRejection},
      {"santander", "Santander", LooksLikeSantander, CheckSantander, AnswerLines, kDefaultRejection},
      {"real", "Real", LooksLikeReal, CheckReal, AnswerLines, kDefaultRejection},
      {"bradesco", "Bradesco Pag-For", pagamento_unico::LooksLikePagFor, pagamento_unico::CheckPagFor,
       pagamento_unico::AnswerPagFor, pagamento_unico::kRejeicaoPagFor},
      {"unibanco", "Unibanco", pagamento_unico::LooksLikeUnibanco, pagamento_unico::CheckUnibanco,
       pagamento_unico::AnswerUnibanco, pagamento_unico::kRejeicaoUnibanco},
      {"safra", "Safra", pagamento_unico::LooksLikeSafra, pagamento_unico::CheckSafra,
       pagamento_unico::AnswerSafra, pagamento_unico::kRejeicaoSafra},
  };
  return layouts;
}

// The match is exact, case included: "Itau" finds nothing, "itau" does.
const BankLayout* FindBankLayout(std::string_view name) {
  for (const BankLayout& layout : BankLayouts()) {
    if (layout.name == name) return &layout;
  }
  return nullptr;
}

const BankLayout* RecogniseLayout(const std::vector<std::string>& lines) {
  // The recognisers read the first line without checking that there is one, so an empty file must
  // stop here.
  if (lines.empty()) return nullptr;
  // A bank's own layout first: the generic CNAB240 header fits every bank's CNAB240 file.
  const BankLayout* generic = nullptr;
  for (const BankLayout& layout : BankLayouts()) {
    if (!layout.recognises(lines)) continue;
    // The generic entry stands first in the table, so a match on it is only remembered while the
    // search goes on. Among the banks' own layouts the first match in table order wins.
    if (layout.name != "cnab240") return &layout;
    generic = &layout;
  }
  return generic;
}

std::string BankLayoutNames() {
  std::string names;
  for (const BankLayout& layout : BankLayouts()) {
    if (!names.empty()) names += ", ";
    names += layout.name;
  }
  return names;
}

std::vector<std::string> ReadRemittanceLines(const std::string& path) {
  return platform::sys::ReadAllBytesLines(path);
}

}  // namespace banksim
