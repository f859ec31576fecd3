/*
 * Builds and previews the packing-list report of one slaughter lot from its own queries. The
 * constructor creates them closed and lays out the bands. Opening the lot runs the carcass query,
 * whose after-open hook runs the lot-wide ones, and then the species totals over the weighing
 * range found. During printing each species header reopens the class, typification and quality
 * queries. Fields read the row their query stands on, so this order matters. Window sums in the
 * SQL repeat totals on each row, so footers and summaries print them without adding up.
 */
#include "RelatorioLayoutM.h"

#include "DadosRomaneio.h"
#include "ElementosRelatorio.h"
#include "ValorLote.h"
#include "framework/U_Preview.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "runtime/U_VORTA.h"

#include <QScopeGuard>

namespace slaughter {

namespace {

using namespace elementos;

const QString Tag = QStringLiteral("/*PRG# 3362*/");
// The widest tables end exactly here (161 + 29 and 165 + 25), so a wider column has to take its
// space from a neighbour.
constexpr double Largura = 190;

// Arroba figures: kg / 15 truncated to 4 places, then rounded to 3.
QString arroba(const QString& kg) {
    // The argument is pasted in as text before the division, so a bare a + b would divide only b;
    // pass a column, a call or a quotient. For 250 kg, 250 / 15 = 16.6666... is cut to 16.6666 and
    // rounded to 16.667.
    return QStringLiteral("round(trunc(%1 / 15, 4), 3)").arg(kg);
}

// Sanitary-slaughter animals weigh as carcasses: only a carcass-weight order
// adds them to its price rows; a live-weight row counts the lot's received
// heads, theirs among them.
const QString SomenteCarcaca = QStringLiteral("           AND oc.peso_morto = 1");

// The lot's weighings and, after the last of their species, its
// sanitary-slaughter animals (their average weight as band A), one line each:
// the species' and the lot's totals count them as the summary does.
QStringList sqlLayoutM() {
    // ordem lends a sanitary animal, which has no weighing key, the highest key of its species,
    // and sanitario then sorts it after that weighing. With weighings 501 and 502 of one species
    // and 503 of another, a sanitary animal of the first gets 502 and prints between 502 and 503.
    // A species without weighings has a null ordem and goes last. The row number uses the same
    // keys as the final order, so the last row's number is the head count.
    return {
        Tag,
        "SELECT x.*, " + arroba("x.total") + " total_arroba,",
        "       min(x.id_carcaca_pesagem) OVER () primeira_cabeca, max(x.id_carcaca_pesagem) OVER () "
        "ultima_cabeca,",
        "       row_number() OVER (ORDER BY x.ordem, x.sanitario, x.id_abate_sanitario) numero_carcaca,",
        "       sum(x.total) OVER () total_geral, " + arroba("sum(x.total) OVER ()") + " total_geral_arroba,",
        "       " + arroba("sum(x.total) OVER () / count(*) OVER ()") + " total_media_arroba,",
        "       round(sum(x.total) OVER () / count(*) OVER (), 2) total_geral_media,",
        "       count(*) OVER (PARTITION BY x.id_especie_gado) qtd_animal_esp,",
        "       sum(x.total) OVER (PARTITION BY x.id_especie_gado) peso_kg_esp,",
        "       round(sum(x.total) OVER (PARTITION BY x.id_especie_gado)"
        " / count(*) OVER (PARTITION BY x.id_especie_gado), 2) media_kg_esp,",
        "       " + arroba("sum(x.total) OVER (PARTITION BY x.id_especie_gado)") + " peso_arroba_esp,",
        "       " +
            arroba("sum(x.total) OVER (PARTITION BY x.id_especie_gado) / count(*) OVER (PARTITION BY "
                   "x.id_especie_gado)") +
            " media_arroba_esp",
        "  FROM (SELECT "
        "coalesce(substr(trim(vorta_pec_pkg_lote_abate.nome_pecuarista_lote(la.id_lote_abate)), 1,"
        " 100),",
        "                        "
        "substr(trim(vorta_pec_pkg_lote_abate.nome_pecuarista(oc.id_ordem_compra_gado)),"
        " 1, 100),",
        "                        substr(trim(ass.nome), 1, 100)) pecuarista,",
        "               pr.descricao propriedade, concat_ws(', ', pr.endereco, pr.numero) endereco,",
        "               ci.descricao cidade, ci.uf, to_char(la.data_inicio, 'DD/MM/YYYY') data_inicio,",
        "               to_char(la.data_inicio, 'HH24:MI') hora_inicio, la.id_ordem_compra_gado, "
        "la.numero_lote,",
        "               la.id_lote_abate,",
        "               substr(vorta_pec_pkg_especie_gado.especie_gado(la.id_ordem_compra_gado,"
        " oc.id_propriedade_rural, la.id_lote_abate), 1, 200) especie,",
        "               concat(da.sigla, ' - ', da.descricao) descricao_destino, la.observacoes,",
        "               a.peso, a.peso2, a.peso + a.peso2 total, a.id_especie_gado,",
        "               CASE WHEN a.sanitario = 1 THEN concat(eg.descricao, ' - " + LinhaSanitario +
            "')"
            " ELSE eg.descricao END descricao_especie,",
        "               a.id_carcaca_pesagem, a.sanitario, a.id_abate_sanitario,",
        // A species' sanitary-slaughter animals follow its last weighing.
        "               coalesce(a.id_carcaca_pesagem,",
        "                        max(a.id_carcaca_pesagem) OVER (PARTITION BY a.id_especie_gado)) ordem",
        "          FROM (SELECT cp.id_carcaca_pesagem, cp.id_lote_abate, cp.id_especie_gado,",
        "                       coalesce(cp.peso1, 0) peso, coalesce(cp.peso2, 0) peso2, 0 sanitario,",
        "                       CAST(NULL AS numeric) id_abate_sanitario",
        "                  FROM vorta_pec.carcaca_pesagem cp",
        "                 WHERE cp.id_lote_abate = :ID_LOTE_ABATE",
        "                UNION ALL",
        "                SELECT NULL, s.id_lote_abate, s.id_especie_gado, coalesce(s.peso_medio, 0), 0, 1,",
        "                       s.id_abate_sanitario",
        "                  FROM vorta_pec.abate_sanitario s",
        "                 WHERE s.id_lote_abate = :ID_LOTE_ABATE) a",
        "          JOIN vorta_pec.lote_abate la ON la.id_lote_abate = a.id_lote_abate",
        "          JOIN vorta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado",
        "          LEFT JOIN vorta_ven.entidade ass ON ass.id_entidade = oc.id_entidade_acessor",
        "          LEFT JOIN vorta_pec.propriedade_rural pr ON pr.id_propriedade_rural = "
        "oc.id_propriedade_rural",
        "          LEFT JOIN vorta_fin.cep cep ON cep.cep = pr.cep",
        "          LEFT JOIN vorta_fin.cidade ci ON ci.id_cidade = cep.codigo_cidade",
        "          LEFT JOIN vorta_pec.destino_abate da ON da.id_destino_abate = la.id_destino_abate",
        "          JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = a.id_especie_gado) x",
        " ORDER BY x.ordem NULLS LAST, x.sanitario, x.id_abate_sanitario",
    };
}

// The weighings of the range and the lot's sanitary-slaughter animals (one
// head each, of their average weight).
QStringList sqlTotalGeral() {
    // Weighings of 240 and 250 kg and a sanitary animal of 200 kg in one species give quantity 3,
    // total 690 and average 230.00, or 15.333 arrobas a head and 46.000 in all. The range limits
    // the weighings only; sanitary animals come from the whole lot. A missing band weight counts
    // as 0, so the other band's weight is kept.
    return {
        Tag,
        "SELECT a.id_especie_gado, eg.descricao descricao_especie, sum(a.peso) total_kg,",
        "       count(*) quantidade, round(sum(a.peso) / count(*), 2) media_kg,",
        "       " + arroba("sum(a.peso) / count(*)") + " media_arroba, " + arroba("sum(a.peso)") +
            " total_arroba,",
        "       sum(count(*)) OVER () quantidade_geral, sum(sum(a.peso)) OVER () total_kg_geral,",
        "       " + arroba("sum(sum(a.peso)) OVER ()") + " total_arroba_geral",
        "  FROM (SELECT cp.id_especie_gado, coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0) peso",
        "          FROM vorta_pec.carcaca_pesagem cp",
        "         WHERE cp.id_lote_abate = :LOTE_ABATE",
        "           AND cp.id_carcaca_pesagem BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA",
        "        UNION ALL",
        "        SELECT s.id_especie_gado, s.peso_medio FROM vorta_pec.abate_sanitario s",
        "         WHERE s.id_lote_abate = :LOTE_ABATE) a",
        "  JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = a.id_especie_gado",
        " GROUP BY a.id_especie_gado, eg.descricao",
        " ORDER BY a.id_especie_gado, eg.descricao",
    };
}

// The species' prices of the lot at the order's weight type, without
// rendering, per class and unit value (a row left without heads is no line),
// then its sanitary-slaughter animals on a line of their own: the lines add
// up to the product's total.
QStringList sqlClassificacao() {
    // HAVING also protects the divisions by quantity from a zero; the sanitary group exists only
    // when it has an animal. coalesce on graxaria keeps price rows without a typification, since a
    // null compared with 1 would drop them. The sanitary line has no starting weight or unit value
    // and sorts last by its flag. The window sums repeat the species' totals on each line for the
    // summary band.
    return {
        Tag,
        "SELECT c.*, " + arroba("c.peso") + " total_arroba,",
        "       round(c.peso / c.quantidade, 2) media, " + arroba("c.peso / c.quantidade") + " media_arroba,",
        "       sum(c.quantidade) OVER () quantidade_especie, sum(c.peso) OVER () peso_especie,",
        "       " + arroba("sum(c.peso) OVER ()") + " arroba_especie",
        "  FROM (SELECT cl.id_especie_gado, eg.descricao descricao_especie, cl.descricao classificacao,",
        "               cl.peso_inicial, lap.valor_unitario, sum(lap.quantidade) quantidade,",
        "               sum(lap.peso_liquido) peso, 0 sanitario",
        "          FROM vorta_pec.lote_abate_preco lap",
        "          JOIN vorta_pec.lote_abate la ON la.id_lote_abate = lap.id_lote_abate",
        "          JOIN vorta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado",
        "          JOIN vorta_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = "
        "lap.id_classificacao_pesagem",
        "          JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = cl.id_especie_gado",
        "          LEFT JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = "
        "lap.id_tipificacao_gado",
        "         WHERE lap.id_lote_abate = :ID_LOTE_ABATE",
        "           AND cl.id_especie_gado = :ID_ESPECIE_GADO",
        "           AND lap.tipo_peso = CASE WHEN oc.peso_morto = 1 THEN 'M' ELSE 'V' END",
        "           AND coalesce(tg.graxaria, 0) <> 1",
        "         GROUP BY cl.id_especie_gado, eg.descricao, cl.descricao, cl.peso_inicial, "
        "lap.valor_unitario",
        "        HAVING sum(lap.quantidade) > 0",
        "        UNION ALL",
        "        SELECT s.id_especie_gado, eg.descricao, '" + LinhaSanitario + "', NULL, NULL, count(*),",
        "               sum(s.peso_medio), 1",
        "          FROM vorta_pec.abate_sanitario s",
        "          JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = s.id_especie_gado",
        "          JOIN vorta_pec.lote_abate la ON la.id_lote_abate = s.id_lote_abate",
        "          JOIN vorta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado",
        "         WHERE s.id_lote_abate = :ID_LOTE_ABATE AND s.id_especie_gado = :ID_ESPECIE_GADO",
        SomenteCarcaca,
        "         GROUP BY s.id_especie_gado, eg.descricao) c",
        " ORDER BY c.sanitario, c.peso_inicial, c.valor_unitario",
    };
}

// The species' weighings of the range split by band, half a head each, band
// B in its own typification and quality where it has them, and the lot's
// sanitary-slaughter animals of the species at one head each; rendering
// typifications left out. pesagem tells the weighings apart.
QString bandas(const char* campoA, const char* campoB) {
    // With typification 3 on side A and none or 0 on side B, both halves fall under 3 and make 1.0
    // head; with 5 on side B, 3 and 5 get 0.5 each and only their own band's weight. nullif turns
    // the 0 into a null so that coalesce falls back to side A. The negated key keeps a sanitary
    // animal from matching a positive weighing key. tb joins the band's own typification,
    // whichever column chave holds.
    return QStringLiteral(
               "  FROM (SELECT cp.id_carcaca_pesagem pesagem, cp.id_tipificacao_gado id_tipificacao, cp.%1 "
               "chave,"
               " coalesce(cp.peso1, 0) peso, 0.5 quantidade"
               "          FROM vorta_pec.carcaca_pesagem cp"
               "         WHERE cp.id_lote_abate = :ID_LOTE_ABATE AND cp.id_especie_gado = :ID_ESPECIE_GADO"
               "           AND cp.id_carcaca_pesagem BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA"
               "        UNION ALL"
               "        SELECT cp.id_carcaca_pesagem, coalesce(nullif(cp.id_tipificacao_gado_b, 0), "
               "cp.id_tipificacao_gado),"
               " coalesce(nullif(cp.%2, 0), cp.%1), coalesce(cp.peso2, 0), 0.5"
               "          FROM vorta_pec.carcaca_pesagem cp"
               "         WHERE cp.id_lote_abate = :ID_LOTE_ABATE AND cp.id_especie_gado = :ID_ESPECIE_GADO"
               "           AND cp.id_carcaca_pesagem BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA"
               "        UNION ALL"
               "        SELECT -s.id_abate_sanitario, s.id_tipificacao_gado, s.%1, s.peso_medio, 1"
               "          FROM vorta_pec.abate_sanitario s"
               "         WHERE s.id_lote_abate = :ID_LOTE_ABATE AND s.id_especie_gado = :ID_ESPECIE_GADO) b"
               "  LEFT JOIN vorta_pec.tipificacao_gado tb ON tb.id_tipificacao_gado = b.id_tipificacao")
        .arg(QLatin1String(campoA), QLatin1String(campoB));
}

// Typifications are joined twice: tb decides whether the band counts, tg gives the printed name. A
// band without typification stays in, on a line with no name. Grouping by key keeps typifications
// of equal description on separate lines.
QStringList sqlTipificacao() {
    return {
        Tag,
        "SELECT tg.descricao tipificacao, sum(b.quantidade) quantidade, sum(b.peso) peso",
        bandas("id_tipificacao_gado", "id_tipificacao_gado_b"),
        "  LEFT JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = b.chave",
        " WHERE coalesce(tb.graxaria, 0) <> 1",
        " GROUP BY tg.id_tipificacao_gado, tg.descricao",
        " ORDER BY tg.descricao, tg.id_tipificacao_gado",
    };
}

// The average is per weighing of the quality (a carcass whose bands share it
// counts once).
QStringList sqlQualidade() {
    // The quantity adds half heads, but the divisor counts distinct weighings. One carcass with
    // both bands in the quality (120 and 118 kg) and another with only one (125 kg) give quantity
    // 1.5, weight 363 and average 363 / 2 = 181.5 kg. Each sanitary animal adds one to the
    // divisor.
    return {
        Tag,
        "SELECT qc.descricao qualidade, sum(b.quantidade) quantidade, sum(b.peso) peso,",
        "       round(trunc(sum(b.peso), 4) / count(DISTINCT b.pesagem), 3) media",
        bandas("id_qualidade_carcaca", "id_qualidade_carcaca_b"),
        "  LEFT JOIN vorta_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = b.chave",
        " WHERE coalesce(tb.graxaria, 0) <> 1",
        " GROUP BY qc.id_qualidade_carcaca, qc.descricao",
        " ORDER BY qc.descricao, qc.id_qualidade_carcaca",
    };
}

// The lot's price rows of the order's weight type and its sanitary-slaughter
// animals: the summary's grand total.
QStringList sqlTotalGeralClassi() {
    // Without GROUP BY the statement gives exactly one row, and coalesce makes its sums 0 when
    // there is nothing to add. UNION ALL matters: a plain UNION would merge price rows, or
    // sanitary animals, of equal quantity and weight. Rendering rows are counted here but not in
    // sqlClassificacao, so this total can differ from the product totals added together.
    return {
        Tag,
        "SELECT coalesce(sum(t.quantidade), 0) quantidade, coalesce(sum(t.peso), 0) peso,",
        "       " + arroba("coalesce(sum(t.peso), 0)") + " total_arroba",
        "  FROM (SELECT lap.quantidade, lap.peso_liquido peso",
        "          FROM vorta_pec.lote_abate_preco lap",
        "          JOIN vorta_pec.lote_abate la ON la.id_lote_abate = lap.id_lote_abate",
        "          JOIN vorta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado",
        "         WHERE lap.id_lote_abate = :ID_LOTE_ABATE",
        "           AND lap.tipo_peso = CASE WHEN oc.peso_morto = 1 THEN 'M' ELSE 'V' END",
        "        UNION ALL",
        "        SELECT 1, s.peso_medio FROM vorta_pec.abate_sanitario s",
        "          JOIN vorta_pec.lote_abate la ON la.id_lote_abate = s.id_lote_abate",
        "          JOIN vorta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado",
        "         WHERE s.id_lote_abate = :ID_LOTE_ABATE",
        SomenteCarcaca + ") t",
    };
}

// The lot's value per species at the price rows of the order's weight type:
// each row's weight in the company's purchase unit (kg, or arrobas of 15 kg)
// times its unit value, rounded to the cent as the statements round it; the
// packing list's total adds the species' values, so that the list sums up
// to it.
QStringList sqlAnimaisDetalhe() {
    // The divisor turns kilograms into the purchase unit: 300 kg count as 20 arrobas, or as 300
    // for 'KG'. A company without a parameter row, or with a null unit, falls to ELSE and is
    // valued per arroba.
    const QString valor = slaughter::sqlValorLinha(
        QStringLiteral("lap"), QStringLiteral("CASE WHEN pocg.unidade_compra = 'KG' THEN 1 ELSE 15 END"));
    // The species comes from id_especie_gado_nota where it is set and from the weight class
    // otherwise; a price row with neither drops out at the inner join. Grouping is by description,
    // so species of the same name share one line.
    return {
        Tag,
        "SELECT eg.descricao animal, sum(" + valor + ") valor,",
        "       sum(sum(" + valor + ")) OVER () total_romaneio",
        "  FROM vorta_pec.lote_abate_preco lap",
        "  JOIN vorta_pec.lote_abate la ON la.id_lote_abate = lap.id_lote_abate",
        "  JOIN vorta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado",
        "  LEFT JOIN vorta_pec.parametro_ordem_compra_gado pocg ON pocg.codigo_empresa = oc.codigo_empresa",
        "  LEFT JOIN vorta_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = "
        "lap.id_classificacao_pesagem",
        "  JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = coalesce(lap.id_especie_gado_nota, "
        "cl.id_especie_gado)",
        " WHERE lap.id_lote_abate = :ID_LOTE_ABATE",
        "   AND lap.tipo_peso = CASE WHEN oc.peso_morto = 1 THEN 'M' ELSE 'V' END",
        " GROUP BY eg.descricao",
        " ORDER BY eg.descricao",
    };
}

// Takes the lot's whole carcasses, with no weighing range, whose id_tipificacao_gado is a
// rendering typification; side B's is not looked at. Carcasses of 240 and 210 kg in one group give
// quantity 2, weight 450 and 225 / 15 = 15.000 arrobas a head. peso_inicial is grouped only so
// that the lines can be sorted by it. Without such carcasses there is no row at all, not a zero,
// which Q_CondenadosAfterOpen makes up for.
QStringList sqlCondenados() {
    return {
        Tag,
        "SELECT cl.descricao classificacao, eg.descricao descricao_especie, tg.descricao tipificacao,",
        "       count(*) quantidade, sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)) peso,",
        "       " + arroba("sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)) / count(*)") +
            " media_arroba,",
        "       sum(count(*)) OVER () quantidade_total,",
        "       sum(sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0))) OVER () peso_total",
        "  FROM vorta_pec.carcaca_pesagem cp",
        "  JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = cp.id_tipificacao_gado",
        "  JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = cp.id_especie_gado",
        "  LEFT JOIN vorta_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = "
        "cp.id_classificacao_pesagem",
        " WHERE cp.id_lote_abate = :ID_LOTE_ABATE",
        "   AND tg.graxaria = 1",
        " GROUP BY cl.descricao, cl.peso_inicial, eg.descricao, tg.descricao",
        " ORDER BY cl.peso_inicial, eg.descricao, tg.descricao",
    };
}

const char* const Kg = "##,###,##0.00";
const char* const Arroba = "##,###,##0.000";
// One decimal, because a carcass split between two typifications or qualities counts as 0.5 in
// each.
const char* const Cabecas = "0000.0";

const char* const Nenhum = "";

// A summary table of its own rows, kept on one page, one line per row.
report::Section& tabela(report::Report& r, const QString& nome, db::Query* dados, double cabecalho) {
    report::Section& s = r.addSection(nome);
    s.dataSet = dados;
    s.keepTogether = true;
    s.header().height = cabecalho;
    s.detail().height = 4;
    return s;
}

// A table of the species' rows under the band that owns it; without rows
// nothing of it prints.
report::Section& subtabela(report::Band& dono, const QString& nome, db::Query* dados) {
    report::Section& s = dono.addSubReport(nome);
    s.dataSet = dados;
    s.keepTogether = true;
    s.header().height = 5;
    s.detail().height = 4;
    // Judged at print time: the query is closed while the layout is built and is reopened for each
    // species, so one species may have rows and the next none. Header and summary carry fixed
    // captions and rules that would otherwise print without any line.
    const auto comLinhas = [dados](report::Band& b) { b.visible = !dados->isEmpty(); };
    s.header().beforePrint = comLinhas;
    s.summary().beforePrint = comLinhas;
    regua(s.header(), 4.75, Largura);
    return s;
}

} // namespace

// Each query starts with its SQL only; its parameters are set by abreLote, by the after-open hook
// or by the species header, according to what it depends on.
RelatorioLayoutM::RelatorioLayoutM(QObject* owner)
    : QObject(owner), Q_LayoutM(consulta(this, "Q_LayoutM", sqlLayoutM())),
      Q_TotalGeral(consulta(this, "Q_TotalGeral", sqlTotalGeral())),
      Q_Classificacao(consulta(this, "Q_Classificacao", sqlClassificacao())),
      Q_Tipificacao(consulta(this, "Q_Tipificacao", sqlTipificacao())),
      Q_Qualidade(consulta(this, "Q_Qualidade", sqlQualidade())),
      Q_TotalGeral_Classi(consulta(this, "Q_TotalGeral_Classi", sqlTotalGeralClassi())),
      Q_Animais_Detalhe(consulta(this, "Q_Animais_Detalhe", sqlAnimaisDetalhe())),
      Q_Condenados(consulta(this, "Q_Condenados", sqlCondenados())),
      relatorio_(std::make_unique<report::Report>()) {
    setObjectName(QStringLiteral("ppLayout_M"));
    ppLayout_M = relatorio_.get();
    // The hooks go in before any query is opened: the first open in abreLote already relies on
    // them for the lot-wide queries and the condemned totals.
    Q_LayoutM->afterOpen = [this](db::Query&) { Q_LayoutMAfterOpen(); };
    Q_Condenados->afterOpen = [this](db::Query&) { Q_CondenadosAfterOpen(); };
    monta();
}

// Members go before QObject deletes its children, so the report is destroyed while the queries its
// fields point to still exist. The unique_ptr needs report::Report complete at this point.
RelatorioLayoutM::~RelatorioLayoutM() = default;

// True when the lot has at least one weighing or sanitary-slaughter animal. It can be called again
// for another lot, since each query is closed before its parameters change. On false, Q_TotalGeral
// and the price caption stay as they were.
bool RelatorioLayoutM::abreLote(std::int64_t id_lote_abate) {
    Q_LayoutM->close();
    Q_LayoutM->param(u"ID_LOTE_ABATE").setInteger(id_lote_abate);
    // Fires Q_LayoutMAfterOpen before returning, so the three lot-wide queries are opened even
    // when the lot turns out empty.
    Q_LayoutM->open();
    if (Q_LayoutM->isEmpty())
        return false;
    Q_LayoutM->first();
    Q_TotalGeral->close();
    Q_TotalGeral->param(u"LOTE_ABATE").setInteger(id_lote_abate);
    // The bounds are window values, equal on every row. In a lot with only sanitary animals they
    // are null; a null bound makes BETWEEN match no weighing, which leaves just the sanitary rows
    // of the union.
    Q_TotalGeral->param(u"PRIMEIRA_CABECA").setValue(Q_LayoutM->field(u"PRIMEIRA_CABECA").value());
    Q_TotalGeral->param(u"ULTIMA_CABECA").setValue(Q_LayoutM->field(u"ULTIMA_CABECA").value());
    Q_TotalGeral->open();
    // Set on each call, both ways, so that a layout reused for a company with the other unit does
    // not keep the earlier caption.
    ppLabelValorUnitario->caption =
        CompraPorQuilo(id_lote_abate) ? QStringLiteral("Valor Kg") : QStringLiteral("Valor@");
    return true;
}

// Takes the lot from the parameter Q_LayoutM was just opened with, so the lot-wide queries follow
// it however it was opened. Opening Q_Condenados sets off its own hook, which settles the
// condemned totals.
void RelatorioLayoutM::Q_LayoutMAfterOpen() {
    const std::int64_t lote = Q_LayoutM->param(u"ID_LOTE_ABATE").value().asInteger();
    for (db::Query* q : {Q_TotalGeral_Classi, Q_Animais_Detalhe, Q_Condenados}) {
        q->close();
        q->param(u"ID_LOTE_ABATE").setInteger(lote);
        q->open();
    }
}

// Runs as a species' header is about to print, while Q_TotalGeral stands on that species' row. The
// three sub-tables hang on the detail band that follows, so their queries have to hold the new
// species by then; otherwise the previous species' rows would print under this name.
void RelatorioLayoutM::ppGroupHeaderBand2BeforePrint() {
    // Q_TotalGeral holds the lot and the weighing range of Q_LayoutM.
    for (db::Query* q : {Q_Classificacao, Q_Tipificacao, Q_Qualidade}) {
        q->close();
        q->param(u"ID_LOTE_ABATE").setValue(Q_TotalGeral->param(u"LOTE_ABATE").value());
        q->param(u"ID_ESPECIE_GADO").setValue(Q_TotalGeral->field(u"ID_ESPECIE_GADO").value());
        // sqlClassificacao reads price rows and names no range parameters; the other two take
        // theirs from bandas.
        if (q != Q_Classificacao) {
            q->param(u"PRIMEIRA_CABECA").setValue(Q_TotalGeral->param(u"PRIMEIRA_CABECA").value());
            q->param(u"ULTIMA_CABECA").setValue(Q_TotalGeral->param(u"ULTIMA_CABECA").value());
        }
        q->open();
    }
}

// The total fields and the fixed zero labels occupy the same two places in the summary, so only
// one set may show. This is settled again on each open, because a reused layout can go from a lot
// with condemned carcasses to one without.
void RelatorioLayoutM::Q_CondenadosAfterOpen() {
    const bool tem = !Q_Condenados->isEmpty();
    for (report::Element* e : totaisCondenados)
        e->visible = tem;
    ppLabelCondenadosQtd->visible = !tem;
    ppLabelCondenadosPeso->visible = !tem;
}

void RelatorioLayoutM::ppLayout_MBeforePrint() {
    // Loaded once per report; a logo that cannot be read leaves the place empty.
    if (ppImageLogo->tag == 0) {
        const std::unique_ptr<QImage> logo = LogotipoEmpresa();
        ppImageLogo->picture = logo ? *logo : QImage();
        // Set after a failed read as well, so the next print does not try the logo again.
        ppImageLogo->tag = 1;
    }
    // Outside the check above, so the name is refreshed on every print, not only on the first.
    ppLabelUsuario->caption = QStringLiteral("Nome Usuário: ") + UsuarioAtual();
}

// Runs once, from the constructor. The order of the calls is the order in which the sections join
// the report. Some steps also store labels used later: abreLote needs the one found in
// montaResumoEspecies, and the condemned hook those of montaCondenados.
void RelatorioLayoutM::monta() {
    report::Report& r = *ppLayout_M;
    r.title = QStringLiteral("Romaneio de Abate");
    r.setDataSet(Q_LayoutM);
    r.beforePrint = [this](report::Report&) { ppLayout_MBeforePrint(); };

    montaCabecalho(r);
    montaCarcacas(r);
    montaResumoEspecies(r);
    montaTotalGeral(r);
    montaAnimais(r);
    montaCondenados(r);
    montaTotaisLote(r);

    ppLabelUsuario = rodape(r, Largura, QString());
}

void RelatorioLayoutM::montaCabecalho(report::Report& r) {
    report::Band& t = r.pageHeader();
    t.height = 38;
    ppImageLogo = t.add<report::Image>(QStringLiteral("ppImageLogo"), {0, 0, 40, 14});
    ppImageLogo->scale = report::Image::Scale::Proportional;
    rotulo(t, {Largura - 100, 1, 100, 8}, QStringLiteral("Romaneio de Abate"), 14, Qt::AlignRight, true);
    regua(t, 15, Largura);
    // Captions are 18 wide with 1 mm after them: the widest left values run from 19 to 114, the
    // right-hand captions from 125 to 143 and their values from 144 to 184. These lot columns are
    // the same on each row, so the header does not depend on the current carcass.
    rotulados(t, Q_LayoutM,
              {{"Pecuarista:", "PECUARISTA", 0, 16, 95},
               {"Propriedade:", "PROPRIEDADE", 0, 20, 95},
               {"Cidade:", "CIDADE", 0, 24, 60},
               {"UF:", "UF", 85, 24, 10},
               {"Espécie:", "ESPECIE", 0, 28, 95},
               {"Destino:", "DESCRICAO_DESTINO", 0, 32, 95},
               {"Lote:", "NUMERO_LOTE", 125, 16, 40},
               {"OC:", "ID_ORDEM_COMPRA_GADO", 125, 20, 40},
               {"Data:", "DATA_INICIO", 125, 24, 40},
               {"Hora:", "HORA_INICIO", 125, 28, 40},
               {"OBS:", "OBSERVACOES", 125, 32, 40}},
              18);
}

// The carcasses per species.
void RelatorioLayoutM::montaCarcacas(report::Report& r) {
    // The group breaks when the species key changes from one row to the next, so it relies on the
    // query's order: sanitary animals moved to the end of a lot of several species could open a
    // second group for one already printed.
    report::Group& g = r.addGroup(QStringLiteral("ppGroupEspecie"), QStringLiteral("ID_ESPECIE_GADO"));
    g.header.height = 6;
    report::Band& d = r.detail();
    d.height = 4;
    // A sanitary animal shows its average weight as Peso A and 0 as Peso B. The species
    // description has no heading and stands beside its key under Produto.
    colunas(g.header, 1, d, Q_LayoutM,
            {{"Seq", "NUMERO_CARCACA", 0, 12, true, Nenhum},
             {"Produto", "ID_ESPECIE_GADO", 14, 12, true, Nenhum},
             {nullptr, "DESCRICAO_ESPECIE", 28, 50, false, Nenhum},
             {"Peso A", "PESO", 80, 25, true, Kg},
             {"Peso B", "PESO2", 106, 25, true, Kg},
             {"Peso Liquído", "TOTAL", 132, 28, true, Kg},
             {"Peso @", "TOTAL_ARROBA", 161, 29, true, Arroba}});
    regua(g.header, 5.5, Largura);
    report::Band& pe = g.footer;
    pe.height = 10;
    regua(pe, 0.5, Largura);
    // The query puts the species' totals on each of its rows, so the footer prints the same
    // figures from any of them.
    rotulados(pe, Q_LayoutM,
              {{"Qtd. de Animais:", "QTD_ANIMAL_ESP", 0, 1, 30, Nenhum},
               {"Total Kg:", "PESO_KG_ESP", 60, 1, 30, Kg},
               {"Total @:", "PESO_ARROBA_ESP", 125, 1, 30, Arroba},
               {"Média por cabeça @:", "MEDIA_ARROBA_ESP", 0, 5.5, 30, Arroba},
               {"Média Kg:", "MEDIA_KG_ESP", 60, 5.5, 30, Kg}},
              30);
}

// Per species (sanitary slaughter included) its figures, then its classes,
// typifications and qualities.
void RelatorioLayoutM::montaResumoEspecies(report::Report& r) {
    report::Section& re = r.addSection(QStringLiteral("Resumo"));
    re.dataSet = Q_TotalGeral;
    report::Group& ge = re.addGroup(QStringLiteral("ppGroupHeaderBand2"), QStringLiteral("ID_ESPECIE_GADO"));
    ge.header.height = 11;
    ge.header.keepTogether = true;
    ge.header.beforePrint = [this](report::Band&) { ppGroupHeaderBand2BeforePrint(); };
    campo(ge.header, Q_TotalGeral, QStringLiteral("DESCRICAO_ESPECIE"), {0, 1, 50, 4}, 8, Qt::AlignLeft, {},
          true);
    re.detail().height = 5;
    // The space from 142 to 164 stays free: the class table below puts the unit value there, and
    // its other figures line up with these columns.
    colunas(ge.header, 6, re.detail(), Q_TotalGeral,
            {{"Qtd", "QUANTIDADE", 51, 18, true, Cabecas},
             {"Peso", "TOTAL_KG", 70, 25, true, Kg},
             {"Média", "MEDIA_KG", 96, 22, true, Kg},
             {"Média@", "MEDIA_ARROBA", 119, 22, true, Arroba},
             {"Total@", "TOTAL_ARROBA", 165, 25, true, Arroba}});
    regua(ge.header, 10.5, Largura);
    ge.footer.height = 3;

    report::Section& cl = subtabela(re.detail(), QStringLiteral("Classificacao"), Q_Classificacao);
    colunas(cl.header(), 1, cl.detail(), Q_Classificacao,
            {{"Classificação", "CLASSIFICACAO", 4, 47, false, Nenhum},
             {"Qtd", "QUANTIDADE", 51, 18, true, Cabecas},
             {"Peso", "PESO", 70, 25, true, Kg},
             {"Média", "MEDIA", 96, 22, true, Kg},
             {"Média@", "MEDIA_ARROBA", 119, 22, true, Arroba},
             {"Valor@", "VALOR_UNITARIO", 142, 22, true, Kg},
             {"Total@", "TOTAL_ARROBA", 165, 25, true, Arroba}});
    // colunas returns nothing, so the heading is picked out by its caption, which has to match the
    // text in the list above exactly. Without a match ppLabelValorUnitario is not set here, and
    // abreLote writes through it. The search runs before abreLote can change the text to Valor Kg.
    for (const auto& e : cl.header().elements())
        if (auto* l = dynamic_cast<report::Label*>(e.get()); l && l->caption == QLatin1String("Valor@"))
            ppLabelValorUnitario = l;
    cl.summary().height = 5;
    regua(cl.summary(), 0.5, Largura);
    rotulo(cl.summary(), {4, 1, 47, 4}, QStringLiteral("Total Produto:"), 7, Qt::AlignLeft, true);
    // Same boxes as the columns above, so each total stands under its figures; any row of the
    // query supplies it.
    campo(cl.summary(), Q_Classificacao, QStringLiteral("QUANTIDADE_ESPECIE"), {51, 1, 18, 4}, 7,
          Qt::AlignRight, QString::fromLatin1(Cabecas), true);
    campo(cl.summary(), Q_Classificacao, QStringLiteral("PESO_ESPECIE"), {70, 1, 25, 4}, 7, Qt::AlignRight,
          QString::fromLatin1(Kg), true);
    campo(cl.summary(), Q_Classificacao, QStringLiteral("ARROBA_ESPECIE"), {165, 1, 25, 4}, 7, Qt::AlignRight,
          QString::fromLatin1(Arroba), true);

    report::Section& ti = subtabela(re.detail(), QStringLiteral("Tipificacao"), Q_Tipificacao);
    colunas(ti.header(), 1, ti.detail(), Q_Tipificacao,
            {{"Tipificação", "TIPIFICACAO", 4, 47, false, Nenhum},
             {"Qtd", "QUANTIDADE", 51, 18, true, Cabecas},
             {"Peso", "PESO", 70, 25, true, Kg}});

    report::Section& qu = subtabela(re.detail(), QStringLiteral("Qualidade"), Q_Qualidade);
    // MEDIA is in kilograms although it uses the three-decimal format: the query rounds it to 3
    // places and does not divide by 15.
    colunas(qu.header(), 1, qu.detail(), Q_Qualidade,
            {{"Qualidade", "QUALIDADE", 4, 47, false, Nenhum},
             {"Qtd", "QUANTIDADE", 51, 18, true, Cabecas},
             {"Peso", "PESO", 70, 25, true, Kg},
             {"Média", "MEDIA", 96, 22, true, Arroba}});
}

// The lot's price rows in all.
void RelatorioLayoutM::montaTotalGeral(report::Report& r) {
    report::Section& tg = r.addSection(QStringLiteral("TotalGeral"));
    // The query gives one row whatever the lot holds, so there is a line to print even when its
    // figures are zero.
    tg.dataSet = Q_TotalGeral_Classi;
    report::Band& tgd = tg.detail();
    tgd.height = 7;
    regua(tgd, 0.5, Largura);
    rotulo(tgd, {0, 1.5, 50, 4}, QStringLiteral("Total Geral:"), 7, Qt::AlignLeft, true);
    campo(tgd, Q_TotalGeral_Classi, QStringLiteral("QUANTIDADE"), {51, 1.5, 18, 4}, 7, Qt::AlignRight,
          QString::fromLatin1(Cabecas), true);
    campo(tgd, Q_TotalGeral_Classi, QStringLiteral("PESO"), {70, 1.5, 25, 4}, 7, Qt::AlignRight,
          QString::fromLatin1(Kg), true);
    campo(tgd, Q_TotalGeral_Classi, QStringLiteral("TOTAL_ARROBA"), {165, 1.5, 25, 4}, 7, Qt::AlignRight,
          QString::fromLatin1(Arroba), true);
}

// The lot's value per species and the packing list's total.
void RelatorioLayoutM::montaAnimais(report::Report& r) {
    report::Section& an = tabela(r, QStringLiteral("AnimaisDetalhe"), Q_Animais_Detalhe, 7);
    colunas(an.header(), 2, an.detail(), Q_Animais_Detalhe,
            {{"Animal", "ANIMAL", 0, 50, false, Nenhum}, {"Valor T.", "VALOR", 51, 35, true, Kg}});
    regua(an.header(), 6.5, 86);
    an.summary().height = 6;
    regua(an.summary(), 0.5, 86);
    rotulo(an.summary(), {0, 1, 50, 4}, QStringLiteral("Total Romaneio"), 7, Qt::AlignLeft, true);
    // The query adds up values already rounded per price row, so the total agrees with the lines
    // above to the cent.
    campo(an.summary(), Q_Animais_Detalhe, QStringLiteral("TOTAL_ROMANEIO"), {51, 1, 35, 4}, 7,
          Qt::AlignRight, QString::fromLatin1(Kg), true);
}

// Condemned carcasses; none prints "0" and "0,0" as their totals.
void RelatorioLayoutM::montaCondenados(report::Report& r) {
    report::Section& cd = tabela(r, QStringLiteral("Condenados"), Q_Condenados, 10);
    rotulo(cd.header(), {0, 0.5, 60, 4}, QStringLiteral("Condenados"), 8, Qt::AlignLeft, true);
    colunas(cd.header(), 5, cd.detail(), Q_Condenados,
            {{"Classificação", "CLASSIFICACAO", 0, 50, false, Nenhum},
             {nullptr, "DESCRICAO_ESPECIE", 51, 40, false, Nenhum},
             {"Qtd", "QUANTIDADE", 92, 18, true, Nenhum},
             {"Peso", "PESO", 111, 25, true, Kg},
             {"Media@", "MEDIA_ARROBA", 137, 22, true, Arroba}});
    regua(cd.header(), 9.5, Largura);
    report::Band& sc = cd.summary();
    sc.height = 6;
    rotulo(sc, {0, 1, 50, 4}, QStringLiteral("Total Condenados:"), 7, Qt::AlignLeft, true);
    // The rule is listed with the two total fields, so all three vanish together when nothing is
    // condemned.
    totaisCondenados.push_back(sc.add<report::Line>({}, {0, 0.5, Largura, 0}));
    totaisCondenados.push_back(campo(sc, Q_Condenados, QStringLiteral("QUANTIDADE_TOTAL"), {92, 1, 18, 4}, 7,
                                     Qt::AlignRight, {}, true));
    totaisCondenados.push_back(campo(sc, Q_Condenados, QStringLiteral("PESO_TOTAL"), {111, 1, 25, 4}, 7,
                                     Qt::AlignRight, QString::fromLatin1(Kg), true));
    // These stand in for the query's totals, which have no row to come from when there are no
    // condemned carcasses.
    ppLabelCondenadosQtd = rotulo(sc, {92, 1, 18, 4}, QStringLiteral("0"), 7, Qt::AlignRight, true);
    ppLabelCondenadosPeso = rotulo(sc, {111, 1, 25, 4}, QStringLiteral("0,0"), 7, Qt::AlignRight, true);
}

// The lot's totals.
void RelatorioLayoutM::montaTotaisLote(report::Report& r) {
    report::Section& lt = r.addSection(QStringLiteral("TotaisLote"));
    lt.keepTogether = true;
    report::Band& ltd = lt.detail();
    ltd.height = 11;
    regua(ltd, 0.5, Largura);
    rotulados(ltd, Q_LayoutM,
              {{"Qtd. de Animais:", "NUMERO_CARCACA", 0, 1.5, 30, Nenhum},
               {"Total Kg:", "TOTAL_GERAL", 60, 1.5, 30, Kg},
               {"Total @:", "TOTAL_GERAL_ARROBA", 125, 1.5, 30, Arroba},
               {"Média por cabeça @:", "TOTAL_MEDIA_ARROBA", 0, 6, 30, Arroba},
               {"Média Kg:", "TOTAL_GERAL_MEDIA", 60, 6, 30, Kg}},
              30, true);
    // The lot-wide values are on every row; the count is the last row's number.
    ltd.beforePrint = [this](report::Band&) {
        // Without the move the count would be the number of whatever row is current. With 38
        // weighings and 2 sanitary animals the last row is number 40, while the first would print
        // 1.
        if (!Q_LayoutM->isEmpty())
            Q_LayoutM->last();
    };
}

void ImprimeRomaneioLayoutM(QWidget* owner, std::int64_t id_lote_abate) {
    // Lives on the stack without a parent, so layout and queries are released when the function
    // returns. That is after mostraNoPreview has deleted its window, so the preview does not
    // outlive the report it shows.
    RelatorioLayoutM relatorio(nullptr);
    const bool temDados = relatorio.abreLote(id_lote_abate);
    mostraNoPreview(owner, *relatorio.ppLayout_M, temDados);
}

} // namespace slaughter
