#pragma once

#include "C_OrdemCompraReprogramar.h"

#include <cstdint>

// Moves an order to a new slaughter and shipment date, its payment dates
// with it; under the daily purchase limit the new payment days must have the
// cash, and every old and new day's balance is adjusted.
class TF_OrdemCompraReprogramar : public TCF_OrdemCompraReprogramar {
    Q_OBJECT
public:
    TF_OrdemCompraReprogramar(QWidget* owner, std::int64_t AID);

    void btnReprogramarClick();

private:
    // The refusals before anything is asked; false after showing one.
    bool ValidaReprogramacao();

    std::int64_t FIDOrdemCompraGado;
};
