// The Bradesco CNAB240 and Banco do Brasil benchmarks' batches and return files: the
// CNAB240 batch (cnab240_lote.h) with what each bank's checks ask for, on the demo's account
// at the bank, and the CNAB240 return file, which both banks answer with.
#pragma once

#include <cstdint>
#include <string>

#include "bench/cnab240_lote.h"
#include "bench/cnab240_retorno.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace kelto::bench::variantes_cnab240 {

inline void Executa(platform::db::Connection& c, const std::string& sql) {
  platform::db::Query q(c, sql);
  q.ExecSQL();
}

// Bradesco's own boletos name the payee's account; every other item passes as it is.
inline void InsereLoteBradesco(platform::db::Connection& c, std::int64_t lote, std::int64_t conta, int itens) {
  cnab240::InsereLote(c, lote, conta, itens);
  Executa(c,
          "UPDATE kelto_fin.titulo_pagar_modalidade SET codigo_agencia_fornecedor = 3381, "
          "digito_agencia_fornecedor = '2', conta_corrente_fornecedor = '45678', digito_conta_fornecedor = '0' "
          "WHERE codigo_banco_fornecedor = 237 AND modalidade_pagamento = '31' AND id_titulo_pagar_modalidade >= " +
              std::to_string(cnab240::kPrimeiro));
}

// Banco do Brasil pays boletos under service 98 and transfers to other banks as modality 03.
inline void InsereLoteBrasil(platform::db::Connection& c, std::int64_t lote, std::int64_t conta, int itens) {
  cnab240::InsereLote(c, lote, conta, itens);
  Executa(c,
          "UPDATE kelto_fin.titulo_pagar_modalidade SET finalidade_doc = 98 "
          "WHERE modalidade_pagamento = '31' AND id_titulo_pagar_modalidade >= " + std::to_string(cnab240::kPrimeiro));
  Executa(c,
          "UPDATE kelto_fin.titulo_pagar_modalidade SET modalidade_pagamento = '03' "
          "WHERE modalidade_pagamento = '41' AND id_titulo_pagar_modalidade >= " + std::to_string(cnab240::kPrimeiro));
}

inline void PreparaRetorno(platform::db::Connection& db, const std::string& path, std::int64_t linhas) {
  cnab240::PreparaRetorno(db, path, linhas);
}

}  // namespace kelto::bench::variantes_cnab240
