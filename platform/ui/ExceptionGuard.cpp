#include "ExceptionGuard.h"

#include "Dialogs.h"
#include "platform/db/Error.h"

#include <QString>

namespace ui {

namespace {

ExceptionHandler& installed() {
    static ExceptionHandler h;
    return h;
}

QString describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

} // namespace

void setExceptionHandler(ExceptionHandler handler) {
    installed() = std::move(handler);
}

void handleException(QObject* sender, std::exception_ptr error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const db::Abort&) {
        return;
    } catch (...) { // NOLINT(bugprone-empty-catch): any other failure is told below
    }
    try {
        if (installed()) {
            installed()(sender, error);
            return;
        }
        messageDlg(describe(error), MsgType::Error, Ok);
    } catch (...) {
        // The handler itself failed: still tell the user what went wrong first.
        try {
            messageDlg(describe(error), MsgType::Error, Ok);
        } catch (...) { // NOLINT(bugprone-empty-catch): nothing is left to tell it with; it must not reach Qt
        }
    }
}

} // namespace ui
