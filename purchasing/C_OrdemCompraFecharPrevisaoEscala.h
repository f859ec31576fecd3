#pragma once

#include "framework/C_Form5.h"

namespace ui {
class DateEdit;
class Label;
class SpeedButton;
} // namespace ui

// The slaughter day whose forecast closes or reopens.
class TCF_OrdemCompraFecharPrevisaoEscala : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraFecharPrevisaoEscala(QWidget* owner);

    ui::SpeedButton* btnFechar;
    ui::Label* Label1;
    ui::DateEdit* edtDataAbate;
};
