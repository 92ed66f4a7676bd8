/*
 * Keeps a pointer to a connection it does not own, looks up settings in the parameter lines and
 * prepares the database session. ConectarProprio attaches a connection, and Database1AfterConnect
 * then enables the role, sets the NLS parameters and selects the company, in that order. Each
 * statement runs on the attached connection, so without one the call throws.
 */
#include "plugin/frame/data_module.h"

#include <strings.h>

#include <cstdlib>

#include "platform/db/query.h"
#include "platform/sys/errors.h"
#include "platform/sys/format.h"

namespace kelto {

platform::db::Connection& TDatabase::Connection() const {
  if (handle_ == nullptr) {
    throw platform::DatabaseError("Database \"" + DatabaseName + "\" is not connected: the host has not called DBSync");
  }
  return *handle_;
}

std::optional<std::string> TDatabase::ParamValue(std::string_view key) const {
  for (const std::string& line : Params) {
    const std::size_t equals = line.find('=');
    // Comparing lengths first makes the match cover the whole key: "DEFAULT" does not find
    // "DEFAULT COMPANY=1". Only the first equals sign splits the line, so a value may contain more
    // of them.
    if (equals == std::string::npos || equals != key.size()) continue;
    // The value is returned as it stands, spaces included; a line "KEY=" gives an empty string,
    // not nullopt.
    if (strncasecmp(line.data(), key.data(), key.size()) == 0) return line.substr(equals + 1);
  }
  return std::nullopt;
}

std::int64_t ParamAsInteger(const TDatabase& database, std::string_view key, std::int64_t fallback) {
  const std::optional<std::string> value = database.ParamValue(key);
  if (!value) return fallback;
  try {
    return platform::sys::StrToInt64(*value);
  } catch (const platform::ConversionError&) {
    // Only a failed conversion falls back; other exceptions pass through.
    return fallback;
  }
}

void TDataModule_Library::SetEmpresa(std::int64_t empresa) {
  platform::db::Connection& conexao = Database1.Connection();
  // The placeholder in the call text and the name given to ParamByName must stay the same.
  platform::db::Query q(conexao, conexao.dialect().ProcedureCallSql("KELTO.PKG_KELTO.SET_EMPRESA", ":empresa"));
  q.ParamByName("empresa").AsInteger(empresa);
  q.ExecSQL();
}

}  // namespace kelto

namespace kelto {
namespace {

constexpr char kPapel[] = "KELTO_USER";

std::optional<std::string> SenhaDoPapel(const TDatabase& database) {
  // An environment variable that is set but empty counts as not set, so the parameter line is
  // still tried.
  if (const char* senha = std::getenv("KELTO_ROLE_PASSWORD"); senha != nullptr && *senha != '\0') return senha;
  return database.ParamValue("ROLE PASSWORD");
}

}  // namespace

void TDataModule_Library::ConectarProprio(platform::db::Connection& conexao) {
  Database1.Close();
  // The connection must be attached before the set-up, which fetches it from Database1. When the
  // set-up throws, it stays attached.
  Database1.AttachHandle(conexao);
  Database1AfterConnect();
}

void TDataModule_Library::Database1AfterConnect() {
  platform::db::Connection& conexao = Database1.Connection();
  const platform::db::Dialect& dialeto = conexao.dialect();
  // An empty statement means the dialect has no role to enable, and the step is skipped together
  // with its password.
  if (const std::string papel = dialeto.EnableRoleSql(kPapel); !papel.empty()) {
    platform::db::Query q(conexao, papel);
    if (dialeto.RoleNeedsPassword()) {
      const std::optional<std::string> senha = SenhaDoPapel(Database1);
      if (!senha) {
        throw platform::DatabaseError("The password of the database role KELTO_USER is not configured: set KELTO_ROLE_PASSWORD");
      }
      q.ParamByName("ROLE_PASSWORD").AsString(*senha);
    }
    q.ExecSQL();
  }
  {
    platform::db::Query q(conexao, dialeto.ProcedureCallSql("KELTO.SET_NLS_PARAMETERS", ""));
    q.ExecSQL();
  }
  // A missing or unreadable parameter selects company 1.
  SetEmpresa(ParamAsInteger(Database1, "DEFAULT COMPANY", 1));
}

}  // namespace kelto
