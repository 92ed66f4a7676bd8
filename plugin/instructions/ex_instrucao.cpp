// The collection-instruction workspace opened for the host.
#include "plugin/instructions/ex_instrucao.h"

#include <memory>

#include "platform/ui/application.h"
#include "plugin/frame/exibir_form.h"
#include "plugin/instructions/instrucao_titulo.h"

namespace kelto {

void AbrirInstrucao(bool modal) {
  ExibirForm(std::make_unique<TF_Instrucao_Titulo>(&platform::ui::GetApplication()), modal);
}

}  // namespace kelto
