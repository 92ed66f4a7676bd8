// The library's life: start-up when the host loads it, the library-wide objects it holds
// until LibExit, and the database component every routine reaches by its name "Data_Base".
#pragma once

#include <memory>

#include "platform/db/connection.h"
#include "plugin/frame/data_module.h"

namespace kelto {

// The data module, alive from start-up until LibExit; null outside that span.
TDataModule_Library* DataModule_Library();

// Library start-up: creates the data module. Runs by itself when the library is loaded;
// running it again after TearDownLibrary starts a fresh library (tests do that).
void StartUpLibrary();
// LibExit's work: clears each library-wide reference, then frees its object. Touches no
// database. Safe to call when nothing is alive.
void TearDownLibrary();

// The connection of "Data_Base". Throws platform::DatabaseError when the library is not
// started or the host has not called DBSync.
platform::db::Connection& Data_Base();

}  // namespace kelto
