#pragma once

#include "platform/db/Decimal.h"

#include <QString>

namespace payables {

// An amount of money in Portuguese words, in reais and centavos
// ("mil e duzentos reais e cinquenta centavos"), to the cent as money is
// rounded (db::roundMoney); negative amounts as positive.
QString Extenso(const db::Decimal& valor);

} // namespace payables
