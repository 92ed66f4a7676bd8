/*
 * Keeps a name-to-factory map that parsers fill through RegistrarLeiauteRetorno and
 * CriarLeiauteRetorno reads to build a fresh object on each call.
 */
#include "plugin/returns/registro.h"

#include <map>
#include <stdexcept>

namespace kelto::retorno {
namespace {

// The registry itself: filled while the library loads, read by the exports.
std::map<std::string, FabricaDeLeiauteRetorno, std::less<>>& Registro() {
  // Built on first use, so a registration run by another file's static initializer finds the map
  // ready in whatever order the files initialize.
  static std::map<std::string, FabricaDeLeiauteRetorno, std::less<>> registro;
  return registro;
}

}  // namespace

bool RegistrarLeiauteRetorno(std::string nome, FabricaDeLeiauteRetorno fabrica) {
  // Checked first because emplace would silently keep the earlier factory.
  if (Registro().count(nome) != 0) throw std::logic_error("return layout registered twice: " + nome);
  Registro().emplace(std::move(nome), std::move(fabrica));
  return true;
}

std::unique_ptr<LeiauteRetorno> CriarLeiauteRetorno(std::string_view nome) {
  const auto found = Registro().find(nome);
  if (found == Registro().end()) throw std::logic_error("no return layout registered as " + std::string(nome));
  return found->second();
}

std::vector<std::string> LeiautesRetornoRegistrados() {
  std::vector<std::string> nomes;
  for (const auto& [nome, fabrica] : Registro()) nomes.push_back(nome);
  return nomes;
}

}  // namespace kelto::retorno
