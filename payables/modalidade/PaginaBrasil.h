#pragma once

#include "PaginaBanco.h"

namespace ui {
class DBButtonGroupBox;
} // namespace ui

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

    // The credit sub-page's person type, clearing house and service type.
    ui::DBButtonGroupBox* rgTipoPessoaBB = nullptr;
    ui::DBButtonGroupBox* rgCamaraCompensacaoBB = nullptr;
    ui::DBButtonGroupBox* rgTipoServicoBB = nullptr;
};
