#pragma once

#include "C_JustificativaOrdemCompraGado.h"
#include "platform/ui/FormPointer.h"

namespace db {
class Query;
}

// Asked when an order is cancelled: "&Gravar" saves the reason with the
// order row and leaves the row in edit.
class TF_JustificativaOrdemCompraGado : public TCF_JustificativaOrdemCompraGado {
    Q_OBJECT
public:
    TF_JustificativaOrdemCompraGado(QWidget* owner, db::Query& ordem, db::DataSource* fonte);

    void B_SairClick() override;
    // The reason was stored; closed any other way, it was not.
    bool Gravou() const { return gravou_; }

private:
    db::Query& ordem_;
    bool gravou_ = false;
};

extern ui::FormPointer<TF_JustificativaOrdemCompraGado> F_JustificativaOrdemCompraGado;
