/*
 * Runs the packing list print of lot 700 under several layout values and checks the printer's
 * settings, the page text, the previews and the files written for a settlement. The layout value,
 * the answers to the dialogs and an order detail opened on the lot must all be in place before the
 * print call, because that call opens the dialogs itself. The detail stays in the fixture
 * afterwards, so a test can read its printer's pages once the job is closed.
 */
#include "RomaneioLoteTest.h"
#include "fixtures/Screenshot.h"
#include "framework/U_Preview.h"
#include "platform/report/PageViewer.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/Dialogs.h"
#include "runtime/TempFiles.h"
#include "slaughter/Romaneio.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

using romaneio_teste::DetalheTeste;
using romaneio_teste::paginas;
using romaneio_teste::RomaneioLoteTest;

// Lot 700 with what every layout reads: the order's property, owner and
// assessor, the company's cattle parameters, a price per class, slaughter
// records for the report form and the plant scale.
class RomaneioDespachoTest : public RomaneioLoteTest {
protected:
    // The base class runs first because an UPDATE changes nothing unless its rows already exist.
    // None of the updates has a WHERE, so each order and each slaughter record present takes these
    // values.
    void SetUp() override {
        RomaneioLoteTest::SetUp();
        sql("UPDATE vorta_pec.ordem_compra_gado SET id_propriedade_rural = 801, id_entidade_proprietario = " +
            produtor + ", id_entidade_acessor = " + produtor);
        sql("INSERT INTO vorta_pec.parametros (codigo_empresa) VALUES (1)");
        sql("INSERT INTO vorta_pec.lote_abate_preco (id_lote_abate, id_classificacao_pesagem, valor_unitario)"
            " VALUES (700, 12, 310)");
        sql("INSERT INTO vorta_pec.idade (id_idade, codigo, descricao) VALUES (1, '01', 'ATE 24 MESES')");
        sql("INSERT INTO vorta_pec.tipificacao_carcaca (id_tipificacao_carcaca, descricao) VALUES (1, "
            "'MEDIANA')");
        sql("UPDATE vorta_pec.registro_abate SET id_lote_abate = 700, id_especie = 1, sexo = 'M', id_idade = "
            "1,"
            " id_tipificacao_carcaca = 1, id_tipificacao = 61, id_qualidade = 24");
        sql("INSERT INTO vorta_pec.balancao_lote (id_lote_abate, peso_bruto, peso_liquido) VALUES (700, 600, "
            "560)");
    }
    // The order detail's print action with the print dialog answered; the
    // printer writes a PDF.
    slaughter::ResultadoImpressao despacha(bool confirma) {
        // A new detail for each call, so page count, printer settings and ultima come from this
        // print alone.
        detalhe = std::make_unique<DetalheTeste>();
        pdf = dir.filePath(QStringLiteral("impresso.pdf"));
        // The name is the same on every call; without the removal, a PDF left by the previous
        // layout would satisfy the exists check.
        QFile::remove(pdf);
        detalhe->impressora.printer().setOutputFormat(QPrinter::PdfFormat);
        detalhe->impressora.printer().setOutputFileName(pdf);
        detalhe->dados.abreCabecalho(700);
        // The answer is registered before the print call, which blocks in the dialog until the
        // handler's result closes it.
        screen.seam->whileModal(
            [confirma](QDialog&) { return confirma ? QDialog::Accepted : QDialog::Rejected; });
        return slaughter::ImprimeRomaneioLote(*detalhe);
    }

    std::unique_ptr<DetalheTeste> detalhe;
    QTemporaryDir dir;
    QString pdf;
};

TEST_F(RomaneioDespachoTest, EachTextLayoutPrintsOnTheOrderDetailsPrinter) {
    // The layout names carry their own single quotes, as SQL text needs. Where ausente holds
    // another layout's words, it tells the two apart: DESTINO stands in LAYOUT_J's heading and
    // must be missing from LAYOUT_I. The lower-case 'layout_g' expects a name to be matched
    // whatever its case.
    const struct {
        const char* valor;
        int colunas;
        int cpi;
        const char* marca;
        const char* ausente;
        std::int64_t ultima; // with LAYOUT_I only weighings with a slaughter record
    } casos[] = {
        {"'LAYOUT_L'", 90, 10, "Seq.  Especie      Banda A", "SEQUENCIA:", 1003},
        {"'layout_g'", 80, 10, "RELATORIO DE PESAGENS", "SEQUENCIA:", 1003},
        {"'LAYOUT_J'", 90, 12, "@/CAB DESTINO   CLASSIFICACAO", "RELATORIO", 1003},
        {"'LAYOUT_I'", 90, 12, "PESO   @/CAB   CLASSIFICACAO", "DESTINO", 1002},
        {"'LAYOUT_K'", 90, 10, "PECUARISTA:", "SEQUENCIA:", 1003},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        layout(c.valor);
        EXPECT_EQ(despacha(true), slaughter::ResultadoImpressao::Impresso);
        // Refers into the current detail, so it holds only until the next despacha replaces that
        // detail.
        const textprint::TextPrinter& p = detalhe->impressora;
        EXPECT_EQ(p.columnCount, c.colunas);
        EXPECT_EQ(p.charactersPerInch, c.cpi);
        EXPECT_FALSE(p.isOpen());
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(detalhe->ultima, c.ultima);
        // The pages are read after the printer has closed; closing must not discard them.
        const QString texto = paginas(p);
        EXPECT_TRUE(texto.contains(c.marca)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(c.ausente));
    }
}

// This layout goes straight to the preview form: a single modal form is recorded, so no print
// dialog came first, and the text printer ends with no pages. F_Preview must be null again once
// the call returns.
TEST_F(RomaneioDespachoTest, LayoutNShowsTheSlaughterReportInThePreview) {
    layout("'LAYOUT_N'");
    detalhe = std::make_unique<DetalheTeste>();
    detalhe->dados.abreCabecalho(700);
    QStringList linhas;
    screen.seam->whileModal([&](QDialog& shown) {
        // A cast to a reference throws when the dialog is of another type, so a wrong form cannot
        // pass unnoticed.
        auto& preview = dynamic_cast<TF_Preview&>(shown);
        EXPECT_TRUE(preview.Executed);
        EXPECT_GE(preview.ppViewer1->pageCount(), 1);
        return int(ui::mrOk);
    });
    EXPECT_EQ(slaughter::ImprimeRomaneioLote(*detalhe), slaughter::ResultadoImpressao::Impresso);
    EXPECT_EQ(screen.seam->modalForms().size(), 1u);
    EXPECT_EQ(F_Preview, nullptr);
    EXPECT_EQ(detalhe->impressora.pageCount(), 0);
}

TEST_F(RomaneioDespachoTest, TheSettlementWritesTheGIAndJFilesIntoThePrivateDirectory) {
    const std::pair<const char*, const char*> casos[] = {
        {"'LAYOUT_G'", "RELATORIO DE PESAGENS"},
        {"'layout_i'", "ROMANEIO DE ABATE"},
        {"'LAYOUT_J'", "@/CAB DESTINO"},
    };
    // One printer serves all three layouts, hence the check in each round that it was closed
    // again.
    textprint::TextPrinter impressora;
    for (const auto& [valor, marca] : casos) {
        SCOPED_TRACE(valor);
        layout(valor);
        // Order 500 and lot 700 both go into the file name, giving OC500LOTE_700; the layout does
        // not.
        const QString arquivo =
            slaughter::GeraArquivoRomaneioAcerto(impressora, db::Value(std::int64_t{1}), 500, 700);
        EXPECT_EQ(arquivo,
                  QDir(runtime::privateTempDir()).filePath("ROMANEIO_DE_ABATE_ACERTO_OC500LOTE_700.txt"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains(marca));
        EXPECT_FALSE(impressora.isOpen());
        // All rounds write to the same path. QFile closes the file before removing it, and the
        // next round then cannot read this one's text.
        f.remove();
    }
}

// The print dialog with the preview chosen, then the preview of the pages.
// With VORTA_SCREENSHOTS set the first page is saved there as a picture.
TEST_F(RomaneioDespachoTest, ThePreviewShowsEachLayoutsPages) {
    const std::pair<const char*, const char*> casos[] = {{"'LAYOUT_L'", "romaneio_layout_l"},
                                                         {"'LAYOUT_G'", "romaneio_layout_g"},
                                                         {"'LAYOUT_J'", "romaneio_layout_j"},
                                                         {"'LAYOUT_I'", "romaneio_layout_i"}};
    for (const auto& [valor, imagem] : casos) {
        SCOPED_TRACE(valor);
        layout(valor);
        // Handlers are registered in the order the dialogs open: this one ticks the preview box in
        // the print dialog, the next one meets the preview window.
        screen.seam->whileModal([](QDialog& d) {
            d.findChild<QCheckBox*>(QStringLiteral("Visualizar"))->setChecked(true);
            return QDialog::Accepted;
        });
        int paginasVistas = 0;
        // The init capture gives the lambda its own copy of imagem, as C++17 does not let a
        // structured binding be captured directly.
        screen.seam->whileModal([&, imagem = imagem](QDialog& d) {
            auto* janela = dynamic_cast<report::PreviewWindow*>(&d);
            EXPECT_NE(janela, nullptr);
            // An ASSERT cannot be used in a lambda that returns a value, so a wrong dialog is
            // recorded as a failure and closed here; paginasVistas then stays 0.
            if (!janela)
                return QDialog::Rejected;
            paginasVistas = janela->viewer()->pageCount();
            if (!fixtures::screenshotFolder().isEmpty()) {
                janela->resize(1000, 1100);
                janela->viewer()->setZoomMode(report::PageViewer::ZoomMode::PageWidth);
                // Lets the resize and the new zoom take effect before the picture is taken.
                QApplication::processEvents();
                EXPECT_TRUE(fixtures::screenshot(*janela, QString::fromUtf8(imagem)));
            }
            // Closing the preview this way still counts as Impresso below.
            return QDialog::Rejected;
        });
        detalhe = std::make_unique<DetalheTeste>();
        detalhe->dados.abreCabecalho(700);
        EXPECT_EQ(slaughter::ImprimeRomaneioLote(*detalhe), slaughter::ResultadoImpressao::Impresso);
        EXPECT_EQ(paginasVistas, detalhe->impressora.pageCount());
        EXPECT_FALSE(detalhe->impressora.isOpen());
    }
}

} // namespace
