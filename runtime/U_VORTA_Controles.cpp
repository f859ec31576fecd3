/*
 * Switches trees of widgets between editable, read-only and disabled, and closes the gaps in a
 * tool bar. HabilitaControles and HabilitaEdicaoControles walk a container recursively and pick a
 * treatment by class name; the second hands its edits to DefineSomenteLeitura, which also sets
 * colour and tab stop. Class tests come in two strengths: inheritsAny accepts subclasses, isAny
 * wants the exact name. Nothing is remembered between calls, and a null widget is ignored.
 */
#include "U_VORTA_Controles.h"

#include "platform/ui/ClassIdentity.h"
#include "platform/ui/ControlState.h"

#include <QWidget>
#include <algorithm>
#include <initializer_list>

namespace {

bool inheritsAny(const QWidget* control, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [control](const char* name) { return ui::inheritsClass(control, name); });
}

bool isAny(const QString& className, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [&className](const char* name) { return className == QLatin1String(name); });
}

} // namespace

void HabilitaControles(QWidget* container, bool Habilita) {
    if (!container)
        return;
    for (QWidget* control : ui::childControls(container)) {
        if (ui::isWindowedControl(control) && !ui::childControls(control).isEmpty())
            HabilitaControles(control, Habilita);
        // These two are tested before TCustomEdit because they descend from it in the VCL; the
        // other way round, plain edits would be disabled instead of made read-only.
        if (inheritsAny(control, {"TEdit", "TDBEdit"}))
            ui::setReadOnly(control, !Habilita);
        else if (inheritsAny(control,
                             {"TCustomEdit", "TButton", "TSpeedButton", "TCustomRadioGroup", "TCheckBox",
                              "TDBCheckBox", "TcxRadioGroup", "TcxDBRadioGroup", "TcxDateEdit",
                              "TcxDBDateEdit", "TDBLookupComboBox", "TcxGrid", "TcxDBCheckBox"}))
            control->setEnabled(Habilita);
    }
}

void HabilitaEdicaoControles(QWidget* container, bool Habilita) {
    if (!container)
        return;
    // The branches exclude each other: a control that is walked is not switched itself, unlike in
    // HabilitaControles.
    for (QWidget* control : ui::childControls(container)) {
        // One inner control (the cx editors hold an inner edit) is
        // still a leaf.
        if (ui::isWindowedControl(control) && ui::childControls(control).size() > 1)
            HabilitaEdicaoControles(control, Habilita);
        else if (inheritsAny(control, {"TEdit", "TDBEdit", "TCustomEdit"}))
            DefineSomenteLeitura(control, Habilita);
        else if (inheritsAny(control, {"TButton", "TSpeedButton", "TCustomRadioGroup", "TCheckBox",
                                       "TDBCheckBox", "TcxRadioGroup"}))
            control->setEnabled(Habilita);
        else if (inheritsAny(control, {"TcxDBRadioGroup"}))
            ui::setReadOnly(control, !Habilita);
        else if (inheritsAny(control, {"TcxDateEdit", "TcxDBDateEdit", "TDBLookupComboBox", "TcxDBCalcEdit",
                                       "TDBComboBox"}))
            DefineSomenteLeitura(control, Habilita);
    }
}

void DefineSomenteLeitura(QWidget* control, bool Habilita) {
    if (!control)
        return;
    const QString name = ui::className(control);
    if (isAny(name, {"TEdit", "TDBEdit", "TMemo", "TDBMemo", "TDBLookupComboBox", "TDBDateEdit",
                     "TDBComboBox", "TcxDateEdit", "TcxDBDateEdit", "TcxDBCalcEdit"})) {
        if (Habilita) {
            // The read-only branch does not clear this, so the call also revives a control that
            // was disabled elsewhere.
            control->setEnabled(true);
            ui::setReadOnly(control, false);
            ui::setTabStop(control, true);
            ui::setColor(control, QColor::fromRgb(ui::clWhite));
        } else {
            ui::setReadOnly(control, true);
            ui::setColor(control, QColor::fromRgb(ui::clMenu));
            // A read-only memo can still be reached, to scroll it.
            ui::setTabStop(control, isAny(name, {"TMemo", "TDBMemo"}));
        }
    } else if (name == QLatin1String("TcxDBMemo")) {
        ui::setReadOnly(control, !Habilita);
        ui::setColor(control, QColor::fromRgb(Habilita ? ui::clWhite : ui::clMenu));
    }
}

// 128 has no bit inside the mask and means read-only, while -1 has all seven and means editable.
// The comparison yields a bool, which selects the other overload and keeps this one from calling
// itself.
void DefineSomenteLeitura(QWidget* control, int Habilita) {
    DefineSomenteLeitura(control, (Habilita & 0x7F) != 0);
}

void ReorganizaBarraFerramentas(QWidget* toolBar) {
    if (!toolBar)
        return;
    const QList<QWidget*> controls = ui::childControls(toolBar);
    int left = 0;
    // The index runs over tags, not positions: with controls tagged 0 (30 wide), 1 (hidden) and 2,
    // the last one lands at 30. Of two controls with the same tag, the first in the list is
    // placed.
    for (int i = 0; i < controls.size(); ++i) {
        const auto it =
            std::find_if(controls.begin(), controls.end(), [i](const QWidget* c) { return ui::tag(c) == i; });
        if (it == controls.end() || !ui::isShown(*it))
            continue;
        (*it)->move(left, (*it)->y());
        left += (*it)->width();
    }
}
