#pragma once

#include "framework/C_Form5.h"

namespace ui {
class Label;
class Memo;
class SpeedButton;
} // namespace ui

// The reason of a negotiation above the origination price table.
class TCF_OrdemCompraJustificativaPreco : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraJustificativaPreco(QWidget* owner);

    ui::SpeedButton* bCancelar;
    // What to write, above the memo.
    ui::Label* LabelInstrucao;
    ui::Memo* MemoJustificativa;
};
