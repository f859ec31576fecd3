#include "slaughter/RomaneioLayoutG.h"
#include "RomaneioLoteTest.h"
#include "slaughter/Romaneio.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using romaneio_teste::comparaPaginas;
using romaneio_teste::linha;
using romaneio_teste::paginas;
using romaneio_teste::RomaneioLoteTest;

class RomaneioLayoutGTest : public RomaneioLoteTest {
protected:
    void SetUp() override {
        RomaneioLoteTest::SetUp();
        const std::string assessor =
            sql("INSERT INTO vorta_ven.entidade (codigo_entidade, nome) VALUES (7002,"
                " 'MARCOS ASSESSORIA PECUARIA') RETURNING id_entidade");
        sql("UPDATE vorta_pec.ordem_compra_gado SET id_entidade_proprietario = " + produtor +
            ", id_entidade_acessor = " + assessor + " WHERE id_ordem_compra_gado = 500");
        sql("UPDATE vorta_pec.lote_abate SET data_fim = timestamp '2026-12-10 09:05:00'");
        sql("INSERT INTO vorta_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao, condenacao, "
            "desconto)"
            " VALUES (64, 'TF', 'TF', 1, 10), (65, 'CS', 'CONSERVA', 1, 20), (66, 'SC', 'SEM CONDENACAO', "
            "NULL, NULL)");
    }
    // The printed layout on a page the caller opened at 66 x 80.
    void imprime() {
        slaughter::configuraPagina(impressora, 80);
        impressora.open();
        slaughter::ImprimeRomaneioLayoutG(impressora, 700);
    }
    QByteArray arquivo() {
        const QString caminho = dir.filePath(QStringLiteral("g.txt"));
        slaughter::GeraArquivoRomaneioLayoutG(impressora, false, caminho, 700);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Only n normal Boi Gordo carcasses in the lot, no sanitary slaughter.
    void somente(int n) {
        sql("DELETE FROM vorta_pec.abate_sanitario");
        sql("DELETE FROM vorta_pec.registro_abate");
        sql("DELETE FROM vorta_pec.carcaca_pesagem");
        sql("INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, "
            "carcaca1,"
            " peso1, carcaca2, peso2, id_classificacao_pesagem, id_qualidade_carcaca, id_tipificacao_gado)"
            " SELECT 2000 + g, 700, 1, 2 * g - 1, 130, 2 * g, 129, 12, 24, 61 FROM generate_series(1, " +
            std::to_string(n) + ") g");
    }
    // The row number printed at a line and column (1-based).
    QString numero(int pagina, int l, int coluna) const {
        return linha(impressora, pagina, l).mid(coluna - 1, 3);
    }

    textprint::TextPrinter impressora;
    QTemporaryDir dir;
};

// The product's sort: normal qualities by class, then REGULAR and FRACO by
// quality, then the discounted condemnations, TF before CONSERVA; ties by
// total, heaviest first. The summary gives each type its weight class and,
// apart, its quality; the sanitary-slaughter ox (200 kg, REGULAR) has a line
// of its own after the weighings.
TEST_F(RomaneioLayoutGTest, TheCarcassesAreSortedByProductAndSummedByGroup) {
    pesagem(1004, 1, 7, 110, 109, 11, 26, 61);
    pesagem(1005, 1, 9, 131, 130, 12, 24, 64);
    pesagem(1006, 1, 11, 140, 139, 12, 24, 61);
    pesagem(1007, 1, 13, 120, 121, 11, 24, 65);
    pesagem(1008, 1, 15, 118, 118, 11, 25, 66);
    imprime();
    comparaPaginas(paginas(impressora), QStringLiteral("layout_g"));
    const struct {
        int linha;
        const char* texto;
    } lista[] = {
        {9, "001  Bezerro VITELO              095.0 + 000.0 ="},
        {10, "002  Boi Gordo 250 A 300         140.0 + 139.0 ="},
        {11, "003  Boi Gordo 250 A 300         130.5 + 128.0 ="},
        {12, "004  Boi Gordo ATE 250           120.0 + 119.5 ="},
    };
    for (const auto& l : lista)
        EXPECT_EQ(linha(impressora, 1, l.linha).left(47),
                  QString::fromUtf8(l.texto).replace('.', ',').left(47))
            << l.linha;
    // Right column (on paper at column 41; in the text each line reads whole):
    // REGULAR, FRACO, then TF and CONSERVA with their typification whole
    // after the product, a blank before the weights.
    EXPECT_EQ(linha(impressora, 1, 9).mid(55, 34), "005  Boi Gordo REGULAR           1");
    EXPECT_EQ(linha(impressora, 1, 10).mid(55, 34), "006  Boi Gordo FRACO             1");
    EXPECT_EQ(linha(impressora, 1, 11).mid(55, 34), "007  Boi Gordo 250 A 300 TF      1");
    EXPECT_EQ(linha(impressora, 1, 12).mid(55, 34), "008  Boi Gordo ATE 250 CONSERVA  1");
    EXPECT_EQ(linha(impressora, 1, 13), QString(80, QLatin1Char('=')));
    EXPECT_EQ(impressora.pitchAt(0, 9, 1), textprint::Pitch::Compressed);
    EXPECT_EQ(impressora.pitchAt(0, 1, 20), textprint::Pitch::Expanded);
    const QString texto = paginas(impressora);
    EXPECT_TRUE(texto.contains("TERMINO:  09:05"));
    EXPECT_EQ(texto.count("RESUMO DE ANIMAIS SEQUESTRADOS"), 1);
    // Every carcass is in one group: 6 normal (the one whose typification
    // has no flags among them) and the sanitary ox, 1527 kg; 2 sequestered.
    EXPECT_TRUE(texto.contains(QRegularExpression("\nTOTAIS: +0007,0 +01527,0 +0218,1")));
    EXPECT_TRUE(texto.contains(QRegularExpression("\nTOTAIS: +0002,0 +00502,0 +0251,0")));
    EXPECT_TRUE(texto.contains(QRegularExpression("\nTOTAL GERAL: +0009,0 +02029,0 +0225,4")));
    // A quality is never a weight class: the REGULAR and FRACO carcasses are
    // of class ATE 250.
    EXPECT_TRUE(texto.contains(QRegularExpression("\nBoi Gordo ATE 250 +REGULAR +0001,0 +00236,0")));
    EXPECT_TRUE(texto.contains(QRegularExpression("\nBoi Gordo ATE 250 +FRACO +0001,0 +00219,0")));
    EXPECT_TRUE(texto.contains(QRegularExpression("\nBoi Gordo ABATE SANITARIO +REGULAR +0001,0 +00200,0")));
}

TEST_F(RomaneioLayoutGTest, TheListFillsTheLeftColumnThenTheRightOnEveryPage) {
    const struct {
        int n;
        int paginas;
        // page, line, column, number; the right column's rows read after the
        // left one's 54 characters
        std::vector<std::tuple<int, int, int, const char*>> numeros;
        std::pair<int, int> regra; // page, line
    } casos[] = {
        {1, 1, {{1, 9, 1, "001"}}, {1, 10}},
        {7, 1, {{1, 9, 1, "001"}, {1, 12, 1, "004"}, {1, 9, 56, "005"}, {1, 11, 56, "007"}}, {1, 13}},
        {150,
         2,
         {{1, 9, 1, "001"},
          {1, 64, 1, "056"},
          {1, 9, 56, "057"},
          {1, 64, 56, "112"},
          {2, 9, 1, "113"},
          {2, 27, 1, "131"},
          {2, 9, 56, "132"},
          {2, 27, 56, "150"}},
         {2, 28}},
        {112, 2, {{1, 64, 1, "056"}, {1, 64, 56, "112"}}, {1, 65}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.n);
        somente(c.n);
        impressora.open();
        imprime();
        ASSERT_EQ(impressora.pageCount(), c.paginas);
        for (const auto& [pagina, l, coluna, esperado] : c.numeros)
            EXPECT_EQ(numero(pagina, l, coluna), esperado) << pagina << ", " << l << ", " << coluna;
        EXPECT_EQ(linha(impressora, c.regra.first, c.regra.second), QString(80, QLatin1Char('=')));
        // Every page opens with the header; the last one also holds the summary.
        for (int p = 1; p <= c.paginas; ++p)
            EXPECT_TRUE(linha(impressora, p, 1).contains("RELATORIO DE PESAGENS")) << p;
        EXPECT_TRUE(paginas(impressora).split("\f").last().contains("RESUMO DE PESAGENS"));
    }
}

TEST_F(RomaneioLayoutGTest, AnAllNormalLotHasOnlyTheWeighingsSummary) {
    imprime();
    const QString texto = paginas(impressora);
    EXPECT_FALSE(texto.contains("SEQUESTRADOS"));
    EXPECT_EQ(texto.count("RESUMO DE PESAGENS"), 1);
    const QRegularExpression totais("\nTOTAIS: +(.*)\n");
    const QRegularExpression geral("\nTOTAL GERAL: +(.*)\n");
    ASSERT_TRUE(totais.match(texto).hasMatch());
    ASSERT_TRUE(geral.match(texto).hasMatch());
    EXPECT_EQ(totais.match(texto).captured(1), geral.match(texto).captured(1));
    // The two oxen, the calf and the sanitary-slaughter ox of 200 kg.
    EXPECT_EQ(geral.match(texto).captured(1).simplified(), "0004,0 00793,0 0198,3");
}

TEST_F(RomaneioLayoutGTest, TheTextFileCountsWholeAnimals) {
    sql("UPDATE vorta_pec.lote_abate SET data_fim = NULL, data_inicio = NULL");
    sql("UPDATE vorta_pec.carcaca_pesagem SET id_tipificacao_gado = 66 WHERE id_carcaca_pesagem = 1001");
    somente(0);
    for (int i = 0; i < 12; ++i)
        pesagem(3000 + i, 1, 1 + 2 * i, 130, 129, 12, 24, i == 0 ? 66 : 61);
    const QByteArray texto = arquivo();
    EXPECT_FALSE(texto.contains("TERMINO"));
    EXPECT_TRUE(texto.contains("INICIO.:  00:00"));
    EXPECT_TRUE(
        QString::fromLatin1(texto).contains(QRegularExpression("\r\nTOTAIS: +0012 +03108,0 +0259,0\r\n")));
    EXPECT_FALSE(texto.contains("0012,0"));
    EXPECT_TRUE(
        QString::fromLatin1(texto).contains(QRegularExpression("TOTAL GERAL: +0012 +03108,0 +0259,0")));
    EXPECT_FALSE(impressora.isOpen());
}

TEST_F(RomaneioLayoutGTest, ALotWithoutWeighingsStartsTheSummaryAtLine7) {
    somente(0);
    imprime();
    ASSERT_EQ(impressora.pageCount(), 1);
    for (int l = 6; l <= 66; ++l)
        EXPECT_TRUE(linha(impressora, 1, l).trimmed().isEmpty()) << l;
    // Its sanitary-slaughter animal is the whole summary.
    sql("INSERT INTO vorta_pec.abate_sanitario (id_lote_abate, id_especie_gado, id_tipificacao_gado,"
        " id_qualidade_carcaca, peso_medio) VALUES (700, 1, 62, 25, 200)");
    impressora.open();
    imprime();
    EXPECT_TRUE(linha(impressora, 1, 7).contains("RESUMO DE PESAGENS"));
    EXPECT_TRUE(linha(impressora, 1, 11).startsWith("Boi Gordo ABATE SANITARIO"));
    EXPECT_TRUE(paginas(impressora).contains(QRegularExpression("\nTOTAL GERAL: +0001,0 +00200,0 +0200,0")));
}

TEST(LayoutG, TheListChangesColumnAtTheLargerHalfOfItsLastPage) {
    const std::pair<int, int> casos[] = {{1, 1}, {7, 4}, {112, 56}, {113, 113}, {150, 131}, {224, 168}};
    for (const auto& [n, troca] : casos)
        EXPECT_EQ(slaughter::LinhaTrocaColunaLayoutG(n), troca) << n;
}

} // namespace

namespace {

// A group title whose first row, or a subtotal, would pass line 64 starts on
// the next page, under the header.
TEST_F(RomaneioLayoutGTest, SummaryBlocksThatWouldPassTheLastLineStartANewPage) {
    const struct {
        int n;
        int paginaTitulo, linhaTitulo;
        int paginaTotais, linhaTotais;
    } casos[] = {
        // 50 rows on the left: the title at 60, its row at 64, the subtotal
        // on the next page.
        {100, 1, 60, 2, 8},
        // 51 rows: the title would start at 61.
        {102, 2, 7, 2, 13},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.n);
        somente(c.n);
        impressora.open();
        imprime();
        ASSERT_EQ(impressora.pageCount(), 2);
        EXPECT_TRUE(linha(impressora, c.paginaTitulo, c.linhaTitulo).contains("RESUMO DE PESAGENS"));
        EXPECT_TRUE(linha(impressora, c.paginaTotais, c.linhaTotais).startsWith("TOTAIS:"));
        EXPECT_TRUE(linha(impressora, c.paginaTotais, c.linhaTotais + 2).startsWith("TOTAL GERAL:"));
        for (int p = 1; p <= 2; ++p)
            for (int l = 65; l <= 66; ++l)
                EXPECT_TRUE(linha(impressora, p, l).trimmed().isEmpty()) << p << ", " << l;
    }
}

} // namespace
