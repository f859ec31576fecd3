#include "Money.h"

namespace db {

Decimal roundMoney(const Decimal& amount) {
    // Two decimals whatever came in, as the server's round(7, 2) is 7.00.
    return amount.roundHalfAwayFromZero(2) + Decimal::fromUnscaled(0, 2);
}

Decimal moneyQuotient(const Decimal& amount, const Decimal& divisor) {
    return Decimal::quotient(amount, divisor, 2);
}

Decimal moneyAtRate(const Decimal& amount, const Decimal& percent) {
    return moneyQuotient(amount * percent, Decimal(100));
}

} // namespace db
