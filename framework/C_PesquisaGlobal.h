/*
 * Declares an abstract lookup: pesquisa() is still pure virtual, so a descendant must supply the
 * search before a dialog can be made.
 */
#pragma once

#include "C_PesquisaBase.h"

namespace ui {
class Label;
}

// Components of the previous generation's lookup.
class TCF_PesquisaGlobal : public TF_PesquisaBase {
    Q_OBJECT
public:
    explicit TCF_PesquisaGlobal(QWidget* owner);

    ui::SpeedButton* B_Pesquisa;
    ui::MenuItem* Pesquisar1;
    ui::Label* Label1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    ui::Edit* Word_Search;
};
