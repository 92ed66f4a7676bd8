#include "plugin/frame/library.h"

#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "plugin/forms/erro.h"
#include "plugin/forms/pesquisa_global.h"
#include "plugin/forms/pesquisa_global2.h"

namespace kelto {
namespace {

// The library-wide references the system names. The windows are members of the
// application object; their storage stays here, so that they are freed by LibExit (or when
// the library is unloaded) whichever goes first.
std::unique_ptr<TDataModule_Library> g_data_module;
std::unique_ptr<TF_PesquisaGlobal> g_pesquisa_global;
std::unique_ptr<TF_PesquisaGlobal2> g_pesquisa_global2;
std::unique_ptr<TF_Erro> g_erro;

// Clears the reference, then frees the object.
template <class T>
void Liberar(std::unique_ptr<T>& referencia) {
  std::unique_ptr<T> objeto = std::move(referencia);
  objeto.reset();
}

// Start-up runs when the host loads the library.
const bool g_started = (StartUpLibrary(), true);

}  // namespace

TDataModule_Library* DataModule_Library() { return g_data_module.get(); }
TF_PesquisaGlobal* F_PesquisaGlobal() { return g_pesquisa_global.get(); }
TF_PesquisaGlobal2* F_PesquisaGlobal2() { return g_pesquisa_global2.get(); }
TF_Erro* F_Erro() { return g_erro.get(); }

void StartUpLibrary() {
  platform::ui::Application& app = platform::ui::GetApplication();
  if (!g_pesquisa_global) g_pesquisa_global = std::make_unique<TF_PesquisaGlobal>(&app);
  if (!g_pesquisa_global2) g_pesquisa_global2 = std::make_unique<TF_PesquisaGlobal2>(&app);
  if (!g_erro) g_erro = std::make_unique<TF_Erro>(&app);
  if (!g_data_module) g_data_module = std::make_unique<TDataModule_Library>();
}

void TearDownLibrary() {
  // Each reference is cleared before its object goes, so nothing reaches a half-freed one.
  Liberar(g_pesquisa_global);
  Liberar(g_pesquisa_global2);
  Liberar(g_erro);
  Liberar(g_data_module);
  platform::ui::Application& app = platform::ui::GetApplication();
  using Handler = void (*)(const std::exception&);
  const Handler* instalado = app.GetExceptionHandler().target<Handler>();
  if (instalado != nullptr && *instalado == &TratarExcecaoDaAplicacao) app.SetExceptionHandler({});
}

platform::db::Connection& Data_Base() {
  if (!g_data_module) throw platform::DatabaseError("Database \"Data_Base\" is not available: the library has been finished");
  return g_data_module->Database1.Connection();
}

}  // namespace kelto
