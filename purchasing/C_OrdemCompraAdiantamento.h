#pragma once

#include "framework/C_DetailGrid5.h"

#include <memory>

class QGroupBox;

namespace db {
class DataSource;
class Query;
} // namespace db
namespace report {
class Report;
}
namespace ui {
class CheckBox;
class CxDBDateEdit;
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DBText;
class Label;
} // namespace ui

// The advance of a purchase order: date, amount, kind, title kind, the
// commitment, the paying company and the payee's bank account.
class TCF_OrdemCompraAdiantamento : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TCF_OrdemCompraAdiantamento(QWidget* owner, db::DataSource* source);
    ~TCF_OrdemCompraAdiantamento() override;

    ui::SpeedButton* B_Imprimir;
    ui::CxDBDateEdit* cxDBDateEdit1;
    ui::DBEdit* DBEdit1;                     // Valor
    ui::DBComboBox* DBComboBox1;             // Tipo
    ui::DBLookupComboBox* DBLookupComboBox1; // Espécie do Título
    ui::DBCheckBox* DBCheckBox1;             // Deduzir do Acerto Final
    ui::Label* lblEmpenho;
    ui::DBEdit* DBEdit2; // Empenho
    ui::SpeedButton* SpeedButton1;
    ui::DBText* DBText1;
    ui::DBEdit* DBEdit9; // Local
    ui::SpeedButton* SpeedButton2;
    ui::DBText* DBText2;
    QGroupBox* GroupBox1;
    ui::DBEdit* DBEdit3; // Nome
    ui::DBEdit* DBEdit4; // Banco
    ui::SpeedButton* SpeedButton12;
    ui::DBText* DBText3;
    ui::DBEdit* DBEdit5; // Agência
    ui::DBEdit* DBEdit6; // Dígito
    ui::DBEdit* DBEdit7; // Conta
    ui::DBEdit* DBEdit8; // Dígito
    ui::DBRadioGroup* rdgTipoConta;
    ui::DBRadioGroup* rdgTipoFavorecido;
    ui::Label* lblCnpjCpf;
    ui::DBEdit* DBEdit10; // CNPJ/CPF
    ui::SpeedButton* SpeedButton3;
    ui::CheckBox* chkAtualizaFornecedor;

    db::Query* Q_Especie_Titulo;
    db::DataSource* DS_Especie_Titulo;
    db::Query* Q_AdiantamentoICMS;
    db::Query* Q_Fornecedor;
    db::Query* Q_Aux;
    std::unique_ptr<report::Report> ppReport1;
};
