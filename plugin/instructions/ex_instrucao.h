// What the export ex_instrucao does: opens the collection-instruction workspace.
#pragma once

namespace kelto {

// Creates TF_Instrucao_Titulo with the application object as owner and shows it through
// ExibirForm with `modal`. Throws platform::DatabaseError before DBSync.
void AbrirInstrucao(bool modal);

}  // namespace kelto
