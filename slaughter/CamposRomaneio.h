#pragma once

#include "platform/db/Format.h"
#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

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

// A text in at most `largura` columns, so that it never runs into the next
// field: whole when it fits, else cut after the last word that fits, with the
// next word abbreviated ("Vaca Gor.") where there is room for two of its
// letters and the point (a number is never abbreviated); a first word longer
// than the room is abbreviated itself.
QString cabeTexto(const QString& texto, int largura);

// A text broken at words into lines of at most `largura` columns, at most
// `linhas` of them; the last one takes what is left as cabeTexto does.
QStringList quebraTexto(const QString& texto, int largura, int linhas);

} // namespace slaughter
