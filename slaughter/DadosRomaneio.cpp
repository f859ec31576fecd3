/*
 * Builds and runs the queries that read one slaughter lot for its printed reports: the header, the
 * list of weighings and the totals by species, class, typification and quality. The statements are
 * written when a DadosRomaneio is built, and Contagem decides whether typifications and qualities
 * count whole carcasses or half-carcasses. abreCabecalho opens the header and abreTotal any of the
 * totals, while the list gets its lot and layout variant from a hook that runs just before it
 * opens. The range of weighings narrows the totals but leaves sanitary-slaughter animals in. The
 * free functions at the end each run a single query of their own.
 */
#include "DadosRomaneio.h"

#include "Romaneio.h"
#include "platform/db/Query.h"
#include "runtime/U_VORTA.h"

#include <memory>

namespace slaughter {

namespace {

// A SQL comment, so it changes no result; each statement built here opens with it.
const QString Tag = QStringLiteral("/*PRG# 3362*/");

// The lot's weighings in the species filter (0: every species) and the range.
const QString FiltroPesagens =
    QStringLiteral("   WHERE cp.id_lote_abate = :ID_LOTE_ABATE"
                   "     AND (:ID_ESPECIE_GADO = 0 OR cp.id_especie_gado = :ID_ESPECIE_GADO)"
                   "     AND cp.id_carcaca_pesagem BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA");
// The lot's sanitary-slaughter animals in the species filter, whatever the
// range.
const QString FiltroSanitario =
    QStringLiteral("   WHERE s.id_lote_abate = :ID_LOTE_ABATE"
                   "     AND (:ID_ESPECIE_GADO = 0 OR s.id_especie_gado = :ID_ESPECIE_GADO)");

// The text file's header has no second SEQUENCIA column.
QStringList sqlCabecalho(Contagem contagem) {
    // DISTINCT folds the copies of the lot that its corrals and invoices produce; differing
    // producers or farms still give a row each. The head counts are subqueries, so these joins
    // cannot multiply them. The joins below the purchase order are outer, and the tests against
    // 'C' go through coalesce, because a null compared with <> would drop a lot that has no
    // settlement or invoice. The supplier's entity and the settlement's farm come first; the
    // cattle receipt's are the fallback.
    QStringList sql{
        Tag,
        "SELECT DISTINCT la.id_lote_abate \"Lote\",",
        "       substr(vorta_pec_pkg_lote_abate.currais(la.id_lote_abate), 1, 40) \"Curral\",",
        "       la.id_ordem_compra_gado \"Ordem Compra\", la.observacoes,",
        // Oracle's || took a missing destination as empty texts.
        "       concat(da.sigla, ' - ', da.descricao) descricao_destino,",
        "       en.id_entidade \"Código Pecuarista\", pr.id_propriedade_rural,",
        "       pr.descricao \"Propriedade Rural\", ci.descricao \"Cidade\", ci.uf, en.nome \"Pecuarista\",",
        "       to_char(la.data_inicio, 'HH24:MI') hora_inicio, to_char(la.data_fim, 'HH24:MI') hora_fim,",
        "       to_char(la.data_inicio, 'DD/MM/YYYY') data_inicio, to_char(la.data_fim, 'DD/MM/YYYY') "
        "data_fim,",
        "       substr(vorta_pec_pkg_especie_gado.especie_gado(la.id_ordem_compra_gado, "
        "pr.id_propriedade_rural,",
        "              la.id_lote_abate), 1, 200) \"Espécie\",",
        "       (SELECT sum(i2.quantidade)",
        "          FROM vorta_pec.recebimento_gado r2",
        "          JOIN vorta_pec.item_recebimento_gado i2 ON i2.id_recebimento_gado = "
        "r2.id_recebimento_gado",
        "         WHERE r2.id_ordem_compra_gado = la.id_ordem_compra_gado",
        "           AND r2.id_propriedade_rural = pr.id_propriedade_rural",
        "           AND EXISTS (SELECT 1 FROM vorta_pec.lote_abate_curral c2",
        "                        WHERE c2.id_lote_abate = la.id_lote_abate",
        "                          AND c2.id_item_recebimento_gado = i2.id_item_recebimento_gado)) "
        "\"Cabeças\",",
        "       la.sequencia \"Sequência\", oc.data_abate,",
        "       (SELECT count(DISTINCT p.id_carcaca_pesagem) FROM vorta_pec.carcaca_pesagem p",
        "         WHERE p.id_lote_abate = la.id_lote_abate) \"Pesadas\",",
        contagem == Contagem::Carcaca ? "       la.numero_lote" : "       la.numero_lote, la.sequencia",
        "  FROM vorta_pec.lote_abate la",
        "  JOIN vorta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado",
        "  LEFT JOIN vorta_pec.destino_abate da ON da.id_destino_abate = la.id_destino_abate",
        "  LEFT JOIN (vorta_pec.lote_abate_curral lac",
        "             LEFT JOIN (vorta_pec.item_recebimento_gado irg",
        "                        JOIN vorta_pec.recebimento_gado rg ON rg.id_recebimento_gado = "
        "irg.id_recebimento_gado)",
        "               ON irg.id_item_recebimento_gado = lac.id_item_recebimento_gado)",
        "    ON lac.id_lote_abate = la.id_lote_abate",
        "  LEFT JOIN vorta_pec.acerto_lote al ON al.id_lote_abate = la.id_lote_abate",
        "  LEFT JOIN vorta_pec.acerto ac ON ac.id_acerto = al.id_acerto",
        "  LEFT JOIN vorta_pec.acerto_nota_fiscal anf ON anf.id_acerto = ac.id_acerto",
        "  LEFT JOIN vorta_mat.nota_entrada ne ON ne.sequencial_nota_entrada = anf.sequencial_nota_entrada",
        "  LEFT JOIN vorta_mat.fornecedor f ON f.codigo_fornecedor = ne.codigo_fornecedor",
        "  LEFT JOIN vorta_ven.entidade en ON en.id_entidade = coalesce(f.id_entidade, "
        "rg.id_entidade_proprietario)",
        "  LEFT JOIN vorta_pec.propriedade_rural pr",
        "    ON pr.id_propriedade_rural = coalesce(ac.id_propriedade_rural, rg.id_propriedade_rural)",
        "  LEFT JOIN vorta_fin.cep cep ON cep.cep = pr.cep",
        "  LEFT JOIN vorta_fin.cidade ci ON ci.id_cidade = cep.codigo_cidade",
        " WHERE la.id_lote_abate = :ID_LOTE_ABATE",
        "   AND coalesce(anf.tipo_nota, ' ') <> 'C'",
        "   AND coalesce(ne.situacao, ' ') <> 'C'",
        " ORDER BY \"Ordem Compra\"",
    };
    return sql;
}

// With LAYOUT_I only the weighings with a slaughter record, which give their
// sequence as "Sequência Abate"; otherwise every weighing, the record's
// sequence (where there is one) as SEQUENCIA_ABATE_REGISTRO. The order
// detail's list takes the variant as a parameter each time it opens; the
// text file's, read for one run, is written for the variant and leaves out
// the row number, the arroba weight and the ordinary variant's record.
QStringList sqlPrincipal(Contagem contagem, bool layoutI) {
    // These joins are inner: a weighing whose species, class, quality or typification finds no
    // match is missing from the list, although sqlTotalizacao, which joins none of these tables,
    // still counts it.
    const QStringList juncoes{
        "  FROM vorta_pec.carcaca_pesagem cp",
        "  JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = cp.id_especie_gado",
        "  JOIN vorta_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = "
        "cp.id_classificacao_pesagem",
        "  JOIN vorta_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = cp.id_qualidade_carcaca",
        "  JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = cp.id_tipificacao_gado",
    };
    // A missing half weighs 0 in the total: 250 and null give 250. Without coalesce the whole sum
    // would be null.
    const QStringList colunas{
        "       eg.descricao \"Espécie\", cp.carcaca1 \"Número Carcaça1\", cp.peso1 \"Peso\",",
        "       cp.carcaca2 \"Número Carcaça2\", cp.peso2 \"Peso2\",",
        "       coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0) \"Total\",",
    };
    // Both column lists end in a comma, so whatever is appended after them has to begin with
    // another column.
    const QStringList chaves{
        "       tg.sigla, tg.descricao \"Tipificação\", qc.descricao \"Qualidade\", cl.descricao "
        "\"Classificação\",",
        "       cp.id_carcaca_pesagem, cp.id_classificacao_pesagem, cp.id_qualidade_carcaca,",
        "       cp.id_tipificacao_gado, cp.id_lote_abate, cp.id_especie_gado, eg.pesagem pesagem_unica,",
    };
    if (contagem == Contagem::Carcaca) {
        QStringList sql{Tag, "SELECT"};
        // The constant 0 keeps "Sequência Abate" among the columns in either variant, so a reader
        // finds the field under the same name. The ra alias exists only when the join below is
        // added, so both places must test the same layoutI.
        sql << colunas << chaves
            << (layoutI ? "       ra.sequencia_abate \"Sequência Abate\"" : "       0 \"Sequência Abate\"")
            << juncoes;
        if (layoutI)
            sql << "  JOIN vorta_pec.registro_abate ra ON ra.id_carcaca_pesagem = cp.id_carcaca_pesagem";
        sql << " WHERE cp.id_lote_abate = :ID_LOTE_ABATE"
            << " ORDER BY cp.id_carcaca_pesagem";
        return sql;
    }
    // The window is numbered after WHERE has filtered and in the order of the final sort, so
    // "Item" runs 1, 2, 3 without gaps even when the variant leaves weighings out. layoutI plays
    // no part from here on; the :LAYOUT_I parameter decides instead.
    QStringList sql{Tag, "SELECT row_number() OVER (ORDER BY cp.id_carcaca_pesagem) \"Item\","};
    // One statement serves both variants. The outer join keeps weighings without a slaughter
    // record, and the last condition removes them again when :LAYOUT_I is 1, as an inner join
    // would. The sequence goes to one of the two columns and the other gets 0. "Peso@" counts 15
    // kg to the arroba: halves of 250 and 245.5 make 495.5, shown as 33.03.
    sql << colunas << "       round((coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)) / 15, 2) \"Peso@\","
        << chaves << "       CASE WHEN :LAYOUT_I = 1 THEN ra.sequencia_abate ELSE 0 END \"Sequência Abate\","
        << "       CASE WHEN :LAYOUT_I = 1 THEN 0 ELSE ra.sequencia_abate END sequencia_abate_registro"
        << juncoes
        << "  LEFT JOIN vorta_pec.registro_abate ra ON ra.id_carcaca_pesagem = cp.id_carcaca_pesagem"
        << " WHERE cp.id_lote_abate = :ID_LOTE_ABATE"
        << "   AND (:LAYOUT_I = 0 OR ra.id_carcaca_pesagem IS NOT NULL)"
        << " ORDER BY cp.id_carcaca_pesagem";
    return sql;
}

// Asks LeConfiguracao on each call and keeps no copy here. The text file's list calls it once,
// while its SQL is being written; the order detail's list calls it at each opening.
bool configuradoLayoutI() {
    return layoutImpressao(LeConfiguracao(QStringLiteral("LAYOUT_ROMANEIO_ORDEM_COMPRA"))) ==
           LayoutRomaneio::I;
}

// Weighings count their whole weight; sanitary-slaughter rows their average
// weight, whatever the range.
QStringList sqlTotalizacao(Contagem contagem) {
    const bool arquivo = contagem == Contagem::Carcaca;
    // The unsuffixed columns cover weighings and sanitary animals, the item ones weighings alone.
    // With weighings of 480 and 500 and a sanitary animal of 400, the total is 1380 for 3 heads,
    // mean 460 or 30.67 arrobas; the items are 980 for 2 heads, mean 490 or 32.67. The CASE avoids
    // a division by zero when only sanitary animals are found; the item sum is null then, and so
    // are its means.
    QStringList sql{
        Tag,
        arquivo
            ? "SELECT sum(t.peso) total_final, count(*) qtde_cabecas, round(sum(t.peso) / count(*), 2) media,"
            : "SELECT sum(t.peso) \"Total Final\", count(*) \"Qtde Cabeças\", round(sum(t.peso) / count(*), "
              "2) "
              "\"Média\",",
        arquivo ? "       round(sum(t.peso) / count(*) / 15, 2) media_arroba,"
                : "       round(sum(t.peso) / count(*) / 15, 2) \"Média Arroba\",",
        "       count(t.pesagem) qtde_cabecas_itens, sum(t.peso_item) total_final_itens,",
        "       round(sum(t.peso_item) / CASE WHEN count(t.pesagem) = 0 THEN 1 ELSE count(t.pesagem) END, 2)"
        " media_itens,",
        "       round(sum(t.peso_item) / CASE WHEN count(t.pesagem) = 0 THEN 1 ELSE count(t.pesagem) END / "
        "15, 2)"
        " media_arroba_item",
    };
    // Truncated where the means are rounded: 1000 kg give 66.66 arrobas, not 66.67.
    if (!arquivo)
        sql << "     , trunc(sum(t.peso) / 15, 2) \"TOTAL@\"";
    // The sanitary rows carry null in the first and third columns, which count(t.pesagem) and
    // sum(t.peso_item) skip; that alone separates the two sets of totals. UNION ALL is needed
    // because equal sanitary rows would otherwise merge and lose heads. The lot parameter is named
    // :LOTE_ABATE in this statement only, so the shared filters are renamed in copies, leaving the
    // constants as the other queries need them.
    sql << "  FROM (SELECT cp.id_carcaca_pesagem pesagem, coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0) peso,"
           "               coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0) peso_item"
           "          FROM vorta_pec.carcaca_pesagem cp"
        << QString(FiltroPesagens).replace(QLatin1String(":ID_LOTE_ABATE"), QLatin1String(":LOTE_ABATE"))
        << "        UNION ALL"
        << "        SELECT NULL, s.peso_medio, NULL FROM vorta_pec.abate_sanitario s"
        << QString(FiltroSanitario).replace(QLatin1String(":ID_LOTE_ABATE"), QLatin1String(":LOTE_ABATE"))
        << "       ) t";
    return sql;
}

// Lists each species once, since UNION drops repeats. A species found only among the sanitary
// animals is listed too, even if no weighing in the range has it. There is no species parameter.
QStringList sqlTotalEspecie() {
    return {
        Tag,
        "SELECT DISTINCT e.id_especie_gado, e.descricao",
        "  FROM vorta_pec.especie_gado e",
        " WHERE e.id_especie_gado IN (SELECT cp.id_especie_gado FROM vorta_pec.carcaca_pesagem cp",
        "                              WHERE cp.id_lote_abate = :ID_LOTE_ABATE",
        "                                AND cp.id_carcaca_pesagem BETWEEN :PRIMEIRA_CABECA AND "
        ":ULTIMA_CABECA",
        "                             UNION",
        "                             SELECT s.id_especie_gado FROM vorta_pec.abate_sanitario s",
        "                              WHERE s.id_lote_abate = :ID_LOTE_ABATE)",
        " ORDER BY e.id_especie_gado",
    };
}

// The weight classes of the weighings; the sanitary-slaughter animals, which
// have no class, on a line of their own after them, so that the lines add up
// to the species' heads.
QStringList sqlClassificacao() {
    // An aggregate without GROUP BY yields a row even when it finds nothing, so HAVING removes the
    // sanitary line when there are no such animals; otherwise a line of 0 heads would appear and
    // the mean would divide by 0. The 0 or 1 in sanitario is sorted first, which holds that line
    // last whatever its text, while the classes run in descending order.
    return {
        Tag,
        "SELECT c.descricao, c.\"Quantidade\", c.\"Peso\", round(c.\"Peso\" / c.\"Quantidade\", 2) \"Média\"",
        "  FROM (SELECT cl.descricao, count(*) \"Quantidade\",",
        "               sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)) \"Peso\", 0 sanitario",
        "          FROM vorta_pec.carcaca_pesagem cp",
        "          JOIN vorta_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = "
        "cp.id_classificacao_pesagem",
        FiltroPesagens,
        "         GROUP BY cl.descricao",
        "        UNION ALL",
        "        SELECT '" + LinhaSanitario + "', count(*), sum(s.peso_medio), 1",
        "          FROM vorta_pec.abate_sanitario s",
        FiltroSanitario,
        "        HAVING count(*) > 0) c",
        " ORDER BY c.sanitario, c.descricao DESC",
    };
}

// The rows counted per typification or quality: half-carcasses (side B under
// its own key when it has one) or whole carcasses under side A's; each
// sanitary-slaughter row one animal. A key 0 is no key of side B's own.
QString partes(Contagem contagem, const QString& coluna, const QString& colunaB) {
    // Whole carcasses ignore colunaB: sides of 250 and 245 count as 1 head of 495 under side A's
    // key, even when side B has another.
    if (contagem == Contagem::Carcaca)
        return QStringLiteral(
                   "SELECT cp.%1 id, coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0) peso, 1 quantidade"
                   "  FROM vorta_pec.carcaca_pesagem cp %2"
                   " UNION ALL SELECT s.%1, s.peso_medio, 1 FROM vorta_pec.abate_sanitario s %3")
            .arg(coluna, FiltroPesagens, FiltroSanitario);
    // Sides of 250 under key 3 and 245 under key 5 give 0.5 and 250 to key 3, 0.5 and 245 to key
    // 5. With side B's key null or 0, nullif and coalesce send both to key 3, making 1 head of
    // 495. UNION ALL matters here: two halves with the same key and weight are identical rows, and
    // a plain UNION would count them once.
    return QStringLiteral(
               "SELECT cp.%1 id, cp.peso1 peso, 0.5 quantidade FROM vorta_pec.carcaca_pesagem cp %3"
               " UNION ALL SELECT coalesce(nullif(cp.%2, 0), cp.%1), cp.peso2, 0.5"
               "  FROM vorta_pec.carcaca_pesagem cp %3"
               " UNION ALL SELECT s.%1, s.peso_medio, 1 FROM vorta_pec.abate_sanitario s %4")
        .arg(coluna, colunaB, FiltroPesagens, FiltroSanitario);
}

// Grouping by id as well as description keeps two typifications with the same text on separate
// lines.
QStringList sqlTipificacao(Contagem contagem) {
    return {
        Tag,
        "SELECT x.id id_tipificacao_gado, tg.descricao, sum(x.peso) \"Peso\", sum(x.quantidade) "
        "\"Quantidade\"",
        "  FROM (" +
            partes(contagem, QStringLiteral("id_tipificacao_gado"), QStringLiteral("id_tipificacao_gado_b")) +
            ") x",
        "  JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = x.id",
        " GROUP BY x.id, tg.descricao",
        " ORDER BY tg.descricao",
    };
}

// Grouped by description alone, so qualities that share a text are added together. The mean is per
// whole head: a single half of 250 counts 0.5 and gives 500. Every row brings a quantity of 0.5 or
// 1, so the divisor of a group cannot be 0.
QStringList sqlQualidade(Contagem contagem) {
    return {
        Tag,
        "SELECT qc.descricao, sum(x.quantidade) \"Quantidade\", sum(x.peso) \"Peso\",",
        "       round(sum(x.peso) / sum(x.quantidade), 2) \"Média\"",
        "  FROM (" +
            partes(contagem, QStringLiteral("id_qualidade_carcaca"),
                   QStringLiteral("id_qualidade_carcaca_b")) +
            ") x",
        "  JOIN vorta_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = x.id",
        " GROUP BY qc.descricao",
        " ORDER BY qc.descricao",
    };
}

// One line for each combination of species, class, typification and quality. In the half-carcass
// count a line holding just one half divides by 1 and shows that half's own weight, 250 for a half
// of 250; three halves of 250 divide 750 by 1.5 and show 500.
QStringList sqlLayoutD(Contagem contagem) {
    // FiltroPesagens would bring in :ID_ESPECIE_GADO; the species is a grouping column here, so
    // the lines cover all of the lot's species.
    const QString filtro =
        QStringLiteral("   WHERE cp.id_lote_abate = :ID_LOTE_ABATE"
                       "     AND cp.id_carcaca_pesagem BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA");
    QString partes;
    // The halves take typification and quality each from its own side, falling back to side A's,
    // but share the carcass's single class.
    if (contagem == Contagem::Carcaca)
        partes = "SELECT cp.id_especie_gado esp, cp.id_classificacao_pesagem cla, cp.id_tipificacao_gado tip,"
                 "       cp.id_qualidade_carcaca qua, 1 quantidade,"
                 "       coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0) peso"
                 "  FROM vorta_pec.carcaca_pesagem cp" +
                 filtro;
    else
        partes =
            "SELECT cp.id_especie_gado esp, cp.id_classificacao_pesagem cla, cp.id_tipificacao_gado tip,"
            "       cp.id_qualidade_carcaca qua, 0.5 quantidade, cp.peso1 peso"
            "  FROM vorta_pec.carcaca_pesagem cp" +
            filtro +
            " UNION ALL"
            " SELECT cp.id_especie_gado, cp.id_classificacao_pesagem,"
            "       coalesce(nullif(cp.id_tipificacao_gado_b, 0), cp.id_tipificacao_gado),"
            "       coalesce(nullif(cp.id_qualidade_carcaca_b, 0), cp.id_qualidade_carcaca), 0.5, cp.peso2"
            "  FROM vorta_pec.carcaca_pesagem cp" +
            filtro;
    // The null class keeps these rows aligned with the weighings' columns. It is also why the
    // class table is joined with LEFT, as an inner join would drop them, and why the sort asks for
    // NULLS LAST, which puts them after the classes of their species.
    partes +=
        " UNION ALL"
        " SELECT s.id_especie_gado, NULL, s.id_tipificacao_gado, s.id_qualidade_carcaca, 1, s.peso_medio"
        "  FROM vorta_pec.abate_sanitario s WHERE s.id_lote_abate = :ID_LOTE_ABATE";
    // A sanitary-slaughter animal has no class: its line says what it is.
    return {
        Tag,
        "SELECT eg.descricao \"Espécie\", coalesce(cl.descricao, '" + LinhaSanitario +
            "') \"Classificação\", tg.descricao \"Tipificação\",",
        "       qc.descricao \"Qualidade\", sum(x.quantidade) \"Quantidade\", sum(x.peso) \"Peso\",",
        contagem == Contagem::Carcaca ? "       round(sum(x.peso) / sum(x.quantidade), 2) \"Média\""
                                      : "       round(sum(x.peso) / CASE WHEN sum(x.quantidade) = 0.5 THEN 1 "
                                        "ELSE sum(x.quantidade) END, 2)"
                                        " \"Média\"",
        "  FROM (" + partes + ") x",
        "  JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = x.esp",
        "  LEFT JOIN vorta_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = x.cla",
        "  JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = x.tip",
        "  JOIN vorta_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = x.qua",
        " GROUP BY eg.descricao, cl.descricao, tg.descricao, qc.descricao",
        " ORDER BY eg.descricao, cl.descricao NULLS LAST, tg.descricao, qc.descricao",
    };
}

// The query is handed its owner at construction and nothing here deletes it. The object name
// repeats the member's name, so the two should be changed together.
db::Query* consulta(QObject* owner, const char* nome, const QStringList& sql) {
    auto* q = new db::Query(owner);
    q->setObjectName(QLatin1String(nome));
    q->sql().setLines(sql);
    return q;
}

// A name the statement does not use is skipped, which lets one caller set the same parameters on
// queries that take different ones.
void define(db::Query& q, QStringView nome, std::int64_t valor) {
    if (db::Param* p = q.params().find(nome))
        p->setInteger(valor);
}

} // namespace

// The && matters: the layout setting is read here only for the text file, whose list SQL is fixed
// for this object's lifetime. For the order detail false is passed, and sqlPrincipal does not use
// it.
DadosRomaneio::DadosRomaneio(QObject* owner, std::function<std::int64_t()> loteAtual, Contagem contagem)
    : QObject(owner), Q_PesagemCarcaca(consulta(this, "Q_PesagemCarcaca", sqlCabecalho(contagem))),
      Q_Principal(consulta(this, "Q_Principal",
                           sqlPrincipal(contagem, contagem == Contagem::Carcaca && configuradoLayoutI()))),
      Q_Totalizacao(consulta(this, "Q_Totalizacao", sqlTotalizacao(contagem))),
      Q_TotalEspecie(consulta(this, "Q_TotalEspecie", sqlTotalEspecie())),
      Q_CalcTotalClassif(consulta(this, "Q_CalcTotalClassif", sqlClassificacao())),
      Q_TotalTipificacao(consulta(this, "Q_TotalTipificacao", sqlTipificacao(contagem))),
      Q_TotalQualidade(consulta(this, "Q_TotalQualidade", sqlQualidade(contagem))),
      Q_TotalLayout_D(consulta(this, "Q_TotalLayout_D", sqlLayoutD(contagem))),
      loteAtual_(std::move(loteAtual)), contagem_(contagem) {
    setObjectName(QStringLiteral("DadosRomaneio"));
    // The hook captures this, so the list must not be opened once this object is gone.
    Q_Principal->beforeOpen = [this](db::Query& q) { Q_PrincipalBeforeOpen(q); };
}

DadosRomaneio::~DadosRomaneio() = default;

// Runs at each opening of the list, so a reopened list follows the lot that is current at that
// moment. With no loteAtual function, the lot parameter keeps the value the caller gave it.
void DadosRomaneio::Q_PrincipalBeforeOpen(db::Query& q) {
    if (loteAtual_)
        q.param(u"ID_LOTE_ABATE").setInteger(loteAtual_());
    // Looked up with find because the text file's statement has no :LAYOUT_I; there the variant is
    // already written into the SQL.
    if (db::Param* variante = q.params().find(u"LAYOUT_I"))
        variante->setInteger(configuradoLayoutI() ? 1 : 0);
}

// Leaves the header open on its first row for the caller to read. False means that no row came
// back, either because the lot does not exist or because its invoices were all ruled out by the
// tests in the header's WHERE.
bool DadosRomaneio::abreCabecalho(std::int64_t id_lote_abate) {
    Q_PesagemCarcaca->close();
    Q_PesagemCarcaca->param(u"ID_LOTE_ABATE").setInteger(id_lote_abate);
    Q_PesagemCarcaca->open();
    return !Q_PesagemCarcaca->isEmpty();
}

// Serves every totals query by offering all the names any of them uses; define passes over the
// rest. The lot goes in twice because sqlTotalizacao calls it :LOTE_ABATE. primeira and ultima are
// id_carcaca_pesagem values, both included, not positions in the list. especie 0 takes every
// species, and has no effect on the species list or the layout D totals. The query stays open for
// the caller.
void DadosRomaneio::abreTotal(db::Query& q, std::int64_t lote, std::int64_t primeira, std::int64_t ultima,
                              std::int64_t especie) const {
    q.close();
    define(q, u"ID_LOTE_ABATE", lote);
    define(q, u"LOTE_ABATE", lote);
    define(q, u"PRIMEIRA_CABECA", primeira);
    define(q, u"ULTIMA_CABECA", ultima);
    define(q, u"ID_ESPECIE_GADO", especie);
    q.open();
}

// An unknown company and a null name both come back as an empty text. isEmpty is tested first, so
// the field is read only when there is a row.
QString NomeEmpresaRomaneio(const db::Value& codigo_empresa) {
    db::Query q;
    q.sql().setLines({Tag, QStringLiteral("SELECT razao_social FROM vorta_fis.empresa"
                                          " WHERE codigo_empresa = :CODIGO_EMPRESA")});
    q.param(u"CODIGO_EMPRESA").setValue(codigo_empresa);
    q.open();
    return q.isEmpty() || q.field(u"RAZAO_SOCIAL").isNull() ? QString() : q.field(u"RAZAO_SOCIAL").asText();
}

// The unit is a parameter of the company that placed the lot's purchase order, not of the lot
// itself. An unknown lot, a company without parameters or a null unit gives false.
bool CompraPorQuilo(std::int64_t id_lote_abate) {
    db::Query q;
    q.sql().setLines({Tag, QStringLiteral("SELECT p.unidade_compra FROM vorta_pec.lote_abate l"
                                          "  JOIN vorta_pec.ordem_compra_gado o"
                                          "    ON o.id_ordem_compra_gado = l.id_ordem_compra_gado"
                                          "  JOIN vorta_pec.parametro_ordem_compra_gado p"
                                          "    ON p.codigo_empresa = o.codigo_empresa"
                                          " WHERE l.id_lote_abate = :ID_LOTE_ABATE")});
    q.param(u"ID_LOTE_ABATE").setInteger(id_lote_abate);
    q.open();
    // Spaces and case do not matter: " kg " counts as KG.
    return !q.isEmpty() && !q.field(u"UNIDADE_COMPRA").isNull() &&
           q.field(u"UNIDADE_COMPRA").asText().trimmed().toUpper() == QLatin1String("KG");
}

// Counts species among the weighings only, so it can be lower than the number of rows in
// Q_TotalEspecie, which adds those of the sanitary animals.
std::int64_t QuantidadeEspecies(std::int64_t lote, std::int64_t primeira, std::int64_t ultima) {
    db::Query q;
    q.sql().setLines(
        {Tag, QStringLiteral("SELECT count(DISTINCT id_especie_gado) qtde FROM vorta_pec.carcaca_pesagem"
                             " WHERE id_lote_abate = :ID_LOTE_ABATE"
                             "   AND id_carcaca_pesagem BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA")});
    q.param(u"ID_LOTE_ABATE").setInteger(lote);
    q.param(u"PRIMEIRA_CABECA").setInteger(primeira);
    q.param(u"ULTIMA_CABECA").setInteger(ultima);
    q.open();
    // count returns a row even when nothing matches, so no isEmpty test is needed: an empty range,
    // or primeira above ultima, gives 0.
    return q.field(u"QTDE").asInteger();
}

} // namespace slaughter
