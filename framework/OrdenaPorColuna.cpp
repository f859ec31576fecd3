#include "OrdenaPorColuna.h"

#include "OrdenaTitulo.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

#include <QRegularExpression>
#include <vector>

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

struct Word {
    qsizetype start;
    qsizetype end;
    QString lower;
};

// The words of the statement's own level: outside parentheses, quoted texts,
// quoted names and comments.
std::vector<Word> topLevelWords(const QString& s) {
    std::vector<Word> words;
    const qsizetype n = s.size();
    int depth = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote inside scans as two texts side by side: the same.
            const qsizetype close = s.indexOf(c, i + 1);
            i = close < 0 ? n : close + 1;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype eol = s.indexOf(QLatin1Char('\n'), i);
            i = eol < 0 ? n : eol + 1;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype close = s.indexOf(QStringLiteral("*/"), i + 2);
            i = close < 0 ? n : close + 2;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            depth += c == QLatin1Char('(') ? 1 : -1;
            ++i;
        } else if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(s[j]))
                ++j;
            if (depth == 0)
                words.push_back({i, j, s.mid(i, j - i).toLower()});
            i = j;
        } else {
            ++i;
        }
    }
    return words;
}

// The statement cut at its own WHERE and ORDER BY; what follows the order
// (LIMIT, OFFSET, FETCH, FOR UPDATE) is kept apart so that it stays last.
struct Statement {
    QString head;
    QString condition;
    QString order;
    QString tail;
};

Statement split(const QString& text) {
    const std::vector<Word> words = topLevelWords(text);
    qsizetype where = -1, whereEnd = -1, order = -1, orderEnd = -1, tail = -1;
    for (std::size_t k = 0; k < words.size() && tail < 0; ++k) {
        const QString& w = words[k].lower;
        if (w == u"where" && where < 0 && order < 0) {
            where = words[k].start;
            whereEnd = words[k].end;
        } else if (w == u"order" && order < 0 && k + 1 < words.size() && words[k + 1].lower == u"by") {
            order = words[k].start;
            orderEnd = words[k + 1].end;
        } else if (w == u"limit" || w == u"offset" || w == u"fetch" || w == u"for") {
            tail = words[k].start;
        }
    }
    const qsizetype end = tail >= 0 ? tail : text.size();
    const qsizetype conditionEnd = order >= 0 ? order : end;
    Statement s;
    s.head = text.left(where >= 0 ? where : conditionEnd);
    while (!s.head.isEmpty() && s.head.back().isSpace())
        s.head.chop(1);
    if (where >= 0)
        s.condition = text.mid(whereEnd, conditionEnd - whereEnd).trimmed();
    if (order >= 0)
        s.order = text.mid(orderEnd, end - orderEnd).trimmed();
    if (tail >= 0)
        s.tail = text.mid(tail).trimmed();
    return s;
}

// Whether the order is by the field alone and ascending (the default when no
// direction is written).
bool orderedAscendingBy(const QString& order, const QString& fieldName) {
    static const QRegularExpression comments(QStringLiteral(R"(/\*.*?\*/|--[^\n]*)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression single(
        QStringLiteral(
            R"(^(?:(?:"(?:[^"]|"")*"|[a-z_][a-z0-9_$]*)\s*\.\s*)?)"
            R"(("(?:[^"]|"")*"|[a-z_][a-z0-9_$]*)(?:\s+(asc|desc))?(?:\s+nulls\s+(?:first|last))?$)"),
        QRegularExpression::CaseInsensitiveOption);
    QString plain = order;
    plain.remove(comments);
    const QRegularExpressionMatch m = single.match(plain.trimmed());
    if (!m.hasMatch())
        return false;
    const QString name = m.captured(1);
    const bool same =
        name.startsWith(QLatin1Char('"'))
            ? name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")) == fieldName
            : name.compare(fieldName, Qt::CaseInsensitive) == 0;
    return same && m.captured(2).compare(u"desc", Qt::CaseInsensitive) != 0;
}

} // namespace

void OrdenaPorColuna(ui::DBGrid& grid, const ui::GridColumn& column) {
    ui::WaitCursor hourglass;
    db::Query* query = grid.dataSet();
    if (!query)
        return;
    const QStringList previous = query->sql().lines();
    const db::Params params = query->params();
    const Statement s = split(query->sql().text());
    const QString fieldName = framework::nomeDoCampo(*query, column.fieldName);

    // Each clause on a line of its own: a line comment at the end of the
    // caller's text must not swallow what follows.
    QString text = s.head;
    if (!s.condition.isEmpty())
        text += QStringLiteral("\n where ") + s.condition;
    text += QStringLiteral("\n order by ") + framework::campoEntreAspas(fieldName) +
            (orderedAscendingBy(s.order, fieldName) ? QStringLiteral(" DESC /* ORDER DESC */")
                                                    : QStringLiteral(" ASC /* ORDER ASC */"));
    if (!s.tail.isEmpty())
        text += QLatin1Char('\n') + s.tail;

    try {
        query->close();
        query->sql().setText(text);
        query->params().assignValues(params);
        query->open();
    } catch (const db::ConnectionLost&) {
        throw; // the ordering is not at fault, and the old statement would fail alike
    } catch (...) {
        ui::messageDlg(QStringLiteral("Erro no filtro!"), ui::MsgType::Error, ui::Ok);
        query->close();
        query->sql().setLines(previous);
        query->params().assignValues(params);
        query->open();
        throw db::Abort();
    }
}
