// The item query of the returns whose lines name either a payment item of a title or a
// transfer item (Bradesco Pag-For, Safra, CNAB240). The run binds one number per line; a transfer's
// number is bound negated, since item numbers are positive, so one statement finds both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelto::retorno {

// Columns: rownum, sequencial_titulo_pagar (0 for a transfer), id_titulo_pagar_modalidade
// (null for a transfer), tipo ("D" or "T"). Items already confirmed by an earlier return
// (retorno 'O') are not found.
const std::vector<std::string>& ConsultaItemOuTransferencia();
// The same query under another program tag ("/*PRG #8027*/").
std::vector<std::string> ConsultaItemOuTransferencia(std::string_view programa);

// The key of a transfer item `numero` (its digits) for that query.
std::string ChaveTransferencia(const std::string& numero);

}  // namespace kelto::retorno
