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

// What the host's "Processa Retorno" did with the loaded rows.
struct AppliedReturn {
  int pagos = 0;        // items confirmed: RETORNO 'O'
  int agendados = 0;    // items whose scheduling was recorded: RETORNO 'A'
  int rejeitados = 0;   // items whose rejection was recorded: RETORNO 'R'
  int sem_efeito = 0;   // rows with no decision, not to be processed, or whose item was not found
};

// The host's process button: applies the rows of `janela.Q_Retorno` to the payment items, in
// one transaction on `connection` (all or nothing; throws DatabaseError when one is already
// active or a statement fails, leaving nothing applied). A row's item: for TIPO "T" the
// transfer item NUMERO_PAGAMENTO of kelto_fin.item_pagamento_transferencia; otherwise the
// payment item of the row's ID_TITULO_PAGAR_MODALIDADE (the one numbered NUMERO_PAGAMENTO
// when several are waiting); only items not yet confirmed. Per row with a decision
// (SITUACAO) and not marked PROCESSAR 0:
//  - "OK" paid: RETORNO 'O', the payment date and the codes kept on the item, and a payment
//    item's title settled on that date (DATA_BAIXA) unless it already is;
//  - "OK" scheduled (AGENDAMENTO 1, or no AGENDAMENTO and FlagAgendamento 1): RETORNO 'A',
//    the scheduled date and the codes kept; the item waits for its confirmation;
//  - "REJEITADO": RETORNO 'R' and the codes kept, no date; the title stays open, so the
//    item can be paid in a new batch.
// An item confirmed is not found by a later return. Leaves Q_Retorno's cursor after its
// last row.
AppliedReturn ApplyReturnRows(platform::db::Connection& connection, TF_Processar_Retorno& janela);

// Writes, for each row of `retorno` with occurrence codes, its ID and each code of IR1..IR5
// with its description from kelto_fin.ocorrencia_retorno (by code and the row's
// CODIGO_BANCO; "?" when the table has none): "ID 2: AN Conta Corrente/...". Leaves the
// cursor after the last row.
void PrintOccurrenceDescriptions(platform::db::Connection& connection, platform::db::Dataset& retorno,
                                 std::ostream& out);

}  // namespace host
