/*
 * Declares a bank tab whose sub-page pointers are fixed at construction, while its PIX controls
 * and event handlers are supplied by later calls.
 */
#pragma once

#include "PaginaBanco.h"

// Sofisa's page in the payment-modality dialog: one sub-page per family of forms of payment.
class TPaginaSofisa : public TPaginaBanco {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
public:
    explicit TPaginaSofisa(ui::PageControl* paginas);

    // These are const, so they can only be set in the constructor's initialiser list, in this
    // order. The first copies the page control the base has made.
    ui::PageControl* const pgcSofisaTipoDocumentos;
    ui::TabSheet* const tabSofisaContaCorrente;
    ui::TabSheet* const tabSofisaTT;
    ui::TabSheet* const tabSofisaContasTributosComCodigoBarras;
    ui::TabSheet* const tabSofisaTributo;
    ui::TabSheet* const tabSofisaPIX;

    // Lays the PIX sub-page.
    void montaPix(db::DataSource* ds);
    // Null until montaPix has run; nothing may follow these pointers before that.
    ui::DBButtonGroupBox* ckb_Sofisa_tipo_chave_pix = nullptr;
    ui::DBMemoBase* edt_Sofisa_chave_pix = nullptr;
    ui::DBMemoBase* edt_sofisa_pix_qrcode = nullptr;

    void liga(ModalidadeAtual& dialogo) override;

    // The page's handlers.
    void edtSofisaCodBarraTTExit();
    void edtSofisaTipoCodBarraTTExit();
    void rgpSofisaTipoLayoutClick();
    void EdtCodBarraSofisaCtaTriComCodigoBarraExit();
    void EdtLinDig1SofisaCtaTriComCodigoBarraExit();
    void RdGTipoLayoutTributosSofisaClick();
    void edtSofisaTributoCodPagamentoExit();
    void edtSofisaTributoCodPagamentoKeyDown();
    void btnSofisaTributoCodPagamentoClick();
    void cmbSofisaModalidadeChange();
};
