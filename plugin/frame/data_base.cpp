/*
 * Owns the single data module and hands out its connection; CriarDataModule must run before
 * Data_Base() can succeed.
 */
#include "plugin/frame/data_base.h"

#include <memory>

#include "platform/sys/errors.h"

namespace kelto {
namespace {

// The library-wide reference the system names.
std::unique_ptr<TDataModule_Library> g_data_module;

}  // namespace

TDataModule_Library* DataModule_Library() { return g_data_module.get(); }

void CriarDataModule() {
  if (!g_data_module) g_data_module = std::make_unique<TDataModule_Library>();
}

void LiberarDataModule() {
  // The global is already null while the object is destroyed, so code reached from its destructor
  // cannot get hold of a half-destroyed module.
  std::unique_ptr<TDataModule_Library> objeto = std::move(g_data_module);
  objeto.reset();
}

platform::db::Connection& Data_Base() {
  if (!g_data_module) throw platform::DatabaseError("Database \"Data_Base\" is not available: the library has been finished");
  return g_data_module->Database1.Connection();
}

}  // namespace kelto
