// The demo data of the cheque printing workspace.
#pragma once

#include "platform/db/connection.h"

namespace host {

// Banco do Brasil's continuous cheque form (two cheques of 80 columns side by side, 24
// lines) with account 12345 (agency 1607) as the bank's default account, and four cheques
// of that account waiting for their numbers, the account's last cheque numbered 100;
// Papelaria Central's cheque (1.234,56) pays two invoices of supplier 103.
void InsertDemoCheques(platform::db::Connection& connection);

}  // namespace host
