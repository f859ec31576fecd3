#include "OrdenaTitulo.h"

#include "platform/db/Query.h"
#include "platform/ui/WaitCursor.h"

namespace framework {

namespace {

const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString OrderMarker = QStringLiteral("/* Clausula ORDER BY */");

} // namespace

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
    QString name = fieldName;
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    lines << OrderMarker
          << QStringLiteral("ORDER BY \"") + name + QLatin1Char('"') +
                 (direction.isEmpty() ? QString() : QLatin1Char(' ') + direction);
    query.sql().setLines(lines);
    query.open();
}

} // namespace framework
