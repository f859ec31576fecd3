#pragma once

#include "PaginaBanco.h"

// Safra's page in the payment-modality dialog: one sub-page per family of forms of payment.
class TPaginaSafra : public TPaginaBanco {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
public:
    explicit TPaginaSafra(ui::PageControl* paginas);

    ui::PageControl* const pgcSafraTipoDocumentos;
    ui::TabSheet* const tabSafraContaCorrente;
    ui::TabSheet* const tabSafraTitulo;

    void liga(ModalidadeAtual& dialogo) override;

    // The page's handlers.
    void edtSafraCodBarraTTExit();
    void edtSafraTipoCodBarraTTExit();
    void rgpSafraTipoLayoutClick();
    void cmbSafraModalidadeChange();
};
