#pragma once

#include "Value.h"

namespace db {

// What a column can hold, as the server describes it: the digits of a
// numeric(p, s), the characters of a varchar(n) or char(n) and the digits of
// a second of a timestamp(p); 0 (-1 for the second) where the type sets no
// limit (plain numeric, text, an expression's result).
struct FieldLimits {
    int precision = 0;     // digits in all
    int scale = 0;         // of them, after the point
    int length = 0;        // characters
    bool padded = false;   // a char(n): shorter texts are filled with spaces
    int timeDecimals = -1; // digits of a second a timestamp keeps
    // Digits before the point.
    int integerDigits() const { return precision - scale; }
    friend bool operator==(const FieldLimits&, const FieldLimits&) = default;
};

// The limits of a result column of this type and type modifier.
FieldLimits limitsOf(unsigned typeOid, int typeModifier);

// Whether the value fits: a number with no more whole digits and no more
// decimals (beyond trailing zeros) than the column takes, a text with no more
// characters. A null always fits.
bool fits(const FieldLimits& limits, const Value& value);

// The value as the column stores it: a number rounded to the column's
// decimals, a date-time to its fraction of a second, a text without the
// spaces beyond its length (and a char(n) filled up to it). A value that does
// not fit otherwise comes back as it was, for the server to refuse.
Value stored(const FieldLimits& limits, const Value& value);

// Characters as the server counts them: a character outside the basic plane
// (an emoji) is one.
qsizetype characterCount(QStringView text);

} // namespace db
