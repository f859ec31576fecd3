#pragma once

#include "platform/db/Decimal.h"

#include <QLineEdit>
#include <concepts>
#include <functional>

// Single-line edit for numbers. Without the focus it paints its value
// formatted (thousands separators, fixed decimals, aligned); with the focus it
// shows the raw text and lets through only what can form a number. Code reads
// and writes Value, never the text: a decimal, every digit typed kept, so
// that an amount is the amount the user sees.
class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TNumEdit")
    Q_CLASSINFO("vclAncestors", "TCustomEdit,TWinControl,TControl")
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };

    using TNotifyEvent = std::function<void(QObject* sender)>;
    // Setting key to 0 swallows the key.
    using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
    // Changing key changes the character typed; a null character cancels it.
    using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

    explicit TNumEdit(QWidget* owner = nullptr);

    // Digits and the first decimal separator of the text; a leading "-"
    // negates. A text equal to the object name (a placeholder) reads 0.
    db::Decimal Value() const noexcept;
    // Rewrites the text in fixed notation with Decimals decimals, a half
    // away from zero (db::roundMoney's rule, to any number of places).
    void setValue(const db::Decimal& value);
    // A float is not taken: it would show its binary neighbour's digits.
    template <std::floating_point F> void setValue(F) = delete;

    int Decimals() const { return decimals_; }
    // 0 to 255; rewrites the text with the new number of decimals.
    void setDecimals(int decimals);
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool showSeparator);
    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment alignment);

    // Inclusive range checked whenever the focus leaves (another control,
    // another window, the focus cleared); both 0 means no range.
    db::Decimal MinValue() const { return minValue_; }
    void setMinValue(const db::Decimal& value) { minValue_ = value; }
    db::Decimal MaxValue() const { return maxValue_; }
    void setMaxValue(const db::Decimal& value) { maxValue_ = value; }

    // What the control shows while it does not have the focus.
    QString formattedText() const;

    // Events run under the exception guard, as every event handler does.
    TNotifyEvent OnOutOfRange; // when assigned, replaces the beep of an out-of-range exit
    TNotifyEvent OnEnter, OnExit, OnChange, OnClick;
    TKeyEvent OnKeyDown, OnKeyUp;
    TKeyPressEvent OnKeyPress;

protected:
    // The refusal signal of the key filter and of an out-of-range exit.
    virtual void beep();

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void filterChar(QChar ch);
    // The clipboard's text in place of the selection, when the result fits.
    void pasteIfItFits();
    void toggleSign();
    bool inRange() const;
    bool fits(const QString& candidate) const;
    QRect textArea() const;

    int decimals_ = 2;
    bool showSeparator_ = true;
    TAlignment alignment_ = taRightJustify;
    db::Decimal minValue_;
    db::Decimal maxValue_;
    // Between entering and leaving as the form's active control; a window
    // coming back to the front does not enter again.
    bool entered_ = false;
    // The click that gave the focus selects the whole text.
    bool selectOnClick_ = false;
};
