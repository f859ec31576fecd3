#pragma once

#include "C_Form5.h"

namespace db {
class DataSource;
class Query;
} // namespace db

namespace ui {
class CxGrid;
class CxGridTableView;
} // namespace ui

// Components of the list of accounting inconsistencies.
class TCF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_ProcessarContabilizacaoInconsistencia(QWidget* owner);

    ui::SpeedButton* B_Imprime;
    db::Query* Q_Inconsistencia;
    db::DataSource* DS_Inconsistencia;
    ui::CxGrid* cxGrid1;
    ui::CxGridTableView* cxGrid1DBTableView1;
};
