// The demo batches of the layouts of one record per payment: batch 9 for Bradesco's
// Pag-For, 10 for Unibanco and 11 for Safra, each with its own paying account.
#pragma once

#include <filesystem>

#include "platform/db/connection.h"

namespace host {

// Inserts banks 409 and 422, the three paying accounts with their parameters (remittance
// and return folders under `db_dir`, as the demo's first account has them) and batches 9,
// 10 and 11 waiting to be sent on 16/12/2026. REQUIRES the demo's company, bank 237,
// suppliers 101-107 and account 2. Throws DatabaseError when an insert fails.
void InsertDemoPagamentoUnico(platform::db::Connection& c, const std::filesystem::path& db_dir);

}  // namespace host
