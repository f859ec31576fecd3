/*
 * Declares a page whose sub-pages exist from construction, while its PIX controls arrive later
 * through montaPix and its events through liga.
 */
#pragma once

#include "PaginaBanco.h"

// Bradesco's page for the "CNAB 240" layout in the payment-modality dialog: one sub-page per family of forms
// of payment.
class TPaginaBradescoCNAB240 : public TPaginaBanco {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
public:
    explicit TPaginaBradescoCNAB240(ui::PageControl* paginas);

    // Constant pointers, set once in the constructor and never null-initialised like the fields
    // below; their order here is also the order of creation.
    ui::PageControl* const pgFormaLancBradesco;
    ui::TabSheet* const TabCreditoCCBradesco;
    ui::TabSheet* const TabDupBancariaBradesco;
    ui::TabSheet* const TabTributoBradesco;
    ui::TabSheet* const TabIpvaBradeco;
    ui::TabSheet* const TabContasTributosComCodigoBarras;
    ui::TabSheet* const TabPix;

    // Lays the PIX sub-page.
    void montaPix(db::DataSource* ds);
    // Null until montaPix has run. The key type and key are read by DBM_chave_pixExit, so that
    // handler must not be called earlier.
    ui::DBButtonGroupBox* cxDBRG_tipo_chave_pix = nullptr;
    ui::DBMemoBase* DBM_chave_pix = nullptr;
    ui::DBMemoBase* DBM_pix_qrcode = nullptr;

    // Call it after montaPix: it sets the exit event of DBM_chave_pix.
    void liga(ModalidadeAtual& dialogo) override;

    // The page's handlers.
    void edtCodBarBradescoExit();
    void dbtTipoCodBarBradescoExit();
    void rgTipoLayoutBradescoClick();
    void edtCodBarraBradescoCtaTriComCodigoBarraExit();
    void edtLinDig1BradescoCtaTriComCodigoBarraExit();
    void rgTipoLayoutBradescoCtaTriComCodigoBarraClick();
    void dbtCodigoPagamentoBradescoExit();
    void dbtCodigoPagamentoBradescoKeyDown();
    void psqCodigoPagamentoBradescoClick();
    void DBCBFormaLancamentoBradescoChange();
    void DBM_chave_pixExit();
};
