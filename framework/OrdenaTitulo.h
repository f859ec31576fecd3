#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

namespace framework {

// The lines a list's statement keeps its filter and its order behind.
inline const QString MarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString MarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// The last line that holds the text; -1 when none does.
qsizetype ultimaLinhaCom(const QStringList& lines, const QString& text);
// A field name as a quoted identifier, a double quote inside it doubled.
QString campoEntreAspas(const QString& fieldName);
// The open query's own spelling of a field named in any case (grids name
// fields as designed, the server answers in lower case), so that the quoted
// name finds the column; the name as given when the query has no such field.
QString nomeDoCampo(db::Query& query, const QString& fieldName);

// Orders a list by a column at the framework's marker lines: everything from
// the last "/* Clausula ORDER BY */" line on is replaced by that marker and an
// ORDER BY of the quoted field name (and direction, when given), and the
// query opens again. A WHERE marker is added before it when the text had none
// (keepWhere), or, in the variants that do not look, whenever no ORDER BY
// marker was found. Runs under the hourglass.
void ordenaNoMarcador(db::Query& query, const QString& fieldName, bool keepWhere,
                      const QString& direction = {});

// The previous generation's ordering: by the field, descending when the last
// click ordered it ascending, else ascending. The first time the statement is
// wrapped as "SELECT * FROM (" statement ") X"; afterwards everything from
// "/* Clausula ORDER BY */" on is replaced by that marker and the ORDER BY
// line. The query opens again. Runs under the hourglass. Returns the field
// name in double quotes.
QString ordenaAlternando(db::Query& query, const QString& fieldName);

// A query's statement as one text, every line ended by a line break.
QString textoSql(const db::Query& query);

} // namespace framework
