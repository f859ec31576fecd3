#pragma once

#include "platform/db/Format.h"
#include "platform/db/Query.h"

#include <QString>

// How the text-printer layouts read a field: a missing text prints empty, a
// missing number as 0 through its picture.
namespace slaughter {

inline QString textoCampo(db::Field& f) {
    return f.isNull() ? QString() : f.asText();
}

inline QString numeroCampo(const QString& picture, db::Field& f) {
    return db::formatNumber(picture, f.isNull() ? db::Decimal(0) : f.asDecimal());
}

inline QString numeroCampo(const char* picture, db::Field& f) {
    return numeroCampo(QLatin1String(picture), f);
}

} // namespace slaughter
