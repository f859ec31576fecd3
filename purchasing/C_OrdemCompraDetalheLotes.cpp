/*
 * Builds the lots tab of a purchase order and the tab with the live-weight negotiation per lot.
 * The queries and their update statements are set up first, because the grids and labels below are
 * bound to the sources made from them. Money and weight arithmetic is done in SQL, so the labels
 * of the totals panel just show the fields of one result row. Edits go the other way: they wait in
 * the cached query and reach the tables through the update statement attached to it.
 */
#include "C_OrdemCompraDetalhe.h"
#include "ordem/Montagem.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateParts.h"
#include "platform/db/UpdateSql.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace ordem;

// The source is the order's own row, used here for the commission alone; the other bound figures
// come from the lots' queries. Q_LoteAbate, Q_LoteAbatePreco, Q_LoteAbateNegociacao, DS_LoteAbate,
// the grids cxGrid1 and cxGrid2, PageControlPrecosLote, SpeedButton3, btnAcerto and PopupMenu1
// must exist before the call, as they are used without being created. Call it once per window,
// since a second call would create a second set of controls.
void TCF_OrdemCompraDetalhe::CriaLotes(db::DataSource* source) {
    // --- data -----------------------------------------------------------------
    Upd_LoteAbate_obsAcerto =
        atualizacao(this, "Upd_LoteAbate_obsAcerto",
                    {"UPDATE vorta_pec.lote_abate", "   SET observacoes_acerto = :OBSERVACOES_ACERTO,",
                     "       habilitado_ue = :HABILITADO_UE,", "       situacao = :SITUACAO_LOTE",
                     " WHERE id_lote_abate = :OLD_ID_LOTE_ABATE"});
    // Changes to a lot wait in memory and are then written by the statement above: the settlement
    // note, the EU flag and the situation. The situation is taken from the field SITUACAO_LOTE,
    // not from SITUACAO, which the grid shows.
    Q_LoteAbate->setCachedUpdates(true);
    Q_LoteAbate->setUpdateObject(Upd_LoteAbate_obsAcerto);

    // The weight types of the order: its own, and the dead weight also for a
    // live-weight order. Every row value is per arroba (/15) or per kg.
    Q_LoteAbatePreco->sql().clear();
    // A row's total is net weight times unit price over the divisor: 300 kg at 150.00 with divisor
    // 15 gives 3000.0000, and with divisor 1 it gives 45000.0000. If the company has no parameter
    // row, the divisor is 1. The calculated unit price takes both percentages from the original
    // price: 200.00 with a 5% discount and a 2% bonus is 200 - 10 + 4 = 194.00. A bonus of type
    // 'V' is added as an amount instead.
    for (
        const char* l :
        {"/*PRG# 3362*/",
         "WITH un AS (SELECT CASE WHEN max(pc.unidade_compra) = 'A' THEN 15 ELSE 1 END divisor",
         "              FROM vorta_pec.parametro_ordem_compra_gado pc",
         "             WHERE pc.codigo_empresa = :CODIGO_EMPRESA),",
         "     o AS (SELECT o.* FROM vorta_pec.ordem_compra_gado o",
         "            WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO),",
         "     todos AS (SELECT p.* FROM vorta_pec.lote_abate_preco p, o",
         "                WHERE p.id_lote_abate = :ID_LOTE_ABATE AND p.tipo_peso = :TIPO_PESO",
         "                  AND (p.tipo_peso = CASE WHEN o.peso_morto = 1 THEN 'M' ELSE 'V' END",
         "                       OR (p.tipo_peso = 'M' AND o.peso_morto = 0))),",
         "     tot AS (SELECT round(coalesce(sum(t.peso_liquido * t.valor_unitario / un.divisor), 0), 2) "
         "total_geral,",
         "                    coalesce(sum(t.quantidade), 0) quantidade_total FROM todos t, un),",
         "     tributos AS (SELECT te.codigo_tipo_imposto, te.imposto_creditado",
         "                    FROM vorta_mat.tributacao_entrada te",
         "                    JOIN vorta_pec.acerto_nota_fiscal n",
         "                      ON n.sequencial_nota_entrada = te.sequencial_nota_entrada",
         "                    JOIN vorta_pec.acerto_lote x ON x.id_acerto = n.id_acerto",
         "                   WHERE x.id_lote_abate = :ID_LOTE_ABATE AND coalesce(n.tipo_nota, ' ') <> 'C'",
         "                     AND te.codigo_tipo_tributacao = 1),",
         "     ac AS (SELECT coalesce(sum(a.valor_despesas), 0) despesas,",
         "                   coalesce(sum(CASE WHEN coalesce(o.funrural_livre, 0) = 0 THEN a.valor_funrural "
         "END), "
         "0) funrural,",
         "                   (SELECT coalesce(sum(CASE WHEN te.codigo_tipo_imposto = 5",
         "                                             THEN te.imposto_creditado END), 0)",
         "                      FROM tributos te) valor_irrf,",
         "                   (SELECT coalesce(sum(CASE WHEN te.codigo_tipo_imposto = 11",
         "                                             THEN te.imposto_creditado END), 0)",
         "                      FROM tributos te) valor_csll",
         "              FROM o LEFT JOIN vorta_pec.acerto_lote al ON al.id_lote_abate = :ID_LOTE_ABATE",
         "              LEFT JOIN vorta_pec.acerto a ON a.id_acerto = al.id_acerto AND coalesce(a.cancelado, "
         "0) = 0),",
         "     r AS (SELECT p.id_lote_abate_preco, p.id_lote_abate,",
         "                  CASE p.tipo_peso WHEN 'M' THEN 'Morto' ELSE 'Vivo' END tipo_peso,",
         "                  p.id_classificacao_pesagem, p.id_tipificacao_gado, p.id_qualidade_carcaca, "
         "p.id_idade,",
         "                  coalesce(c.id_especie_gado, p.id_especie_gado) id_especie_gado,",
         "                  ec.descricao \"ESPECIE PESAGEM\", c.descricao classificacao,",
         "                  substr(t.descricao, 1, 3) tipificacao, t.descricao tipificacao_normal,",
         "                  q.descricao,",
         "                  CASE WHEN p.tipo_peso = 'V' THEN 0 ELSE coalesce(t.desconto, 0) END desconto,",
         "                  CASE WHEN c.tipo_desconto = 'P' THEN c.percentual_desconto",
         "                       ELSE vorta_pec_pkg_classificacao_pesagem.valor_desconto_por_indice(",
         "                              c.id_classificacao_pesagem, o.codigo_indice) END "
         "desconto_classificacao,",
         "                  substr(CASE WHEN c.tipo_desconto = 'P' THEN '%'",
         "                              ELSE vorta_fin_pkg_indice.cifra_moeda(o.codigo_indice) END, 1, 5) "
         "unidade_desconto,",
         "                  substr(CASE WHEN p.tipo_bonus = 'V' THEN "
         "vorta_fin_pkg_indice.cifra_moeda(o.codigo_indice)",
         "                              ELSE '%' END, 1, 5) unidade_bonus,",
         "                  idd.descricao desc_idade, p.quantidade, p.peso,",
         "                  CASE WHEN p.rastreado = 1 THEN 'S' ELSE 'N' END rastreado,",
         "                  coalesce(p.desconto, 0) \"DESCONTO EFETUADO\", p.tipo_bonus, p.valor_bonus,",
         "                  p.peso_liquido, coalesce(p.desconto_peso, 0) desconto_peso, "
         "p.percentual_aproveitamento,",
         "                  p.id_especie_gado_nota, en.descricao especie_nota, p.especie_pauta,",
         "                  ep.descricao desc_especie_pauta,",
         "                  coalesce(p.quantidade_acerto, p.quantidade) quantidade_acerto,",
         "                  p.valor_unitario_original,",
         "                  coalesce(p.valor_unitario_original, 0)",
         "                    - round(coalesce(p.valor_unitario_original, 0) * coalesce(p.desconto, 0) / "
         "100, 2)",
         "                    + round(CASE WHEN p.tipo_bonus = 'V' THEN coalesce(p.valor_bonus, 0)",
         "                                 ELSE coalesce(p.valor_unitario_original, 0) * "
         "coalesce(p.valor_bonus, 0) "
         "/ 100",
         "                            END, 2) unitario_calculado,",
         "                  p.valor_unitario,",
         "                  round(p.peso_liquido * p.valor_unitario / un.divisor, 4) total,",
         "                  p.valor_desconto_funrural, p.id_lote_abate_preco_condenacao,",
         "                  p.justificativa_alteracao_valor, p.id_motivo_reclassificacao, "
         "p.situacao_aprovacao",
         "             FROM todos p CROSS JOIN un CROSS JOIN o",
         "             LEFT JOIN vorta_pec.classificacao_pesagem c",
         "                    ON c.id_classificacao_pesagem = p.id_classificacao_pesagem",
         "             LEFT JOIN vorta_pec.especie_gado ec",
         "                    ON ec.id_especie_gado = coalesce(c.id_especie_gado, p.id_especie_gado)",
         "             LEFT JOIN vorta_pec.tipificacao_gado t ON t.id_tipificacao_gado = "
         "p.id_tipificacao_gado",
         "             LEFT JOIN vorta_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = "
         "p.id_qualidade_carcaca",
         "             LEFT JOIN vorta_pec.especie_gado en ON en.id_especie_gado = p.id_especie_gado_nota",
         "             LEFT JOIN vorta_pec.especie_gado ep ON ep.id_especie_gado = p.especie_pauta",
         "             LEFT JOIN vorta_pec.idade idd ON idd.id_idade = p.id_idade",
         "            WHERE p.quantidade > 0)",
         "SELECT r.*, tot.total_geral, tot.quantidade_total, ac.despesas,",
         "       CAST(:ADIANTAMENTO AS numeric) valor_adiantamento, ac.funrural, ac.valor_irrf, "
         "ac.valor_csll,",
         "       CASE WHEN ac.funrural <> 0 THEN ac.funrural",
         "            ELSE coalesce(sum(r.valor_desconto_funrural) OVER (), 0) END valor_funrural,",
         "       tot.total_geral - ac.despesas - CAST(:ADIANTAMENTO AS numeric)",
         "         - CASE WHEN ac.funrural <> 0 THEN ac.funrural",
         "                ELSE coalesce(sum(r.valor_desconto_funrural) OVER (), 0) END",
         "         - ac.valor_irrf - ac.valor_csll valor_total_geral,",
         "       CASE WHEN coalesce(sum(r.total) OVER (), 0) = 0 THEN 0",
         "            ELSE round(sum(r.total) OVER (PARTITION BY r.id_especie_gado) / sum(r.total) OVER () * "
         "100, 2)",
         "       END percentual_especie,",
         "       CASE WHEN coalesce(sum(r.total) OVER (), 0) = 0 THEN 0",
         "            ELSE round(r.total / sum(r.total) OVER () * 100, 2) END percentual_total",
         "  FROM r CROSS JOIN tot CROSS JOIN ac",
         " ORDER BY r.tipo_peso, r.\"ESPECIE PESAGEM\", r.id_lote_abate_preco"})
        Q_LoteAbatePreco->sql().add(QString::fromUtf8(l));
    // Writes the price row's own columns; names from joined tables and calculated values are left
    // out. Take care with two similar fields: "DESCONTO EFETUADO" is the row's discount and goes
    // to the column desconto, while the field DESCONTO comes from the typification. The quotes are
    // needed because the name contains a space. A null Funrural is stored as 0. A field that
    // should become editable has to be added here, or its change is not saved.
    Upd_LoteAbatePreco = atualizacao(
        this, "Upd_LoteAbatePreco",
        {"UPDATE vorta_pec.lote_abate_preco",
         "   SET quantidade = :QUANTIDADE, desconto = :\"DESCONTO EFETUADO\", peso_liquido = :PESO_LIQUIDO,",
         "       id_especie_gado_nota = :ID_ESPECIE_GADO_NOTA, especie_pauta = :ESPECIE_PAUTA,",
         "       valor_unitario = :VALOR_UNITARIO, quantidade_acerto = :QUANTIDADE_ACERTO, peso = :PESO,",
         "       valor_desconto_funrural = coalesce(CAST(:VALOR_DESCONTO_FUNRURAL AS numeric), 0),",
         "       percentual_aproveitamento = :PERCENTUAL_APROVEITAMENTO,",
         "       id_classificacao_pesagem = :ID_CLASSIFICACAO_PESAGEM, id_tipificacao_gado = "
         ":ID_TIPIFICACAO_GADO,",
         "       id_qualidade_carcaca = :ID_QUALIDADE_CARCACA, valor_unitario_original = "
         ":VALOR_UNITARIO_ORIGINAL,",
         "       justificativa_alteracao_valor = :JUSTIFICATIVA_ALTERACAO_VALOR",
         " WHERE id_lote_abate_preco = :OLD_ID_LOTE_ABATE_PRECO"});
    Q_LoteAbatePreco->setCachedUpdates(true);
    Q_LoteAbatePreco->setUpdateObject(Upd_LoteAbatePreco);
    // Lot-wide figures come from one-row subqueries joined to the rows, so they repeat on each row
    // and must not be summed. The balance uses the settlement's Funrural when it is not zero,
    // otherwise the sum of the rows' own. With 10000.00 gross, 200.00 expenses, 1000.00 advance,
    // 230.00 Funrural and no IRRF or CSLL, it is 8570.00. Shares compare totals: a species with
    // 3000 of 12000 has 25.00, and a sum of zero gives 0 instead of a division error.
    DS_LoteAbatePreco = new db::DataSource(Q_LoteAbatePreco, this);

    // Cleared for the same reason as the price query: the lines are added to whatever the text
    // already holds.
    Q_LoteAbateNegociacao->sql().clear();
    // The real yield is the carcass weight over the net farm weight. A lot of 5000 kg with 100 kg
    // of discounts has 4900 kg net, and 2450 kg of carcasses make 50.00. A farm weight of zero or
    // null gives 0, and a net weight of zero gives null instead of a division error. The discounts
    // are joined with LEFT JOIN LATERAL, so a lot without occurrences stays in the list and its
    // discount counts as 0.
    for (const char* l :
         {"/*PRG# 3362*/",
          "SELECT n.*,",
          "       CASE WHEN n.peso_fazenda > 0",
          "            THEN round(n.peso_abate / nullif(n.peso_fazenda_liquido, 0) * 100, 2) ELSE 0 END "
          "rendimento",
          "  FROM (SELECT l.id_lote_abate, l.sequencia, l.data,",
          "               substr(vorta_pec_pkg_especie_gado.especie_gado(l.id_ordem_compra_gado, NULL, "
          "l.id_lote_abate),",
          "                      1, 200) especie,",
          "               l.peso_fazenda, l.rendimento_negociado, l.data_liberacao_fat,",
          "               (SELECT sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)) FROM "
          "vorta_pec.carcaca_pesagem cp",
          "                 WHERE cp.id_lote_abate = l.id_lote_abate) peso_abate,",
          "               d.desconto_quilos,",
          "               coalesce(l.peso_fazenda, 0) - coalesce(d.desconto_quilos, 0) peso_fazenda_liquido",
          "          FROM vorta_pec.lote_abate l",
          "          LEFT JOIN LATERAL (SELECT sum(oc.desconto_quilos) desconto_quilos",
          "                               FROM vorta_pec.registro_abate_ocorrencia oc",
          "                               JOIN vorta_pec.registro_abate ra ON ra.id_registro_abate = "
          "oc.id_registro_abate",
          "                               JOIN vorta_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = "
          "ra.id_carcaca_pesagem",
          "                              WHERE cp.id_lote_abate = l.id_lote_abate) d ON true",
          "         WHERE l.id_ordem_compra_gado = :id_ordem_compra) n",
          " ORDER BY n.sequencia, n.id_lote_abate"})
        Q_LoteAbateNegociacao->sql().add(QString::fromUtf8(l));
    // Writes the farm weight and the negotiated yield, the same two fields that the grid cxGrid6
    // lets the user edit. The rest of that row is calculated or belongs to the lot itself.
    UPDSQL_LoteAbateNefociacao = atualizacao(
        this, "UPDSQL_LoteAbateNefociacao",
        {"UPDATE vorta_pec.lote_abate", "   SET peso_fazenda = :PESO_FAZENDA,",
         "       rendimento_negociado = :RENDIMENTO_NEGOCIADO", " WHERE id_lote_abate = :OLD_ID_LOTE_ABATE"});
    Q_LoteAbateNegociacao->setCachedUpdates(true);
    Q_LoteAbateNegociacao->setUpdateObject(UPDSQL_LoteAbateNefociacao);
    DS_LoteAbateNegociacao = new db::DataSource(Q_LoteAbateNegociacao, this);

    // Adds the advances of the lot's settlements that are not cancelled. As a sum without grouping
    // it returns one row even when the lot has no settlement, and the amount is then 0.
    Q_AdiantamentoAcerto =
        consulta(this, "Q_AdiantamentoAcerto",
                 {"SELECT coalesce(sum(a.valor_adiantamento), 0) adiantamento", "  FROM vorta_pec.acerto a",
                  "  JOIN vorta_pec.acerto_lote al ON al.id_acerto = a.id_acerto",
                  " WHERE al.id_lote_abate = :ID_LOTE_ABATE AND coalesce(a.cancelado, 0) = 0"});
    // Counts heads and weight of the order's own weight type. quantidade prefers the head count
    // agreed for the settlement and falls back to the weighed one, while quantidade_total is the
    // weighed count throughout. Rows whose weight is zero or null are skipped, and a lot that does
    // not belong to the given order yields zeros.
    Q_TotalLoteAbatePreco = consulta(
        this, "Q_TotalLoteAbatePreco",
        {"SELECT coalesce(sum(coalesce(p.quantidade_acerto, p.quantidade)), 0) quantidade,",
         "       coalesce(sum(p.peso), 0) peso, coalesce(sum(p.quantidade), 0) quantidade_total",
         "  FROM vorta_pec.lote_abate_preco p",
         "  JOIN vorta_pec.lote_abate l ON l.id_lote_abate = p.id_lote_abate",
         "  JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado",
         " WHERE p.id_lote_abate = :ID_LOTE_ABATE AND o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
         "   AND p.tipo_peso = CASE WHEN o.peso_morto = 1 THEN 'M' ELSE 'V' END AND p.peso <> 0"});
    // The lot's totals with the bonuses of the programme; a settlement's
    // Funrural is shared among its lots and replaces the rows' own.
    Q_TotalLAPreco = consulta(
        this, "Q_TotalLAPreco",
        {"WITH o AS (SELECT o.* FROM vorta_pec.ordem_compra_gado o",
         "            WHERE o.id_ordem_compra_gado = :id_ordem_compra_gado),",
         "     un AS (SELECT CASE WHEN max(pc.unidade_compra) = 'A' THEN 15 ELSE 1 END divisor",
         "              FROM vorta_pec.parametro_ordem_compra_gado pc WHERE pc.codigo_empresa = "
         ":codigo_empresa),",
         "     v AS (SELECT p.id_especie_gado_nota, p.peso_liquido * p.valor_unitario / un.divisor v,",
         "                  CASE WHEN coalesce(o.funrural_livre, 0) = 1 THEN 0",
         "                       ELSE round(p.peso_liquido * p.valor_unitario / un.divisor",
         "                                  * CAST(:aliquota_funrural AS numeric) / 100, 2) END f,",
         "                  coalesce(p.quantidade_acerto, 0) cabecas",
         "             FROM vorta_pec.lote_abate_preco p CROSS JOIN o CROSS JOIN un",
         "            WHERE p.id_lote_abate = :id_lote_abate",
         "              AND p.tipo_peso = CASE WHEN o.peso_morto = 1 THEN 'M' ELSE 'V' END),",
         "     g AS (SELECT coalesce(sum(gv), 0) total_geral, coalesce(sum(gc), 0) total_cabecas,",
         "                  coalesce(sum(gf), 0) soma_funrural",
         "             FROM (SELECT round(sum(v.v), 2) gv, sum(v.cabecas) gc, sum(v.f) gf FROM v",
         "                    GROUP BY v.id_especie_gado_nota) x),",
         "     b AS (SELECT coalesce(sum(bp.bonus_fidelidade), 0) perc_bonus_fidelidade,",
         "                  coalesce(sum(coalesce(bl.bonus_ue, 0)), 0) perc_bonus_ue,",
         "                  coalesce(sum(coalesce(bl.bonus_peso, 0) + coalesce(bl.bonus_acabamento, 0)",
         "                               + coalesce(bl.bonus_idade, 0)), 0) perc_bonus_qualidade",
         "             FROM vorta_pec.bonus_pecuarista_lote bl",
         "             JOIN vorta_pec.bonus_pecuarista bp ON bp.id_bonus_pecuarista = bl.id_bonus_pecuarista",
         "            WHERE bl.id_lote_abate = :id_lote_abate),",
         "     s AS (SELECT coalesce(sum(a.valor_funrural / (SELECT count(*) FROM vorta_pec.acerto_lote y",
         "                                                  WHERE y.id_acerto = a.id_acerto)), 0) funrural",
         "             FROM vorta_pec.acerto a",
         "             JOIN vorta_pec.acerto_lote al ON al.id_acerto = a.id_acerto",
         "             CROSS JOIN o",
         "            WHERE al.id_lote_abate = :id_lote_abate AND coalesce(a.cancelado, 0) = 0",
         "              AND coalesce(o.funrural_livre, 0) = 0",
         "              AND (SELECT pa.imprime_inss FROM vorta_pec.parametros pa",
         "                    WHERE pa.codigo_empresa = :codigo_empresa) = 1),",
         "     t AS (SELECT g.total_geral, g.total_cabecas,",
         "                  CASE WHEN s.funrural <> 0 THEN round(s.funrural, 2) ELSE g.soma_funrural END "
         "valor_funrural,",
         "                  b.*,",
         "                  CAST(:programa_bonus AS numeric) = 1 AND CAST(:participa_programa_bonus AS "
         "numeric) = 1 "
         "programa",
         "             FROM g CROSS JOIN b CROSS JOIN s)",
         "SELECT x.*, (x.total_geral - x.valor_funrural) + x.bonus_fidelidade + x.bonus_ue + "
         "x.bonus_qualidade",
         "         valor_liquido",
         "  FROM (SELECT t.total_geral, t.total_cabecas, t.valor_funrural,",
         "               t.perc_bonus_fidelidade, t.perc_bonus_ue, t.perc_bonus_qualidade,",
         "               CASE WHEN t.programa",
         "                    THEN round((t.total_geral - t.valor_funrural) * t.perc_bonus_fidelidade / 100, "
         "2)",
         "                    ELSE 0 END bonus_fidelidade,",
         "               CASE WHEN t.programa AND CAST(:propriedade_habilitado_ue AS numeric) = 1",
         "                    THEN round((t.total_geral - t.valor_funrural) * t.perc_bonus_ue / 100, 2)",
         "                    ELSE 0 END bonus_ue,",
         "               CASE WHEN t.programa",
         "                    THEN round((t.total_geral - t.valor_funrural) * t.perc_bonus_qualidade / 100, "
         "2)",
         "                    ELSE 0 END bonus_qualidade",
         "          FROM t) x"});
    // Feeds the totals panel with one row. With 10000.00 gross, a rate of 2.3 and a 2% loyalty
    // bonus, Funrural is 230.00, the bonus is 2% of 9770.00 = 195.40 and the net value 9965.40. A
    // settlement's Funrural of 300.00 over three lots counts as 100.00 here and replaces the
    // 230.00, provided the order is not exempt and the company's imprime_inss is 1. Outside the
    // bonus programme the bonus amounts are 0, though the percentages are still returned.
    DS_TotalLAPreco = new db::DataSource(Q_TotalLAPreco, this);
    // Returns the lot's settlements that are not cancelled; an empty result means the lot has
    // none.
    Q_VerificaAcerto =
        consulta(this, "Q_VerificaAcerto",
                 {"SELECT a.id_acerto FROM vorta_pec.acerto a",
                  "  JOIN vorta_pec.acerto_lote al ON al.id_acerto = a.id_acerto",
                  " WHERE al.id_lote_abate = :ID_LOTE_ABATE AND coalesce(a.cancelado, 0) = 0"});
    // Lists the lots settled together with the given one, itself included. The first use of
    // acerto_lote finds the lot's settlements, the second finds the lots in them: if lots 7, 8 and
    // 9 share a settlement, asking for 7 returns the three. DISTINCT keeps a lot from appearing
    // twice when several settlements contain it. Cancellation is judged by situacao_acerto here,
    // not by the flag cancelado.
    Q_AcertoLote =
        consulta(this, "Q_AcertoLote",
                 {"SELECT DISTINCT l.numero_lote, l.id_lote_abate", "  FROM vorta_pec.acerto_lote al",
                  "  JOIN vorta_pec.acerto a ON a.id_acerto = al.id_acerto",
                  "  JOIN vorta_pec.acerto_lote ol ON ol.id_acerto = al.id_acerto",
                  "  JOIN vorta_pec.lote_abate l ON l.id_lote_abate = ol.id_lote_abate",
                  " WHERE al.id_lote_abate = :ID_LOTE_ABATE AND coalesce(a.situacao_acerto, ' ') <> 'C'",
                  " ORDER BY l.numero_lote"});
    // The heaviest-keyed weighings first, then the sum of at most the heads.
    Q_BuscaPeso = consulta(
        this, "Q_BuscaPeso",
        {"SELECT sum(x.peso) peso FROM (", "  SELECT coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0) peso",
         "    FROM vorta_pec.carcaca_pesagem cp", "   WHERE cp.id_lote_abate = :id_lote_abate",
         "     AND cp.id_classificacao_pesagem IS NOT DISTINCT FROM CAST(:id_classificacao AS numeric)",
         "     AND cp.id_tipificacao_gado IS NOT DISTINCT FROM CAST(:id_tipificacao AS numeric)",
         "     AND cp.id_especie_gado IS NOT DISTINCT FROM CAST(:id_especie AS numeric)",
         "     AND cp.id_qualidade_carcaca IS NOT DISTINCT FROM CAST(:id_qualidade AS numeric)",
         "   ORDER BY cp.id_carcaca_pesagem DESC", "   LIMIT CAST(:quantidade_cabecas AS integer)) x",
         "HAVING count(*) > 0"});
    // An order may have several items of one species, so the item with the lowest id decides the
    // price. Without an item of that species the result is empty.
    Q_ValorNegociado = consulta(this, "Q_ValorNegociado",
                                {"SELECT i.valor_arroba FROM vorta_pec.item_ordem_compra_gado i",
                                 " WHERE i.id_ordem_compra_gado = :id_ordem_compra_gado",
                                 "   AND i.id_especie_gado = :id_especie_gado",
                                 " ORDER BY i.id_item_ordem_compra_gado LIMIT 1"});
    // Looks up the release of a single price row, and finds nothing when no release was recorded
    // for it.
    Q_LoteAbatePrecoLiberado = consulta(this, "Q_LoteAbatePrecoLiberado",
                                        {"SELECT preco_liberado FROM vorta_pec.lote_abate_preco_liberado",
                                         " WHERE id_lote_abate_preco = :id_lote_abate_preco"});
    // This one changes data instead of reading it: it sets the same situation on all items of the
    // order at once, so it has to be executed as a statement.
    Q_AtualizaItem = consulta(this, "Q_AtualizaItem",
                              {"UPDATE vorta_pec.item_ordem_compra_gado SET situacao = :situacao",
                               " WHERE id_ordem_compra_gado = :id_ordem_compra_gado"});
    // Species named on the producer's invoices of the order. DISTINCT is needed because the same
    // species may stand on several invoice items.
    Q_EspecieGado =
        consulta(this, "Q_EspecieGado",
                 {"SELECT DISTINCT e.id_especie_gado, e.descricao", "  FROM vorta_pec.nota_fiscal_produtor n",
                  "  JOIN vorta_pec.item_nota_fiscal_produtor i",
                  "    ON i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor",
                  "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado",
                  " WHERE n.id_ordem_compra_gado = :id_ordem_compra_gado", " ORDER BY e.descricao"});
    // Species found through the classification of the order's price rows, not through the invoices
    // as in the query above. Price rows without a classification do not contribute, since the join
    // requires one.
    Q_EspecieGadoPauta =
        consulta(this, "Q_EspecieGadoPauta",
                 {"SELECT DISTINCT e.id_especie_gado, e.descricao", "  FROM vorta_pec.lote_abate_preco p",
                  "  JOIN vorta_pec.lote_abate l ON l.id_lote_abate = p.id_lote_abate",
                  "  JOIN vorta_pec.classificacao_pesagem c",
                  "    ON c.id_classificacao_pesagem = p.id_classificacao_pesagem",
                  "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = c.id_especie_gado",
                  " WHERE l.id_ordem_compra_gado = :id_ordem_compra_gado", " ORDER BY e.descricao"});

    RDprint1 = new textprint::TextPrinter(this);
    RDprint1->setObjectName(QStringLiteral("RDprint1"));

    // --- the lots tab -----------------------------------------------------------
    QWidget* t = TabSheet12;
    cxGrid2DBTableView1->setColumns({
        coluna("cxGrid2DBTableView1NUMERO_LOTE", "NUMERO_LOTE", "Lote", 50),
        coluna("cxGrid2DBTableView1PECUARISTA", "PECUARISTA", "Pecuarista", 160),
        coluna("cxGrid2DBTableView1PROCEDENCIA", "PROCEDENCIA", "Procedência", 130),
        coluna("cxGrid2DBTableView1ESPECIE", "ESPECIE", "Espécie(s)", 54),
        coluna("cxGrid2DBTableView1QUANTIDADE", "QUANTIDADE", "Qtde Recebida", 80),
        coluna("cxGrid2DBTableView1quantidade_graxaria", "quantidade_graxaria", "Graxaria", 60),
        coluna("cxGrid2DBTableView1DATA", "DATA", "Data Abate", 80),
        coluna("cxGrid2DBTableView1SEQUENCIA", "SEQUENCIA", "Sequência", 60),
        coluna("cxGrid2DBTableView1SITUACAO", "SITUACAO", "Situação", 70),
        coluna("cxGrid2DBTableView1HABILITADO_UE", "HABILITADO_UE", "Habilitado União Européia", 90),
        coluna("cxGrid2DBTableView1situacao_lote_descricao", "situacao_lote_descricao", "Cancelado", 60),
    });
    {
        // Index 9 counts from 0 and is HABILITADO_UE in the list above, so adding or removing a
        // column before it means changing this number. The column is a copy, which is why it has
        // to be set back after the change.
        ui::CxGridColumn ue = cxGrid2DBTableView1->column(9);
        ue.editable = true;
        cxGrid2DBTableView1->setColumn(9, ue);
    }
    // The view as a whole must accept edits for the one editable column to work. The edit is saved
    // through Upd_LoteAbate_obsAcerto.
    cxGrid2DBTableView1->setReadOnly(false);
    // Lets the user mark several lots at once with Ctrl or Shift.
    cxGrid2DBTableView1->table().setSelectionMode(QAbstractItemView::ExtendedSelection);

    cxGrid1DBBandedTableView1 = cxGrid1->createBandedTableView(QStringLiteral("cxGrid1DBBandedTableView1"));
    // The price grid uses the banded view instead; code that handles this pointer has to expect
    // null.
    cxGrid1DBTableView1 = nullptr;
    cxGrid1DBBandedTableView1->setDataSource(DS_LoteAbatePreco);
    // The place in this list is the band's number: 0 for the weighing, 1 for the entry invoice.
    // The columns below refer to it with the number after their width.
    cxGrid1DBBandedTableView1->setBands(
        {{.caption = QStringLiteral("Pesagem")}, {.caption = QStringLiteral("Nota Fiscal de Entrada")}});
    const char* const dinheiro = "##,###,##0.00";
    // Some headings repeat, so go by the field. The first "Desc(%)" is the typification's discount
    // and the second the one applied to the row; "Qtde" is the weighed count in band 0 and the
    // settlement's count in band 1. The three unit prices show the path of a price: negotiated,
    // calculated with discount and bonus, and adjusted. The adjusted one, which the total uses,
    // may show up to eight decimals, so small adjustments remain visible.
    std::vector<ui::CxGridColumn> precos = {
        coluna("cxGrid1DBBandedTableView1ESPECIEPESAGEM", "ESPECIE PESAGEM", "Espécie", 90),
        coluna("cxGrid1DBBandedTableView1CLASSIFICACAO", "CLASSIFICACAO", "Clas.", 70),
        coluna("cxGrid1DBBandedTableView1DESCONTO_CLASSIFICACAO", "DESCONTO_CLASSIFICACAO", "Desc", 40, 0,
               dinheiro),
        coluna("cxGrid1DBBandedTableView1UNIDADE_DESCONTO", "UNIDADE_DESCONTO", "", 24),
        coluna("cxGrid1DBBandedTableView1TIPIFICACAO", "TIPIFICACAO", "Tipif.", 40),
        coluna("cxGrid1DBBandedTableView1DESCONTO", "DESCONTO", "Desc(%)", 50, 0, dinheiro),
        coluna("cxGrid1DBBandedTableView1DESCRICAO", "DESCRICAO", "Qualid", 60),
        coluna("cxGrid1DBBandedTableView1FaixaIdade", "DESC_IDADE", "Idade", 50),
        coluna("cxGrid1DBBandedTableView1QUANTIDADE", "QUANTIDADE", "Qtde", 40, 0, "##,###,##0.0"),
        coluna("cxGrid1DBBandedTableView1PESO", "PESO", "Peso Bruto", 80, 0, dinheiro),
        coluna("cxGrid1DBBandedTableView1RASTREADO", "RASTREADO", "Ras.", 30),
        coluna("cxGrid1DBBandedTableView1DESCONTOEFETUADO", "DESCONTO EFETUADO", "Desc(%)", 50, 0, dinheiro),
        coluna("cxGrid1DBBandedTableView1VALOR_BONUS", "VALOR_BONUS", "Bônus", 50, 0, dinheiro),
        coluna("cxGrid1DBBandedTableView1UNIDADE_BONUS", "UNIDADE_BONUS", "", 24),
        coluna("cxGrid1DBBandedTableView1PESO_LIQUIDO", "PESO_LIQUIDO", "Peso Líq.(Kg)", 80, 0, dinheiro),
        coluna("cxGrid1DBBandedTableView1DESCONTO_PESO", "DESCONTO_PESO", "Desc(Kg)", 60, 0, dinheiro),
        coluna("cxGrid1DBBandedTableView1ESPECIE_PAUTA", "ESPECIE_PAUTA", "Espécie Pauta", 70, 1),
        coluna("cxGrid1DBBandedTableView1ID_ESPECIE_GADO_NOTA", "ID_ESPECIE_GADO_NOTA", "Espécie Nota", 70,
               1),
        coluna("cxGrid1DBBandedTableView1QUANTIDADE_ACERTO", "QUANTIDADE_ACERTO", "Qtde", 40, 1),
        coluna("cxGrid1DBBandedTableView1VALOR_UNITARIO_ORIGINAL", "VALOR_UNITARIO_ORIGINAL",
               "Unit. Negociado", 80, 1, dinheiro),
        coluna("cxGrid1DBBandedTableView1UNITARIO_CALCULADO", "UNITARIO_CALCULADO", "Unit. Calculado", 80, 1,
               dinheiro),
        coluna("cxGrid1DBBandedTableView1VALOR_UNITARIO", "VALOR_UNITARIO", "Unit. Ajustado", 90, 1,
               "##,########,##0.00######"),
        coluna("cxGrid1DBBandedTableView1TOTAL", "TOTAL", "Total", 90, 1, "##,###,##0.0000"),
        coluna("cxGrid1DBBandedTableView1VALOR_DESCONTO_FUNRURAL", "VALOR_DESCONTO_FUNRURAL", "Vlr.Funrural",
               70, 1, dinheiro),
        coluna("cxGrid1DBBandedTableView1PERCENTUAL_ESPECIE", "PERCENTUAL_ESPECIE", "% Esp.", 50, 1,
               dinheiro),
        coluna("cxGrid1DBBandedTableView1PERCENTUAL_TOTAL", "PERCENTUAL_TOTAL", "% Total", 50, 1, dinheiro),
    };
    // Gives the two weight columns a sum in the footer. The loop works on references, so the
    // change stays in the list, and it must run before the list is moved into the view. The
    // comparison respects case, so the names must be spelled as above.
    for (ui::CxGridColumn& c : precos)
        if (c.fieldName == QLatin1String("PESO") || c.fieldName == QLatin1String("PESO_LIQUIDO"))
            c.footerKind = ui::SummaryKind::Sum;
    cxGrid1DBBandedTableView1->setColumns(std::move(precos));
    cxGrid1DBBandedTableView1->setFooterVisible(true);
    // Prices are not typed in this grid; changes to the query's rows are written by
    // Upd_LoteAbatePreco.
    cxGrid1DBBandedTableView1->setReadOnly(true);

    SpeedButton39 = botao(t, "SpeedButton39", QStringLiteral("Escala de Abate"),
                          QStringLiteral("Cadastrar Escala de Abate"));
    SpeedButton1 =
        botao(t, "SpeedButton1", QStringLiteral("Altera Preços"), QStringLiteral("Altera Preços do Lote "));
    SpeedButton2 =
        botao(t, "SpeedButton2", QStringLiteral("Gera Pesagem"), QStringLiteral("Gera Pesagem das Carcaças"));
    // Hidden explicitly, so showing the window does not bring it back, and the layout reserves no
    // room for it. The pointer stays valid for code that refers to it.
    SpeedButton2->hide();
    // This button is not created here; it just receives its hint and a place in the column.
    SpeedButton3->setHint(QStringLiteral("Imprime Romaneio de Abate"));
    SpeedButton4 = botao(t, "SpeedButton4", QStringLiteral("Alterar Classificação"),
                         QStringLiteral("Alterar Classificação"));
    SpeedButton5 =
        botao(t, "SpeedButton5", QStringLiteral("Imprimir Acerto"), QStringLiteral("Imprimir Acerto"));
    cbxReciboUnico = nome(new QCheckBox(QStringLiteral("Imprimir recibo único"), t), "cbxReciboUnico");
    b_LiberaFaturamento = botao(t, "b_LiberaFaturamento", QStringLiteral("Faturamento"),
                                QStringLiteral("Libera Ordem de Compra para o Faturamento."));
    b_LiberaFaturamento->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The order of this list is the order of the buttons in the column. The layout is kept in a
    // variable because two more buttons are inserted into it.
    QVBoxLayout* botoes = colunaDeBotoes({btnAcerto, SpeedButton39, SpeedButton1, SpeedButton2, SpeedButton3,
                                          SpeedButton4, SpeedButton5, cbxReciboUnico, b_LiberaFaturamento});
    // The lot's cancel and return buttons come with the billing release.
    for (const QString& b : {QStringLiteral("btnCancelaLote"), QStringLiteral("btnRetornaLote")})
        acolhe(t, b, [botoes](QWidget* w) {
            // A fixed vertical policy keeps the button from growing when the column is taller than
            // its contents.
            w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            w->setMinimumHeight(26);
            // Inserts before the column's last item, so that item stays at the end. In a column of
            // three items the index is 3 - 1 = 2, and the new button becomes the third of four.
            botoes->insertWidget(botoes->count() - 1, w);
        });

    // Totals of the focused lot, its settlement note and the option above.
    pnlTotaisLote = nome(new ui::Panel(t), "pnlTotaisLote");
    QWidget* p = pnlTotaisLote;
    Label75 = rotulo(p, "Label75", QStringLiteral("Valor Bruto"));
    DBText15 = valor(p, "DBText15", DS_TotalLAPreco, "TOTAL_GERAL");
    auto* cabecas = rotulo(p, "Label76", QStringLiteral("Cabeças"));
    DBText18 = valor(p, "DBText18", DS_TotalLAPreco, "TOTAL_CABECAS");
    Label27 = rotulo(p, "Label27", QStringLiteral("Desconto"));
    // A plain label, not bound to a field. The amount beside it comes from VALOR_FUNRURAL, which
    // the query works out with its own parameter aliquota_funrural.
    lblFunrural = rotulo(p, "lblFunrural", QStringLiteral("2.3"));
    Label31 = rotulo(p, "Label31", QStringLiteral("%"));
    DBText20 = valor(p, "DBText20", DS_TotalLAPreco, "VALOR_FUNRURAL");
    Label26 = rotulo(p, "Label26", QStringLiteral("Valor Líquido"));
    DBText19 = valor(p, "DBText19", DS_TotalLAPreco, "VALOR_LIQUIDO");
    auto* comissao = rotulo(p, "Label77", QStringLiteral("Valor Comissão"));
    // The one value in this panel read from the order and not from the focused lot's totals.
    DBTextValorComissao = valor(p, "DBTextValorComissao", source, "VALOR_COMISSAO");
    // Groups the bonus lines in a panel of their own, so they can be shown or hidden together.
    Panel3 = nome(new ui::Panel(p), "Panel3");
    Label21 = rotulo(Panel3, "Label21", QStringLiteral("Bônus Fidelidade"));
    DBText16 = valor(Panel3, "DBText16", DS_TotalLAPreco, "BONUS_FIDELIDADE");
    auto* percFidelidade =
        valor(Panel3, "DBTextPercFidelidade", DS_TotalLAPreco, "PERC_BONUS_FIDELIDADE", 60);
    Label24 = rotulo(Panel3, "Label24", QStringLiteral("Bônus U.E."));
    DBText17 = valor(Panel3, "DBText17", DS_TotalLAPreco, "BONUS_UE");
    auto* percUe = valor(Panel3, "DBTextPercUE", DS_TotalLAPreco, "PERC_BONUS_UE", 60);
    Label28 = rotulo(Panel3, "Label28", QStringLiteral("Bônus Qualidade"));
    DBText21 = valor(Panel3, "DBText21", DS_TotalLAPreco, "BONUS_QUALIDADE");
    DBText22 = valor(Panel3, "DBText22", DS_TotalLAPreco, "PERC_BONUS_QUALIDADE", 60);
    Label29 = rotulo(Panel3, "Label29", QStringLiteral("%"));
    {
        auto* bonus = new QGridLayout(Panel3);
        bonus->setContentsMargins(0, 0, 0, 0);
        bonus->setVerticalSpacing(2);
        bonus->setHorizontalSpacing(8);
        // One inner list per row. The rows differ in length: the quality bonus has a separate "%"
        // label as a fourth entry.
        const std::initializer_list<std::initializer_list<QWidget*>> linhas = {
            {Label21, DBText16, percFidelidade},
            {Label24, DBText17, percUe},
            {Label28, DBText21, DBText22, Label29}};
        int r = 0;
        for (const auto& l : linhas) {
            // Restarts for each row, so a shorter row leaves its last columns empty.
            int c = 0;
            for (QWidget* w : l)
                bonus->addWidget(w, r, c++);
            ++r;
        }
        // After the loop r is 3, the first row without controls. It takes the spare height and
        // keeps the bonus lines at the top.
        bonus->setRowStretch(r, 1);

        auto* totais = new QGridLayout(p);
        totais->setContentsMargins(4, 2, 4, 2);
        totais->setVerticalSpacing(2);
        totais->setHorizontalSpacing(8);
        // The discount caption consists of three labels, so they share a small layout that fills
        // one cell of the grid.
        auto* desconto = new QHBoxLayout;
        desconto->setSpacing(4);
        desconto->addWidget(Label27);
        desconto->addStretch(1);
        desconto->addWidget(lblFunrural);
        desconto->addWidget(Label31);
        // The null caption marks the row whose left cell receives the discount layout instead of a
        // single label.
        const std::initializer_list<std::pair<QWidget*, QWidget*>> valores = {
            {Label75, DBText15},
            {cabecas, DBText18},
            {nullptr, DBText20},
            {Label26, DBText19},
            {comissao, DBTextValorComissao}};
        // The counter is reused for the second grid and must start again at 0, or the totals would
        // begin at row 3.
        r = 0;
        for (const auto& [caption, v] : valores) {
            if (caption)
                totais->addWidget(caption, r, 0);
            else
                totais->addLayout(desconto, r, 0);
            // Advances the row after placing the value, so caption and value of a pair share a
            // row.
            totais->addWidget(v, r++, 1);
        }
        // Column 2 holds nothing; it is the gap between the totals and the bonus panel.
        totais->setColumnMinimumWidth(2, 16);
        // r is 5 here, the number of rows just filled, so the bonus panel stands beside the full
        // height of the totals. A new pair in the list above extends it without further change.
        totais->addWidget(Panel3, 0, 3, r, 1);
        totais->setColumnStretch(4, 1);
    }
    auto* observacao = rotulo(t, "lblObservacaoAcerto", QStringLiteral("Observação para o Acerto"));
    DBMemo2 = nome(new ui::DBMemo(t), "DBMemo2");
    // Bound to the lots' source, so the note changes with the focused lot and is saved by
    // Upd_LoteAbate_obsAcerto.
    DBMemo2->setDataSource(DS_LoteAbate);
    DBMemo2->setDataField(QStringLiteral("OBSERVACOES_ACERTO"));
    DBMemo2->setMinimumHeight(48);
    // Limits the note to the height the totals panel asks for. This must come after the panel's
    // layout is filled, because an empty panel would report a smaller height.
    DBMemo2->setMaximumHeight(pnlTotaisLote->sizeHint().height());

    // The lots over their prices, the totals and the note under them, the
    // buttons beside.
    auto* lotes = new QGridLayout(t);
    lotes->setContentsMargins(8, 6, 8, 6);
    lotes->addWidget(cxGrid2, 0, 0, 1, 2);
    lotes->addWidget(PageControlPrecosLote, 1, 0, 1, 2);
    // The totals span rows 2 and 3, which the note's caption and the memo share in column 1.
    lotes->addWidget(pnlTotaisLote, 2, 0, 2, 1, Qt::AlignTop);
    lotes->addWidget(observacao, 2, 1);
    lotes->addWidget(DBMemo2, 3, 1);
    // The buttons span the four rows at the right, from the lots down to the note.
    lotes->addLayout(botoes, 0, 2, 4, 1);
    cxGrid2->setMinimumHeight(90);
    PageControlPrecosLote->setMinimumHeight(130);
    // Spare height is shared in the ratio 2 to 3 between lots and prices: of 100 extra pixels
    // about 40 go to the lots and 60 to the prices. The totals and the note get none of it.
    lotes->setRowStretch(0, 2);
    lotes->setRowStretch(1, 3);
    // Column 1 takes the spare width, so the note widens while the totals keep their size.
    lotes->setColumnStretch(1, 1);

    // --- the negotiation per lot ("Peso Vivo") -------------------------------
    QWidget* n = TabPesoVivoLote;
    cxGrid6 = nome(new ui::CxGrid(n), "cxGrid6");
    cxGrid6DBBandedTableView1 = cxGrid6->createBandedTableView(QStringLiteral("cxGrid6DBBandedTableView1"));
    cxGrid6DBBandedTableView1->setDataSource(DS_LoteAbateNegociacao);
    // Four bands, numbered 0 to 3 as the columns below use them. The first has no caption because
    // it just identifies the lot.
    cxGrid6DBBandedTableView1->setBands({{.caption = QString()},
                                         {.caption = QStringLiteral("Peso Origem")},
                                         {.caption = QStringLiteral("Abate")},
                                         {.caption = QStringLiteral("Rendimento (%)")}});
    const char* const mascara = "##,###,##0.00";
    std::vector<ui::CxGridColumn> negociacao = {
        coluna("cxGrid6DBBandedTableView1SEQUENCIA", "SEQUENCIA", "Lote", 40, 0),
        coluna("cxGrid6DBBandedTableView1ESPECIE", "ESPECIE", "Espécie", 150, 0),
        coluna("cxGrid6DBBandedTableView1PESO_FAZENDA", "PESO_FAZENDA", "Fazenda", 80, 1, mascara),
        coluna("cxGrid6DBBandedTableView1DESCONTO_QUILOS", "DESCONTO_QUILOS", "Desconto (Kg)", 80, 1,
               mascara),
        coluna("cxGrid6DBBandedTableView1PESO_FAZENDA_LIQUIDO", "PESO_FAZENDA_LIQUIDO", "Líquido", 80, 1,
               mascara),
        coluna("cxGrid6DBBandedTableView1PESO_ABATE", "PESO_ABATE", "Peso", 80, 2, mascara),
        coluna("cxGrid6DBBandedTableView1RENDIMENTO_NEGOCIADO", "RENDIMENTO_NEGOCIADO", "Negociado", 70, 3,
               mascara),
        coluna("cxGrid6DBBandedTableView1RENDIMENTO", "RENDIMENTO", "Real", 70, 3, mascara),
    };
    for (ui::CxGridColumn& c : negociacao) {
        if (c.bandIndex > 0)
            c.footerKind = ui::SummaryKind::Sum;
        // Opens to editing the two fields that UPDSQL_LoteAbateNefociacao writes. Another field
        // made editable here would also need a place in that statement to be saved.
        c.editable = c.fieldName == QLatin1String("PESO_FAZENDA") ||
                     c.fieldName == QLatin1String("RENDIMENTO_NEGOCIADO");
    }
    cxGrid6DBBandedTableView1->setColumns(std::move(negociacao));
    cxGrid6DBBandedTableView1->setFooterVisible(true);
    // Needed for the two editable columns to accept input, as in the lots grid.
    cxGrid6DBBandedTableView1->setReadOnly(false);
    bNegociacaoPesoVivoLote = botao(n, "bNegociacaoPesoVivoLote", QStringLiteral("Alterar"),
                                    QStringLiteral("Alterar Negociação Peso Vivo"));
    auto* negociacaoLote = new QGridLayout(n);
    negociacaoLote->setContentsMargins(8, 6, 8, 6);
    // Its rows scroll within the height the general page gives the pages.
    cxGrid6->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // The lower limit that remains once the preferred height is ignored; without it the grid could
    // shrink to nothing.
    cxGrid6->setMinimumHeight(90);
    negociacaoLote->addWidget(cxGrid6, 0, 0);
    negociacaoLote->addLayout(colunaDeBotoes({bNegociacaoPesoVivoLote}), 0, 1);
    negociacaoLote->setColumnStretch(0, 1);

    // "Visualizar Tudo" of the context menu.
    Visualizar1 = PopupMenu1->addItem(QStringLiteral("Visualizar1"), QStringLiteral("Visualizar Tudo"),
                                      QStringLiteral("Ctrl+Shift+F12"));
}
