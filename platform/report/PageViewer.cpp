/*
 * Shows one page of a shared Document at a time in a scroll area, scaled to the width, the whole
 * page or a percentage. A change of page, zoom, spacing or window size runs relayout(), so the
 * scroll ranges follow scale(). paintEvent() keeps the last page image and renders again only when
 * there is none or the page or scale differs, so scrolling merely moves the image.
 */
#include "PageViewer.h"

#include "Render.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace report {

PageViewer::PageViewer(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Dark));
    viewport()->setPalette(p);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    setStatus(QString());
}

PageViewer::~PageViewer() = default;

void PageViewer::setDocument(std::shared_ptr<const Document> document) {
    document_ = std::move(document);
    // Page 0 makes gotoPage(1) go through even if page 1 was showing. For a document without pages
    // its target is 0 too and it returns at once, so the lines below do the layout.
    page_ = 0;
    // paintEvent() compares only page and scale, so the old document's image has to go here.
    rendered_ = QImage();
    gotoPage(1);
    if (pageCount() == 0) {
        relayout();
        setStatus(QString());
    }
}

void PageViewer::clear() {
    setDocument(nullptr);
}

void PageViewer::gotoPage(int page) {
    // std::clamp needs an upper bound not below the lower, hence the separate 0 for no pages. With
    // 10 pages, 12 becomes 10.
    const int target = pageCount() == 0 ? 0 : std::clamp(page, 1, pageCount());
    if (target == page_)
        return;
    page_ = target;
    relayout();
    viewport()->update();
    setStatus(QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount()));
    emit pageChanged(page_);
}

void PageViewer::setZoomMode(ZoomMode mode) {
    zoomMode_ = mode;
    relayout();
    viewport()->update();
}

void PageViewer::setZoomPercentage(int percentage) {
    zoomPercentage_ = std::max(1, percentage);
    setZoomMode(ZoomMode::Percentage);
}

void PageViewer::setDeadSpace(int pixels) {
    deadSpace_ = std::max(0, pixels);
    relayout();
    viewport()->update();
}

// Pixels per millimetre. An 820 px window with 10 px around an A4 page leaves 800 px, so 800 / 210
// gives 3.81; at 96 dpi, 100 percent is 3.78. The room never falls below 1 px, so the scale stays
// positive in a tiny window.
double PageViewer::scale() const {
    const QSizeF page = document_ ? document_->size : QSizeF(210, 297);
    const double realSize = logicalDpiX() / 25.4;
    const double room = std::max(1, viewport()->width() - 2 * deadSpace_);
    switch (zoomMode_) {
    case ZoomMode::PageWidth:
        return room / page.width();
    case ZoomMode::WholePage:
        return std::min(room / page.width(),
                        std::max(1, viewport()->height() - 2 * deadSpace_) / page.height());
    case ZoomMode::Percentage:
        break;
    }
    return realSize * zoomPercentage_ / 100.0;
}

QSizeF PageViewer::pageSizePx() const {
    const QSizeF page = document_ ? document_->size : QSizeF();
    return page * scale();
}

void PageViewer::relayout() {
    const QSizeF page = pageSizePx();
    const int width = static_cast<int>(std::ceil(page.width())) + 2 * deadSpace_;
    const int height = static_cast<int>(std::ceil(page.height())) + 2 * deadSpace_;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void PageViewer::scrollToTop() {
    verticalScrollBar()->setValue(0);
}

void PageViewer::scrollToBottom() {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

bool PageViewer::print() {
    return document_ && printWithDialog(*document_, this);
}

void PageViewer::setStatus(const QString& text) {
    if (text == status_)
        return;
    status_ = text;
    emit statusChanged(status_);
}

void PageViewer::paintEvent(QPaintEvent*) {
    if (!document_ || page_ == 0)
        return;
    const double s = scale();
    if (rendered_.isNull() || renderedPage_ != page_ || std::abs(renderedScale_ - s) > 1e-9) {
        // Pages count from 0 in the document, hence page_ - 1; pixels per millimetre times 25.4
        // gives pixels per inch.
        rendered_ = pageImage(*document_, page_ - 1, s * 25.4);
        renderedPage_ = page_;
        renderedScale_ = s;
    }
    QPainter painter(viewport());
    const int contentWidth = rendered_.width() + 2 * deadSpace_;
    // A page narrower than the window stands in its middle.
    const int left = contentWidth < viewport()->width() ? (viewport()->width() - rendered_.width()) / 2
                                                        : deadSpace_ - horizontalScrollBar()->value();
    const int top = deadSpace_ - verticalScrollBar()->value();
    // Drawn first and 3 px off, so only its right and lower edges show beside the page.
    painter.fillRect(QRect(left + 3, top + 3, rendered_.width(), rendered_.height()), palette().shadow());
    painter.drawImage(left, top, rendered_);
}

void PageViewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void PageViewer::keyPressEvent(QKeyEvent* event) {
    QScrollBar* v = verticalScrollBar();
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageDown:
        // The page turns only once its end is in view; before that the key scrolls, and setValue()
        // keeps to the range. Page Up mirrors this and lands at the bottom of the page before.
        if (v->value() >= v->maximum() && page_ < pageCount()) {
            nextPage();
            scrollToTop();
        } else {
            v->setValue(v->value() + v->pageStep());
        }
        return;
    case Qt::Key_PageUp:
        if (v->value() <= 0 && page_ > 1) {
            priorPage();
            scrollToBottom();
        } else {
            v->setValue(v->value() - v->pageStep());
        }
        return;
    case Qt::Key_Home:
        if (ctrl)
            firstPage();
        scrollToTop();
        return;
    case Qt::Key_End:
        if (ctrl)
            lastPage();
        scrollToBottom();
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

} // namespace report
