// The addition and discount totals of an item in the one-record-per-payment layouts
// (Bradesco Pag-For, Unibanco, Safra): fees, fine and interest on one side, rebate and
// discounts on the other, from the title's columns in the item query.
#pragma once

#include "platform/db/dataset.h"
#include "platform/sys/datetime.h"
#include "plugin/remittance/record.h"

namespace kelto::remessa {

struct AcrescimoDesconto {
  Centavos acrescimo;  // fee + interest
  Centavos desconto;   // rebate + discount
};

// The totals of the item current in `item` for a batch paid on `pagamento`, written on
// `hoje`; both zero for a transfer (TIPO "T"). Reads DESPESAS, DIAS_ATRASO, MULTA,
// VALOR_MORA, MORA_DIARIA, ABATIMENTO, DATA_DESCONTO1, DESCONTO, TIPO_DESCONTO,
// VALOR_BRUTO, DATA_VENCIMENTO_ORIGINAL and DESCONTO_DIARIO.
//   fee := DESPESAS; when the item is late: with a fee, interest := MULTA (or VALOR_MORA
//   when there is no fine and a daily rate), without one fee := MULTA, interest := VALOR_MORA;
//   rebate := ABATIMENTO; a discount still valid on the payment date (DESCONTO, or a
//   percentage of VALOR_BRUTO) is the discount when there is a rebate, else the rebate;
//   unless that discount was taken, a daily discount for the days from today to the
//   original due date.
AcrescimoDesconto TotaisDoItem(const platform::db::Dataset& item, platform::sys::DateTime pagamento,
                               platform::sys::DateTime hoje);

// The columns TotaisDoItem reads.
std::vector<std::string> ColunasDosTotais();

// VALOR_BRUTO − addition + discount: the document's value before what was added or taken off.
Centavos ValorDoDocumento(const platform::db::Dataset& item, const AcrescimoDesconto& totais);

// The title number as these files key it: its first 10 characters without their first "-"
// and then their first "/".
std::string ChaveTitulo(const std::string& numero_titulo);

}  // namespace kelto::remessa
