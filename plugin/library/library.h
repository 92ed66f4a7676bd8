// The library's life: start-up when the host loads it and tear-down at LibExit. The top of
// the library: it knows every part, and no part knows it.
#pragma once

#include "plugin/forms/janelas_compartilhadas.h"
#include "plugin/frame/data_base.h"

namespace kelto {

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

}  // namespace kelto
