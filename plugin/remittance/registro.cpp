/*
 * Keeps layout factories in a map ordered by name. Registration builds one temporary layout to
 * check its records before storing the factory, and CriarLeiaute runs the stored factory for a new
 * object on each call.
 */
#include "plugin/remittance/registro.h"

#include <map>
#include <stdexcept>

namespace kelto::remessa {
namespace {

// The registry itself: filled while the library loads, read by the exports.
std::map<std::string, FabricaDeLeiaute, std::less<>>& Registro() {
  // Built on the first call, so layouts registering from static initializers in other files find
  // the map ready whatever order those run in.
  static std::map<std::string, FabricaDeLeiaute, std::less<>> registro;
  return registro;
}

}  // namespace

bool RegistrarLeiaute(std::string nome, FabricaDeLeiaute fabrica) {
  if (Registro().count(nome) != 0) throw std::logic_error("remittance layout registered twice: " + nome);
  const std::unique_ptr<Leiaute> leiaute = fabrica();
  for (const Record* registro : leiaute->Registros()) CheckCoverage(*registro);
  Registro().emplace(std::move(nome), std::move(fabrica));
  return true;
}

std::unique_ptr<Leiaute> CriarLeiaute(std::string_view nome) {
  const auto found = Registro().find(nome);
  if (found == Registro().end()) throw std::logic_error("no remittance layout registered as " + std::string(nome));
  return found->second();
}

std::vector<std::string> LeiautesRegistrados() {
  std::vector<std::string> nomes;
  for (const auto& [nome, fabrica] : Registro()) nomes.push_back(nome);
  return nomes;
}

}  // namespace kelto::remessa
