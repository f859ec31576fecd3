/*
 * Writes short texts into a grid of lines and columns and checks what comes out as page lines, as
 * text file bytes, as the preview's document and as a PDF. A test sets the page size, calls
 * open(), then write() and newPage(), and from there reads the result directly or goes through
 * setup() and close(). setup() shows the print dialog and close() carries out what was chosen in
 * it. The dialogs are answered by handlers given to the scripted seam, so a handler must be in
 * place before the call that opens its dialog. Lines and columns count from 1, page indexes and
 * the lists from page() from 0.
 */
#include "platform/textprint/TextPrinter.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "tests/fixtures/PdfTools.h"
#include "tests/fixtures/ScriptedSeam.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using textprint::Pitch;
using textprint::TextPrinter;

namespace {

// A sheet of 6 lines by 10 columns, small enough to compare whole lines and to write past its
// edges. The size is set before open(), which starts the first page.
TextPrinter& smallPage(TextPrinter& p) {
    p.lineCount = 6;
    p.columnCount = 10;
    p.open();
    return p;
}

// Three small pages, each with its number.
TextPrinter& threePages(TextPrinter& p) {
    // Each page holds a single word, so the text read back from a PDF tells which pages were
    // printed and in what order.
    smallPage(p);
    p.write(1, 1, QStringLiteral("um"));
    p.newPage();
    p.write(1, 1, QStringLiteral("dois"));
    p.newPage();
    p.write(1, 1, QStringLiteral("tres"));
    return p;
}

// The print dialog answered: the pages from and to (none: as proposed),
// the preview chosen or not; the printer writes a PDF at pdf.
void answerSetup(fixtures::ScriptedSeam& seam, std::optional<std::pair<int, int>> pages,
                 bool preview = false) {
    // Captured by value, because the handler runs later, inside setup(), when the arguments of
    // answerSetup() are gone.
    seam.whileModal([=](QDialog& d) {
        if (pages) {
            // The boxes are found by object name. If one is renamed in the dialog, findChild
            // returns null and the test crashes here instead of failing an expectation.
            d.findChild<QSpinBox*>(QStringLiteral("PaginaInicial"))->setValue(pages->first);
            d.findChild<QSpinBox*>(QStringLiteral("PaginaFinal"))->setValue(pages->second);
        }
        d.findChild<QCheckBox*>(QStringLiteral("Visualizar"))->setChecked(preview);
        return int(QDialog::Accepted);
    });
}

// Called before setup() and close(), so that the pages end up in the file at pdf, which the tests
// then read back.
void printTo(TextPrinter& p, const QString& pdf) {
    // A file printer: no test reaches a real one.
    p.printer().setOutputFormat(QPrinter::PdfFormat);
    p.printer().setOutputFileName(pdf);
}

} // namespace

TEST(TextPrinter, TextsLandAtTheirLineAndColumnAndAreCutAtTheEdge) {
    TextPrinter p;
    smallPage(p);
    p.write(1, 1, QStringLiteral("ABC"));
    // Starting at column 8 of 10 there is room for three characters: W, X and Y take columns 8 to
    // 10 and Z is dropped, not wrapped to the next line.
    p.write(2, 8, QStringLiteral("WXYZ"));
    // In the page's text an expanded character still takes one cell, so 12345 fills columns 3 to
    // 7; the x written next at column 4 replaces only the 2.
    p.write(3, 3, QStringLiteral("12345"), Pitch::Expanded);
    p.write(3, 4, QStringLiteral("x"));
    p.write(7, 1, QStringLiteral("below"));
    p.write(4, 11, QStringLiteral("right"));
    ASSERT_EQ(p.pageCount(), 1);
    const QStringList lines = p.page(0);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("ABC       "));
    EXPECT_EQ(lines[1], QStringLiteral("       WXY"));
    EXPECT_EQ(lines[2], QStringLiteral("  1x345   "));
    EXPECT_EQ(lines[3], QString(10, QLatin1Char(' ')));
    EXPECT_EQ(p.pitchAt(0, 3, 3), Pitch::Expanded);
    EXPECT_EQ(p.pitchAt(0, 3, 7), Pitch::Expanded);
    // The five expanded characters end at column 7, so the next cell keeps the normal pitch.
    EXPECT_EQ(p.pitchAt(0, 3, 8), Pitch::Normal);
    EXPECT_EQ(p.pitchAt(0, 1, 1), Pitch::Normal);
}

TEST(TextPrinter, APageIsFullTwoLinesBeforeItsEnd) {
    TextPrinter p;
    EXPECT_EQ(p.lineCount, 66);
    EXPECT_FALSE(p.pageFull(63));
    EXPECT_TRUE(p.pageFull(64));
    EXPECT_TRUE(p.pageFull(66));
}

TEST(TextPrinter, NewPageWritesOnTheNextPageOnly) {
    TextPrinter p;
    smallPage(p);
    p.write(1, 1, QStringLiteral("one"));
    p.newPage();
    p.write(2, 2, QStringLiteral("two"));
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_EQ(p.page(0)[0].trimmed(), QStringLiteral("one"));
    EXPECT_EQ(p.page(0)[1].trimmed(), QString());
    EXPECT_EQ(p.page(1)[0].trimmed(), QString());
    EXPECT_EQ(p.page(1)[1], QStringLiteral(" two      "));
    // Opening again drops both pages and starts over with a single blank one.
    p.open();
    EXPECT_EQ(p.pageCount(), 1);
    EXPECT_EQ(p.page(0)[0].trimmed(), QString());
}

TEST(TextPrinter, TheTextFileIsByteExact) {
    TextPrinter p;
    smallPage(p);
    p.write(1, 1, QStringLiteral("Peso"));
    p.write(1, 7, QStringLiteral("1,5"));
    p.write(3, 2, QStringLiteral("Espécie"), Pitch::Compressed);
    p.newPage();
    p.write(2, 1, QStringLiteral("fim→"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ROMANEIO.txt"));
    ASSERT_TRUE(p.saveText(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Blanks at the end of a line and blank lines at the end of a page are left out, while those
    // before a text stay. Lines end in CR LF and a form feed stands between the pages. The é
    // becomes the single byte E9, and the arrow, which Latin-1 lacks, a question mark. The literal
    // is split after \xE9 because the c that follows is a hex digit and would be taken into the
    // escape.
    EXPECT_EQ(file.readAll(), QByteArray("Peso  1,5\r\n\r\n Esp\xE9"
                                         "cie\r\n\f\r\nfim?\r\n"));
    // A folder that does not exist makes saveText() return false; it does not throw.
    EXPECT_FALSE(p.saveText(dir.filePath(QStringLiteral("missing/x.txt"))));
}

TEST(TextPrinter, ClosingPrintsOnlyAfterTheDialogWasConfirmed) {
    QTemporaryDir dir;
    for (const bool confirm : {false, true}) {
        // A new guard for each pass, so that modalForms() counts only the dialog of this pass.
        fixtures::SeamGuard guard;
        const QString pdf = dir.filePath(confirm ? QStringLiteral("yes.pdf") : QStringLiteral("no.pdf"));
        TextPrinter p;
        smallPage(p);
        p.write(1, 1, QStringLiteral("x"), Pitch::Expanded);
        p.write(2, 1, QStringLiteral("y"));
        // A file printer: no test reaches a real one.
        p.printer().setOutputFormat(QPrinter::PdfFormat);
        p.printer().setOutputFileName(pdf);
        guard.seam->whileModal([&](QDialog&) { return confirm ? QDialog::Accepted : QDialog::Rejected; });
        EXPECT_EQ(p.setup(), confirm);
        EXPECT_EQ(guard.seam->modalForms().size(), 1u);
        // After a refused dialog close() still closes the report, but leaves no file behind.
        p.close();
        EXPECT_FALSE(p.isOpen());
        EXPECT_EQ(QFile::exists(pdf), confirm);
    }
}

TEST(TextPrinter, BoldTextIsMarkedAndShownBoldInThePreview) {
    TextPrinter p;
    smallPage(p);
    p.write(1, 1, QStringLiteral("ab"));
    p.write(1, 4, QStringLiteral("cd"), Pitch::Normal, true);
    p.write(2, 1, QStringLiteral("ef"), Pitch::Expanded, true);
    EXPECT_FALSE(p.boldAt(0, 1, 1));
    EXPECT_TRUE(p.boldAt(0, 1, 4));
    EXPECT_TRUE(p.boldAt(0, 1, 5));
    // The bold text cd covers columns 4 and 5; the mark ends with it.
    EXPECT_FALSE(p.boldAt(0, 1, 6));
    EXPECT_TRUE(p.boldAt(0, 2, 2));
    EXPECT_EQ(p.pitchAt(0, 2, 2), Pitch::Expanded);
    EXPECT_EQ(p.page(0)[0], QStringLiteral("ab cd     "));
    const auto document = p.document();
    ASSERT_EQ(document->pages.size(), 1u);
    // Keyed by the drawn text. This works because the preview draws one operation per character
    // and the six letters all differ; a repeated letter would overwrite its earlier entry.
    std::map<QString, bool> bold;
    for (const auto& op : document->pages[0].ops)
        if (const auto* text = std::get_if<report::TextOp>(&op))
            bold[text->text] = text->font.bold();
    const std::map<QString, bool> expected{{"a", false}, {"b", false}, {"c", true},
                                           {"d", true},  {"e", true},  {"f", true}};
    EXPECT_EQ(bold, expected);
}

// Compressed texts take less room on paper than their cells: two of them
// side by side each read whole, the second pushed along its line.
TEST(TextPrinter, CompressedTextsReadWholeInTheTextFile) {
    TextPrinter p;
    p.lineCount = 3;
    p.columnCount = 20;
    p.open();
    p.write(1, 1, QStringLiteral("0123456789AB"), Pitch::Compressed);
    // The first text fills cells 1 to 12, so this one starts two cells inside it. Neither is cut:
    // the line reads as 12 characters, a blank and 14 more, 27 in all although the page has 20
    // columns.
    p.write(1, 11, QStringLiteral("abcdefghijklmn"), Pitch::Compressed);
    p.write(2, 1, QStringLiteral("TIPO"), Pitch::Compressed);
    p.write(2, 11, QStringLiteral("QTD"), Pitch::Compressed);
    p.write(3, 1, QStringLiteral("normal"));
    EXPECT_EQ(p.page(0)[0], QStringLiteral("0123456789AB abcdefghijklmn"));
    // Here the first text ends well before column 11, so the second one stays at its own column
    // and the line keeps its 20 characters.
    EXPECT_EQ(p.page(0)[1], QStringLiteral("TIPO      QTD       "));
    EXPECT_EQ(p.page(0)[2], QStringLiteral("normal              "));
    EXPECT_EQ(p.text(), QByteArray("0123456789AB abcdefghijklmn\r\nTIPO      QTD\r\nnormal\r\n"));
    EXPECT_EQ(p.pitchAt(0, 1, 12), Pitch::Compressed);
    // The preview draws both whole at 17 characters per inch.
    QString letras;
    const auto documento = p.document();
    // Positions are in millimetres. The first line starts below the 10 mm margin and the next one
    // 25.4 / 6 = 4.2 mm further down, so a top under 12 selects the first line alone.
    for (const auto& op : documento->pages[0].ops)
        if (const auto* text = std::get_if<report::TextOp>(&op); text && text->rect.top() < 12)
            letras += text->text;
    EXPECT_EQ(letras, QStringLiteral("0123456789ABabcdefghijklmn"));
}

TEST(TextPrinter, OnlyThePagesChosenInTheDialogArePrinted) {
    // The first and last page are both included: 2 to 3 prints two pages, 1 to 1 prints one.
    // Without a choice the values proposed by the dialog stand, and they cover the whole report.
    const struct {
        std::optional<std::pair<int, int>> pages;
        QStringList printed;
    } cases[] = {
        {std::nullopt, {"um", "dois", "tres"}},
        {std::pair{2, 2}, {"dois"}},
        {std::pair{2, 3}, {"dois", "tres"}},
        {std::pair{1, 1}, {"um"}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed.join(QLatin1Char(' ')).toStdString());
        fixtures::SeamGuard guard;
        // Named after the pages expected, so each case writes its own file and cannot read one
        // left by another.
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(c.printed.join(QLatin1Char('_'))));
        TextPrinter p;
        threePages(p);
        printTo(p, pdf);
        answerSetup(*guard.seam, c.pages);
        ASSERT_TRUE(p.setup());
        p.close();
        EXPECT_EQ(fixtures::pdfPageCount(pdf), c.printed.size());
        EXPECT_EQ(fixtures::pdfText(pdf).split(QLatin1Char('\n')), c.printed);
        EXPECT_EQ(p.pageCount(), 3) << "the report keeps its pages";
    }
}

TEST(TextPrinter, APrinterThatCannotBeOpenedIsReportedAndNothingPrints) {
    fixtures::SeamGuard guard;
    QTemporaryDir dir;
    // The folder sem_pasta is not created, so the printer has no place to open its file.
    const QString pdf = dir.filePath(QStringLiteral("sem_pasta/romaneio.pdf"));
    TextPrinter p;
    threePages(p);
    printTo(p, pdf);
    int closed = 0;
    QObject::connect(&p, &TextPrinter::closed, [&] { ++closed; });
    answerSetup(*guard.seam, std::nullopt);
    ASSERT_TRUE(p.setup());
    try {
        p.close();
        ADD_FAILURE() << "the failure passed silently";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Não foi possível abrir a impressora \"" + pdf +
                      "\". Verifique se ela está instalada e ligada. Nada foi impresso.");
    }
    // The error leaves close() with the report already closed and the closed signal sent once, so
    // a caller that catches it has nothing to tidy up.
    EXPECT_FALSE(p.isOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    // Closing again prints nothing more and raises nothing.
    EXPECT_NO_THROW(p.close());
}

// Expanded is the printer's double width of the report's own pitch: on paper
// as in the preview, for 10- and 12-cpi reports.
TEST(TextPrinter, ExpandedTextPrintsAtTwiceTheReportsPitchAsPreviewed) {
    QTemporaryDir dir;
    for (const int cpi : {10, 12}) {
        SCOPED_TRACE(cpi);
        fixtures::SeamGuard guard;
        const QString pdf = dir.filePath(QStringLiteral("%1cpi.pdf").arg(cpi));
        TextPrinter p;
        p.lineCount = 4;
        p.columnCount = 40;
        p.charactersPerInch = cpi;
        p.open();
        // The two blanks make the PDF reader see two words, and the four letters differ so that
        // each has its own entry in the maps below.
        p.write(1, 1, QStringLiteral("N  M"));
        p.write(3, 1, QStringLiteral("E  F"), Pitch::Expanded);
        printTo(p, pdf);
        answerSetup(*guard.seam, std::nullopt);
        ASSERT_TRUE(p.setup());
        p.close();
        // Points from a letter to the one three characters further on.
        std::map<QString, double> printed;
        for (const auto& word : fixtures::pdfWords(pdf))
            printed[word.text] = word.box.left();
        ASSERT_EQ(printed.size(), 4u) << fixtures::pdfText(pdf).toStdString();
        const double normal = 72.0 / cpi;
        // At 10 characters per inch a cell is 72 / 10 = 7.2 points, so M stands 21.6 points after
        // N and F 43.2 after E. At 12 per inch the distances are 18 and 36.
        EXPECT_NEAR(printed["M"] - printed["N"], 3 * normal, 0.5);
        EXPECT_NEAR(printed["F"] - printed["E"], 3 * 2 * normal, 0.5);
        std::map<QString, double> previewed;
        const auto document = p.document();
        for (const auto& op : document->pages[0].ops)
            if (const auto* text = std::get_if<report::TextOp>(&op))
                previewed[text->text] = text->rect.left() * 72.0 / 25.4;
        // Distances are compared, not positions, so a margin that differs between paper and
        // preview does not count.
        EXPECT_NEAR(previewed["F"] - previewed["E"], printed["F"] - printed["E"], 0.5);
        EXPECT_NEAR(previewed["M"] - previewed["N"], printed["M"] - printed["N"], 0.5);
    }
}

// The preview's "Salvar PDF": pages the size of the report's sheet, whose
// text a reader finds and whose structure checks clean.
TEST(TextPrinter, ThePreviewSavesAPdfOfTheSheetsSize) {
    fixtures::SeamGuard guard;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("visualizado.pdf"));
    TextPrinter p;
    p.columnCount = 90;
    p.charactersPerInch = 12;
    p.open();
    p.write(1, 2, QStringLiteral("FRIGORIFICO"), Pitch::Expanded);
    p.write(5, 1, QStringLiteral("PECUARISTA: JOSE APARECIDO FERREIRA"));
    p.write(6, 1, QStringLiteral("Especie"), Pitch::Compressed);
    p.newPage();
    p.write(2, 1, QStringLiteral("TOTAL GERAL"));
    answerSetup(*guard.seam, std::nullopt, true);
    ASSERT_TRUE(p.setup());
    EXPECT_TRUE(p.previewChosen());
    // This handler answers the preview, which close() opens. The one for the file dialog is set
    // inside it, because savePdf() opens that dialog while the preview is still showing. Each cast
    // to a reference throws if a dialog of another kind turns up.
    guard.seam->whileModal([&](QDialog& shown) {
        auto& preview = dynamic_cast<report::PreviewWindow&>(shown);
        guard.seam->whileModal([&](QDialog& save) {
            dynamic_cast<QFileDialog&>(save).selectFile(pdf);
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(preview.savePdf());
        return int(QDialog::Accepted);
    });
    p.close();
    EXPECT_EQ(guard.seam->modalForms(),
              (std::vector<QString>{"TextPrinterSetup", "TextPrinterPreview", "SaveDialog"}));
    const fixtures::ToolResult check = fixtures::qpdfCheck(pdf);
    EXPECT_TRUE(check.ok) << check.output.toStdString();
    EXPECT_EQ(fixtures::pdfPageCount(pdf), 2);
    // 90 columns at 12 per inch and 66 lines at 6 per inch, 10 mm around.
    const QSizeF mm = p.document()->size;
    EXPECT_NEAR(mm.width(), 20 + 25.4 * 90 / 12, 0.01);
    EXPECT_NEAR(mm.height(), 20 + 25.4 * 66 / 6, 0.01);
    const QSizeF pts = fixtures::pdfPageSize(pdf);
    EXPECT_NEAR(pts.width(), mm.width() * 72 / 25.4, 0.5);
    EXPECT_NEAR(pts.height(), mm.height() * 72 / 25.4, 0.5);
    const QString text = fixtures::pdfText(pdf);
    for (const char* expected :
         {"FRIGORIFICO", "PECUARISTA: JOSE APARECIDO FERREIRA", "Especie", "TOTAL GERAL"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}
