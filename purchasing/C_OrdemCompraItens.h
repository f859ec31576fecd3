#pragma once

#include "framework/C_DetailGrid5.h"

namespace db {
class DataSource;
}

namespace ui {
class DBEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class Label;
class SpeedButton;
} // namespace ui

// The item dialog of a purchase order: breed, species, heads, weight, unit
// price, payment form, commission and the justification of a late item, all
// bound to the detail form's item list.
class TCF_OrdemCompraItens : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TCF_OrdemCompraItens(QWidget* owner, db::DataSource* source);

    ui::DBEdit* DBEdit5;
    ui::SpeedButton* b_raca;
    ui::DBText* DBText1;
    ui::DBEdit* DBEdit1;
    ui::SpeedButton* SpeedButton12;
    ui::DBText* DBText2;
    ui::DBEdit* DBEdit2;
    ui::DBEdit* DBEdit3;
    ui::Label* Label7;
    ui::DBEdit* DBEditValorUnitario;
    ui::DBRadioGroup* rdgFormaPagamento;
    ui::Label* lblComissao;
    ui::DBEdit* DBEdit6;
    ui::Label* lblJustificativa;
    ui::DBMemo* mmJustificativa;
};
