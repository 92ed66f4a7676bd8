// The host's return screen in code: the return window with its dataset of return rows
// (RegistroRetorno) declared the way the host's query declares them, ready to be handed to
// a return export.
#pragma once

#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "include/kelto/host_windows.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/field_def.h"
#include "platform/ui/component.h"

namespace host {

// One column of the return row: name, kind, and width of a text column (0 otherwise).
struct ReturnColumn {
  std::string_view name;
  platform::db::FieldType type;
  int size;
};

// The columns of Q_Retorno in the host's order: texts of 26 characters, CAMPO_TOTAL of 51,
// TIPO of 1; the amounts are floats, the dates dates, the other numbers integers.
const std::vector<ReturnColumn>& ReturnColumns();

// The return window joined to `owner` (may be null), its queries on `connection`, which
// must outlive it:
//  - Q_Retorno: the columns of ReturnColumns() declared as its fields, and SQL that yields
//    one placeholder row of nulls; cached updates on, closed. Its AfterInsert is empty: the
//    host may set it, and a load runs it on every row it appends;
//  - Q_LocalizaPagamento: the payment item of parameter :id_titulo_pagar_modalidade
//    (column SEQUENCIAL_ITEM_PAGAMENTO), closed;
//  - Edit2 empty, b_processa disabled, FlagAgendamento 0.
std::unique_ptr<TF_Processar_Retorno> CreateReturnWindow(platform::db::Connection& connection,
                                                         platform::ui::Component* owner);

// Writes the rows of `retorno` from its first as a table, one line each under a line of
// column names, columns aligned: ID, SITUACAO, FORNECEDOR, CAMPO_TOTAL, VALOR_PAGAMENTO
// (two decimals, "1234,50"), DATA_PAGAMENTO (dd/mm/yyyy), IR1..IR5, NUMERO_TITULO, TIPO,
// AGENDAMENTO; a null shows as nothing. Leaves the cursor after the last row.
void PrintReturnRows(platform::db::Dataset& retorno, std::ostream& out);

}  // namespace host
