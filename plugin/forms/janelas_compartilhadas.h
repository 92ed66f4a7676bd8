// The shared windows every part of the library reaches by the names the system gives them:
// the two search windows and the error window. Members of the application object installed
// at start-up; this unit keeps their storage, so that LibExit (or the unloading of the
// library) frees them, whichever comes first.
#pragma once

namespace kelto {

class TF_Erro;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;

// Alive from start-up until LibExit; null outside that span.
TF_PesquisaGlobal* F_PesquisaGlobal();
TF_PesquisaGlobal2* F_PesquisaGlobal2();
TF_Erro* F_Erro();

// Creates those not alive, with the process's application object as owner, in the order
// F_PesquisaGlobal, F_PesquisaGlobal2, F_Erro.
void CriarJanelasCompartilhadas();
// Frees them in the same order, each reference cleared before its object goes, so that
// nothing reaches a half-freed window. Safe to call when none is alive.
void LiberarJanelasCompartilhadas();

}  // namespace kelto
