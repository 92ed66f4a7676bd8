// The library's life: start-up when the host loads it, the library-wide objects it holds
// until LibExit, and the database component every routine reaches by its name "Data_Base".
#pragma once

#include <memory>

#include "platform/db/connection.h"
#include "plugin/frame/data_module.h"

namespace kelto {

class TF_Erro;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;

// The data module, alive from start-up until LibExit; null outside that span.
TDataModule_Library* DataModule_Library();

// The shared windows, members of the application object installed at start-up (the
// library keeps their storage), alive from start-up until LibExit; null outside that span.
TF_PesquisaGlobal* F_PesquisaGlobal();
TF_PesquisaGlobal2* F_PesquisaGlobal2();
TF_Erro* F_Erro();

// Library start-up: creates, with the process's application object as owner,
// F_PesquisaGlobal, F_PesquisaGlobal2 and F_Erro, then the data module. Runs by itself
// when the library is loaded; running it again after TearDownLibrary starts a fresh
// library (tests do that).
void StartUpLibrary();
// LibExit's work: frees F_PesquisaGlobal, F_PesquisaGlobal2, F_Erro and the data module,
// each library-wide reference cleared before its object goes, and takes F_Erro's handler
// off the application object when it is still installed there, so that nothing of the
// library is left behind to be called after it is unloaded. Touches no database. Safe to
// call when nothing is alive.
void TearDownLibrary();

// The connection of "Data_Base". Throws platform::DatabaseError when the library is not
// started or the host has not called DBSync.
platform::db::Connection& Data_Base();

}  // namespace kelto
