#pragma once

#include "PaginaBanco.h"

// Itaú's page in the payment-modality dialog: one sub-page per family of forms of payment.
class TPaginaItau : public TPaginaBanco {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
public:
    explicit TPaginaItau(ui::PageControl* paginas);

    ui::PageControl* const pgFormaLancItau;
    ui::TabSheet* const TabCreditoCCItau;
    ui::TabSheet* const TabDupBancariaItau;
    ui::TabSheet* const TabTributoItau;
    ui::TabSheet* const TabIpvaItau;
    ui::TabSheet* const tbPIX;

    // Lays the PIX sub-page.
    void montaPix(db::DataSource* ds);
    ui::DBButtonGroupBox* cxTipoChave = nullptr;
    ui::DBMemoBase* memoChave = nullptr;
    ui::DBMemoBase* memoQRCode = nullptr;
    ui::DBButtonGroupBox* rgTipoConta = nullptr;
    ui::DBButtonGroupBox* cxDBRG_itau_pix = nullptr;
    // The slip page's payer panel.
    ui::Panel* pnlPagadorItau = nullptr;

    void liga(ModalidadeAtual& dialogo) override;
    void leitorMudou(bool aceso) override;

    // The page's handlers.
    void edtCodBarItauExit();
    void dbtTipoCodBarItauExit();
    void rgTipoLayoutItauClick();
    void dbtCodigoPagamentoItauExit();
    void dbtCodigoPagamentoItauKeyDown();
    void psqCodigoPagamentoItauClick();
    void dbFormaLancamentoItauChange();
    void ComLed7Change(bool aceso);
};
