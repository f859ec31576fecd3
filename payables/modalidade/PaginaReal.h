#pragma once

#include "PaginaBanco.h"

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

    void liga(ModalidadeAtual& dialogo) override;
    void leitorMudou(bool aceso) override;

    // The page's handlers.
    void TabRealShow();
    void edtCodBarRealExit();
    void dbtTipoCodBarRealExit();
    void rgTipoLayoutRealClick();
    void ckPagFGTSRealPropertiesChange();
    void dbFormaLancamentoRealChange();
    void dbeCodBancoFornRealExit();
    void dbtCodBancoFornRealExit();
    void psqBancoRealClick();
    void ComLed4Change(bool aceso);
};
