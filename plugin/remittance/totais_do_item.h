// The addition and discount totals of a payment item as the Santander and Real layouts work
// them out, and the document value they give: what is paid, less the additions, plus the
// discounts.
#pragma once

#include "platform/db/dataset.h"
#include "platform/sys/datetime.h"
#include "plugin/remittance/record.h"

namespace kelto::remessa {

struct TotaisDoItem {
  Centavos acrescimos;  // fee + interest
  Centavos descontos;   // rebate + discount
  Centavos valor_documento;
};

// The totals of the item current in `item` for a batch paid on `pagamento`, `hoje` being
// today. A transfer ("T") has none. Each amount is rounded to cents as its field writes it.
// The daily discount counts the whole days from today to the original due date, none once
// it has passed (Santander's "today before the due date" is that same rule).
TotaisDoItem CalcularTotais(const platform::db::Dataset& item, platform::sys::DateTime pagamento,
                            platform::sys::DateTime hoje);

}  // namespace kelto::remessa
