// The return parsers by name. Each parser registers itself once, from its own file, under
// the name its export ends with ("cnab240" for ex_processar_retorno_cnab240), the name its
// remittance layout is registered under:
//
//   const bool kRegistrado = RegistrarLeiauteRetorno("cnab240", [] { return std::make_unique<LeiauteRetornoCnab240>(); });
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/returns/retorno.h"

namespace kelto::retorno {

using FabricaDeLeiauteRetorno = std::function<std::unique_ptr<LeiauteRetorno>()>;

// Registers `fabrica` under `nome`. Returns true. Throws std::logic_error when the name is
// taken; nothing is registered then.
bool RegistrarLeiauteRetorno(std::string nome, FabricaDeLeiauteRetorno fabrica);

// A new parser object, one per load, of the parser registered as `nome`. Throws
// std::logic_error when none is: an export names a parser never built into the library.
std::unique_ptr<LeiauteRetorno> CriarLeiauteRetorno(std::string_view nome);

// The registered names, in order.
std::vector<std::string> LeiautesRetornoRegistrados();

}  // namespace kelto::retorno
