/*
 * Shows Qt's print dialog over one QPrinter that is created once and kept, so the user's choices
 * remain for later printing and for the next time the dialog opens.
 */
#include "PrintDialog.h"

#include "Dialogs.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

PrintDialog::PrintDialog(QObject* parent) : QObject(parent) {}

// Defaulted here, where QPrinter is a complete type, because the unique_ptr member needs that to
// delete it.
PrintDialog::~PrintDialog() = default;

QPrinter& PrintDialog::printer() {
    // Made on first use: looking the printers up takes a while.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

bool PrintDialog::execute() {
    QPrintDialog dialog(&printer(), QApplication::activeWindow());
    dialog.setObjectName(objectName());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pageRangeSelection);
    dialog.setMinMax(minPage, maxPage);
    return execModal(dialog) == QDialog::Accepted;
}

} // namespace ui
