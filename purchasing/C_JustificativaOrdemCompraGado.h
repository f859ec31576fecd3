#pragma once

#include "framework/C_Form5.h"

namespace db {
class DataSource;
}

namespace ui {
class DBMemo;
class Label;
} // namespace ui

// The cancellation reason of an order, typed into the order row itself.
class TCF_JustificativaOrdemCompraGado : public TF_Single_Form5 {
    Q_OBJECT
public:
    TCF_JustificativaOrdemCompraGado(QWidget* owner, db::DataSource* ordem);

    // What to write, above the memo.
    ui::Label* LabelInstrucao;
    ui::DBMemo* DBMemo1;
};
