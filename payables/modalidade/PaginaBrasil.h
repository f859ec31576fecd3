#pragma once

#include "PaginaBanco.h"

// Banco do Brasil's page in the payment-modality dialog: one sub-page per family of forms of payment.
class TPaginaBrasil : public TPaginaBanco {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
public:
    explicit TPaginaBrasil(ui::PageControl* paginas);

    ui::PageControl* const pgFormaLancBB;
    ui::TabSheet* const TabCreditoCCBB;
    ui::TabSheet* const TabDupBancariaBB;
    ui::TabSheet* const TabTributoBB;
};
