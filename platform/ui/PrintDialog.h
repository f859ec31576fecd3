#pragma once

#include <QObject>
#include <memory>

class QPrinter;

namespace ui {

// The printer dialog component of a form: the printer and the page range the
// user chose stay with it for the form's printing. Shown through the seam.
class PrintDialog : public QObject {
    Q_OBJECT
public:
    explicit PrintDialog(QObject* parent = nullptr);
    ~PrintDialog() override;

    // The user may choose a range of pages.
    bool pageRangeSelection = false;
    int minPage = 1;
    int maxPage = 9999;

    QPrinter& printer();
    // True when the user confirmed.
    bool execute();

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace ui
