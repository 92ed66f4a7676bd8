// The item select of the payment window (its SQL_Arquivo), for either engine: one
// row per payable item ("D") and per transfer ("T") of a batch, with the columns the
// remittance layouts read.
#pragma once

#include <string>

#include "host/sql_expressions.h"

namespace host {

// The select, with parameters :SEQUENCIAL_PAGAMENTO (the batch, a number) and
// :DATA_PAGAMENTO (its payment date, a date). It ends with the derived table "V" and no
// WHERE, so that a caller may add "WHERE V.<column> ..."; the rows come "D" items first,
// then "T" items, each by item number, also under such a WHERE. VALOR_MORA is computed
// per row; the payment window declares QTD_PAGAMENTOS and VALOR_TOTAL as aggregate fields
// of Q_Arquivo, over the rows it holds.
std::string PaymentItemSql(sql::Engine engine = sql::Engine::kEmbedded);

}  // namespace host
