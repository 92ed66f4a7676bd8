// The demo data of the cheque printing workspace.
#pragma once

#include "platform/db/connection.h"

namespace host {

// Banco do Brasil's continuous cheque form (two cheques of 80 columns side by side, 24
// lines), and four cheques of account 12345 (agency 1607) waiting for their numbers, the
// account's last cheque numbered 100.
void InsertDemoCheques(platform::db::Connection& connection);

}  // namespace host
