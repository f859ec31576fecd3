/*
 * Prints, previews and saves a packing list whose weighings come from the carcass weighing
 * generator, then reads the PDFs back and compares page count, sheet size, text and word positions
 * with what the printer holds. SetUp runs the generator, so its form is already the first entry in
 * the seam's list of modal forms when a test starts. Each test then calls preparaImpressao, adds
 * handlers for any later dialogs, and calls ImprimeRomaneioLote last.
 */
#include "GeradorTeste.h"
#include "RomaneioLoteTest.h"
#include "fixtures/PdfTools.h"
#include "framework/NumEdit.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "runtime/U_Erro.h"
#include "slaughter/Romaneio.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <map>
#include <optional>

namespace {

using romaneio_teste::DetalheTeste;
using romaneio_teste::RomaneioLoteTest;

// Lot 700 of order 500 weighed by the carcass weighing generator: 120 heads
// of Boi Gordo around 120 kg a side, a three-page default packing list.
class RomaneioImpressaoTest : public RomaneioLoteTest {
protected:
    void SetUp() override {
        RomaneioLoteTest::SetUp();
        // The lot's weighings are the generator's alone.
        sql("DELETE FROM vorta_pec.registro_abate");
        sql("DELETE FROM vorta_pec.carcaca_pesagem");
        sql("DELETE FROM vorta_pec.abate_sanitario");
        sql("UPDATE vorta_pec.lote_abate SET quantidade_prevista = 120 WHERE id_lote_abate = 700");
        geraPesagens(120, 120);
        // One weighing row per head. A fatal failure in SetUp keeps the test body from running, so
        // no test judges pages built from a wrong number of weighings.
        ASSERT_EQ(sql("SELECT count(*) FROM vorta_pec.carcaca_pesagem WHERE id_lote_abate = 700"), "120");
    }

    // The generator as the lots tab opens it for lot 700, run once.
    void geraPesagens(int cabecas, double media) {
        // The three fields are filled and the Yes answer is queued before the click, so both are
        // ready for whatever the click sets off. The replaced Random divides as integers: for n =
        // 10 it gives 3, and for a positive n the result stays from 0 to n - 1.
        romaneio_teste::noGerador(*screen.seam, [&](TF_GeraPesagemCarcaca& f) {
            // Fixed draws: the same weights on every run.
            f.Random = [](int n) { return n / 3; };
            f.NumEdit1->setValue(cabecas);
            f.NumEdit2->setValue(db::Decimal::fromDouble(media));
            f.NumEdit3->setValue(1);
            screen.seam->answer(ui::mrYes);
            f.B_Sair->click();
        });
    }

    // The order detail's print action with the print dialog answered: the
    // pages from and to (none: as proposed), the preview or not; the printer
    // writes a PDF at pdf.
    void preparaImpressao(const QString& arquivo, std::optional<std::pair<int, int>> paginas,
                          bool visualiza = false) {
        detalhe = std::make_unique<DetalheTeste>();
        pdf = arquivo;
        detalhe->impressora.printer().setOutputFormat(QPrinter::PdfFormat);
        detalhe->impressora.printer().setOutputFileName(pdf);
        detalhe->dados.abreCabecalho(700);
        // Captures by copy, because the handler runs inside the later print call, when this
        // method's parameters are gone.
        screen.seam->whileModal([=](QDialog& d) {
            if (paginas) {
                d.findChild<QSpinBox*>(QStringLiteral("PaginaInicial"))->setValue(paginas->first);
                d.findChild<QSpinBox*>(QStringLiteral("PaginaFinal"))->setValue(paginas->second);
            }
            // Set in both cases, so the outcome does not hang on the state in which the dialog
            // opens.
            d.findChild<QCheckBox*>(QStringLiteral("Visualizar"))->setChecked(visualiza);
            return int(QDialog::Accepted);
        });
    }

    // A page's lines as a reader of the PDF finds them: blanks made one,
    // empty lines left out.
    QString comoLido(int pagina) const {
        // pagina counts from 1 and the printer's pages from 0, so comoLido(2) reads page(1).
        // simplified() trims a line and turns each run of blanks into one: "A   B" becomes "A B".
        QStringList linhas;
        for (const QString& l : detalhe->impressora.page(pagina - 1))
            if (!l.trimmed().isEmpty())
                linhas << l.simplified();
        return linhas.join(QLatin1Char('\n'));
    }

    std::unique_ptr<DetalheTeste> detalhe;
    QTemporaryDir dir;
    QString pdf;
};

TEST_F(RomaneioImpressaoTest, PagesTwoToTwoOfAThreePagePackingListPrintOnePage) {
    preparaImpressao(dir.filePath(QStringLiteral("pagina2.pdf")), std::pair{2, 2});
    EXPECT_EQ(slaughter::ImprimeRomaneioLote(*detalhe), slaughter::ResultadoImpressao::Impresso);
    // The range limits what is printed, not what is built: the printer still holds three pages
    // while the PDF has one.
    ASSERT_EQ(detalhe->impressora.pageCount(), 3);
    EXPECT_EQ(fixtures::pdfPageCount(pdf), 1);
    const QString texto = fixtures::pdfText(pdf);
    EXPECT_EQ(texto, comoLido(2));
    EXPECT_FALSE(texto.contains(QStringLiteral("PECUARISTA"))) << "page 1's header";
    // The same check on the printer's own page 2 shows that the header belongs to page 1 alone and
    // was not merely lost in the PDF.
    EXPECT_FALSE(comoLido(2).contains(QStringLiteral("PECUARISTA")));
}

TEST_F(RomaneioImpressaoTest, APrinterThatCannotBeOpenedShowsTheMessageAndNothingIsPrinted) {
    // The folder sem_pasta is never created, so the PDF cannot be opened for writing.
    preparaImpressao(dir.filePath(QStringLiteral("sem_pasta/romaneio.pdf")), std::nullopt);
    std::optional<slaughter::ResultadoImpressao> resultado;
    // As the print button runs it: what it raises goes to the error form.
    EXPECT_FALSE(ui::guarded(nullptr, [&] { resultado = slaughter::ImprimeRomaneioLote(*detalhe); }));
    // The optional is assigned only if the print call returns; staying empty proves that it
    // raised.
    EXPECT_FALSE(resultado.has_value()) << "no success reported";
    const std::vector<QString>& formularios = screen.seam->modalForms();
    // Must hold before the next check, since begin() + 1 on an empty vector is undefined. The
    // entry skipped there is the generator's form from SetUp.
    ASSERT_FALSE(formularios.empty());
    EXPECT_EQ(std::vector<QString>(formularios.begin() + 1, formularios.end()),
              (std::vector<QString>{"TextPrinterSetup", "F_Erro"}))
        << "after the generator";
    ASSERT_NE(F_Erro, nullptr);
    // With PDF output the message names the file path where a printer's name would stand.
    EXPECT_EQ(F_Erro->Memo1->toPlainText(),
              "Não foi possível abrir a impressora \"" + pdf +
                  "\". Verifique se ela está instalada e ligada. Nada foi impresso.");
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(detalhe->impressora.isOpen());
}

TEST_F(RomaneioImpressaoTest, TheSavedPdfOfThePreviewIsTheSheetWithItsText) {
    preparaImpressao(dir.filePath(QStringLiteral("impresso.pdf")), std::nullopt, true);
    const QString salvo = dir.filePath(QStringLiteral("visualizado.pdf"));
    screen.seam->whileModal([&](QDialog& shown) {
        auto& preview = dynamic_cast<report::PreviewWindow&>(shown);
        // Registered from inside the preview's handler, just before savePdf opens the file dialog,
        // so three modal dialogs are answered in turn: print, preview, save.
        screen.seam->whileModal([&](QDialog& save) {
            dynamic_cast<QFileDialog&>(save).selectFile(salvo);
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(preview.savePdf());
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(slaughter::ImprimeRomaneioLote(*detalhe), slaughter::ResultadoImpressao::Impresso);
    EXPECT_FALSE(QFile::exists(pdf)) << "previewed, not printed";
    const fixtures::ToolResult check = fixtures::qpdfCheck(salvo);
    EXPECT_TRUE(check.ok) << check.output.toStdString();
    EXPECT_EQ(fixtures::pdfPageCount(salvo), 3);
    const QSizeF folha = detalhe->impressora.document()->size;
    const QSizeF pontos = fixtures::pdfPageSize(salvo);
    // The sheet is measured in millimetres and the PDF in points, 72 to an inch of 25.4 mm: a
    // width of 210 mm would give about 595.3 points. Half a point is left for rounding.
    EXPECT_NEAR(pontos.width(), folha.width() * 72 / 25.4, 0.5);
    EXPECT_NEAR(pontos.height(), folha.height() * 72 / 25.4, 0.5);
    const QString texto = fixtures::pdfText(salvo);
    EXPECT_TRUE(texto.contains(QStringLiteral("JOSE APARECIDO FERREIRA"))) << texto.toStdString();
    EXPECT_TRUE(texto.startsWith(comoLido(1))) << texto.toStdString();
}

// LAYOUT_J runs at 12 characters per inch: its expanded title prints at 6,
// as its preview shows it.
TEST_F(RomaneioImpressaoTest, TheTwelvePitchLayoutPrintsItsExpandedTitleAtSixPerInch) {
    // The order's property, owner and assessor and the company's parameters are filled in here
    // because this fixture's SetUp, made for the default layout, does not set them.
    sql("UPDATE vorta_pec.ordem_compra_gado SET id_propriedade_rural = 801, id_entidade_proprietario = " +
        produtor + ", id_entidade_acessor = " + produtor);
    sql("INSERT INTO vorta_pec.parametros (codigo_empresa) VALUES (1)");
    layout("'LAYOUT_J'");
    preparaImpressao(dir.filePath(QStringLiteral("layout_j.pdf")), std::nullopt);
    EXPECT_EQ(slaughter::ImprimeRomaneioLote(*detalhe), slaughter::ResultadoImpressao::Impresso);
    EXPECT_EQ(detalhe->impressora.charactersPerInch, 12);
    std::map<QString, double> impresso;
    // Keeps the first place of each word on page 1; a later repeat of ROMANEIO or ABATE must not
    // replace the title's position.
    for (const auto& palavra : fixtures::pdfWords(pdf))
        if (palavra.page == 1 && !impresso.contains(palavra.text))
            impresso[palavra.text] = palavra.box.left();
    // Checked first because operator[] on a missing word would insert 0 and the distance below
    // would mean nothing.
    ASSERT_TRUE(impresso.contains(QStringLiteral("ROMANEIO")) && impresso.contains(QStringLiteral("ABATE")))
        << fixtures::pdfText(pdf).toStdString();
    // "ROMANEIO DE " is twelve letters of 12 points.
    EXPECT_NEAR(impresso["ABATE"] - impresso["ROMANEIO"], 12 * 12.0, 1);
}

} // namespace
