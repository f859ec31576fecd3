#include "ConsultaOrdemCompra.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace ordemcompra {

std::unique_ptr<db::Query> consulta(const QString& programa, std::initializer_list<QString> linhas) {
    auto q = std::make_unique<db::Query>();
    q->sql().add(programa);
    for (const QString& l : linhas)
        q->sql().add(l);
    return q;
}

void gravaJa(db::Query& q) {
    db::Transaction transacao(q.database());
    q.applyUpdates();
    transacao.commit();
    q.commitUpdates();
}

void executaEConfirma(db::Query& q) {
    db::Transaction transacao(q.database());
    q.exec();
    transacao.commit();
}

bool zeroOuNulo(const db::Field& campo) {
    return campo.isNull() || campo.asDecimal().isZero();
}

bool vazio(const db::Field& campo) {
    return campo.isNull() || campo.asText().trimmed().isEmpty();
}

} // namespace ordemcompra
