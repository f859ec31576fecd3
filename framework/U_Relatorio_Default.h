#pragma once

#include "RelatorioPadrao.h"

// The run-time report base of the previous screen generation.
class TF_Relatorio_Default : public framework::RelatorioPadrao {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default(QObject* owner);

    void F_Relatorio_DefaultBeforePrint() { PassoLogotipo(); }
};
