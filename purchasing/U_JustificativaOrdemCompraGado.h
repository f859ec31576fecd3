#pragma once

#include "C_JustificativaOrdemCompraGado.h"
#include "platform/ui/FormPointer.h"

class TOrdemCompraRegistro;

// Asked when an order is cancelled: "&Gravar" stores the reason, and only
// the reason, of the order row.
class TF_JustificativaOrdemCompraGado : public TCF_JustificativaOrdemCompraGado {
    Q_OBJECT
public:
    TF_JustificativaOrdemCompraGado(QWidget* owner, TOrdemCompraRegistro& registro);

    void B_SairClick() override;
    // The reason was stored; closed any other way, it was not.
    bool Gravou() const { return gravou_; }

private:
    TOrdemCompraRegistro& registro_;
    bool gravou_ = false;
};

extern ui::FormPointer<TF_JustificativaOrdemCompraGado> F_JustificativaOrdemCompraGado;
