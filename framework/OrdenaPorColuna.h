#pragma once

namespace ui {
class DBGrid;
struct GridColumn;
} // namespace ui

// The title-click ordering of a grid over any query: the statement's own
// ORDER BY is replaced by the clicked column, ascending, or the other way
// round when the list is already ordered by that column. The statement is
// split only at its top level, outside quotes and comments, so a WHERE or
// ORDER BY inside a subquery or a literal stays where it is. When the new
// statement fails, "Erro no filtro!" is shown, the previous statement runs
// again and the operation ends silently (db::Abort). Nothing happens when the
// grid shows no query.
void OrdenaPorColuna(ui::DBGrid& grid, const ui::GridColumn& column);
