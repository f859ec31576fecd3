#pragma once

#include "C_BancoDetalheCheque.h"

// The cheque layout of a bank: each part of the picture opens the dialog
// that places it on the form.
class TF_BancoDetalheCheque : public TCF_BancoDetalheCheque {
    Q_OBJECT
public:
    TF_BancoDetalheCheque(QWidget* owner, db::DataSource* source);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void Button1Click();
    void B_SairClick() override;

private:
    template <class Dialogo> void posicao();
};
