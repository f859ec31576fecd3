/*
 * Turns numbers and date-times into display text by walking a format string character by
 * character. A number's format is cut into sections; the chosen one is scanned for its digit
 * places, the value is rounded to them, and only then is the section walked again to print,
 * because what a placeholder prints depends on how many places follow it. Date formats print in
 * one pass over runs of equal letters, after a look ahead for a twelve-hour marker. Both halves
 * share the quote handling and one settings object, read while a text is made, so a changed
 * setting shows from the next text on.
 */
#include "Format.h"

#include "Error.h"

#include <cmath>
#include <vector>

namespace db {

// Built on first use, so it is ready even for a call made during static initialization. Callers
// get the shared object itself, not a copy.
FormatSettings& formatSettings() {
    static FormatSettings settings;
    return settings;
}

// --- numbers -----------------------------------------------------------------

namespace {

bool isQuote(QChar c) {
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// Position just after the quoted text that starts at i (an open quote runs to the end).
qsizetype skipQuoted(const QString& s, qsizetype i) {
    // Only the same mark closes the text, so "d'água" in double quotes keeps its apostrophe.
    const QChar quote = s[i];
    qsizetype j = i + 1;
    while (j < s.size() && s[j] != quote)
        ++j;
    return std::min(j + 1, s.size());
}

// A quoted ";" does not split, and quotes stay in the pieces for the later passes to handle. There
// is at least one piece, so index 0 needs no check; "0;;-" gives "0", an empty text and "-".
std::vector<QString> splitSections(const QString& format) {
    std::vector<QString> out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < format.size();) {
        if (isQuote(format[i])) {
            i = skipQuoted(format, i);
        } else if (format[i] == QLatin1Char(';')) {
            out.push_back(format.mid(start, i - start));
            start = ++i;
        } else {
            ++i;
        }
    }
    out.push_back(format.mid(start));
    return out;
}

// The digit places of one section.
struct Layout {
    int intPlaces = 0;  // placeholders before the decimal point
    int minInt = 0;     // integer digits always shown: from the first 0 on
    int fracPlaces = 0; // placeholders after it: the rounding
    int minFrac = 0;    // decimals always shown: up to the last 0
    bool grouping = false;
};

// Must count the same placeholders as render, so it skips quoted text in the same way. "#,##0.00"
// gives intPlaces 4, minInt 1, fracPlaces 2, minFrac 2 and grouping.
Layout scanSection(const QString& section) {
    Layout l;
    bool afterPoint = false;
    int firstZero = -1;
    for (qsizetype i = 0; i < section.size();) {
        const QChar c = section[i];
        if (isQuote(c)) {
            i = skipQuoted(section, i);
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                ++l.fracPlaces;
                if (c == QLatin1Char('0'))
                    l.minFrac = l.fracPlaces;
            } else {
                // Remembers how many places stand before the first 0: in "#0##" that is 1, so
                // minInt becomes 4 - 1 = 3.
                if (c == QLatin1Char('0') && firstZero < 0)
                    firstZero = l.intPlaces;
                ++l.intPlaces;
            }
        } else if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            l.grouping = true;
        }
        ++i;
    }
    l.minInt = firstZero < 0 ? 0 : l.intPlaces - firstZero;
    return l;
}

// The digits of a magnitude rounded for the layout: the integer part without
// leading zeros beyond the minimum, the decimals without trailing zeros beyond it.
struct Digits {
    QString whole;
    QString fraction;
    // Tells of the rounded value, not the given one: 0.004 at two places counts as zero.
    bool zero = true;
};

Digits digitsFor(const Decimal& magnitude, const Layout& l) {
    const Decimal rounded = magnitude.roundHalfAwayFromZero(l.fracPlaces);
    const QString text = rounded.toString();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    Digits d;
    d.zero = rounded.isZero();
    d.whole = point < 0 ? text : text.left(point);
    d.fraction = point < 0 ? QString() : text.mid(point + 1);
    // A lone zero is dropped so that only a 0 placeholder brings it back: 0.5 prints as ",50"
    // under "#.00" but as "0,50" under "0.00".
    if (d.whole == QLatin1String("0"))
        d.whole.clear();
    while (d.whole.size() < l.minInt)
        d.whole.prepend(QLatin1Char('0'));
    // Filled to all places first, then trimmed to the minimum, so the result does not depend on
    // how many decimals the text came with: under "0.0##", 1.5 goes from "5" to "500" and back to
    // "5".
    while (d.fraction.size() < l.fracPlaces)
        d.fraction += QLatin1Char('0');
    while (d.fraction.size() > l.minFrac && d.fraction.endsWith(QLatin1Char('0')))
        d.fraction.chop(1);
    return d;
}

// Needs the layout and digits made from this same section. With 1234567.5 under "#,##0.00", the
// first placeholder has fromRight 3, so it prints "1.23" for the digits without a place and then
// its own "4."; the other three print "567", and the rest ",50".
QString render(const QString& section, const Layout& l, const Digits& d) {
    const FormatSettings& fs = formatSettings();
    const auto length = static_cast<int>(d.whole.size());
    QString out;
    // fromRight: how many integer digits follow this one.
    const auto wholeDigit = [&](int fromRight) {
        out += d.whole[length - 1 - fromRight];
        if (l.grouping && fromRight > 0 && fromRight % 3 == 0)
            out += fs.thousandSeparator;
    };
    const auto leadingDigits = [&](int keepFromRight) {
        for (int r = length - 1; r > keepFromRight; --r)
            wholeDigit(r);
    };
    int intSeen = 0;
    int fracSeen = 0;
    bool afterPoint = false;
    for (qsizetype i = 0; i < section.size();) {
        const QChar c = section[i];
        if (isQuote(c)) {
            const qsizetype end = skipQuoted(section, i);
            // The test against i keeps an opening quote at the very end from being taken for its
            // own closing one.
            const qsizetype close = end - 1 > i && section[end - 1] == c ? end - 1 : end;
            out += section.mid(i + 1, close - i - 1);
            i = end;
            continue;
        }
        ++i;
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                // Trimmed decimals leave their # places empty, but the place is still counted.
                if (fracSeen < d.fraction.size())
                    out += d.fraction[fracSeen];
                ++fracSeen;
                continue;
            }
            const int fromRight = l.intPlaces - 1 - intSeen;
            // The first placeholder also takes the digits that have no place of their own.
            if (intSeen == 0)
                leadingDigits(fromRight);
            // A number shorter than its places prints nothing in the spare ones: 12 under "#,##0"
            // skips the first two placeholders, and no separator appears.
            if (fromRight < length)
                wholeDigit(fromRight);
            ++intSeen;
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            // With no place before the point, the whole part is printed here or it would be lost:
            // 12.5 under ".00" gives "12,50".
            if (l.intPlaces == 0)
                leadingDigits(-1);
            // The separator goes when no decimal is left, so 3 under "0.##" prints as "3".
            if (!d.fraction.isEmpty())
                out += fs.decimalSeparator;
        } else if (c == QLatin1Char(',')) {
            // Only asks for grouping.
        } else if (c == QLatin1Char('$')) {
            out += fs.currencyString;
        } else {
            out += c;
        }
    }
    return out;
}

// Every significant digit, as a number without a format is shown.
QString general(const Decimal& value) {
    // Zeros are cut only after a point, so 1.50 becomes "1,5" while 100 keeps its zeros.
    QString text = value.toString();
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), formatSettings().decimalSeparator);
}

} // namespace

// The sign is set aside before rounding and comes back only with the first section: -5 prints as
// "-5" under "0", but as "(5)" under "0;(0)", where the section itself marks the negative.
QString formatNumber(const QString& format, const Decimal& value) {
    if (format.isEmpty())
        return general(value);
    const std::vector<QString> sections = splitSections(format);
    const auto usable = [&](std::size_t s) { return s < sections.size() && !sections[s].isEmpty(); };
    const Decimal magnitude = value.isNegative() ? -value : value;

    std::size_t chosen = value.isZero() ? 2 : (value.isNegative() ? 1 : 0);
    if (!usable(chosen))
        chosen = 0;
    Layout layout = scanSection(sections[chosen]);
    Digits digits = digitsFor(magnitude, layout);
    // A value that rounds to zero is shown as zero, without a sign.
    if (digits.zero && chosen != 2) {
        // Under "#0.00;;  -", 0.001 rounds to zero in the first section and so prints the third, "
        // -".
        chosen = usable(2) ? 2 : 0;
        // Scanned and rounded again, because the new section may have other decimal places.
        layout = scanSection(sections[chosen]);
        digits = digitsFor(magnitude, layout);
    }
    QString out = render(sections[chosen], layout, digits);
    if (value.isNegative() && chosen == 0 && !digits.zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

// NaN and the infinities are answered before the conversion and ignore the format.
QString formatNumber(const QString& format, double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    try {
        return formatNumber(format, Decimal::fromDouble(value));
    } catch (const ConversionError&) {
        // Beyond what a decimal holds: only the general form makes sense.
        return QString::number(value, 'g', 15).replace(QLatin1Char('.'), formatSettings().decimalSeparator);
    }
}

// --- dates -------------------------------------------------------------------

namespace {

// Index 0 is Sunday, which dayIndex relies on. The names are UTF-8, so they must be read with
// fromUtf8.
const char* const shortDayNames[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const longDayNames[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                    "quinta-feira", "sexta-feira",   "sábado"};
const char* const shortMonthNames[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                       "jul", "ago", "set", "out", "nov", "dez"};
const char* const longMonthNames[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                      "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

// The quotes keep the "d" of "de" from being read as a day. This format and the two below hold no
// t, c or long d run, so the nested calls that use them end after one level.
const QLatin1String longDateFormat("dddd, d' de 'mmmm' de 'yyyy");
const QLatin1String shortTimeFormat("hh:nn");
const QLatin1String longTimeFormat("hh:nn:ss");

// The width is a minimum: 7 at width 2 gives "07", and 12 at width 1 stays "12".
QString pad(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

bool startsWithAt(const QString& s, qsizetype i, QLatin1String what) {
    return QStringView(s).mid(i).startsWith(what, Qt::CaseInsensitive);
}

// An am/pm marker at i: its length, or 0.
qsizetype ampmAt(const QString& s, qsizetype i) {
    if (startsWithAt(s, i, QLatin1String("am/pm")))
        return 5;
    if (startsWithAt(s, i, QLatin1String("ampm")))
        return 4;
    if (startsWithAt(s, i, QLatin1String("a/p")))
        return 3;
    return 0;
}

// Looks through the whole format first, since the hour is usually printed before the marker that
// changes it.
bool usesTwelveHours(const QString& format) {
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (isQuote(format[i]))
            i = skipQuoted(format, i) - 1;
        else if (ampmAt(format, i) > 0)
            return true;
    }
    return false;
}

void appendDateTime(QString& out, const QString& format, const QDateTime& value) {
    const QDate date = value.date();
    const QTime time = value.time();
    const bool twelve = usesTwelveHours(format);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const int dayIndex = date.dayOfWeek() % 7; // Sunday first
    // The last letter run, in upper case. Separators and quoted text leave it alone, so "hh:mm"
    // still sees the hour before mm.
    QChar last;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (isQuote(c)) {
            const qsizetype end = skipQuoted(format, i);
            const qsizetype close = end - 1 > i && format[end - 1] == c ? end - 1 : end;
            out += format.mid(i + 1, close - i - 1);
            i = end;
            continue;
        }
        if (!c.isLetter()) {
            out += c; // "/" and ":" are the separators, the same in this region
            ++i;
            continue;
        }
        const QChar u = c.toUpper();
        if (u == QLatin1Char('A')) {
            // An "a" that starts no marker falls through to the run below and prints as itself.
            if (const qsizetype n = ampmAt(format, i)) {
                const bool pm = time.hour() >= 12;
                if (n == 3)
                    out += pm ? format[i + 2] : c; // a/p in the case written
                else if (n == 4)
                    out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
                else if (c.isLower())
                    out += pm ? QStringLiteral("pm") : QStringLiteral("am");
                else
                    out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
                i += n;
                last = u;
                continue;
            }
        }
        qsizetype count = 1;
        while (i + count < format.size() && format[i + count].toUpper() == u)
            ++count;
        const auto n = static_cast<int>(count);
        switch (u.unicode()) {
        case 'D':
            if (n <= 2)
                out += pad(date.day(), n);
            else if (n == 3)
                out += QString::fromUtf8(shortDayNames[dayIndex]);
            else if (n == 4)
                out += QString::fromUtf8(longDayNames[dayIndex]);
            else if (n == 5)
                out += date.toString(formatSettings().shortDateFormat);
            else
                appendDateTime(out, longDateFormat, value);
            break;
        case 'M':
            if (last == QLatin1Char('H'))
                out += pad(time.minute(), std::min(n, 2)); // right after an hour: minutes
            else if (n <= 2)
                out += pad(date.month(), n);
            else if (n == 3)
                out += QString::fromUtf8(shortMonthNames[date.month() - 1]);
            else
                out += QString::fromUtf8(longMonthNames[date.month() - 1]);
            break;
        case 'Y':
            // One or two letters give the year within its century, 2024 as "24"; more give four
            // digits.
            out += n <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
            break;
        case 'H':
            out += pad(twelve ? hour12 : time.hour(), std::min(n, 2));
            break;
        case 'N':
            out += pad(time.minute(), std::min(n, 2));
            break;
        case 'S':
            out += pad(time.second(), std::min(n, 2));
            break;
        case 'Z':
            // Under zzz 7 ms prints as "007", under z or zz as "7".
            out += pad(time.msec(), n >= 3 ? 3 : 1);
            break;
        case 'T':
            // The nested call looks for a marker in its own format only, so t and tt keep the
            // 24-hour clock.
            appendDateTime(out, n == 1 ? shortTimeFormat : longTimeFormat, value);
            break;
        case 'C':
            // This setting is read by Qt, where the month is MM, and not by the letters of this
            // function.
            out += date.toString(formatSettings().shortDateFormat);
            // Midnight counts as no time, so such a value prints its date alone.
            if (time != QTime(0, 0)) {
                out += QLatin1Char(' ');
                appendDateTime(out, longTimeFormat, value);
            }
            break;
        default:
            out += format.mid(i, count);
            break;
        }
        i += count;
        // Unknown letters count too: in "hh e mm" the "e" ends the hour's hold, and mm is the
        // month.
        last = u;
    }
}

} // namespace

QString formatDateTime(const QString& format, const QDateTime& value) {
    // Must come first: an invalid date has month 0, which would index the month names at -1.
    if (!value.isValid())
        return {};
    QString out;
    appendDateTime(out, format.isEmpty() ? QStringLiteral("c") : format, value);
    return out;
}

} // namespace db
