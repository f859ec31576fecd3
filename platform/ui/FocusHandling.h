#pragma once

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>
#include <functional>

namespace ui {

// Enter, exit and key handlers of a control, run the way the screens expect
// them: the exit handler runs when the focus moves to another control of the
// form (not when another window takes over), and a failing exit handler, or a
// value its field refuses, keeps the focus on the control.
class FocusHandling {
public:
    FocusHandling() = default;
    virtual ~FocusHandling() = default;
    FocusHandling(const FocusHandling&) = delete;
    FocusHandling& operator=(const FocusHandling&) = delete;

    std::function<void()> onEnter;
    // Validates the control. Throw to keep the focus here (db::Abort after a
    // message; anything else reaches the error form first).
    std::function<void()> onExit;
    // Runs first for every key pressed in the control; true swallows the key.
    std::function<bool(QKeyEvent&)> onKeyDown;

    // Writes what was typed and is not in the field yet; throws when the field
    // refuses it. Nothing for controls without a field.
    virtual void updateRecord() {}
    // Keys the control wants before the form's menu short cuts.
    virtual bool claimsKey(const QKeyEvent& /*event*/) const { return false; }

protected:
    // Subclass steps around the handlers. leaving() may throw to keep the focus.
    virtual void entered() {}
    virtual void leaving() {}
    virtual void left() {}
    // What gets the focus back after a refused exit.
    virtual QWidget* focusTarget(QWidget& self) { return &self; }

    void handleFocusIn(QWidget& self, const QFocusEvent& event);
    void handleFocusOut(QWidget& self, const QFocusEvent& event);
    // The key-down handler; true when it swallowed the key.
    bool handleKeyDown(QWidget& self, QKeyEvent& event);

private:
    friend void runExit(QWidget* control);
    void refocus(QWidget& self, bool reenter);

    bool inside_ = false;
    bool refocusing_ = false;
};

// A Qt widget with the handlers above.
template <class Widget> class FocusControl : public Widget, public FocusHandling {
public:
    using Widget::Widget;

protected:
    void focusInEvent(QFocusEvent* event) override {
        Widget::focusInEvent(event);
        handleFocusIn(*this, *event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        Widget::focusOutEvent(event);
        handleFocusOut(*this, *event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (!handleKeyDown(*this, *event))
            Widget::keyPressEvent(event);
    }
};

// Tab (next) or Shift+Tab out of a control that lies on a tab page: the
// focus goes to the next (previous) control of that page, and past its last
// (first) one to the page's tab, not round to the top of the form, where
// typing would replace what the first control holds. False when the control
// is on no page.
bool focusWithinPage(QWidget& from, bool next);

// F3 without modifiers: the search key of a code edit.
bool isSearchKey(const QKeyEvent& event);

// The exit handling of the focused control, run now because a save needs
// it: what was typed goes into the field, then the exit handler runs; a
// failure passes to the caller. The control has the focus again afterwards,
// also after a failure. A widget without these handlers just loses the focus
// and gets it back.
void runExit(QWidget* control);

} // namespace ui
