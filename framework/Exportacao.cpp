/*
 * Decides how exported text lands in a spreadsheet cell and how date cells and PDF names are
 * written. A text is trimmed, tried as a number and, only if that fails, as a date; what neither
 * reader accepts keeps the default kind, text.
 */
#include "Exportacao.h"

#include "platform/db/Format.h"

#include <QRegularExpression>

namespace framework {

namespace {

// Excel keeps 15 significant digits of a number; more would be rounded away.
constexpr qsizetype MaxSignificantDigits = 15;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The number in the workstation's notation: sign, digits, decimal separator.
bool readNumber(const QString& text, TextCell& cell) {
    const QChar separator = db::formatSettings().decimalSeparator;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    QString whole, fraction;
    while (i < text.size() && isDigit(text[i]))
        whole += text[i++];
    if (i < text.size() && text[i] == separator) {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            fraction += text[i++];
    }
    // Leftover characters mean no number: with a comma as separator, "1.234,5" stops at the point.
    // "12," and ",5" pass, a lone sign does not.
    if (i != text.size() || (whole.isEmpty() && fraction.isEmpty()))
        return false;
    // From here the result is true even when the kind stays text, which keeps textCell from trying
    // a date. "007" ends here, while "0,5" goes on.
    cell.kind = TextCell::Kind::Text;
    if (whole.size() > 1 && whole.startsWith(u'0'))
        return true;
    // Leading zeros are not significant, so "0,00123" counts as 3 digits; trailing zeros do count.
    QString digits = whole + fraction;
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > MaxSignificantDigits)
        return true;
    const QString plain = (text[0] == u'-' ? QStringLiteral("-") : QString()) +
                          (whole.isEmpty() ? QStringLiteral("0") : whole) + u'.' +
                          (fraction.isEmpty() ? QStringLiteral("0") : fraction);
    bool ok = false;
    cell.number = plain.toDouble(&ok);
    if (ok)
        cell.kind = TextCell::Kind::Number;
    return true;
}

bool readDate(const QString& text, TextCell& cell) {
    static const QRegularExpression date(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = date.match(text);
    if (!m.hasMatch())
        return false;
    // The text is day first, QDate takes the year first. An impossible day such as 31/02/2024
    // gives an invalid date and stays text.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    // Missing seconds are captured as an empty string, which toInt turns into 0.
    const QTime t = m.captured(4).isEmpty()
                        ? QTime(0, 0)
                        : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // A sheet holds dates from 1900 on.
    if (!d.isValid() || !t.isValid() || d.year() < 1900)
        return false;
    cell.kind = TextCell::Kind::DateTime;
    cell.dateTime = QDateTime(d, t);
    return true;
}

} // namespace

TextCell textCell(const QString& text) {
    TextCell cell;
    const QString t = text.trimmed();
    if (!readNumber(t, cell))
        readDate(t, cell);
    return cell;
}

QString dateTimeFormat(const QDateTime& value) {
    return value.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:mm:ss");
}

QString pdfFileName(const QString& path) {
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".pdf");
}

} // namespace framework
