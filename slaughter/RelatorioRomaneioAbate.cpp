/*
 * Loads the weighed carcasses of one lot, or of a purchase order's lots, and prints them as a
 * carcass list followed by two summaries. Three queries share one lot filter and the same three
 * parameters. The parameters are set on all of them first, then the carcass list is opened, and
 * its after-open hook opens the summaries. The layout is built once, in the constructor, and finds
 * its data by column name, so an alias in the SQL and the field name in the layout must change
 * together. Totals and means come from the SQL as ordinary columns, while the logo and the user's
 * name are filled in just before printing.
 */
#include "RelatorioRomaneioAbate.h"

#include "DadosRomaneio.h"
#include "ElementosRelatorio.h"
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
// Right edge shared by the rules, the title and the footer. The tables are laid out to end there
// as well: the last list column starts at 168 and is 22 wide, which makes 190.
constexpr double Largura = 190;

// One lot (ID_LOTE_ABATE) or, with 0 there, the order's lots: those under
// key 1 of the IN list when FILTRA_LOTE_ABATE is 1.
QString filtroLotes(const char* lote) {
    // With lot 812 the first branch picks lot 812 and the order is ignored. With lot 0 and order
    // 55 the second branch picks the lots of order 55, narrowed to the listed ones when the flag
    // is 1. IN, unlike a join, cannot multiply the animals if a lot is listed twice. The casts
    // give each placeholder the same type wherever it occurs. The whole condition sits inside the
    // IN parentheses, so callers can append further AND terms.
    return QStringLiteral(
               " %1 IN (SELECT l2.id_lote_abate FROM vorta_pec.lote_abate l2"
               "         WHERE (CAST(:ID_LOTE_ABATE AS numeric) <> 0"
               "                AND l2.id_lote_abate = CAST(:ID_LOTE_ABATE AS numeric))"
               "            OR (CAST(:ID_LOTE_ABATE AS numeric) = 0"
               "                AND l2.id_ordem_compra_gado = CAST(:ID_ORDEM_COMPRA_GADO AS numeric)"
               "                AND (CAST(:FILTRA_LOTE_ABATE AS numeric) = 0"
               "                     OR l2.id_lote_abate IN (SELECT c.numero FROM vorta.clausula_in c"
               "                                              WHERE c.chave = 1))))")
        .arg(QLatin1String(lote));
}

// Band numbers: the n-th carcass has the halves 2n - 1 and 2n. The heads are
// the lots' animals: the carcasses and the sanitary-slaughter animals. A
// plant without a name of its own in the list is the order's company; a
// property without a street of its own lies at its postal code's.
QStringList sqlRomaneioAbate() {
    // The row number is assigned in the inner query, so the outer one can derive both band numbers
    // from it: carcass 3 gets 0005 and 0006. The sums use OVER () and repeat the grand totals on
    // each row, which lets a header or summary band read them from whatever row is current. A
    // missing half counts as 0 in the carcass total. The left joins keep a carcass whose class,
    // typification or property is absent, but one without a species is dropped by the inner join.
    // An upper class limit above 999.98 becomes 0, which the layout prints as a dash.
    return {
        Tag,
        "SELECT x.*, to_char(2 * x.n - 1, 'FM0000') seqbanda1, to_char(2 * x.n, 'FM0000') seqbanda2,",
        "       count(*) OVER () + (SELECT count(*) FROM vorta_pec.abate_sanitario s WHERE" +
            filtroLotes("s.id_lote_abate") + ") quantidade_cabeca,",
        "       sum(x.peso) OVER () peso_total1,",
        "       sum(x.peso2) OVER () peso_total2, sum(x.total) OVER () total_geral",
        "  FROM (SELECT row_number() OVER (ORDER BY cp.id_carcaca_pesagem, cp.carcaca1) n,",
        "               CASE oc.codigo_empresa WHEN 50 THEN 'CENTRAL' WHEN 54 THEN 'PLANTA 4'",
        "                    WHEN 55 THEN 'PLANTA 5' WHEN 56 THEN 'PLANTA 35'",
        "                    ELSE coalesce(emp.nome_fantasia, emp.razao_social) END estabelecimento,",
        "               "
        "coalesce(substr(trim(vorta_pec_pkg_lote_abate.nome_pecuarista_lote(la.id_lote_abate)),"
        " 1, 100),",
        "                        "
        "substr(trim(vorta_pec_pkg_lote_abate.nome_pecuarista(oc.id_ordem_compra_gado)),"
        " 1, 100),",
        "                        substr(trim(ass.nome), 1, 100)) pecuarista,",
        "               pr.descricao propriedade,",
        "               coalesce(nullif(concat_ws(', ', pr.endereco, pr.numero), ''), cep.logradouro) "
        "endereco,",
        "               ci.descricao cidade, ci.uf, la.data data_abate, ind.descricao moeda,",
        "               la.numero_lote, la.id_ordem_compra_gado, la.id_lote_abate,",
        "               vorta_pec_pkg_lote_abate.currais(la.id_lote_abate, 1) curral,",
        "               eg.descricao descricao_especie, tg.sigla \"TIPIFICAÇÃO\",",
        "               cp.peso1 peso, cp.peso2, coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0) total,",
        "               cl.peso_inicial, CASE WHEN cl.peso_final > 999.98 THEN 0 ELSE cl.peso_final END "
        "peso_final,",
        "               cp.id_carcaca_pesagem",
        "          FROM vorta_pec.carcaca_pesagem cp",
        "          JOIN vorta_pec.lote_abate la ON la.id_lote_abate = cp.id_lote_abate",
        "          JOIN vorta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado",
        "          LEFT JOIN vorta_fis.empresa emp ON emp.codigo_empresa = oc.codigo_empresa",
        "          LEFT JOIN vorta_ven.entidade ass ON ass.id_entidade = oc.id_entidade_acessor",
        "          LEFT JOIN vorta_pec.propriedade_rural pr ON pr.id_propriedade_rural = "
        "oc.id_propriedade_rural",
        "          LEFT JOIN vorta_fin.cep cep ON cep.cep = pr.cep",
        "          LEFT JOIN vorta_fin.cidade ci ON ci.id_cidade = cep.codigo_cidade",
        "          LEFT JOIN vorta_fin.indice ind ON ind.codigo_indice = oc.codigo_indice",
        "          JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = cp.id_especie_gado",
        "          LEFT JOIN vorta_pec.classificacao_pesagem cl"
        " ON cl.id_classificacao_pesagem = cp.id_classificacao_pesagem",
        "          LEFT JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = "
        "cp.id_tipificacao_gado",
        "         WHERE" + filtroLotes("cp.id_lote_abate") + ") x",
        " ORDER BY x.n"};
}

// Fixed print order of the species; a description outside the four gets 5 and is then sorted by
// name. The comparison is in upper case, so "Toros" also gets 2. The fragment reads the alias eg,
// so a query that embeds it must join especie_gado under that name.
const QString RankEspecie = QStringLiteral(
    "CASE upper(eg.descricao) WHEN 'NOVILLOS' THEN 1 WHEN 'TOROS' THEN 2 WHEN 'VAQUILLAS' THEN 3"
    " WHEN 'VACAS' THEN 4 ELSE 5 END");

// With the company's split by band each half-carcass is half an animal of
// its own side's class: side A weighs PESO, side B PESO2. Each
// sanitary-slaughter animal is one of its typification and quality, on the
// line that takes the place of a weight class.
QStringList sqlResumo() {
    // Shared by the three carcass branches below, which add their own typification and quality
    // joins because side B may have its own. The parameters are left joined so that a company
    // without a row there still has its carcasses counted.
    const QString juncoes = QStringLiteral(
        "  FROM vorta_pec.carcaca_pesagem cp"
        "  JOIN vorta_pec.lote_abate la ON la.id_lote_abate = cp.id_lote_abate"
        "  JOIN vorta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado"
        "  LEFT JOIN vorta_pec.parametros pa ON pa.codigo_empresa = oc.codigo_empresa"
        "  JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = cp.id_especie_gado"
        "  LEFT JOIN vorta_pec.classificacao_pesagem cl"
        "    ON cl.id_classificacao_pesagem = cp.id_classificacao_pesagem");
    // Each branch appends its own test of the band split. The first takes everything but 1, a
    // missing setting included, and the other two take exactly 1, so a carcass enters either whole
    // or as two halves, never both ways.
    const QString filtro = QStringLiteral(" WHERE") + filtroLotes("cp.id_lote_abate");
    // Halves carry 0.5 head so that the mean stays that of a whole animal: a side B of 118 kg
    // alone in its quality gives 118 / 0.5 = 236. If both sides, 120 and 118, fall in the same
    // line, they add up to 1 head and 238 kg. UNION ALL is needed because two halves or animals
    // can be identical rows, which UNION would merge. The outer sums run over the grouped rows and
    // give the species totals. The sort keeps a species' rows together, as the report's group
    // needs, with heavier classes first and lines without a starting weight last.
    return {
        Tag,
        "SELECT r.rank, r.descricao_especie, r.classificacao, r.peso_inicial, r.cg, r.qualidade,",
        "       sum(r.cabecas) quantidade, sum(r.peso) peso, round(sum(r.peso) / sum(r.cabecas), 2) media,",
        "       sum(sum(r.cabecas)) OVER (PARTITION BY r.descricao_especie) quantidade_especie,",
        "       sum(sum(r.peso)) OVER (PARTITION BY r.descricao_especie) peso_especie,",
        "       round(sum(sum(r.peso)) OVER (PARTITION BY r.descricao_especie)",
        "             / sum(sum(r.cabecas)) OVER (PARTITION BY r.descricao_especie), 2) media_especie,",
        "       sum(sum(r.cabecas)) OVER () quantidade_total, sum(sum(r.peso)) OVER () peso_total",
        "  FROM (SELECT " + RankEspecie + " rank, eg.descricao descricao_especie,",
        "               cl.descricao classificacao, cl.peso_inicial, tg.sigla cg, qc.descricao qualidade,",
        "               CAST(1 AS numeric) cabecas, coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0) peso",
        juncoes,
        "          LEFT JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = "
        "cp.id_tipificacao_gado",
        "          LEFT JOIN vorta_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = "
        "cp.id_qualidade_carcaca",
        filtro + " AND coalesce(pa.utiliza_desclassificacao_banda, 0) <> 1",
        "        UNION ALL",
        "        SELECT " + RankEspecie + ", eg.descricao, cl.descricao, cl.peso_inicial, tg.sigla,",
        "               qc.descricao, 0.5, coalesce(cp.peso1, 0)",
        juncoes,
        "          LEFT JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = "
        "cp.id_tipificacao_gado",
        "          LEFT JOIN vorta_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = "
        "cp.id_qualidade_carcaca",
        filtro + " AND pa.utiliza_desclassificacao_banda = 1",
        "        UNION ALL",
        "        SELECT " + RankEspecie + ", eg.descricao, cl.descricao, cl.peso_inicial, tg.sigla,",
        "               qc.descricao, 0.5, coalesce(cp.peso2, 0)",
        juncoes,
        "          LEFT JOIN vorta_pec.tipificacao_gado tg",
        "            ON tg.id_tipificacao_gado = coalesce(cp.id_tipificacao_gado_b, cp.id_tipificacao_gado)",
        "          LEFT JOIN vorta_pec.qualidade_carcaca qc",
        "            ON qc.id_qualidade_carcaca = coalesce(cp.id_qualidade_carcaca_b, "
        "cp.id_qualidade_carcaca)",
        filtro + " AND pa.utiliza_desclassificacao_banda = 1",
        "        UNION ALL",
        "        SELECT " + RankEspecie + ", eg.descricao, '" + LinhaSanitario + "', NULL, tg.sigla,",
        "               qc.descricao, 1, coalesce(s.peso_medio, 0)",
        "          FROM vorta_pec.abate_sanitario s",
        "          JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = s.id_especie_gado",
        "          LEFT JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = s.id_tipificacao_gado",
        "          LEFT JOIN vorta_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = "
        "s.id_qualidade_carcaca",
        "         WHERE" + filtroLotes("s.id_lote_abate") + ") r",
        " GROUP BY r.rank, r.descricao_especie, r.classificacao, r.peso_inicial, r.cg, r.qualidade",
        " ORDER BY r.rank, r.descricao_especie, r.cg, r.peso_inicial DESC NULLS LAST, r.qualidade"};
}

// Per species, its sanitary-slaughter animals counted.
QStringList sqlResumo2() {
    // Each carcass counts as one animal here whatever the band split, so the quantities are whole
    // numbers. The overall mean is taken from the totals and not from the species' means: two
    // animals of 480 kg together and one of 200 kg give 680 / 3 = 226.67, whereas averaging 240
    // and 200 would give 220. A group has at least one row, so the division never meets zero. The
    // final sort is by rank, then description.
    return {Tag,
            "SELECT " + RankEspecie + " rank, eg.descricao descricao_especie, count(*) quantidade,",
            "       sum(a.peso) peso, round(sum(a.peso) / count(*), 2) media,",
            "       sum(count(*)) OVER () quantidade_total, sum(sum(a.peso)) OVER () peso_total,",
            "       round(sum(sum(a.peso)) OVER () / sum(count(*)) OVER (), 2) media_total",
            "  FROM (SELECT cp.id_especie_gado, coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0) peso",
            "          FROM vorta_pec.carcaca_pesagem cp",
            "         WHERE" + filtroLotes("cp.id_lote_abate"),
            "        UNION ALL",
            "        SELECT s.id_especie_gado, coalesce(s.peso_medio, 0) FROM vorta_pec.abate_sanitario s",
            "         WHERE" + filtroLotes("s.id_lote_abate") + ") a",
            "  JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = a.id_especie_gado",
            " GROUP BY eg.descricao",
            " ORDER BY 1, 2"};
}

// Mask of the kilogram totals. The column tables in the layout spell out the same mask as plain
// literals, so a change here has to be repeated there.
const QString Kg = QStringLiteral("#,##0.00");

} // namespace

// The queries must exist before the layout is built, because the layout binds its fields to them.
// Opening nothing here leaves the choice of lot or order to the caller.
RelatorioRomaneioAbate::RelatorioRomaneioAbate(QObject* owner)
    : QObject(owner), Q_RomaneioAbate(consulta(this, "Q_RomaneioAbate", sqlRomaneioAbate())),
      Q_ResumoRomaneioAbate(consulta(this, "Q_ResumoRomaneioAbate", sqlResumo())),
      Q_ResumoRomaneioAbate2(consulta(this, "Q_ResumoRomaneioAbate2", sqlResumo2())),
      relatorio_(std::make_unique<report::Report>()) {
    setObjectName(QStringLiteral("rbRelatorioRomaneioAbate"));
    // A plain pointer for users of the class; relatorio_ keeps the ownership, so nobody else may
    // delete the report.
    rbRelatorioRomaneioAbate = relatorio_.get();
    // This hook makes the carcass list the master: whoever opens it also gets fresh summaries.
    Q_RomaneioAbate->afterOpen = [this](db::Query&) { Q_RomaneioAbateAfterOpen(); };
    monta();
}

// Defined in this file because destroying the unique_ptr needs the complete report::Report, which
// is included above.
RelatorioRomaneioAbate::~RelatorioRomaneioAbate() = default;

// The id must not be 0, since the SQL takes a zero lot as the sign to select by order.
void RelatorioRomaneioAbate::abreLote(std::int64_t id_lote_abate) {
    abre(id_lote_abate, 0, false);
}

// The zero lot switches the filter to the order. With filtraLotes set, the wanted lot numbers must
// already stand under key 1 of the IN list, as the queries read them when they open.
void RelatorioRomaneioAbate::abreOrdem(std::int64_t id_ordem_compra_gado, bool filtraLotes) {
    abre(0, id_ordem_compra_gado, filtraLotes);
}

// All three queries are closed and given their parameters before the first one opens. Opening the
// list runs the summaries through its hook at once, so setting their parameters any later would
// make them run with those of the previous call.
void RelatorioRomaneioAbate::abre(std::int64_t lote, std::int64_t ordem, bool filtraLotes) {
    for (db::Query* q : {Q_RomaneioAbate, Q_ResumoRomaneioAbate, Q_ResumoRomaneioAbate2}) {
        q->close();
        q->param(u"ID_LOTE_ABATE").setInteger(lote);
        q->param(u"ID_ORDEM_COMPRA_GADO").setInteger(ordem);
        q->param(u"FILTRA_LOTE_ABATE").setInteger(filtraLotes ? 1 : 0);
    }
    // The summaries are not opened here because the after-open hook does it; opening them here too
    // would run them twice.
    Q_RomaneioAbate->open();
}

// The summaries cover the same lots as the carcass list.
void RelatorioRomaneioAbate::Q_RomaneioAbateAfterOpen() {
    for (db::Query* q : {Q_ResumoRomaneioAbate, Q_ResumoRomaneioAbate2}) {
        // Already closed when the call comes from abre, but if the list is reopened on its own
        // this makes the summaries run again instead of keeping their old rows.
        q->close();
        q->open();
    }
}

// Set at print time and not when the layout is built, so the label names the user current at that
// moment.
void RelatorioRomaneioAbate::rbRelatorioRomaneioAbateBeforePrint() {
    ppLabelUsuario->caption = QStringLiteral("Usuário: ") + UsuarioAtual();
}

void RelatorioRomaneioAbate::ppHeaderBand1BeforePrint() {
    // A logo that cannot be read leaves the place empty.
    const std::unique_ptr<QImage> logo = LogotipoEmpresa();
    // Assigning an empty image, rather than skipping the assignment, also clears a picture left
    // from an earlier print.
    ppImageLogo->picture = logo ? *logo : QImage();
}

// Runs once per object and reads no data. It creates the bands and elements and keeps pointers to
// the two elements that the before-print hooks fill later.
void RelatorioRomaneioAbate::monta() {
    report::Report& r = *rbRelatorioRomaneioAbate;
    r.title = QStringLiteral("Romaneo de Faena");
    // The main detail band runs over the carcass list; each of the two sections added further down
    // gets a query of its own.
    r.setDataSet(Q_RomaneioAbate);
    r.beforePrint = [this](report::Report&) { rbRelatorioRomaneioAbateBeforePrint(); };

    report::Band& h = r.pageHeader();
    h.name = QStringLiteral("ppHeaderBand1");
    h.height = 42;
    h.beforePrint = [this](report::Band&) { ppHeaderBand1BeforePrint(); };
    ppImageLogo = h.add<report::Image>(QStringLiteral("ppImageLogo"), {0, 0, 40, 14});
    ppImageLogo->scale = report::Image::Scale::Proportional;
    rotulo(h, {Largura - 100, 1, 100, 8}, QStringLiteral("Romaneio de Abate"), 14, Qt::AlignRight, true);
    regua(h, 15, Largura);
    const struct {
        const char* rotulo;
        const char* campo;
        double x, y, largura;
        const char* formato;
    } cabecalho[] = {
        {"Estabelecimento:", "ESTABELECIMENTO", 0, 16, 70, ""},
        {"Pecuarista:", "PECUARISTA", 0, 20, 95, ""},
        {"Propriedade:", "PROPRIEDADE", 0, 24, 95, ""},
        {"Endereço:", "ENDERECO", 0, 28, 95, ""},
        {"Cidade:", "CIDADE", 0, 32, 95, ""},
        {"Data de Abate:", "DATA_ABATE", 120, 16, 45, "dd/mm/yyyy"},
        {"Lote:", "NUMERO_LOTE", 120, 20, 45, ""},
        {"OC:", "ID_ORDEM_COMPRA_GADO", 120, 24, 45, ""},
        {"Moeda:", "MOEDA", 120, 28, 45, ""},
        {"Quantidade:", "QUANTIDADE_CABECA", 120, 32, 45, ""},
        {"Curral:", "CURRAL", 0, 36, 95, ""},
    };
    // A caption takes 24 from its x, and its value starts 1 further on. "Lote:" at 120 thus ends
    // at 144, and its value runs from 145 to 190. In the left half a value 95 wide ends at 120,
    // just where the right half begins, so widening it would overlap the captions there.
    for (const auto& c : cabecalho) {
        // Captions carry accents and are decoded as UTF-8; the field names of this table are plain
        // ASCII, for which Latin-1 is enough.
        rotulo(h, {c.x, c.y, 24, 4}, QString::fromUtf8(c.rotulo), 7, Qt::AlignRight, true);
        campo(h, Q_RomaneioAbate, QString::fromLatin1(c.campo), {c.x + 25, c.y, c.largura, 4}, 7,
              Qt::AlignLeft, QString::fromLatin1(c.formato));
    }

    // One line per carcass: its two halves, their weights and its class's range.
    const std::initializer_list<Coluna> linhas = {
        {"Categoria", "DESCRICAO_ESPECIE", 0, 38, false, ""},
        {"CG", "TIPIFICAÇÃO", 39, 12, false, ""},
        {"Banda Um", "SEQBANDA1", 52, 17, true, ""},
        {"Kilos", "PESO", 70, 18, true, "#,##0.00"},
        {"Banda Dois", "SEQBANDA2", 89, 17, true, ""},
        {"Kilos", "PESO2", 107, 18, true, "#,##0.00"},
        {"Total", "TOTAL", 126, 20, true, "#,##0.00"},
        {"Desde", "PESO_INICIAL", 147, 20, true, "#0.00"},
        {"Até", "PESO_FINAL", 168, 22, true, "#0.00;;  -    "},
    };
    report::Band& ch = r.columnHeader();
    ch.height = 6;
    report::Band& d = r.detail();
    d.height = 4;
    // One table describes both bands, so a heading and its values keep the same position and
    // width. In the last column the mask's third section is the text for zero: a limit of 999.99
    // arrives as 0 from the query and shows a dash, meaning a class with no real upper bound.
    elementos::colunas(ch, 0.5, d, Q_RomaneioAbate, linhas);
    regua(ch, 5.5, Largura);

    report::Band& s = r.summary();
    s.height = 7;
    regua(s, 0.5, Largura);
    rotulo(s, {0, 1.5, 30, 4}, QStringLiteral("TOTAL"), 8, Qt::AlignLeft, true);
    // The three totals repeat the x and width of their columns in the table above (70, 107 and
    // 126) and have to move with them. They are window sums, so nothing is accumulated while
    // printing. Sanitary-slaughter animals are not in these weights, although the quantity in the
    // page header counts them.
    campo(s, Q_RomaneioAbate, QStringLiteral("PESO_TOTAL1"), {70, 1.5, 18, 4}, 7, Qt::AlignRight, Kg, true);
    campo(s, Q_RomaneioAbate, QStringLiteral("PESO_TOTAL2"), {107, 1.5, 18, 4}, 7, Qt::AlignRight, Kg, true);
    campo(s, Q_RomaneioAbate, QStringLiteral("TOTAL_GERAL"), {126, 1.5, 20, 4}, 7, Qt::AlignRight, Kg, true);

    // Per species, class, typification and quality.
    report::Section& r1 = r.addSection(QStringLiteral("Resumo"));
    r1.dataSet = Q_ResumoRomaneioAbate;
    r1.header().height = 8;
    rotulo(r1.header(), {0, 3, 60, 4}, QStringLiteral("Resumo"), 9, Qt::AlignLeft, true);
    // A new group starts when the species description changes. This relies on the query's order;
    // rows of one species that were not adjacent would print as several groups, each showing the
    // full species totals.
    report::Group& g = r1.addGroup(QStringLiteral("ppGroupEspecie"), QStringLiteral("DESCRICAO_ESPECIE"));
    g.header.height = 10;
    rotulo(g.header, {0, 0.5, 20, 4}, QStringLiteral("Espécie"), 7, Qt::AlignLeft, true);
    campo(g.header, Q_ResumoRomaneioAbate, QStringLiteral("DESCRICAO_ESPECIE"), {21, 0.5, 80, 4}, 7,
          Qt::AlignLeft, {}, true);
    // The quantity has one decimal because a half-carcass counts 0.5, so a line may read 12.5.
    const std::initializer_list<Coluna> resumo = {
        {"Classificação Kg", "CLASSIFICACAO", 0, 45, false, ""},
        {"CG", "CG", 46, 14, false, ""},
        {"Qualidade", "QUALIDADE", 61, 40, false, ""},
        {"Quantidade", "QUANTIDADE", 102, 25, true, "#,##0.0"},
        {"Peso", "PESO", 128, 30, true, "#,##0.00"},
        {"Média", "MEDIA", 159, 31, true, "#,##0.00"},
    };
    r1.detail().height = 4;
    // The headings go in the group header, below the species name, and are therefore repeated for
    // each species.
    elementos::colunas(g.header, 5, r1.detail(), Q_ResumoRomaneioAbate, resumo);
    g.footer.height = 6;
    regua(g.footer, 0.5, Largura);
    rotulo(g.footer, {61, 1, 40, 4}, QStringLiteral("Total Geral"), 7, Qt::AlignLeft, true);
    // These figures cover the current species, not the whole report. They are the same on each of
    // its rows, so the footer can read them from the group's last row.
    campo(g.footer, Q_ResumoRomaneioAbate, QStringLiteral("QUANTIDADE_ESPECIE"), {102, 1, 25, 4}, 7,
          Qt::AlignRight, QStringLiteral("#,##0.0"), true);
    campo(g.footer, Q_ResumoRomaneioAbate, QStringLiteral("PESO_ESPECIE"), {128, 1, 30, 4}, 7, Qt::AlignRight,
          Kg, true);
    campo(g.footer, Q_ResumoRomaneioAbate, QStringLiteral("MEDIA_ESPECIE"), {159, 1, 31, 4}, 7,
          Qt::AlignRight, Kg, true);

    // Per species, with the lots' totals.
    report::Section& r2 = r.addSection(QStringLiteral("Resumo2"));
    r2.dataSet = Q_ResumoRomaneioAbate2;
    r2.keepTogether = true;
    r2.header().height = 11;
    // No decimals in the quantity, unlike the summary before: this query counts whole animals.
    const std::initializer_list<Coluna> especies = {
        {"Espécie", "DESCRICAO_ESPECIE", 0, 60, false, ""},
        {"Quantidade", "QUANTIDADE", 61, 30, true, "#,##0"},
        {"Peso", "PESO", 92, 35, true, "#,##0.00"},
        {"Média", "MEDIA", 128, 30, true, "#,##0.00"},
    };
    r2.detail().height = 4;
    elementos::colunas(r2.header(), 6, r2.detail(), Q_ResumoRomaneioAbate2, especies);
    regua(r2.header(), 10.5, Largura);
    // Two lines: the count, then weight and mean. Both include the sanitary-slaughter animals at
    // their recorded mean weight, so the weight exceeds the carcass list's total when there are
    // such animals with a weight. Carcasses of 238 and 242 kg and one such animal of 200 kg give
    // 480 there and 680 here.
    r2.summary().height = 11;
    regua(r2.summary(), 0.5, Largura);
    rotulo(r2.summary(), {0, 1.5, 60, 4}, QStringLiteral("Quantidade de Animais"), 7, Qt::AlignLeft, true);
    campo(r2.summary(), Q_ResumoRomaneioAbate2, QStringLiteral("QUANTIDADE_TOTAL"), {61, 1.5, 30, 4}, 7,
          Qt::AlignRight, QStringLiteral("#,##0"), true);
    rotulo(r2.summary(), {0, 6, 60, 4}, QStringLiteral("Total"), 7, Qt::AlignLeft, true);
    campo(r2.summary(), Q_ResumoRomaneioAbate2, QStringLiteral("PESO_TOTAL"), {92, 6, 35, 4}, 7,
          Qt::AlignRight, Kg, true);
    campo(r2.summary(), Q_ResumoRomaneioAbate2, QStringLiteral("MEDIA_TOTAL"), {128, 6, 30, 4}, 7,
          Qt::AlignRight, Kg, true);
    rotulo(r2.summary(), {159, 6, 10, 4}, QStringLiteral("Kg"), 7, Qt::AlignLeft, true);

    // The footer's label is kept because the report's before-print hook writes the user's name
    // into it; without this assignment that hook would follow an unset pointer.
    ppLabelUsuario = rodape(r, Largura, QStringLiteral("Dorvalis - Sistemas Corporativos"));
}

// The report lives on the stack without an owner, so it and its queries are gone when this
// function returns; the preview must be finished with them by then.
void ImprimeRomaneioLayoutH(QWidget* owner, std::int64_t id_lote_abate) {
    RelatorioRomaneioAbate relatorio(nullptr);
    relatorio.abreLote(id_lote_abate);
    // Whether there is something to print is judged by the carcass list alone, so a lot with
    // nothing but sanitary-slaughter animals counts as empty.
    mostraNoPreview(owner, *relatorio.rbRelatorioRomaneioAbate, !relatorio.Q_RomaneioAbate->isEmpty());
}

} // namespace slaughter
