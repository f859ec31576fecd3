#pragma once

#include "framework/C_DetailGrid2.h"

class QGroupBox;

namespace db {
class DataSource;
class Query;
} // namespace db
namespace ui {
class CxDBCalcEdit;
class DBEdit;
class DBMemo;
class DBText;
class Label;
class Panel;
class SpeedButton;
} // namespace ui

// One destination of a payable title's cost distribution as designed: the
// amount, the cost object and commitment (or ledger account), a note and the
// accounting history. It edits the title detail's cost list in place.
class TCF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // source: the detail's cost list.
    TCF_Titulo_Pagar_Detalhe_Custo(QWidget* owner, db::DataSource* source);

    db::DataSource* DS_Custo;
    ui::Label* Label1;
    ui::CxDBCalcEdit* DBEdit1;
    QGroupBox* GroupBox1;
    ui::Label* Label2;
    ui::DBEdit* DBEdit2;
    ui::SpeedButton* b_objeto;
    ui::DBText* DBText2;
    ui::Label* Label3;
    ui::DBEdit* DBEdit3;
    ui::SpeedButton* b_empenho;
    ui::DBText* DBText3;
    ui::Label* L_Conta_Contabil;
    ui::Label* Label4;
    ui::DBMemo* DBMemo1;
    ui::Panel* Panelhistorico;
    ui::DBEdit* DBEdit4;
    ui::SpeedButton* btn_historico;
    ui::DBText* DBText4;
    ui::Label* L_Distribuido;
    ui::Label* L_A_Distribuir;
    db::Query* Q_ContaContabil;
};
