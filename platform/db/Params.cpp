/*
 * Keeps a statement's parameters by name and lays their values out as the parallel arrays libpq
 * reads. Values are set through the list first; BoundParams then takes a snapshot, so later
 * changes to the list do not reach it.
 */
#include "Params.h"

#include "Error.h"
#include "PgTypes.h"

#include <charconv>

namespace db {

Params::Params(const QStringList& names) {
    list_.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& n : names)
        list_.emplace_back(n);
}

// Ignores case and returns the first match, so of two equal names only the first is reached.
Param* Params::find(QStringView name) {
    for (Param& p : list_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param& Params::byName(QStringView name) {
    if (Param* p = find(name))
        return *p;
    throw Error("Parameter '" + name.toString().toStdString() + "' not found");
}

// Names missing on either side are skipped silently, and a null value overwrites too.
void Params::assignValues(const Params& from) {
    for (const Param& p : from.list_)
        if (Param* mine = find(p.name()))
            mine->setValue(p.value());
}

BoundParams::BoundParams(const Params& params) {
    const auto n = static_cast<std::size_t>(params.size());
    oids_.resize(n);
    // Sized before any pointer is taken: growing later could move the strings and leave pointers_
    // dangling.
    storage_.resize(n);
    pointers_.resize(n);
    lengths_.resize(n);
    formats_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Param& p = params[static_cast<qsizetype>(i)];
        const Value& v = p.value();
        // The state a null keeps: no type and no pointer, which libpq sends as NULL.
        oids_[i] = pg::UnknownOid;
        pointers_[i] = nullptr;
        if (p.isNull())
            continue;
        switch (v.type()) {
        case DataType::Null:
        case DataType::Text:
            storage_[i] = v.asText().toStdString();
            break;
        case DataType::Integer:
        case DataType::Boolean: // 1 or 0, as the numeric flag columns hold it
            oids_[i] = pg::Int8Oid;
            storage_[i] = std::to_string(v.asInteger());
            break;
        case DataType::Decimal:
            oids_[i] = pg::NumericOid;
            storage_[i] = v.asDecimal().toString().toStdString();
            break;
        case DataType::Float: {
            // The shortest text that reads back as the same double; the display
            // text keeps only 15 digits.
            oids_[i] = pg::Float8Oid;
            char buffer[32];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, v.asFloat()).ptr;
            storage_[i].assign(buffer, end);
            break;
        }
        case DataType::DateTime:
            oids_[i] = pg::TimestampOid;
            storage_[i] = v.asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
            break;
        case DataType::Blob: {
            oids_[i] = pg::ByteaOid;
            const QByteArray b = v.asBlob();
            storage_[i].assign(b.constData(), static_cast<std::size_t>(b.size()));
            // Format 1 is binary, so the bytes go unescaped and the length is needed, as zeros may
            // occur inside.
            formats_[i] = 1;
            lengths_[i] = static_cast<int>(b.size());
            break;
        }
        }
        // Taken only once the string is final, since assigning to it could move its buffer.
        pointers_[i] = storage_[i].c_str();
        if (formats_[i] == 0)
            lengths_[i] = static_cast<int>(storage_[i].size());
    }
}

} // namespace db
