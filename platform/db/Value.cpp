/*
 * Converts a Value, which holds one of several types in a variant, to the type a caller asks for,
 * and reads dates from text. Null and blank text give an empty result such as 0, false or an
 * invalid date, while text that cannot be read raises a conversion error through cannot. Several
 * conversions lean on others: asFloat and asBoolean fall back on asDecimal, asBlob on asText.
 * Dates read here are wall-clock times labelled UTC, and localNow builds its result the same way
 * so that they can be compared.
 */
#include "Value.h"

#include "Error.h"
#include "Format.h"

#include <QRegularExpression>
#include <cmath>

namespace db {

namespace {

// Joins several lambdas into one callable, from which std::visit picks by the type held; the guide
// below deduces the lambdas' types.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// Being noreturn, it can end a lambda or function that owes a value without a return statement.
[[noreturn]] void cannot(Conversion kind, const QString& text) {
    throw conversionError(kind, text.toStdString());
}

QString formatFloat(double v) {
    // Shortest text that reads back as the same float, without exponent for
    // everyday magnitudes.
    QString s = QString::number(v, 'g', 15);
    // The 'g' form turns to an exponent for very large or small numbers; those are written again
    // in fixed form and lose their trailing zeros. 0.00001 first gives 1e-05, then
    // 0.000010000000000, then 0.00001.
    if (s.contains(QLatin1Char('e')))
        s = QString::number(v, 'f', 15).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return s;
}

} // namespace

// Null and blank text give 0. Floats go through Decimal, so they follow its conversion to an
// integer.
std::int64_t Value::asInteger() const {
    return std::visit(
        Overloaded{
            [](std::monostate) -> std::int64_t { return 0; },
            [](std::int64_t v) { return v; },
            [](const Decimal& v) { return v.toInt64(); },
            [](double v) { return Decimal::fromDouble(v).toInt64(); },
            [](const QString& v) -> std::int64_t {
                const QString t = v.trimmed();
                if (t.isEmpty())
                    return 0;
                bool ok = false;
                // Fails on a fraction such as "12.5" and on a number beyond 64 bits as well as on
                // other text, so each of these raises an error rather than being cut.
                const qint64 n = t.toLongLong(&ok);
                if (!ok)
                    cannot(Conversion::Integer, v);
                return n;
            },
            [](const QDateTime& v) -> std::int64_t { cannot(Conversion::Integer, v.toString()); },
            [](const QByteArray&) -> std::int64_t { cannot(Conversion::Integer, QStringLiteral("(blob)")); },
            [](bool v) -> std::int64_t { return v ? 1 : 0; },
        },
        v_);
}

Decimal Value::asDecimal() const {
    return std::visit(
        Overloaded{
            [](std::monostate) { return Decimal(); },
            [](std::int64_t v) { return Decimal(v); },
            [](const Decimal& v) { return v; },
            [](double v) { return Decimal::fromDouble(v); },
            [](const QString& v) {
                const QString t = v.trimmed();
                if (t.isEmpty())
                    return Decimal();
                // The parser's own error is replaced by one that carries the text as it was held,
                // before trimming.
                try {
                    return Decimal::parse(t);
                } catch (const ConversionError&) {
                    cannot(Conversion::Number, v);
                }
            },
            [](const QDateTime& v) -> Decimal { cannot(Conversion::Number, v.toString()); },
            [](const QByteArray&) -> Decimal { cannot(Conversion::Number, QStringLiteral("(blob)")); },
            [](bool v) { return Decimal(std::int64_t{v ? 1 : 0}); },
        },
        v_);
}

// Floats and integers are answered directly, without building a Decimal; the rest share
// asDecimal's rules for empty and unreadable values. An integer beyond 2^53 may be rounded.
double Value::asFloat() const {
    if (const auto* d = std::get_if<double>(&v_))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v_))
        return static_cast<double>(*i);
    return asDecimal().toDouble();
}

QString Value::asText() const {
    return std::visit(Overloaded{
                          [](std::monostate) { return QString(); },
                          [](std::int64_t v) { return QString::number(v); },
                          [](const Decimal& v) { return v.toString(); },
                          [](double v) { return formatFloat(v); },
                          [](const QString& v) { return v; },
                          [](const QDateTime& v) {
                              if (!v.isValid())
                                  return QString();
                              // A time of exactly midnight is taken as a date alone and left out,
                              // so the text of 00:00:00 does not tell a timestamp from a date.
                              // Hours otherwise follow the short date format of the current
                              // settings.
                              return v.time() == QTime(0, 0) ? v.toString(formatSettings().shortDateFormat)
                                                             : v.toString(formatSettings().shortDateFormat +
                                                                          QStringLiteral(" HH:mm:ss"));
                          },
                          [](const QByteArray& v) { return QString::fromUtf8(v); },
                          [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); },
                      },
                      v_);
}

// An invalid QDateTime stands for "no date" and comes back for null and blank text. Text that is
// present but unreadable raises an error instead, so a typing mistake does not pass for an empty
// date.
QDateTime Value::asDateTime() const {
    if (const auto* d = std::get_if<QDateTime>(&v_))
        return *d;
    if (isNull())
        return {};
    if (const auto* s = std::get_if<QString>(&v_)) {
        if (s->trimmed().isEmpty())
            return {};
        const QDateTime dt = parseDateTime(*s);
        if (!dt.isValid())
            cannot(Conversion::Date, *s);
        return dt;
    }
    // Numbers, booleans and blobs are not taken as dates.
    cannot(Conversion::Date, asText());
}

// Anything but a blob becomes the UTF-8 bytes of its text: the integer 12 gives the two bytes
// "12", and null gives none.
QByteArray Value::asBlob() const {
    if (const auto* b = std::get_if<QByteArray>(&v_))
        return *b;
    return asText().toUtf8();
}

bool Value::asBoolean() const {
    if (const auto* b = std::get_if<bool>(&v_))
        return *b;
    if (const auto* s = std::get_if<QString>(&v_)) {
        const QString t = s->trimmed().toUpper();
        // These words are compared after trimming and in upper case. Other text falls through to
        // asDecimal, so "2" is true and "0" is false.
        if (t == QLatin1String("TRUE") || t == QLatin1String("T") || t == QLatin1String("S"))
            return true;
        if (t.isEmpty() || t == QLatin1String("FALSE") || t == QLatin1String("F") || t == QLatin1String("N"))
            return false;
    }
    return !asDecimal().isZero();
}

// Compares the variants, so the held types must match too: the integer 1 and the text "1" are
// unequal, and two nulls are equal.
bool operator==(const Value& a, const Value& b) {
    return a.v_ == b.v_;
}

namespace {

// Reads the date-time forms by hand: this runs for every date a query reads.
class DateTimeReader {
public:
    // Keeps pointers into the caller's text, which must outlive the reader. The position only
    // moves forward, even when a step fails, so one reader serves for one attempt at one form.
    DateTimeReader(const char* begin, const char* end) : p_(begin), end_(end) {}

    // "2026-12-17[( |T)18:54[:07[.123456]]][(+|-)03[[:]00[[:]00]]]"; the zone is dropped.
    QDateTime iso() {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
        if (!number(4, 4, y) || !skip('-') || !number(2, 2, mo) || !skip('-') || !number(2, 2, d))
            return {};
        if (skip(' ') || skip('T')) {
            if (!number(2, 2, h) || !skip(':') || !number(2, 2, mi))
                return {};
            if (skip(':')) {
                if (!number(2, 2, s))
                    return {};
                // A point must be followed by at least one digit.
                if (skip('.') && !fraction(ms))
                    return {};
            }
        }
        // The offset is checked for its shape but not applied: 18:54+03 stays 18:54.
        if (skip('+') || skip('-')) {
            // Hours, then minutes and (for old local mean times) seconds.
            int zone = 0;
            if (!number(2, 2, zone))
                return {};
            for (int part = 0; part < 2 && p_ != end_; ++part) {
                // The colon is optional, so +0300 and +03:00 both pass.
                skip(':');
                if (!number(2, 2, zone))
                    return {};
            }
        }
        return make(y, mo, d, h, mi, s, ms);
    }

    // "17/12/2026[ 18:54[:07]]", day first.
    QDateTime local() {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        if (!number(1, 2, d) || !skip('/') || !number(1, 2, mo) || !skip('/') || !number(4, 4, y))
            return {};
        // Whatever follows the date must be blanks and a time, whose hour may have one digit, as
        // in 9:05.
        if (p_ != end_) {
            if (!spaces() || !number(1, 2, h) || !skip(':') || !number(2, 2, mi))
                return {};
            if (skip(':') && !number(2, 2, s))
                return {};
        }
        return make(y, mo, d, h, mi, s, 0);
    }

private:
    bool skip(char c) {
        if (p_ == end_ || *p_ != c)
            return false;
        ++p_;
        return true;
    }
    bool spaces() {
        const char* start = p_;
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t'))
            ++p_;
        return p_ != start;
    }
    // Reads at most maxDigits digits and succeeds if it got minDigits. The limit, four at most
    // here, also keeps value from overflowing.
    bool number(int minDigits, int maxDigits, int& value) {
        int n = 0;
        value = 0;
        while (n < maxDigits && p_ != end_ && *p_ >= '0' && *p_ <= '9') {
            value = value * 10 + (*p_++ - '0');
            ++n;
        }
        return n >= minDigits;
    }
    // Up to six digits of a second, kept to the millisecond.
    bool fraction(int& ms) {
        int digits = 0;
        ms = 0;
        for (; digits < 6 && p_ != end_ && *p_ >= '0' && *p_ <= '9'; ++digits, ++p_)
            if (digits < 3)
                ms = ms * 10 + (*p_ - '0');
        // Scales short fractions to milliseconds: .5 goes from 5 to 500. In .123456 the last three
        // digits are read but dropped, without rounding.
        for (int i = digits; i < 3; ++i)
            ms *= 10;
        return digits > 0;
    }
    QDateTime make(int y, int mo, int d, int h, int mi, int s, int ms) const {
        // Leftover characters refuse the whole text, so a valid beginning is not enough.
        if (p_ != end_)
            return {};
        const QDate date(y, mo, d);
        const QTime time(h, mi, s, ms);
        if (!date.isValid() || !time.isValid())
            return {};
        // With UTC the fields stay as written; in a local zone, an hour skipped by daylight saving
        // could not be kept.
        return QDateTime(date, time, Qt::UTC);
    }

    const char* p_;
    const char* end_;
};

} // namespace

// Tries fixed positions first and falls back on DateTimeReader for other shapes. The text needs no
// terminator, and an invalid result means it could not be read.
QDateTime parseDateTime(const char* text, std::size_t length) {
    // What date and timestamp(0) columns print, read straight.
    if (length == 10 || length == 19) {
        const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
        const auto two = [&](std::size_t i) { return (text[i] - '0') * 10 + (text[i + 1] - '0'); };
        // The length test above makes these fixed indices valid. "17/12/2026" is also 10
        // characters long but has no '-' at 4, so it goes on to the reader.
        bool plain = text[4] == '-' && text[7] == '-';
        for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
            plain = plain && digit(i);
        if (plain && length == 19) {
            plain = text[10] == ' ' && text[13] == ':' && text[16] == ':';
            for (std::size_t i : {11, 12, 14, 15, 17, 18})
                plain = plain && digit(i);
        }
        if (plain) {
            // For 2026 this is 20 * 100 + 26.
            const QDate date(two(0) * 100 + two(2), two(5), two(8));
            const QTime time = length == 19 ? QTime(two(11), two(14), two(17)) : QTime(0, 0);
            // The shape is right but the day or time does not exist, such as 2026-02-30; the
            // reader would refuse it too.
            if (!date.isValid() || !time.isValid())
                return {};
            return QDateTime(date, time, Qt::UTC);
        }
    }
    const char* begin = text;
    const char* end = text + length;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (begin != end && blank(*begin))
        ++begin;
    while (end != begin && blank(end[-1]))
        --end;
    if (const QDateTime iso = DateTimeReader(begin, end).iso(); iso.isValid())
        return iso;
    // A fresh reader, because the first attempt may have moved past some digits.
    return DateTimeReader(begin, end).local();
}

QDateTime parseDateTime(QStringView text) {
    // Every form we read is short and plain ASCII.
    text = text.trimmed();
    char buffer[40];
    // Exactly 40 characters still fit, as the length is passed on and no terminator is stored.
    if (text.size() > static_cast<qsizetype>(sizeof buffer))
        return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Spaces outside ASCII, such as a no-break space, are let through and become plain blanks
        // below.
        if (c.unicode() >= 128 && !c.isSpace())
            return {};
        buffer[i] = c.isSpace() ? ' ' : static_cast<char>(c.unicode());
    }
    return parseDateTime(buffer, static_cast<std::size_t>(text.size()));
}

QDateTime localNow() {
    // One reading of the clock gives both date and time, so they cannot fall on either side of
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), now.time(), Qt::UTC);
}

} // namespace db
