#pragma once

#include "C_OrdemCompraDetalheJustificativa.h"

#include <cstdint>

// Asks the reason of a lot price's unit-value change; OK stores it for the
// price row at once and closes, with no reason it refuses and stays.
class TF_OrdemCompraDetalheJustificativa : public TCF_OrdemCompraDetalheJustificativa {
    Q_OBJECT
public:
    TF_OrdemCompraDetalheJustificativa(QWidget* owner, std::int64_t id_lote_abate_preco);

    void OkClick();

protected:
    void FormShow() override;

private:
    std::int64_t id_lote_abate_preco_;
};

// Shows the dialog modally and releases it: true when a reason was stored.
bool PedeJustificativaPreco(QWidget* owner, std::int64_t id_lote_abate_preco);
