#pragma once

#include "C_TabelaDescontoDetalhe.h"

// Changes the negotiated percent of one of the order's discount rows; the
// save stamps the change. The row's classification, typification and quality
// are shown, not edited: the order's list has no insert.
class TF_TabelaDescontoDetalhe : public TCF_TabelaDescontoDetalhe {
    Q_OBJECT
public:
    explicit TF_TabelaDescontoDetalhe(QWidget* owner);

    // The row's company, taken at show.
    int vCodigoEmpresa = 0;

protected:
    void FormShow() override;
};
