#include "PgTypes.h"

#include "Error.h"

#include <libpq-fe.h>

#include <QtEndian>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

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

namespace {

#if defined(__SSE2__)
// Eight bytes from in widened to out; false when one is not ASCII.
bool widenEight(char16_t* out, const char* in) {
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in));
    if (_mm_movemask_epi8(bytes) != 0)
        return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
    return true;
}
#endif

// Widens ASCII to UTF-16, sixteen bytes at a time where it can; false at a
// byte that is not ASCII. Reads no byte past the text.
bool widenAscii(char16_t* out, const char* in, int length) {
    int i = 0;
#if defined(__SSE2__)
    if (length >= 8) {
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= length; i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            if (_mm_movemask_epi8(bytes) != 0)
                return false;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
        }
        if (i + 8 <= length) {
            if (!widenEight(out + i, in + i))
                return false;
            i += 8;
        }
        // The last few again with the ones before them.
        return i == length || widenEight(out + length - 8, in + length - 8);
    }
#endif
    for (; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(in[i]);
        if (byte >= 0x80)
            return false;
        out[i] = byte;
    }
    return true;
}

} // namespace

QString textFromServer(const char* text, int length) {
    // Most texts are plain ASCII, widened without decoding; anything else
    // (and an empty text, which stays empty, not null) is decoded.
    if (length > 0) {
        QString s(length, Qt::Uninitialized);
        if (widenAscii(reinterpret_cast<char16_t*>(s.data()), text, length))
            return s;
    }
    return QString::fromUtf8(text, length);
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
    return Value(textFromServer(text, length));
}

namespace {

template <typename T> T big(const char* data) {
    return qFromBigEndian<T>(data);
}

constexpr std::int64_t DayMicroseconds = 86400000000;
// The day the server counts its dates and timestamps from, 2000-01-01.
constexpr qint64 ServerEpochJulianDay = 2451545;

// The text reader takes years of four digits and no era: a day outside them
// (or an infinity) reads as invalid either way. By day number: asking a date
// its year costs more than the rest.
constexpr qint64 FirstJulianDay = 1721426;     // 0001-01-01
constexpr qint64 LastJulianDay = 5373484;      // 9999-12-31
constexpr qint64 UnixEpochJulianDay = 2440588; // 1970-01-01
QDateTime serverDay(std::int64_t days, std::int64_t microseconds) {
    const qint64 day = ServerEpochJulianDay + days;
    if (day < FirstJulianDay || day > LastJulianDay)
        return {};
    // The same date-time as from its date and time, in fewer steps.
    return QDateTime::fromMSecsSinceEpoch((day - UnixEpochJulianDay) * 86400000 + microseconds / 1000,
                                          Qt::UTC);
}

char* fourDigits(char* out, int digit) {
    out[0] = static_cast<char>('0' + digit / 1000);
    out[1] = static_cast<char>('0' + digit / 100 % 10);
    out[2] = static_cast<char>('0' + digit / 10 % 10);
    out[3] = static_cast<char>('0' + digit % 10);
    return out + 4;
}

// A numeric's binary form: a header of the digits' count, the weight of the
// first, the sign and the digits shown after the point, then the digits in
// base 10,000.
struct Numeric {
    int count;
    int weight;
    unsigned sign;
    int scale;
    const char* digits;
    static std::optional<Numeric> read(const char* data, int length) {
        if (length < 8)
            return std::nullopt;
        const Numeric n{big<std::uint16_t>(data), big<std::int16_t>(data + 2), big<std::uint16_t>(data + 4),
                        big<std::uint16_t>(data + 6), data + 8};
        if (length < 8 + 2 * n.count)
            return std::nullopt;
        return n;
    }
    // The i-th group; 0 outside the stored ones.
    int digit(int i) const { return i >= 0 && i < count ? big<std::uint16_t>(digits + 2 * i) : 0; }
};

} // namespace

Wire binaryWire(unsigned oid) {
    switch (oid) {
    case BoolOid:
        return Wire::Bool;
    case Int2Oid:
        return Wire::Int2;
    case Int4Oid:
        return Wire::Int4;
    case Int8Oid:
        return Wire::Int8;
    case OidOid:
        return Wire::Oid;
    case Float8Oid:
        return Wire::Float8;
    case NumericOid:
        return Wire::Numeric;
    case DateOid:
        return Wire::Date;
    case TimestampOid:
        return Wire::Timestamp;
    case TextOid:
    case VarcharOid:
    case BpcharOid:
    case NameOid:
        return Wire::Chars;
    case ByteaOid:
        return Wire::Bytea;
    default:
        return Wire::Text;
    }
}

QDateTime binaryDateTime(Wire wire, const char* data) {
    if (wire == Wire::Date)
        return serverDay(big<std::int32_t>(data), 0);
    const std::int64_t t = big<std::int64_t>(data);
    std::int64_t days = t / DayMicroseconds;
    std::int64_t rest = t % DayMicroseconds;
    if (rest < 0) {
        rest += DayMicroseconds;
        --days;
    }
    return serverDay(days, rest);
}

NumericText::NumericText(const char* data, int length) {
    const std::optional<Numeric> n = Numeric::read(data, length);
    if (!n)
        throw ConversionError("invalid numeric value");
    const int weight = n->weight;
    const int scale = n->scale;
    const unsigned sign = n->sign;
    const auto special = [this](const char* text) {
        size_ = std::strlen(text);
        std::memcpy(small_, text, size_ + 1);
    };
    if (sign == 0xC000 || sign == 0xD000 || sign == 0xF000) {
        special(sign == 0xC000 ? "NaN" : sign == 0xD000 ? "Infinity" : "-Infinity");
        return;
    }
    // Sign, whole groups, point, the fraction rounded up to whole groups, NUL.
    const std::size_t most = 1 + 4 * static_cast<std::size_t>(std::max(weight, 0) + 1) + 1 +
                             static_cast<std::size_t>(scale) + 4 + 1;
    char* out = small_;
    if (most > sizeof small_) {
        large_.resize(most);
        out = large_.data();
    }
    char* p = out;
    if (sign == 0x4000)
        *p++ = '-';
    if (weight < 0) {
        *p++ = '0';
    } else {
        // The first group without its leading zeros.
        char first[4];
        fourDigits(first, n->digit(0));
        int skip = 0;
        while (skip < 3 && first[skip] == '0')
            ++skip;
        for (int i = skip; i < 4; ++i)
            *p++ = first[i];
        for (int d = 1; d <= weight; ++d)
            p = fourDigits(p, n->digit(d));
    }
    if (scale > 0) {
        *p++ = '.';
        char* fraction = p;
        for (int shown = 0, d = weight + 1; shown < scale; shown += 4, ++d)
            p = fourDigits(p, n->digit(d));
        p = fraction + scale;
    }
    *p = '\0';
    size_ = static_cast<std::size_t>(p - out);
}

namespace {

// Groups from the first whole one to the last one the scale reaches, as
// one integer of the scale's digits (the fraction's last group cut to it).
template <typename Int> Int numericDigits(const Numeric& n, int fractionGroups) {
    Int v = 0;
    for (int w = std::max(n.weight, 0); w >= -fractionGroups; --w)
        v = v * 10000 + static_cast<Int>(n.digit(n.weight - w));
    switch (4 * fractionGroups - n.scale) {
    case 0:
        return v;
    case 1:
        return v / 10;
    case 2:
        return v / 100;
    default:
        return v / 1000;
    }
}

// Whatever a decimal's integer cannot hold directly (a NaN, an infinity,
// more digits than a decimal keeps) goes by its text, and fails there.
[[gnu::noinline]] Decimal decimalByText(const char* data, int length) {
    const NumericText text(data, length);
    return Decimal::parse(text.data(), text.size());
}

} // namespace

Decimal binaryDecimal(const char* data, int length) {
    if (const std::optional<Numeric> n = Numeric::read(data, length)) {
        const int fractionGroups = (n->scale + 3) / 4;
        const int groups = std::max(n->weight, 0) + 1 + fractionGroups;
        // Within a decimal's digits, read directly; an amount's few groups
        // fit in 64 bits.
        if ((n->sign == 0x0000 || n->sign == 0x4000) && 4 * groups <= Decimal::MaxDigits) {
            const Decimal::Int v = groups <= 4
                                       ? Decimal::Int(numericDigits<std::uint64_t>(*n, fractionGroups))
                                       : numericDigits<Decimal::Int>(*n, fractionGroups);
            return Decimal::fromUnscaled(n->sign == 0x4000 ? -v : v, n->scale);
        }
    }
    return decimalByText(data, length);
}

Value valueFromBinary(Wire wire, const char* data, int length) {
    if (isInteger(wire))
        return Value(binaryInteger(wire, data));
    switch (wire) {
    case Wire::Float8:
        return Value(binaryFloat(data));
    case Wire::Numeric:
        return Value(binaryDecimal(data, length));
    case Wire::Date:
    case Wire::Timestamp:
        return Value(binaryDateTime(wire, data));
    case Wire::Bytea:
        return Value(QByteArray(data, length));
    default:
        break;
    }
    return Value(textFromServer(data, length));
}

} // namespace db::pg
