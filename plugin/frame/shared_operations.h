// The small database operations the whole library shares, all on "Data_Base": named
// configuration values, the server clock, the current company and user, single-value
// lookups, sequences, the key-value scratch table KELTO.CLAUSULA_IN, and the company switch.
// Names of tables, columns and sequences are fixed by the caller, never user input;
// values always travel as bound parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/datetime.h"
#include "platform/sys/variant.h"
#include "platform/ui/bitmap.h"

namespace kelto {

using platform::sys::DateTime;
using platform::sys::Variant;

// The host's "*BDE*" rows of kelto.kelto_session in n_value order, as lines
// "key=value" ("*BDE*" removed from the name); the rows are deleted after the read.
std::vector<std::string> LerParametrosSessao();

// The value of column `nome` of the configuration row KELTO.CONFIG_KELTO; null when the
// table has no row. `nome` must be a plain column name (letters, digits, "_"): anything
// else is refused with platform::DatabaseError before it reaches the database.
Variant GetParametro(std::string_view nome);

// The database server's current date and time.
DateTime GetDataServidor();

// The database session's current company code.
std::int64_t GetEmpresaAtual();

// The company's name in upper case; "<Todas>" for a code of 0 or less (without a query);
// "" when no company has that code.
std::string GetNomeEmpresa(std::int64_t empresa);

// The current company's logo, or null when there is none or anything fails. Never throws.
std::unique_ptr<platform::ui::Bitmap> GetLogotipoEmpresa();

// The database user name.
std::string GetUsuario();

// The first column of the first row of "SELECT coluna FROM tabela WHERE chave = :1
// AND (condicao)", with `valor` bound as text; null when there is no row. `condicao`, when
// not empty, is SQL written by the caller.
Variant BuscarValor(std::string_view tabela, std::string_view coluna, std::string_view coluna_chave,
                    const Variant& valor, std::string_view condicao = {});

// The next value of the sequence `nome` ("KELTO_FIN.SQ_INSTRUCAO_TITULO"). Throws
// platform::Error "Sequence <nome> não existe!" when the sequence does not exist or the
// statement fails.
std::int64_t GetSequencia(std::string_view nome);

// Empties the list `chave` of KELTO.CLAUSULA_IN.
void LimparClausulaIn(std::int64_t chave);

// Adds `valor` to the list `chave` of KELTO.CLAUSULA_IN, in NUMERO for numbers, DATA for
// dates, CARACTER for texts. Throws platform::Error "Tipo de dado inválido!" for any other
// kind (null); nothing is written then.
void GravarClausulaIn(std::int64_t chave, const Variant& valor);

}  // namespace kelto
