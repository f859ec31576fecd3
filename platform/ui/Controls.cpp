/*
 * Implements the plain form controls on top of Qt widgets and routes their events to the handlers
 * a screen sets. Key presses in the edits and radio buttons go to handleKeyDown first, then to the
 * control's own keys, then to Qt. Handlers started by the user run inside guard. A radio group
 * keeps its choice in current_, apart from the buttons' checked state, and showIndex brings the
 * two together. The flag searchKeyPressed links runSearchKey to the next clickButton, and date
 * editors share one calendar through attachCalendar and openCalendar.
 */
#include "Controls.h"

#include "ExceptionGuard.h"
#include "FieldText.h"
#include "LabelHints.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QIcon>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace ui {

namespace {

const char* const CalendarAction = "vortaCalendar";

// Set while an edit's search key runs, until the first button it clicks.
bool searchKeyPressed = false;

// Runs a button's click handler the way the original's Click does: from code
// also while the button is disabled, but not for a search key: a control the
// screen disabled has no shortcut around it.
void clickButton(QAbstractButton& button) {
    // Reading the flag also clears it, so buttons clicked in turn by this button's handler count
    // as clicked from code.
    const bool fromSearchKey = std::exchange(searchKeyPressed, false);
    // Qt's click() does nothing on a disabled button, so there the signal is emitted directly; the
    // checked state does not change.
    if (button.isEnabled())
        button.QAbstractButton::click();
    else if (!fromSearchKey)
        emit button.clicked(button.isChecked());
}

bool isAltDown(const QKeyEvent& event) {
    return event.key() == Qt::Key_Down && (event.modifiers() & Qt::AltModifier);
}

class CalendarPopup : public QFrame {
public:
    CalendarPopup(QLineEdit& edit, const std::function<void(const QDate&)>& pick)
        : QFrame(&edit, Qt::Popup), calendar_(new QCalendarWidget(this)) {
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameShape(QFrame::Box);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(calendar_);
        try {
            if (const QDate d = parseDate(edit.text()); d.isValid())
                calendar_->setSelectedDate(d);
        } catch (const std::exception&) {
            // Whatever was typed, the calendar opens on today.
        }
        connect(calendar_, &QCalendarWidget::clicked, this, [this, &edit, pick](const QDate& date) {
            // WA_DeleteOnClose only schedules the deletion, so the captured pick is still there
            // when it runs after close().
            close();
            guard(&edit, [&] { pick(date); });
        });
    }
    void popupBelow(const QLineEdit& edit) {
        // The position below depends on width() and height(), so the popup must have its size
        // before it is shown.
        adjustSize();
        QPoint at = edit.mapToGlobal(QPoint(0, edit.height()));
        if (const QScreen* screen = edit.screen()) {
            const QRect area = screen->availableGeometry();
            // Keeps the popup on the screen: with a right edge of 1919 and a width of 250, an edit
            // at x 1800 gets its calendar at 1669. If there is no room below, it opens above the
            // edit.
            at.setX(std::min(at.x(), area.right() - width()));
            if (at.y() + height() > area.bottom())
                at.setY(edit.mapToGlobal(QPoint(0, 0)).y() - height());
        }
        move(at);
        show();
        calendar_->setFocus();
    }

private:
    QCalendarWidget* calendar_;
};

} // namespace

// --- Edit ---------------------------------------------------------------------

Edit::Edit(QWidget* parent) : FocusControl<QLineEdit>(parent) {}

// The same test as in keyPressEvent; an edit without onSearch claims nothing, and its F3 goes on
// to QLineEdit.
bool Edit::claimsKey(const QKeyEvent& event) const {
    return onSearch && isSearchKey(event);
}

void Edit::keyPressEvent(QKeyEvent* event) {
    if (handleKeyDown(*this, *event))
        return;
    if (onSearch && isSearchKey(*event)) {
        runSearchKey(*this, onSearch);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void runSearchKey(QWidget& control, const std::function<void()>& search) {
    searchKeyPressed = true;
    // Clears the flag also when the search clicked no button or threw. Left set, it would make the
    // next click() from code on a disabled button do nothing.
    const auto done = qScopeGuard([] { searchKeyPressed = false; });
    guard(&control, search);
}

// --- Memo ---------------------------------------------------------------------

Memo::Memo(QWidget* parent) : FocusControl<QPlainTextEdit>(parent) {
    setTabChangesFocus(true);
}

// --- Buttons ------------------------------------------------------------------

PushButton::PushButton(QWidget* parent) : FocusControl<QPushButton>(parent) {
    // Enter in a dialog moves to the next control; no button is the default.
    setAutoDefault(false);
    // Both a user's click and the signal emitted by clickButton arrive here, so this is the one
    // place that runs onClick.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onClick)
            guard(this, onClick);
    });
}

PushButton::PushButton(const QString& caption, QWidget* parent) : PushButton(parent) {
    setText(caption);
}

// Hides Qt's click(), which is not virtual: a call through a QAbstractButton pointer gets Qt's
// version and does nothing while the button is disabled.
void PushButton::click() {
    clickButton(*this);
}

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onClick)
            guard(this, onClick);
    });
}

SpeedButton::SpeedButton(const QString& caption, const QString& hint, QWidget* parent) : SpeedButton(parent) {
    setCaption(caption);
    setHint(hint);
}

void SpeedButton::setCaption(const QString& caption) {
    setText(caption);
    // A button that was already given a size keeps it; only one never sized is fitted to its
    // caption.
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
}

void SpeedButton::setGlyph(const QIcon& glyph) {
    setIcon(glyph);
    setToolButtonStyle(glyph.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
}

QSize SpeedButton::sizeHint() const {
    // True for the first measurement of this button only; the flag is never reset, not even by a
    // new caption.
    const bool first = !measured;
    measured = true;
    return toolButtonHint(*this, first);
}

void SpeedButton::click() {
    clickButton(*this);
}

CheckBox::CheckBox(QWidget* parent) : FocusControl<QCheckBox>(parent) {
    // Setting the state the box already has sends no signal, so onClick does not run then.
    connect(this, &QCheckBox::stateChanged, this, [this] {
        if (onClick)
            guard(this, onClick);
    });
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : CheckBox(parent) {
    setText(caption);
}

// --- Radio groups -------------------------------------------------------------

ButtonGroupBox::ButtonGroupBox(QWidget* parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)), grid_(new QGridLayout(this)) {
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        // The buttons have moved already; they show the choice only once
        // chosen() has taken it.
        const int previous = current_;
        current_ = -1;
        // With item 0 chosen and a click on 2, the buttons go back to 0 and chosen(2) then moves
        // them on. If an override of chosen() does not take the item, the old choice stays
        // visible. A click on the item already chosen ends in chosen() without onClick.
        showIndex(previous);
        guard(this, [&] { chosen(id); });
    });
}

void ButtonGroupBox::setItems(const QStringList& items) {
    const int keep = itemIndex();
    items_ = items;
    // Buttons are removed and added only at the end, so a button's id in the group stays equal to
    // its position in the list.
    while (buttons_.size() > items_.size())
        delete buttons_.takeLast();
    for (qsizetype i = 0; i < items_.size(); ++i) {
        if (i == buttons_.size()) {
            auto* b = new GroupButton(this);
            b->installEventFilter(this);
            group_->addButton(b, static_cast<int>(i));
            buttons_.append(b);
        }
        buttons_[i]->setText(items_[i]);
    }
    layoutButtons();
    // The choice is kept by position, not by text: going from 5 items to 3, index 2 stays and
    // index 4 becomes -1. onClick does not run.
    showIndex(keep < items_.size() ? keep : -1);
}

void ButtonGroupBox::setColumns(int columns) {
    // At least one column, since layoutButtons divides by this number.
    columns_ = std::max(columns, 1);
    layoutButtons();
}

void ButtonGroupBox::layoutButtons() {
    for (GroupButton* b : buttons_)
        grid_->removeWidget(b);
    // Column by column, as the original fills them.
    const qsizetype perColumn = (buttons_.size() + columns_ - 1) / columns_;
    // Seven buttons in two columns give (7 + 2 - 1) / 2 = 4 per column, so button 5 lands in row 1
    // of column 1. With no buttons perColumn is 0, but the loop never divides by it.
    for (qsizetype i = 0; i < buttons_.size(); ++i)
        grid_->addWidget(buttons_[i], static_cast<int>(i % perColumn), static_cast<int>(i / perColumn));
}

void ButtonGroupBox::setItemIndex(int index) {
    // An index out of range clears the choice. No guard here: an exception from onClick reaches
    // the calling code.
    chosen(index >= 0 && index < items_.size() ? index : -1);
}

GroupButton* ButtonGroupBox::button(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

void ButtonGroupBox::chosen(int index) {
    if (index == itemIndex())
        return;
    // The new choice is in place before onClick, so the handler reads it from itemIndex().
    showIndex(index);
    if (onClick)
        onClick();
}

void ButtonGroupBox::showIndex(int index) {
    current_ = index;
    // checkedId() is -1 when no button is checked, so this covers the empty choice too.
    // setChecked() below does not emit idClicked, so the click handler is not entered again.
    if (group_->checkedId() == index)
        return;
    if (GroupButton* b = button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton* checked = group_->checkedButton()) {
        // An exclusive group never lets its last button go by itself.
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

bool ButtonGroupBox::eventFilter(QObject* watched, QEvent* event) {
    auto* b = qobject_cast<GroupButton*>(watched);
    if (!b || !buttons_.contains(b))
        return QGroupBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        handleFocusIn(*this, *static_cast<QFocusEvent*>(event));
        break;
    case QEvent::FocusOut:
        handleFocusOut(*this, *static_cast<QFocusEvent*>(event));
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleKeyDown(*this, *key))
            return true;
        // Read-only: Tab still leaves, nothing else changes the choice.
        if (readOnly_ && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
            // An ignored key event goes on to the parent widgets, while the button never sees the
            // arrow or space that would change the choice.
            key->ignore();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (readOnly_) {
            // The press is swallowed before the button can take the focus from it, so the focus is
            // set by hand.
            b->setFocus(Qt::MouseFocusReason);
            return true;
        }
        break;
    default:
        break;
    }
    return QGroupBox::eventFilter(watched, event);
}

QWidget* ButtonGroupBox::focusTarget(QWidget& self) {
    // The chosen button gets the focus, else the first one; the box itself only while it has no
    // items.
    if (GroupButton* b = button(itemIndex()))
        return b;
    if (!buttons_.isEmpty())
        return buttons_.first();
    return &self;
}

// --- Combo box, panel, tool bar -----------------------------------------------

ComboBox::ComboBox(QWidget* parent) : FocusControl<QComboBox>(parent) {
    // activated comes from the user alone, so setItemIndex() and setItems() do not run onChange.
    connect(this, &QComboBox::activated, this, [this] {
        if (onChange)
            guard(this, onChange);
    });
}

QStringList ComboBox::items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out.append(itemText(i));
    return out;
}

void ComboBox::setItems(const QStringList& items) {
    clear();
    addItems(items);
    // Qt selects the first item added to an empty combo; this takes that choice back.
    setCurrentIndex(-1);
}

Panel::Panel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
}

ToolBar::ToolBar(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
}

void ToolBar::addControl(QWidget* control) {
    control->setParent(this);
    if (!control->testAttribute(Qt::WA_Resized))
        control->adjustSize();
    // next_ is the x for the next control: after widths of 60 and 80 the third goes to 140.
    control->move(next_, 0);
    next_ += control->width();
    if (control->height() > minimumHeight())
        setMinimumHeight(control->height());
    // setParent() hides a widget, so it has to be shown again.
    control->show();
    updateGeometry();
}

// Fonts are final once the bar is shown: a caption its button cannot hold
// widens the button and moves the controls right of it along.
void ToolBar::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    QList<QWidget*> controls;
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            controls.append(w);
    // Sorted by position because the child order need not match it, and the shift must build up
    // from left to right.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    int shift = 0;
    for (QWidget* control : controls) {
        control->move(control->x() + shift, control->y());
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (!button || button->text().isEmpty())
            continue;
        // Buttons at 0, 60 and 140, where the first needs 75 instead of 60, end up at 0, 75 and
        // 155. Widths only grow, so showing the bar again with the same captions moves nothing.
        if (const int need = button->sizeHint().width(); need > button->width()) {
            shift += need - button->width();
            button->resize(need, button->height());
        }
    }
    if (shift > 0) {
        next_ += shift;
        updateGeometry();
    }
}

QSize ToolBar::sizeHint() const {
    return {next_, minimumHeight()};
}

// --- Date edit ----------------------------------------------------------------

DateEdit::DateEdit(QWidget* parent) : FocusControl<QLineEdit>(parent) {
    setInputMask(dateMask());
    attachCalendar(*this, [this](const QDate& date) {
        // Checked again at the pick, since the field may have become read-only while the calendar
        // was open.
        if (!isReadOnly())
            setDate(date);
    });
}

QDate DateEdit::date() const {
    try {
        return parseMaskedDate(text());
    } catch (const std::exception&) {
        return {};
    }
}

void DateEdit::setDate(const QDate& date) {
    setText(dateText(date));
}

// Unlike date(), this lets a parse exception out to the caller, and the text then stays as typed.
void DateEdit::leaving() {
    // What was typed must be a whole date; written back in the usual form.
    setText(dateText(parseMaskedDate(text())));
}

void DateEdit::keyPressEvent(QKeyEvent* event) {
    if (handleKeyDown(*this, *event))
        return;
    // Alt+Down is used up even when the field is read-only, so it does not reach QLineEdit.
    if (isAltDown(*event)) {
        if (!isReadOnly())
            openCalendar(*this);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

namespace {

// Every date editor shows the same arrow: asked of the style once, not once
// per editor (each ask decodes the picture again, a good part of building a
// form with many dates). Kept on the style, so it goes with it.
QIcon calendarIcon(QStyle& style) {
    static const char* const Kept = "vortaCalendarIcon";
    const QVariant kept = style.property(Kept);
    // A style not asked before has no such property, and the invalid variant fails this test.
    if (kept.canConvert<QIcon>())
        return kept.value<QIcon>();
    const QIcon icon = style.standardIcon(QStyle::SP_ArrowDown);
    style.setProperty(Kept, icon);
    return icon;
}

} // namespace

void attachCalendar(QLineEdit& edit, std::function<void(const QDate&)> pick) {
    QAction* action = edit.addAction(calendarIcon(*edit.style()), QLineEdit::TrailingPosition);
    action->setObjectName(QString::fromLatin1(CalendarAction));
    // Stored on the edit itself so that openCalendar can find the action on any QLineEdit, not
    // just a DateEdit.
    edit.setProperty(CalendarAction, QVariant::fromValue<QObject*>(action));
    // The edit is the connection's context, so the captured reference is not used after the edit
    // is gone.
    QObject::connect(action, &QAction::triggered, &edit, [&edit, pick = std::move(pick)] {
        if (edit.isReadOnly())
            return;
        auto* popup = new CalendarPopup(edit, pick);
        popup->popupBelow(edit);
    });
}

void openCalendar(QLineEdit& edit) {
    // Triggering the action takes the same path as a click on the arrow, read-only check included.
    // An edit without a calendar gives null and nothing happens.
    if (auto* action = qobject_cast<QAction*>(edit.property(CalendarAction).value<QObject*>()))
        action->trigger();
}

QSize Label::sizeHint() const {
    return labelHints(*this).first;
}

QSize Label::minimumSizeHint() const {
    return labelHints(*this).second;
}

} // namespace ui
