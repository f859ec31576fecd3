#pragma once

#include "C_OrdemCompraDetalheInsereTabelaDesconto.h"

#include <cstdint>

class OrdemCompraAtual;

// Adds to the order, in bulk, the company's discount rows matching the
// species, classification, typification and quality filters (0: all).
class TF_OrdemCompraDetalheInsereTabelaDesconto : public TCF_OrdemCompraDetalheInsereTabelaDesconto {
    Q_OBJECT
public:
    TF_OrdemCompraDetalheInsereTabelaDesconto(QWidget* owner, OrdemCompraAtual& detalhe);

    OrdemCompraAtual& Detalhe;
    // The order's company, read at show.
    std::int64_t CodigoEmpresa = 0;

    void nedtEspecieExit();
    void nedtClassificacaoExit();
    void nedtTipificacaoExit();
    void nedtQualidadeExit();
    void btnEspecieClick();
    void btnClassificacaoClick();
    void btnTipificacaoClick();
    void btnQualidadeClick();
    void btnConfirmaClick();

protected:
    void FormShow() override;
};
