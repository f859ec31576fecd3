#include "OrdenaTitulo.h"

#include "platform/db/Query.h"
#include "platform/ui/WaitCursor.h"

namespace framework {

qsizetype ultimaLinhaCom(const QStringList& lines, const QString& text) {
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(text))
            return i;
    return -1;
}

QString campoEntreAspas(const QString& fieldName) {
    QString name = fieldName;
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

void ordenaNoMarcador(db::Query& query, const QString& fieldName, bool keepWhere, const QString& direction) {
    ui::WaitCursor hourglass;
    QStringList lines = query.sql().lines();
    const bool hadWhere = lines.join(QLatin1Char('\n')).contains(MarcadorWhere);
    const qsizetype order = ultimaLinhaCom(lines, MarcadorOrderBy);
    if (order >= 0)
        lines.erase(lines.begin() + order, lines.end());
    if (keepWhere ? !hadWhere : order < 0)
        lines << MarcadorWhere;
    lines << MarcadorOrderBy
          << QStringLiteral("ORDER BY ") + campoEntreAspas(fieldName) +
                 (direction.isEmpty() ? QString() : QLatin1Char(' ') + direction);
    query.sql().setLines(lines);
    query.open();
}

} // namespace framework
