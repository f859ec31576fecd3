/*
 * Drives a small modal prompt: the constructor wires the two tool buttons and turns key preview
 * on, and either button ends in finish(), which closes the dialog with the result its caller
 * reads.
 */
#include "C_Filter5.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QKeyEvent>

TFilter5::TFilter5(QWidget* owner)
    : TF_Global_Form5(owner),
      SpeedButton2(addToolButton(QStringLiteral("SpeedButton2"), QStringLiteral("&OK"), {})),
      SpeedButton1(addToolButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"), {})) {
    setObjectName(QStringLiteral("Filter5"));
    setKeyPreview(true);
    SpeedButton2->onClick = [this] { SpeedButton2Click(); };
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
}

void TFilter5::SpeedButton2Click() {
    finish(ui::mrOk);
}

void TFilter5::SpeedButton1Click() {
    finish(ui::mrCancel);
}

void TFilter5::finish(int modalResult) {
    // The focused control finishes its pending edit before the prompt closes.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    done(modalResult);
}

bool TFilter5::FormKeyPress(QKeyEvent& event) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    // With no active control Enter does nothing.
    if (!focusWidget())
        return false;
    // Passing false makes Enter leave a multi-line field too, so no field of the prompt gets a
    // line break from it.
    framework::enterAsTab(this, false);
    return true;
}
