// Helpers for the tests of the host's payment window: rows inserted by column name, and
// the item query opened the way the remittance run opens it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "include/kelto/host_windows.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/variant.h"
#include "tests/support/insert_row.h"

namespace host::testing {

using kelto::testing::Insert;
using kelto::testing::Row;

// `base` with the columns of `more` added or replaced.
inline Row With(Row base, const Row& more) {
  for (const auto& [name, value] : more) {
    bool replaced = false;
    for (auto& column : base) {
      if (column.first == name) {
        column.second = value;
        replaced = true;
      }
    }
    if (!replaced) base.emplace_back(name, value);
  }
  return base;
}

// Reopens Q_Arquivo from SQL_Arquivo followed by `where`, with the batch's key and payment
// date bound from Q_Pagamento as the run binds them, plus `params`.
inline platform::db::Query& OpenItems(TF_Enviar_Pagamento_Banco& window, const std::string& where = "",
                                      const Row& params = {}) {
  platform::db::Query& items = window.Q_Arquivo;
  items.Close();
  items.SQL().SetText(window.SQL_Arquivo);
  if (!where.empty()) items.SQL().Add(where);
  items.ParamByName("SEQUENCIAL_PAGAMENTO")
      .AsInteger(window.Q_Pagamento.FieldByName("SEQUENCIAL_PAGAMENTO").AsInteger());
  items.ParamByName("DATA_PAGAMENTO").AsDateTime(window.Q_Pagamento.FieldByName("DATA_PAGAMENTO").AsDateTime());
  for (const auto& [name, value] : params) items.ParamByName(name).SetValue(value);
  items.Open();
  return items;
}

// Moves `items` to the item of kind `tipo` ("D" or "T") and number `numero`.
inline bool SeekItem(platform::db::Query& items, const char* tipo, std::int64_t numero) {
  return items.Locate("TIPO;SEQUENCIAL_ITEM_PAGAMENTO", {platform::sys::Variant(tipo), platform::sys::Variant(numero)});
}

}  // namespace host::testing
