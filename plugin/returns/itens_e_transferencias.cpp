/*
 * Builds the SQL that resolves one signed key to a title's payment item or to a transfer, and
 * makes the negative keys that select the transfer side.
 */
#include "plugin/returns/itens_e_transferencias.h"

namespace kelto::retorno {

const std::vector<std::string>& ConsultaItemOuTransferencia() {
  static const std::vector<std::string> sql = ConsultaItemOuTransferencia("/*PRG# 7327*/");
  return sql;
}

// Key 25 can join only item 25, and key -25 only transfer 25 while item numbers stay positive. The
// retorno tests belong in the joins: a confirmed row then joins as null, and the final where drops
// the result.
std::vector<std::string> ConsultaItemOuTransferencia(std::string_view programa) {
  return {
      "Select " + std::string(programa) + " 1 AS rownum,",
      "       COALESCE(i.sequencial_titulo_pagar, 0) AS sequencial_titulo_pagar,",
      "       i.id_titulo_pagar_modalidade,",
      "       CASE WHEN i.sequencial_item_pagamento IS NULL THEN 'T' ELSE 'D' END AS tipo",
      "  from (SELECT :sequencial AS chave) k",
      "  left join kelto_fin.item_pagamento_eletronico i",
      "    on i.sequencial_item_pagamento = k.chave and (i.retorno <> 'O' or i.retorno is null)",
      "  left join kelto_fin.item_pagamento_transferencia t",
      "    on t.id_item_pagamento_transf = 0 - k.chave and (t.retorno <> 'O' or t.retorno is null)",
      " where i.sequencial_item_pagamento is not null or t.id_item_pagamento_transf is not null",
  };
}

std::string ChaveTransferencia(const std::string& numero) {
  if (numero.empty()) return {};
  return "-" + numero;
}

}  // namespace kelto::retorno
