// Adoption of the host's database session: the connection, its parameters and the
// interface language.
#pragma once

#include "platform/db/connection.h"

namespace kelto {

// DBSync's work: installs F_Erro's Translate as the exception handler of the process's
// application object, closes "Data_Base", attaches the host's connection, replaces its
// parameters with the host's "*BDE*" session rows (which the read consumes) and makes the
// "LANGUAGE" value (1 when absent or not a number) the active language. Throws
// platform::DatabaseError when the library is finished; a failing step leaves the
// earlier ones done.
void SincronizarBancoDados(platform::db::Connection& handle);

}  // namespace kelto
