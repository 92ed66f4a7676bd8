/*
 * Turns the nullable money and date columns of the current payment item into an addition and a
 * discount in cents, and derives the document's value and the title key. The sums are made in
 * floating point and converted once at the end; ValorDoDocumento needs the totals from
 * TotaisDoItem first.
 */
#include "plugin/remittance/acrescimos_descontos.h"

#include <algorithm>
#include <cmath>

#include "platform/sys/utf8.h"

namespace kelto::remessa {
namespace {

// A null column counts as zero, so the tests below treat it as absent.
double Valor(const platform::db::Dataset& d, const char* coluna) {
  const platform::db::Field& f = d.FieldByName(coluna);
  return f.IsNull() ? 0.0 : f.AsFloat();
}

// DESCONTO as an amount: itself, or that percentage of VALOR_BRUTO for TIPO_DESCONTO "P".
double Desconto(const platform::db::Dataset& item) {
  const double desconto = Valor(item, "DESCONTO");
  return item.FieldByName("TIPO_DESCONTO").AsString() == "P" ? Valor(item, "VALOR_BRUTO") * desconto / 100 : desconto;
}

// The limit date itself still counts; a null date does not.
bool NaoAntesDe(const platform::db::Dataset& item, const char* coluna, platform::sys::DateTime data) {
  const platform::db::Field& f = item.FieldByName(coluna);
  return !f.IsNull() && f.AsDateTime() >= data;
}

}  // namespace

AcrescimoDesconto TotaisDoItem(const platform::db::Dataset& item, platform::sys::DateTime pagamento,
                               platform::sys::DateTime hoje) {
  if (item.FieldByName("TIPO").AsString() != "D") return {};
  double tarifa = 0;
  double juros = 0;
  double abatimento = 0;
  double desconto = 0;
  if (Valor(item, "DESPESAS") != 0) tarifa = Valor(item, "DESPESAS");
  if (Valor(item, "DIAS_ATRASO") > 0) {
    // For a late item with fine 10 and interest 3, a fee of 5 gives 5 + 10 = 15, while no fee
    // gives 10 + 3 = 13.
    if (tarifa != 0) {
      if (Valor(item, "MULTA") > 0) {
        juros = Valor(item, "MULTA");
      } else if (Valor(item, "MORA_DIARIA") > 0) {
        juros = Valor(item, "VALOR_MORA");
      }
    } else {
      tarifa = Valor(item, "MULTA");
      juros = Valor(item, "VALOR_MORA");
    }
  }
  if (Valor(item, "ABATIMENTO") > 0) abatimento = Valor(item, "ABATIMENTO");
  bool desconto_diario = true;
  const bool desconto_valido = NaoAntesDe(item, "DATA_DESCONTO1", pagamento);
  // With rebate 20 and a valid discount of 5 the total is 25 and the daily discount is skipped.
  // Without a rebate the 5 takes the rebate's place and the daily discount may still be added.
  if (abatimento != 0) {
    if (desconto_valido && Valor(item, "DESCONTO") > 0) {
      desconto = Desconto(item);
      desconto_diario = false;
    }
  } else if (desconto_valido) {
    abatimento = Desconto(item);
  }
  if (desconto_diario && NaoAntesDe(item, "DATA_VENCIMENTO_ORIGINAL", pagamento) && Valor(item, "DESCONTO_DIARIO") > 0) {
    // Whole days left until the original due date: none once it has passed, so the deduction
    // never turns into an addition.
    const double dias = std::max(0.0, std::trunc(item.FieldByName("DATA_VENCIMENTO_ORIGINAL").AsDateTime() - hoje));
    // Due in 5 days at 2.00 a day gives 10.00.
    desconto = dias * Valor(item, "DESCONTO_DIARIO");
  }
  return {EmCentavos(tarifa + juros), EmCentavos(abatimento + desconto)};
}

std::vector<std::string> ColunasDosTotais() {
  return {"TIPO", "DESPESAS", "DIAS_ATRASO", "MULTA", "VALOR_MORA", "MORA_DIARIA", "ABATIMENTO", "DATA_DESCONTO1",
          "DESCONTO", "TIPO_DESCONTO", "VALOR_BRUTO", "DATA_VENCIMENTO_ORIGINAL", "DESCONTO_DIARIO"};
}

Centavos ValorDoDocumento(const platform::db::Dataset& item, const AcrescimoDesconto& totais) {
  const Centavos bruto = EmCentavos(Valor(item, "VALOR_BRUTO"));
  // Gross 100.00 with addition 5.00 and discount 2.00 gives 97.00.
  return Centavos{bruto.valor - totais.acrescimo.valor + totais.desconto.valor};
}

std::string ChaveTitulo(const std::string& numero_titulo) {
  // The cut comes before the removal, so "12345-678/90" becomes "12345678" and later characters do
  // not move in.
  std::string numero = platform::sys::FirstCharacters(numero_titulo, 10);
  if (const auto traco = numero.find('-'); traco != std::string::npos) numero.erase(traco, 1);
  if (const auto barra = numero.find('/'); barra != std::string::npos) numero.erase(barra, 1);
  return numero;
}

}  // namespace kelto::remessa
