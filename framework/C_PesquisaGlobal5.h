#pragma once

#include "C_PesquisaBase.h"

// Components of the current generation's lookup.
class TCF_PesquisaGlobal5 : public TF_PesquisaCampos {
    Q_OBJECT
public:
    explicit TCF_PesquisaGlobal5(QWidget* owner)
        : TCF_PesquisaGlobal5(owner, QStringLiteral("F_PesquisaGlobal5")) {}

    ui::SpeedButton* B_Localiza;
    ui::MenuItem* Localizar1;

    // The search button waits for something to search for.
    void Word_SearchChange();

protected:
    // The multi-selection lookup has the same search panel.
    TCF_PesquisaGlobal5(QWidget* owner, const QString& name);
};
