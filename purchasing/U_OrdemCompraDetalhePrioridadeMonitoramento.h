#pragma once

#include "C_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "platform/ui/FormPointer.h"

// Asks which property to examine, how urgently and with what note, before a
// monitoring request goes to the service. The order detail form creates it
// once and shows it for each request.
class TF_OrdemCompraDetalhePrioridadeMonitoramento : public TCF_OrdemCompraDetalhePrioridadeMonitoramento {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* owner);

    // The user chose "Solicitar".
    bool vConfirmaSolicitacao = false;
    // The request comes from the monitoring tab's new-request button.
    bool vNovaSolicitacao = false;

    void btnSolicitarClick();

protected:
    void FormShow() override;

private:
    void FormCreate();
};

extern ui::FormPointer<TF_OrdemCompraDetalhePrioridadeMonitoramento>
    F_OrdemCompraDetalhePrioridadeMonitoramento;
