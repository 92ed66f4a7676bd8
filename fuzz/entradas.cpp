/*
 * Keeps the table that pairs each target's folder name with its entry function.
 */
#include "fuzz/entradas.h"

namespace kelto::fuzz {

const std::vector<Alvo>& Alvos() {
  static const std::vector<Alvo> alvos = {
      {"retorno", FuzzRetorno},
      {"banksim", FuzzBanksim},
      {"verificar_arquivo", FuzzVerificarArquivo},
  };
  return alvos;
}

}  // namespace kelto::fuzz
