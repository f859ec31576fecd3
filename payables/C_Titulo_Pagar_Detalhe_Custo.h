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
    // Made the first time the dialog opens.
    ui::Label* Label1 = nullptr;
    ui::CxDBCalcEdit* DBEdit1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::DBEdit* DBEdit2 = nullptr;
    ui::SpeedButton* b_objeto = nullptr;
    ui::DBText* DBText2 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::DBEdit* DBEdit3 = nullptr;
    ui::SpeedButton* b_empenho = nullptr;
    ui::DBText* DBText3 = nullptr;
    ui::Label* L_Conta_Contabil = nullptr;
    ui::Label* Label4 = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;
    ui::Panel* Panelhistorico = nullptr;
    ui::DBEdit* DBEdit4 = nullptr;
    ui::SpeedButton* btn_historico = nullptr;
    ui::DBText* DBText4 = nullptr;
    ui::Label* L_Distribuido = nullptr;
    ui::Label* L_A_Distribuir = nullptr;
    db::Query* Q_ContaContabil;

private:
    void montaComponentes(db::DataSource* source);
};
