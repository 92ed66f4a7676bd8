// The statements of the instruction workspace's titles grid: the design SQL of its titles
// queries, the condition that leaves out the titles already in the pending list, and the
// quoting of the grid's column names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/dialect.h"

namespace kelto::instrucao {

// The most keys one "not In" list holds; longer lists are split into several lists joined
// by AND, as the server refuses lists of more than 1,000 expressions.
inline constexpr std::size_t kMaximoChavesPorLista = 1000;

// The open titles (Q_Titulo), one aliased column per line, with the parameters :empresa
// and :codigo_empresa_local (0: every company, every local company).
std::string SqlTitulos(const platform::db::Dialect& dialect);
// The same limited to due dates (emission dates) between :data_inicial and :data_final.
std::string SqlTitulosVencimento(const platform::db::Dialect& dialect);
std::string SqlTitulosEmissao(const platform::db::Dialect& dialect);
// The open titles of closed loads, of remittable title kinds and "CO" collection types,
// that have no instruction which generates a remittance (Q_PastasFechadas).
std::string SqlPastasFechadas(const platform::db::Dialect& dialect);

// `nome` as an SQL identifier in double quotes, a quote inside doubled.
std::string NomeEntreAspas(std::string_view nome);

// The line that leaves out the titles `chaves`: "WHERE "Chave" not In ( k1,k2 )", split
// into lists of at most kMaximoChavesPorLista keys joined by " AND "; "" when `chaves` is
// empty. The keys are numbers of the pending list, written as whole numbers.
std::string LinhaForaDaLista(const std::vector<std::int64_t>& chaves);

// `texto` without the blanks at both ends.
std::string Aparar(std::string_view texto);

}  // namespace kelto::instrucao
