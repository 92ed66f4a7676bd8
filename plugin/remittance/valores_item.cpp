/*
 * Turns the title columns of the current payment row into two totals in cents, additions first and
 * then deductions, without changing the row. Each amount is converted to cents before it is
 * summed, so the totals add up from the converted parts. The column list at the end mirrors what
 * the calculation reads and must change with it.
 */
#include "plugin/remittance/valores_item.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kelto::remessa {
namespace {

double Valor(const platform::db::Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsFloat(); }

}  // namespace

ValoresItem CalcularValoresItem(const platform::db::Dataset& item, platform::sys::DateTime pagamento,
                                platform::sys::DateTime hoje, bool so_antes_do_vencimento) {
  ValoresItem valores;
  if (item.FieldByName("TIPO").AsString() != "D") return valores;

  const double despesas = Valor(item, "DESPESAS");
  const double multa = Valor(item, "MULTA");
  const double mora = Valor(item, "VALOR_MORA");
  if (item.FieldByName("DIAS_ATRASO").AsFloat() <= 0) {
    valores.acrescimos = EmCentavos(despesas);
  } else if (despesas != 0) {
    valores.acrescimos = EmCentavos(despesas);
    // With charges present, a fine displaces the interest: charges 10, fine 5 and interest 3 give
    // 15, while without charges the last branch gives 5 + 3 = 8.
    if (multa > 0) {
      valores.acrescimos += EmCentavos(multa);
    } else if (Valor(item, "MORA_DIARIA") > 0) {
      valores.acrescimos += EmCentavos(mora);
    }
  } else {
    valores.acrescimos = EmCentavos(multa) + EmCentavos(mora);
  }

  const double desconto_informado = Valor(item, "DESCONTO");
  // As a percentage, 5 on a gross value of 2000 gives 100.
  const double desconto = item.FieldByName("TIPO_DESCONTO").AsString() != "P"
                              ? desconto_informado
                              : Valor(item, "VALOR_BRUTO") * desconto_informado / 100;
  const double desconto_diario = Valor(item, "DESCONTO_DIARIO");
  const platform::db::Field& data_desconto = item.FieldByName("DATA_DESCONTO1");
  const platform::db::Field& vencimento = item.FieldByName("DATA_VENCIMENTO_ORIGINAL");
  // A missing date disables the discount; a date equal to the payment date still grants it.
  const bool desconto_vale = !data_desconto.IsNull() && data_desconto.AsDateTime() >= pagamento;
  const bool vencimento_vale = !vencimento.IsNull() && vencimento.AsDateTime() >= pagamento;
  // Whole days left until the original due date: a due date already passed gives none, so
  // the deduction never turns into an addition.
  const double dias = vencimento.IsNull() ? 0 : std::max(0.0, std::trunc(vencimento.AsDateTime() - hoje));
  // Eligibility goes by the payment date but days count from `hoje`: due on the 20th, paid on the
  // 18th, written on the 15th, 0.50 a day gives 2.50.
  const Centavos diario = EmCentavos(desconto_diario * dias);

  const double abatimento = Valor(item, "ABATIMENTO");
  if (abatimento > 0) {
    valores.deducoes = EmCentavos(abatimento);
    // Under a rebate the two discounts exclude each other; a zero DESCONTO lets the daily one
    // apply.
    if (desconto_vale && desconto_informado > 0) {
      valores.deducoes += EmCentavos(desconto);
    } else if (vencimento_vale && desconto_diario > 0) {
      valores.deducoes += diario;
    }
  } else {
    // Here both discounts can add up: 5.00 and 2.50 give 7.50.
    if (desconto_vale) valores.deducoes += EmCentavos(desconto);
    const bool antes = !so_antes_do_vencimento || (!vencimento.IsNull() && hoje < vencimento.AsDateTime());
    if (vencimento_vale && desconto_diario > 0 && antes) valores.deducoes += diario;
  }
  return valores;
}

// Built once on first call; the returned reference stays valid until program exit.
const std::vector<std::string>& ColunasValoresItem() {
  static const std::vector<std::string> colunas = {
      "TIPO",           "DESPESAS",        "MULTA",          "VALOR_MORA",      "DIAS_ATRASO",
      "MORA_DIARIA",    "DESCONTO",        "TIPO_DESCONTO",  "VALOR_BRUTO",     "DESCONTO_DIARIO",
      "DATA_DESCONTO1", "DATA_VENCIMENTO_ORIGINAL", "ABATIMENTO"};
  return colunas;
}

}  // namespace kelto::remessa
