#pragma once

#include <QString>

namespace acerto {

// The SQL common table expressions that give each lot of an order its share
// of the Funrural its settlements hold: funrural_lote (id_lote_abate,
// funrural). The settlement statements and the lots tab take the settled
// Funrural from here, so that they say the same for the same lot. `ordem` is
// the SQL expression of the order's key (a parameter), never outside text.
QString FunruralAcertadoPorLote(const QString& ordem);

} // namespace acerto
