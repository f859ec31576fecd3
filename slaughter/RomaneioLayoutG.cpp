/*
 * Draws the LAYOUT_G packing list of one lot: a header, the carcasses in two side-by-side columns,
 * then a summary with totals. Three SQL statements do the sorting, grouping and totalling, and
 * LayoutG places their rows on the pages. Its methods share the current line and column offset, so
 * desenha must call them in order: the header fields first, because each new page repeats them,
 * and the summary last, because it starts where the list ended. Printing expects an open printer,
 * while the file variant runs the whole report through emiteRomaneio.
 */
#include "RomaneioLayoutG.h"

#include "CamposRomaneio.h"
#include "DadosRomaneio.h"
#include "Romaneio.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/textprint/TextPrinter.h"
#include "runtime/Rotinas.h"

namespace slaughter {

namespace {

const QString Tag = QStringLiteral("/*PRG# 3362*/");

constexpr int LinhasPorPaginaLayoutG = 64;

// The carcass list's product column, in letters; the summary's columns (from
// the offset): each wide enough for its texts as the text file writes them,
// a letter a column, so that they keep apart there as on paper.
constexpr int LarguraProduto = 28;
// Each text is cut one short of the next column: the type gets 28 - 1 - 1 = 26 letters, the
// quality 43 - 4 - 28 - 1 = 10, as the quantity's heading begins 4 columns before its figures.
constexpr int ColunaTipo = 1;
constexpr int ColunaQualidade = 28;
constexpr int ColunaQuantidade = 43;
constexpr int ColunaPeso = 52;
constexpr int ColunaMedia = 62;

// A carcass is sequestered when its typification condemns it with a discount;
// a missing flag or discount counts as 0, so every carcass is in one group.
const QString Sequestrada = QStringLiteral("(coalesce(t.condenacao, 0) = 1 AND coalesce(t.desconto, 0) > 0)");
const QString ClasseOuQualidade =
    QStringLiteral("CASE WHEN q.descricao = 'NORMAL' THEN cl.descricao ELSE q.descricao END");

// Sort rank shared by the list and the summary. Sequestration decides before the quality: a NORMAL
// carcass sequestered under TF ranks 3, not 0. Rank 5 takes the rest, both other qualities and
// sequestered carcasses with another typification. The single arg call fills every %1 with the
// condition.
QString ordenacao() {
    return QStringLiteral("CASE WHEN q.descricao = 'NORMAL' AND NOT %1 THEN 0"
                          " WHEN q.descricao = 'REGULAR' AND NOT %1 THEN 1"
                          " WHEN q.descricao = 'FRACO' AND NOT %1 THEN 2"
                          " WHEN t.descricao = 'TF' AND %1 THEN 3"
                          " WHEN t.descricao = 'CONSERVA' AND %1 THEN 4 ELSE 5 END")
        .arg(Sequestrada);
}

// Shared by the list and the summary so that both cover the same carcasses. The joins are inner: a
// weighing without a matching species, class, quality or typification would drop out of both.
const QString Pesagens =
    QStringLiteral("  FROM vorta_pec.carcaca_pesagem cp"
                   "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = cp.id_especie_gado"
                   "  JOIN vorta_pec.classificacao_pesagem cl"
                   "    ON cl.id_classificacao_pesagem = cp.id_classificacao_pesagem"
                   "  JOIN vorta_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = cp.id_qualidade_carcaca"
                   "  JOIN vorta_pec.tipificacao_gado t ON t.id_tipificacao_gado = cp.id_tipificacao_gado"
                   " WHERE cp.id_lote_abate = :id_lote_abate");

QStringList sqlCabecalho() {
    return {
        Tag,
        "SELECT o.data_abate, a.nome assessor, p.nome pecuarista, l.numero_lote lote,",
        "       to_char(l.data_inicio, 'HH24:MI') hora_inicio, to_char(l.data_fim, 'HH24:MI') hora_fim",
        "  FROM vorta_pec.lote_abate l",
        "  JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado",
        "  LEFT JOIN vorta_ven.entidade a ON a.id_entidade = o.id_entidade_acessor",
        "  LEFT JOIN vorta_ven.entidade p ON p.id_entidade = o.id_entidade_proprietario",
        " WHERE l.id_lote_abate = :id_lote_abate",
    };
}

// The product: the species and the weight class (quality "NORMAL") or the
// quality, and a condemnation's typification where it has a discount; the
// drawing fits it to its column.
QStringList sqlCarcacas() {
    // In the product text a condemnation shows with any discount but 0.
    return {
        Tag,
        "SELECT row_number() OVER (ORDER BY x.ordenacao, x.especie, x.total DESC, x.id_carcaca_pesagem)"
        " numero_carcaca,",
        "       count(*) OVER () maior_carcaca, x.*",
        "  FROM (SELECT cp.id_carcaca_pesagem, e.descricao || ' ' || " + ClasseOuQualidade + " especie,",
        "               CASE WHEN coalesce(t.condenacao, 0) = 1 AND coalesce(t.desconto, 0) <> 0",
        "                    THEN t.descricao END condenacao,",
        "               cp.peso1 \"Peso\", cp.peso2 \"Peso2\", cp.peso1 + cp.peso2 total,",
        "               " + ordenacao() + " ordenacao",
        Pesagens,
        "       ) x",
        " ORDER BY x.ordenacao, x.especie, x.total DESC, x.id_carcaca_pesagem",
    };
}

// The weighings by type (species and weight class), quality and, for the
// sequestered ones, typification; the lot's sanitary-slaughter animals after
// the weighings of their group, on lines of their own: the totals count the
// lot's animals.
QStringList sqlResumo() {
    // The window functions repeat the group and grand totals on each row, so the drawing can print
    // them from the row it stands on; total_linha and ultima_linha are row counts that tell it
    // which row is last. UNION ALL keeps equal carcasses apart, which UNION would merge into one.
    // Averages divide the already rounded weight: 749.66 over 3 animals becomes 749.7 / 3 = 249.9.
    return {
        Tag,
        "SELECT s.*,",
        "       sum(s.peso) OVER (PARTITION BY s.condenado) peso_grupo,",
        "       sum(s.quantidade) OVER (PARTITION BY s.condenado) quantidade_grupo,",
        "       round(sum(s.peso) OVER (PARTITION BY s.condenado) /",
        "             sum(s.quantidade) OVER (PARTITION BY s.condenado), 1) media_grupo,",
        "       count(*) OVER (PARTITION BY s.condenado) total_linha,",
        "       sum(s.peso) OVER () peso_total, sum(s.quantidade) OVER () quantidade_total,",
        "       round(sum(s.peso) OVER () / sum(s.quantidade) OVER (), 1) media_total,",
        "       count(*) OVER () ultima_linha",
        "  FROM (SELECT c.especie, c.qualidade, c.condenado, c.sanitario, c.ordenacao, c.tipificacao,",
        "               round(sum(c.total), 1) peso, count(*) quantidade,",
        "               round(round(sum(c.total), 1) / count(*), 1) media",
        "          FROM (SELECT e.descricao || ' ' || cl.descricao ||",
        "                       CASE WHEN " + Sequestrada + " THEN '-' || t.descricao ELSE '' END especie,",
        "                       q.descricao qualidade, 0 sanitario,",
        "                       CASE WHEN " + Sequestrada + " THEN 1 ELSE 0 END condenado,",
        "                       " + ordenacao() + " ordenacao,",
        "                       CASE WHEN " + Sequestrada + " THEN t.descricao END tipificacao,",
        "                       cp.peso1 + cp.peso2 total",
        Pesagens,
        "                UNION ALL",
        "                SELECT e.descricao || ' " + LinhaSanitario + "' ||",
        "                       CASE WHEN " + Sequestrada + " THEN '-' || t.descricao ELSE '' END,",
        "                       q.descricao, 1, CASE WHEN " + Sequestrada + " THEN 1 ELSE 0 END, 0,",
        "                       CASE WHEN " + Sequestrada +
            " THEN t.descricao END, coalesce(sa.peso_medio, 0)",
        "                  FROM vorta_pec.abate_sanitario sa",
        "                  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = sa.id_especie_gado",
        "                  LEFT JOIN vorta_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = "
        "sa.id_qualidade_carcaca",
        "                  LEFT JOIN vorta_pec.tipificacao_gado t ON t.id_tipificacao_gado = "
        "sa.id_tipificacao_gado",
        "                 WHERE sa.id_lote_abate = :id_lote_abate",
        "               ) c",
        "         GROUP BY c.especie, c.qualidade, c.condenado, c.sanitario, c.ordenacao, c.tipificacao) s",
        " ORDER BY s.condenado, s.sanitario, s.ordenacao, s.especie, s.qualidade",
    };
}

// One run's drawing state: the current line, the rows of the current column
// block (or summary group), the column offset and whether the right column
// is in use. The text file has its own run, with whole-number counts.
class LayoutG {
public:
    LayoutG(textprint::TextPrinter& impressora, bool arquivo, std::int64_t lote)
        : p_(impressora), contagem_(arquivo ? QStringLiteral("0000") : QStringLiteral("0000.0")),
          lote_(lote) {}

    void desenha() {
        leCabecalho();
        CabecalhoLayoutG();
        ListaCarcacasLayoutG();
        ResumoLayoutG();
    }

private:
    void imp(int coluna, const QString& t) { p_.write(linha_, coluna, t); }
    // The carcass's product in its column, a blank before the weights: the
    // species and class (or quality) cut at a word, so that the
    // condemnation's typification stays whole after it.
    static QString produto(const QString& texto, const QString& condenacao) {
        // One column stays free as the blank before the weights, leaving 27. With CONSERVA (8
        // letters) the product text gets 27 - 1 - 8 = 18, then a blank and the typification.
        const int largura = LarguraProduto - 1;
        QString t = condenacao.isEmpty()
                        ? cabeTexto(texto, largura)
                        : cabeTexto(texto, largura - 1 - static_cast<int>(condenacao.size())) +
                              QLatin1Char(' ') + condenacao;
        // The second cut catches a typification too long by itself; the padding to 28 keeps the
        // weights of all rows in line.
        return cabeTexto(t, largura).leftJustified(LarguraProduto, QLatin1Char(' '));
    }
    void comprimido(int coluna, const QString& t) {
        p_.write(linha_, coluna, t, textprint::Pitch::Compressed);
    }
    bool PaginaCheiaLayoutG() const { return linha_ >= LinhasPorPaginaLayoutG; }

    // Starts again in the left column under a new header, which leaves linha_ at 6. Only the list
    // resets contador_, because 1 makes it draw its column headings; in the summary the counter
    // must survive the page change, or it would fall short of total_linha and the group's totals
    // would be missed.
    void novaPagina(bool naLista) {
        p_.newPage();
        linha_ = 1;
        coluna_ = 0;
        direita_ = false;
        if (naLista)
            contador_ = 1;
        CabecalhoLayoutG();
    }
    void QuebraPaginaLayoutG(bool naLista) {
        if (PaginaCheiaLayoutG())
            novaPagina(naLista);
    }
    // A group title whose first row would pass the page's last line starts
    // on the next page instead, after its header.
    void reservaTitulo() {
        if (linha_ + 4 > LinhasPorPaginaLayoutG) {
            novaPagina(false);
            linha_ = 7;
        }
    }

    void leCabecalho() {
        db::Query q;
        q.sql().setLines(sqlCabecalho());
        q.param(u"id_lote_abate").setInteger(lote_);
        q.open();
        // Without a row the header still prints, with blank names, lot 0000 and a start of 00:00.
        if (q.isEmpty())
            return;
        data_ = q.field(u"data_abate").isNull()
                    ? QString()
                    : db::formatDateTime(QStringLiteral("dd/mm/yyyy"), q.field(u"data_abate").asDateTime());
        numeroLote_ = numeroCampo(QStringLiteral("0000"), q.field(u"lote"));
        assessor_ = textoCampo(q.field(u"assessor"));
        pecuarista_ = textoCampo(q.field(u"pecuarista"));
        inicio_ = textoCampo(q.field(u"hora_inicio"));
        termino_ = textoCampo(q.field(u"hora_fim"));
    }

    // Leaves linha_ at 6, the first free line, on which the summary builds after a page change or
    // an empty carcass list.
    void CabecalhoLayoutG() {
        linha_ = 1;
        p_.write(1, 20, QStringLiteral("RELATORIO DE PESAGENS"), textprint::Pitch::Expanded);
        linha_ = 3;
        imp(1, QStringLiteral("DATA......:"));
        imp(14, data_);
        imp(60, QStringLiteral("LOTE...:"));
        imp(70, numeroLote_);
        linha_ = 4;
        imp(1, QStringLiteral("FORNECEDOR:"));
        imp(14, cabeTexto(assessor_, 45));
        imp(60, QStringLiteral("INICIO.:"));
        // A lot not yet started prints midnight, as the other layouts do.
        imp(70, inicio_.isEmpty() ? QStringLiteral("00:00") : inicio_);
        linha_ = 5;
        imp(1, QStringLiteral("PECUARISTA:"));
        imp(14, cabeTexto(pecuarista_, 45));
        if (!termino_.isEmpty()) {
            imp(60, QStringLiteral("TERMINO:"));
            imp(70, termino_);
        }
        linha_ = 6;
    }

    // Fills the left column, then the right, then a new page. With n = 200, rows 1 to 56 and 57 to
    // 112 fill page one; for page two LinhaTrocaColunaLayoutG gives 156, so rows 113 to 156 stand
    // left and 157 to 200 right.
    void ListaCarcacasLayoutG() {
        db::Query q;
        q.sql().setLines(sqlCarcacas());
        q.param(u"id_lote_abate").setInteger(lote_);
        q.open();
        const int n = q.recordCount();
        const int troca = LinhaTrocaColunaLayoutG(n);
        contador_ = 1;
        coluna_ = 0;
        direita_ = false;
        // The line under the left column, taken at each switch to the right one. On the last page
        // the left column is never the shorter, so the final value lies below both.
        int fechamento = 0;
        int i = 1;
        for (; !q.eof(); q.next()) {
            if (contador_ == 1) {
                linha_ = 6;
                imp(coluna_ + 1, Replica(QLatin1Char('='), 40));
                linha_ = 7;
                comprimido(coluna_ + 1, QStringLiteral("SEQ  PRODUTO") + QString(LarguraProduto - 7, u' ') +
                                            QStringLiteral("PESO KGS"));
                linha_ = 8;
                imp(coluna_ + 1, Replica(QLatin1Char('='), 40));
                linha_ = 9;
            }
            comprimido(coluna_ + 1,
                       numeroCampo(QStringLiteral("000"), q.field(u"numero_carcaca")) + QStringLiteral("  ") +
                           produto(textoCampo(q.field(u"especie")), textoCampo(q.field(u"condenacao"))) +
                           numeroCampo(QStringLiteral("000.0"), q.field(u"Peso")) + QStringLiteral(" + ") +
                           numeroCampo(QStringLiteral("000.0"), q.field(u"Peso2")) + QStringLiteral(" = ") +
                           numeroCampo(QStringLiteral("000.0"), q.field(u"total")));
            ++contador_;
            // contador_ is already one ahead here. With n = 5 the half is 3 and the switch comes
            // after row 3. On longer lists the full-page test serves the pages before the last,
            // and troca splits the last one evenly.
            if (!direita_ && (contador_ > n / 2 + n % 2 || PaginaCheiaLayoutG() || i == troca)) {
                fechamento = linha_ + 1;
                linha_ = 8;
                contador_ = 1;
                coluna_ = 40;
                direita_ = true;
            }
            // After the last row the closing rule comes first: a full last
            // page opens no page holding only its header.
            if (i < n)
                QuebraPaginaLayoutG(true);
            ++linha_;
            ++i;
        }
        // With no carcasses fechamento was never set; linha_ stays at 6, so the summary, which can
        // still hold sanitary-slaughter animals, follows the header.
        if (n == 0)
            return;
        linha_ = fechamento;
        imp(1, Replica(QLatin1Char('='), 80));
    }

    // coluna places the title alone; the headings keep the summary's own columns. Ends with linha_
    // on the group's first row.
    void tituloGrupo(int coluna, const QString& titulo) {
        reservaTitulo();
        p_.write(linha_, coluna, titulo, textprint::Pitch::Expanded);
        ++linha_;
        imp(1, Replica(QLatin1Char('='), 80));
        ++linha_;
        comprimido(coluna_ + ColunaTipo, QStringLiteral("TIPO"));
        comprimido(coluna_ + ColunaQualidade, QStringLiteral("QUALIDADE"));
        comprimido(coluna_ + ColunaQuantidade - 4, QStringLiteral("QTD.ANIMAIS"));
        comprimido(coluna_ + ColunaPeso, QStringLiteral("PESO KGS"));
        comprimido(coluna_ + ColunaMedia, QStringLiteral(" MEDIA"));
        ++linha_;
        imp(1, Replica(QLatin1Char('='), 80));
        ++linha_;
    }

    void totais(const QString& rotulo, db::Query& q, QStringView quantidade, QStringView peso,
                QStringView media) {
        comprimido(coluna_ + ColunaTipo, rotulo);
        comprimido(coluna_ + ColunaQuantidade, numeroCampo(contagem_, q.field(quantidade)));
        comprimido(coluna_ + ColunaPeso, numeroCampo(QStringLiteral("00000.0"), q.field(peso)));
        comprimido(coluna_ + ColunaMedia, numeroCampo(QStringLiteral("0000.0"), q.field(media)));
    }

    // Two counters run: contador_ for the rows of the group and i for those of the whole summary,
    // matched against total_linha and ultima_linha. A lot with neither weighings nor
    // sanitary-slaughter animals returns no rows, and so prints no titles or totals.
    void ResumoLayoutG() {
        db::Query q;
        q.sql().setLines(sqlResumo());
        q.param(u"id_lote_abate").setInteger(lote_);
        q.open();
        QuebraPaginaLayoutG(false);
        ++linha_;
        coluna_ = 0;
        contador_ = 1;
        int i = 1;
        bool tituloSequestrados = false;
        bool tituloPesagens = false;
        for (; !q.eof(); q.next()) {
            QuebraPaginaLayoutG(false);
            const bool condenado = q.field(u"condenado").asInteger() != 0;
            // Rows come sorted with condenado 0 first, so each title is needed once; a lot with a
            // single group gets that group's title only.
            if (condenado && !tituloSequestrados) {
                tituloGrupo(10, QStringLiteral("RESUMO DE ANIMAIS SEQUESTRADOS"));
                tituloSequestrados = true;
            } else if (!condenado && !tituloPesagens) {
                tituloGrupo(20, QStringLiteral("RESUMO DE PESAGENS"));
                tituloPesagens = true;
            }
            comprimido(coluna_ + ColunaTipo,
                       cabeTexto(textoCampo(q.field(u"especie")), ColunaQualidade - ColunaTipo - 1));
            comprimido(coluna_ + ColunaQualidade, cabeTexto(textoCampo(q.field(u"qualidade")),
                                                            ColunaQuantidade - 4 - ColunaQualidade - 1));
            comprimido(coluna_ + ColunaQuantidade, numeroCampo(contagem_, q.field(u"quantidade")));
            comprimido(coluna_ + ColunaPeso, numeroCampo(QStringLiteral("00000.0"), q.field(u"peso")));
            comprimido(coluna_ + ColunaMedia, numeroCampo(QStringLiteral("0000.0"), q.field(u"media")));
            if (q.field(u"total_linha").asInteger() == contador_) {
                if (linha_ + 3 > LinhasPorPaginaLayoutG) {
                    novaPagina(false);
                    linha_ = 6;
                }
                ++linha_;
                imp(1, Replica(QLatin1Char('-'), 80));
                ++linha_;
                totais(QStringLiteral("TOTAIS:"), q, u"quantidade_grupo", u"peso_grupo", u"media_grupo");
                ++linha_;
                imp(1, Replica(QLatin1Char('='), 80));
                // The increment at the end of the loop turns this 0 into 1 for the next group's
                // first row.
                contador_ = 0;
            }
            ++linha_;
            if (PaginaCheiaLayoutG())
                novaPagina(false);
            else
                --linha_;
            if (q.field(u"ultima_linha").asInteger() == i) {
                ++linha_;
                totais(QStringLiteral("TOTAL GERAL:"), q, u"quantidade_total", u"peso_total", u"media_total");
                ++linha_;
                imp(1, Replica(QLatin1Char('*'), 80));
            }
            ++contador_;
            ++linha_;
            ++i;
        }
    }

    textprint::TextPrinter& p_;
    QString contagem_;
    std::int64_t lote_;
    int linha_ = 1;
    int contador_ = 1;
    int coluna_ = 0;
    bool direita_ = false;
    QString data_, numeroLote_ = QStringLiteral("0000"), assessor_, pecuarista_, inicio_, termino_;
};

} // namespace

// Gives the last row of the left column on the final page. With n = 113 there are two pages and 1
// row on the last; 1 / 2 = 0, so the switch comes after row 113. A full last page, n = 112, gives
// 112 - 56 = 56. For n = 0 the result is -56, which no row number meets.
int LinhaTrocaColunaLayoutG(int n) {
    const int porPagina = (LinhasPorPaginaLayoutG - 8) * 2;
    const int paginas = n / porPagina + (n % porPagina != 0 ? 1 : 0);
    const int ultima = n - (paginas - 1) * porPagina;
    return n - ultima / 2;
}

// Only draws: the printer must already be open with its page set, as ImprimeRomaneioLote does
// through emiteRomaneio at 80 columns. The temporary object gives each run fresh state.
void ImprimeRomaneioLayoutG(textprint::TextPrinter& RDprint1, std::int64_t id_lote_abate) {
    LayoutG(RDprint1, false, id_lote_abate).desenha();
}

// Opens and closes the printer itself by way of emiteRomaneio, so it must not be called as the
// drawing routine of such a run. The counts take the file's whole-number form even when imprime is
// true.
void GeraArquivoRomaneioLayoutG(textprint::TextPrinter& impressora, bool imprime, const QString& arquivo,
                                std::int64_t id_lote_abate) {
    emiteRomaneio(impressora, imprime, arquivo, 80,
                  [&] { LayoutG(impressora, true, id_lote_abate).desenha(); });
}

} // namespace slaughter
