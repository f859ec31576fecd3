/*
 * Re-checks a login through a dialog that is masked out of sight but takes the focus as it shows.
 * Each showing runs FormShow, and a refused attempt ends the dialog as rejected.
 */
#include "U_LoginFaturamento.h"

#include "platform/ui/Controls.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FormRegistry.h"

#include <QRegion>
#include <QShowEvent>

TF_LoginFaturamento::TF_LoginFaturamento(QWidget* owner) : framework::LoginDialog(owner) {
    setObjectName(QStringLiteral("F_LoginFaturamento"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
}

void TF_LoginFaturamento::FormShow() {
    // A strip below the window at its designed size: nothing of it is seen.
    setMask(QRegion(QRect(200, 182, 199, 18)));
    Edit2->setFocus();
    Edit2->selectAll();
}

void TF_LoginFaturamento::LoginRecusado() {
    reject();
}

void TF_LoginFaturamento::showEvent(QShowEvent* event) {
    framework::LoginDialog::showEvent(event);
    // Spontaneous show events come from the window system, as after a restore, and must not reset
    // the focus and selection.
    if (!event->spontaneous())
        ui::guard(this, [this] { FormShow(); });
}

VORTA_FORM(TF_LoginFaturamento) {
    return new TF_LoginFaturamento(owner);
}
