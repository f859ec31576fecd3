#pragma once

#include "C_Form5.h"

namespace ui {
class CheckBox;
class Edit;
class Label;
} // namespace ui

// Components of the e-mail password prompt.
class TCF_AutenticaSenha : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_AutenticaSenha(QWidget* owner);

    ui::Label* lblEmail;
    ui::Edit* edtEmail;
    ui::Label* Label2;
    ui::Edit* edtSenha;
    ui::CheckBox* cbGravaSenha;
    ui::SpeedButton* B_Confirma;
};
