#pragma once

#include "PaginaBanco.h"

class QKeyEvent;

// HSBC's page in the payment-modality dialog: one sub-page per family of forms of payment.
class TPaginaHSBC : public TPaginaBanco {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
public:
    explicit TPaginaHSBC(ui::PageControl* paginas);

    ui::PageControl* const PageControl3;
    ui::TabSheet* const TabSheet1;
    ui::TabSheet* const TabSheet2;

    void liga(ModalidadeAtual& dialogo) override;
    void leitorMudou(bool aceso) override;

    // The page's handlers.
    void edtCodBarHSBCExit();
    void dbtTipoCodBarHSBCExit();
    void rgTipoLayoutHSBCClick();
    void DBEdit11Exit();
    void DBEdit11KeyDown();
    void SpeedButton9Click();
    void DBComboBox2Change();
    bool DBComboBox2KeyDown(QKeyEvent& tecla);
    void ComLed2Change(bool aceso);
};
