// The CNAB240 return benchmark's file: n paid segment-A lines keyed "D1".."Dn", and the
// payment items 1..n of batch 1 they name, not yet confirmed.
#pragma once

#include <cstdint>
#include <string>

#include "bench/multi_row_insert.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/text_file.h"

namespace kelto::bench::cnab240 {

// `text` written over `line` from 1-based position `pos`.
inline void Put(std::string& line, int pos, const std::string& text) { line.replace(static_cast<std::size_t>(pos - 1), text.size(), text); }

inline std::string Blank() { return std::string(240, ' '); }

// Items 1..n of batch 1, not yet confirmed, in one transaction.
inline void InsertItems(platform::db::Connection& db, std::int64_t n) {
  platform::db::Transaction tx(db);
  MultiRowInsert insert(db,
                        "INSERT INTO kelto_fin.item_pagamento_eletronico (sequencial_item_pagamento, "
                        "sequencial_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade) "
                        "VALUES (:item, 1, :titulo, :item)");
  for (std::int64_t item = 1; item <= n; ++item) {
    insert.ParamByName("item").AsInteger(item);
    insert.ParamByName("titulo").AsInteger(1000000 + item);
    insert.ExecSQL();
  }
  insert.Flush();
  tx.Commit();
}

// File header, batch header, n paid segment-A lines keyed "D1".."Dn", trailers.
inline void WriteReturn(const std::string& path, std::int64_t n) {
  platform::sys::TextFileWriter file(path, platform::sys::kCreateNew);
  std::string header = Blank();
  Put(header, 1, "00100000");
  file.WriteLine(header);
  std::string batch = Blank();
  Put(batch, 1, "00100011C2001045");
  file.WriteLine(batch);
  // Every detail is one template around its key: the payee's name carries accented letters,
  // so fields are found by character, not by byte, as in real files.
  std::string detail = Blank();
  Put(detail, 1, "00100013");
  Put(detail, 14, "A000");
  Put(detail, 18, "000");
  Put(detail, 21, "341");
  Put(detail, 24, "00912");
  Put(detail, 29, "0");
  Put(detail, 30, "000000045678");
  Put(detail, 42, "7");
  Put(detail, 94, "18122026BRL");
  Put(detail, 155, "15122026000000000012345");
  Put(detail, 231, "00");
  const std::string before_key = detail.substr(0, 43) + "DISTRIBUIDORA IRMÃOS GONÇALVES";
  const std::string after_key = detail.substr(93);
  for (std::int64_t item = 1; item <= n; ++item) {
    std::string key = "D" + std::to_string(item);
    key.resize(20, ' ');
    file.WriteLine(before_key + key + after_key);
  }
  std::string trailer = Blank();
  Put(trailer, 1, "00100015");
  file.WriteLine(trailer);
  Put(trailer, 1, "00199999");
  file.WriteLine(trailer);
  file.Close();
}

// The items the file names, then the file at `path`.
inline void PreparaRetorno(platform::db::Connection& db, const std::string& path, std::int64_t n) {
  InsertItems(db, n);
  WriteReturn(path, n);
}

}  // namespace kelto::bench::cnab240
