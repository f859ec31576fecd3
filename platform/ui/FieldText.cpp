/*
 * Turns field values into text and typed text back into values. Display text goes through the
 * field's format, while edit text stays plain so that parseNumber can read it again. On the way
 * in, setFieldText parses, checks the result against the column through requireFits and stores
 * last, so a refused text leaves the field as it was. The parsers report unreadable input through
 * notA, with the text as it was typed.
 */
#include "FieldText.h"

#include "FieldFit.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"

#include <QRegularExpression>
#include <algorithm>

namespace ui {

namespace {

[[noreturn]] void notA(db::Conversion kind, const QString& text) {
    throw db::conversionError(kind, text.toStdString());
}

bool isNumeric(db::DataType type) {
    return type == db::DataType::Integer || type == db::DataType::Decimal || type == db::DataType::Float;
}

} // namespace

QString plainNumber(const db::Decimal& value) {
    return db::formatNumber(QString(), value);
}

db::Value parseNumber(const QString& text) {
    QString t = text.trimmed();
    t.remove(u' ');
    if (t.isEmpty())
        return {};
    const qsizetype commas = t.count(u','), points = t.count(u'.');
    // Stays a null character when no separator is decimal, as in "1.234.567", which loses both
    // points and gives 1234567. With both kinds present the later one is decimal, so "1.234,56"
    // gives 1234.56. A lone separator is decimal too: "1.234" is not read as 1234.
    QChar decimal;
    if (commas > 0 && points > 0)
        decimal = t.lastIndexOf(u',') > t.lastIndexOf(u'.') ? u',' : u'.';
    else if (commas == 1)
        decimal = u',';
    else if (points == 1)
        decimal = u'.';
    // The other separator, or one that repeats, only groups thousands.
    QString digits;
    for (const QChar c : t) {
        if (c == u',' || c == u'.') {
            if (c == decimal)
                digits += u'.';
        } else {
            digits += c;
        }
    }
    // Two points remain when the decimal separator itself repeats: "1.234,5,6" becomes "1234.5.6".
    // Exponents such as "1e5" are refused here, before the decimal parser sees them.
    if (digits.count(u'.') > 1 || digits.contains(u'e', Qt::CaseInsensitive))
        notA(db::Conversion::Number, text);
    try {
        return db::Value(db::Decimal::parse(digits));
    } catch (const db::ConversionError&) {
        notA(db::Conversion::Number, text);
    }
}

QDate parseDate(const QString& text) {
    // A time of day in the text is read but dropped; only the date part is returned.
    const QDateTime d = db::parseDateTime(text.trimmed());
    if (!d.isValid())
        notA(db::Conversion::Date, text);
    return d.date();
}

QString dateMask() {
    return QStringLiteral("99/99/9999;_");
}

QDate parseMaskedDate(const QString& text) {
    // The mask's slashes are there even in an untouched edit, so emptiness is judged by digits:
    // "//" gives a null date, not an error.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return {};
    static const QRegularExpression complete(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    // A partly filled date such as "17/1/2026" stops here and does not reach parseDate.
    if (!complete.match(text).hasMatch())
        notA(db::Conversion::Date, text);
    return parseDate(text);
}

QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(db::formatSettings().shortDateFormat) : QString();
}

QString valueText(const db::Value& value) {
    return isNumeric(value.type()) ? plainNumber(value.asDecimal()) : value.asText();
}

QString fieldDisplayText(db::Field& field) {
    if (field.isNull())
        return {};
    const QString& format = field.options().displayFormat;
    if (isNumeric(field.dataType()))
        return field.dataType() == db::DataType::Float ? db::formatNumber(format, field.asFloat())
                                                       : db::formatNumber(format, field.asDecimal());
    if (field.dataType() == db::DataType::DateTime && !format.isEmpty())
        return db::formatDateTime(format, field.asDateTime());
    return field.asText();
}

QString fieldEditText(db::Field& field) {
    if (field.isNull())
        return {};
    // The display format is left out on purpose: a grouped "1.234" put into an edit would be read
    // back by parseNumber as a decimal.
    if (isNumeric(field.dataType()))
        return plainNumber(field.asDecimal());
    return field.asText();
}

void setFieldText(db::Field& field, const QString& text) {
    if (!isNumeric(field.dataType())) {
        requireFits(field, db::Value(text), text);
        field.setText(text);
        return;
    }
    const db::Value number = typedNumber(field, text);
    // The round trip through a whole number exposes a fraction: "12,5" no longer equals itself and
    // is refused. Null, which an empty text gives, skips the comparison.
    if (field.dataType() == db::DataType::Integer && !number.isNull() &&
        number.asDecimal() != db::Decimal(number.asDecimal().toInt64()))
        notA(db::Conversion::Integer, text);
    requireFits(field, number, text);
    field.setValue(number);
}

} // namespace ui
