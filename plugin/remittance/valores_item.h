// The additions and deductions of a payment item as the Itau, HSBC and Citibank layouts work
// them out from the title's charges, fine, interest, rebate and discounts, in whole cents.
#pragma once

#include "platform/db/dataset.h"
#include "platform/sys/datetime.h"
#include "plugin/remittance/record.h"

namespace kelto::remessa {

struct ValoresItem {
  Centavos acrescimos;  // charges, fine and interest
  Centavos deducoes;    // rebate and discount
};

// The amounts of the item current in `item` (Q_Arquivo), paid on `pagamento`, written on
// `hoje` (midnight). A transfer (TIPO other than "D") has none.
//  - additions: DESPESAS alone while the item is not late (DIAS_ATRASO <= 0); when late,
//    DESPESAS plus MULTA (or, without a fine, VALOR_MORA when MORA_DIARIA > 0), or, without
//    DESPESAS, MULTA + VALOR_MORA;
//  - deductions: with a rebate, ABATIMENTO plus the discount while DATA_DESCONTO1 is on or
//    after the payment date, else plus the daily discount while the original due date is;
//    without one, the discount while DATA_DESCONTO1 is on or after the payment date plus the
//    daily discount while the original due date is. The discount is DESCONTO, or VALOR_BRUTO
//    × DESCONTO / 100 when TIPO_DESCONTO is "P"; the daily discount is DESCONTO_DIARIO for
//    each whole day from `hoje` to the original due date, never fewer than none.
// `so_antes_do_vencimento`: without a rebate the daily discount also needs `hoje` to be
// before the original due date (the Itau layout); HSBC and Citibank leave that out.
ValoresItem CalcularValoresItem(const platform::db::Dataset& item, platform::sys::DateTime pagamento,
                                platform::sys::DateTime hoje, bool so_antes_do_vencimento);

// The columns of Q_Arquivo CalcularValoresItem reads.
const std::vector<std::string>& ColunasValoresItem();

}  // namespace kelto::remessa
