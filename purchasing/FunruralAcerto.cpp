/*
 * Produces SQL text that splits a settlement's Funrural and advance among its lots, as chains of
 * common table expressions. Each fragment ends in a comma, so the caller writes WITH before them
 * and at least one more expression after them. The Funrural fragment must come first, because the
 * advance fragment reads its funrural_o and funrural_lt. The results to join are funrural_lote and
 * adiantamento_lote, both keyed by id_lote_abate. The arguments are pasted in unquoted: ordem must
 * be an SQL expression for one order key, and lotes something that can stand after FROM and has a
 * column id_lote_abate.
 */
#include "FunruralAcerto.h"

#include "slaughter/ValorLote.h"

namespace acerto {

// A lot's share is its price rows' Funrural at the settlement's rate, each
// row's in cents as every figure of a lot takes it, every carcass of the
// order's weight type counted whatever a statement prints; the settlement's
// lowest lot takes the rounding difference, so that the shares add up to what
// the settlement holds. None for an order free of Funrural.
QString FunruralAcertadoPorLote(const QString& ordem) {
    // The first expression fixes the order's weight type and divisor (15 when bought by '@', else
    // 1); the next ones value its price rows of that type and total them by lot. Lots without a
    // matching row get a share of 0 but can still take the difference. With 100.00 held and shares
    // of 33.33 for lot 7 and 66.66 for lot 9, the sum is 99.99, so lot 7 ends with 33.34.
    // Cancelled settlements and those without a positive Funrural give no rows, so the caller
    // should expect lots missing from funrural_lote.
    return QStringLiteral(
               "funrural_o AS (SELECT oc.id_ordem_compra_gado, coalesce(oc.funrural_livre, 0) funrural_livre,"
               "         CASE WHEN oc.peso_morto = 1 THEN 'M' ELSE 'V' END tipo_peso,"
               "         CASE WHEN vorta_pec_pkg_param_ordem_compra_gado.unidade_compra(oc.codigo_empresa) = "
               "'@'"
               " THEN 15 ELSE 1 END divisor"
               "    FROM vorta_pec.ordem_compra_gado oc WHERE oc.id_ordem_compra_gado = ") +
           ordem +
           QStringLiteral("),"
                          "funrural_lr AS (SELECT lap.id_lote_abate, ") +
           slaughter::sqlValorLinha(QStringLiteral("lap"), QStringLiteral("fo.divisor")) +
           QStringLiteral(" valor"
                          "    FROM vorta_pec.lote_abate_preco lap"
                          "    JOIN vorta_pec.lote_abate la ON la.id_lote_abate = lap.id_lote_abate"
                          "    JOIN funrural_o fo ON fo.id_ordem_compra_gado = la.id_ordem_compra_gado"
                          "   WHERE lap.tipo_peso = fo.tipo_peso),"
                          "funrural_lt AS (SELECT r.id_lote_abate, sum(r.valor) total FROM funrural_lr r"
                          " GROUP BY r.id_lote_abate),"
                          "funrural_lote AS ("
                          "  SELECT x.id_lote_abate, sum(x.parte + CASE WHEN x.id_lote_abate = x.menor"
                          " THEN x.valor_funrural - x.soma ELSE 0 END) funrural"
                          "    FROM (SELECT y.*, min(y.id_lote_abate) OVER (PARTITION BY y.id_acerto) menor,"
                          "                 sum(y.parte) OVER (PARTITION BY y.id_acerto) soma"
                          "            FROM (SELECT a.id_acerto, al.id_lote_abate, a.valor_funrural,"
                          "                         coalesce((SELECT sum(") +
           slaughter::sqlFunruralLinha(QStringLiteral("r.valor"),
                                       QStringLiteral("coalesce(a.aliquota_funrural, 0)")) +
           QStringLiteral(
               ") FROM funrural_lr r WHERE r.id_lote_abate = al.id_lote_abate), 0) parte"
               "                    FROM vorta_pec.acerto a"
               "                    JOIN funrural_o fo ON fo.id_ordem_compra_gado = a.id_ordem_compra_gado"
               "                    JOIN vorta_pec.acerto_lote al ON al.id_acerto = a.id_acerto"
               "                   WHERE coalesce(a.cancelado, 0) = 0 AND a.valor_funrural > 0"
               "                     AND fo.funrural_livre = 0) y) x"
               "   GROUP BY x.id_lote_abate),");
}

// A settlement's advance is shared among its lots as its Funrural is: by
// their value, the lowest lot taking the rounding difference. What the order
// still has to deduct (the advances marked for deduction less what its
// settlements took) goes to the chosen lots that no settlement holds, shared
// the same way.
QString AdiantamentoPorLote(const QString& lotes) {
    // Settled shares are worked out over all the lots of a settlement, so they do not depend on
    // lotes; the open balance is shared among the chosen unsettled lots only and changes with the
    // choice. Advances of 1000.00 with 400.00 already taken leave 600.00: lots worth 2000 and 1000
    // get 400.00 and 200.00. The greatest keeps the balance from going below zero. When the lots
    // have no value, nullif avoids a division by zero and the lowest lot takes everything. The
    // flag a_descontar tests the whole balance, so an unsettled lot has 1 even if its own share is
    // 0.
    return QStringLiteral(
               "adiantamento_pa AS (SELECT a.id_acerto, al.id_lote_abate, coalesce(a.valor_adiantamento, 0) "
               "valor,"
               "         min(al.id_lote_abate) OVER w menor,"
               "         round(coalesce(a.valor_adiantamento, 0) * coalesce(coalesce(lt.total, 0)"
               " / nullif(sum(coalesce(lt.total, 0)) OVER w, 0),"
               " CASE WHEN al.id_lote_abate = min(al.id_lote_abate) OVER w THEN 1 ELSE 0 END), 2) parte"
               "    FROM vorta_pec.acerto a"
               "    JOIN funrural_o fo ON fo.id_ordem_compra_gado = a.id_ordem_compra_gado"
               "    JOIN vorta_pec.acerto_lote al ON al.id_acerto = a.id_acerto"
               "    LEFT JOIN funrural_lt lt ON lt.id_lote_abate = al.id_lote_abate"
               "   WHERE coalesce(a.cancelado, 0) = 0"
               "  WINDOW w AS (PARTITION BY a.id_acerto)),"
               "adiantamento_acertado AS (SELECT p.id_lote_abate,"
               "         sum(p.parte + CASE WHEN p.id_lote_abate = p.menor THEN p.valor - p.soma ELSE 0 END)"
               " adiantamento"
               "    FROM (SELECT pa.*, sum(pa.parte) OVER (PARTITION BY pa.id_acerto) soma FROM "
               "adiantamento_pa pa) p"
               "   GROUP BY p.id_lote_abate),"
               "adiantamento_aberto AS (SELECT greatest(coalesce((SELECT sum(ad.valor)"
               " FROM vorta_pec.adiantamento_compra_gado ad WHERE ad.id_ordem_compra_gado = "
               "fo.id_ordem_compra_gado"
               " AND ad.deduz_acerto_final = 1), 0)"
               " - coalesce((SELECT sum(a.valor_adiantamento) FROM vorta_pec.acerto a"
               " WHERE a.id_ordem_compra_gado = fo.id_ordem_compra_gado AND coalesce(a.cancelado, 0) = 0), "
               "0), 0)"
               " valor FROM funrural_o fo),"
               "adiantamento_lp AS (SELECT f.id_lote_abate, ab.valor, min(f.id_lote_abate) OVER () menor,"
               "         round(ab.valor * coalesce(f.total / nullif(sum(f.total) OVER (), 0),"
               " CASE WHEN f.id_lote_abate = min(f.id_lote_abate) OVER () THEN 1 ELSE 0 END), 2) parte"
               "    FROM (SELECT el.id_lote_abate, coalesce(lt.total, 0) total FROM ") +
           lotes +
           QStringLiteral(
               " el LEFT JOIN funrural_lt lt ON lt.id_lote_abate = el.id_lote_abate"
               "           WHERE NOT EXISTS (SELECT 1 FROM vorta_pec.acerto_lote al"
               " JOIN vorta_pec.acerto a ON a.id_acerto = al.id_acerto"
               " WHERE al.id_lote_abate = el.id_lote_abate AND coalesce(a.cancelado, 0) = 0)) f"
               "    CROSS JOIN adiantamento_aberto ab),"
               "adiantamento_lote AS (SELECT el.id_lote_abate,"
               "         coalesce(s.adiantamento, 0) + coalesce(p.parte + CASE WHEN p.id_lote_abate"
               " = p.menor THEN p.valor - (SELECT sum(x.parte) FROM adiantamento_lp x) ELSE 0 END, 0)"
               " adiantamento,"
               "         CASE WHEN p.valor > 0 THEN 1 ELSE 0 END a_descontar"
               "    FROM ") +
           lotes +
           QStringLiteral(" el LEFT JOIN adiantamento_acertado s ON s.id_lote_abate = el.id_lote_abate"
                          "    LEFT JOIN adiantamento_lp p ON p.id_lote_abate = el.id_lote_abate),");
}

} // namespace acerto
