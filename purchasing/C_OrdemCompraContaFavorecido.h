#pragma once

#include "framework/C_Form5.h"

class QGroupBox;

namespace db {
class DataSource;
class Query;
} // namespace db

namespace ui {
class DBEdit;
class DBRadioGroup;
class DBText;
class Label;
class SpeedButton;
} // namespace ui

// "Contas Bancárias do Favorecido": the payee account of one line of the
// order's payee accounts, edited in the detail form's current line, in upper case.
class TCF_OrdemCompraContaFavorecido : public TF_Global_Form5 {
    Q_OBJECT
public:
    TCF_OrdemCompraContaFavorecido(QWidget* owner, db::DataSource* source);

    ui::SpeedButton* B_Grava;
    ui::SpeedButton* B_Sair;
    QGroupBox* GroupBox1;
    ui::DBEdit* DBEdit1; // Nome
    ui::DBEdit* DBEdit3; // Banco
    ui::SpeedButton* SpeedButton12;
    ui::DBText* DBText1;
    ui::DBEdit* DBEdit4; // Agência
    ui::DBEdit* DBEdit5; // Dígito
    ui::DBEdit* DBEdit6; // Conta
    ui::DBEdit* DBEdit7; // Dígito
    ui::DBRadioGroup* rdgTipoConta;
    ui::DBRadioGroup* rdgTipoFavorecido;
    ui::Label* lblCnpjCpf;
    ui::DBEdit* DBEdit8; // CNPJ/CPF
    ui::SpeedButton* SpeedButton3;
    db::Query* Q_Fornecedor;
    db::Query* Q_Aux;
};
