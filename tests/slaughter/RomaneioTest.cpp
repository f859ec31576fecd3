/*
 * Checks the shared part of the slaughter reports: how a configured value selects a layout, how
 * the text file is named and how emiteRomaneio runs a report. That function sets up and opens the
 * printer, calls the drawing function it is given, then writes the file or shows the print dialog,
 * and closes the printer also when something fails. No database is needed, because the drawing is
 * a small lambda in each test.
 */
#include "slaughter/Romaneio.h"
#include "fixtures/ScriptedSeam.h"
#include "platform/db/Value.h"
#include "platform/textprint/TextPrinter.h"

#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using slaughter::LayoutRomaneio;

namespace {

// One configured value with the layout expected for printing and the one expected for the text
// file.
struct LayoutCase {
    db::Value valor;
    LayoutRomaneio impressao;
    LayoutRomaneio arquivo;
};

TEST(Romaneio, TheLayoutIsChosenUpperCasedAndTheTextFilesHaveFewerOfTheirOwn) {
    // G to J apply to both outputs, while K to N fall back to the default in a text file. Case is
    // ignored but blanks are not: " LAYOUT_G" counts as unknown.
    const LayoutCase casos[] = {
        {db::Value(), LayoutRomaneio::Padrao, LayoutRomaneio::Padrao},
        {db::Value(""), LayoutRomaneio::Padrao, LayoutRomaneio::Padrao},
        {db::Value("layout_g"), LayoutRomaneio::G, LayoutRomaneio::G},
        {db::Value("LAYOUT_H"), LayoutRomaneio::H, LayoutRomaneio::H},
        {db::Value("LAYOUT_I"), LayoutRomaneio::I, LayoutRomaneio::I},
        {db::Value("Layout_J"), LayoutRomaneio::J, LayoutRomaneio::J},
        {db::Value("LAYOUT_K"), LayoutRomaneio::K, LayoutRomaneio::Padrao},
        {db::Value("LAYOUT_L"), LayoutRomaneio::L, LayoutRomaneio::Padrao},
        {db::Value("LAYOUT_M"), LayoutRomaneio::M, LayoutRomaneio::Padrao},
        {db::Value("LAYOUT_N"), LayoutRomaneio::N, LayoutRomaneio::Padrao},
        {db::Value("LAYOUT_X"), LayoutRomaneio::Padrao, LayoutRomaneio::Padrao},
        {db::Value(" LAYOUT_G"), LayoutRomaneio::Padrao, LayoutRomaneio::Padrao},
    };
    for (const LayoutCase& c : casos) {
        const std::string valor = c.valor.isNull() ? "(null)" : c.valor.asText().toStdString();
        EXPECT_EQ(slaughter::layoutImpressao(c.valor), c.impressao) << valor;
        EXPECT_EQ(slaughter::layoutArquivo(c.valor), c.arquivo) << valor;
    }
    EXPECT_TRUE(slaughter::subLayout(db::Value("LAYOUT_A"), QStringLiteral("LAYOUT_A")));
    // The sub-layout is compared as it stands, so lower case does not match, and null matches no
    // name.
    EXPECT_FALSE(slaughter::subLayout(db::Value("layout_a"), QStringLiteral("LAYOUT_A")));
    EXPECT_FALSE(slaughter::subLayout(db::Value(), QStringLiteral("LAYOUT_A")));
}

TEST(Romaneio, TheTextFileIsNamedByOrderAndLot) {
    EXPECT_EQ(slaughter::nomeArquivoRomaneio(1234, 56789),
              QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC1234LOTE_56789.txt"));
}

TEST(Romaneio, ATextFileRunSetsThePageDrawsWritesAndCloses) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(slaughter::nomeArquivoRomaneio(1, 2));
    textprint::TextPrinter impressora;
    slaughter::emiteRomaneio(impressora, false, arquivo, 80, [&] {
        // These checks run inside the drawing function, when the page settings must already be in
        // place and the printer open.
        EXPECT_EQ(impressora.lineCount, 66);
        EXPECT_EQ(impressora.columnCount, 80);
        EXPECT_TRUE(impressora.useSpooler);
        EXPECT_EQ(impressora.linesPerInch, textprint::LinesPerInch::Six);
        EXPECT_TRUE(impressora.isOpen());
        // Starts in column 79 of 80, so two letters fit and the rest is cut off: the file has 78
        // blanks and "LO".
        impressora.write(1, 79, QStringLiteral("LOTE"));
    });
    EXPECT_FALSE(impressora.isOpen());
    QFile file(arquivo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(78, ' ') + "LO\r\n");
}

TEST(Romaneio, AFailureClosesTheReportAndIsNeverASuccess) {
    QTemporaryDir dir;
    textprint::TextPrinter impressora;
    const QString arquivo = dir.filePath(QStringLiteral("a.txt"));
    // The exception must come out with its own type, not swallowed or replaced by a result.
    EXPECT_THROW(
        slaughter::emiteRomaneio(impressora, false, arquivo, 90, [] { throw std::runtime_error("falhou"); }),
        std::runtime_error);
    EXPECT_FALSE(impressora.isOpen());
    EXPECT_FALSE(QFile::exists(arquivo));
    // Here the drawing succeeds and the writing fails, because the folder does not exist.
    EXPECT_THROW(slaughter::emiteRomaneio(impressora, false, dir.filePath(QStringLiteral("nao/existe.txt")),
                                          90, [] {}),
                 std::runtime_error);
    EXPECT_FALSE(impressora.isOpen());
}

TEST(Romaneio, APrintRunShowsThePrintDialogAndPrintsOnlyWhenConfirmed) {
    QTemporaryDir dir;
    for (const bool confirma : {false, true}) {
        // A new seam for each round starts with an empty list of dialogs, which is why exactly one
        // is expected below.
        fixtures::SeamGuard tela;
        textprint::TextPrinter impressora;
        const QString pdf = dir.filePath(confirma ? QStringLiteral("sim.pdf") : QStringLiteral("nao.pdf"));
        impressora.printer().setOutputFormat(QPrinter::PdfFormat);
        impressora.printer().setOutputFileName(pdf);
        tela.seam->whileModal([&](QDialog&) { return confirma ? QDialog::Accepted : QDialog::Rejected; });
        slaughter::emiteRomaneio(impressora, true, QString(), 90,
                                 [&] { impressora.write(1, 1, QStringLiteral("x")); });
        EXPECT_EQ(tela.seam->modalForms().size(), 1u);
        EXPECT_EQ(QFile::exists(pdf), confirma);
    }
}

} // namespace
