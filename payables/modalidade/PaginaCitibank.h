#pragma once

#include "PaginaBanco.h"

// Citibank's page in the payment-modality dialog: one sub-page per family of forms of payment.
class TPaginaCitibank : public TPaginaBanco {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
public:
    explicit TPaginaCitibank(ui::PageControl* paginas);

    ui::PageControl* const pgFormaLancCtb;
    ui::TabSheet* const TabCreditoCCCtb;
    ui::TabSheet* const TabDupBancariaCtb;

    // The branch of the credit page.
    ui::DBEdit* dbeFilialCitiBank = nullptr;
    ui::SpeedButton* psqFilialCitiBank = nullptr;
    ui::Label* lblFilialCitiBank = nullptr;

    void liga(ModalidadeAtual& dialogo) override;
    void leitorMudou(bool aceso) override;

    // The page's handlers.
    void edtCodBarCtbExit();
    void dbtTipoCodBarCtbExit();
    void rgTipoLayoutCtbClick();
    void dbFormaLancamentoCtbChange();
    void dbeFilialCitiBankExit();
    void dbeFilialCitiBankKeyDown();
    void psqFilialCitiBankClick();
    void ComLed6Change(bool aceso);
};
