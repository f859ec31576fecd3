#pragma once

#include "framework/C_EntryGrid5.h"

namespace ui {
class DBGrid;
}

// The bank register's list: every bank with its default account.
class TCF_Banco : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_Banco(QWidget* owner);

    ui::DBGrid* DBGrid1;
};
