#pragma once

#include "C_Form5.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
} // namespace db

namespace ui {
class DBComboBox;
class DBCtrlGrid;
class DBEdit;
class DBNavigator;
class Label;
} // namespace ui

// Components of the criteria filter of the browse lists: rows of connector,
// field, operator, value and second value in a control grid.
class TCF_FiltroGlobal2 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TCF_FiltroGlobal2(QWidget* owner);

    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    // The criteria rows; they live only in this query, never in the database.
    db::Query* Q_Criterio;
    db::UpdateSql* Upd_Criterio;
    db::DataSource* DS_Criterio;
    db::Query* QryTeste;
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::Label* Label4;
    ui::DBCtrlGrid* DBCtrlGrid1;
    ui::DBComboBox* DBComboBox3;
    ui::DBComboBox* DBComboBox1;
    ui::DBComboBox* DBComboBox2;
    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit2;
    ui::DBNavigator* DBNavigator1;
};

namespace framework {

// A query of criteria rows (connector, field, operator, value, second value)
// that live only in its cached updates: the update statements are comments,
// so nothing ever reaches the database.
void preparaCriterios(db::Query& criterios, db::UpdateSql& atualizacao);

} // namespace framework
