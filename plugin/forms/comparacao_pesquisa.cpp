/*
 * Turns a search operator into the SQL that follows a column and the value bound to it:
 * "Iniciado", "Ana", "p" give "LIKE :p" and "Ana%".
 */
#include "plugin/forms/comparacao_pesquisa.h"

namespace kelto {

ComparacaoPesquisa CompararPorOperador(const std::string& operador, std::string valor, std::string_view parametro) {
  const std::string marcador = " :" + std::string(parametro);
  if (operador == "Contendo") return {"LIKE" + marcador, "%" + valor + "%", true};
  if (operador == "Iniciado") return {"LIKE" + marcador, valor + "%", true};
  if (operador == "Finalizado") return {"LIKE" + marcador, "%" + valor, true};
  return {operador + marcador, std::move(valor), false};
}

}  // namespace kelto
