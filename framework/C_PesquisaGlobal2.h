#pragma once

#include "C_PesquisaBase.h"

// Components of the middle generation's lookup.
class TCF_PesquisaGlobal2 : public TF_PesquisaCampos {
    Q_OBJECT
public:
    explicit TCF_PesquisaGlobal2(QWidget* owner);

    ui::SpeedButton* B_Pesquisa;
    ui::MenuItem* Pesquisar1;
};
