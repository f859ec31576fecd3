#include "U_JustificativaOrdemCompraGado.h"

#include "ordem/OrdemCompraAtual.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormRegistry.h"

ui::FormPointer<TF_JustificativaOrdemCompraGado> F_JustificativaOrdemCompraGado;

TF_JustificativaOrdemCompraGado::TF_JustificativaOrdemCompraGado(QWidget* owner, db::Query& ordem,
                                                                 db::DataSource* fonte)
    : TCF_JustificativaOrdemCompraGado(owner, fonte), ordem_(ordem) {
    if (!ordem_.isEditing())
        ordem_.edit();
}

void TF_JustificativaOrdemCompraGado::B_SairClick() {
    DBMemo1->updateRecord();
    // Stored before the dialog goes: a reason that cannot be stored keeps it
    // open, and the order is not cancelled without it.
    ordem_.post();
    ordem_.applyUpdates();
    ordem_.commitUpdates();
    ordem_.edit();
    gravou_ = true;
    TCF_JustificativaOrdemCompraGado::B_SairClick();
}

VORTA_FORM(TF_JustificativaOrdemCompraGado) {
    OrdemCompraAtual& detalhe = OrdemCompraNaOrdem(owner, 5002);
    return new TF_JustificativaOrdemCompraGado(owner, detalhe.ordem(), &detalhe.fonteOrdem());
}
