#pragma once

#include "framework/C_EntryGrid5.h"

namespace db {
class DataSource;
class Query;
} // namespace db

namespace ui {
class CxGrid;
class CxGridTableView;
class DateEdit;
class DBLookupComboBox;
class Label;
class SpeedButton;
} // namespace ui

// The list of a company's origination price tables: the company, the period
// in which their validity starts, and the grid of tables.
class TCF_PrecoOriginacao : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_PrecoOriginacao(QWidget* owner);

    ui::Label* Label1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::Label* Label2;
    ui::DateEdit* cxDateEditInicio;
    ui::Label* Label3;
    ui::DateEdit* cxDateEditFim;
    ui::CxGrid* cxGridCota;
    ui::CxGridTableView* cxGridCotaDBTV;
    ui::SpeedButton* bCopiar;
    db::Query* Q_Empresa;
    db::DataSource* DS_Empresa;
};
