#include "Money.h"

namespace db {

Decimal roundMoney(const Decimal& amount) {
    return amount.roundHalfAwayFromZero(2);
}

Decimal moneyQuotient(const Decimal& amount, const Decimal& divisor) {
    return Decimal::quotient(amount, divisor, 2);
}

Decimal moneyAtRate(const Decimal& amount, const Decimal& percent) {
    return moneyQuotient(amount * percent, Decimal(100));
}

} // namespace db
