/*
 * Prepares the dialog afresh at each showing and keeps the user's answer as a flag. FormShow lays
 * out the buttons, clears the last answer and reloads the properties; btnSolicitarClick then sets
 * the flag and closes. The flag has to be read after the form closes and before it is shown again.
 */
#include "U_OrdemCompraDetalhePrioridadeMonitoramento.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormRegistry.h"

#include <algorithm>

ui::FormPointer<TF_OrdemCompraDetalhePrioridadeMonitoramento> F_OrdemCompraDetalhePrioridadeMonitoramento;

TF_OrdemCompraDetalhePrioridadeMonitoramento::TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* owner)
    : TCF_OrdemCompraDetalhePrioridadeMonitoramento(owner) {
    btnSolicitar->onClick = [this] { btnSolicitarClick(); };
    FormCreate();
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::FormCreate() {
    vConfirmaSolicitacao = false;
    vNovaSolicitacao = false;
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::FormShow() {
    TCF_OrdemCompraDetalhePrioridadeMonitoramento::FormShow();
    // "Solicitar" first, "Cancelar" after it, each as wide as its caption.
    btnSolicitar->setGeometry(0, btnSolicitar->y(),
                              std::max(btnSolicitar->width(), btnSolicitar->sizeHint().width()),
                              btnSolicitar->height());
    B_Sair->setGeometry(btnSolicitar->width(), B_Sair->y(),
                        std::max(B_Sair->width(), B_Sair->sizeHint().width()), B_Sair->height());
    // Cleared because the same form object can be shown again; an earlier confirmation would
    // otherwise still count after a cancel.
    vConfirmaSolicitacao = false;
    edtObservacao->clear();
    Q_Propriedade->close();
    Q_Propriedade->open();
    Q_Propriedade->first();
    // Without rows there is no id to read, so the key becomes null. A single property is selected
    // here even though its panel stays hidden.
    cmbPropriedade->setKeyValue(
        Q_Propriedade->isEmpty() ? db::Value() : Q_Propriedade->field(u"id_propriedade_rural").value());
    // One property needs no choice.
    pnlPropriedade->setVisible(Q_Propriedade->recordCount() > 1);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::btnSolicitarClick() {
    vConfirmaSolicitacao = true;
    close();
}

VORTA_FORM(TF_OrdemCompraDetalhePrioridadeMonitoramento) {
    return new TF_OrdemCompraDetalhePrioridadeMonitoramento(owner);
}
