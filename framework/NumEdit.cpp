#include "NumEdit.h"

#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/ui/ExceptionGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>

namespace {

// The regional settings the rest of the framework formats with.
QChar decimalSeparator() {
    return db::formatSettings().decimalSeparator;
}
QChar thousandSeparator() {
    return db::formatSettings().thousandSeparator;
}

constexpr QChar ctrlA = QChar(1), ctrlC = QChar(3), ctrlV = QChar(22), ctrlX = QChar(24),
                backspaceKey = QChar(8);

// QLineEdit keeps this much space between its contents rectangle and the text.
constexpr int horizontalMargin = 2;

qreal naturalWidth(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.naturalTextWidth();
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QString fixedText(const db::Decimal& value, int decimals) {
    const db::Decimal rounded = value.roundHalfAwayFromZero(decimals);
    QString text = rounded.toString();
    // Every place shown, "1,50" rather than "1,5".
    if (rounded.scale() < decimals) {
        if (rounded.scale() == 0)
            text += u'.';
        text += QString(decimals - rounded.scale(), u'0');
    }
    return text.replace(u'.', decimalSeparator());
}

QString groupedText(QString text) {
    const qsizetype first = text.startsWith(u'-') ? 1 : 0;
    const qsizetype separator = text.indexOf(decimalSeparator());
    for (qsizetype i = (separator < 0 ? text.size() : separator) - 3; i > first; i -= 3)
        text.insert(i, thousandSeparator());
    return text;
}

// The character a key types, as the key filter sees it; null for keys that
// only move, edit or navigate, which the ordinary edit handles.
QChar typedChar(const QKeyEvent& event) {
    const int key = event.key();
    if (key == Qt::Key_Backspace)
        return backspaceKey;
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab ||
        key == Qt::Key_Backtab)
        return {};
    if (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return {};
    if (event.modifiers() & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QChar(key - Qt::Key_A + 1);
        return {};
    }
    const QString text = event.text();
    if (text.isEmpty() || !text.front().isPrint())
        return {};
    return text.front();
}

} // namespace

TNumEdit::TNumEdit(QWidget* owner) : QLineEdit(owner) {
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValue(0);
    ui::on(this, &QLineEdit::textChanged, this, [this](const QString&) {
        if (OnChange)
            OnChange(this);
    });
}

db::Decimal TNumEdit::Value() const noexcept {
    const QString text = this->text();
    if (text == objectName())
        return {};
    QString buffer = QStringLiteral("0");
    bool separator = false;
    for (const QChar c : text) {
        if (isDigit(c)) {
            buffer += c;
        } else if (c == decimalSeparator() && !separator) {
            buffer += u'.';
            separator = true;
        }
    }
    db::Decimal value;
    try {
        value = db::Decimal::parse(buffer);
    } catch (const db::ConversionError&) {
        // More digits than a decimal keeps: no number the control can hold.
        return {};
    }
    return text.startsWith(u'-') && !value.isZero() ? -value : value;
}

void TNumEdit::setValue(const db::Decimal& value) {
    setText(fixedText(value, decimals_));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals) {
    const db::Decimal value = Value();
    decimals_ = std::clamp(decimals, 0, 255);
    setValue(value);
}

void TNumEdit::setShowSeparator(bool showSeparator) {
    showSeparator_ = showSeparator;
    update();
}

void TNumEdit::setAlignment(TAlignment alignment) {
    alignment_ = alignment;
    const Qt::Alignment horizontal = alignment == taLeftJustify    ? Qt::AlignLeft
                                     : alignment == taRightJustify ? Qt::AlignRight
                                                                   : Qt::AlignHCenter;
    QLineEdit::setAlignment(horizontal | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::formattedText() const {
    const QString fixed = fixedText(Value(), decimals_);
    return showSeparator_ ? groupedText(fixed) : fixed;
}

void TNumEdit::beep() {
    QApplication::beep();
}

bool TNumEdit::inRange() const {
    if (minValue_.isZero() && maxValue_.isZero())
        return true;
    const db::Decimal value = Value();
    return minValue_ <= value && value <= maxValue_;
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    if (entered_) {
        // The window came back to the front: the user never left the control.
        QLineEdit::focusInEvent(event);
        return;
    }
    entered_ = true;
    selectOnClick_ = event->reason() == Qt::MouseFocusReason;
    setText(fixedText(Value(), decimals_));
    QLineEdit::focusInEvent(event);
    if (OnEnter)
        ui::guard(this, [&] { OnEnter(this); });
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason) {
        // A menu in front: still the form's active control.
        QLineEdit::focusOutEvent(event);
        return;
    }
    // The range holds on every way out: another control, another window, the
    // focus cleared (as the framework finishes edits); only a control being
    // hidden or disabled has to let the focus go.
    const bool otherWindow = reason == Qt::ActiveWindowFocusReason;
    if (QApplication::focusWidget() != this && isVisible() && isEnabled() && !inRange()) {
        // Taken back before another control hears of the focus, so it
        // neither enters nor exits; the form's active control stays this one.
        selectAll();
        setFocus(Qt::NoFocusReason);
        if (otherWindow)
            QLineEdit::focusOutEvent(event);
        if (OnOutOfRange)
            ui::guard(this, [&] { OnOutOfRange(this); });
        else
            beep();
        return;
    }
    if (otherWindow) {
        // Another window in front: still the form's active control.
        QLineEdit::focusOutEvent(event);
        return;
    }
    entered_ = false;
    selectOnClick_ = false;
    QLineEdit::focusOutEvent(event);
    if (OnExit)
        ui::guard(this, [&] { OnExit(this); });
}

void TNumEdit::hideEvent(QHideEvent* event) {
    entered_ = false;
    QLineEdit::hideEvent(event);
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    if (OnKeyDown) {
        int key = event->key();
        if (!ui::guarded(this, [&] { OnKeyDown(this, key, event->modifiers()); }) || key == 0) {
            event->accept();
            return;
        }
    }
    QChar ch = typedChar(*event);
    if (ch.isNull()) {
        // Shift+Insert pastes without typing a character.
        if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
            event->accept();
            pasteIfItFits();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (OnKeyPress && (!ui::guarded(this, [&] { OnKeyPress(this, ch); }) || ch.isNull())) {
        event->accept();
        return;
    }
    if (isReadOnly()) {
        // Copying still works; nothing else changes the text.
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    filterChar(ch);
}

void TNumEdit::filterChar(QChar ch) {
    if (ch == u',' || ch == u'.')
        ch = decimalSeparator();
    // Ctrl+A takes the whole value, so that what is typed next replaces it.
    if (ch == ctrlA) {
        selectAll();
        return;
    }
    const bool clipboard = ch == ctrlC || ch == ctrlV || ch == ctrlX;
    const bool printable = isDigit(ch) || ch == u'-' || ch == decimalSeparator();
    if (!printable && !clipboard && ch != backspaceKey)
        return beep();

    QString text = this->text();
    const bool selected = hasSelectedText();
    const int caret = selected ? selectionStart() : cursorPosition();
    // Nothing goes in front of the sign.
    if (Value().isNegative() && caret == 0 && !selected && ch != u'-')
        return beep();
    if (ch == decimalSeparator() && decimals_ == 0)
        return beep();

    const bool wholeSelected = selectionLength() == text.size();
    if (ch == u'-' && !wholeSelected)
        return toggleSign();

    qsizetype separator = text.indexOf(decimalSeparator());
    if (ch == decimalSeparator()) {
        if (separator >= 0 && !wholeSelected) {
            setCursorPosition(static_cast<int>(separator) + 1);
            return;
        }
        if (separator < 0 && text.size() - caret > decimals_) {
            // Digits beyond the decimals that would follow the new separator go.
            setSelection(caret + decimals_, static_cast<int>(text.size()) - caret - decimals_);
            del();
            setCursorPosition(caret);
            text = this->text();
        }
    }

    // A full decimal part takes no more digits: typing inside it pushes the
    // last one out, typing at its end is refused.
    bool pushOut = false;
    separator = text.indexOf(decimalSeparator());
    if (separator >= 0 && !selected && caret > separator && text.size() - separator - 1 >= decimals_) {
        if (caret < text.size())
            pushOut = true;
        else if (ch != backspaceKey)
            return beep();
    }

    if (printable) {
        // The edit does not scroll: a character that would not fit is refused.
        QString candidate = pushOut ? text.chopped(1) : text;
        candidate.replace(caret, selected ? selectionLength() : 0, ch);
        if (!fits(candidate))
            return beep();
    }
    if (pushOut) {
        setSelection(static_cast<int>(text.size()) - 1, 1);
        del();
        setCursorPosition(caret);
    }

    if (ch == backspaceKey)
        backspace();
    else if (ch == ctrlC)
        copy();
    else if (ch == ctrlV)
        pasteIfItFits();
    else if (ch == ctrlX)
        cut();
    else
        insert(QString(ch));
}

void TNumEdit::pasteIfItFits() {
    // The edit does not scroll: a pasted number is taken whole or not at all,
    // never a number wider than what the user can see.
    QString candidate = text();
    const bool selected = hasSelectedText();
    candidate.replace(selected ? selectionStart() : cursorPosition(), selected ? selectionLength() : 0,
                      QApplication::clipboard()->text());
    if (!fits(candidate))
        return beep();
    paste();
}

void TNumEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard menu's paste, by the caption the line edit gives it.
    const QString colar = QLineEdit::tr("&Paste");
    for (QAction* a : menu->actions()) {
        if (!a->text().startsWith(colar))
            continue;
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        ui::on(a, &QAction::triggered, this, [this] { pasteIfItFits(); });
    }
    menu->popup(event->globalPos());
    event->accept();
}

void TNumEdit::dropEvent(QDropEvent* event) {
    // Whatever place it is dropped at, the text grows by the dropped digits.
    if (event->mimeData()->hasText() && !isReadOnly() && !fits(text() + event->mimeData()->text())) {
        event->ignore();
        return beep();
    }
    QLineEdit::dropEvent(event);
}

void TNumEdit::toggleSign() {
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const db::Decimal value = Value();
    if (value > db::Decimal()) {
        setCursorPosition(0);
        insert(QStringLiteral("-"));
        setCursorPosition(caret + 1);
    } else if (value.isNegative()) {
        setSelection(0, 1);
        del();
        setCursorPosition(std::max(caret - 1, 0));
    }
}

QRect TNumEdit::textArea() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
}

bool TNumEdit::fits(const QString& candidate) const {
    // As the edit box measures it: the text and the caret after it.
    return qRound(naturalWidth(candidate, font())) + 1 <= textArea().width() - 2 * horizontalMargin;
}

void TNumEdit::keyReleaseEvent(QKeyEvent* event) {
    if (OnKeyUp) {
        int key = event->key();
        if (!ui::guarded(this, [&] { OnKeyUp(this, key, event->modifiers()); }) || key == 0) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyReleaseEvent(event);
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (selectOnClick_) {
        selectOnClick_ = false;
        selectAll();
    }
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        ui::guard(this, [&] { OnClick(this); });
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect area = textArea();
    painter.setClipRect(area);
    painter.setPen(palette().text().color());

    // Placed where the edit box puts the same text, so that nothing moves
    // but the digits when the focus comes and goes.
    QTextLayout layout(formattedText(), font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const int lineLeft = area.x() + horizontalMargin, lineWidth = area.width() - 2 * horizontalMargin;
    const int used = qRound(line.naturalTextWidth()) + 1;
    int left = lineLeft;
    const Qt::Alignment visual = QStyle::visualAlignment(layoutDirection(), QLineEdit::alignment());
    switch (visual & ~(Qt::AlignAbsolute | Qt::AlignVertical_Mask)) {
    case Qt::AlignRight:
        left = lineLeft + lineWidth - used - 1;
        break;
    case Qt::AlignHCenter:
        left = lineLeft - (used - lineWidth) / 2;
        break;
    default:
        break;
    }
    const int top = area.y() + (area.height() - fontMetrics().height() + 1) / 2;
    layout.draw(&painter, QPointF(left, top));
}
