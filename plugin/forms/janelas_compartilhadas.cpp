/*
 * Keeps the three shared windows in file-level owning pointers and lends them out as raw pointers,
 * which are null while a window does not exist. Creation skips a window that is already alive, so
 * repeating it keeps the existing objects, and after a release it builds new ones.
 */
#include "plugin/forms/janelas_compartilhadas.h"

#include <memory>

#include "platform/ui/application.h"
#include "plugin/forms/erro.h"
#include "plugin/forms/pesquisa_global.h"
#include "plugin/forms/pesquisa_global2.h"

namespace kelto {
namespace {

std::unique_ptr<TF_PesquisaGlobal> g_pesquisa_global;
std::unique_ptr<TF_PesquisaGlobal2> g_pesquisa_global2;
std::unique_ptr<TF_Erro> g_erro;

// Clears the reference, then frees the object.
template <class T>
void Liberar(std::unique_ptr<T>& referencia) {
  // The move empties the reference first, so an accessor called during the destructor returns
  // null.
  std::unique_ptr<T> objeto = std::move(referencia);
  objeto.reset();
}

}  // namespace

TF_PesquisaGlobal* F_PesquisaGlobal() { return g_pesquisa_global.get(); }
TF_PesquisaGlobal2* F_PesquisaGlobal2() { return g_pesquisa_global2.get(); }
TF_Erro* F_Erro() { return g_erro.get(); }

void CriarJanelasCompartilhadas() {
  platform::ui::Application& app = platform::ui::GetApplication();
  if (!g_pesquisa_global) g_pesquisa_global = std::make_unique<TF_PesquisaGlobal>(&app);
  if (!g_pesquisa_global2) g_pesquisa_global2 = std::make_unique<TF_PesquisaGlobal2>(&app);
  if (!g_erro) g_erro = std::make_unique<TF_Erro>(&app);
}

void LiberarJanelasCompartilhadas() {
  Liberar(g_pesquisa_global);
  Liberar(g_pesquisa_global2);
  Liberar(g_erro);
}

}  // namespace kelto
