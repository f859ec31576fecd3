#pragma once

#include "LoginDialog.h"

// The login re-check of the order's "Visualizar Tudo": a window clipped out of
// sight that stays on top with the focus in the password box, so typing the
// password and Enter re-checks the session user; a refused attempt closes it
// without a word.
class TF_LoginFaturamento : public framework::LoginDialog {
    Q_OBJECT
public:
    explicit TF_LoginFaturamento(QWidget* owner);

    void FormShow();

protected:
    void LoginRecusado() override;
    void showEvent(QShowEvent* event) override;
};
