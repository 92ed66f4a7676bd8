// Banco Real's payment remittance as its manual lays it out, and its return: the CNAB240
// frame, bank 356. Segment A's payment date is answered in its own date field (94-101).
#include "tools/banksim/real.h"

#include "tools/banksim/banco240.h"

namespace banksim {
namespace {

const Banco240& Real() {
  static const Banco240 bank{
      "356",
      {103, 30, "Nome do banco"},
      "ABN AMRO REAL S.A.",
      {164, 3, "Versao do layout do arquivo"},
      "040",
      {
          {'A', {74, 20, "Seu numero"}, {94, 8, "Data do pagamento"}, {94, 8, "Data do pagamento"},
           {120, 15, "Valor do pagamento"}, std::nullopt},
          {'J', {183, 20, "Seu numero"}, {145, 8, "Data do pagamento"}, {145, 8, "Data do pagamento"},
           {153, 15, "Valor do pagamento"}, std::nullopt},
          {'O', {123, 20, "Seu numero"}, {100, 8, "Data do pagamento"}, {100, 8, "Data do pagamento"},
           {108, 15, "Valor do pagamento"}, std::nullopt},
          {'N', {18, 20, "Seu numero"}, {88, 8, "Data do pagamento"}, {88, 8, "Data do pagamento"},
           {96, 15, "Valor do pagamento"}, std::nullopt},
      },
      "BW",
      false,
  };
  return bank;
}

}  // namespace

bool LooksLikeReal(const std::vector<std::string>& lines) { return LooksLikeBanco240(lines, Real()); }

Remittance CheckReal(std::vector<std::string> lines) { return CheckBanco240(std::move(lines), Real()); }

}  // namespace banksim
