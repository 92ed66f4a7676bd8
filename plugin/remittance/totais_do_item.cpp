/*
 * Turns one payment item's amounts into the three totals, working in whole cents. Fee and interest
 * are settled first, then the rebate, because the discount step branches on whether a rebate was
 * found. The document value comes last from those sums.
 */
#include "plugin/remittance/totais_do_item.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kelto::remessa {
namespace {

double Valor(const platform::db::Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsFloat(); }

bool NaDataOuDepois(const platform::db::Dataset& d, const char* coluna, platform::sys::DateTime data) {
  const platform::db::Field& campo = d.FieldByName(coluna);
  // A null date fails the test, so an item without a discount date gets no discount from it.
  return !campo.IsNull() && campo.AsDateTime() >= data;
}

// DESCONTO as an amount, or as a percentage of VALOR_BRUTO when TIPO_DESCONTO is "P".
double Desconto(const platform::db::Dataset& item) {
  // With type "P", 5 on a gross of 200.00 gives 10.00; with another type it is 5.00.
  const double desconto = Valor(item, "DESCONTO");
  return item.FieldByName("TIPO_DESCONTO").AsString() == "P" ? Valor(item, "VALOR_BRUTO") * desconto / 100 : desconto;
}

}  // namespace

TotaisDoItem CalcularTotais(const platform::db::Dataset& item, platform::sys::DateTime pagamento,
                            platform::sys::DateTime hoje) {
  const Centavos bruto = EmCentavos(Valor(item, "VALOR_BRUTO"));
  if (item.FieldByName("TIPO").AsString() == "T") return {{}, {}, bruto};

  Centavos taxa;
  Centavos juros;
  Centavos abatimento;
  Centavos desconto;
  if (Valor(item, "DESPESAS") != 0) taxa = EmCentavos(Valor(item, "DESPESAS"));
  if (Valor(item, "DIAS_ATRASO") > 0) {
    // With a fee, either the fine or the interest is charged, the fine first. Without one, the
    // fine takes the fee's place and both are added.
    if (taxa.valor != 0) {
      if (Valor(item, "MULTA") > 0) {
        juros = EmCentavos(Valor(item, "MULTA"));
      } else if (Valor(item, "MORA_DIARIA") > 0) {
        juros = EmCentavos(Valor(item, "VALOR_MORA"));
      }
    } else {
      taxa = EmCentavos(Valor(item, "MULTA"));
      juros = EmCentavos(Valor(item, "VALOR_MORA"));
    }
  }
  if (Valor(item, "ABATIMENTO") > 0) abatimento = EmCentavos(Valor(item, "ABATIMENTO"));

  const bool desconto_em_dia = NaDataOuDepois(item, "DATA_DESCONTO1", pagamento);
  bool diario = true;
  if (abatimento.valor != 0) {
    if (desconto_em_dia && Valor(item, "DESCONTO") > 0) {
      desconto = EmCentavos(Desconto(item));
      diario = false;
    }
  } else {
    // The discount lands in the rebate here and `diario` stays true, so a daily discount can still
    // be added to it.
    if (desconto_em_dia) abatimento = EmCentavos(Desconto(item));
  }
  if (diario && NaDataOuDepois(item, "DATA_VENCIMENTO_ORIGINAL", pagamento) && Valor(item, "DESCONTO_DIARIO") > 0) {
    const platform::sys::DateTime vencimento = item.FieldByName("DATA_VENCIMENTO_ORIGINAL").AsDateTime();
    // Whole days left until the original due date: none once it has passed.
    desconto = EmCentavos(std::max(0.0, std::trunc(vencimento - hoje)) * Valor(item, "DESCONTO_DIARIO"));
  }

  TotaisDoItem totais;
  totais.acrescimos = taxa + juros;
  totais.descontos = abatimento + desconto;
  // Gross 100.00, additions 3.00 and discounts 5.00: 10000 - 300 + 500 = 10200 cents.
  totais.valor_documento = Centavos{bruto.valor - totais.acrescimos.valor + totais.descontos.valor};
  return totais;
}

}  // namespace kelto::remessa
