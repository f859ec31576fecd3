#pragma once

#include "PaginaBanco.h"

// Banrisul's page in the payment-modality dialog: one sub-page per family of forms of payment.
class TPaginaBanrisul : public TPaginaBanco {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
public:
    explicit TPaginaBanrisul(ui::PageControl* paginas);

    ui::PageControl* const pgcBanrisulTipoDocumentos;
    ui::TabSheet* const tabBanrisulContaCorrente;
    ui::TabSheet* const tabBanrisulTT;
    ui::TabSheet* const tabBanrisulContasTributosComCodigoBarras;
    ui::TabSheet* const tabBanrisulTributo;
};
