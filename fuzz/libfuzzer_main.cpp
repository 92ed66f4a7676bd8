// libFuzzer's entry for one target; KELTO_FUZZ_ENTRADA names the function (fuzz/entradas.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/entradas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  return kelto::fuzz::KELTO_FUZZ_ENTRADA(dados, tamanho);
}
