// The demo company's accounts at Santander and Banco Real, and a payment batch for each:
// batch 7 for Santander, batch 8 for Banco Real.
#pragma once

#include <filesystem>

#include "platform/db/connection.h"

namespace host {

// Adds banks 33 and 356, an account at each with its electronic-payment parameters, and
// batches 7 and 8 waiting to be sent on 17/12/2026. REQUIRES the demo company, its
// suppliers 101-107 and its payroll account 2 (CreateDemoData adds them first).
void InsertDemoSantanderReal(platform::db::Connection& connection, const std::filesystem::path& db_dir);

}  // namespace host
