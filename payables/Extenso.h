#pragma once

#include <QString>

namespace payables {

// An amount of money in Portuguese words, in reais and centavos
// ("mil e duzentos reais e cinquenta centavos"); negative amounts as positive.
QString Extenso(double valor);

} // namespace payables
