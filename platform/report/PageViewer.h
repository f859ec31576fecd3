#pragma once

#include "platform/report/Document.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <memory>

namespace report {

// Shows laid-out pages one at a time, zoomed to the page width, the whole
// page or a percentage of the real size, with dead space around the page.
// It knows pages only, not how a report makes them.
class PageViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percentage };

    explicit PageViewer(QWidget* parent = nullptr);
    ~PageViewer() override;

    void setDocument(std::shared_ptr<const Document> document);
    void clear();
    const Document* document() const { return document_.get(); }

    int pageCount() const { return document_ ? document_->pageCount() : 0; }
    // The page shown, from 1; 0 when there is none.
    int absolutePageNo() const { return page_; }
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(page_ - 1); }
    void nextPage() { gotoPage(page_ + 1); }
    void lastPage() { gotoPage(pageCount()); }
    // A number outside the pages shows the nearest one.
    void gotoPage(int page);

    ZoomMode zoomMode() const { return zoomMode_; }
    void setZoomMode(ZoomMode mode);
    int zoomPercentage() const { return zoomPercentage_; }
    // Percentage mode at that percentage of the real size.
    void setZoomPercentage(int percentage);
    // Screen pixels per millimetre of the page as shown now.
    double scale() const;

    // Pixels around the page.
    int deadSpace() const { return deadSpace_; }
    void setDeadSpace(int pixels);

    QString statusText() const { return status_; }

    void scrollToTop();
    void scrollToBottom();

    // Prints the pages through the print dialog; false when cancelled.
    bool print();

signals:
    void pageChanged(int page);
    void statusChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSizeF pageSizePx() const;
    void relayout();
    void setStatus(const QString& text);

    std::shared_ptr<const Document> document_;
    int page_ = 0;
    ZoomMode zoomMode_ = ZoomMode::PageWidth;
    int zoomPercentage_ = 100;
    int deadSpace_ = 30;
    QString status_;
    QImage rendered_; // the page at the current scale
    int renderedPage_ = 0;
    double renderedScale_ = 0;
};

} // namespace report
