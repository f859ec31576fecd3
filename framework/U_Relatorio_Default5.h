#pragma once

#include "RelatorioPadrao.h"

// The run-time report base of the current screens.
class TF_Relatorio_Default5 : public framework::RelatorioPadrao {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject* owner);

    void QuickRepBeforePrint() { PassoLogotipo(); }
    void QRBand2BeforePrint() { PassoLogotipo(); }
};
