#pragma once

#include "C_BancoNomeProcedureBoleto.h"

// Stores the slip procedure's name in the bank row; the bank detail saves it
// with the bank.
class TF_BancoNomeProcedureBoleto : public TCF_BancoNomeProcedureBoleto {
    Q_OBJECT
public:
    TF_BancoNomeProcedureBoleto(QWidget* owner, db::DataSource* source);

    void B_OkClick();
    void B_CancelClick();

private:
    db::DataSource* source_;
};
