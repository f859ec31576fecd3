#pragma once

#include "framework/C_DetailGrid5.h"

class QGroupBox;

namespace db {
class DataSource;
class UpdateSql;
} // namespace db

namespace ui {
class DBEdit;
class Label;
} // namespace ui

// The dead animals of a slaughter lot, confirmed at the lot's close.
class TCF_LoteAbateQuantidadeMortos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_LoteAbateQuantidadeMortos(QWidget* owner);

    db::Query* Q_MainTable;
    db::DataSource* DS_MainTable;
    db::UpdateSql* UPD_MainTable;
    QGroupBox* GroupBox1;
    ui::Label* Label1;
    ui::DBEdit* edtMortosViagem;
    ui::Label* Label2;
    ui::DBEdit* edtMortosSequestro;
    ui::Label* Label3;
    ui::DBEdit* edtTotalMortos;
    ui::Label* Label4;
    ui::DBEdit* edtPesoMortosViagem;
    ui::DBEdit* edtPesoMortosSequestro;
    ui::DBEdit* edtPesoTotalMortos;
};
