#pragma once

#include <QDialog>

class QComboBox;
class QSpinBox;
class QToolButton;

namespace report {

class PageViewer;
class Report;

// The engine's own preview: the pages of a report, opened maximized and
// zoomed to the whole page, with page navigation, zoom, printing and saving
// to PDF.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    PageViewer* viewer() const { return viewer_; }
    QComboBox* zoomList() const { return zoom_; }
    QSpinBox* pageBox() const { return pageBox_; }

    // Generates the report (with the hourglass) and shows its pages modally
    // through the screens' seam.
    static void preview(Report& report, QWidget* parent = nullptr);

    // Asks where (through the seam) and writes the PDF; false when cancelled.
    bool savePdf();

private:
    void zoomChanged(int index);
    void pageChanged(int page);

    PageViewer* viewer_;
    QComboBox* zoom_;
    QSpinBox* pageBox_;
};

} // namespace report
