/*
 * Turns query rows into JSON objects. linhas walks the cursor and calls linha for each row, which
 * asks valor for each field's value by data type. The ordered JSON type keeps members in the order
 * they are added, hence in column order.
 */
#include "DataSetJson.h"

#include "platform/db/Query.h"

namespace dataset_json {

namespace {

nlohmann::ordered_json numero(const db::Decimal& d) {
    // A decimal equal to its own rounding goes out as an integer: 12.00 becomes 12, while 12.50
    // differs from its rounded 12 and becomes 12.5.
    if (d.roundHalfEven(0) == d)
        return d.toInt64();
    return d.toDouble();
}

nlohmann::ordered_json valor(db::Field& f) {
    const bool nulo = f.isNull();
    switch (f.dataType()) {
    case db::DataType::Text:
        return nulo ? std::string() : f.asText().toStdString();
    case db::DataType::Integer:
        return nulo ? 0 : f.asInteger();
    case db::DataType::Float:
        return nulo ? 0.0 : f.asFloat();
    case db::DataType::Decimal:
        return nulo ? nlohmann::ordered_json() : numero(f.asDecimal());
    case db::DataType::DateTime:
        return nulo ? nlohmann::ordered_json()
                    : nlohmann::ordered_json(
                          f.asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
    case db::DataType::Blob: {
        auto bytes = nlohmann::ordered_json::array();
        // The cast keeps bytes in 0 to 255; where char is signed, 0xFF would otherwise come out as
        // -1. A null blob gives an empty array.
        if (!nulo)
            for (const char c : f.asBlob())
                bytes.push_back(static_cast<unsigned char>(c));
        return bytes;
    }
    case db::DataType::Boolean:
        return nulo ? nlohmann::ordered_json() : nlohmann::ordered_json(f.value().asBoolean());
    case db::DataType::Null:
        break;
    }
    return nullptr;
}

} // namespace

nlohmann::ordered_json linha(db::Query& query) {
    nlohmann::ordered_json obj = nlohmann::ordered_json::object();
    for (int i = 0; i < query.fieldCount(); ++i) {
        db::Field& f = query.fieldAt(i);
        // Names that differ only in case share one member, and the later column's value stays.
        obj[f.name().toLower().toStdString()] = valor(f);
    }
    return obj;
}

nlohmann::ordered_json linhas(db::Query& query) {
    if (query.isEmpty())
        return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    nlohmann::ordered_json lista = nlohmann::ordered_json::array();
    // Moves the caller's cursor and leaves it past the last row.
    for (query.first(); !query.eof(); query.next())
        lista.push_back(linha(query));
    return lista;
}

} // namespace dataset_json
