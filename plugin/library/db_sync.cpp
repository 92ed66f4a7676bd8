/*
 * Adopts the host's connection in two passes: the first attach lets the session parameters be
 * read, and the second gives the reopened database those parameters.
 */
#include "plugin/library/db_sync.h"

#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "plugin/forms/erro.h"
#include "plugin/library/library.h"
#include "plugin/frame/shared_operations.h"

namespace kelto {

void SincronizarBancoDados(platform::db::Connection& handle) {
  TDataModule_Library* modulo = DataModule_Library();
  if (modulo == nullptr) throw platform::DatabaseError("DBSync called after LibExit");
  // The library's windows report what escapes their events to the error window.
  platform::ui::GetApplication().SetExceptionHandler(&TratarExcecaoDaAplicacao);
  TDatabase& database = modulo->Database1;
  database.Close();
  database.AttachHandle(handle);
  // Read while the first attach is in force, before the Close below ends it.
  std::vector<std::string> parametros = LerParametrosSessao();
  database.Close();
  database.Params = std::move(parametros);
  database.AttachHandle(handle);
  // Comes last because LANGUAGE is looked up among the parameters just replaced.
  modulo->siLangDispatcher_Main.ActiveLanguage = static_cast<int>(ParamAsInteger(database, "LANGUAGE", 1));
}

}  // namespace kelto
