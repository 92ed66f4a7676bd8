// The Itau and HSBC return benchmarks' files: n paid segment-A lines naming the unconfirmed
// payment items 1..n of batch 1 (CNAB240's items), keyed as each bank's remittance wrote
// them: Itau's bare number at 74-93, HSBC's at 74-89 with its amount at 122-134.
#pragma once

#include <cstdint>
#include <string>

#include "bench/cnab240_retorno.h"
#include "platform/sys/text_file.h"

namespace kelto::bench::bancos {

using cnab240::Blank;
using cnab240::Put;

// Header, batch header, the n details from `detail` with the key at 74 (its `largura`),
// batch and file trailers, all of bank `banco`.
inline void WriteReturn(const std::string& path, std::int64_t n, const std::string& banco, std::string header,
                        std::string detail, int largura) {
  platform::sys::TextFileWriter file(path, platform::sys::kCreateNew);
  Put(header, 1, banco + "00000");
  file.WriteLine(header);
  std::string batch = Blank();
  Put(batch, 1, banco + "00011C2001040");
  file.WriteLine(batch);
  const std::string before_key = detail.substr(0, 43) + "DISTRIBUIDORA IRMÃOS GONÇALVES";
  const std::string after_key = detail.substr(static_cast<std::size_t>(73 + largura));
  for (std::int64_t item = 1; item <= n; ++item) {
    std::string key = std::to_string(item);
    key.resize(static_cast<std::size_t>(largura), ' ');
    file.WriteLine(before_key + key + after_key);
  }
  std::string trailer = Blank();
  Put(trailer, 1, banco + "00015");
  file.WriteLine(trailer);
  Put(trailer, 1, banco + "99999");
  file.WriteLine(trailer);
  file.Close();
}

inline void PreparaRetornoItau(platform::db::Connection& db, const std::string& path, std::int64_t n) {
  cnab240::InsertItems(db, n);
  std::string detail = Blank();
  Put(detail, 1, "34100013");
  Put(detail, 14, "A000000");
  Put(detail, 21, "34100912 000000045678 7");
  Put(detail, 94, "18122026009");
  Put(detail, 120, "000000000012345");
  Put(detail, 155, "15122026000000000012345");
  Put(detail, 231, "00");
  WriteReturn(path, n, "341", Blank(), detail, 20);
}

inline void PreparaRetornoHsbc(platform::db::Connection& db, const std::string& path, std::int64_t n) {
  cnab240::InsertItems(db, n);
  std::string header = Blank();
  Put(header, 181, "0");  // a confirmation of payments
  std::string detail = Blank();
  Put(detail, 1, "39900013");
  Put(detail, 14, "A000000");
  Put(detail, 21, "39901020 000000123456 3");
  Put(detail, 94, "15122026R$");
  Put(detail, 122, "0000000012345N");
  Put(detail, 231, "00");
  WriteReturn(path, n, "399", header, detail, 16);
}

}  // namespace kelto::bench::bancos
