#pragma once

#include "Value.h"

#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <string>

namespace db::pg {

// Type oids of the built-in types we read and bind.
inline constexpr unsigned UnknownOid = 0;
inline constexpr unsigned BoolOid = 16;
inline constexpr unsigned ByteaOid = 17;
inline constexpr unsigned NameOid = 19;
inline constexpr unsigned Int8Oid = 20;
inline constexpr unsigned Int2Oid = 21;
inline constexpr unsigned Int4Oid = 23;
inline constexpr unsigned TextOid = 25;
inline constexpr unsigned OidOid = 26;
inline constexpr unsigned Float4Oid = 700;
inline constexpr unsigned Float8Oid = 701;
inline constexpr unsigned BpcharOid = 1042;
inline constexpr unsigned VarcharOid = 1043;
inline constexpr unsigned DateOid = 1082;
inline constexpr unsigned TimestampOid = 1114;
inline constexpr unsigned TimestampTzOid = 1184;
inline constexpr unsigned NumericOid = 1700;

DataType dataTypeOf(unsigned oid);
// A text as the server sends it, in UTF-8.
QString textFromServer(const char* text, int length);
// A value as the server printed it in text format.
Value valueFromText(DataType type, const char* text, int length);

// How a column's values arrive: as the server prints them, or in the binary
// form of one of the types we read that way. Each binary read gives what
// reading the same value's text would.
enum class Wire : std::uint8_t {
    Text,
    Bool,
    Int2,
    Int4,
    Int8,
    Oid,
    Float8,
    Numeric,
    Date,
    Timestamp,
    Chars,
    Bytea
};
// The binary form a column of the type is read in; Text when it is only read
// as text (a time zone's timestamp prints in the session's zone, a real
// prints fewer digits than its double holds, the rest are rare).
Wire binaryWire(unsigned oid);
Value valueFromBinary(Wire wire, const char* data, int length);

// The readers of every cell of a list, inline.
[[gnu::always_inline]] inline bool isInteger(Wire wire) {
    return wire == Wire::Bool || wire == Wire::Int2 || wire == Wire::Int4 || wire == Wire::Int8 ||
           wire == Wire::Oid;
}
// For an integer wire (a boolean reads as 1 or 0).
[[gnu::always_inline]] inline std::int64_t binaryInteger(Wire wire, const char* data) {
    switch (wire) {
    case Wire::Bool:
        return *data != 0 ? 1 : 0;
    case Wire::Int2:
        return qFromBigEndian<std::int16_t>(data);
    case Wire::Int4:
        return qFromBigEndian<std::int32_t>(data);
    case Wire::Oid:
        return qFromBigEndian<std::uint32_t>(data);
    default:
        return qFromBigEndian<std::int64_t>(data);
    }
}
inline double binaryFloat(const char* data) {
    const std::uint64_t bits = qFromBigEndian<std::uint64_t>(data);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
// A numeric's binary form as Decimal::parse reads its text.
Decimal binaryDecimal(const char* data, int length);
// For a date or timestamp wire.
QDateTime binaryDateTime(Wire wire, const char* data);

// A numeric's binary form as the server prints it: "-12.50", "0.000", "NaN"
// (ended by a NUL).
class NumericText {
public:
    NumericText(const char* data, int length);
    const char* data() const { return large_.empty() ? small_ : large_.data(); }
    std::size_t size() const { return size_; }

private:
    char small_[64];
    std::string large_;
    std::size_t size_ = 0;
};

} // namespace db::pg
