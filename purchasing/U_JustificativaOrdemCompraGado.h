#pragma once

#include "C_JustificativaOrdemCompraGado.h"
#include "platform/ui/FormPointer.h"

namespace db {
class Query;
}

// Asked when an order is cancelled: "&Gravar" saves the reason with the
// order row (its save validation runs) and leaves the row in edit.
class TF_JustificativaOrdemCompraGado : public TCF_JustificativaOrdemCompraGado {
    Q_OBJECT
public:
    TF_JustificativaOrdemCompraGado(QWidget* owner, db::Query& ordem, db::DataSource* fonte);

    void B_SairClick() override;

private:
    db::Query& ordem_;
};

extern ui::FormPointer<TF_JustificativaOrdemCompraGado> F_JustificativaOrdemCompraGado;
