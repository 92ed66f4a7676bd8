// Banco do Brasil's payment return: the bank answers in the FEBRABAN CNAB240 return, read
// exactly as that one (retorno_cnab240.h). Its remittance writes the item number without
// the letter "D", which the FEBRABAN reading's key (the digits) finds the same way, and a
// transfer's reference with its "T", which that reading leaves unmatched.
#include <memory>

#include "plugin/returns/registro.h"
#include "plugin/returns/retorno_cnab240.h"

namespace kelto::retorno {
namespace {
const bool kRegistrado = RegistrarLeiauteRetorno("brasil", [] { return std::make_unique<LeiauteRetornoCnab240>(); });
}  // namespace
}  // namespace kelto::retorno
