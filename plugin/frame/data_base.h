// The data module and the database component every routine of the library reaches by its
// name "Data_Base": the bottom of the library, which everything else may use.
#pragma once

#include "platform/db/connection.h"
#include "plugin/frame/data_module.h"

namespace kelto {

// The data module, alive from start-up until LibExit; null outside that span.
TDataModule_Library* DataModule_Library();

// Creates the data module when there is none (start-up), and frees it, the library-wide
// reference cleared before the object goes (LibExit). Both are safe to call again.
void CriarDataModule();
void LiberarDataModule();

// The connection of "Data_Base". Throws platform::DatabaseError when the library is not
// started or the host has not called DBSync.
platform::db::Connection& Data_Base();

}  // namespace kelto
