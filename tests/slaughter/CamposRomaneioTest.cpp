/*
 * Checks how texts are fitted to the columns of a printed list, and the helper that finds texts
 * printed too close together. cabeTexto shortens to one line and quebraTexto spreads over several,
 * both counting characters. camposJuntos is tried on a text printer page and on a drawn document.
 */
#include "slaughter/CamposRomaneio.h"
#include "fixtures/CamposImpressos.h"

#include <gtest/gtest.h>

namespace {

using slaughter::cabeTexto;
using slaughter::quebraTexto;

// A text in its column: whole, cut after a word, the next word abbreviated
// where two of its letters and the point fit, a number never abbreviated.
TEST(CamposRomaneio, ATextFitsItsColumnAtAWord) {
    // "Vaca Gorda" in 9 keeps "Vaca " and has four places left, enough for "Gor."; in 7 only two
    // are left, too few for two letters and the point, so the word is dropped. In 17, "25." would
    // fit after "ATE", but a number cut short would read as another number.
    const struct {
        const char* texto;
        int largura;
        const char* esperado;
    } casos[] = {
        {"Boi Gordo", 9, "Boi Gordo"},
        {"Vaca Gorda", 9, "Vaca Gor."},
        {"Boi Gordo", 7, "Boi Go."},
        {"Vaca Gorda", 7, "Vaca"},
        {"Boi Gordo ATE 2500 KG", 17, "Boi Gordo ATE"},
        {"DESCLASSIFICADA", 9, "DESCLASS."},
        {"  MI -  Mercado Interno ", 30, "MI - Mercado Interno"},
        {"", 5, ""},
        {"GX", 0, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cabeTexto(QString::fromUtf8(c.texto), c.largura), QString::fromUtf8(c.esperado))
            << c.texto << " in " << c.largura;
}

TEST(CamposRomaneio, ATextBreaksIntoLinesAtWords) {
    // Only the last permitted line is abbreviated: "tres qu." fills its 8 places. A word longer
    // than the column is cut hard, without a point, and an empty text gives no lines at all.
    const struct {
        const char* texto;
        int largura, linhas;
        QStringList esperado;
    } casos[] = {
        {"GADO CALMO", 75, 2, {"GADO CALMO"}},
        {"um dois tres quatro", 8, 2, {"um dois", "tres qu."}},
        {"aaaaaaaaaa", 4, 3, {"aaaa", "aaaa", "aa"}},
        {"", 10, 2, {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(quebraTexto(QString::fromUtf8(c.texto), c.largura, c.linhas), c.esperado) << c.texto;
}

// The check the packing lists are read with finds texts with no blank
// between them, on paper widths, and texts past the page.
TEST(CamposRomaneio, TheReadingCheckFindsTextsRunTogether) {
    textprint::TextPrinter p;
    p.columnCount = 20;
    p.open();
    p.write(1, 1, QStringLiteral("LOTE:"));
    p.write(1, 7, QStringLiteral("12"));
    p.write(2, 1, QStringLiteral("LOTE:"));
    p.write(2, 6, QStringLiteral("12"));
    p.write(3, 1, QStringLiteral("ABC"), textprint::Pitch::Expanded);
    p.write(3, 7, QStringLiteral("X"));
    p.write(4, 1, QStringLiteral("====="));
    p.write(4, 6, QStringLiteral("====="));
    p.write(5, 1, QStringLiteral("  0001  "));
    p.write(5, 8, QStringLiteral("X"));
    p.write(6, 18, QStringLiteral("ABCDE"));
    EXPECT_EQ(fixtures::camposJuntos(p), (QStringList{"page 1, line 6: \"ABCDE\" passes column 20",
                                                      "page 1, line 2: \"LOTE:\" runs into \"12\"",
                                                      "page 1, line 3: \"ABC\" runs into \"X\""}));

    report::Document d;
    d.pages.resize(1);
    const auto texto = [](QRectF caixa, const char* t, Qt::Alignment a) {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(7);
        return report::TextOp{caixa, QString::fromLatin1(t), f, Qt::black, a};
    };
    // "AAAA" is set against the right edge of its box, where "BBBB" begins. "CCCC" has the same
    // boxes but starts at the left, which leaves a gap.
    d.pages[0].ops = {
        texto({0, 0, 20, 4}, "AAAA", Qt::AlignRight), texto({20, 0, 20, 4}, "BBBB", Qt::AlignLeft),
        texto({0, 5, 20, 4}, "CCCC", Qt::AlignLeft), texto({20, 5, 20, 4}, "DDDD", Qt::AlignLeft)};
    EXPECT_EQ(fixtures::camposJuntos(d), (QStringList{"page 1: \"AAAA\" runs into \"BBBB\""}));
}

} // namespace
