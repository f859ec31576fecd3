#include "U_OrdemCompraJustificativaPreco.h"

#include "platform/ui/Controls.h"

TF_OrdemCompraJustificativaPreco::TF_OrdemCompraJustificativaPreco(QWidget* owner)
    : TCF_OrdemCompraJustificativaPreco(owner) {
    bCancelar->onClick = [this] { bCancelarClick(); };
}

void TF_OrdemCompraJustificativaPreco::bCancelarClick() {
    close();
}
