#pragma once

#include "framework/C_Consult_Form5.h"

namespace db {
class DataSource;
class Query;
} // namespace db

namespace ui {
class CxGrid;
class CxGridBandedTableView;
class DateEdit;
} // namespace ui

// The cash a company may still commit on the next business days: one row per
// day, with the forecast, the bought, invoiced and total amounts to pay and
// the cash left, summed in the footer.
class TCF_DisponibilidadeCaixaDetalhe : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TCF_DisponibilidadeCaixaDetalhe(QWidget* owner);

    ui::DateEdit* cxDatalInicioVigencia;
    ui::CxGrid* cxGrid1;
    ui::CxGridBandedTableView* cxGrid1DBBandedTableView1;
    db::Query* Q_AlcadaCompraDiaria;
    db::DataSource* DS_AlcadaCompraDiaria;
};
