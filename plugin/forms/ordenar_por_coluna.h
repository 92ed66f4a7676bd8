// Sorting the rows of a search grid by a clicked column title, toggling between ascending
// and descending on repeated clicks of the same title.
#pragma once

#include "platform/ui/db_grid.h"

namespace kelto {

// Rewrites the SQL of the grid's query (nothing happens when the grid's dataset is not a
// query) as: the text before its first "where" (or its first "order by" when there is no
// "where"), then " where " and the trimmed condition, then, unless the old ordering was
// exactly the column's quoted name, " order by " + the quoted name + " ASC /* ORDER ASC */",
// or " DESC /* ORDER DESC */" when the text already held the ascending ordering of that
// column. The parameter values are kept and the query is reopened. The hourglass shows
// meanwhile and is put back also on failure.
// The column name put into the SQL is the name of one of the query's own fields (the one
// the column shows); a column that shows no field of the query changes nothing.
// When the new text fails to open: the error "Erro no filtro!", the old text and values
// back, the query reopened, then the silent abort.
void Ordenar_Por_Coluna(platform::ui::TDBGrid& grid, const platform::ui::TColumn& column);

}  // namespace kelto
