#include "U_JustificativaOrdemCompraGado.h"

#include "U_OrdemCompraDetalhe.h"
#include "U_OrdemCompraRegistro.h"
#include "U_OrdemCompraRegras.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormRegistry.h"

ui::FormPointer<TF_JustificativaOrdemCompraGado> F_JustificativaOrdemCompraGado;

TF_JustificativaOrdemCompraGado::TF_JustificativaOrdemCompraGado(QWidget* owner, db::Query& ordem,
                                                                 db::DataSource* fonte)
    : TCF_JustificativaOrdemCompraGado(owner, fonte), ordem_(ordem) {
    if (ordem_.state() != db::Query::State::Edit && ordem_.state() != db::Query::State::Insert)
        ordem_.edit();
}

void TF_JustificativaOrdemCompraGado::B_SairClick() {
    DBMemo1->updateRecord();
    TCF_JustificativaOrdemCompraGado::B_SairClick();
    ordem_.post();
    ordem_.applyUpdates();
    ordem_.commitUpdates();
    ordem_.edit();
}

VORTA_FORM(TF_JustificativaOrdemCompraGado) {
    TOrdemCompraRegistro& registro = DetalheNaOrdem(owner, 5002)->Calendario.Registro;
    return new TF_JustificativaOrdemCompraGado(owner, *registro.MainTable, registro.DS_MainTable);
}
