// The Santander and Real benchmarks' batches and return files. The remittance batch is
// CNAB240's (credits, boletos, bills and taxes, every item passing the checks), with its
// TEDs (41) sent as DOC credits (03) for Santander, whose file has no TED; Banco Real sends
// them with segments A and B. The return files are n paid segment-A lines keyed "1".."n",
// as each bank's reader takes them.
#pragma once

#include <cstdint>
#include <string>

#include "bench/cnab240_lote.h"
#include "bench/cnab240_retorno.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/sys/text_file.h"

namespace kelto::bench::santander_real {

inline void InsereLoteSantander(platform::db::Connection& c, std::int64_t lote, std::int64_t conta, int itens) {
  cnab240::InsereLote(c, lote, conta, itens);
  platform::db::Query ted(c,
                          "UPDATE kelto_fin.titulo_pagar_modalidade SET modalidade_pagamento = '03' "
                          "WHERE modalidade_pagamento = '41' AND id_titulo_pagar_modalidade >= :primeiro");
  ted.ParamByName("primeiro").AsInteger(cnab240::kPrimeiro);
  ted.ExecSQL();
}

inline void InsereLoteReal(platform::db::Connection& c, std::int64_t lote, std::int64_t conta, int itens) {
  cnab240::InsereLote(c, lote, conta, itens);
}

// File header (a return: "2" at 143), batch header, n paid segment-A lines of bank `banco`
// keyed "1".."n" with both amounts and both dates, trailers.
inline void EscreveRetorno(const std::string& path, std::int64_t n, const std::string& banco) {
  using cnab240::Put;
  platform::sys::TextFileWriter file(path, platform::sys::kCreateNew);
  std::string header = cnab240::Blank();
  Put(header, 1, banco + "00000");
  Put(header, 143, "2");
  file.WriteLine(header);
  std::string batch = cnab240::Blank();
  Put(batch, 1, banco + "00011C2001030");
  file.WriteLine(batch);
  std::string detail = cnab240::Blank();
  Put(detail, 1, banco + "00013");
  Put(detail, 14, "A000");
  Put(detail, 18, "000");
  Put(detail, 21, "341");
  Put(detail, 24, "00912");
  Put(detail, 29, "0");
  Put(detail, 30, "000000045678");
  Put(detail, 42, "7");
  Put(detail, 94, "15122026BRL");
  Put(detail, 120, "000000000012345");
  Put(detail, 155, "15122026000000000012345");
  Put(detail, 231, "00");
  const std::string before_key = detail.substr(0, 43) + "DISTRIBUIDORA IRMÃOS GONÇALVES";
  const std::string after_key = detail.substr(93);
  for (std::int64_t item = 1; item <= n; ++item) {
    std::string key = std::to_string(item);
    key.resize(20, ' ');
    file.WriteLine(before_key + key + after_key);
  }
  std::string trailer = cnab240::Blank();
  Put(trailer, 1, banco + "00015");
  file.WriteLine(trailer);
  Put(trailer, 1, banco + "99999");
  file.WriteLine(trailer);
  file.Close();
}

inline void PreparaRetornoSantander(platform::db::Connection& db, const std::string& path, std::int64_t n) {
  cnab240::InsertItems(db, n);
  EscreveRetorno(path, n, "033");
}

inline void PreparaRetornoReal(platform::db::Connection& db, const std::string& path, std::int64_t n) {
  cnab240::InsertItems(db, n);
  EscreveRetorno(path, n, "356");
}

}  // namespace kelto::bench::santander_real
