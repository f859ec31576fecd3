#pragma once

#include "framework/C_EntryGrid5.h"

#include <QStringList>

namespace ui {
class DBGrid;
}

// The purchase-order parameter rows of the companies the user may work in.
class TCF_Parametro : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_Parametro(QWidget* owner);

    ui::DBGrid* DBGrid1;

    // The columns the insert and modify statements write, as in the table.
    static const QStringList& ColunasGravadas();
};
