/*
 * Tests fields for blank content and builds queries that carry their SQL text, owned by the
 * caller.
 */
#include "Consulta.h"

#include "platform/db/Query.h"

namespace payables {

bool vazio(const db::Field& f) {
    return f.isNull() || f.asText().trimmed().isEmpty();
}

std::unique_ptr<db::Query> consulta(const QString& sql) {
    auto q = std::make_unique<db::Query>();
    q->sql().setText(sql);
    return q;
}

} // namespace payables
