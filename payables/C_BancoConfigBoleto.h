#pragma once

#include "framework/C_DetailGrid5.h"

namespace db {
class DataSource;
}

namespace ui {
class DBEdit;
class DBRadioGroup;
class Label;
class SpeedButton;
} // namespace ui

// One slice of a bank's slip field map, bound to the bank detail's map list.
class TCF_BancoConfigBoleto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TCF_BancoConfigBoleto(QWidget* owner, db::DataSource* source);

    ui::Label* Label1;
    ui::DBEdit* DBEdit1;
    ui::Label* Label2;
    ui::DBEdit* DBEdit2;
    ui::SpeedButton* B_Campo;
    ui::Label* Label3;
    ui::DBEdit* DBEdit3;
    ui::Label* Label4;
    ui::DBEdit* DBEdit4;
    ui::Label* Label5;
    ui::DBEdit* DBEdit5;
    ui::DBRadioGroup* DBRadioGroup1;
};
