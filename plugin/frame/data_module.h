// The library's data module: the database component "Data_Base" that every query of the
// library runs on, the host's connection parameters it holds, and the interface language.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace kelto {

// The library's database component. It never logs in by itself in normal operation: it
// uses the connection the host hands to DBSync, which stays the host's.
class TDatabase {
 public:
  const std::string DatabaseName = "Data_Base";

  // Uses the host's open connection from now on. REQUIRES: `handle` outlives its use here.
  void AttachHandle(platform::db::Connection& handle) { handle_ = &handle; }
  // Stops using the host's connection; it stays open (it is the host's).
  void Close() { handle_ = nullptr; }
  bool Connected() const { return handle_ != nullptr; }

  // The connection every query of the library runs on. Throws platform::DatabaseError when
  // the host has not handed one over with DBSync.
  platform::db::Connection& Connection() const;

  // The connection parameters, as lines "key=value".
  std::vector<std::string> Params;
  // The value of `key` in Params (the first line "key=..." with the key in any case), or
  // nullopt when there is no such line.
  std::optional<std::string> ParamValue(std::string_view key) const;

 private:
  platform::db::Connection* handle_ = nullptr;
};

// The language dispatcher: 1 Portuguese, 2 Spanish, 3 English.
struct TsiLangDispatcher {
  const std::vector<std::string> Languages = {"Portuguese", "Spanish", "English"};
  int ActiveLanguage = 1;
};

class TDataModule_Library {
 public:
  TDatabase Database1;
  TsiLangDispatcher siLangDispatcher_Main;

  // Makes `empresa` the database session's current company.
  void SetEmpresa(std::int64_t empresa);

  // Opens Database1 on a connection of the library's own (never the case after DBSync,
  // whose connection is the host's) and runs Database1AfterConnect on it.
  void ConectarProprio(platform::db::Connection& conexao);

  // The session set-up of a connection the library opened itself: enables the role
  // KELTO_USER (its password comes from the setting KELTO_ROLE_PASSWORD of the environment,
  // else the parameter line "ROLE PASSWORD"; it is never shown nor logged), runs
  // KELTO.SET_NLS_PARAMETERS, and makes "DEFAULT COMPANY" (1 when absent or not a number)
  // the current company. Throws platform::DatabaseError when the engine needs the role
  // password and no setting gives it.
  void Database1AfterConnect();
};

// The integer value of a parameter line, or `fallback` when absent or not a whole number.
std::int64_t ParamAsInteger(const TDatabase& database, std::string_view key, std::int64_t fallback);

}  // namespace kelto
