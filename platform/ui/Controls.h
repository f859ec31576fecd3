#pragma once

#include "FocusHandling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QToolButton>
#include <functional>

class QButtonGroup;
class QGridLayout;

// The plain controls of the screens. Each declares the class name of the
// original toolkit (ClassIdentity.h) that the screens' rules match on; the
// tag and colour helpers are in ControlState.h.
namespace ui {

// Runs a code edit's F3 handler. The button it clicks runs only while
// enabled: a disabled lookup's shortcut does nothing.
void runSearchKey(QWidget& control, const std::function<void()>& search);

// Single-line edit box. F3 runs onSearch: the search button of a code edit.
class Edit : public FocusControl<QLineEdit> {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TEdit")
    Q_CLASSINFO("vclAncestors", "TCustomEdit,TWinControl,TControl")
public:
    explicit Edit(QWidget* parent = nullptr);
    std::function<void()> onSearch;
    bool claimsKey(const QKeyEvent& event) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Multi-line edit box; Tab leaves it, Enter stays in it.
class Memo : public FocusControl<QPlainTextEdit> {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TMemo")
    Q_CLASSINFO("vclAncestors", "TCustomMemo,TCustomEdit,TWinControl,TControl")
public:
    explicit Memo(QWidget* parent = nullptr);
    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
};

// Push button. As in the original, click() from code runs the click handler
// also while the button is disabled; the user cannot click it then.
// (Named PushButton: ui::Button is the message dialogs' button set.)
class PushButton : public FocusControl<QPushButton> {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TButton")
    Q_CLASSINFO("vclAncestors", "TButtonControl,TWinControl,TControl")
public:
    explicit PushButton(QWidget* parent = nullptr);
    PushButton(const QString& caption, QWidget* parent);
    std::function<void()> onClick;
    void click();
};

// Flat tool bar button: caption with an "&" accelerator, hint, optional
// glyph. It never takes the focus, so clicking it runs no exit handler of
// the focused control. click() from code works also while disabled.
class SpeedButton : public QToolButton {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TSpeedButton")
    Q_CLASSINFO("vclAncestors", "TGraphicControl,TControl")
public:
    explicit SpeedButton(QWidget* parent = nullptr);
    SpeedButton(const QString& caption, const QString& hint, QWidget* parent);
    QString caption() const { return text(); }
    void setCaption(const QString& caption);
    QString hint() const { return toolTip(); }
    void setHint(const QString& hint) { setToolTip(hint); }
    void setGlyph(const QIcon& glyph);
    QSize sizeHint() const override;
    std::function<void()> onClick;
    void click();

private:
    mutable bool measured = false;
};

// Check box. onClick runs whenever the state changes, from the user or from
// code, as in the original.
class CheckBox : public FocusControl<QCheckBox> {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TCheckBox")
    Q_CLASSINFO("vclAncestors", "TCustomCheckBox,TButtonControl,TWinControl,TControl")
public:
    explicit CheckBox(QWidget* parent = nullptr);
    CheckBox(const QString& caption, QWidget* parent);
    std::function<void()> onClick;
};

// One button of a radio group.
class GroupButton : public QRadioButton {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TGroupButton")
    Q_CLASSINFO("vclAncestors", "TRadioButton,TButtonControl,TWinControl,TControl")
public:
    using QRadioButton::QRadioButton;
};

// A framed group of radio buttons, one per item, filled column by column.
// itemIndex is -1 when none is chosen. The exit handler runs when the focus
// leaves the whole group.
class ButtonGroupBox : public QGroupBox, public FocusHandling {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)
public:
    const QStringList& items() const { return items_; }
    void setItems(const QStringList& items);
    int columns() const { return columns_; }
    void setColumns(int columns);
    int itemIndex() const { return current_; }
    // From code; runs the same steps as a choice of the user.
    void setItemIndex(int index);
    // The user cannot change the choice; the group stays enabled.
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    GroupButton* button(int index) const;
    std::function<void()> onClick;

protected:
    explicit ButtonGroupBox(QWidget* parent);
    // The user (or code) chose an item: by default it becomes the choice and
    // onClick runs.
    virtual void chosen(int index);
    // Shows an item as chosen without running anything.
    void showIndex(int index);
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* focusTarget(QWidget& self) override;

private:
    void layoutButtons();

    QStringList items_;
    int columns_ = 1;
    int current_ = -1;
    bool readOnly_ = false;
    QButtonGroup* group_;
    QGridLayout* grid_;
    QList<GroupButton*> buttons_;
};

class RadioGroup : public ButtonGroupBox {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TRadioGroup")
    Q_CLASSINFO("vclAncestors", "TCustomRadioGroup,TCustomGroupBox,TCustomControl,TWinControl,TControl")
public:
    explicit RadioGroup(QWidget* parent = nullptr) : ButtonGroupBox(parent) {}
};

class CxRadioGroup : public ButtonGroupBox {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TcxRadioGroup")
    Q_CLASSINFO(
        "vclAncestors",
        "TcxCustomRadioGroup,TcxCustomButtonGroup,TcxCustomEdit,TcxControl,TCustomControl,TWinControl,"
        "TControl")
public:
    explicit CxRadioGroup(QWidget* parent = nullptr) : ButtonGroupBox(parent) {}
};

// Drop-down list. onChange runs when the user picks another item.
class ComboBox : public FocusControl<QComboBox> {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TComboBox")
    Q_CLASSINFO("vclAncestors", "TCustomComboBox,TCustomCombo,TCustomListControl,TWinControl,TControl")
public:
    explicit ComboBox(QWidget* parent = nullptr);
    QStringList items() const;
    void setItems(const QStringList& items);
    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int index) { setCurrentIndex(index); }
    QString text() const { return currentText(); }
    std::function<void()> onChange;
};

class Label : public QLabel {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TLabel")
    Q_CLASSINFO("vclAncestors", "TCustomLabel,TGraphicControl,TControl")
public:
    explicit Label(QWidget* parent = nullptr) : QLabel(parent) {}
    Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // Measured once for each caption and font (LabelHints.h).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

class Panel : public QFrame {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TPanel")
    Q_CLASSINFO("vclAncestors", "TCustomPanel,TCustomControl,TWinControl,TControl")
public:
    explicit Panel(QWidget* parent = nullptr);
};

// A strip of buttons at fixed positions: each control added goes to the
// right of the last one. Hiding a button leaves its gap until the screen
// lays the bar out again (ReorganizaBarraFerramentas).
class ToolBar : public QFrame {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TToolBar")
    Q_CLASSINFO("vclAncestors", "TToolWindow,TWinControl,TControl")
public:
    explicit ToolBar(QWidget* parent = nullptr);
    // Takes the control (its parent becomes the bar); returns it.
    template <class Control> Control* add(Control* control) {
        addControl(control);
        return control;
    }
    void addControl(QWidget* control);
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int next_ = 0;
};

// Date edit box that may be empty, typed through the date mask; the arrow
// opens a calendar (also Alt+Down).
class DateEdit : public FocusControl<QLineEdit> {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TcxDateEdit")
    Q_CLASSINFO("vclAncestors",
                "TcxCustomDateEdit,TcxCustomPopupEdit,TcxCustomDropDownEdit,TcxCustomMaskEdit,"
                "TcxCustomTextEdit,TcxCustomEdit,TcxControl,TCustomControl,TWinControl,TControl")
public:
    explicit DateEdit(QWidget* parent = nullptr);
    // Invalid when empty or not a date.
    QDate date() const;
    void setDate(const QDate& date);

protected:
    void leaving() override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Adds the calendar button to a date edit box; pick runs with the date the
// user clicks. Alt+Down opens it through openCalendar.
void attachCalendar(QLineEdit& edit, std::function<void(const QDate&)> pick);
void openCalendar(QLineEdit& edit);

} // namespace ui
