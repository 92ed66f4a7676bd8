// The comparison a search bar's operator asks for, shared by the search dialogs and the
// workspaces' filter bars.
#pragma once

#include <string>
#include <string_view>

namespace kelto {

struct ComparacaoPesquisa {
  std::string predicado;  // what follows the column: "LIKE :param" or "<operador> :param"
  std::string valor;      // the value to bind to :param
  bool padrao = false;    // true for the LIKE forms, whose value is a text pattern
};

// "Contendo", "Iniciado" and "Finalizado" compare with LIKE and the value wrapped in "%"
// on both sides, after it or before it; any other operator ("=", "<>", ">", ...) compares
// the column with the value as it is. REQUIRES `operador` to come from the bar's own list:
// it is written into the SQL text.
ComparacaoPesquisa CompararPorOperador(const std::string& operador, std::string valor, std::string_view parametro);

}  // namespace kelto
