// The routines libkeltobank.so exports to its host, with C linkage, the system's names and
// the system's argument order. The host finds each one with dlsym by the name below; the
// pointer types let it call them. Exports catch nothing: a failure, including the silent
// abort that follows every message to the user, reaches the host as a C++ exception
// (host and library share one toolchain and one platform library).
#pragma once

#include "include/kelto/export.h"

namespace platform::db {
class Connection;
}

// Adopts the host's open connection and its session parameters (the host's "*BDE*" rows
// of kelto.kelto_session, which it consumes) and selects the interface language. Must be
// called before every other export; may be called again, and re-adopts the handle it is
// given. The connection stays the host's and must outlive every later call. Arguments 1
// and 3 are the host's and are not read.
KELTO_EXPORT void DBSync(void* ignored1, platform::db::Connection* database_handle, void* ignored3);

// Frees the library's shared windows and data module. No export may be called afterwards.
// Needs no DBSync before it and touches no database.
KELTO_EXPORT void LibExit();

namespace kelto::exports {

using DBSyncFn = void (*)(void*, platform::db::Connection*, void*);
using LibExitFn = void (*)();

inline constexpr const char* kDBSync = "DBSync";
inline constexpr const char* kLibExit = "LibExit";

}  // namespace kelto::exports
