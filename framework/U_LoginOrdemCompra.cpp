/*
 * A login dialog that starts with both boxes empty and survives a refusal: LoginRecusado reports
 * it, empties current_user and puts the focus back in Edit2, without closing anything.
 */
#include "U_LoginOrdemCompra.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

TF_LoginOrdemCompra::TF_LoginOrdemCompra(QWidget* owner) : framework::LoginDialog(owner) {
    setObjectName(QStringLiteral("F_LoginOrdemCompra"));
    Edit1->clear();
    Edit2->clear();
}

void TF_LoginOrdemCompra::LoginRecusado() {
    ui::messageDlg(QStringLiteral("Senha e usuário não combinam !"), ui::MsgType::Error, ui::Ok);
    current_user.clear();
    Edit2->setFocus();
}

VORTA_FORM(TF_LoginOrdemCompra) {
    return new TF_LoginOrdemCompra(owner);
}
