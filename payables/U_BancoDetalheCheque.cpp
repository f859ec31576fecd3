#include "U_BancoDetalheCheque.h"

#include "U_BancoDetalheChequeValores.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <memory>

TF_BancoDetalheCheque::TF_BancoDetalheCheque(QWidget* owner, db::DataSource* source)
    : TCF_BancoDetalheCheque(owner, source) {
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
    SpeedButton2->onClick = [this] { SpeedButton2Click(); };
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    SpeedButton4->onClick = [this] { SpeedButton4Click(); };
    SpeedButton5->onClick = [this] { SpeedButton5Click(); };
    Button1->onClick = [this] { Button1Click(); };
}

// The dialog's result is not looked at: its spin edits write the row as they
// change.
template <class Dialogo> void TF_BancoDetalheCheque::posicao() {
    const auto dialogo = std::make_unique<Dialogo>(this, DS_Banco);
    ui::execModal(*dialogo);
}

void TF_BancoDetalheCheque::SpeedButton1Click() {
    posicao<TF_BancoDetalheChequeValores>();
}

void TF_BancoDetalheCheque::SpeedButton2Click() {
    posicao<TF_BancoDetalheChequeExtenso1>();
}

void TF_BancoDetalheCheque::SpeedButton3Click() {
    posicao<TF_BancoDetalheChequeExtenso2>();
}

void TF_BancoDetalheCheque::SpeedButton4Click() {
    posicao<TF_BancoDetalheChequeNominal>();
}

void TF_BancoDetalheCheque::SpeedButton5Click() {
    posicao<TF_BancoDetalheChequeData>();
}

void TF_BancoDetalheCheque::Button1Click() {
    posicao<TF_BancoDetalheChequeAno>();
}

// A value still being typed in either edit reaches the bank row before the
// form goes.
void TF_BancoDetalheCheque::B_SairClick() {
    DBEdit2->setFocus();
    DBEdit2->updateRecord();
    DBEdit1->setFocus();
    DBEdit1->updateRecord();
    TCF_BancoDetalheCheque::B_SairClick();
}
