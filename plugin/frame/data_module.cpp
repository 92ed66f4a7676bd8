#include "plugin/frame/data_module.h"

#include <strings.h>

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
    if (equals == std::string::npos || equals != key.size()) continue;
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
    return fallback;
  }
}

void TDataModule_Library::SetEmpresa(std::int64_t empresa) {
  platform::db::Connection& conexao = Database1.Connection();
  platform::db::Query q(conexao, conexao.dialect().ProcedureCallSql("KELTO.PKG_KELTO.SET_EMPRESA", ":empresa"));
  q.ParamByName("empresa").AsInteger(empresa);
  q.ExecSQL();
}

}  // namespace kelto
