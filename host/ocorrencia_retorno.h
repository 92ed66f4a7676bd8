// The banks' occurrence codes of the return window (kelto_fin.ocorrencia_retorno): the
// FEBRABAN CNAB240 payment codes the demo data gives every CNAB240 bank, and the look-up
// of a row's codes that the window shows under its grid.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace host {

// One code of the FEBRABAN CNAB240 payment occurrences and its description.
struct OcorrenciaFebraban {
  std::string_view codigo;
  std::string_view descricao;
};

// The FEBRABAN CNAB240 occurrence codes of a payment return.
const std::vector<OcorrenciaFebraban>& OcorrenciasFebraban();

// Adds the FEBRABAN codes for every bank of kelto_fin.banco whose LEIAUTE_PAGFOR is
// "CNAB 240" and that has none yet.
void InsertFebrabanOccurrences(platform::db::Connection& connection);

// The description of occurrence `codigo` of bank `codigo_banco`, or "" when the table has
// none.
std::string OccurrenceDescription(platform::db::Connection& connection, std::int64_t codigo_banco,
                                  std::string_view codigo);

}  // namespace host
