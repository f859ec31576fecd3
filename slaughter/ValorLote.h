#pragma once

#include "platform/db/Decimal.h"

#include <QString>

// The money of a slaughter lot's price rows, worked out one way for every
// screen and document that shows it (the lots tab, the settlement statements,
// the packing lists): a row's value is its net weight at its unit price, per
// arroba (over 15) or per kilogram, to the cent; its Funrural is that value at
// the rate, to the cent; a lot's or a line's figure is the sum of its rows'.
// The SQL forms take SQL expressions (aliases, parameters), never outside text.
namespace slaughter {

// A price row's value: `linha` is the alias of its vorta_pec.lote_abate_preco
// row, `divisor` the SQL of the purchase unit's divisor (15 or 1).
QString sqlValorLinha(const QString& linha, const QString& divisor);
// The Funrural of a row value (the SQL of sqlValorLinha or a column holding
// it) at a rate in percent.
QString sqlFunruralLinha(const QString& valor, const QString& aliquota);
db::Decimal valorLinha(const db::Decimal& pesoLiquido, const db::Decimal& unitario, bool arroba);
db::Decimal funruralLinha(const db::Decimal& valor, const db::Decimal& aliquota);

} // namespace slaughter
