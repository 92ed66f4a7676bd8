// The layouts the remittance and return benchmarks run, by keltohost's layout name, so that
// each bank's figures are measured beside CNAB240's in the same run. A layout adds one row
// to each table it has an export for, and keeps its batch and its return file in a header
// of its own (cnab240_lote.h and cnab240_retorno.h show the shape), in a namespace of its
// own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/bancos_lote.h"
#include "bench/bancos_retorno.h"
#include "bench/cnab240_lote.h"
#include "bench/cnab240_retorno.h"
#include "bench/variantes_cnab240.h"
#include "bench/santander_real.h"
#include "bench/pagamento_unico_bench.h"
#include "include/kelto/exports.h"
#include "platform/db/connection.h"

namespace kelto::bench {

struct RemessaBench {
  const char* leiaute;              // "cnab240"
  exports::RemessaFn exporta;       // ex_gera_pagamento_eletronico_<leiaute>
  std::int64_t conta;               // the demo's paying account at the layout's bank
  // Inserts payment batch `lote` on account `conta` with `itens` items that pass the
  // layout's checks, in one transaction, into a database holding the demo data.
  void (*insere_lote)(platform::db::Connection& db, std::int64_t lote, std::int64_t conta, int itens);
};

struct RetornoBench {
  const char* leiaute;         // "cnab240"
  exports::RetornoFn exporta;  // ex_processar_retorno_<leiaute>
  // Inserts `linhas` unconfirmed payment items of batch 1 into a database holding only the
  // host's schema, and writes at `path` a return file of `linhas` paid details naming them.
  void (*prepara)(platform::db::Connection& db, const std::string& path, std::int64_t linhas);
};

inline const std::vector<RemessaBench>& RemessaLayouts() {
  static const std::vector<RemessaBench> layouts = {
      {"cnab240", ex_gera_pagamento_eletronico_cnab240, 1, cnab240::InsereLote},
      {"itau", ex_gera_pagamento_eletronico_itau, 4, bancos::InsereLoteItau},
      {"hsbc", ex_gera_pagamento_eletronico_hsbc, 5, bancos::InsereLoteHsbc},
      {"citibank", ex_gera_pagamento_eletronico_citibank, 6, bancos::InsereLoteCitibank},
      {"bradescocnab240", ex_gera_pagamento_eletronico_bradescocnab240, 20, variantes_cnab240::InsereLoteBradesco},
      {"brasil", ex_gera_pagamento_eletronico_brasil, 1, variantes_cnab240::InsereLoteBrasil},
      {"santander", ex_gera_pagamento_eletronico_santander, 7, santander_real::InsereLoteSantander},
      {"real", ex_gera_pagamento_eletronico_real, 8, santander_real::InsereLoteReal},
      {"bradesco", ex_gera_pagamento_eletronico_bradesco, 90, pagamento_unico::InsereLotePagFor},
      {"unibanco", ex_gera_pagamento_eletronico_unibanco, 91, pagamento_unico::InsereLoteUnibanco},
      {"safra", ex_gera_pagamento_eletronico_safra, 92, pagamento_unico::InsereLoteSafra},
  };
  return layouts;
}

inline const std::vector<RetornoBench>& RetornoLayouts() {
  static const std::vector<RetornoBench> layouts = {
      {"cnab240", ex_processar_retorno_cnab240, cnab240::PreparaRetorno},
      {"itau", ex_processar_retorno_itau, bancos::PreparaRetornoItau},
      {"hsbc", ex_processar_retorno_hsbc, bancos::PreparaRetornoHsbc},
      {"bradescocnab240", ex_processar_retorno_bradescocnab240, variantes_cnab240::PreparaRetorno},
      {"brasil", ex_processar_retorno_brasil, variantes_cnab240::PreparaRetorno},
      {"santander", ex_processar_retorno_santander, santander_real::PreparaRetornoSantander},
      {"real", ex_processar_retorno_real, santander_real::PreparaRetornoReal},
      {"bradesco", ex_processar_retorno_bradesco, pagamento_unico::PreparaRetornoPagFor},
      {"unibanco", ex_processar_retorno_unibanco, pagamento_unico::PreparaRetornoUnibanco},
      {"safra", ex_processar_retorno_safra, pagamento_unico::PreparaRetornoSafra},
  };
  return layouts;
}

}  // namespace kelto::bench
