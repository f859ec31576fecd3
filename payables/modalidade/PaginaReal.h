#pragma once

#include "PaginaBanco.h"

namespace ui {
class DBButtonGroupBox;
class DBEdit;
} // namespace ui

// Banco Real's page in the payment-modality dialog: one sub-page per family of forms of payment.
class TPaginaReal : public TPaginaBanco {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
public:
    explicit TPaginaReal(ui::PageControl* paginas);

    ui::PageControl* const pgFormaLancReal;
    ui::TabSheet* const TabCreditoCCReal;
    ui::TabSheet* const TabDupBancariaReal;
    ui::TabSheet* const TabTributoReal;
    ui::TabSheet* const TabIpvaReal;

    // The payee's bank of the credit page.
    ui::DBEdit* dbeCodBancoFornReal = nullptr;
    // The credit sub-page's person type.
    ui::DBButtonGroupBox* rgTipoPessoaReal = nullptr;
};
