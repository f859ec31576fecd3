#pragma once

#include "PaginaBanco.h"

// HSBC's page in the payment-modality dialog: one sub-page per family of forms of payment.
class TPaginaHSBC : public TPaginaBanco {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
public:
    explicit TPaginaHSBC(ui::PageControl* paginas);

    ui::PageControl* const PageControl3;
    ui::TabSheet* const TabSheet1;
    ui::TabSheet* const TabSheet2;
};
