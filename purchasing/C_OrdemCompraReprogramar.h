#pragma once

#include "framework/C_Form5.h"

namespace ui {
class DateEdit;
class Label;
class SpeedButton;
} // namespace ui

// The new slaughter and shipment dates of an order.
class TCF_OrdemCompraReprogramar : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraReprogramar(QWidget* owner);

    ui::SpeedButton* btnReprogramar;
    ui::Label* Label1;
    ui::DateEdit* edtDataAbate;
    ui::Label* Label2;
    ui::DateEdit* edtDataEmbarque;
};
