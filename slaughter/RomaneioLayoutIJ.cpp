/*
 * Prints the report of one slaughter lot in two column arrangements: a line per carcass, then a
 * summary by group and a total row. Both entry points go through emite, which hands emiteRomaneio
 * a callback that builds a RomaneioSequencia and draws with it. The header texts are read first
 * and kept, because every page break prints them again. All drawing shares linha_, the line being
 * filled: printing leaves it alone, the callers advance it, and the page checks set it back to the
 * line under the header. The arithmetic on weights is done in the SQL, so the drawing code only
 * formats and places fields.
 */
#include "RomaneioLayoutIJ.h"

#include "CamposRomaneio.h"
#include "DadosRomaneio.h"
#include "Romaneio.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/textprint/TextPrinter.h"
#include "runtime/Rotinas.h"

namespace slaughter {

namespace {

// An SQL comment that opens each of the three statements below; it has no effect on their result.
const QString Tag = QStringLiteral("/*PRG# 3362*/");

// The lot's weighings with their species, class, quality and typification,
// their slaughter record where there is one, and the discount of each.
const QStringList PesagensLote = {
    "  FROM vorta_pec.carcaca_pesagem c",
    "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = c.id_especie_gado",
    "  JOIN vorta_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = c.id_classificacao_pesagem",
    "  JOIN vorta_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = c.id_qualidade_carcaca",
    "  JOIN vorta_pec.tipificacao_gado t ON t.id_tipificacao_gado = c.id_tipificacao_gado",
    "  LEFT JOIN vorta_pec.registro_abate r ON r.id_carcaca_pesagem = c.id_carcaca_pesagem",
    "  JOIN vorta_pec.lote_abate l ON l.id_lote_abate = c.id_lote_abate",
    "  JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado",
    "  JOIN vorta_pec.parametros pa ON pa.codigo_empresa = o.codigo_empresa",
    " WHERE c.id_lote_abate = :id_lote_abate",
};

// The company and the property are inner joins, so an order lacking either gives no row at all,
// while a missing producer, buyer or city only leaves its own field null. The city is reached
// through the postal code of the property.
QStringList sqlCabecalho() {
    return {
        Tag,
        "SELECT emp.razao_social razao_empresa, l.numero_lote lote, current_date data_impressa,",
        "       o.data_abate, p.nome pecuarista, trim(upper(session_user)) usuario, e.nome assessor,",
        "       pr.descricao fazenda, ci.descricao cidade, o.id_ordem_compra_gado contrato",
        "  FROM vorta_pec.ordem_compra_gado o",
        "  JOIN vorta_pec.lote_abate l ON l.id_ordem_compra_gado = o.id_ordem_compra_gado",
        "  LEFT JOIN vorta_ven.entidade e ON e.id_entidade = o.id_entidade_acessor",
        "  LEFT JOIN vorta_ven.entidade p ON p.id_entidade = o.id_entidade_proprietario",
        "  JOIN vorta_fis.empresa emp ON emp.codigo_empresa = o.codigo_empresa",
        "  JOIN vorta_pec.propriedade_rural pr ON pr.id_propriedade_rural = o.id_propriedade_rural",
        "  LEFT JOIN vorta_fin.cep cep ON cep.cep = pr.cep",
        "  LEFT JOIN vorta_fin.cidade ci ON ci.id_cidade = cep.codigo_cidade",
        " WHERE l.id_lote_abate = :id_lote_abate",
    };
}

// A weighing without a discount percentage has none.
QStringList sqlCarcacas() {
    // The inner select works out the discounted weights so that the outer one can divide the total
    // by 15. Each half and the total are rounded on their own, so they may differ by a hundredth:
    // two halves of 100.25 at 1% lose 1.00 each and give 99.25 + 99.25 = 198.50, while the total
    // of 200.50 loses 2.005, rounded to 2.01, and gives 198.49, or 13.23 arrobas.
    QStringList sql{
        Tag,
        "SELECT x.*, round(x.peso_total_descontado / 15, 2) peso_arroba",
        "  FROM (SELECT r.sequencia_abate, e.descricao especie, c.peso1, c.peso2, c.peso2 + c.peso1 "
        "peso_total,",
        "               c.peso1 - round(c.peso1 * coalesce(c.percentual_desconto_peso, 0) / 100, 2)"
        " peso1_descontado,",
        "               c.peso2 - round(c.peso2 * coalesce(c.percentual_desconto_peso, 0) / 100, 2)"
        " peso2_descontado,",
        "               (c.peso2 + c.peso1) - round((c.peso2 + c.peso1) * "
        "coalesce(c.percentual_desconto_peso, 0)"
        " / 100, 2) peso_total_descontado,",
        "               t.descricao classificacao, cl.descricao faixa_peso, c.id_carcaca_pesagem",
    };
    // The shared fragment ends with its WHERE clause, so only what may follow one can be appended:
    // here the closing bracket, in the summary a UNION.
    sql << PesagensLote;
    // A weighing without a slaughter record has a null sequence and goes to the end; the
    // weighing's key settles ties and keeps those rows in a fixed order.
    sql << "       ) x"
        << " ORDER BY x.sequencia_abate NULLS LAST, x.id_carcaca_pesagem";
    return sql;
}

// The lot's sanitary-slaughter animals follow its weighings, one line per
// species and destination with no loss, so that the totals count the lot's
// animals.
QStringList sqlResumo() {
    // Built from the inside out: one row per animal, then groups with their loss, then averages
    // and window sums over the groups, then the averages of the whole lot. Ten head with 2400.00
    // kg at 2% lose 48.00, leaving 2352.00, a mean of 235.20 kg and 15.68 arrobas. The loss is
    // rounded once per group, not per carcass: two carcasses of 200.50 at 1% lose 2.01 each in the
    // list, but 4.01 together here. The discount is a grouping key, so one class may take several
    // lines.
    QStringList sql{
        Tag,
        "SELECT t.*, t.peso_bruto_total - t.peso_liquido_total quebra_peso_total,",
        "       round(t.peso_liquido_total / t.qtde_cabecas_total, 2) media_kg_total,",
        "       round(t.peso_liquido_total / t.qtde_cabecas_total, 2) / 15 media_kg_total_arroba,",
        "       t.peso_bruto_total / 15 peso_bruto_total_arroba",
        "  FROM (SELECT g.especie, g.classificacao, g.destino, g.desconto, g.qtde_cabecas, g.peso_bruto,",
        "               g.quebra_peso, g.peso_bruto - g.quebra_peso peso_liquido,",
        "               round((g.peso_bruto - g.quebra_peso) / g.qtde_cabecas, 2) media_kg,",
        "               round(round((g.peso_bruto - g.quebra_peso) / g.qtde_cabecas, 2) / 15, 2) "
        "media_kg_arroba,",
        "               g.peso_bruto / 15 peso_bruto_arroba, g.sanitario,",
        "               sum(g.qtde_cabecas) OVER () qtde_cabecas_total,",
        "               sum(g.peso_bruto) OVER () peso_bruto_total,",
        "               sum(g.peso_bruto - g.quebra_peso) OVER () peso_liquido_total",
        "          FROM (SELECT s.especie, s.classificacao, s.destino, s.desconto, s.sanitario,",
        "                       count(*) qtde_cabecas, sum(s.peso_total) peso_bruto,",
        "                       round(sum(s.peso_total) * s.desconto / 100, 2) quebra_peso",
        "                  FROM (SELECT e.descricao especie, c.peso1 + c.peso2 peso_total, t.descricao "
        "destino,",
        "                               cl.descricao classificacao,"
        " coalesce(c.percentual_desconto_peso, 0) desconto, 0 sanitario",
    };
    // UNION ALL keeps equal rows. A plain UNION would merge animals of the same species, class,
    // destination, discount and weight into one, and the count of head would fall short. The
    // sanitario flag keeps the second half in groups of its own and sorts them last within each
    // species.
    sql << PesagensLote;
    sql << "                        UNION ALL"
        << "                        SELECT e.descricao, coalesce(sa.peso_medio, 0), t.descricao, '" +
               LinhaSanitario + "', 0, 1"
        << "                          FROM vorta_pec.abate_sanitario sa"
        << "                          JOIN vorta_pec.especie_gado e ON e.id_especie_gado = sa.id_especie_gado"
        << "                          LEFT JOIN vorta_pec.tipificacao_gado t"
        << "                            ON t.id_tipificacao_gado = sa.id_tipificacao_gado"
        << "                         WHERE sa.id_lote_abate = :id_lote_abate"
        << "                       ) s"
        << "                 GROUP BY s.especie, s.classificacao, s.destino, s.desconto, s.sanitario) g) t"
        << " ORDER BY t.especie, t.sanitario, t.classificacao, t.destino, t.desconto";
    return sql;
}

// A null date becomes an empty text, so the header shows a blank instead of a formatted date.
QString data(db::Field& f) {
    return f.isNull() ? QString() : db::formatDateTime(QStringLiteral("dd/mm/yyyy"), f.asDateTime());
}

// Decides which columns are printed and, for I, where the producer, property and city are read.
enum class Layout { J, I };

// One run of either layout: the page's current line and the header read once.
class RomaneioSequencia {
public:
    RomaneioSequencia(textprint::TextPrinter& impressora, Layout layout, std::int64_t lote)
        : p_(impressora), layout_(layout), lote_(lote) {}

    // The order matters: cabecalho prints the members that leCabecalho fills, and lista starts on
    // the line where cabecalho stops.
    void desenha() {
        // At 12 characters per inch the 90 columns take 7.5 inches; at 10 they would need 9.
        p_.charactersPerInch = 12;
        leCabecalho();
        cabecalho();
        lista();
        resumo();
    }

private:
    // Writes on the current line without advancing, so several calls fill one line and the caller
    // then increments linha_.
    void imp(int coluna, const QString& t, bool negrito = false) {
        p_.write(linha_, coluna, t, textprint::Pitch::Normal, negrito);
    }
    void tracos() { imp(1, Replica(QLatin1Char('-'), 90)); }
    // From line 64 on a new page begins with the header; the list goes on
    // at line 8.
    void verificaPagina() {
        if (linha_ < UltimaLinha)
            return;
        // Only the page header is printed again. The column titles of the list and of the summary
        // stay on the page where they began.
        p_.newPage();
        cabecalho();
    }

    // Stores finished texts rather than fields, so the query can close here and later pages need
    // no further reading.
    void leCabecalho() {
        db::Query q;
        q.sql().setLines(sqlCabecalho());
        q.param(u"id_lote_abate").setInteger(lote_);
        q.open();
        // An order without property has no row: texts empty, numbers zero.
        if (!q.isEmpty()) {
            empresa_ = textoCampo(q.field(u"razao_empresa"));
            numeroLote_ = numeroCampo("00000", q.field(u"lote"));
            dataAbate_ = data(q.field(u"data_abate"));
            impresso_ = data(q.field(u"data_impressa"));
            pecuarista_ = textoCampo(q.field(u"pecuarista"));
            usuario_ = textoCampo(q.field(u"usuario"));
            fazenda_ = textoCampo(q.field(u"fazenda"));
            cidade_ = textoCampo(q.field(u"cidade"));
            comprador_ = textoCampo(q.field(u"assessor"));
            contrato_ = textoCampo(q.field(u"contrato"));
        } else {
            numeroLote_ = QStringLiteral("00000");
            contrato_ = QStringLiteral("0");
        }
        if (layout_ == Layout::I) {
            // Each lot's file names its own producer, whatever lot the order
            // detail shows.
            DadosRomaneio dados(nullptr);
            // Without a lot header the three texts go blank; they do not fall back on what the
            // first query found. The texts are taken inside this block because dados, which owns
            // the query behind c, ends with it.
            const bool temCabecalho = dados.abreCabecalho(lote_);
            db::Query& c = *dados.Q_PesagemCarcaca;
            pecuarista_ = temCabecalho ? textoCampo(c.field(u"Pecuarista")) : QString();
            fazenda_ = temCabecalho ? textoCampo(c.field(u"Propriedade Rural")) : QString();
            cidade_ = temCabecalho ? textoCampo(c.field(u"Cidade")) : QString();
        }
    }

    // Sets linha_ itself, so it can be called from any line, and leaves it at 8, the first free
    // line. The page checks rely on that.
    void cabecalho() {
        linha_ = 1;
        // Expanded letters take two columns each.
        p_.write(1, 2, cabeTexto(empresa_, (p_.columnCount - 1) / 2), textprint::Pitch::Expanded);
        p_.write(2, 25, QStringLiteral("ROMANEIO DE ABATE"), textprint::Pitch::Expanded);
        linha_ = 3;
        imp(1, QStringLiteral("LOTE......:"));
        imp(13, numeroLote_);
        imp(20, QStringLiteral("DATA:"));
        imp(27, dataAbate_);
        imp(50, QStringLiteral("IMPRESSO EM:"));
        imp(63, impresso_);
        linha_ = 4;
        imp(1, QStringLiteral("PECUARISTA:"));
        // 36 characters from column 13 end at column 48, which leaves a blank before the label at
        // column 50. The property and the buyer are cut the same way.
        imp(13, cabeTexto(pecuarista_, 36));
        imp(50, QStringLiteral("USUARIO....:"));
        // From column 63 to the last column, both included: 28 characters when the page has 90.
        imp(63, cabeTexto(usuario_, p_.columnCount - 62));
        linha_ = 5;
        imp(1, QStringLiteral("FAZENDA...:"));
        imp(13, cabeTexto(fazenda_, 36));
        imp(50, QStringLiteral("CIDADE.....:"));
        imp(63, cabeTexto(cidade_, 24));
        linha_ = 6;
        imp(1, QStringLiteral("COMPRADOR.:"));
        imp(13, cabeTexto(comprador_, 36));
        imp(50, QStringLiteral("CONTRATO...:"));
        imp(63, contrato_);
        linha_ = 7;
        tracos();
        linha_ = 8;
    }

    void lista() {
        const bool j = layout_ == Layout::J;
        imp(1, QStringLiteral("SEQ"));
        imp(5, QStringLiteral("DESCRICAO"));
        imp(15, QStringLiteral("BANDA1"));
        imp(22, QStringLiteral("BANDA2"));
        imp(29, QStringLiteral("PESO"));
        if (j) {
            imp(36, QStringLiteral("BANDA1"), true);
            imp(43, QStringLiteral("BANDA2"), true);
            imp(50, QStringLiteral("PESO"), true);
            imp(57, QStringLiteral("@/CAB"));
            imp(63, QStringLiteral("DESTINO"));
            imp(73, QStringLiteral("CLASSIFICACAO"));
        } else {
            imp(36, QStringLiteral("@/CAB"));
            imp(44, QStringLiteral("CLASSIFICACAO"));
        }
        ++linha_;
        tracos();
        ++linha_;
        db::Query q;
        q.sql().setLines(sqlCarcacas());
        q.param(u"id_lote_abate").setInteger(lote_);
        for (q.open(); !q.eof(); q.next()) {
            imp(1, numeroCampo("000", q.field(u"sequencia_abate")));
            // A blank before the weights that follow.
            imp(5, cabeTexto(textoCampo(q.field(u"especie")), 9));
            imp(15, numeroCampo("000.00", q.field(u"peso1")));
            imp(22, numeroCampo("000.00", q.field(u"peso2")));
            imp(29, numeroCampo("000.00", q.field(u"peso_total")));
            if (j) {
                imp(36, numeroCampo("000.00", q.field(u"peso1_descontado")), true);
                imp(43, numeroCampo("000.00", q.field(u"peso2_descontado")), true);
                imp(50, numeroCampo("000.00", q.field(u"peso_total_descontado")), true);
                imp(57, numeroCampo("00.00", q.field(u"peso_arroba")));
                imp(63, cabeTexto(textoCampo(q.field(u"classificacao")), 9));
                imp(73, cabeTexto(textoCampo(q.field(u"faixa_peso")), 17));
            } else {
                imp(36, numeroCampo("00.00", q.field(u"peso_arroba")));
                imp(44, cabeTexto(textoCampo(q.field(u"faixa_peso")), 17));
            }
            ++linha_;
            verificaPagina();
        }
        tracos();
        ++linha_;
    }

    // Lines 65 and 66 stay empty, as on every layout: a sheet of 11 inches
    // (Letter) loses them to the printer's margins.
    static constexpr int UltimaLinha = 64;
    // A block of n lines whose last one would reach the line where the page
    // check breaks starts a new page.
    void reserva(int n) {
        if (linha_ + n - 1 >= UltimaLinha) {
            p_.newPage();
            cabecalho();
        }
    }

    void resumo() {
        const bool j = layout_ == Layout::J;
        // The heading, the column titles and the first row stay together.
        reserva(4);
        // Leaves a blank line under the rule of the list; it is the first of the four lines
        // reserved.
        ++linha_;
        imp(36, QStringLiteral("RESUMO DO ROMANEIO"), true);
        ++linha_;
        imp(1, QStringLiteral("ESPECIE"));
        if (j) {
            imp(9, QStringLiteral("DESTINO"));
            imp(19, QStringLiteral("CLASSIFICACAO"));
            imp(37, QStringLiteral("CBCS"));
            imp(42, QStringLiteral("PESO BRUTO"));
            imp(54, QStringLiteral("QUEBRA"));
            imp(62, QStringLiteral("PESO LIQUIDO"));
            imp(76, QStringLiteral("MED. KG"));
            imp(84, QStringLiteral("MED. @"));
        } else {
            imp(9, QStringLiteral("CLASSIFICACAO"));
            imp(27, QStringLiteral("CBCS"));
            imp(32, QStringLiteral("PESO BRUTO"));
            imp(46, QStringLiteral("@"));
            imp(54, QStringLiteral("MED. KG"));
            imp(62, QStringLiteral("MED. @"));
        }
        ++linha_;
        db::Query q;
        q.sql().setLines(sqlResumo());
        q.param(u"id_lote_abate").setInteger(lote_);
        q.open();
        // The totals are the same on every row; a lot without weighings
        // has none and totals zero.
        struct {
            QString cabecas, bruto, quebra, liquido, media, brutoArroba, mediaArroba;
        } total;
        // Taken before the loop, while the query stands on its first row; after the loop there is
        // no current row to read them from.
        total.cabecas = numeroCampo("0000", q.field(u"qtde_cabecas_total"));
        total.bruto = numeroCampo("0000.00", q.field(u"peso_bruto_total"));
        total.quebra = numeroCampo("000.00", q.field(u"quebra_peso_total"));
        total.liquido = numeroCampo("0000.00", q.field(u"peso_liquido_total"));
        total.media = numeroCampo("000.00", q.field(u"media_kg_total"));
        total.brutoArroba = numeroCampo("00.00", q.field(u"peso_bruto_total_arroba"));
        total.mediaArroba = numeroCampo("00.00", q.field(u"media_kg_total_arroba"));
        // Here the check comes before the row. The last row may therefore leave linha_ at 64,
        // which the reservation for the totals deals with.
        for (; !q.eof(); q.next()) {
            verificaPagina();
            imp(1, cabeTexto(textoCampo(q.field(u"especie")), 7));
            if (j) {
                imp(9, cabeTexto(textoCampo(q.field(u"destino")), 9));
                imp(19, cabeTexto(textoCampo(q.field(u"classificacao")), 17));
                imp(37, numeroCampo("0000", q.field(u"qtde_cabecas")));
                imp(42, numeroCampo("0000.00", q.field(u"peso_bruto")));
                imp(54, numeroCampo("000.00", q.field(u"quebra_peso")));
                imp(62, numeroCampo("0000.00", q.field(u"peso_liquido")));
                imp(76, numeroCampo("000.00", q.field(u"media_kg")));
                imp(84, numeroCampo("00.00", q.field(u"media_kg_arroba")));
            } else {
                // The weight and its arrobas are gross in this layout, while the two averages are
                // of the weight net of the discount.
                imp(9, cabeTexto(textoCampo(q.field(u"classificacao")), 17));
                imp(27, numeroCampo("0000", q.field(u"qtde_cabecas")));
                imp(32, numeroCampo("0000.00", q.field(u"peso_bruto")));
                imp(46, numeroCampo("00.00", q.field(u"peso_bruto_arroba")));
                imp(54, numeroCampo("000.00", q.field(u"media_kg")));
                imp(62, numeroCampo("00.00", q.field(u"media_kg_arroba")));
            }
            ++linha_;
        }
        // The rule stays with the totals under it.
        reserva(2);
        tracos();
        ++linha_;
        verificaPagina();
        // The label stands under the classification column and each total under its own. The loss
        // and the net weight go only to J, the two arroba totals only to I.
        if (j) {
            imp(19, QStringLiteral("TOTAL:"), true);
            imp(37, total.cabecas);
            imp(42, total.bruto);
            imp(54, total.quebra);
            imp(62, total.liquido);
            imp(76, total.media);
        } else {
            imp(9, QStringLiteral("TOTAL:"), true);
            imp(27, total.cabecas);
            imp(32, total.bruto);
            imp(46, total.brutoArroba);
            imp(54, total.media);
            imp(62, total.mediaArroba);
        }
    }

    textprint::TextPrinter& p_;
    Layout layout_;
    std::int64_t lote_;
    // The line the next write goes to, counted from 1; it is below 64 whenever a row is written.
    int linha_ = 1;
    // Header texts already formatted, empty until leCabecalho has run.
    QString empresa_, numeroLote_, dataAbate_, impresso_, pecuarista_, usuario_, fazenda_, cidade_,
        comprador_, contrato_;
};

void emite(textprint::TextPrinter& impressora, bool imprime, const QString& arquivo, Layout layout,
           std::int64_t lote) {
    // The width of 90 matches the rules and the column positions of the class; change them
    // together. The callback captures by reference and so is valid only while this call lasts.
    emiteRomaneio(impressora, imprime, arquivo, 90,
                  [&] { RomaneioSequencia(impressora, layout, lote).desenha(); });
}

} // namespace

void EmiteRomaneioLayoutJ(textprint::TextPrinter& impressora, bool imprime, const QString& arquivo,
                          std::int64_t id_lote_abate) {
    emite(impressora, imprime, arquivo, Layout::J, id_lote_abate);
}

void EmiteRomaneioLayoutI(textprint::TextPrinter& impressora, bool imprime, const QString& arquivo,
                          std::int64_t id_lote_abate) {
    emite(impressora, imprime, arquivo, Layout::I, id_lote_abate);
}

} // namespace slaughter
