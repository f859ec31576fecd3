#pragma once

#include "LoginDialog.h"

// The login re-check before a sensitive step of the purchase orders: a
// refused attempt says so and leaves the dialog open for another try.
class TF_LoginOrdemCompra : public framework::LoginDialog {
    Q_OBJECT
public:
    explicit TF_LoginOrdemCompra(QWidget* owner);

protected:
    void LoginRecusado() override;
};
