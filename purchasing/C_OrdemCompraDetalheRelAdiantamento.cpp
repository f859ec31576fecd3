/*
 * Builds the dialog that prints a purchase order's settlement in two layouts, together with the
 * SQL behind them. The functions at the top return statements as lists of lines; the constructor
 * turns them into queries and then draws both reports, whose fields refer to the columns by alias.
 * Several statements read the chosen lots from a shared IN list under key 1, so that list has to
 * be filled before they run. Amounts are worked out in SQL and the layouts only place them.
 * Elements that depend on settings or data are named, and some start hidden, so they can be found
 * again before printing.
 */
#include "C_OrdemCompraDetalheRelAdiantamento.h"

#include "FunruralAcerto.h"
#include "framework/NumEdit.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "slaughter/ElementosRelatorio.h"
#include "slaughter/ValorLote.h"

#include <QVBoxLayout>
#include <string_view>

namespace {

// Leads every statement built below. As a closed block comment it changes no result, whichever way
// the lines are joined.
const QString Tag = QStringLiteral("/*PRG# 3362*/");

using slaughter::elementos::consulta;

// A price row's value and Funrural, in cents, as every figure of a lot takes them.
const QString ValorLinha = slaughter::sqlValorLinha(
    QStringLiteral("lap"), QStringLiteral("CASE WHEN o.unidade = '@' THEN 15 ELSE 1 END"));
// Reads rl.total, so it fits only where a relation rl is in scope, as in statement A's fr step.
// Statement B has no rl and calls the same helper on r.valor_total instead, so both layouts
// estimate the Funrural of an unsettled lot by one rule. The rate is a parameter and has to be
// bound before the query opens.
const QString FunruralLinha = slaughter::sqlFunruralLinha(
    QStringLiteral("rl.total"), QStringLiteral("CAST(:ALIQUOTA_FUNRURAL AS numeric)"));

// The chosen lots: those under key 1 of the IN list, or every lot of the order.
const QString LotesEscolhidos = QStringLiteral(
    "(SELECT l2.id_lote_abate FROM vorta_pec.lote_abate l2"
    "  WHERE l2.id_ordem_compra_gado = CAST(:ID_ORDEM_COMPRA_GADO AS numeric)"
    "    AND (CAST(:FILTRA_LOTE_ABATE AS numeric) = 0"
    "         OR l2.id_lote_abate IN (SELECT c.numero FROM vorta.clausula_in c WHERE c.chave = 1)))");

// The producer's register address and his personal ones, joined by ";".
const QString EmailsPecuarista = QStringLiteral(
    "         (SELECT string_agg(x.email, ';') FROM (SELECT pec.email WHERE trim(pec.email) <> ''"
    "                  UNION ALL SELECT ee.email FROM vorta_ven.entidade_email ee"
    "                   WHERE ee.id_entidade = pec.id_entidade AND ee.tipo = 'PE') x) e_mail_pecuarista");
// The order's producer, assessor, property and its city.
const QString JuncoesOrdem = QStringLiteral(
    "    LEFT JOIN vorta_ven.entidade pec ON pec.id_entidade = oc.id_entidade_proprietario"
    "    LEFT JOIN vorta_ven.entidade ass ON ass.id_entidade = oc.id_entidade_acessor"
    "    LEFT JOIN vorta_pec.propriedade_rural pr ON pr.id_propriedade_rural = oc.id_propriedade_rural"
    "    LEFT JOIN vorta_fin.cep cep ON cep.cep = pr.cep"
    "    LEFT JOIN vorta_fin.cidade ci ON ci.id_cidade = cep.codigo_cidade");
// The typed advance, or what the chosen lots deduct: each its share of its
// settlements' advances, or of what the order still has to deduct.
const QString Adiantamento = QStringLiteral(
    " CROSS JOIN (SELECT CASE WHEN CAST(:INFORMA_ADTO AS numeric) = 1 THEN CAST(:ADIANTAMENTO AS numeric)"
    "                    ELSE coalesce(sum(al.adiantamento), 0) END valor_adiantamento,"
    "                    coalesce(sum(al.adiantamento), 0) adiantamento_calculado,"
    "                    coalesce(max(al.a_descontar), 0) a_descontar"
    "               FROM adiantamento_lote al) ad");

// Each chosen lot's settled Funrural and advance.
const QString FunruralAcertado =
    acerto::FunruralAcertadoPorLote(QStringLiteral("CAST(:ID_ORDEM_COMPRA_GADO AS numeric)")) +
    acerto::AdiantamentoPorLote(LotesEscolhidos);

// Reaches the company through the order, so the order's key is the only parameter. An order whose
// company has no parameter row yields no row at all. Switches left null come back as 0. The layout
// code is trimmed and upper-cased so that ' b ' and 'B' compare equal, while a null code stays
// null. The two fund descriptions are passed on as stored and may be null.
QStringList sqlParametros() {
    return {Tag,
            "SELECT p.codigo_empresa, p.descricao_funrural, coalesce(p.imprime_inss, 0) imprime_inss,",
            "       coalesce(p.impr_frete_comiss_despesa_gta, 0) impr_frete_comiss_despesa_gta,",
            "       p.descricao_campo_fundepec, p.descricao_campo_fundeinfra, upper(trim(p.layout_acerto)) "
            "layout_acerto,",
            "       coalesce(p.digita_funrural_ordem_compra, 0) digita_funrural_ordem_compra",
            "  FROM vorta_pec.parametros p",
            "  JOIN vorta_pec.ordem_compra_gado oc ON oc.codigo_empresa = p.codigo_empresa",
            " WHERE oc.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO"};
}

// What the chosen lots deduct, as the statements take it.
QStringList sqlAdiantamento() {
    // The shared fragment ends with a comma because statements A and B put more WITH steps after
    // it. Here the SELECT follows at once, so the last character is cut: "adiantamento_lote AS
    // (...)," loses its final comma. If the fragment ever ended in something else, even a space,
    // that character would go instead and the comma left behind would break the syntax.
    QString partes = FunruralAcertado;
    partes.chop(1);
    // The advances are summed over the lots, but a_descontar is taken with max, so a figure
    // repeated on three lots as 500, 500 and 500 gives 500 and not 1500. Without a GROUP BY the
    // statement returns exactly one row, and coalesce turns an empty set into 0 and 0.
    // Adiantamento uses the same two expressions; keep them alike, or this figure and the printed
    // one would differ.
    return {Tag, "WITH " + partes,
            "SELECT coalesce(sum(al.adiantamento), 0) valor_adiantamento,"
            " coalesce(max(al.a_descontar), 0) a_descontar FROM adiantamento_lote al"};
}

// Layout A: one row per class, species, typification and unit price of the
// chosen lots' prices of the order's weight type; the order's figures on
// every row.
QStringList sqlRelatorioA() {
    // The steps build on one another: o is the order's single row, l its chosen lots, r the
    // printed rows and rl the same price rows kept per lot. Deductions and bonuses derive from rl
    // and the settlements, and the last SELECT cross joins one-row totals to r. The filters of r
    // and rl must stay identical, or the total and its deductions would cover different rows. A
    // gross of 10000.00 with expenses 100.00, advance 2000.00, Funrural 150.00 (imprime_inss 1)
    // and Fundepec 30.00 gives a net of 7720.00. An empty r returns no row.
    return {
        Tag,
        "WITH o AS (",
        "  SELECT oc.id_ordem_compra_gado, oc.codigo_empresa, oc.data_abate, coalesce(oc.funrural_livre, 0) "
        "funrural_livre,",
        "         CASE WHEN oc.peso_morto = 1 THEN 'M' ELSE 'V' END tipo_peso,",
        "         coalesce(vorta_pec_pkg_param_ordem_compra_gado.unidade_compra(oc.codigo_empresa), '@') "
        "unidade,",
        "         coalesce(pa.imprime_inss, 0) imprime_inss, oc.id_entidade_proprietario id_pecuarista,",
        "         pec.nome pecuarista, ass.nome assessor, pr.descricao propriedade_rural, ci.descricao "
        "cidade,",
        // The state's name: the register's name, else its description.
        "         ci.uf uf_propriedade, coalesce(nullif(trim(es.nome), ''), es.descricao) nomeuf,"
        " ind.descricao descricao_moeda,",
        "         em.nome_fantasia nome_fantasia_empresa,",
        "         (SELECT max(cv.codigo_pais_empresa) FROM vorta.config_vorta cv) codigo_pais_empresa,",
        "         em.cidade cidade_empresa, em.uf uf_empresa, em.e_mail_comprador,",
        EmailsPecuarista,
        "    FROM vorta_pec.ordem_compra_gado oc",
        "    LEFT JOIN vorta_pec.parametros pa ON pa.codigo_empresa = oc.codigo_empresa",
        "    LEFT JOIN vorta_fis.empresa em ON em.codigo_empresa = oc.codigo_empresa",
        JuncoesOrdem,
        "    LEFT JOIN vorta_mat.estado es ON es.uf = ci.uf",
        "    LEFT JOIN vorta_fin.indice ind ON ind.codigo_indice = oc.codigo_indice",
        "   WHERE oc.id_ordem_compra_gado = CAST(:ID_ORDEM_COMPRA_GADO AS numeric)),",
        "l AS (SELECT la.* FROM vorta_pec.lote_abate la WHERE la.id_lote_abate IN " + LotesEscolhidos + "),",
        "r AS (",
        "  SELECT eg.descricao especie, cl.descricao classificacao, tg.descricao tipificacao, tg.sigla,",
        "         CASE WHEN CAST(:POR_IDADE AS numeric) = 1 THEN idd.mes_inicial END mes_inicial,",
        "         qc.descricao qualidade, lap.valor_unitario, sum(lap.quantidade) quantidade,",
        // Rows split by age only where the statement shows it.
        "         CASE WHEN CAST(:POR_IDADE AS numeric) = 1 THEN idd.descricao END idade,",
        "         sum(lap.peso) peso_bruto, sum(lap.peso_liquido) peso_liquido,",
        // A discount prints over the weight it was applied to.
        "         coalesce(lap.desconto, 0) desconto,",
        "         sum(" + ValorLinha + ") total",
        "    FROM vorta_pec.lote_abate_preco lap",
        "    JOIN l ON l.id_lote_abate = lap.id_lote_abate",
        "    CROSS JOIN o",
        "    LEFT JOIN vorta_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = "
        "lap.id_classificacao_pesagem",
        "    LEFT JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = coalesce(lap.id_especie_gado_nota,"
        " cl.id_especie_gado)",
        "    LEFT JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = lap.id_tipificacao_gado",
        "    LEFT JOIN vorta_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = lap.id_qualidade_carcaca",
        "    LEFT JOIN vorta_pec.idade idd ON idd.id_idade = lap.id_idade",
        "   WHERE lap.tipo_peso = o.tipo_peso AND lap.quantidade > 0",
        "     AND (CAST(:GRAXARIA AS numeric) = 1 OR NOT (lap.tipo_peso = 'M' AND coalesce(tg.graxaria, 0) = "
        "1))",
        "   GROUP BY eg.descricao, cl.descricao, cl.peso_inicial, tg.descricao, tg.sigla, qc.descricao,"
        " lap.valor_unitario, coalesce(lap.desconto, 0), CASE WHEN CAST(:POR_IDADE AS numeric) = 1 THEN "
        "idd.descricao END,"
        " CASE WHEN CAST(:POR_IDADE AS numeric) = 1 THEN idd.mes_inicial END),",
        FunruralAcertado,
        // The chosen rows per lot.
        "rl AS (",
        "  SELECT lap.id_lote_abate, coalesce(lap.id_especie_gado_nota, cl.id_especie_gado) id_especie_gado,",
        "         lap.quantidade, " + ValorLinha + " total",
        "    FROM vorta_pec.lote_abate_preco lap",
        "    JOIN l ON l.id_lote_abate = lap.id_lote_abate",
        "    CROSS JOIN o",
        "    LEFT JOIN vorta_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = "
        "lap.id_classificacao_pesagem",
        "    LEFT JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = lap.id_tipificacao_gado",
        "   WHERE lap.tipo_peso = o.tipo_peso AND lap.quantidade > 0",
        "     AND (CAST(:GRAXARIA AS numeric) = 1 OR NOT (lap.tipo_peso = 'M' AND coalesce(tg.graxaria, 0) = "
        "1))),",
        // Each lot's Funrural: its share of its settlements' when settled with
        // one, else its printed rows' at the detail form's rate; none for a
        // free order.
        "fr AS (SELECT rl.id_lote_abate, coalesce(max(sf.funrural),"
        " CASE WHEN max(o.funrural_livre) = 1 THEN 0 ELSE sum(" +
            FunruralLinha + ") END) funrural",
        "         FROM rl CROSS JOIN o LEFT JOIN funrural_lote sf ON sf.id_lote_abate = rl.id_lote_abate",
        "        GROUP BY rl.id_lote_abate),",
        // The chosen lots' settlements and their entry invoices (complementary ones left out).
        "ac AS (SELECT a.* FROM vorta_pec.acerto a WHERE coalesce(a.cancelado, 0) = 0",
        "          AND EXISTS (SELECT 1 FROM vorta_pec.acerto_lote al JOIN l ON l.id_lote_abate = "
        "al.id_lote_abate",
        "                       WHERE al.id_acerto = a.id_acerto)),",
        "ne AS (SELECT DISTINCT anf.sequencial_nota_entrada FROM vorta_pec.acerto_nota_fiscal anf",
        "         JOIN ac ON ac.id_acerto = anf.id_acerto WHERE coalesce(anf.tipo_nota, ' ') <> 'C'),",
        // The species items of each settlement's entry invoice; a legal
        // entity's settlement lists its invoices.
        "fa AS (",
        "  SELECT ie.quantidade, ie.valor_unit_pauta_fundepec, ie.valor_unit_pauta_fundeinfra,",
        "         coalesce(ac.aliquota_fundepec, 0) aliquota_fundepec,"
        " coalesce(ac.aliquota_fundeinfra, 0) aliquota_fundeinfra,",
        "         coalesce(pa.aliquota_fundepec, 0) empresa_fundepec,"
        " coalesce(pa.aliquota_fundeinfra, 0) empresa_fundeinfra, pcg.valor pauta",
        "    FROM ac CROSS JOIN o",
        "    LEFT JOIN vorta_pec.parametros pa ON pa.codigo_empresa = o.codigo_empresa",
        "    JOIN vorta_pec.item_especie_nota ie ON ie.sequencial_nota_entrada IN (",
        "           SELECT ac.sequencial_nota_entrada WHERE coalesce(ac.acerto_pessoa_juridica, 0) <> 1",
        "           UNION SELECT anf.sequencial_nota_entrada FROM vorta_pec.acerto_nota_fiscal anf",
        "            WHERE anf.id_acerto = ac.id_acerto AND coalesce(ac.acerto_pessoa_juridica, 0) = 1)",
        "    LEFT JOIN vorta_pec.pauta_compra_gado pcg ON pcg.uf = o.uf_propriedade"
        " AND pcg.id_especie_gado = ie.id_especie_gado),",
        // Per lot: its Funrural for the bonus base and its bonus percentages.
        "lb AS (",
        "  SELECT rl.id_lote_abate, sum(rl.total) total, sum(rl.quantidade) quantidade,",
        "         CASE WHEN max(o.imprime_inss) <> 1 THEN 0 ELSE max(fr.funrural) END funrural,",
        "         max(coalesce(bp.bonus_fidelidade, 0)) p_fidelidade,",
        "         max(CASE WHEN la.habilitado_ue = 1 THEN coalesce(bpl.bonus_ue, 0) ELSE 0 END) p_ue,",
        "         max(coalesce(bpl.bonus_peso, 0) + coalesce(bpl.bonus_acabamento, 0)"
        " + coalesce(bpl.bonus_idade, 0)) p_qualidade",
        "    FROM rl CROSS JOIN o",
        "    JOIN vorta_pec.lote_abate la ON la.id_lote_abate = rl.id_lote_abate",
        "    LEFT JOIN fr ON fr.id_lote_abate = rl.id_lote_abate",
        "    LEFT JOIN vorta_pec.bonus_pecuarista_lote bpl ON bpl.id_lote_abate = rl.id_lote_abate",
        "    LEFT JOIN vorta_pec.bonus_pecuarista bp ON bp.id_bonus_pecuarista = bpl.id_bonus_pecuarista",
        "   GROUP BY rl.id_lote_abate),",
        "x AS (",
        "  SELECT",
        "    (SELECT coalesce(sum(te.imposto_creditado), 0) FROM vorta_mat.tributacao_entrada te",
        "      WHERE te.sequencial_nota_entrada IN (SELECT * FROM ne) AND te.codigo_tipo_tributacao = 1",
        "        AND te.codigo_tipo_imposto = 5) valor_irrf,",
        "    (SELECT coalesce(sum(te.imposto_creditado), 0) FROM vorta_mat.tributacao_entrada te",
        "      WHERE te.sequencial_nota_entrada IN (SELECT * FROM ne) AND te.codigo_tipo_tributacao = 1",
        "        AND te.codigo_tipo_imposto = 11) valor_csll,",
        // The TFSA of each printed settlement: the largest of its entry invoices'.
        "    (SELECT coalesce(sum(t.tfsa), 0) FROM (SELECT max(ne2.desconto_tfsa) tfsa FROM ac",
        "       JOIN vorta_pec.acerto_nota_fiscal anf ON anf.id_acerto = ac.id_acerto",
        "       JOIN vorta_mat.nota_entrada ne2 ON ne2.sequencial_nota_entrada = anf.sequencial_nota_entrada",
        "      GROUP BY ac.id_acerto) t) desconto_tfsa,",
        // Bonuses only for a company and an order in the programme.
        "    (SELECT CASE WHEN coalesce(max(pc.programa_bonus), 0) = 1 AND "
        "coalesce(max(oc.participa_programa_bonus),"
        " 0) = 1",
        "            THEN 1 ELSE 0 END FROM o JOIN vorta_pec.ordem_compra_gado oc"
        " ON oc.id_ordem_compra_gado = o.id_ordem_compra_gado",
        "       LEFT JOIN vorta_pec.parametro_ordem_compra_gado pc ON pc.codigo_empresa = o.codigo_empresa)"
        " bonus,",
        "    (SELECT coalesce(sum(round((lb.total - lb.funrural) * lb.p_fidelidade / 100, 2)), 0) FROM lb)"
        " b_fidelidade,",
        "    (SELECT coalesce(sum(round((lb.total - lb.funrural) * lb.p_ue / 100, 2)), 0) FROM lb) b_ue,",
        "    (SELECT coalesce(sum(round((lb.total - lb.funrural) * lb.p_qualidade / 100, 2)), 0) FROM lb)"
        " b_qualidade,",
        "    (SELECT coalesce(sum(g.valor_gta), 0) FROM vorta_pec.gta g CROSS JOIN o"
        " WHERE g.id_ordem_compra_gado = o.id_ordem_compra_gado) gta,",
        // The commission and freight not yet invoiced, credits minus debits: of
        // the printed settlements, and the freight of the order's receivings.
        "    (SELECT coalesce(sum(CASE WHEN cc.natureza = 'D' THEN -cc.valor ELSE cc.valor END), 0)",
        "       FROM vorta_ven.conta_corrente_entidade cc CROSS JOIN o",
        "      WHERE cc.tipo_lancamento = 'CG' AND cc.tipo_entidade = 10 AND coalesce(cc.faturado, 0) = 0",
        "        AND cc.id_acerto IN (SELECT ac.id_acerto FROM ac)) comissao,",
        "    (SELECT coalesce(sum(CASE WHEN cc.natureza = 'D' THEN -cc.valor ELSE cc.valor END), 0)",
        "       FROM vorta_ven.conta_corrente_entidade cc CROSS JOIN o",
        "      WHERE cc.tipo_lancamento = 'FG' AND cc.tipo_entidade = 7 AND coalesce(cc.faturado, 0) = 0",
        "        AND (cc.id_acerto IN (SELECT ac.id_acerto FROM ac)",
        "             OR cc.id_recebimento_gado IN (SELECT rg.id_recebimento_gado FROM "
        "vorta_pec.recebimento_gado rg"
        " WHERE rg.id_ordem_compra_gado = o.id_ordem_compra_gado))) frete,",
        // The state funds: before any settlement the state's list price per
        // head at the company's rates; after it, the settlements' invoice
        // species items at their list values and the settlement's rates, or
        // at the state's list price and the company's rates when those give
        // nothing. Only a positive result counts.
        "    CASE WHEN NOT EXISTS (SELECT 1 FROM ac)",
        "         THEN (SELECT round(coalesce(sum(pcg.valor * rl.quantidade * coalesce(pa.aliquota_fundepec, "
        "0)), 0) / 100, 2)",
        "                 FROM rl CROSS JOIN o LEFT JOIN vorta_pec.parametros pa"
        " ON pa.codigo_empresa = o.codigo_empresa",
        "                 JOIN vorta_pec.pauta_compra_gado pcg ON pcg.uf = o.uf_propriedade"
        " AND pcg.id_especie_gado = rl.id_especie_gado)",
        "         ELSE (SELECT greatest(coalesce(nullif(round(coalesce(sum(fa.valor_unit_pauta_fundepec"
        " * fa.quantidade * fa.aliquota_fundepec), 0) / 100, 2), 0),",
        "                                        round(coalesce(sum(fa.pauta * fa.quantidade"
        " * fa.empresa_fundepec), 0) / 100, 2)), 0) FROM fa) END fundepec,",
        "    CASE WHEN NOT EXISTS (SELECT 1 FROM ac)",
        "         THEN (SELECT round(coalesce(sum(pcg.valor * rl.quantidade * "
        "coalesce(pa.aliquota_fundeinfra, "
        "0)), 0) / 100, 2)",
        "                 FROM rl CROSS JOIN o LEFT JOIN vorta_pec.parametros pa"
        " ON pa.codigo_empresa = o.codigo_empresa",
        "                 JOIN vorta_pec.pauta_compra_gado pcg ON pcg.uf = o.uf_propriedade"
        " AND pcg.id_especie_gado = rl.id_especie_gado)",
        "         ELSE (SELECT greatest(coalesce(nullif(round(coalesce(sum(fa.valor_unit_pauta_fundeinfra"
        " * fa.quantidade * fa.aliquota_fundeinfra), 0) / 100, 2), 0),",
        "                                        round(coalesce(sum(fa.pauta * fa.quantidade"
        " * fa.empresa_fundeinfra), 0) / 100, 2)), 0) FROM fa) END fundeinfra,",
        "    (SELECT coalesce(sum(round(lb.quantidade * ac.valor_fundesa_cabeca, 2)), 0) FROM lb",
        "       JOIN vorta_pec.acerto_lote al ON al.id_lote_abate = lb.id_lote_abate"
        " JOIN ac ON ac.id_acerto = al.id_acerto) fundesa,",
        // The percentages printed next to the bonuses: the chosen lots' highest.
        "    (SELECT coalesce(max(lb.p_fidelidade), 0) FROM lb) perc_bonus_fidelidade,",
        "    (SELECT coalesce(max(lb.p_ue), 0) FROM lb) perc_bonus_ue,",
        "    (SELECT coalesce(max(lb.p_qualidade), 0) FROM lb) perc_bonus_qualidade,",
        "    (SELECT string_agg(DISTINCT trim(l.observacoes_acerto), ' ') FROM l"
        " WHERE trim(l.observacoes_acerto) <> '') observacoes_acerto),",
        "xf AS (",
        "  SELECT x.*,",
        "         CASE WHEN x.bonus = 1 THEN x.b_fidelidade ELSE 0 END valor_bonus_fidelidade,",
        "         CASE WHEN x.bonus = 1 THEN x.b_ue ELSE 0 END valor_bonus_ue,",
        "         CASE WHEN x.bonus = 1 THEN x.b_qualidade ELSE 0 END valor_bonus_qualidade,",
        "         CASE WHEN coalesce(pa.impr_frete_comiss_despesa_gta, 0) = 1 THEN x.gta ELSE 0 END"
        " valor_gta,",
        "         CASE WHEN coalesce(pa.impr_frete_comiss_despesa_gta, 0) = 1 THEN x.comissao ELSE 0 END"
        " valor_comissao,",
        "         CASE WHEN coalesce(pa.impr_frete_comiss_despesa_gta, 0) = 1 THEN x.frete ELSE 0 END"
        " valor_frete,",
        // A fund the producer does not pay prints 0,00.
        "         CASE WHEN x.fundesa > 0 THEN x.fundesa ELSE x.fundepec END valor_fundepec,",
        "         nullif(x.fundesa, 0) valor_fundesa, x.fundeinfra valor_fundeinfra,",
        // Fundepec when Fundesa took its line: both are deducted, both print.
        "         CASE WHEN x.fundesa > 0 AND x.fundepec > 0 THEN x.fundepec END valor_fundepec_fundesa",
        "    FROM x CROSS JOIN o LEFT JOIN vorta_pec.parametros pa ON pa.codigo_empresa = o.codigo_empresa)",
        "SELECT r.*, o.*, t.total_geral, t.quantidade_total, t.peso_liquido_total, d.despesas, "
        "ad.valor_adiantamento,",
        "       f.valor_funrural + xf.desconto_tfsa valor_funrural, xf.valor_irrf, xf.valor_csll,"
        " xf.valor_comissao, xf.valor_frete, xf.valor_gta, xf.valor_bonus_fidelidade, xf.valor_bonus_ue,"
        " xf.valor_bonus_qualidade, xf.valor_fundepec, xf.valor_fundesa, xf.valor_fundeinfra,",
        "       xf.desconto_tfsa, xf.valor_fundepec_fundesa, ad.a_descontar, xf.bonus programa_bonus, "
        "xf.perc_bonus_fidelidade, xf.perc_bonus_ue,"
        " xf.perc_bonus_qualidade, xf.observacoes_acerto,",
        "       round(t.total_geral - d.despesas - ad.valor_adiantamento"
        " - CASE WHEN o.imprime_inss = 1 THEN f.valor_funrural ELSE 0 END - xf.valor_irrf - xf.valor_csll"
        " + xf.valor_bonus_fidelidade + xf.valor_bonus_ue + xf.valor_bonus_qualidade + xf.valor_comissao"
        " + xf.valor_frete + xf.valor_gta - xf.desconto_tfsa, 2)",
        "         - xf.fundepec - xf.fundesa - xf.fundeinfra valor_total_geral,",
        "       round(t.total_geral / nullif(t.peso_liquido_total, 0) * CASE WHEN o.unidade = '@' THEN 15 "
        "ELSE 1"
        " END, 4) valor_unitario_medio,",
        "       h.numero_lote, h.data_inicio, h.id_lote_abate",
        "  FROM r CROSS JOIN o CROSS JOIN xf",
        " CROSS JOIN (SELECT round(sum(r.total), 4) total_geral, sum(r.quantidade) quantidade_total,",
        "                    sum(r.peso_liquido) peso_liquido_total FROM r) t",
        " CROSS JOIN (SELECT coalesce(sum(ac.valor_despesas), 0) despesas FROM ac) d",
        Adiantamento,
        // Every chosen lot's Funrural.
        " CROSS JOIN (SELECT coalesce(sum(fr.funrural), 0) valor_funrural FROM fr) f",
        " CROSS JOIN (SELECT string_agg(CAST(l.numero_lote AS varchar), ', ' ORDER BY l.numero_lote) "
        "numero_lote,",
        // The slaughter's start as every document prints a moment: date and
        // hours and minutes.
        "                    to_char(min(l.data_inicio), 'DD/MM/YYYY HH24:MI') data_inicio,",
        "                    min(l.id_lote_abate) id_lote_abate FROM l) h",
        " ORDER BY r.sigla, r.tipificacao, r.especie DESC, r.mes_inicial",
    };
}

// Layout B: one row per price row of the chosen lots, grouped per lot
// sequence (one group, sequence 0, for a single statement). Totals follow the
// purchase unit; the group's net amount takes the Funrural and the state funds
// of each of its lots.
QStringList sqlRelatorioB() {
    // The fund and advance steps are reduced to one row per sequence before they join r, so no
    // price row is multiplied. Shares are rounded to cents and one member absorbs the difference:
    // a Fundepec of 100.00 over three lots with equal heads gives 33.33 each, and the lowest lot
    // ends with 33.34. A settlement whose lots have no heads gives the whole fund to its lowest
    // lot. A typed advance is split likewise, except that the highest sequence takes the
    // remainder: 1000.00 in three equal parts becomes 333.33, 333.33 and 333.34.
    return {
        Tag,
        "WITH o AS (",
        "  SELECT oc.id_ordem_compra_gado, oc.data_abate, CASE WHEN oc.peso_morto = 1 THEN 'M' ELSE 'V' END "
        "tipo_peso,",
        "         coalesce(vorta_pec_pkg_param_ordem_compra_gado.unidade_compra(oc.codigo_empresa), '@') "
        "unidade,",
        "         pec.nome pecuarista, ass.nome assessor, pr.descricao propriedade_rural, ci.descricao "
        "cidade, ci.uf,",
        "         em.nome_fantasia nome_fantasia_empresa, em.cidade cidade_empresa, em.uf uf_empresa,",
        "         em.e_mail_comprador,",
        EmailsPecuarista,
        "    FROM vorta_pec.ordem_compra_gado oc",
        "    LEFT JOIN vorta_fis.empresa em ON em.codigo_empresa = oc.codigo_empresa",
        JuncoesOrdem,
        "   WHERE oc.id_ordem_compra_gado = CAST(:ID_ORDEM_COMPRA_GADO AS numeric)),",
        "r AS (",
        "  SELECT CASE WHEN CAST(:IMPRIME_RECIBO_UNICO AS numeric) = 1 THEN 0 ELSE la.sequencia END "
        "sequencia,",
        "         la.id_lote_abate, la.numero_lote, la.sequencia sequencia_lote, la.observacoes_acerto,",
        "         eg.descricao especie, cl.descricao classificacao, cl.peso_inicial, coalesce(lap.desconto, "
        "0) desconto,",
        "         tg.descricao tipificacao, qc.descricao qualidade, idd.descricao idade, lap.quantidade,"
        " lap.peso_liquido,",
        "         round(lap.peso_liquido / 15, 2) arroba,",
        "         round(lap.peso_liquido / 15 / nullif(lap.quantidade, 0), 2) arroba_media, "
        "lap.valor_unitario,",
        "         " + ValorLinha + " valor_total,",
        "         lap.tipo_peso = o.tipo_peso do_tipo",
        "    FROM vorta_pec.lote_abate_preco lap",
        "    JOIN vorta_pec.lote_abate la ON la.id_lote_abate = lap.id_lote_abate",
        "    CROSS JOIN o",
        "    LEFT JOIN vorta_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = "
        "lap.id_classificacao_pesagem",
        "    LEFT JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = coalesce(lap.id_especie_gado_nota,"
        " cl.id_especie_gado)",
        "    LEFT JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = lap.id_tipificacao_gado",
        "    LEFT JOIN vorta_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = lap.id_qualidade_carcaca",
        "    LEFT JOIN vorta_pec.idade idd ON idd.id_idade = lap.id_idade",
        "   WHERE la.id_lote_abate IN " + LotesEscolhidos,
        "     AND lap.tipo_peso = o.tipo_peso",
        "     AND (CAST(:GRAXARIA AS numeric) = 1 OR coalesce(tg.graxaria, 0) <> 1)),",
        FunruralAcertado,
        // Each lot's Funrural: its share of its settlements' when settled with
        // one, whatever the statement leaves out; else the printed rows at the
        // given rate.
        "f AS (",
        "  SELECT t.id_lote_abate, t.sequencia,",
        "         coalesce(sf.funrural, t.estimado) funrural",
        "    FROM (SELECT r.id_lote_abate, r.sequencia, sum(" +
            slaughter::sqlFunruralLinha(QStringLiteral("r.valor_total"),
                                        QStringLiteral("CAST(:ALIQUOTA_FUNRURAL AS numeric)")) +
            ") estimado FROM r"
            " GROUP BY r.id_lote_abate, r.sequencia) t",
        "    LEFT JOIN funrural_lote sf ON sf.id_lote_abate = t.id_lote_abate),",
        // Fundesa per head of each lot at its settlements' value, per group.
        "fd AS (",
        "  SELECT t.sequencia, sum(round(t.quantidade * coalesce(a.valor_fundesa_cabeca, 0), 2)) fundesa",
        "    FROM (SELECT r.id_lote_abate, r.sequencia, sum(r.quantidade) quantidade FROM r"
        " GROUP BY r.id_lote_abate, r.sequencia) t",
        "    JOIN vorta_pec.acerto_lote al ON al.id_lote_abate = t.id_lote_abate",
        "    JOIN vorta_pec.acerto a ON a.id_acerto = al.id_acerto AND coalesce(a.cancelado, 0) = 0",
        "   GROUP BY t.sequencia),",
        // Fundepec and Fundeinfra of each of the order's settlements from its
        // valid entry invoices: the invoice's list values, else the state's
        // list price, at the settlement's rates.
        "fi AS (",
        "  SELECT a.id_acerto, ie.quantidade, ie.valor_unit_pauta_fundepec, ie.valor_unit_pauta_fundeinfra,",
        "         coalesce(a.aliquota_fundepec, 0) aliquota_fundepec, coalesce(a.aliquota_fundeinfra, 0)"
        " aliquota_fundeinfra, pcg.valor pauta",
        "    FROM vorta_pec.acerto a CROSS JOIN o",
        "    JOIN vorta_pec.acerto_nota_fiscal anf ON anf.id_acerto = a.id_acerto",
        "    JOIN vorta_mat.nota_entrada ne ON ne.sequencial_nota_entrada = anf.sequencial_nota_entrada",
        "    JOIN vorta_pec.item_especie_nota ie ON ie.sequencial_nota_entrada = ne.sequencial_nota_entrada",
        "    LEFT JOIN vorta_pec.pauta_compra_gado pcg ON pcg.uf = o.uf AND pcg.id_especie_gado = "
        "ie.id_especie_gado",
        "   WHERE a.id_ordem_compra_gado = o.id_ordem_compra_gado AND coalesce(a.cancelado, 0) = 0",
        "     AND coalesce(ne.situacao, ' ') NOT IN ('C', 'R')),",
        "fa AS (",
        "  SELECT fi.id_acerto,",
        "         coalesce(nullif(round(coalesce(sum(fi.valor_unit_pauta_fundepec * fi.quantidade"
        " * fi.aliquota_fundepec), 0) / 100, 2), 0),",
        "                  round(coalesce(sum(fi.pauta * fi.quantidade * fi.aliquota_fundepec), 0) / 100, 2))"
        " fundepec,",
        "         coalesce(nullif(round(coalesce(sum(fi.valor_unit_pauta_fundeinfra * fi.quantidade"
        " * fi.aliquota_fundeinfra), 0) / 100, 2), 0),",
        "                  round(coalesce(sum(fi.pauta * fi.quantidade * fi.aliquota_fundeinfra), 0) / 100, "
        "2))"
        " fundeinfra",
        "    FROM fi GROUP BY fi.id_acerto),",
        // Each settlement's funds shared among its lots by heads, its lowest
        // lot taking the rounding difference; a group pays its own lots' shares.
        "hl AS (SELECT lap.id_lote_abate, sum(coalesce(lap.quantidade, 0)) cabecas"
        " FROM vorta_pec.lote_abate_preco lap CROSS JOIN o",
        "        WHERE lap.tipo_peso = o.tipo_peso GROUP BY lap.id_lote_abate),",
        "fl AS (",
        "  SELECT p.id_acerto, p.id_lote_abate, p.menor, p.fundepec, p.fundeinfra,",
        "         round(p.fundepec * p.fracao, 2) p_fundepec, round(p.fundeinfra * p.fracao, 2) p_fundeinfra",
        "    FROM (SELECT fa.id_acerto, al.id_lote_abate, fa.fundepec, fa.fundeinfra,",
        "                 min(al.id_lote_abate) OVER w menor,",
        "                 coalesce(coalesce(hl.cabecas, 0) / nullif(sum(coalesce(hl.cabecas, 0)) OVER w, 0),"
        " CASE WHEN al.id_lote_abate = min(al.id_lote_abate) OVER w THEN 1 ELSE 0 END) fracao",
        "            FROM fa JOIN vorta_pec.acerto_lote al ON al.id_acerto = fa.id_acerto",
        "            LEFT JOIN hl ON hl.id_lote_abate = al.id_lote_abate",
        "          WINDOW w AS (PARTITION BY fa.id_acerto)) p),",
        "fg AS (",
        "  SELECT t.sequencia, sum(y.fundepec) fundepec, sum(y.fundeinfra) fundeinfra",
        "    FROM (SELECT DISTINCT r.id_lote_abate, r.sequencia FROM r) t",
        "    JOIN (SELECT fl.id_lote_abate,",
        "                 fl.p_fundepec + CASE WHEN fl.id_lote_abate = fl.menor"
        " THEN fl.fundepec - sum(fl.p_fundepec) OVER (PARTITION BY fl.id_acerto) ELSE 0 END fundepec,",
        "                 fl.p_fundeinfra + CASE WHEN fl.id_lote_abate = fl.menor"
        " THEN fl.fundeinfra - sum(fl.p_fundeinfra) OVER (PARTITION BY fl.id_acerto) ELSE 0 END fundeinfra",
        "            FROM fl) y ON y.id_lote_abate = t.id_lote_abate",
        "   GROUP BY t.sequencia),",
        "fu AS (SELECT s.sequencia, coalesce(fg.fundepec, 0) fundepec, coalesce(fg.fundeinfra, 0) fundeinfra",
        "         FROM (SELECT DISTINCT r.sequencia FROM r) s LEFT JOIN fg ON fg.sequencia = s.sequencia),",
        // Each group deducts its lots' advances (their settlements', or what
        // the order still has to deduct); a typed advance is shared in the
        // same proportions, the last group taking the rounding remainder, so
        // that the groups' nets add up to the single statement's.
        "gl AS (SELECT s.sequencia, coalesce(sum(al.adiantamento), 0) calculado,"
        " coalesce(max(al.a_descontar), 0) a_descontar",
        "         FROM (SELECT DISTINCT r.id_lote_abate, r.sequencia FROM r) s",
        "         LEFT JOIN adiantamento_lote al ON al.id_lote_abate = s.id_lote_abate GROUP BY "
        "s.sequencia),",
        "ga AS (",
        "  SELECT p.sequencia, p.bruto, p.a_descontar, CASE WHEN p.sequencia = max(p.sequencia) OVER ()",
        "         THEN p.valor_adiantamento - sum(p.parte) OVER () + p.parte ELSE p.parte END adiantamento",
        "    FROM (SELECT g.sequencia, g.bruto, gl.a_descontar, ad.valor_adiantamento,",
        "                 CASE WHEN ad.valor_adiantamento = ad.adiantamento_calculado THEN gl.calculado",
        "                      ELSE coalesce(round(ad.valor_adiantamento * coalesce(gl.calculado"
        " / nullif(ad.adiantamento_calculado, 0), g.bruto / nullif(sum(g.bruto) OVER (), 0)), 2), 0) END "
        "parte",
        "            FROM (SELECT r.sequencia, sum(r.valor_total) bruto FROM r GROUP BY r.sequencia) g",
        "            JOIN gl ON gl.sequencia = g.sequencia",
        Adiantamento,
        "         ) p)",
        "SELECT r.*, o.*,",
        "       CASE WHEN CAST(:IMPRIME_RECIBO_UNICO AS numeric) = 1 THEN CAST(r.numero_lote AS varchar)",
        "            ELSE concat(r.numero_lote, ' / ', r.sequencia_lote) END lote,",
        "       to_char(localtimestamp, 'HH24:MI') hora,",
        "       (SELECT to_char(max(fp.data), 'DD/MM/YYYY') FROM vorta_pec.forma_pagamento_ordem_compra fp"
        " WHERE fp.id_ordem_compra_gado = o.id_ordem_compra_gado) vencimento,",
        "       (SELECT sum(f.funrural) FROM f WHERE f.sequencia = r.sequencia) funrural,",
        "       ga.adiantamento, ga.a_descontar,",
        "       ga.bruto valor_total_grupo,",
        "       ga.bruto - (SELECT sum(f.funrural) FROM f WHERE f.sequencia = r.sequencia) - ga.adiantamento"
        "         - fu.fundepec - coalesce(fd.fundesa, 0) - fu.fundeinfra valor_liquido,",
        "       nullif(coalesce(fd.fundesa, 0), 0) valor_fundesa,",
        "       CASE WHEN fd.fundesa > 0 THEN fd.fundesa ELSE fu.fundepec END valor_fundepec,",
        "       CASE WHEN fd.fundesa > 0 AND fu.fundepec > 0 THEN fu.fundepec END valor_fundepec_fundesa,",
        "       fu.fundeinfra valor_fundeinfra,",
        // The chosen lots' settlement remarks, each once.
        "       (SELECT string_agg(DISTINCT trim(l.observacoes_acerto), ' ') FROM vorta_pec.lote_abate l"
        " WHERE l.id_lote_abate IN (SELECT r2.id_lote_abate FROM r r2) AND trim(l.observacoes_acerto) <> '')"
        " observacoes,",
        "       round(sum(r.peso_liquido) OVER (PARTITION BY r.sequencia)"
        " / nullif(sum(r.quantidade) OVER (PARTITION BY r.sequencia), 0) / 15, 2) total_arroba,",
        "       round(sum(r.valor_total) OVER (PARTITION BY r.sequencia)"
        " / nullif(sum(r.peso_liquido) OVER (PARTITION BY r.sequencia) / 15, 0), 4) media_valor_unitario",
        "  FROM r CROSS JOIN o JOIN fu ON fu.sequencia = r.sequencia JOIN ga ON ga.sequencia = r.sequencia",
        "  LEFT JOIN fd ON fd.sequencia = r.sequencia",
        " ORDER BY r.sequencia, r.especie, r.peso_inicial DESC, r.qualidade, r.sequencia_lote",
    };
}

// The chosen lots' due dates, each lot's text once, in one line.
QStringList sqlAcertoFormaPagamento() {
    // DISTINCT merges lots with the same text, so 'A', 'A' and 'B' become 'A, B'; null texts are
    // skipped. The line is cut at 1000 characters. Being a plain aggregate, the statement returns
    // one row even when there are no lots, with a null vencimento.
    return {Tag, "SELECT left(string_agg(DISTINCT v.vencimento, ', '), 1000) vencimento",
            "  FROM (SELECT vorta_pec_pkg_lote_abate.vencimento_acerto(l.id_lote_abate) vencimento",
            "          FROM " + LotesEscolhidos + " l) v"};
}

// Returns no row when the company has no purchase parameters, so the reader needs its own
// defaults. The unit 'A' becomes '@', the spelling the other statements test for when they apply
// the factor 15; other units pass as stored, null included. Statements A and B ask a package
// function for the unit and fall back to '@', while this one reads the column directly.
QStringList sqlParametroCompra() {
    return {Tag, "SELECT coalesce(p.conta_bancaria_favorecido, 0) conta_bancaria_favorecido,",
            "       CASE WHEN p.unidade_compra = 'A' THEN '@' ELSE p.unidade_compra END unidade_compra",
            "  FROM vorta_pec.parametro_ordem_compra_gado p WHERE p.codigo_empresa = :CODIGO_EMPRESA"};
}

// Bank accounts as the statement lists them: from the register, or the
// order's payee accounts.
QStringList sqlContas(const char* origem) {
    // The origem text is spliced in between the bank join and the ORDER BY, so it may hold a WHERE
    // or a JOIN followed by a WHERE, and it may refer to the alias c. It becomes part of the SQL
    // itself; values belong in parameters, as in the callers' :ID_ENTIDADE. concat_ws skips nulls
    // and nullif turns a blank digit into one, so agency 1234 with digit 5 gives "1234-5" and with
    // a blank digit "1234", without a dangling hyphen. Account types other than 1 and 2 give a
    // null tipo.
    return {
        Tag,
        "SELECT concat_ws(' - ', c.codigo_banco, b.nome) banco, c.agencia, c.digito_agencia, c.conta,",
        "       c.digito_conta, CASE c.tipo_conta WHEN 1 THEN 'Corrente' WHEN 2 THEN 'Poupança' END tipo,",
        "       c.nome favorecido, c.cnpj_cpf_favorecido,",
        "       concat_ws('-', c.agencia, nullif(trim(c.digito_agencia), '')) agencia_dv,",
        "       concat_ws('-', c.conta, nullif(trim(c.digito_conta), '')) conta_dv",
        "  FROM vorta_fin.conta_corrente_entidade c",
        "  LEFT JOIN vorta_fin.banco b ON b.codigo_banco = c.codigo_banco",
        QString::fromLatin1(origem),
        " ORDER BY c.codigo_banco, c.agencia, c.conta"};
}

// Statement B's summaries of the chosen lots of a sequence (0: all of them).
const QString LotesDaSequencia =
    QStringLiteral("(SELECT l3.id_lote_abate FROM vorta_pec.lote_abate l3 WHERE l3.id_lote_abate IN ") +
    LotesEscolhidos +
    QStringLiteral(" AND (CAST(:SEQUENCIA AS numeric) = 0 OR l3.sequencia = CAST(:SEQUENCIA AS numeric)))");

// Groups the price rows of the order's weight type by carcass quality. The inner sum is the
// group's heads and the windowed sum over it is the total of all groups, so 30 heads out of 120
// give 25. Percentages are rounded to whole numbers one by one, so three equal groups show 33 each
// and add up to 99. The averages are per head, and 270 kg is 18.00 arrobas at 15 kg each. Rows
// flagged graxaria are left out here whatever the GRAXARIA parameter of statement B says.
QStringList sqlResumoQualidadeB() {
    return {
        Tag,
        "SELECT qc.descricao qualidade, sum(lap.quantidade) quantidade, sum(lap.peso_liquido) peso_liquido,",
        "       round(sum(lap.quantidade) * 100 / nullif(sum(sum(lap.quantidade)) OVER (), 0), 0) "
        "percentual,",
        "       round(sum(lap.peso_liquido) / nullif(sum(lap.quantidade), 0), 2) media_kg,",
        "       round(sum(lap.peso_liquido) / nullif(sum(lap.quantidade), 0) / 15, 2) media_arroba",
        "  FROM vorta_pec.lote_abate_preco lap",
        "  JOIN vorta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = CAST(:ID_ORDEM_COMPRA_GADO AS "
        "numeric)",
        "  LEFT JOIN vorta_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = lap.id_qualidade_carcaca",
        "  LEFT JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = lap.id_tipificacao_gado",
        " WHERE lap.id_lote_abate IN " + LotesDaSequencia,
        "   AND lap.tipo_peso = CASE WHEN oc.peso_morto = 1 THEN 'M' ELSE 'V' END AND lap.quantidade > 0",
        "   AND coalesce(tg.graxaria, 0) <> 1",
        " GROUP BY qc.descricao ORDER BY qc.descricao"};
}

// Counts slaughter records joined to their carcass weighings, not price rows, so its heads come
// from another source than the quality summary's. A missing peso1 or peso2 counts as 0. Two
// records of 120 + 130 and 125 + 125 make 500 kg, a mean of 250.00 kg or 16.67 arrobas. count(*)
// cannot be 0 inside a group, so the divisions need no nullif. Sorting by mes_inicial puts the
// ages in order of months, which the descriptions' alphabetical order would not ensure.
QStringList sqlResumoIdadeB() {
    return {
        Tag,
        "SELECT i.descricao idade, count(*) quantidade,",
        "       sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)) peso_liquido,",
        "       round(sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)) / count(*), 2) media_kg,",
        "       round(sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)) / count(*) / 15, 2) media_arroba",
        "  FROM vorta_pec.registro_abate ra",
        "  JOIN vorta_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = ra.id_carcaca_pesagem",
        "  LEFT JOIN vorta_pec.idade i ON i.id_idade = ra.id_idade",
        " WHERE cp.id_lote_abate IN " + LotesDaSequencia,
        " GROUP BY i.descricao, i.mes_inicial ORDER BY i.mes_inicial, i.descricao"};
}

// The first row is the one to use, since the statement can return several. A text with a subject
// or a message sorts before one that has neither, and among equals the lowest id_auto_texto comes
// first. The left join keeps the process row, and with it the sender, even when the process has no
// text; the text columns are then null.
QStringList sqlParametrosEmail() {
    return {
        Tag,
        "SELECT p.remetente_default email_remetente, t.assunto, t.nome, t.mensagem, "
        "p.id_processo_notificacao",
        "  FROM vorta.processo_notificacao p",
        "  LEFT JOIN vorta.auto_texto t ON t.id_processo_notificacao = p.id_processo_notificacao",
        " WHERE p.id_processo_notificacao = 8",
        // Process 8 also holds texts without a subject or message (the
        // monitoring's); the mail's text is one that has them.
        " ORDER BY CASE WHEN t.assunto IS NULL AND t.mensagem IS NULL THEN 1 ELSE 0 END, t.id_auto_texto"};
}

// A lot's fetus weighings that were not reversed, by slaughter sequence.
QStringList sqlPesagemFeto() {
    // The stored weight is net, so the gross adds the tare: 12.5 + 0.5 = 13.0. A missing tare
    // counts as 0, while a missing weight leaves the gross null. The statement takes a single lot,
    // so several chosen lots mean one run for each. The weighing's key is the second sort field
    // and keeps two weighings of the same sequence in a fixed order.
    return {Tag,
            "SELECT pf.peso, pf.tara, pf.peso + coalesce(pf.tara, 0) peso_bruto, ra.sequencia_abate,",
            "       la.numero_lote, pec.codigo_entidade, oc.data_abate",
            "  FROM vorta_pec.pesagem_feto pf",
            "  JOIN vorta_pec.registro_abate ra ON ra.id_registro_abate = pf.id_registro_abate",
            "  JOIN vorta_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = ra.id_carcaca_pesagem",
            "  JOIN vorta_pec.lote_abate la ON la.id_lote_abate = cp.id_lote_abate",
            "  JOIN vorta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado",
            "  LEFT JOIN vorta_ven.entidade pec ON pec.id_entidade = oc.id_entidade_proprietario",
            " WHERE cp.id_lote_abate = :ID_LOTE_ABATE AND pf.data_estorno IS NULL",
            " ORDER BY ra.sequencia_abate, pf.id_pesagem_feto"};
}

// Reads the same key 1 rows that LotesEscolhidos filters by, but without its fallback: when the
// list is empty this returns nothing, whereas FILTRA_LOTE_ABATE = 0 makes the other statements
// take every lot of the order. The ascending order fixes the sequence in which a reader goes
// through the lots.
QStringList sqlLotes() {
    return {Tag, "SELECT numero id_lote_abate FROM vorta.clausula_in WHERE chave = 1 ORDER BY numero"};
}

} // namespace

// Creates the controls and queries first, because the report builders called at the end bind
// fields to Q_RelatorioA, Q_RelatorioB and Q_AcertoFormaPagamento. The parameters are not set here
// and have to be bound before the queries are opened. Q_ContasBancariasEntidade and
// Q_AllContasBancarias2 share one text but are separate queries, so each can have its own entity
// and position. The unique_ptr members own the two reports; ppRelatorioA and ppRelatorioB are
// plain pointers to them and must not be deleted.
TCF_OrdemCompraDetalheRelAdiantamento::TCF_OrdemCompraDetalheRelAdiantamento(QWidget* owner)
    : TF_Print_Form5(owner),
      ckbInformaValorAdiantamento(new ui::CheckBox(QStringLiteral("Valor do Adiantamento"), ClientArea)),
      edtValorAdiantamento(new TNumEdit(ClientArea)),
      ckbImprimirGraxaria(new ui::CheckBox(QStringLiteral("Imprimir Graxaria"), ClientArea)),
      ckbContasBancarias(new ui::CheckBox(
          QStringLiteral("Imprimir Contas Bancárias do Pecuarista no Cabeçalho"), ClientArea)),
      ckbEnviarRomaneio(
          new ui::CheckBox(QStringLiteral("Enviar o Romaneio do Abate por e-mail"), ClientArea)),
      Q_Parametros(consulta(this, "Q_Parametros", sqlParametros())),
      Q_Adiantamento(consulta(this, "Q_Adiantamento", sqlAdiantamento())),
      Q_RelatorioA(consulta(this, "Q_RelatorioA", sqlRelatorioA())),
      Q_RelatorioB(consulta(this, "Q_RelatorioB", sqlRelatorioB())),
      Q_Parametro_Compra(consulta(this, "Q_Parametro_Compra", sqlParametroCompra())),
      Q_ContasBancariasEntidade(
          consulta(this, "Q_ContasBancariasEntidade", sqlContas(" WHERE c.id_entidade = :ID_ENTIDADE"))),
      Q_AcertoContasBancarias(consulta(
          this, "Q_AcertoContasBancarias",
          sqlContas(" JOIN vorta_pec.acerto_conta_bancaria acb ON acb.id_conta_corrente_entidade ="
                    " c.id_conta_corrente_entidade WHERE acb.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO"))),
      Q_AllContasBancarias2(
          consulta(this, "Q_AllContasBancarias2", sqlContas(" WHERE c.id_entidade = :ID_ENTIDADE"))),
      Q_ResumoQualidadeB(consulta(this, "Q_ResumoQualidadeB", sqlResumoQualidadeB())),
      Q_ResumoIdadeB(consulta(this, "Q_ResumoIdadeB", sqlResumoIdadeB())),
      Q_AcertoFormaPagamento(consulta(this, "Q_AcertoFormaPagamento", sqlAcertoFormaPagamento())),
      Q_ParametrosEmail(consulta(this, "Q_ParametrosEmail", sqlParametrosEmail())),
      QLotes(consulta(this, "QLotes", sqlLotes())),
      Q_PesagemFeto(consulta(this, "Q_PesagemFeto", sqlPesagemFeto())),
      relatorioA_(std::make_unique<report::Report>()), relatorioB_(std::make_unique<report::Report>()) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalheRelAdiantamento"));
    setWindowTitle(QStringLiteral("Relatório de Acerto"));
    setFixedSize(430, 230);
    ckbInformaValorAdiantamento->setObjectName(QStringLiteral("ckbInformaValorAdiantamento"));
    edtValorAdiantamento->setObjectName(QStringLiteral("edtValorAdiantamento"));
    // Two decimals hold the typed advance to cents, the same precision to which statement B rounds
    // the parts it shares among the groups.
    edtValorAdiantamento->setDecimals(2);
    edtValorAdiantamento->setShowSeparator(true);
    edtValorAdiantamento->setAlignment(TNumEdit::taRightJustify);
    edtValorAdiantamento->setToolTip(QStringLiteral("Informe o Valor do Adiantamento"));
    ckbImprimirGraxaria->setObjectName(QStringLiteral("ckbImprimirGraxaria"));
    ckbContasBancarias->setObjectName(QStringLiteral("ckbContasBancarias"));
    ckbEnviarRomaneio->setObjectName(QStringLiteral("ckbEnviarRomaneio"));
    // The controls get a panel with a layout of its own, so their order and the stretch below do
    // not depend on what else sits in ClientArea. ClientArea must already have a layout at this
    // point, because the next line uses it without a check.
    auto* painel = new QWidget(ClientArea);
    ClientArea->layout()->addWidget(painel);
    auto* layout = new QVBoxLayout(painel);
    // The order of this list is the order on screen, from top to bottom. The controls were created
    // as children of ClientArea; adding them to this layout makes painel their parent, which then
    // also owns them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ckbInformaValorAdiantamento, edtValorAdiantamento,
                                         ckbImprimirGraxaria, ckbContasBancarias, ckbEnviarRomaneio})
        layout->addWidget(w);
    // Takes up the spare height of the fixed-size window, so the controls stay together at the top
    // instead of spreading out.
    layout->addStretch();
    B_Envia->show();
    // montaRelatorioA reaches the report through this pointer, so the assignment has to come
    // before the call. The same holds for ppRelatorioB and montaRelatorioB below.
    ppRelatorioA = relatorioA_.get();
    montaRelatorioA();
    ppRelatorioB = relatorioB_.get();
    montaRelatorioB();
}

// Defaulted here and not in the class, where the included Report.h makes report::Report a complete
// type. The unique_ptr members need that to delete their reports.
TCF_OrdemCompraDetalheRelAdiantamento::~TCF_OrdemCompraDetalheRelAdiantamento() = default;

namespace {
// Shows at least two decimals and up to four, so 12.3456 keeps its digits and 12.5 prints with
// two. The fields that use it, the grand total and the two average prices, are rounded to four
// places in the SQL; a shorter format would hide part of that.
const QString Valor = QStringLiteral(",#0.00##");
// Two fixed decimals, for amounts that are printed in cents.
const QString Dinheiro = QStringLiteral("#,##0.00");
// The statements' printable width, mm.
constexpr double Largura = 190;
} // namespace

// The fetus weighings' table from y: a title, the headings and one
// stretching column per value, all hidden until filled.
void TCF_OrdemCompraDetalheRelAdiantamento::tabelaFeto(report::Band& banda, double y,
                                                       const QString& prefixo) {
    using namespace slaughter::elementos;
    // Names an element and hides it in one step. The prefix comes from the caller, so "feto" gives
    // fetoTitulo and "fetoB" gives fetoBTitulo. Code that fills the table has to build the same
    // names, since no pointer to these elements is kept.
    const auto nomeia = [&](report::TextElement* e, const QString& sufixo) {
        e->name = prefixo + sufixo;
        e->visible = false;
    };
    // The offsets are relative to y: the title at y, the headings at y + 4.5 and the values at y +
    // 9. Callers pass the band's normal height as y, so the table begins just below the band's
    // regular content and takes no room while it is hidden.
    nomeia(rotulo(banda, {0, y, 100, 4}, QStringLiteral("Pesagem Feto"), 8, Qt::AlignLeft, true),
           QStringLiteral("Titulo"));
    // Serves both as the suffix of the element names and as the test for the first column, so it
    // has to advance once per column, at the end of the loop body.
    int coluna = 0;
    // Each column starts 1 mm after the previous one ends: 0 + 30 leads to 31, 31 + 22 to 54 and
    // 54 + 22 to 77. The last one ends at 99, about half of the printable width. The order is
    // sequence, net, gross and tare, and whoever fills Coluna0 to Coluna3 must follow it.
    for (const auto& [cabecalho, x, largura] :
         {std::tuple{"Sequência Carcaça", 0.0, 30.0}, std::tuple{"Peso Líquido", 31.0, 22.0},
          std::tuple{"Peso Bruto", 54.0, 22.0}, std::tuple{"Tara", 77.0, 22.0}}) {
        // The sequence is aligned to the left and the three weights to the right, so their digits
        // line up. Heading and values share this setting.
        const Qt::Alignment a = coluna == 0 ? Qt::AlignLeft : Qt::AlignRight;
        nomeia(rotulo(banda, {x, y + 4.5, largura, 4}, QString::fromUtf8(cabecalho), 7, a, true),
               QStringLiteral("Cabecalho%1").arg(coluna));
        auto* valores = banda.add<report::Memo>({}, {x, y + 9, largura, 4});
        valores->font = fonte(7);
        // Top alignment keeps the first lines level when the memos differ in height. Centred text
        // would shift the columns against each other.
        valores->alignment = a | Qt::AlignTop;
        nomeia(valores, QStringLiteral("Coluna%1").arg(coluna));
        ++coluna;
    }
}

// Draws layout A from top to bottom: page header, column headings with the detail line, summary,
// bank account section and footer. The order's figures are repeated on every row of Q_RelatorioA,
// so the header and the summary can take them from whichever row is current. Only the detail
// columns change from row to row.
void TCF_OrdemCompraDetalheRelAdiantamento::montaRelatorioA() {
    using namespace slaughter::elementos;
    report::Report& r = *ppRelatorioA;
    r.title = QStringLiteral("Acerto");
    r.setDataSet(Q_RelatorioA);

    // The header, the summary and the account section are drawn by methods of their own. Each
    // receives the band or report it works on, while the queries are taken from the members.
    montaCabecalhoA(r.pageHeader());
    // Gives for each column the heading, the field, the left edge and the width in mm, and the
    // number format. Columns are 1 mm apart and the last one ends at 171 + 19 = 190, the value of
    // Largura, so widening one means moving those after it. IDADE has no heading here because its
    // heading is added separately below, under a name that lets it be hidden. Every field name
    // must match an alias of step r in sqlRelatorioA.
    const std::initializer_list<Coluna> linhas = {
        {"Espécie", "ESPECIE", 0, 16, false, ""},
        {"Classificação", "CLASSIFICACAO", 17, 18, false, ""},
        {"Tipificação", "TIPIFICACAO", 36, 26, false, ""},
        {"Qualidade", "QUALIDADE", 63, 14, false, ""},
        {nullptr, "IDADE", 78, 19, false, ""},
        {"Qtde.", "QUANTIDADE", 98, 9, true, "#,0"},
        {"Desconto(%)", "DESCONTO", 108, 16, true, "#,0.00"},
        {"Bruto", "PESO_BRUTO", 125, 15, true, "#,##0.00"},
        {"Líquido", "PESO_LIQUIDO", 141, 15, true, "#,##0.00"},
        {"Unitário", "VALOR_UNITARIO", 157, 13, true, ",#0.00##"},
        {"Total", "TOTAL", 171, 19, true, "#,##0.00"},
    };
    // The headings stand at 0.5 and are 4 high, and the rule follows at 5.5, so a height of 6
    // encloses both.
    report::Band& ch = r.columnHeader();
    ch.height = 6;
    r.detail().height = 4;
    slaughter::elementos::colunas(ch, 0.5, r.detail(), Q_RelatorioA, linhas);
    // The age column shows only for a company settling by the animal's age.
    rotulo(ch, {78, 0.5, 19, 4}, QStringLiteral("Idade"), 7, Qt::AlignLeft, true)->name =
        QStringLiteral("lblIdade");
    regua(ch, 5.5, Largura);

    // The summary reads Q_AcertoFormaPagamento as well as the main query, so both have to be open
    // when the report prints.
    montaResumoA(r.summary());
    montaContasBancariasA(r);
    // The footer's label is kept in a member because its text is completed later; the report
    // itself remains its owner.
    ppLabelUsuario = rodape(r, Largura, QStringLiteral("DORVALIS Software"));
}

// The order, its parties and lot, the currency and the producer's accounts.
void TCF_OrdemCompraDetalheRelAdiantamento::montaCabecalhoA(report::Band& h) {
    using namespace slaughter::elementos;
    // The last fixed line, the accounts caption, runs from 32 to 36 and fills this height exactly.
    // The account memos below start at 36.5, outside the band's initial height, so they need extra
    // room once they are shown.
    h.height = 36;
    rotulo(h, {0, 1, Largura, 8}, QStringLiteral("Acerto"), 14, Qt::AlignHCenter, true);
    regua(h, 10, Largura);
    // Each entry gives the caption, the field, the left edge, the top and the width of the value.
    // Lines are 4 mm apart in two blocks, at 0 and at 135. The right block leaves out 19, where
    // the currency goes. The 27 at the end applies to all entries alike.
    rotulados(h, Q_RelatorioA,
              {{"Ordem Compra:", "ID_ORDEM_COMPRA_GADO", 0, 11, 40},
               {"Pecuarista:", "PECUARISTA", 0, 15, 100},
               {"Propriedade:", "PROPRIEDADE_RURAL", 0, 19, 100},
               {"Cidade:", "CIDADE", 0, 23, 70},
               {"Assessor Pecuário:", "ASSESSOR", 0, 27, 100},
               {"Data:", "DATA_INICIO", 135, 11, 30},
               {"Lote:", "NUMERO_LOTE", 135, 15, 30},
               {"UF:", "NOMEUF", 135, 23, 30}},
              27);
    // The order's currency, shown only for a company outside Brazil.
    rotulo(h, {135, 19, 26, 4}, QStringLiteral("Moneda:"), 7, Qt::AlignLeft, true)->name =
        QStringLiteral("lblMoneda");
    // Stands on the same line as lblMoneda and is named after its field, so caption and value can
    // be found and switched together. Hiding just one of them would leave a caption without a
    // value or a value without a caption.
    campo(h, Q_RelatorioA, QStringLiteral("DESCRICAO_MOEDA"), {162, 19, 28, 4}, 7, Qt::AlignLeft, QString(),
          false)
        ->name = QStringLiteral("DESCRICAO_MOEDA");
    // The producer's accounts in the header when asked for: one line each,
    // filled and shown before printing.
    report::Label* contas =
        rotulo(h, {0, 32, 60, 4}, QStringLiteral("CONTAS BANCÁRIAS"), 8, Qt::AlignLeft, true);
    // Caption and memos are separate elements with names of their own, so all seven have to be
    // shown together when the accounts are printed in the header.
    contas->name = QStringLiteral("lblContasCabecalho");
    contas->visible = false;
    // Three pairs of caption and value, for bank, agency and account. Each starts 1 mm after the
    // one before, and the last ends at 155 + 35 = 190. The captions are memos too, because they
    // repeat on every account line and have to stay level with the values beside them.
    for (const auto& [nome, x, largura, negrito] :
         {std::tuple{"contasCabecalhoRotuloBanco", 0.0, 18.0, true},
          std::tuple{"contasCabecalhoBanco", 19.0, 72.0, false},
          std::tuple{"contasCabecalhoRotuloAgencia", 92.0, 14.0, true},
          std::tuple{"contasCabecalhoAgencia", 107.0, 22.0, false},
          std::tuple{"contasCabecalhoRotuloConta", 130.0, 24.0, true},
          std::tuple{"contasCabecalhoConta", 155.0, 35.0, false}}) {
        // The memos share one top and one height, so line n of each belongs to account n. Whoever
        // fills them must add a line to all six for each account, an empty one where a value is
        // missing.
        auto* m = h.add<report::Memo>(QString::fromLatin1(nome), {x, 36.5, largura, 4});
        m->font = fonte(7, negrito);
        m->wordWrap = false; // one line per account in every column
        // The bold flag also marks the captions: those go to the right, against their value, and
        // the values start at the left.
        m->alignment = (negrito ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        m->visible = false;
    }
}

// The totals, the values on the right, the bonuses and funds on the left, the
// due dates, the notes and the fetus weighings.
void TCF_OrdemCompraDetalheRelAdiantamento::montaResumoA(report::Band& s) {
    using namespace slaughter::elementos;
    s.name = QStringLiteral("ppSummaryBand1");
    s.height = 42;
    regua(s, 0.5, Largura);
    rotulo(s, {0, 1.5, 30, 4}, QStringLiteral("Totais"), 7, Qt::AlignLeft, true);
    campo(s, Q_RelatorioA, QStringLiteral("QUANTIDADE_TOTAL"), {97, 1.5, 12, 4}, 7, Qt::AlignRight,
          QStringLiteral("#,0"), true);
    campo(s, Q_RelatorioA, QStringLiteral("PESO_LIQUIDO_TOTAL"), {141, 1.5, 15, 4}, 7, Qt::AlignRight,
          QStringLiteral("#,##0.00"), true);
    // Ends at 150 + 40 = 190, the right edge of the TOTAL column, so the grand total stands under
    // the figures it sums. Its box is wider than that column to hold a longer number. The pointer
    // is kept in a member so that the element can be changed later.
    ppTotalGeral = campo(s, Q_RelatorioA, QStringLiteral("TOTAL_GERAL"), {150, 1.5, 40, 4}, 7, Qt::AlignRight,
                         Valor, true);
    // The right column of amounts, 4.5 mm apart. The field alvo holds the address of a label
    // member that receives the created label, or nullptr when no later access is needed.
    // VALOR_FUNRURAL arrives with the TFSA already added: a Funrural of 150.00 and a TFSA of 10.00
    // print as 160.00. The net subtracts the two separately and leaves out the 150.00 when
    // imprime_inss is not 1, so the printed line must not be subtracted again.
    const struct {
        const char* rotulo;
        const char* campo;
        double y;
        report::Label** alvo;
    } valores[] = {
        {"Despesas", "DESPESAS", 8, &lblDespesas},
        {"Adiantamento", "VALOR_ADIANTAMENTO", 12.5, &lblAdiantamento},
        {"Funrural", "VALOR_FUNRURAL", 17, &lblFunrural},
        {"IRRF", "VALOR_IRRF", 21.5, nullptr},
        {"CSLL", "VALOR_CSLL", 26, nullptr},
        {"Valor Unitário Médio", "VALOR_UNITARIO_MEDIO", 30.5, nullptr},
        {"Total Líquido", "VALOR_TOTAL_GERAL", 35, nullptr},
    };
    for (const auto& v : valores) {
        report::Label* l = rotulo(s, {110, v.y, 45, 4}, QString::fromUtf8(v.rotulo), 7, Qt::AlignRight, true);
        // Stores the label in the member, which is valid from here on for as long as the report
        // exists.
        if (v.alvo)
            *v.alvo = l;
        // The average unit price is the one figure here with up to four decimals; the others print
        // in cents. The comparison goes through string_view because == on two char pointers would
        // compare addresses and not text. Each value is named after its field, which lets it be
        // hidden together with its label.
        campo(s, Q_RelatorioA, QString::fromLatin1(v.campo), {156, v.y, 34, 4}, 7, Qt::AlignRight,
              std::string_view(v.campo) == "VALOR_UNITARIO_MEDIO" ? Valor : Dinheiro, true)
            ->name = QString::fromLatin1(v.campo);
    }
    // The TFSA the net deducts takes the Funrural's line when that one is
    // hidden (the Funrural line carries it otherwise).
    report::Label* tfsa = rotulo(s, {110, 17, 45, 4}, QStringLiteral("TFSA"), 7, Qt::AlignRight, true);
    // Shares its position with lblFunrural, so at most one of the two may be visible. The value
    // below follows the same rule against VALOR_FUNRURAL. Showing both pairs would print one over
    // the other.
    tfsa->name = QStringLiteral("lblTFSA");
    tfsa->visible = false;
    // Reads the TFSA alone, without the Funrural. The net deducts this amount in either case, so
    // when the Funrural is hidden this line accounts for a difference the reader would otherwise
    // not find.
    report::Element* valorTfsa = campo(s, Q_RelatorioA, QStringLiteral("DESCONTO_TFSA"), {156, 17, 34, 4}, 7,
                                       Qt::AlignRight, Dinheiro, true);
    valorTfsa->name = QStringLiteral("DESCONTO_TFSA");
    valorTfsa->visible = false;
    // Left column: bonuses, the GTA, commission and freight, the state
    // funds, each region hidden by the company's switches before printing.
    const struct {
        // Name given to the caption, so that it can be looked up and hidden together with its
        // value.
        const char* nome;
        const char* rotulo;
        // Column of Q_RelatorioA and at the same time the name of the value element. Renaming the
        // SQL alias therefore also changes the name by which the element is found.
        const char* campo;
        double y;
    } extras[] = {
        {"lblBonusFidelidade", "Bônus Fidelidade", "VALOR_BONUS_FIDELIDADE", 8},
        {"lblBonusUE", "Bônus U.E.", "VALOR_BONUS_UE", 12.5},
        {"lblBonusQualidade", "Bônus Qualidade", "VALOR_BONUS_QUALIDADE", 17},
        {"lblValorGTA", "Valor GTA", "VALOR_GTA", 21.5},
        {"lblValorComissao", "Valor Comissão", "VALOR_COMISSAO", 26},
        {"lblValorFrete", "Valor Frete", "VALOR_FRETE", 30.5},
        {"lblFundepec", "Fundepec", "VALOR_FUNDEPEC", 35},
        {"lblFundeinfra", "Fundeinfra", "VALOR_FUNDEINFRA", 39.5},
        // Fundepec on a line of its own when Fundesa took the line above.
        {"lblFundepecFundesa", "Fundepec", "VALOR_FUNDEPEC_FUNDESA", 44},
    };
    // AlturaResumoA is also the top of the hidden fetus table placed at the end of this method.
    // The two uses must stay equal, or the table would overlap the remarks or leave a gap. The
    // lowest fixed line, the remarks, ends at 53.5 + 4 = 57.5.
    s.height = AlturaResumoA;
    // The first three lines share their heights with the percentages added below. VALOR_FUNDEPEC
    // may hold the Fundesa: with a Fundesa of 12.00 and a Fundepec of 30.00, this line shows 12.00
    // and VALOR_FUNDEPEC_FUNDESA shows 30.00. Without a Fundesa, the first shows 30.00 and the
    // last is null.
    for (const auto& e : extras) {
        rotulo(s, {0, e.y, 45, 4}, QString::fromUtf8(e.rotulo), 7, Qt::AlignRight, true)->name =
            QString::fromLatin1(e.nome);
        campo(s, Q_RelatorioA, QString::fromLatin1(e.campo), {46, e.y, 34, 4}, 7, Qt::AlignRight, Dinheiro,
              true)
            ->name = QString::fromLatin1(e.campo);
    }
    // The heights repeat those of the three bonus lines in extras and have to move with them.
    for (const auto& [campoPerc, y] :
         {std::pair{"PERC_BONUS_FIDELIDADE", 8.0}, std::pair{"PERC_BONUS_UE", 12.5},
          std::pair{"PERC_BONUS_QUALIDADE", 17.0}}) {
        // The percentage is the highest among the chosen lots, while the amount adds up each lot's
        // own. Two lots with a base of 1000.00 each, at 2% and 3%, print 20.00 + 30.00 = 50.00
        // next to 3%. The amount can therefore not be checked by applying the printed percentage
        // to the total.
        campo(s, Q_RelatorioA, QString::fromLatin1(campoPerc), {81, y, 14, 4}, 7, Qt::AlignRight,
              QStringLiteral("#,##0.00"), true)
            ->name = QString::fromLatin1(campoPerc);
        // The sign is a separate label named "lbl" plus the field, such as lblPERC_BONUS_UE. It
        // has to be hidden with its number and its bonus line, or a lone % would remain.
        rotulo(s, {96, y, 5, 4}, QStringLiteral("%"), 7, Qt::AlignLeft, true)->name =
            QStringLiteral("lbl") + QString::fromLatin1(campoPerc);
    }
    // Starts at 49, below the last left-hand line, which ends at 44 + 4 = 48.
    rotulo(s, {0, 49, 30, 4}, QStringLiteral("Vencimento(s):"), 7, Qt::AlignLeft, true);
    // Comes from a query other than the report's data set, one that returns a single row with all
    // due dates in one text.
    campo(s, Q_AcertoFormaPagamento, QStringLiteral("VENCIMENTO"), {31, 49, 159, 4}, 7, Qt::AlignLeft,
          QString(), false);
    rotulo(s, {0, 53.5, 30, 4}, QStringLiteral("Observações:"), 7, Qt::AlignLeft, true);
    // The remarks of the chosen lots are already joined by the statement, each distinct text once.
    // The field is null when no lot has one.
    campo(s, Q_RelatorioA, QStringLiteral("OBSERVACOES_ACERTO"), {31, 53.5, 159, 4}, 7, Qt::AlignLeft,
          QString(), false);
    tabelaFeto(s, AlturaResumoA, QStringLiteral("feto"));
}

// The producer's bank accounts, their source and caption chosen before printing.
void TCF_OrdemCompraDetalheRelAdiantamento::montaContasBancariasA(report::Report& r) {
    using namespace slaughter::elementos;
    // A section of its own, so the accounts are listed once after the statement and do not
    // multiply its rows. It gets no data set here.
    report::Section& cb = r.addSection(QStringLiteral("ContasBancarias"));
    cb.header().height = 6;
    // Kept in a member because the caption changes with the source of the accounts. The text given
    // here stands until then.
    lblContasBancarias =
        rotulo(cb.header(), {0, 1, Largura, 4}, QStringLiteral("Contas Bancárias:"), 8, Qt::AlignLeft, true);
    cb.columnHeader().height = 5;
    cb.detail().height = 4;
    // The null data set leaves the columns unbound until a source is chosen. That works with any
    // of the three account queries because all of them are built by sqlContas and return the same
    // aliases. Bank and agency digits have columns of their own, so the combined agencia_dv and
    // conta_dv are not used here. The last column ends at 163 + 27 = 190.
    colunas(cb.columnHeader(), 0.5, cb.detail(), nullptr,
            {{"Banco", "BANCO", 0, 45, false, ""},
             {"Agência", "AGENCIA", 46, 16, false, ""},
             {"DV", "DIGITO_AGENCIA", 63, 6, false, ""},
             {"Conta", "CONTA", 70, 22, false, ""},
             {"DV", "DIGITO_CONTA", 93, 6, false, ""},
             {"Tipo", "TIPO", 100, 16, false, ""},
             {"Favorecido", "FAVORECIDO", 117, 45, false, ""},
             {"CNPJ/CPF", "CNPJ_CPF_FAVORECIDO", 163, 27, false, ""}});
}

// Draws layout B, which repeats a complete statement for each lot sequence. Nearly everything
// therefore sits in the group's header and footer, and the page header carries just the title. The
// footer's figures are the group's own and are repeated on each of its rows. The group summaries
// and the fetus table are created as blank elements, to be filled from other queries before a
// footer prints.
void TCF_OrdemCompraDetalheRelAdiantamento::montaRelatorioB() {
    using namespace slaughter::elementos;
    report::Report& r = *ppRelatorioB;
    r.title = QStringLiteral("Acerto");
    r.setDataSet(Q_RelatorioB);
    report::Band& t = r.pageHeader();
    t.height = 10;
    rotulo(t, {0, 1, Largura, 8}, QStringLiteral("Acerto"), 14, Qt::AlignHCenter, true);

    // The group breaks when SEQUENCIA changes, so the rows must arrive sorted by it; the
    // statement's ORDER BY starts with that column for this reason. For a single statement every
    // row carries sequence 0, which makes one group and one footer.
    report::Group& g = r.addGroup(QStringLiteral("ppGroupSequencia"), QStringLiteral("SEQUENCIA"));
    // Starts each sequence on a page of its own, so that every lot's statement can be handed out
    // separately.
    g.startNewPage = true;
    // Holds the order's lines down to 17 + 4 = 21, the headings at 24 and the rule at 29.
    g.header.height = 30;
    // LOTE reads "numero / sequencia" when there is a statement per lot and just the lot number
    // for a single one. DATA_ABATE is a date and needs its format here, whereas HORA is already
    // formatted text. The gap between the blocks is the same as in layout A.
    rotulados(g.header, Q_RelatorioB,
              {{"Ordem Compra:", "ID_ORDEM_COMPRA_GADO", 0, 1, 40},
               {"Assessor Pecuário:", "ASSESSOR", 0, 5, 100},
               {"Pecuarista:", "PECUARISTA", 0, 9, 100},
               {"Propriedade:", "PROPRIEDADE_RURAL", 0, 13, 100},
               {"Cidade:", "CIDADE", 0, 17, 70},
               {"Data:", "DATA_ABATE", 135, 1, 30, "dd/mm/yyyy"},
               {"Lote / Sequencia:", "LOTE", 135, 5, 30},
               {"UF:", "UF", 135, 9, 30},
               {"Hora:", "HORA", 135, 13, 30}},
              27);
    r.detail().height = 4;
    // The headings belong to the group header and not to a column header, so they reappear with
    // each sequence. ARROBA and ARROBA_MEDIA come rounded from the SQL: 2700 kg over 10 heads is
    // 180.00 in total and 18.00 per head. As in layout A, IDADE has no heading in this list and
    // gets a named one below. The last column ends at 177 + 13 = 190.
    colunas(g.header, 24, r.detail(), Q_RelatorioB,
            {{"Espécie", "ESPECIE", 0, 15, false, ""},
             {"Classificação", "CLASSIFICACAO", 16, 16, false, ""},
             {"Desc.", "DESCONTO", 33, 7, true, "0"},
             {"Tipificação", "TIPIFICACAO", 41, 24, false, ""},
             {"Qualidade", "QUALIDADE", 66, 14, false, ""},
             {nullptr, "IDADE", 81, 18, false, ""},
             {"Qtde.", "QUANTIDADE", 99, 10, true, "#,0"},
             {"Líquido", "PESO_LIQUIDO", 110, 16, true, "#,##0.00"},
             {"Unitário", "VALOR_UNITARIO", 127, 13, true, ",#0.00##"},
             {"@ Total", "ARROBA", 141, 14, true, "#,##0.00"},
             {"Total", "VALOR_TOTAL", 156, 20, true, "#,##0.00"},
             {"@ Média", "ARROBA_MEDIA", 177, 13, true, "#,##0.00"}});
    // Covers nearly the same stretch as the IDADE column, which starts at 81. The name differs
    // from layout A's lblIdade, so the two headings are told apart when they are hidden.
    rotulo(g.header, {81, 24, 18, 4}, QStringLiteral("Idade"), 7, Qt::AlignLeft, true)->name =
        QStringLiteral("lblIdadeB");
    regua(g.header, 29, Largura);
    g.footer.height = 26;
    regua(g.footer, 0.5, Largura);
    // The group's amounts. VALOR_LIQUIDO also deducts the state funds printed on the left: a total
    // of 10000.00 less Funrural 150.00, advance 2000.00, Fundepec 30.00 and Fundeinfra 20.00 gives
    // 7800.00. MEDIA_VALOR_UNITARIO is the price per arroba, so 54000.00 for 2700 kg, or 180
    // arrobas, gives 300.0000.
    const struct {
        const char* rotulo;
        const char* campo;
        double y;
    } valores[] = {{"Total", "VALOR_TOTAL_GRUPO", 1.5},
                   {"Funrural:", "FUNRURAL", 6},
                   {"Adiantamento", "ADIANTAMENTO", 10.5},
                   {"Média Unitário", "MEDIA_VALOR_UNITARIO", 15},
                   {"Valor Líquido:", "VALOR_LIQUIDO", 19.5}};
    for (const auto& v : valores) {
        report::Label* l =
            rotulo(g.footer, {110, v.y, 45, 4}, QString::fromUtf8(v.rotulo), 7, Qt::AlignRight, true);
        // The advance's label alone gets a name, because its text may have to change; the other
        // captions in this list stay as they are.
        if (std::string_view(v.campo) == "ADIANTAMENTO")
            l->name = QStringLiteral("lblAdiantamentoB");
        // As in layout A, only the average price keeps up to four decimals. These values get no
        // name, so later code cannot look them up as it can the funds below.
        campo(g.footer, Q_RelatorioB, QString::fromLatin1(v.campo), {156, v.y, 34, 4}, 7, Qt::AlignRight,
              std::string_view(v.campo) == "MEDIA_VALOR_UNITARIO" ? Valor : Dinheiro, true);
    }
    // The state funds; Fundesa takes Fundepec's place when the lot pays it.
    for (const auto& [nome, rotuloFundo, campoFundo, y] :
         {std::tuple{"lblFundepecB", "FundePec:", "VALOR_FUNDEPEC", 1.5},
          std::tuple{"lblFundeinfraB", "FundeInfra", "VALOR_FUNDEINFRA", 6.0},
          std::tuple{"lblFundepecFundesaB", "FundePec:", "VALOR_FUNDEPEC_FUNDESA", 10.5}}) {
        // The lines share their heights with the first three amounts on the right. The third stays
        // empty unless the group pays both Fundesa and Fundepec, in which case the first line
        // holds the Fundesa.
        rotulo(g.footer, {0, y, 45, 4}, QString::fromUtf8(rotuloFundo), 7, Qt::AlignRight, true)->name =
            QString::fromLatin1(nome);
        campo(g.footer, Q_RelatorioB, QString::fromLatin1(campoFundo), {46, y, 34, 4}, 7, Qt::AlignRight,
              Dinheiro, true)
            ->name = QString::fromLatin1(campoFundo);
    }
    // The group's quality and age summaries, a fixed number of lines filled
    // before the footer prints.
    const auto resumo = [&g](double y, const QString& titulo, const char* prefixo,
                             std::initializer_list<std::pair<const char*, double>> colunasResumo) {
        // Title, headings and lines follow the same steps as the fetus table: y, y + 4.5 and y +
        // 9.
        rotulo(g.footer, {0, y, 100, 4}, titulo, 8, Qt::AlignLeft, true);
        int coluna = 0;
        for (const auto& [cabecalho, x] : colunasResumo) {
            // The first column is text, 40 wide and aligned left. The others are numbers, 18 wide
            // and aligned right, which fits the callers' positions of 41, 60, 79, 98 and 117, each
            // 19 after the one before.
            rotulo(g.footer, {x, y + 4.5, coluna == 0 ? 40.0 : 18.0, 4}, QString::fromUtf8(cabecalho), 7,
                   coluna == 0 ? Qt::AlignLeft : Qt::AlignRight, true);
            ++coluna;
        }
        // Creates a fixed grid of blank labels, because the data come from a separate query and
        // not from the rows of this group. At most LinhasResumo lines can be shown. Lines left
        // over from the previous group have to be cleared before the next footer prints.
        for (int linha = 0; linha < LinhasResumo; ++linha) {
            // Starts again at 0 on every line, since the counter still holds the number of columns
            // from the headings or from the line before.
            coluna = 0;
            for (const auto& [cabecalho, x] : colunasResumo) {
                rotulo(g.footer, {x, y + 9 + linha * 4, coluna == 0 ? 40.0 : 18.0, 4}, QString(), 7,
                       coluna == 0 ? Qt::AlignLeft : Qt::AlignRight)
                    ->name = QStringLiteral("%1_%2_%3").arg(QLatin1String(prefixo)).arg(linha).arg(coluna);
                ++coluna;
            }
        }
    };
    // The columns follow the order of the SELECT in sqlResumoQualidadeB, with the percentage
    // fourth. A change on one side has to be made on the other, since the cells are known by
    // number and not by field.
    resumo(25, QStringLiteral("Resumo por Acabamento de Carcaça"), "qualidade",
           {{"Qualidade", 0}, {"Qtde.", 41}, {"Líquido", 60}, {"%", 79}, {"Média kg", 98}, {"Média @", 117}});
    // With n lines the first table ends at 25 + 9 + 4n, and this one starts 1 mm further down at
    // 35 + 4n, so it follows any change of LinhasResumo. It has no percentage, so its fourth and
    // fifth columns are the averages in kg and in arrobas.
    resumo(25 + 10 + LinhasResumo * 4, QStringLiteral("Resumo por Idade do Animal"), "idade",
           {{"Idade", 0}, {"Qtde.", 41}, {"Líquido", 60}, {"Média kg", 79}, {"Média @", 98}});
    // Has to reach past the last line of the age summary, so a larger LinhasResumo calls for a
    // larger AlturaRodapeB. The same constant is the top of the fetus table on the next line,
    // which keeps that table directly below the summaries.
    g.footer.height = AlturaRodapeB;
    tabelaFeto(g.footer, AlturaRodapeB, QStringLiteral("fetoB"));
    // Printed once after the last group and not per sequence, so it holds what concerns the order
    // as a whole.
    report::Band& sb = r.summary();
    sb.height = 9.5;
    rotulo(sb, {0, 0.5, 25, 4}, QStringLiteral("Vencimento:"), 7, Qt::AlignLeft, true);
    // The latest payment date of the order, as a single date. Layout A prints the lots' due texts
    // from Q_AcertoFormaPagamento instead, so the two layouts can show different things here.
    campo(sb, Q_RelatorioB, QStringLiteral("VENCIMENTO"), {26, 0.5, 40, 4}, 7);
    rotulo(sb, {0, 5, 25, 4}, QStringLiteral("Observações:"), 7, Qt::AlignLeft, true);
    // Gathers the remarks of all lots in the statement, each distinct text once, so the same text
    // stands on every row and the last one can serve the summary.
    campo(sb, Q_RelatorioB, QStringLiteral("OBSERVACOES"), {26, 5, 164, 4}, 7);
    // Layout A keeps its footer label in a member; this one is reached by name only, so the name
    // must not change without the code that looks it up.
    rodape(r, Largura, QStringLiteral("DORVALIS Software"))->name = QStringLiteral("ppLabelUsuarioB");
}
