#include "ConsultaOrdemCompra.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

namespace ordemcompra {

std::unique_ptr<db::Query> consulta(const QString& programa, std::initializer_list<QString> linhas) {
    auto q = std::make_unique<db::Query>();
    q->sql().add(programa);
    for (const QString& l : linhas)
        q->sql().add(l);
    return q;
}

void emTransacao(db::Database& base, const std::function<void()>& trabalho) {
    const bool propria = !base.inTransaction();
    if (propria)
        base.startTransaction();
    try {
        trabalho();
        if (propria)
            base.commit();
    } catch (...) {
        if (propria && base.inTransaction())
            base.rollback();
        throw;
    }
}

void gravaJa(db::Query& q) {
    emTransacao(q.database(), [&] { q.applyUpdates(); });
    q.commitUpdates();
}

void executaEConfirma(db::Query& q) {
    db::Database& base = q.database();
    base.startTransaction();
    try {
        q.exec();
        base.commit();
    } catch (...) {
        if (base.inTransaction())
            base.rollback();
        throw;
    }
}

bool zeroOuNulo(const db::Field& campo) {
    return campo.isNull() || campo.asDecimal().isZero();
}

bool editando(const db::Query& q) {
    return q.isEditing();
}

bool vazio(const db::Field& campo) {
    return campo.isNull() || campo.asText().trimmed().isEmpty();
}

} // namespace ordemcompra
