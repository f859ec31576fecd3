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
    case pg::BpcharOid:
        limits.length = m;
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

} // namespace db
