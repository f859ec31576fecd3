#include "FunruralAcerto.h"

namespace acerto {

// A lot's share is its price rows' totals of the order's weight type, every
// carcass counted whatever a statement prints, at the settlement's rate; the
// settlement's lowest lot takes the rounding difference, so that the shares
// add up to what the settlement holds. None for an order free of Funrural.
QString FunruralAcertadoPorLote(const QString& ordem) {
    return QStringLiteral(
               "funrural_o AS (SELECT oc.id_ordem_compra_gado, coalesce(oc.funrural_livre, 0) funrural_livre,"
               "         CASE WHEN oc.peso_morto = 1 THEN 'M' ELSE 'V' END tipo_peso,"
               "         CASE WHEN vorta_pec_pkg_param_ordem_compra_gado.unidade_compra(oc.codigo_empresa) = "
               "'@'"
               " THEN 15 ELSE 1 END divisor"
               "    FROM vorta_pec.ordem_compra_gado oc WHERE oc.id_ordem_compra_gado = ") +
           ordem +
           QStringLiteral("),"
                          "funrural_lt AS (SELECT lap.id_lote_abate,"
                          "         sum(round(lap.peso_liquido * lap.valor_unitario / fo.divisor, 2)) total"
                          "    FROM vorta_pec.lote_abate_preco lap"
                          "    JOIN vorta_pec.lote_abate la ON la.id_lote_abate = lap.id_lote_abate"
                          "    JOIN funrural_o fo ON fo.id_ordem_compra_gado = la.id_ordem_compra_gado"
                          "   WHERE lap.tipo_peso = fo.tipo_peso GROUP BY lap.id_lote_abate),"
                          "funrural_lote AS ("
                          "  SELECT x.id_lote_abate, sum(x.parte + CASE WHEN x.id_lote_abate = x.menor"
                          " THEN x.valor_funrural - x.soma ELSE 0 END) funrural"
                          "    FROM (SELECT al.id_lote_abate, a.valor_funrural,"
                          "                 round(coalesce(lt.total, 0) * coalesce(a.aliquota_funrural, 0) / "
                          "100, 2) parte,"
                          "                 min(al.id_lote_abate) OVER (PARTITION BY a.id_acerto) menor,"
                          "                 sum(round(coalesce(lt.total, 0) * coalesce(a.aliquota_funrural, "
                          "0) / 100, 2))"
                          " OVER (PARTITION BY a.id_acerto) soma"
                          "            FROM vorta_pec.acerto a"
                          "            JOIN funrural_o fo ON fo.id_ordem_compra_gado = a.id_ordem_compra_gado"
                          "            JOIN vorta_pec.acerto_lote al ON al.id_acerto = a.id_acerto"
                          "            LEFT JOIN funrural_lt lt ON lt.id_lote_abate = al.id_lote_abate"
                          "           WHERE coalesce(a.cancelado, 0) = 0 AND a.valor_funrural > 0 AND "
                          "fo.funrural_livre = 0) x"
                          "   GROUP BY x.id_lote_abate),");
}

} // namespace acerto
