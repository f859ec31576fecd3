#include "FocusHandling.h"

#include "ExceptionGuard.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <utility>

namespace ui {

namespace {

// Exits being run. While one runs, a message dialog may come and go; the
// focus it hands back to the window is not the user entering a control.
int runningExits = 0;

// Counts an exit as running until the scope ends.
auto exitRunning() {
    ++runningExits;
    return qScopeGuard([] { --runningExits; });
}

// Focus changes that are not the user moving between controls of the form.
bool isWindowChange(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

void FocusHandling::handleFocusIn(QWidget& self, const QFocusEvent& event) {
    if (refocusing_) {
        inside_ = true;
        return;
    }
    if (inside_ || (runningExits > 0 && isWindowChange(event.reason())))
        return;
    inside_ = true;
    entered();
    if (onEnter)
        guard(&self, onEnter);
}

void FocusHandling::handleFocusOut(QWidget& self, const QFocusEvent& event) {
    if (!inside_ || refocusing_ || isWindowChange(event.reason()))
        return;
    // Moving between the parts of one control (the buttons of a radio group).
    if (QWidget* to = QApplication::focusWidget(); to && (to == &self || self.isAncestorOf(to)))
        return;
    inside_ = false;
    try {
        const auto running = exitRunning();
        leaving();
        if (onExit)
            onExit();
    } catch (...) {
        handleException(&self, std::current_exception());
        refocus(self, false);
        return;
    }
    left();
}

bool FocusHandling::handleKeyDown(QWidget& self, QKeyEvent& event) {
    if (!onKeyDown)
        return false;
    bool swallowed = false;
    guard(&self, [&] { swallowed = onKeyDown(event); });
    return swallowed;
}

void FocusHandling::refocus(QWidget& self, bool reenter) {
    refocusing_ = true;
    if (QWidget* target = focusTarget(self))
        target->setFocus(Qt::OtherFocusReason);
    refocusing_ = false;
    // Still inside, even when the window is not active and no event came.
    inside_ = true;
    if (reenter)
        entered();
}

bool focusWithinPage(QWidget& from, bool next) {
    QTabWidget* tabs = nullptr;
    for (QWidget* w = from.parentWidget(); w && !w->isWindow() && !tabs; w = w->parentWidget())
        tabs = qobject_cast<QTabWidget*>(w);
    QWidget* page = tabs ? tabs->currentWidget() : nullptr;
    if (!page || !page->isAncestorOf(&from))
        return false;
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    // The page's controls that follow in the tab order, up to where the
    // order leaves the page.
    for (QWidget* w = next ? from.nextInFocusChain() : from.previousInFocusChain(); w && w != &from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (from.isAncestorOf(w))
            continue;
        if (!page->isAncestorOf(w))
            break;
        if (!w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) && w->isEnabled()) {
            w->setFocus(reason);
            return true;
        }
    }
    tabs->tabBar()->setFocus(reason);
    return true;
}

bool isSearchKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_F3 && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void runExit(QWidget* control) {
    if (!control)
        return;
    auto* handling = dynamic_cast<FocusHandling*>(control);
    if (!handling) {
        control->clearFocus();
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The handler is taken off so that losing the focus below does not run
    // it under the guard: here its failure must reach the caller.
    std::function<void()> handler = std::exchange(handling->onExit, {});
    const auto restore = qScopeGuard([&] {
        handling->onExit = std::move(handler);
        if (control->isEnabled() && control->isVisible())
            handling->refocus(*control, true);
    });
    handling->updateRecord();
    control->clearFocus();
    if (handler) {
        const auto running = exitRunning();
        handler();
    }
}

} // namespace ui
