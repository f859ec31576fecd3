#pragma once

#include "PaginaBanco.h"

namespace ui {
class DBButtonGroupBox;
} // namespace ui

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

    // The PIX account type.
    ui::DBButtonGroupBox* ckb_Banrisul_tipo_conta_pix = nullptr;

    void liga(ModalidadeAtual& dialogo) override;

    // The page's handlers.
    void edtBanrisulCodBarraTTExit();
    void edtBanrisulTipoCodBarraTTExit();
    void rgpBanrisulTipoLayoutClick();
    void EdtCodBarraBanrisulCtaTriComCodigoBarraExit();
    void EdtLinDig1BanrisulCtaTriComCodigoBarraExit();
    void RdGTipoLayoutTributosBanrisulClick();
    void edtBanrisulTributoCodPagamentoExit();
    void edtBanrisulTributoCodPagamentoKeyDown();
    void btnBanrisulTributoCodPagamentoClick();
    void cmbBanrisulModalidadeChange();
};
