/*
 * Tests the page viewer on its own and then the preview window around it, both fed by a small
 * three-page report. The viewer tests drive paging and zoom directly. The window test scripts its
 * modal dialogs through the seam: handlers are registered first and run when preview and savePdf
 * open their dialogs, so the checks inside them execute during the preview call.
 */
#include "platform/report/PreviewWindow.h"
#include "ReportTestSupport.h"
#include "fixtures/ScriptedSeam.h"
#include "platform/report/PageViewer.h"
#include "platform/report/Report.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>

namespace {

using report::PageViewer;

// Three pages of one band each, with their number on them.
struct ThreePages {
    report::Report report;
    ThreePages() {
        report.title = QStringLiteral("Três páginas");
        report.detail().height = 200;
        // A 200 mm detail plus the 8 mm footer leaves no room for a second detail on a 297 mm
        // page. The report's own detail and the two added sections therefore take one page each.
        report.pageFooter().height = 8;
        report.pageFooter().add<report::SystemField>("n", {0, 0, 40, 5})->kind =
            report::SystemField::Kind::PageNumberOfCount;
        for (int i = 0; i < 2; ++i)
            report.addSection().detail().height = 200;
    }
};

TEST(PageViewer, PagesAreClampedAndEveryChangeIsSignalled) {
    ThreePages pages;
    PageViewer viewer;
    viewer.resize(600, 500);
    QSignalSpy changed(&viewer, &PageViewer::pageChanged);
    EXPECT_EQ(viewer.absolutePageNo(), 0);
    viewer.setDocument(std::make_shared<report::Document>(pages.report.generate()));
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    viewer.gotoPage(7);
    EXPECT_EQ(viewer.absolutePageNo(), 3);
    // Already on page 3 of 3, so this must neither move nor signal.
    viewer.nextPage();
    viewer.gotoPage(-2);
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    viewer.priorPage();
    // setDocument, gotoPage(7) and gotoPage(-2) change the page. The nextPage and priorPage calls
    // at the ends do not, so they add nothing to the count.
    EXPECT_EQ(changed.count(), 3) << "1, 3 and back to 1";
    EXPECT_EQ(viewer.statusText(), "Página 1 de 3");
    viewer.clear();
    EXPECT_EQ(viewer.pageCount(), 0);
    EXPECT_EQ(viewer.absolutePageNo(), 0);
}

TEST(PageViewer, ZoomsToTheWidthTheWholePageOrAPercentage) {
    ThreePages pages;
    PageViewer viewer;
    viewer.resize(600, 500);
    viewer.setDocument(std::make_shared<report::Document>(pages.report.generate()));
    viewer.setZoomMode(PageViewer::ZoomMode::PageWidth);
    // The scale is in pixels per millimetre, with 60 pixels kept free around the page. A viewport
    // 585 pixels wide would give 525 / 210 = 2.5.
    EXPECT_NEAR(viewer.scale() * 210, viewer.viewport()->width() - 60, 1e-6);
    viewer.setZoomMode(PageViewer::ZoomMode::WholePage);
    // In a 600 by 500 window the height is the tighter limit for an upright A4 page, so it decides
    // the scale.
    EXPECT_NEAR(viewer.scale() * 297, viewer.viewport()->height() - 60, 1e-6);
    viewer.setZoomPercentage(200);
    // 100% means real size on the screen: at 96 dpi that is 96 / 25.4, about 3.78 pixels per
    // millimetre, and 200% doubles it.
    EXPECT_NEAR(viewer.scale(), 2 * viewer.logicalDpiX() / 25.4, 1e-9);
}

TEST(PreviewWindow, OpensOnTheWholePageAndSavesThePdfWhereTheUserSays) {
    fixtures::SeamGuard screen;
    ThreePages pages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("salvo"));
    // Must be registered before preview is called below, which shows the window and hands it to
    // this handler.
    screen.seam->whileModal([&](QDialog& w) {
        auto& window = dynamic_cast<report::PreviewWindow&>(w);
        EXPECT_EQ(window.windowTitle(), "Três páginas");
        EXPECT_EQ(window.viewer()->zoomMode(), PageViewer::ZoomMode::WholePage);
        EXPECT_EQ(window.zoomList()->currentText(), "Página Inteira");
        window.pageBox()->setValue(3);
        EXPECT_EQ(window.viewer()->absolutePageNo(), 3);
        window.viewer()->firstPage();
        EXPECT_EQ(window.pageBox()->value(), 1);
        // Registered from inside the outer handler, because the save dialog opens while the
        // preview window is still modal.
        screen.seam->whileModal([&](QDialog& d) {
            auto& save = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(save.defaultSuffix(), "pdf");
            // Named for the report, in the user's documents (or home) folder.
            const QFileInfo proposto(save.selectedFiles().value(0));
            EXPECT_EQ(proposto.fileName(), "Três páginas.pdf");
            const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            EXPECT_EQ(proposto.absolutePath(), QDir(docs).exists() ? docs : QDir::homePath());
            // Chooses the temporary directory instead of the proposed folder, so the test leaves
            // nothing among the user's documents.
            save.selectFile(path + ".pdf");
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(window.savePdf());
        return int(QDialog::Accepted);
    });
    report::PreviewWindow::preview(pages.report);
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>({"PreviewWindow", "SaveDialog"}));
    const QString text = reporttest::pdfText(path + ".pdf");
    // The first and the last page are both looked for, since the viewer stands on page 1 and the
    // PDF must still hold the whole report.
    EXPECT_TRUE(text.contains("1 de 3")) << text.toStdString();
    EXPECT_TRUE(text.contains("3 de 3"));
}

} // namespace
