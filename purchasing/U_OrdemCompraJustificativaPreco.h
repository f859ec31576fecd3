#pragma once

#include "C_OrdemCompraJustificativaPreco.h"

// Both buttons only close; the caller reads the memo afterwards.
class TF_OrdemCompraJustificativaPreco : public TCF_OrdemCompraJustificativaPreco {
    Q_OBJECT
public:
    explicit TF_OrdemCompraJustificativaPreco(QWidget* owner);

    void bCancelarClick();
};
