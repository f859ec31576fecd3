/*
 * Declares Santander's page, which keeps fixed pointers to its sub-pages and overrides the two
 * hooks through which the dialog is attached and reader changes arrive.
 */
#pragma once

#include "PaginaBanco.h"

// Santander's page in the payment-modality dialog: one sub-page per family of forms of payment.
class TPaginaSantander : public TPaginaBanco {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
public:
    explicit TPaginaSantander(ui::PageControl* paginas);

    // These pointers are const and set in the constructor. They are initialised in this order, so
    // moving a declaration changes the order in which the sub-pages are created.
    ui::PageControl* const pgFormaLancSantander;
    ui::TabSheet* const TabCreditoCCSantander;
    ui::TabSheet* const TabDupBancariaSantander;
    ui::TabSheet* const TabTributoSantander;
    ui::TabSheet* const TabIpvaSantander;
    ui::TabSheet* const TabContasTributosComCodigoBarrasSantander;

    void liga(ModalidadeAtual& dialogo) override;
    void leitorMudou(bool aceso) override;

    // The page's handlers.
    void edtCodBarSantanderExit();
    void dbtTipoCodBarSantanderExit();
    void rgTipoLayoutSantanderClick();
    void edtCodBarraSantanderCtaTriComCodigoBarraExit();
    void edtLinDig1SantanderCtaTriComCodigoBarraExit();
    void rgTipoLayoutSantanderCtaTriComCodigoBarraClick();
    void dbFormaLancamentoSantanderChange();
    void ComLed8Change(bool aceso);
};
