/*
 * Draws a lot's weighings in a single list, then a block of totals for each species and a closing
 * summary of the whole lot. Everything is read from the data module of the origin passed in, whose
 * lot header must already be open, and goes to its printer. Drawing the header also settles the
 * first and last weighing keys, and every total after it is limited to that range, so it has to
 * come first. The page position lives in one shared state object that all the steps advance.
 */
#include "RomaneioLayoutL.h"

#include "CamposRomaneio.h"
#include "DadosRomaneio.h"
#include "RomaneioPadrao.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/textprint/TextPrinter.h"
#include "runtime/Rotinas.h"

namespace slaughter {

namespace {

// The species' weight classes that have a price for the lot (a class without
// one is left out), with the average in arrobas truncated. The database keeps
// several price rows per class (one per typification, quality and species):
// each carcass counts once, at the price of the row built from its own
// weighings, or of the class's first row when that one is gone.
QStringList sqlClassesPrecificadas() {
    // The lateral join picks one price row per carcass: the row matching typification, quality and
    // species, then one of weight type M, then the lowest key. With a plain join, 30 carcasses of
    // a class with 3 price rows would count as 90. IS NOT DISTINCT FROM lets two nulls match. The
    // price is a grouping key, so a class with two prices gives two lines. Truncation: 2359 kg
    // over 10 head is 15.7266 arrobas, kept as 15.726. HAVING drops the sanitary line when it
    // counts nobody, which also keeps the division from meeting a zero.
    return {
        QStringLiteral("/*PRG# 3362*/"),
        "SELECT c.descricao, c.\"Quantidade\", c.\"Peso\", round(c.\"Peso\" / c.\"Quantidade\", 2) "
        "\"Média\",",
        "       trunc(c.\"Peso\" / 15 / c.\"Quantidade\", 3) \"Média@\", c.\"Valor@\"",
        "  FROM (SELECT cl.descricao, count(*) \"Quantidade\",",
        "               sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)) \"Peso\", lap.valor_unitario "
        "\"Valor@\",",
        "               0 sanitario",
        "          FROM vorta_pec.carcaca_pesagem cp",
        "          JOIN vorta_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = "
        "cp.id_classificacao_pesagem",
        "          JOIN LATERAL (SELECT p.valor_unitario FROM vorta_pec.lote_abate_preco p",
        "                         WHERE p.id_lote_abate = cp.id_lote_abate",
        "                           AND p.id_classificacao_pesagem = cp.id_classificacao_pesagem",
        "                         ORDER BY CASE WHEN p.id_tipificacao_gado IS NOT DISTINCT FROM "
        "cp.id_tipificacao_gado",
        "                                        AND p.id_qualidade_carcaca IS NOT DISTINCT FROM "
        "cp.id_qualidade_carcaca",
        "                                        AND p.id_especie_gado IS NOT DISTINCT FROM "
        "cp.id_especie_gado"
        " THEN 0 ELSE 1 END,",
        "                                  CASE WHEN p.tipo_peso = 'M' THEN 0 ELSE 1 END, "
        "p.id_lote_abate_preco",
        "                         LIMIT 1) lap ON true",
        "         WHERE cp.id_lote_abate = :ID_LOTE_ABATE",
        "           AND (:ID_ESPECIE_GADO = 0 OR cp.id_especie_gado = :ID_ESPECIE_GADO)",
        "           AND cp.id_carcaca_pesagem BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA",
        "         GROUP BY cl.descricao, lap.valor_unitario",
        // The sanitary-slaughter animals have no class and no price row.
        "        UNION ALL",
        "        SELECT '" + LinhaSanitario + "', count(*), sum(s.peso_medio), NULL, 1",
        "          FROM vorta_pec.abate_sanitario s",
        "         WHERE s.id_lote_abate = :ID_LOTE_ABATE",
        "           AND (:ID_ESPECIE_GADO = 0 OR s.id_especie_gado = :ID_ESPECIE_GADO)",
        "        HAVING count(*) > 0) c",
        " ORDER BY c.sanitario, c.descricao, c.\"Valor@\"",
    };
}

// An empty query or a null key gives 0, the value that cabecalho takes as no last key chosen.
std::int64_t chave(db::Query& q) {
    return q.isEmpty() || q.field(u"ID_CARCACA_PESAGEM").isNull()
               ? 0
               : q.field(u"ID_CARCACA_PESAGEM").asInteger();
}

class LayoutL {
public:
    explicit LayoutL(OrigemRomaneio& origem)
        : o_(origem), d_(origem.dadosRomaneio()), s_(origem.RDprint1()) {}

    // The lot number is read before anything else because all the totals are asked for by it; a
    // null one counts as 0.
    void desenha() {
        db::Query& c = *d_.Q_PesagemCarcaca;
        lote_ = c.field(u"Lote").isNull() ? 0 : c.field(u"Lote").asInteger();
        cabecalho();
        lista();
        fechamento();
        // One pass per species found in the key range. The loop keeps its place in Q_TotalEspecie,
        // so especie must work on other queries and never reopen this one.
        for (d_.abreTotal(*d_.Q_TotalEspecie, lote_, primeira_, ultima_); !d_.Q_TotalEspecie->eof();
             d_.Q_TotalEspecie->next())
            especie(d_.Q_TotalEspecie->field(u"ID_ESPECIE_GADO").asInteger(),
                    textoCampo(d_.Q_TotalEspecie->field(u"DESCRICAO")));
        resumo();
    }

private:
    // 74 columns reach the end of the widest list row, whose arrobas start at column 68 and take
    // seven characters, as in "15.73 @".
    void traco() { s_.imp(1, Replica(QLatin1Char('-'), 74)); }
    // Advances, then lets the page break if needed, so the next write has a valid line. A bare
    // increment of s_.linha leaves that check to a later call.
    void avanca(int n = 1) {
        s_.linha += n;
        s_.VerificaQuebraPagina();
    }
    void cabecalho() {
        s_.imp(1, NomeEmpresaCentrado(o_.codigoEmpresa()));
        ++s_.linha;
        CabecalhoLote(s_, *d_.Q_PesagemCarcaca, true, true);
        ++s_.linha;
        traco();

        db::Query& p = *d_.Q_Principal;
        if (!p.isOpen())
            p.open();
        // A last key of 0 means that none was chosen, so the last row supplies it and it is stored
        // in the origin; any other value is kept. The first key is always taken anew from the
        // first row, which also brings the query back to its start.
        if (o_.ultima_cabeca() == 0) {
            p.last();
            o_.ultima_cabeca() = chave(p);
        }
        p.first();
        o_.primeira_cabeca() = chave(p);
        primeira_ = o_.primeira_cabeca();
        ultima_ = o_.ultima_cabeca();

        s_.linhaItens({{1, "Seq."},
                       {7, "Especie"},
                       {20, "Banda A"},
                       {29, "Peso A"},
                       {38, "Banda B"},
                       {46, "Peso B"},
                       {53, "="},
                       {56, "Total(KG)"},
                       {68, "Peso @"}});
        ++s_.linha;
        traco();
    }

    void lista() {
        db::Query& p = *d_.Q_Principal;
        ++s_.linha;
        s_.coluna = 0;
        s_.segundaColuna = false;
        for (p.first(); !p.eof(); p.next()) {
            s_.VerificaQuebraPagina();
            // A row marked U has a single weight. It is numbered by its own counter, which skips
            // the other rows, and shows neither species nor carcass numbers. The total and the
            // arrobas after the equals sign are printed for both kinds of row.
            if (textoCampo(p.field(u"PESAGEM_UNICA")) == QLatin1String("U")) {
                s_.imp(1, db::formatNumber(QStringLiteral("0000"), db::Decimal(++s_.contadorUnico)));
                s_.imp(6, numeroCampo("000.00", p.field(u"Peso")));
            } else {
                s_.imp(1, CompletaDireita(numeroCampo("0", p.field(u"Item")), 5));
                s_.imp(7, textoCampo(p.field(u"Espécie")).left(10));
                s_.imp(20, numeroCampo("0000", p.field(u"Número Carcaça1")));
                s_.imp(29, numeroCampo("000.00", p.field(u"Peso")));
                s_.imp(38, numeroCampo("0000", p.field(u"Número Carcaça2")));
                s_.imp(46, numeroCampo("000.00", p.field(u"Peso2")));
            }
            s_.imp(53, QStringLiteral("="));
            s_.imp(56, numeroCampo("000.00", p.field(u"Total")));
            s_.imp(68, numeroCampo("00.00", p.field(u"Peso@")) + QStringLiteral(" @"));
            ++s_.linha;
        }
    }

    void fechamento() {
        s_.VerificaQuebraPagina();
        traco();
        s_.VerificaQuebraPagina();
        // Together with the increment below it moves two lines on, so a blank line separates the
        // rule from the title.
        avanca();
        ++s_.linha;
        s_.imp(1, Centraliza(QStringLiteral("TOTAL GERAL"), 80));
        avanca();
    }

    // Prints whatever Q_Totalizacao holds at the moment, so the caller must first open it for a
    // species or for the whole lot. It does not advance the line.
    void linhaTotais() {
        db::Query& t = *d_.Q_Totalizacao;
        s_.imp(1, QStringLiteral("QUANT. DE ANIMAIS:"));
        s_.imp(20, AlinhaDireita(numeroCampo("00000.0", t.field(u"Qtde Cabeças")), 7));
        s_.imp(29, QStringLiteral("TOTAL:"));
        s_.imp(35, AlinhaDireita(numeroCampo("########0.00", t.field(u"Total Final")), 10));
        s_.imp(47, QStringLiteral("Kg"));
        s_.imp(51, QStringLiteral("MEDIA:"));
        s_.imp(57, AlinhaDireita(numeroCampo("########0.00", t.field(u"Média")), 10));
        s_.imp(69, QStringLiteral("Kg"));
    }

    // Starts with an advance because the block before has already moved past its last row; the
    // result is one blank line. It ends on the line for the first row.
    void titulo(const QString& t) {
        avanca();
        s_.imp(1, t);
        avanca();
        traco();
        avanca();
    }

    void especie(std::int64_t id, const QString& descricao) {
        db::Query& t = *d_.Q_Totalizacao;
        // With the species key the totals cover that species alone, still within the key range of
        // the report.
        d_.abreTotal(t, lote_, primeira_, ultima_, id);
        avanca(2);
        s_.imp(1, descricao);
        s_.VerificaQuebraPagina();
        ++s_.linha;
        traco();
        avanca();
        linhaTotais();
        ++s_.linha;
        s_.imp(29, QStringLiteral("TOTAL@:"));
        s_.imp(35, AlinhaDireita(numeroCampo("########0.00", t.field(u"TOTAL@")), 10));
        s_.imp(47, QStringLiteral("@"));
        s_.imp(51, QStringLiteral("MÉDIA POR CAB.:"));
        // The sign is added before aligning, so it counts in the ten characters and the number has
        // nine.
        s_.imp(63, AlinhaDireita(numeroCampo("########0.00", t.field(u"Média Arroba")) + QStringLiteral("@"),
                                 10));
        avanca(2);

        db::Query classes;
        classes.sql().setLines(sqlClassesPrecificadas());
        // The lot, the species and the key range given here are what the statement's parameters
        // ask for.
        d_.abreTotal(classes, lote_, primeira_, ultima_, id);
        // The titles are printed only when there are rows, while the typification and quality
        // titles further down always appear.
        if (!classes.isEmpty()) {
            // Widths of 15, 8 and four times 12 put the columns at 1, 16, 24, 36, 48 and 60, where
            // the rows below write; change both together. Buying by the kilo changes only the last
            // title, since the value comes from the same field.
            s_.imp(
                1,
                AlinhaEsquerda(QStringLiteral("CLASSIFICACAO"), 15) +
                    AlinhaDireita(QStringLiteral("QTD."), 8) + AlinhaDireita(QStringLiteral("PESO"), 12) +
                    AlinhaDireita(QStringLiteral("MEDIA"), 12) + AlinhaDireita(QStringLiteral("MEDIA@"), 12) +
                    AlinhaDireita(
                        CompraPorQuilo(lote_) ? QStringLiteral("VALOR KG") : QStringLiteral("VALOR@"), 12));
            avanca();
            traco();
            avanca();
        }
        for (; !classes.eof(); classes.next()) {
            s_.imp(1, cabeTexto(textoCampo(classes.field(u"DESCRICAO")), 15));
            s_.imp(16, AlinhaDireita(numeroCampo("0000", classes.field(u"Quantidade")), 8));
            s_.imp(24, AlinhaDireita(numeroCampo("########0.00", classes.field(u"Peso")), 12));
            s_.imp(36, AlinhaDireita(numeroCampo("########0.00", classes.field(u"Média")), 12));
            s_.imp(48, AlinhaDireita(numeroCampo("########0.00", classes.field(u"Média@")), 12));
            // The sanitary-slaughter line has no price, so its column stays blank instead of
            // showing a zero.
            if (!classes.field(u"Valor@").isNull())
                s_.imp(60, AlinhaDireita(numeroCampo("########0.00", classes.field(u"Valor@")), 12));
            avanca();
        }

        db::Query& tp = *d_.Q_TotalTipificacao;
        d_.abreTotal(tp, lote_, primeira_, ultima_, id);
        // The widths match the rows again, at columns 1, 16 and 24; the quality table adds a
        // fourth column at 39.
        titulo(AlinhaEsquerda(QStringLiteral("TIPIFICACAO"), 15) + AlinhaDireita(QStringLiteral("QTD."), 8) +
               AlinhaDireita(QStringLiteral("PESO"), 15));
        for (tp.first(); !tp.eof(); tp.next()) {
            s_.imp(1, cabeTexto(textoCampo(tp.field(u"DESCRICAO")), 15));
            s_.imp(16, AlinhaDireita(numeroCampo("0000.0", tp.field(u"Quantidade")), 8));
            s_.imp(24, AlinhaDireita(numeroCampo("########0.00", tp.field(u"Peso")), 15));
            avanca();
        }

        db::Query& q = *d_.Q_TotalQualidade;
        d_.abreTotal(q, lote_, primeira_, ultima_, id);
        titulo(AlinhaEsquerda(QStringLiteral("QUALIDADE"), 15) + AlinhaDireita(QStringLiteral("QTD."), 8) +
               AlinhaDireita(QStringLiteral("PESO"), 15) + AlinhaDireita(QStringLiteral("MEDIA"), 15));
        for (q.first(); !q.eof(); q.next()) {
            s_.imp(1, cabeTexto(textoCampo(q.field(u"DESCRICAO")), 15));
            s_.imp(16, AlinhaDireita(numeroCampo("0000.0", q.field(u"Quantidade")), 8));
            s_.imp(24, AlinhaDireita(numeroCampo("########0.00", q.field(u"Peso")), 15));
            s_.imp(39, AlinhaDireita(numeroCampo("########0.00", q.field(u"Média")), 15));
            avanca();
        }
    }

    void resumo() {
        avanca(2);
        // With no species in the range the report ends here, without a summary.
        if (QuantidadeEspecies(lote_, primeira_, ultima_) <= 0)
            return;
        // Reopened without a species, because the last call of especie left this query limited to
        // that species.
        d_.abreTotal(*d_.Q_Totalizacao, lote_, primeira_, ultima_);
        s_.imp(1, QStringLiteral("RESUMO"));
        avanca();
        traco();
        s_.VerificaQuebraPagina();
        avanca();
        linhaTotais();
    }

    OrigemRomaneio& o_;
    DadosRomaneio& d_;
    // Holds the current line and the counter of single weighings for this run only; a new report
    // starts with a fresh one.
    EstadoRomaneio s_;
    // The lot and the key range stay 0 until desenha and cabecalho fill them; no total may be
    // opened before that.
    std::int64_t lote_ = 0;
    std::int64_t primeira_ = 0;
    std::int64_t ultima_ = 0;
};

} // namespace

void ImprimeRomaneioLayoutL(OrigemRomaneio& origem) {
    LayoutL(origem).desenha();
}

} // namespace slaughter
