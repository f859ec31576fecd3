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

    // The credit sub-page's person type, clearing house and service type.
    ui::DBButtonGroupBox* rgTipoPessoaBB = nullptr;
    ui::DBButtonGroupBox* rgCamaraCompensacaoBB = nullptr;
    ui::DBButtonGroupBox* rgTipoServicoBB = nullptr;

    void liga(ModalidadeAtual& dialogo) override;
    void leitorMudou(bool aceso) override;

    // The page's handlers.
    void TabBrasilShow();
    void TabCreditoCCBBShow();
    void edtCodBarBBExit();
    void dbtTipoCodBarBBExit();
    void rgTipoLayoutBBClick();
    void cxDBCheckBox1PropertiesChange();
    void dbFormaLancamentoChange();
    bool dbFormaLancamentoKeyDown(QKeyEvent& tecla);
    void ComLed3Change(bool aceso);
};
