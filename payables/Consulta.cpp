#include "Consulta.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"

namespace payables {

bool emEdicao(const db::Query& q) {
    return q.isEditing();
}

bool vazio(const db::Field& f) {
    return f.isNull() || f.asText().trimmed().isEmpty();
}

void falha(const QString& texto, ui::MsgType tipo) {
    ui::recusa(texto, tipo);
}

std::unique_ptr<db::Query> consulta(const QString& sql) {
    auto q = std::make_unique<db::Query>();
    q->sql().setText(sql);
    return q;
}

} // namespace payables
