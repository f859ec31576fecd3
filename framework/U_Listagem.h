#pragma once

#include "U_Relatorio_Default.h"

namespace ui {
class DBGrid;
}

// The previous generation's listing of a data grid's shown columns.
class TF_Listagem : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Listagem(QObject* owner);

    report::Band* ColumnHeaderBand1;
    report::Band* DetailBand1;

    void CriaRelatorio(ui::DBGrid* Grid);
};
