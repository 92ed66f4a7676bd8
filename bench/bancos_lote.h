// The Itau, HSBC and Citibank remittance benchmarks' batches: CNAB240's batch (the same
// items, amounts and names) moved onto the layout's bank and modalities, so that each file
// is written whole and the figures compare with CNAB240's.
#pragma once

#include <cstdint>
#include <string>

#include "bench/cnab240_lote.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace kelto::bench::bancos {

// Runs `sql` with :conta bound to `conta` when it names it.
inline void Exec(platform::db::Connection& c, const std::string& sql, std::int64_t conta) {
  platform::db::Query q(c, sql);
  if (sql.find(":conta") != std::string::npos) q.ParamByName("conta").AsInteger(conta);
  q.ExecSQL();
}

// CNAB240's batch, registered for `banco`, with each `de` modality turned into `para` by
// `ajustes`; the account writes into the demo's remittance folder, which the benchmark
// empties between runs.
inline void Ajustar(platform::db::Connection& c, std::int64_t conta, const std::string& banco,
                    std::initializer_list<std::string> ajustes) {
  platform::db::Transaction tx(c);
  Exec(c, "UPDATE kelto_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = "
          "(SELECT diretorio_arquivo_remessa FROM kelto_fin.parametro_pagamento_eletronico "
          " WHERE sequencial_conta_corrente = 1) WHERE sequencial_conta_corrente = :conta", conta);
  Exec(c, "UPDATE kelto_fin.titulo_pagar_modalidade SET codigo_banco_modalidade = " + banco +
          " WHERE id_titulo_pagar_modalidade >= 100000", conta);
  for (const std::string& sql : ajustes) Exec(c, sql + " AND id_titulo_pagar_modalidade >= 100000", conta);
  tx.Commit();
}

// Itau: the bills (11) become bills by their typed line (13); everything else is Itau's.
inline void InsereLoteItau(platform::db::Connection& c, std::int64_t lote, std::int64_t conta, int itens) {
  cnab240::InsereLote(c, lote, conta, itens);
  Ajustar(c, conta, "341",
          {"UPDATE kelto_fin.titulo_pagar_modalidade SET modalidade_pagamento = '13', "
           "linha_digitavel_boleto = '836000000031 845005720261 218000000000 482137010000' "
           "WHERE modalidade_pagamento = '11'"});
}

// HSBC: TEDs (41) become DOCs (03), bills (11) credits at HSBC, taxes GPS paid by credit (34).
inline void InsereLoteHsbc(platform::db::Connection& c, std::int64_t lote, std::int64_t conta, int itens) {
  cnab240::InsereLote(c, lote, conta, itens);
  Ajustar(c, conta, "399",
          {"UPDATE kelto_fin.titulo_pagar_modalidade SET modalidade_pagamento = '03' WHERE modalidade_pagamento = '41'",
           "UPDATE kelto_fin.titulo_pagar_modalidade SET modalidade_pagamento = '01', codigo_banco_fornecedor = 399, "
           "codigo_agencia_fornecedor = 1020, conta_corrente_fornecedor = '0123456', digito_conta_fornecedor = '3' "
           "WHERE modalidade_pagamento = '11'",
           "UPDATE kelto_fin.titulo_pagar_modalidade SET modalidade_pagamento = '34', codigo_banco_fornecedor = 399 "
           "WHERE modalidade_pagamento IN ('16', '17', '18')"});
}

// Citibank: one PAY record per item, whatever its modality.
inline void InsereLoteCitibank(platform::db::Connection& c, std::int64_t lote, std::int64_t conta, int itens) {
  cnab240::InsereLote(c, lote, conta, itens);
  Ajustar(c, conta, "745", {});
}

}  // namespace kelto::bench::bancos
