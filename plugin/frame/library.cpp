#include "plugin/frame/library.h"

#include "platform/sys/errors.h"

namespace kelto {
namespace {

// The library-wide reference the system names; the library holds the data module alone.
std::unique_ptr<TDataModule_Library> g_data_module;

// Start-up runs when the host loads the library.
const bool g_started = (StartUpLibrary(), true);

}  // namespace

TDataModule_Library* DataModule_Library() { return g_data_module.get(); }

void StartUpLibrary() {
  if (!g_data_module) g_data_module = std::make_unique<TDataModule_Library>();
}

void TearDownLibrary() {
  // The reference is cleared before the object goes, so nothing reaches a half-freed module.
  std::unique_ptr<TDataModule_Library> data_module = std::move(g_data_module);
  data_module.reset();
}

platform::db::Connection& Data_Base() {
  if (!g_data_module) throw platform::DatabaseError("Database \"Data_Base\" is not available: the library has been finished");
  return g_data_module->Database1.Connection();
}

}  // namespace kelto
