#pragma once

#include "C_AutenticaSenha.h"

// Asks for the password of the buyer's e-mail account before an order is
// mailed. Only checks that one was typed: the mail server proves it.
class TF_AutenticaSenha : public TCF_AutenticaSenha {
    Q_OBJECT
public:
    explicit TF_AutenticaSenha(QWidget* owner);

    // Set by the caller before showing; true after a confirmed password.
    bool Autenticou = false;

    void B_ConfirmaClick();
    void B_SairClick() override;

protected:
    void FormShow() override;
};
