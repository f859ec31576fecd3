#pragma once

#include "Decimal.h"

namespace db {

// Money is kept to the cent and rounded one way wherever it is worked out, in
// the code and in the SQL: as the server's round(numeric, 2), a half away from
// zero, to two decimals always. A total is the sum of amounts already rounded
// so, never rounded once more, so that a printed total is the sum of its
// printed lines.
Decimal roundMoney(const Decimal& amount);
// An amount over a divisor (a value per arroba over 15), to the cent the same
// way, from the exact quotient.
Decimal moneyQuotient(const Decimal& amount, const Decimal& divisor);
// An amount's share at a rate in percent, to the cent.
Decimal moneyAtRate(const Decimal& amount, const Decimal& percent);

} // namespace db
