#pragma once

#include "U_Relatorio_Default5.h"

namespace ui {
class CxGridBandedTableView;
class CxGridTableView;
class DBGrid;
} // namespace ui

// A listing of what a grid shows: one bold caption per column over one data
// field per column, built at run time from the grid.
class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject* owner);

    report::Band* ColumnHeaderBand1;
    report::Band* DetailBand1;

    // Every column of the grid, shown or not.
    void CriaRelatorio(ui::DBGrid* Grid);
    // Every column of the view, shown or not.
    void CriaRelatorio(ui::CxGridTableView* cxGridTV);
    // The columns the banded view shows.
    void CriaRelatorio(ui::CxGridBandedTableView* cxGridBDTV);
};
