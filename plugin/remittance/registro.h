// The remittance layouts by name. Each layout registers itself once, from its own file,
// under the name its export ends with ("cnab240" for ex_gera_pagamento_eletronico_cnab240):
//
//   const bool kRegistrado = RegistrarLeiaute("cnab240", [] { return std::make_unique<LeiauteCnab240>(); });
//
// Registering checks every record of the layout (each position of the record covered
// exactly once), so a wrong table stops the library when it loads, and every test with it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/remittance/remessa.h"

namespace kelto::remessa {

using FabricaDeLeiaute = std::function<std::unique_ptr<Leiaute>()>;

// Registers `fabrica` under `nome` after checking the coverage of every record a layout it
// makes declares. Returns true. Throws LayoutError (naming the record, the field and the
// column) when a record does not cover its positions exactly once, and std::logic_error when
// the name is taken; nothing is registered then.
bool RegistrarLeiaute(std::string nome, FabricaDeLeiaute fabrica);

// A new layout object of the layout registered as `nome`. Throws std::logic_error when none
// is: an export names a layout that was never built into the library.
std::unique_ptr<Leiaute> CriarLeiaute(std::string_view nome);

// The registered names, in order.
std::vector<std::string> LeiautesRegistrados();

}  // namespace kelto::remessa
