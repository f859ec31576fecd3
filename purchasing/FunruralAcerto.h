#pragma once

#include <QString>

namespace acerto {

// The SQL common table expressions that give each lot of an order its share
// of the Funrural its settlements hold: funrural_lote (id_lote_abate,
// funrural). The settlement statements and the lots tab take the settled
// Funrural from here, so that they say the same for the same lot. `ordem` is
// the SQL expression of the order's key (a parameter), never outside text.
QString FunruralAcertadoPorLote(const QString& ordem);

// After FunruralAcertadoPorLote's expressions: adiantamento_acertado
// (id_lote_abate, adiantamento), each lot's share of its settlements'
// advances, and adiantamento_lote (id_lote_abate, adiantamento, a_descontar)
// for the lots the SQL `lotes` lists (a derived table of id_lote_abate): the
// settled share, or for a lot no settlement holds its share of what the order
// still has to deduct (a_descontar 1). What a statement deducts.
QString AdiantamentoPorLote(const QString& lotes);

} // namespace acerto
