#pragma once

#include "Decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <variant>

namespace db {

enum class DataType { Null, Integer, Decimal, Float, Text, DateTime, Blob, Boolean };

// The tagged value that crosses the data-access layer: a field's content, a
// parameter, a routine's result. Date-times are wall-clock times without a
// zone, as the server's timestamp columns hold them.
class Value {
public:
    Value() = default;
    Value(std::int64_t v) : v_(v) {}                   // NOLINT
    Value(int v) : v_(static_cast<std::int64_t>(v)) {} // NOLINT
    Value(const Decimal& v) : v_(v) {}                 // NOLINT
    Value(double v) : v_(v) {}                         // NOLINT
    Value(const QString& v) : v_(v) {}                 // NOLINT
    Value(const char* v) : v_(QString::fromUtf8(v)) {} // NOLINT
    Value(const QDateTime& v) : v_(v) {}               // NOLINT
    Value(const QByteArray& v) : v_(v) {}              // NOLINT
    // A Boolean is its own kind, not a number, though it reads as 1 or 0.
    Value(bool v) : v_(v) {} // NOLINT

    DataType type() const { return static_cast<DataType>(v_.index()); }
    bool isNull() const { return v_.index() == 0; }

    // Conversions in the habits of the screens: a null reads as 0, an empty
    // text or an invalid date-time; a text that is not a number throws.
    std::int64_t asInteger() const;
    Decimal asDecimal() const;
    double asFloat() const;
    QString asText() const;
    QDateTime asDateTime() const;
    QByteArray asBlob() const;
    bool asBoolean() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, std::int64_t, Decimal, double, QString, QDateTime, QByteArray, bool> v_;
};

// Date-time texts of the server ("2026-12-17 18:54:07", optional fraction and
// zone) and of the screens ("17/12/2026 18:54:07", "17/12/2026").
QDateTime parseDateTime(QStringView text);
// The same for Latin-1 text, as the server sends it.
QDateTime parseDateTime(const char* text, std::size_t length);
// The local clock as a zone-less wall-clock time, comparable with server values.
QDateTime localNow();

} // namespace db
