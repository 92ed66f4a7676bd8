// Santander's payment remittance as its manual lays it out, and its return: the CNAB240
// frame, bank 033, with an identified credit order (segment I) beside the usual payments.
#include "tools/banksim/santander.h"

#include "tools/banksim/banco240.h"

namespace banksim {
namespace {

const Banco240& Santander() {
  static const Banco240 bank{
      "033",
      {103, 30, "Nome do banco"},
      "Banco Santander",
      {164, 3, "Versao do layout do arquivo"},
      "060",
      {
          // Credit: the bank answers its date at 155 and the amount paid at 163.
          {'A', {74, 20, "Seu numero"}, {94, 8, "Data do pagamento"}, {155, 8, "Data real do pagamento"},
           {120, 15, "Valor do pagamento"}, cnab240::Field{163, 15, "Valor real do pagamento"}},
          {'I', {136, 20, "Seu numero"}, {128, 8, "Data do pagamento"}, {128, 8, "Data do pagamento"},
           {113, 15, "Valor"}, std::nullopt},
          {'J', {183, 20, "Seu numero"}, {145, 8, "Data do pagamento"}, {145, 8, "Data do pagamento"},
           {153, 15, "Valor do pagamento"}, std::nullopt},
          {'O', {123, 20, "Seu numero"}, {100, 8, "Data do pagamento"}, {100, 8, "Data do pagamento"},
           {108, 15, "Valor do pagamento"}, std::nullopt},
          {'N', {18, 20, "Seu numero"}, {88, 8, "Data do pagamento"}, {88, 8, "Data do pagamento"},
           {96, 15, "Valor do pagamento"}, std::nullopt},
      },
      "B",
      true,
  };
  return bank;
}

}  // namespace

bool LooksLikeSantander(const std::vector<std::string>& lines) { return LooksLikeBanco240(lines, Santander()); }

Remittance CheckSantander(std::vector<std::string> lines) { return CheckBanco240(std::move(lines), Santander()); }

}  // namespace banksim
