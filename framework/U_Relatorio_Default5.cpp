/*
 * Sets up the shared report base to print even when empty, running PassoLogotipo before the report
 * and before QRBand2.
 */
#include "U_Relatorio_Default5.h"

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject* owner)
    : RelatorioPadrao(owner, {QStringLiteral(" VORTA - Sistemas Corporativos"), 110}) {
    setObjectName(QStringLiteral("F_Relatorio_Default5"));
    report_.printIfEmpty = true;
    report_.beforePrint = [this](report::Report&) { QuickRepBeforePrint(); };
    QRBand2->beforePrint = [this](report::Band&) { QRBand2BeforePrint(); };
}
