#pragma once

#include "PaginaBanco.h"

// Unibanco's page in the payment-modality dialog: one sub-page per family of forms of payment.
class TPaginaUnibanco : public TPaginaBanco {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
public:
    explicit TPaginaUnibanco(ui::PageControl* paginas);

    ui::PageControl* const pgFormaLancUnb;
    ui::TabSheet* const TabCreditoCCUnb;
    ui::TabSheet* const TabDupBancariaUnb;
    ui::TabSheet* const TabTributoUnb;

    // The GPS payment code and the document type, with their lookups.
    ui::DBEdit* dbeCodReceitaUnb = nullptr;
    ui::SpeedButton* psqCodPagGPSUnb = nullptr;
    ui::DBEdit* dbeTipoDocUnb = nullptr;
    ui::SpeedButton* psqTipoDocUnb = nullptr;

    void liga(ModalidadeAtual& dialogo) override;
    void leitorMudou(bool aceso) override;

    // The page's handlers.
    void edtCodBarUnbExit();
    void dbtTipoCodBarUnbExit();
    void rgTipoLayoutUnbClick();
    void dbFormaLancamentoUnbChange();
    void psqCodPagGPSUnbClick();
    void psqTipoDocUnbClick();
    void dbeCodReceitaUnbKeyDown();
    void dbeTipoDocUnbKeyDown();
    void ComLed5Change(bool aceso);
};
