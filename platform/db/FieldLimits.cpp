#include "FieldLimits.h"

#include "PgTypes.h"

#include <algorithm>
#include <exception>

namespace db {

namespace {

// The type modifier counts the header of a variable-length value.
constexpr int VarHeader = 4;

} // namespace

FieldLimits limitsOf(unsigned typeOid, int typeModifier) {
    FieldLimits limits;
    // A timestamp's modifier is its precision itself, 0 included.
    if (typeOid == pg::TimestampOid || typeOid == pg::TimestampTzOid) {
        limits.timeDecimals = typeModifier;
        return limits;
    }
    if (typeModifier < VarHeader)
        return limits;
    const int m = typeModifier - VarHeader;
    switch (typeOid) {
    case pg::NumericOid:
        limits.precision = (m >> 16) & 0xffff;
        // The scale is an 11-bit signed number; a negative one rounds to tens.
        limits.scale = ((m & 0x7ff) ^ 1024) - 1024;
        break;
    case pg::VarcharOid:
        limits.length = m;
        break;
    case pg::BpcharOid:
        limits.length = m;
        limits.padded = true;
        break;
    default:
        break;
    }
    return limits;
}

qsizetype characterCount(QStringView text) {
    qsizetype n = 0;
    for (const QChar c : text)
        if (!c.isLowSurrogate())
            ++n;
    return n;
}

bool fits(const FieldLimits& limits, const Value& value) {
    if (value.isNull())
        return true;
    if (limits.length > 0 && value.type() == DataType::Text)
        return characterCount(value.asText()) <= limits.length;
    if (limits.precision <= 0 || value.type() == DataType::DateTime || value.type() == DataType::Blob)
        return true;
    Decimal number;
    try {
        number = value.asDecimal();
    } catch (const std::exception&) {
        return true; // not a number at all: the field's conversion says so
    }
    // Counted on the plain digits: "-00123.4500" has 3 whole digits and 2 decimals.
    QString digits = number.toString();
    if (digits.startsWith(u'-'))
        digits.remove(0, 1);
    const qsizetype point = digits.indexOf(u'.');
    QStringView whole = QStringView(digits).left(point < 0 ? digits.size() : point);
    QStringView fraction = point < 0 ? QStringView() : QStringView(digits).mid(point + 1);
    while (!whole.isEmpty() && whole.front() == u'0')
        whole = whole.mid(1);
    while (!fraction.isEmpty() && fraction.back() == u'0')
        fraction.chop(1);
    const int decimals = std::max(limits.scale, 0);
    return fraction.size() <= decimals && whole.size() <= std::max(limits.integerDigits(), 0);
}

namespace {

// Rounded to the digits of a second as the server rounds: half away from
// the server's epoch, 2000-01-01.
QDateTime storedTime(int decimals, const QDateTime& time) {
    if (decimals < 0 || decimals >= 3 || !time.isValid())
        return time; // a date-time here keeps milliseconds only
    int unit = 1;
    for (int i = decimals; i < 3; ++i)
        unit *= 10;
    const int rest = time.time().msec() % unit;
    if (rest == 0)
        return time;
    const bool before = time.date() < QDate(2000, 1, 1);
    const bool up = 2 * rest > unit || (2 * rest == unit && !before);
    return time.addMSecs(up ? unit - rest : -rest);
}

QString storedText(const FieldLimits& limits, QString text) {
    if (limits.length <= 0)
        return text;
    qsizetype count = characterCount(text);
    // Spaces beyond the length are cut, anything else is the server's refusal.
    while (count > limits.length && text.endsWith(u' ')) {
        text.chop(1);
        --count;
    }
    if (limits.padded && count < limits.length)
        text += QString(limits.length - count, u' ');
    return text;
}

} // namespace

Value stored(const FieldLimits& limits, const Value& value) {
    switch (value.type()) {
    case DataType::Decimal:
        if (limits.precision > 0 && limits.scale >= 0 && value.asDecimal().scale() > limits.scale) {
            // Trailing zeros are no digits the column loses: kept as typed.
            const Decimal rounded = value.asDecimal().roundHalfAwayFromZero(limits.scale);
            return rounded == value.asDecimal() ? value : Value(rounded);
        }
        return value;
    case DataType::DateTime:
        return Value(storedTime(limits.timeDecimals, value.asDateTime()));
    case DataType::Text:
        return Value(storedText(limits, value.asText()));
    default:
        return value;
    }
}

} // namespace db
