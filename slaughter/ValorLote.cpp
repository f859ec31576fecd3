#include "ValorLote.h"

#include "platform/db/Money.h"

namespace slaughter {

// round(numeric, 2) is db::roundMoney's rule; the quotient is the server's
// numeric one, exact enough for the half to be the true half.
QString sqlValorLinha(const QString& linha, const QString& divisor) {
    return QStringLiteral("round(%1.peso_liquido * %1.valor_unitario / %2, 2)").arg(linha, divisor);
}

QString sqlFunruralLinha(const QString& valor, const QString& aliquota) {
    return QStringLiteral("round(%1 * %2 / 100, 2)").arg(valor, aliquota);
}

db::Decimal valorLinha(const db::Decimal& pesoLiquido, const db::Decimal& unitario, bool arroba) {
    return db::moneyQuotient(pesoLiquido * unitario, db::Decimal(arroba ? 15 : 1));
}

db::Decimal funruralLinha(const db::Decimal& valor, const db::Decimal& aliquota) {
    return db::moneyAtRate(valor, aliquota);
}

} // namespace slaughter
