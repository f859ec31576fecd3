#pragma once

#include "platform/db/Value.h"

#include <QDate>
#include <QString>

namespace db {
class Field;
}

// How the data-aware controls write a field's value as text and read back
// what the user typed, in the workstation's settings (db::formatSettings).
namespace ui {

// A number without a display format: no grouping, no trailing zeros ("1234,5").
QString plainNumber(const db::Decimal& value);
// What the user typed as a number: "1.234,56", "1234,56" and "1234.56" all
// read as 1234.56 (a separator that appears once is the decimal one). Empty is
// null. Throws db::ConversionError on anything else.
db::Value parseNumber(const QString& text);
// A date typed as the screens show it ("17/12/2026"). Throws
// db::ConversionError on anything else, the empty text included.
QDate parseDate(const QString& text);
// A date in the short date format; empty when invalid.
QString dateText(const QDate& date);
// Date edits type through the mask "##/##/####": digits type over their
// places, the separators stay.
QString dateMask();
// A date typed through that mask: null when no digit was typed; throws
// db::ConversionError when it is incomplete or no date.
QDate parseMaskedDate(const QString& text);
// A value in the plain notation of its kind (lists of lookups).
QString valueText(const db::Value& value);

// The field's value as shown: through its display format when it has one.
QString fieldDisplayText(db::Field& field);
// The field's value as edited: numbers plain, in the workstation's notation.
QString fieldEditText(db::Field& field);
// Stores a text typed in the workstation's notation into the field.
void setFieldText(db::Field& field, const QString& text);

} // namespace ui
