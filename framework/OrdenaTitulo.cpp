/*
 * Rewrites a query's own SQL so that its ORDER BY sits behind the marker line, then opens the
 * query again. ordenaAlternando works on the joined text and ordenaNoMarcador on the list of
 * lines, but both get the quoted column through nomeDoCampo. No sort direction is stored outside
 * the statement's text.
 */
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

QString nomeDoCampo(db::Query& query, const QString& fieldName) {
    const db::Field* field = query.isOpen() ? query.findField(fieldName) : nullptr;
    return field ? field->name() : fieldName;
}

QString textoSql(const db::Query& query) {
    QString text;
    for (const QString& line : query.sql().lines())
        text += line + QLatin1Char('\n');
    return text;
}

QString ordenaAlternando(db::Query& query, const QString& fieldName) {
    ui::WaitCursor hourglass;
    const QString field = campoEntreAspas(nomeDoCampo(query, fieldName));
    QString text = textoSql(query);
    // Must be read before the text is cut at the marker: the ASC comment left by the last click on
    // this field is what turns the next one to DESC, and the one after that back to ASC.
    const bool desc =
        text.contains(QStringLiteral("ORDER BY ") + field + QStringLiteral(" ASC /* ORDER ASC */"));
    const qsizetype marker = text.indexOf(MarcadorOrderBy);
    text = marker >= 0 ? text.left(marker) : QStringLiteral("SELECT * FROM (") + text + QStringLiteral(") X");
    QStringList lines = text.split(QLatin1Char('\n'));
    // Text cut right before the marker ends in a line break, which splits into an empty last line;
    // kept, it would add a blank line at every click.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    lines << MarcadorOrderBy
          << QStringLiteral("ORDER BY ") + field +
                 (desc ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */"));
    query.sql().setLines(lines);
    query.open();
    return field;
}

void ordenaNoMarcador(db::Query& query, const QString& fieldName, bool keepWhere, const QString& direction) {
    ui::WaitCursor hourglass;
    QStringList lines = query.sql().lines();
    const bool hadWhere = lines.join(QLatin1Char('\n')).contains(MarcadorWhere);
    const qsizetype order = ultimaLinhaCom(lines, MarcadorOrderBy);
    if (order >= 0)
        lines.erase(lines.begin() + order, lines.end());
    // Without keepWhere, an ORDER BY marker found above stands for a statement that already has
    // its WHERE part.
    if (keepWhere ? !hadWhere : order < 0)
        lines << MarcadorWhere;
    lines << MarcadorOrderBy
          << QStringLiteral("ORDER BY ") + campoEntreAspas(nomeDoCampo(query, fieldName)) +
                 (direction.isEmpty() ? QString() : QLatin1Char(' ') + direction);
    query.sql().setLines(lines);
    query.open();
}

} // namespace framework
