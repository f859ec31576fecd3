/*
 * Gives the cancel button its close; nothing is stored or cleared here, so the typed text stays in
 * the memo for the caller.
 */
#include "U_OrdemCompraJustificativaPreco.h"

#include "platform/ui/Controls.h"
#include "platform/ui/FormRegistry.h"

TF_OrdemCompraJustificativaPreco::TF_OrdemCompraJustificativaPreco(QWidget* owner)
    : TCF_OrdemCompraJustificativaPreco(owner) {
    bCancelar->onClick = [this] { bCancelarClick(); };
}

void TF_OrdemCompraJustificativaPreco::bCancelarClick() {
    close();
}

VORTA_FORM(TF_OrdemCompraJustificativaPreco) {
    return new TF_OrdemCompraJustificativaPreco(owner);
}
