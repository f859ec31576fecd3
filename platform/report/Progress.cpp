/*
 * Runs a generation in the calling thread and turns its progress callback into a cancellable
 * dialog. generate calls back as pages start; a false answer makes it throw Cancelled, which ends
 * here as an empty result, while other exceptions pass through to the caller.
 */
#include "Progress.h"

#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCursor>
#include <QProgressDialog>
#include <QScopeGuard>

#include <memory>

namespace report {

std::optional<Document> generateWithProgress(Report& report, QWidget* parent) {
    const ui::WaitCursor wait;
    std::unique_ptr<QProgressDialog> dialog;
    bool arrow = false;
    // Declared after wait, so the arrow leaves the override cursor stack before wait is destroyed,
    // also when generate throws.
    const auto restore = qScopeGuard([&arrow] {
        if (arrow)
            QApplication::restoreOverrideCursor();
    });
    GenerateOptions options;
    options.progress = [&](int pages) {
        if (!dialog && pages > PagesWithoutProgress) {
            dialog = std::make_unique<QProgressDialog>(parent);
            dialog->setObjectName(QStringLiteral("ProgressoRelatorio"));
            dialog->setWindowTitle(QStringLiteral(".:: Aguarde ::."));
            dialog->setCancelButtonText(QStringLiteral("Cancelar"));
            dialog->setRange(0, 0); // the page count is known only at the end
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->setMinimumDuration(0);
            dialog->setAutoReset(false);
            dialog->setAutoClose(false);
            // The hourglass would hide that the button can be clicked.
            QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
            arrow = true;
            dialog->show();
        }
        if (!dialog)
            return true;
        dialog->setLabelText(QStringLiteral("Gerando relatório... página %1").arg(pages));
        // The layout keeps this thread busy; without this the dialog would neither repaint nor
        // notice a click on Cancelar.
        QCoreApplication::processEvents();
        return !dialog->wasCanceled();
    };
    try {
        return report.generate(options);
    } catch (const Cancelled&) {
        return std::nullopt;
    }
}

} // namespace report
