/*
 * Blocking work runs on a second thread while the caller's thread turns a local event loop, which
 * a quit posted by the worker ends.
 */
#include "WaitCursor.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <thread>

namespace ui {

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

void runKeepingWindowsAlive(const std::function<void()>& work) {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    const WaitCursor wait;
    std::exception_ptr failure;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception leaving a thread's function would terminate the process, so it is
            // carried over to the caller.
            failure = std::current_exception();
        }
        // Posted: it ends the loop even when work ended before the loop began.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Joining first guarantees that the worker's write to failure is complete before it is read.
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace ui
