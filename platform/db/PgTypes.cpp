#include "PgTypes.h"

#include "Error.h"

#include <libpq-fe.h>

#include <charconv>

namespace db::pg {

DataType dataTypeOf(unsigned oid) {
    switch (oid) {
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case OidOid:
    case BoolOid:
        return DataType::Integer;
    case NumericOid:
        return DataType::Decimal;
    case Float4Oid:
    case Float8Oid:
        return DataType::Float;
    case DateOid:
    case TimestampOid:
    case TimestampTzOid:
        return DataType::DateTime;
    case ByteaOid:
        return DataType::Blob;
    default:
        return DataType::Text;
    }
}

Value valueFromText(DataType type, const char* text, int length) {
    const auto size = static_cast<std::size_t>(length);
    switch (type) {
    case DataType::Null:
        return {};
    case DataType::Integer: {
        if (length == 1 && (*text == 't' || *text == 'f')) // booleans
            return Value(std::int64_t(*text == 't' ? 1 : 0));
        std::int64_t v = 0;
        const auto r = std::from_chars(text, text + size, v);
        if (r.ec != std::errc())
            throw conversionError(Conversion::Integer, std::string(text, size));
        return Value(v);
    }
    case DataType::Decimal:
        return Value(Decimal::parse(text, size));
    case DataType::Float:
        return Value(std::strtod(text, nullptr));
    case DataType::DateTime:
        return Value(parseDateTime(text, size));
    case DataType::Blob: {
        std::size_t n = 0;
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
        if (!raw)
            throw ConversionError("invalid bytea value");
        QByteArray bytes(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(n));
        PQfreemem(raw);
        return Value(bytes);
    }
    case DataType::Boolean:
        return Value(*text == 't');
    case DataType::Text:
        break;
    }
    return Value(QString::fromUtf8(text, length));
}

} // namespace db::pg
