/*
 * Reads and sets the common state of a widget (tag, visibility, tab stop, colour, read-only)
 * through Qt's own properties, palette and focus policy, so no copy is kept here. Questions of
 * class go to inheritsClass and the vclClass info. childControls builds on them: it first decides
 * whether the control is a leaf, then filters its Qt children accordingly.
 */
#include "ControlState.h"

#include "ClassIdentity.h"

#include <QMetaObject>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

const char* const TagProperty = "tag";
const char* const ReadOnlyProperty = "readOnly";

bool hasIdentity(const QObject* object) {
    // Unlike ownInfo, indexOfClassInfo also finds inherited entries, so a subclass that declares
    // nothing still counts as ours.
    return object->metaObject()->indexOfClassInfo("vclClass") >= 0;
}

// Controls of ours that hold other controls; every other control of ours is
// a leaf whose Qt children are its own parts.
bool isContainer(const QObject* object) {
    for (const char* name : {"TCustomPanel", "TCustomGroupBox", "TToolBar", "TcxCustomButtonGroup",
                             "TScrollingWinControl", "TCustomTabControl", "TTabSheet"})
        if (inheritsClass(object, name))
            return true;
    return false;
}

} // namespace

int tag(const QObject* control) {
    return control ? control->property(TagProperty).toInt() : 0;
}

void setTag(QObject* control, int tag) {
    control->setProperty(TagProperty, tag);
}

bool isShown(const QWidget* control) {
    if (control->isWindow() || !control->parentWidget())
        return !control->isHidden();
    // Looks no further than the direct parent, so a control on a hidden panel still counts as
    // shown.
    return control->isVisibleTo(control->parentWidget());
}

bool tabStop(const QWidget* control) {
    return (control->focusPolicy() & Qt::TabFocus) != 0;
}

void setTabStop(QWidget* control, bool on) {
    // Off clears only the Tab bit: StrongFocus (11) becomes 10 and still takes clicks. NoFocus is
    // left alone, or the control would begin to take the focus on a click.
    const int policy = control->focusPolicy();
    if (on)
        control->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy | Qt::StrongFocus));
    else if (policy != Qt::NoFocus)
        control->setFocusPolicy(static_cast<Qt::FocusPolicy>((policy & ~Qt::TabFocus) | Qt::ClickFocus));
}

QColor color(const QWidget* control) {
    return control->palette().color(QPalette::Base);
}

void setColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, color);
    control->setPalette(palette);
}

bool isReadOnly(const QWidget* control) {
    return control->metaObject()->indexOfProperty(ReadOnlyProperty) >= 0 &&
           control->property(ReadOnlyProperty).toBool();
}

void setReadOnly(QWidget* control, bool readOnly) {
    // setProperty on a missing property would add a dynamic one.
    if (control->metaObject()->indexOfProperty(ReadOnlyProperty) >= 0)
        control->setProperty(ReadOnlyProperty, readOnly);
}

bool isWindowedControl(const QWidget* control) {
    return !inheritsClass(control, "TGraphicControl");
}

QList<QWidget*> childControls(const QWidget* control) {
    // A plain QWidget without a vclClass is no leaf, so its unnamed child widgets are kept too.
    const bool leaf = hasIdentity(control) && !isContainer(control);
    QList<QWidget*> controls;
    for (QObject* child : control->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        if (leaf && !hasIdentity(widget))
            continue;
        controls.append(widget);
    }
    return controls;
}

} // namespace ui
