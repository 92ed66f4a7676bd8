// The host's payment screen in code: the payment window positioned on one batch, with the
// queries the remittance run reads already written for the embedded database, and the
// send-confirmation window that goes with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "include/kelto/host_windows.h"
#include "platform/db/connection.h"
#include "platform/ui/component.h"

namespace host {

// PAGAMENTO_ELETRONICO.SITUACAO of a batch approved and waiting to be sent, and of a batch
// whose file was written.
inline constexpr const char* kBatchWaiting = "A";
inline constexpr const char* kBatchSent = "E";

// The payment window for batch `sequencial_pagamento`, joined to `owner` (may be null),
// its queries on `connection`, which must outlive it:
//  - Q_Pagamento open on the batches waiting to be sent (SITUACAO 'A', TIPO 'E') and
//    positioned on this one; besides the view's columns it carries RAZAO_SOCIAL_EMPRESA
//    and DATA_PAGAMENTO_ARQUIVO (the payment date as "YYYYMMDD");
//  - Q_Parametro open on the parameters of the batch's account (empty when the account
//    has none);
//  - Q_Remessa (parameter :data, a date) and Q_Lote (parameter :SEQUENCIAL_PAGAMENTO)
//    written but closed;
//  - SQL_Arquivo, the item select (parameters :SEQUENCIAL_PAGAMENTO and :DATA_PAGAMENTO),
//    also set as Q_Arquivo's text, closed. It ends with the derived table "V" so that a
//    caller may add "WHERE V.<column> ..."; rows come "D" items first, then "T" items,
//    each by item number.
// Throws platform::Error "Pagamento eletrônico N não encontrado ou já enviado" when no
// batch N waits to be sent, and DatabaseError when a query fails.
std::unique_ptr<TF_Enviar_Pagamento_Banco> CreatePaymentWindow(platform::db::Connection& connection,
                                                               platform::ui::Component* owner,
                                                               std::int64_t sequencial_pagamento);

// The send-confirmation window, joined to `owner` (may be null), its counters at zero.
std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> CreateConfirmationWindow(platform::ui::Component* owner);

// The bank's REMESSA_PAGAMENTO_ELETRONICO trimmed ("CNAB240"): which of the library's
// remittance exports writes its batches. Empty when the bank is unknown or has none.
std::string RemittanceLayoutOfBank(platform::db::Connection& connection, std::int64_t codigo_banco);

}  // namespace host
