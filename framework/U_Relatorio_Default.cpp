/*
 * Sets up the shared report base so that an empty report is not printed and PassoLogotipo runs
 * beforehand.
 */
#include "U_Relatorio_Default.h"

TF_Relatorio_Default::TF_Relatorio_Default(QObject* owner)
    : RelatorioPadrao(owner, {QStringLiteral("VORTA - Sistemas Corporativos"), 120}) {
    setObjectName(QStringLiteral("F_Relatorio_Default"));
    report_.printIfEmpty = false;
    report_.beforePrint = [this](report::Report&) { F_Relatorio_DefaultBeforePrint(); };
}
