// Demo payment batches 4 (Itau), 5 (HSBC) and 6 (Citibank) of the demo company, each at an
// account of its own bank, all paid on 15/12/2026.
#pragma once

#include <filesystem>

#include "platform/db/connection.h"

namespace host {

// Inserts the three banks, their agencies, the company's accounts with their
// electronic-payment parameters (remittance and return folders under `db_dir`), and the
// batches with their titles, modalities and items. REQUIRES the demo company, its suppliers
// 101-107 and the INSS parameter 1. Throws DatabaseError, FileError.
void InsertItauHsbcCitibankBatches(platform::db::Connection& c, const std::filesystem::path& db_dir);

}  // namespace host
