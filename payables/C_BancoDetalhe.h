#pragma once

#include "framework/C_DetailGrid5.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
} // namespace db

namespace ui {
class DBEdit;
class DBGrid;
class DBText;
class Label;
class PageControl;
class PushButton;
class SpeedButton;
class TabSheet;
} // namespace ui

// One bank of the register: its header bound to the register's current row,
// the electronic payment tab and the cheque and slip models.
class TCF_BancoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // source: the register's data source, whose row every control edits.
    TCF_BancoDetalhe(QWidget* owner, db::DataSource* source);

    db::DataSource* DS_Banco;
    ui::Label* Label1;
    ui::DBEdit* DBEdit1;
    ui::Label* Label2;
    ui::DBEdit* DBEdit2;
    ui::Label* Label3;
    ui::DBEdit* DBEdit3;
    ui::Label* Label4;
    ui::DBEdit* DBEdit4;
    ui::SpeedButton* b_conta;
    ui::DBText* DBText3;
    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet1;
    ui::TabSheet* TabSheet2;
    ui::PushButton* B_Cheque;
    ui::PushButton* B_Boleto;

    // The bank's slip field map, on the electronic payment tab.
    db::Query* Q_Config_Boleto;
    db::UpdateSql* Upd_Config_Boleto;
    db::DataSource* DS_Config_Boleto;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* SpeedButton6;
};
