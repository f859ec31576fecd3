/*
 * Asks for a password and reports through Autenticou whether one was confirmed; both buttons set
 * the flag before closing, so the caller reads it once the window is gone.
 */
#include "U_AutenticaSenha.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

#include <algorithm>

TF_AutenticaSenha::TF_AutenticaSenha(QWidget* owner) : TCF_AutenticaSenha(owner) {
    B_Confirma->onClick = [this] { B_ConfirmaClick(); };
}

void TF_AutenticaSenha::FormShow() {
    TCF_AutenticaSenha::FormShow();
    // "Confirmar" first, "Cancelar" after it.
    B_Confirma->setGeometry(0, B_Confirma->y(), 70, B_Confirma->height());
    // Its caption was longer than the base's "Sair" it was sized for.
    B_Sair->setGeometry(70, B_Sair->y(), std::max(B_Sair->width(), B_Sair->sizeHint().width()),
                        B_Sair->height());
}

void TF_AutenticaSenha::B_ConfirmaClick() {
    // Blanks alone count as no password, and the window stays open.
    if (edtSenha->text().trimmed().isEmpty()) {
        ui::messageDlg(QStringLiteral("Informe a senha e confirme!"), ui::MsgType::Information, ui::Ok);
        edtSenha->setFocus();
        return;
    }
    Autenticou = true;
    close();
}

void TF_AutenticaSenha::B_SairClick() {
    Autenticou = false;
    close();
}

VORTA_FORM(TF_AutenticaSenha) {
    return new TF_AutenticaSenha(owner);
}
