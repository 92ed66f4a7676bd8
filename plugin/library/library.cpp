/*
 * Builds the shared windows before the data module and releases them in the same order.
 */
#include "plugin/library/library.h"

#include "platform/ui/application.h"
#include "plugin/forms/erro.h"

namespace kelto {
namespace {

// Start-up runs when the host loads the library.
const bool g_started = (StartUpLibrary(), true);

}  // namespace

void StartUpLibrary() {
  CriarJanelasCompartilhadas();
  CriarDataModule();
}

void TearDownLibrary() {
  LiberarJanelasCompartilhadas();
  LiberarDataModule();
  platform::ui::Application& app = platform::ui::GetApplication();
  using Handler = void (*)(const std::exception&);
  // target yields null when the installed handler is empty or of another type, so a handler that
  // the host put there afterwards stays in place.
  const Handler* instalado = app.GetExceptionHandler().target<Handler>();
  if (instalado != nullptr && *instalado == &TratarExcecaoDaAplicacao) app.SetExceptionHandler({});
}

}  // namespace kelto
