#include "OrdenaTitulo.h"

#include "platform/db/Query.h"
#include "platform/ui/WaitCursor.h"

namespace framework {

namespace {

const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString OrderMarker = QStringLiteral("/* Clausula ORDER BY */");

QString quoted(const QString& fieldName) {
    QString name = fieldName;
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

QString textoSql(const db::Query& query) {
    QString text;
    for (const QString& line : query.sql().lines())
        text += line + QLatin1Char('\n');
    return text;
}

QString ordenaAlternando(db::Query& query, const QString& fieldName) {
    ui::WaitCursor hourglass;
    const QString field = quoted(fieldName);
    QString text = textoSql(query);
    const bool desc =
        text.contains(QStringLiteral("ORDER BY ") + field + QStringLiteral(" ASC /* ORDER ASC */"));
    const qsizetype marker = text.indexOf(OrderMarker);
    text = marker >= 0 ? text.left(marker) : QStringLiteral("SELECT * FROM (") + text + QStringLiteral(") X");
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    lines << OrderMarker
          << QStringLiteral("ORDER BY ") + field +
                 (desc ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */"));
    query.sql().setLines(lines);
    query.open();
    return field;
}

void ordenaNoMarcador(db::Query& query, const QString& fieldName, bool keepWhere, const QString& direction) {
    ui::WaitCursor hourglass;
    QStringList lines = query.sql().lines();
    const bool hadWhere = lines.join(QLatin1Char('\n')).contains(WhereMarker);
    qsizetype order = -1;
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(OrderMarker)) {
            order = i;
            break;
        }
    if (order >= 0)
        lines.erase(lines.begin() + order, lines.end());
    if (keepWhere ? !hadWhere : order < 0)
        lines << WhereMarker;
    lines << OrderMarker
          << QStringLiteral("ORDER BY ") + quoted(fieldName) +
                 (direction.isEmpty() ? QString() : QLatin1Char(' ') + direction);
    query.sql().setLines(lines);
    query.open();
}

} // namespace framework
