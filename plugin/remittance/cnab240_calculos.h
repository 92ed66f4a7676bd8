// The item values every CNAB240 file computes the same way, whichever bank's variant
// writes it: the additions and deductions of a title and the barcode of a boleto.
#pragma once

#include <string>

#include "platform/db/dataset.h"
#include "platform/sys/datetime.h"
#include "plugin/remittance/record.h"

namespace kelto::remessa::cnab240 {

// DESPESAS + TAXA_BOLETO + VALOR_MORA + MULTA of a title ("D"); 0 for a transfer.
Centavos AcrescimosDoItem(const platform::db::Dataset& item);

// The abatement, the discount while its date has not passed `pagamento`, and the daily
// discount for the days from `hoje` to the original due date; 0 for a transfer.
Centavos DeducoesDoItem(const platform::db::Dataset& item, platform::sys::DateTime pagamento,
                        platform::sys::DateTime hoje);

// The boleto's 44 barcode digits. A boleto without a document value takes its due-date
// factor from the date in `coluna_vencimento` and gets its check digit recomputed.
std::string CodigoBarrasDoBoleto(const platform::db::Dataset& item, const char* coluna_vencimento);

}  // namespace kelto::remessa::cnab240
