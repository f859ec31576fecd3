#pragma once

#include <QString>

namespace db {
class Query;
}

namespace framework {

// Orders a list by a column at the framework's marker lines: everything from
// the last "/* Clausula ORDER BY */" line on is replaced by that marker and an
// ORDER BY of the quoted field name (and direction, when given), and the
// query opens again. A WHERE marker is added before it when the text had none
// (keepWhere), or, in the variants that do not look, whenever no ORDER BY
// marker was found. Runs under the hourglass.
void ordenaNoMarcador(db::Query& query, const QString& fieldName, bool keepWhere,
                      const QString& direction = {});

} // namespace framework
