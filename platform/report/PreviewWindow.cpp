/*
 * Builds the preview dialog around a PageViewer and drives it from a row of buttons, a page box
 * and a zoom list. preview() generates the pages first, so a cancelled generation opens no window,
 * then hands them to the viewer and runs the dialog modally. The page number travels both ways:
 * the box calls gotoPage, and the viewer's pageChanged signal comes back to set the box, whose own
 * signals are blocked so that the loop ends there. savePdf() takes its pages from the viewer's
 * document and its proposed file name from the window title.
 */
#include "PreviewWindow.h"

#include "PageViewer.h"
#include "Progress.h"
#include "Render.h"
#include "Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

// The position of a row is its index in the zoom list, which zoomChanged uses to look the row up.
// The first row has to match the mode the constructor gives the viewer, as the list starts on it.
// The percentage counts in Percentage mode alone.
const struct {
    const char* text;
    PageViewer::ZoomMode mode;
    int percentage;
} Zooms[] = {
    {"Página Inteira", PageViewer::ZoomMode::WholePage, 0},
    {"Largura da Página", PageViewer::ZoomMode::PageWidth, 0},
    {"150%", PageViewer::ZoomMode::Percentage, 150},
    {"100%", PageViewer::ZoomMode::Percentage, 100},
    {"75%", PageViewer::ZoomMode::Percentage, 75},
    {"50%", PageViewer::ZoomMode::Percentage, 50},
};

} // namespace

PreviewWindow::PreviewWindow(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      viewer_(new PageViewer(this)), zoom_(new QComboBox(this)), pageBox_(new QSpinBox(this)) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Visualização"));
    resize(980, 700);
    viewer_->setObjectName(QStringLiteral("viewer"));
    zoom_->setObjectName(QStringLiteral("zoom"));
    pageBox_->setObjectName(QStringLiteral("page"));

    // The action is copied into the click handler, since the parameter is gone once the button is
    // made.
    const auto button = [this](const QString& text, const QString& hint, auto action) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, action] { ui::guard(this, action); });
        return b;
    };
    auto* bar = new QHBoxLayout;
    bar->addWidget(button(QStringLiteral("&Imprimir"), QStringLiteral("Imprimir o relatório"),
                          [this] { viewer_->print(); }));
    bar->addWidget(button(QStringLiteral("Salvar &PDF"), QStringLiteral("Salvar o relatório em PDF"),
                          [this] { savePdf(); }));
    bar->addSpacing(16);
    bar->addWidget(
        button(QStringLiteral("|<"), QStringLiteral("Primeira página"), [this] { viewer_->firstPage(); }));
    bar->addWidget(
        button(QStringLiteral("<"), QStringLiteral("Página anterior"), [this] { viewer_->priorPage(); }));
    bar->addWidget(pageBox_);
    bar->addWidget(
        button(QStringLiteral(">"), QStringLiteral("Próxima página"), [this] { viewer_->nextPage(); }));
    bar->addWidget(
        button(QStringLiteral(">|"), QStringLiteral("Última página"), [this] { viewer_->lastPage(); }));
    bar->addSpacing(16);
    for (const auto& z : Zooms)
        zoom_->addItem(QString::fromUtf8(z.text));
    bar->addWidget(zoom_);
    bar->addStretch(1);
    bar->addWidget(button(QStringLiteral("&Fechar"), QStringLiteral("Fechar a janela"), [this] { close(); }));

    auto* status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(bar);
    layout->addWidget(viewer_, 1);
    layout->addWidget(status);

    // The list went to its first row while it was being filled, before zoomChanged was connected,
    // so the matching mode is set by hand.
    viewer_->setZoomMode(PageViewer::ZoomMode::WholePage);
    // Without a document the box stays at 0, the viewer's number for no page.
    pageBox_->setRange(0, 0);
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this](int i) { zoomChanged(i); });
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) { viewer_->gotoPage(page); });
    connect(viewer_, &PageViewer::pageChanged, this, [this](int page) { pageChanged(page); });
    connect(viewer_, &PageViewer::statusChanged, status, &QLabel::setText);
}

void PreviewWindow::zoomChanged(int index) {
    // A combo box reports index -1 when nothing is selected.
    if (index < 0 || index >= static_cast<int>(std::size(Zooms)))
        return;
    const auto& z = Zooms[index];
    if (z.mode == PageViewer::ZoomMode::Percentage)
        viewer_->setZoomPercentage(z.percentage);
    else
        viewer_->setZoomMode(z.mode);
}

void PreviewWindow::pageChanged(int page) {
    // Changing the range can itself change the value: going from 0..0 to 1..12 turns 0 into 1,
    // which would call gotoPage(1) before the real page is set.
    const QSignalBlocker block(pageBox_);
    // The range comes first, as the spin box clamps a value to the range it has.
    pageBox_->setRange(viewer_->pageCount() > 0 ? 1 : 0, viewer_->pageCount());
    pageBox_->setValue(page);
}

void PreviewWindow::preview(Report& report, QWidget* parent) {
    std::optional<Document> pages = generateWithProgress(report, parent);
    if (!pages)
        return;
    auto document = std::make_shared<Document>(std::move(*pages));
    PreviewWindow window(parent);
    if (!report.title.isEmpty())
        window.setWindowTitle(report.title);
    window.viewer()->setDocument(document);
    // Fills the page box from the viewer's state, so it does not depend on setDocument having sent
    // pageChanged.
    window.pageChanged(window.viewer()->absolutePageNo());
    window.setWindowState(Qt::WindowMaximized);
    ui::execModal(window);
}

bool PreviewWindow::savePdf() {
    if (!viewer_->document())
        return false;
    const auto dialog = ui::createFileDialog(this, QStringLiteral("Salvar como PDF"));
    dialog->setObjectName(QStringLiteral("SaveDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    // Proposed where the user keeps files, named for what it shows, not in
    // the program's working folder.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty() || !QDir(pasta).exists())
        pasta = QDir::homePath();
    QString nome = windowTitle().simplified();
    // Characters that Windows refuses in file names become dashes: "Contas 1/2" proposes "Contas
    // 1-2.pdf".
    nome.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])")), QStringLiteral("-"));
    if (nome.isEmpty())
        nome = QStringLiteral("relatorio");
    dialog->setDirectory(pasta);
    dialog->selectFile(QDir(pasta).filePath(nome + QStringLiteral(".pdf")));
    // constFirst() below needs a list with something in it, so an empty selection counts as
    // cancelled.
    if (ui::execModal(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    ui::WaitCursor wait;
    writePdf(*viewer_->document(), dialog->selectedFiles().constFirst());
    return true;
}

} // namespace report
