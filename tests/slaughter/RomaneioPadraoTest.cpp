/*
 * Draws the slaughter report in its default and K layouts from a test database and compares the
 * pages with stored references and with chosen columns. One route draws a layout straight onto the
 * printer of an order detail, another writes the text file through the fixture's own printer, and
 * a third runs the whole print action with its dialogs answered by a script. Tests change rows
 * through SQL first and run the report afterwards, so that the run reads the new values. Pages and
 * lines count from 1, but the offsets given to mid() count from 0: mid(59, 10) is columns 60 to
 * 69.
 */
#include "slaughter/RomaneioPadrao.h"
#include "RomaneioLoteTest.h"
#include "fixtures/Screenshot.h"
#include "platform/db/Query.h"
#include "platform/report/PageViewer.h"
#include "platform/report/PreviewWindow.h"
#include "runtime/TempFiles.h"
#include "slaughter/Romaneio.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <functional>

namespace {

using romaneio_teste::comparaPaginas;
using romaneio_teste::DetalheTeste;
using romaneio_teste::linha;
using romaneio_teste::paginas;
using romaneio_teste::RomaneioLoteTest;

// The helpers leave their results in members for the checks that follow: imprime() the detail,
// arquivo() the path. googletest builds a new fixture object for each test, so the directory, the
// printer and the weighing counter start afresh.
class RomaneioPadraoTest : public RomaneioLoteTest {
protected:
    // The printed layout as the print action runs it, on a fresh order detail.
    QString imprime(void (*rotina)(slaughter::OrigemRomaneio&) = slaughter::ImprimeRomaneioPadrao) {
        // Assigning a new detail destroys the former one together with its printer. A reference to
        // detalhe->impressora kept across a second imprime() would dangle, so it has to be taken
        // again after the call.
        detalhe = std::make_unique<DetalheTeste>();
        // The page is set to 90 columns before the printer opens, and the header of lot 700 is
        // opened before the routine draws from it.
        slaughter::configuraPagina(detalhe->impressora, 90);
        detalhe->impressora.open();
        detalhe->dados.abreCabecalho(700);
        rotina(*detalhe);
        return paginas(detalhe->impressora);
    }
    // The text file of lot 700 with the settlement's printer and company 1.
    QByteArray arquivo(const QString& nome = QStringLiteral("ROMANEIO.txt")) {
        caminho = dir.filePath(nome);
        slaughter::GeraArquivoRomaneioPadrao(impressora, false, caminho, db::Value(std::int64_t{1}), 700);
        QFile f(caminho);
        // ASSERT_TRUE cannot stand here: googletest's fatal checks return without a value, and
        // this method returns the bytes.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Weighings 1101 on of Boi Gordo, numbered on from carcass 101.
    void maisPesagens(int quantidade, int classe, double peso1, double peso2, int tipificacao = 61) {
        // The counter is a member, so a second call goes on where the first one ended. Weighing
        // 1101 gets carcass 101, 1102 gets 103 and 1103 gets 105; the step of two keeps the
        // numbers apart.
        for (int i = 0; i < quantidade; ++i, ++proxima)
            pesagem(proxima, 1, 101 + 2 * (proxima - 1101), peso1, peso2, classe, 24, tipificacao);
    }

    // Outlives imprime() so that the tests can read the printer's pages and the first and last
    // weighing after the run.
    std::unique_ptr<DetalheTeste> detalhe;
    // Used for the text files; the printed layouts go to the printer inside detalhe instead.
    textprint::TextPrinter impressora;
    QTemporaryDir dir;
    QString caminho;
    int proxima = 1101;
};

TEST_F(RomaneioPadraoTest, ThePlainDefaultLayout) {
    comparaPaginas(imprime(), QStringLiteral("padrao"));
    const textprint::TextPrinter& p = detalhe->impressora;
    EXPECT_EQ(linha(p, 1, 1).trimmed(), QString());
    EXPECT_EQ(linha(p, 1, 3).mid(59, 10), "SEQUENCIA:");
    // The whole-weighed Bezerro: its counter, no second half, its code and
    // no slaughter record.
    const QString bezerro = linha(p, 1, 12);
    // The offsets are the columns of the weighing line: counter at 0, first weight at 8, second
    // half at 31, species at 57 in ten columns, code at 67 and slaughter record at 70.
    EXPECT_EQ(bezerro.mid(0, 4), "0001");
    EXPECT_EQ(bezerro.mid(8, 6), "095,00");
    EXPECT_EQ(bezerro.mid(31, 14).trimmed(), QString());
    EXPECT_EQ(bezerro.mid(57, 10), "Bezerro   ");
    EXPECT_EQ(bezerro.mid(67, 2), "VT");
    EXPECT_EQ(bezerro.mid(70, 4), "0000");
    const QString boi = linha(p, 1, 10);
    // Both halves have a counter of their own, 0001 and 0002, and the sum follows: 130,50 + 128,00
    // = 258,50. The 74 characters compared end with the slaughter record, 0041.
    EXPECT_EQ(boi.left(74), "0001    130,50                 0002    128,00 = 258,50   Boi Gordo BC 0041");
    // Drawing the layout also leaves the range of weighings in the detail, which the print action
    // tests read again.
    EXPECT_EQ(detalhe->primeira, 1001);
    EXPECT_EQ(detalhe->ultima, 1003);
}

TEST_F(RomaneioPadraoTest, SubLayoutsAreComparedAsStored) {
    // The values are SQL literals with their quotes, which lets NULL go through the same helper.
    // Lower case 'layout_a' yields the default page: unlike the layout itself, the sub-layout is
    // not upper-cased before the comparison.
    const std::pair<const char*, const char*> casos[] = {
        {"'LAYOUT_A'", "layout_a"}, {"'LAYOUT_B'", "layout_b"}, {"'LAYOUT_C'", "layout_c"},
        {"'LAYOUT_D'", "layout_d"}, {"'layout_a'", "padrao"},   {"NULL", "padrao"},
    };
    for (const auto& [valor, esperado] : casos) {
        subLayout(valor);
        SCOPED_TRACE(valor);
        comparaPaginas(imprime(), QString::fromUtf8(esperado));
    }
}

TEST_F(RomaneioPadraoTest, LayoutAPrintsTwoWeighingsALineUnderTheCompanyName) {
    subLayout("'LAYOUT_A'");
    imprime();
    const textprint::TextPrinter& p = detalhe->impressora;
    // The name whole, centred on the first 80 columns.
    EXPECT_EQ(linha(p, 1, 1).trimmed(), "Frigorifico Vale do Araguaia Ltda");
    // The name has 33 characters, and (80 - 33) / 2 rounds down to 23 blanks. The middle is that
    // of 80 columns although the page has 90.
    EXPECT_EQ(linha(p, 1, 1).indexOf(QLatin1Char('F')), 23);
    EXPECT_TRUE(linha(p, 1, 3).startsWith("PECUARISTA:"));
    // One weighing takes 38 columns here and one blank parts the two, hence 38 + 1 + 38 = 77. The
    // species is cut to two letters.
    EXPECT_EQ(linha(p, 1, 11).left(77),
              "0001 130,50 0002 128,00 = 258,50 Bo BC 0003 120,00 0004 119,50 = 239,50 Bo BC");
    // Another species starts a new line and counts from 0001 again. Without a second half the gap
    // is filled with blanks, so the equals sign stays in the column it has on the line above.
    EXPECT_EQ(linha(p, 1, 12).trimmed(), "0001 095,00             = 095,00 Be VT");
    EXPECT_EQ(linha(p, 1, 13).left(74), QString(74, QLatin1Char('-')));
}

// Remarks go on one line of 75 columns, or on two broken at a word; what
// the two lines cannot hold ends at a word, the last one abbreviated. A word
// longer than the line breaks where the line ends.
TEST_F(RomaneioPadraoTest, RemarksBreakAtAWordOnTwoLines) {
    const QString a75(75, QLatin1Char('a'));
    const QString b75(75, QLatin1Char('b'));
    const QString frase = QStringLiteral("GADO CALMO DESEMBARQUE AS 05:40 DOIS BOIS COM HEMATOMA NO TRASEIRO"
                                         " E UMA NOVILHA ABATIDA NO SANITARIO");
    // The third case has no blank to break at, so 75 letters stay and the 76th moves down. In the
    // sentence the first line ends after 72 characters, because NOVILHA would run from column 74
    // to 80. In the last case 70 letters, a blank, three letters C and the full stop fill exactly
    // 75 columns.
    const struct {
        QString obs;
        QString primeira, segunda; // segunda empty: the rule follows
    } casos[] = {
        {QStringLiteral("GADO CALMO"), QStringLiteral("GADO CALMO"), QString()},
        {a75, a75, QString()},
        {a75 + "b", a75, QStringLiteral("b")},
        // The 75th column falls in "NOVILHA": the line ends before it.
        {frase, frase.left(frase.indexOf(QStringLiteral(" NOVILHA"))),
         QStringLiteral("NOVILHA ABATIDA NO SANITARIO")},
        {a75 + " " + b75.left(70) + " CCCCCCCC", a75, b75.left(70) + " CCC."},
    };
    const QString regra(74, QLatin1Char('-'));
    for (const auto& c : casos) {
        // Without a WHERE the update reaches each lot in the table. The text is pasted into the
        // SQL literal, so a remark added to the cases must not contain a single quote.
        sql("UPDATE vorta_pec.lote_abate SET observacoes = '" + c.obs.toStdString() + "'");
        imprime();
        SCOPED_TRACE(c.obs.toStdString());
        const textprint::TextPrinter& p = detalhe->impressora;
        // The label is padded to 13 columns and the remark starts in the 14th; 13 + 75 = 88 still
        // fits the 90 columns of the page.
        EXPECT_EQ(linha(p, 1, 8).left(13), "OBS:         ");
        EXPECT_EQ(linha(p, 1, 8).mid(13).trimmed(), c.primeira);
        if (c.segunda.isEmpty()) {
            EXPECT_EQ(linha(p, 1, 9).left(74), regra);
        } else {
            EXPECT_EQ(linha(p, 1, 9).left(13).trimmed(), QString());
            EXPECT_EQ(linha(p, 1, 9).mid(13).trimmed(), c.segunda);
            EXPECT_EQ(linha(p, 1, 10).left(74), regra);
        }
    }
}

TEST_F(RomaneioPadraoTest, ABlankStartPrintsTheSlaughterDateAndMidnight) {
    // With no start stored, the date is taken from elsewhere in the data and the time falls back
    // to 00:00. Both layouts have to do so, though they print the two values on different lines.
    sql("UPDATE vorta_pec.lote_abate SET data_inicio = NULL");
    imprime();
    EXPECT_EQ(linha(detalhe->impressora, 1, 6).mid(64).trimmed(), "DATA: 10/12/2026");
    EXPECT_EQ(linha(detalhe->impressora, 1, 7).mid(64).trimmed(), "HORA: 00:00");
    // This run replaces the detail, so the checks below read the printer of layout K and not the
    // one checked above.
    imprime(slaughter::ImprimeRomaneioLayoutK);
    EXPECT_EQ(linha(detalhe->impressora, 1, 5).mid(34, 16), "DATA: 10/12/2026");
    EXPECT_EQ(linha(detalhe->impressora, 1, 5).mid(64).trimmed(), "HORA: 00:00");
}

TEST_F(RomaneioPadraoTest, PagesBreakAtLine64WithoutRepeatingTheHeader) {
    // The 67 weighings join the 3 Boi Gordo animals already in the lot, which makes 70 and pushes
    // the report past one page.
    maisPesagens(67, 12, 140, 139.5, 54);
    comparaPaginas(imprime(), QStringLiteral("setenta"));
    const textprint::TextPrinter& p = detalhe->impressora;
    // Stops the test here when there is a single page, since the checks below read lines of page
    // 2.
    ASSERT_GE(p.pageCount(), 2);
    // Pages have 66 lines and the last two must stay blank on each of them, the final page
    // included.
    for (int pagina = 1; pagina <= p.pageCount(); ++pagina) {
        EXPECT_EQ(linha(p, pagina, 65).trimmed(), QString()) << pagina;
        EXPECT_EQ(linha(p, pagina, 66).trimmed(), QString()) << pagina;
    }
    EXPECT_FALSE(linha(p, 1, 63).trimmed().isEmpty());
    EXPECT_EQ(linha(p, 2, 1).trimmed(), QString());
    EXPECT_TRUE(linha(p, 2, 2).startsWith("0"));
    // The 'N' typification prints no code.
    EXPECT_EQ(linha(p, 2, 2).mid(67, 2), "  ");
}

TEST_F(RomaneioPadraoTest, LayoutKPutsDateAndTimeOnTheQuantityLine) {
    comparaPaginas(imprime(slaughter::ImprimeRomaneioLayoutK), QStringLiteral("layout_k"));
    const textprint::TextPrinter& p = detalhe->impressora;
    const QString quantidade = linha(p, 1, 5);
    EXPECT_TRUE(quantidade.startsWith("QUANTIDADE:  4"));
    EXPECT_EQ(quantidade.mid(34, 16), "DATA: 10/12/2026");
    EXPECT_EQ(quantidade.mid(64, 5), "HORA:");
    EXPECT_EQ(quantidade.mid(70, 5), "07:45");
    const QString texto = paginas(p);
    EXPECT_FALSE(texto.contains("SEQUENCIA:"));
    EXPECT_FALSE(texto.contains("DESTINO:"));
    // Five columns are compared, not two, to show that blanks stand on both sides of the code and
    // no slaughter record begins right after it.
    EXPECT_EQ(linha(p, 1, 9).mid(67, 5), " BC  ");
}

TEST_F(RomaneioPadraoTest, LayoutKPrintsHeavyTotalsWithoutGroupingAndClassCountsOfSubLayoutBWhole) {
    subLayout("'LAYOUT_B'");
    // Three weighings of 120 + 120 kg add 720 to the 698 kg of Boi Gordo, hence 1418,00 with no
    // point after the thousands. They also bring the class ATE 250 from one weighing to four.
    maisPesagens(3, 11, 120, 120);
    comparaPaginas(imprime(slaughter::ImprimeRomaneioLayoutK), QStringLiteral("layout_k_b"));
    const QString texto = paginas(detalhe->impressora);
    EXPECT_TRUE(texto.contains("TOTAL:   1418,00  Kg")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("ATE 250                0004")) << texto.toStdString();
}

TEST_F(RomaneioPadraoTest, TheTextFileIsLatin1WithCrLfAndItsOwnFormats) {
    // 12 Boi Gordo in all (one of them sanitary); the class ATE 250 with 4
    // weighings of 1234.50 kg.
    maisPesagens(3, 11, 165.75, 165.75);
    // Runs after the first three weighings exist, as 1103 is the last of them. The sums are then
    // 331,50 twice and 332,00 once, and the 239,50 already in the class makes 1234,50. Without
    // this half kilo the total would end in ,00 and say nothing about the decimals.
    sql("UPDATE vorta_pec.carcaca_pesagem SET peso2 = 166.25 WHERE id_carcaca_pesagem = 1103");
    maisPesagens(6, 12, 130, 130);
    sql("UPDATE vorta_pec.lote_abate SET observacoes = 'PESAGEM SEM OCORRÊNCIA, AÇOUGUE'");
    const QByteArray bytes = arquivo();
    // The printer still holds its text after closing, and the file must be the same bytes.
    EXPECT_EQ(bytes, impressora.text());
    EXPECT_FALSE(impressora.isOpen());
    comparaPaginas(paginas(impressora), QStringLiteral("arquivo"));
    // The file prints the count as five digits without a decimal, where the printed page has the
    // form 00003,0.
    EXPECT_TRUE(bytes.contains("\r\nQUANT. DE ANIMAIS:   00012"));
    EXPECT_TRUE(bytes.contains("\r\nATE 250            0004        1234,50"));
    // Looks for the label at the start of a line; one further along a line would not fail this
    // check.
    EXPECT_FALSE(bytes.contains('\n' + QByteArray("SEQUENCIA:")));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    // Accented letters are transliterated for the printer's character set.
    EXPECT_FALSE(bytes.contains('\xE9'));
    EXPECT_TRUE(bytes.contains("\r\nOBS:         PESAGEM SEM OCORRENCIA, ACOUGUE\r\n"));
}

TEST_F(RomaneioPadraoTest, ALotWithoutWeighingsStillGetsItsTextFile) {
    // Both tables of weighings are emptied, but the sanitary animal is kept in neither. It is the
    // one Boi Gordo still counted below, so its block and the grand total remain while the Bezerro
    // and the summary disappear.
    sql("DELETE FROM vorta_pec.registro_abate");
    sql("DELETE FROM vorta_pec.carcaca_pesagem");
    const QString texto = QString::fromLatin1(arquivo());
    EXPECT_TRUE(texto.contains("PECUARISTA:  JOSE APARECIDO FERREIRA"));
    EXPECT_TRUE(texto.contains("\r\n" + QString(74, QLatin1Char('-')) + "\r\n"));
    EXPECT_TRUE(texto.contains("TOTAL GERAL"));
    EXPECT_TRUE(texto.contains("\r\nBoi Gordo\r\n"));
    EXPECT_TRUE(texto.contains("QUANT. DE ANIMAIS:   00001"));
    EXPECT_FALSE(texto.contains("Bezerro"));
    EXPECT_FALSE(texto.contains("RESUMO"));
}

TEST_F(RomaneioPadraoTest, AFailedTextFileLeavesNoFileAndClosesTheReport) {
    // Makes the report's own query fail while the run is under way, after the printer has been
    // opened. The file must not be left behind half written, and the exception has to reach the
    // caller.
    testDb.sql("DROP TABLE vorta_pec.abate_sanitario CASCADE");
    caminho = dir.filePath(QStringLiteral("falha.txt"));
    // Counts the closed signal because isOpen() alone could not tell one close from two.
    int fechamentos = 0;
    QObject::connect(&impressora, &textprint::TextPrinter::closed, [&] { ++fechamentos; });
    EXPECT_ANY_THROW(
        slaughter::GeraArquivoRomaneioPadrao(impressora, false, caminho, db::Value(std::int64_t{1}), 700));
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_FALSE(impressora.isOpen());
    EXPECT_EQ(fechamentos, 1);
}

TEST_F(RomaneioPadraoTest, AnUnwritableDirectoryIsAnError) {
    // QTemporaryDir creates its own folder but no subfolder, so the path has no directory to write
    // to. The failure must surface as an exception and still leave the printer closed.
    caminho = dir.filePath(QStringLiteral("nao_existe/ROMANEIO.txt"));
    EXPECT_ANY_THROW(
        slaughter::GeraArquivoRomaneioPadrao(impressora, false, caminho, db::Value(std::int64_t{1}), 700));
    EXPECT_FALSE(impressora.isOpen());
}

// The print action with the print dialog answered; the printer writes a PDF.
class DespachoTest : public RomaneioPadraoTest {
protected:
    // Prepares a new detail whose printer writes to a file, so no real printer is needed, and runs
    // the print action. The dialog's answer is registered beforehand because the action blocks
    // while the dialog is open.
    slaughter::ResultadoImpressao despacha(bool confirma, int* fechamentos = nullptr) {
        detalhe = std::make_unique<DetalheTeste>();
        // Connected before the action starts, so that no close of this run is missed.
        if (fechamentos)
            QObject::connect(&detalhe->impressora, &textprint::TextPrinter::closed,
                             [fechamentos] { ++*fechamentos; });
        pdf = dir.filePath(QStringLiteral("impresso.pdf"));
        // A file left by an earlier case would let the check for a new one pass without any
        // printing.
        QFile::remove(pdf);
        detalhe->impressora.printer().setOutputFormat(QPrinter::PdfFormat);
        detalhe->impressora.printer().setOutputFileName(pdf);
        detalhe->dados.abreCabecalho(700);
        screen.seam->whileModal(
            [confirma](QDialog&) { return confirma ? QDialog::Accepted : QDialog::Rejected; });
        return slaughter::ImprimeRomaneioLote(*detalhe);
    }
    QString pdf;
};

TEST_F(DespachoTest, TheConfiguredLayoutIsPrintedAtNinetyColumns) {
    // An unknown name such as LAYOUT_X falls back to the default, while 'layout_k' is recognised
    // in lower case. The flag says whether layout K is expected, which shows in the missing
    // SEQUENCIA: label.
    const std::pair<const char*, bool> casos[] = {
        {"NULL", false}, {"''", false}, {"'LAYOUT_X'", false}, {"'layout_k'", true}};
    for (const auto& [valor, k] : casos) {
        SCOPED_TRACE(valor);
        layout(valor);
        EXPECT_EQ(despacha(true), slaughter::ResultadoImpressao::Impresso);
        // The helper does not set the page width, so the 90 columns come from the action itself.
        EXPECT_EQ(detalhe->impressora.columnCount, 90);
        EXPECT_FALSE(detalhe->impressora.isOpen());
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(detalhe->ultima, 1003);
        EXPECT_EQ(paginas(detalhe->impressora).contains("SEQUENCIA:"), !k);
    }
}

TEST_F(DespachoTest, ACancelledPrintDialogPrintsNothing) {
    int fechamentos = 0;
    // The result is Impresso here too: it tells that the action dealt with the layout itself, not
    // that something was printed. The missing PDF shows the cancellation.
    EXPECT_EQ(despacha(false, &fechamentos), slaughter::ResultadoImpressao::Impresso);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(detalhe->impressora.isOpen());
    EXPECT_EQ(fechamentos, 1);
}

TEST_F(DespachoTest, ALotWithoutWeighingsShowsTheMessageAndOpensNothing) {
    detalhe = std::make_unique<DetalheTeste>();
    // Lot 701 is a new row under order 500 and has no weighings. The text file accepts such a lot,
    // but the print action stops with a message before it opens the printer or shows a dialog.
    detalhe->lote = 701;
    sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado) VALUES (701, 500)");
    EXPECT_EQ(slaughter::ImprimeRomaneioLote(*detalhe), slaughter::ResultadoImpressao::SemDados);
    EXPECT_EQ(screen.seam->messageTexts(), std::vector<QString>{"Não há dados para impressão do relatório!"});
    EXPECT_TRUE(screen.seam->modalForms().empty());
    EXPECT_EQ(detalhe->impressora.pageCount(), 0);
}

TEST_F(DespachoTest, TheReportFormLayoutsAreHandedBack) {
    // Layouts H and M are not drawn by this action: it returns their name and leaves them to the
    // caller. For H it returns without having opened the header query.
    layout("'layout_h'");
    detalhe = std::make_unique<DetalheTeste>();
    EXPECT_EQ(slaughter::ImprimeRomaneioLote(*detalhe), slaughter::ResultadoImpressao::LayoutH);
    EXPECT_FALSE(detalhe->dados.Q_Principal->isOpen());
    layout("'LAYOUT_M'");
    EXPECT_EQ(slaughter::ImprimeRomaneioLote(*detalhe), slaughter::ResultadoImpressao::LayoutM);
    // The last weighing is known by now although nothing has been printed, so the caller can rely
    // on it.
    EXPECT_EQ(detalhe->ultima, 1003);
    EXPECT_TRUE(screen.seam->modalForms().empty());
}

TEST_F(DespachoTest, AFailingLayoutClosesTheReport) {
    testDb.sql("DROP TABLE vorta_pec.abate_sanitario CASCADE");
    detalhe = std::make_unique<DetalheTeste>();
    detalhe->dados.abreCabecalho(700);
    int fechamentos = 0;
    QObject::connect(&detalhe->impressora, &textprint::TextPrinter::closed, [&] { ++fechamentos; });
    EXPECT_ANY_THROW(slaughter::ImprimeRomaneioLote(*detalhe));
    EXPECT_FALSE(detalhe->impressora.isOpen());
    EXPECT_EQ(fechamentos, 1);
    // No dialog has appeared, because the failure comes while the layout is being drawn and the
    // print dialog follows the drawing.
    EXPECT_TRUE(screen.seam->modalForms().empty());
}

TEST_F(RomaneioPadraoTest, TheSettlementWritesTheDefaultWithItsOwnCompany) {
    // The rows build on each other: the order of company 2 first, then lot 45 under it, then
    // weighing 1001 moved into that lot.
    sql("INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate)"
        " VALUES (123, 2, timestamp '2026-12-11 00:00:00')");
    sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote) VALUES (45, "
        "123, 1)");
    sql("UPDATE vorta_pec.carcaca_pesagem SET id_lote_abate = 45 WHERE id_carcaca_pesagem = 1001");
    subLayout("'LAYOUT_A'");
    // These layouts exist for printing but not as text files, so each run must produce the default
    // file. Sub-layout A remains in force, which gives the company name on top and the short
    // weighing line.
    for (const char* valor : {"'LAYOUT_K'", "'LAYOUT_L'", "'LAYOUT_M'", "'LAYOUT_N'", "''"}) {
        SCOPED_TRACE(valor);
        layout(valor);
        const QString arquivo =
            slaughter::GeraArquivoRomaneioAcerto(impressora, db::Value(std::int64_t{2}), 123, 45);
        EXPECT_EQ(arquivo,
                  QDir(runtime::privateTempDir()).filePath("ROMANEIO_DE_ABATE_ACERTO_OC123LOTE_45.txt"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // This name has 37 characters, and (80 - 37) / 2 rounds down to 21 blanks.
        EXPECT_TRUE(bytes.startsWith(QByteArray(21, ' ') + "Frigorifico Serra Azul Alimentos Ltda\r\n"))
            << bytes.left(100).toStdString();
        EXPECT_TRUE(bytes.contains("\r\n0001 130,50 0002 128,00 = 258,50 Bo BC\r\n"));
        // Without the removal the next layout could pass on the file written by this one.
        f.remove();
    }
    // Layout H has a text file of its own, which is not written here; the empty name tells the
    // caller so.
    layout("'LAYOUT_H'");
    EXPECT_EQ(slaughter::GeraArquivoRomaneioAcerto(impressora, db::Value(std::int64_t{2}), 123, 45),
              QString());
}

} // namespace

namespace {

// The print dialog with the preview chosen, then the preview: its pages are
// the report's; closing it prints nothing. With VORTA_SCREENSHOTS set the
// first page is saved there as a picture.
TEST_F(DespachoTest, ThePreviewShowsTheReportsPagesAndPrintsNothingByItself) {
    const std::pair<const char*, const char*> casos[] = {{"NULL", "romaneio_padrao"},
                                                         {"'LAYOUT_K'", "romaneio_layout_k"}};
    for (const auto& [valor, imagem] : casos) {
        SCOPED_TRACE(valor);
        layout(valor);
        // The seam keeps the dialogs of the earlier case as well, so the check below compares the
        // growth and not the total.
        const std::size_t antes = screen.seam->modalForms().size();
        // Two answers are registered before the run and are used in turn, the first for the print
        // dialog and the second for the preview.
        screen.seam->whileModal([](QDialog& d) {
            auto* visualizar = d.findChild<QCheckBox*>(QStringLiteral("Visualizar"));
            EXPECT_NE(visualizar, nullptr);
            EXPECT_FALSE(visualizar->isChecked());
            EXPECT_EQ(d.windowTitle(), "Rdprint Setup");
            visualizar->setChecked(true);
            return QDialog::Accepted;
        });
        int paginasVistas = 0;
        // The name is captured by an initialiser because C++17 does not let a lambda capture a
        // structured binding directly. The page count is copied out for the check after the window
        // has closed.
        screen.seam->whileModal([&, imagem = imagem](QDialog& d) {
            auto* janela = dynamic_cast<report::PreviewWindow*>(&d);
            EXPECT_NE(janela, nullptr);
            // Another dialog in this place has already failed the check; it is still answered, so
            // that the run can end.
            if (!janela)
                return QDialog::Rejected;
            EXPECT_EQ(janela->windowTitle(), "Rdprint Preview");
            paginasVistas = janela->viewer()->pageCount();
            EXPECT_EQ(janela->viewer()->zoomPercentage(), 100);
            // The window is changed for a picture alone, after the zoom it opens with has been
            // checked. Processing the events lets the new size and zoom take effect before the
            // picture is taken.
            if (!fixtures::screenshotFolder().isEmpty()) {
                janela->resize(1000, 1100);
                janela->viewer()->setZoomMode(report::PageViewer::ZoomMode::PageWidth);
                QApplication::processEvents();
                EXPECT_TRUE(fixtures::screenshot(*janela, QString::fromUtf8(imagem)));
            }
            return QDialog::Rejected;
        });
        pdf = dir.filePath(QStringLiteral("impresso.pdf"));
        detalhe = std::make_unique<DetalheTeste>();
        detalhe->impressora.printer().setOutputFormat(QPrinter::PdfFormat);
        detalhe->impressora.printer().setOutputFileName(pdf);
        detalhe->dados.abreCabecalho(700);
        EXPECT_EQ(slaughter::ImprimeRomaneioLote(*detalhe), slaughter::ResultadoImpressao::Impresso);
        // One dialog for the setup and one for the preview.
        EXPECT_EQ(screen.seam->modalForms().size(), antes + 2);
        EXPECT_EQ(paginasVistas, detalhe->impressora.pageCount());
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_FALSE(detalhe->impressora.isOpen());
    }
}

} // namespace

namespace {

TEST_F(RomaneioPadraoTest, ALotOfOneSpeciesPrintsItsBlockOnceAndTheSummaryWithTheSameTotals) {
    // Removes the Bezerro, the second species of the lot.
    sql("DELETE FROM vorta_pec.carcaca_pesagem WHERE id_especie_gado = 7");
    // Splitting into lines lets count() match whole lines: the species name inside a weighing line
    // is not counted, just its heading.
    const QStringList linhas = imprime().split(QLatin1Char('\n'));
    EXPECT_EQ(linhas.count("Boi Gordo"), 1);
    EXPECT_EQ(linhas.count("RESUMO"), 1);
    QStringList totais;
    for (const QString& l : linhas)
        if (l.startsWith("QUANT. DE ANIMAIS:"))
            totais << l;
    // Must be fatal, as the next lines index both entries.
    ASSERT_EQ(totais.size(), 2);
    EXPECT_EQ(totais[0], totais[1]);
    // 258,50 + 239,50 + 200,00 = 698,00 kg, and a third of it rounds to 232,67. The 200 kg are
    // what the two listed carcasses leave of the total.
    EXPECT_EQ(totais[0], "QUANT. DE ANIMAIS: 00003,0  TOTAL:    698,00  Kg  MEDIA:    232,67  Kg");
}

} // namespace

namespace {

TEST_F(RomaneioPadraoTest, TheTextFileTotalsTheLotAlsoWhenItsHeaderHasNoRow) {
    // Ties lot 700 to a settlement whose invoice has the status 'C'. The header then comes back
    // without a row, as the bare labels below show, but the weighings are still read.
    sql("INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado) VALUES (81, 500)");
    sql("INSERT INTO vorta_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (81, 700)");
    sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, situacao) VALUES (72, 'C')");
    sql("INSERT INTO vorta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada) VALUES (81, 72)");
    const QString texto = QString::fromLatin1(arquivo());
    // The empty name leaves its columns blank: 11 for the label and 53 blanks put LOTE: in column
    // 65, its usual place.
    EXPECT_TRUE(texto.startsWith("\r\nPECUARISTA:" + QString(53, QLatin1Char(' ')) + "LOTE:\r\n"))
        << texto.left(200).toStdString();
    EXPECT_TRUE(texto.contains("0001    130,50                 0002    128,00 = 258,50   Boi Gordo  BC"));
    EXPECT_TRUE(texto.contains("\r\nRESUMO\r\n"));
    // 698,00 kg of Boi Gordo and 95,00 kg of Bezerro give 793,00 for four animals.
    EXPECT_TRUE(texto.contains("QUANT. DE ANIMAIS:   00004  TOTAL:    793,00  Kg"));
}

} // namespace
