#include "U_JustificativaOrdemCompraGado.h"

#include "U_OrdemCompraDetalhe.h"
#include "U_OrdemCompraRegistro.h"
#include "U_OrdemCompraRegras.h"
#include "ordem/AbreDetalhe.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormRegistry.h"

ui::FormPointer<TF_JustificativaOrdemCompraGado> F_JustificativaOrdemCompraGado;

TF_JustificativaOrdemCompraGado::TF_JustificativaOrdemCompraGado(QWidget* owner,
                                                                 TOrdemCompraRegistro& registro)
    : TCF_JustificativaOrdemCompraGado(owner, registro.DS_MainTable), registro_(registro) {
    if (!registro_.MainTable->isEditing())
        registro_.MainTable->edit();
}

void TF_JustificativaOrdemCompraGado::B_SairClick() {
    DBMemo1->updateRecord();
    // Stored before the dialog goes: a reason that cannot be stored keeps it
    // open, and the order is not cancelled without it. Nothing else of the
    // row goes with it: what the save rules have not passed stays unsaved.
    registro_.GravaCampos({{QStringLiteral("JUSTIFICATIVA_CANCELAMENTO"),
                            registro_.MainTable->field(u"JUSTIFICATIVA_CANCELAMENTO").value()}});
    if (!registro_.MainTable->isEditing())
        registro_.MainTable->edit();
    gravou_ = true;
    TCF_JustificativaOrdemCompraGado::B_SairClick();
}

VORTA_FORM(TF_JustificativaOrdemCompraGado) {
    return new TF_JustificativaOrdemCompraGado(owner, DetalheNaOrdem(owner, 5002)->Calendario.Registro);
}
