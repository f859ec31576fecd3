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

    // The PIX account type.
    ui::DBButtonGroupBox* ckb_Banrisul_tipo_conta_pix = nullptr;

    // Lays the credit sub-page: clearing house, payee account and PIX panel.
    void montaContaCorrente(db::DataSource* ds);
    ui::Panel* pnlBanrisulPix = nullptr;
    ui::DBButtonGroupBox* rgpBanrisulCamaraCompensacao = nullptr;
    ui::DBButtonGroupBox* ckb_Banrisul_tipo_chave_pix = nullptr;
    ui::DBMemoBase* edt_Banrisul_chave_pix = nullptr;
    ui::DBEdit* edtBanrisulBancoFornecedor = nullptr;
    ui::SpeedButton* btnBanrisulBancoFornecedor = nullptr;
    ui::DBEdit* edtBanrisulAgenciaFornecedor = nullptr;
    ui::DBEdit* edtBanrisulDigitoAgenciaFornecedor = nullptr;
    ui::DBEdit* edtBanrisulContaCorrenteFornecedor = nullptr;
    ui::DBEdit* edtBanrisulDigitoContaCorrenteFornecedor = nullptr;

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
    // The payee's bank data are typed only for the "Dados Bancários" key type.
    void ckb_Banrisul_tipo_chave_pixClick();
    // PIX on the clearing house only for the PIX form of payment.
    void rgpBanrisulCamaraCompensacaoClick();
};
