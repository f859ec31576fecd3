#pragma once

#include "PaginaBanco.h"

class QKeyEvent;

namespace ui {
class DBEdit;
class Panel;
class SpeedButton;
} // namespace ui

// Bradesco's page for its other layouts in the payment-modality dialog: one sub-page per family of forms of
// payment.
class TPaginaBradesco : public TPaginaBanco {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
public:
    explicit TPaginaBradesco(ui::PageControl* paginas);

    ui::PageControl* const PageControl2;
    ui::TabSheet* const TabSheet_cc;
    ui::TabSheet* const TabSheet_doc;
    ui::TabSheet* const TabSheet_terceiro;
    ui::TabSheet* const TabSheet_ChequeOp;
    ui::TabSheet* const TabDDA;

    // Slip tracking (DDA): the slip's bank and the panel of another bank's slip data.
    ui::DBEdit* DBEdit115 = nullptr;
    ui::SpeedButton* SpeedButton4 = nullptr;
    ui::Panel* Panel14 = nullptr;

    void liga(ModalidadeAtual& dialogo) override;
    void leitorMudou(bool aceso) override;

    // The page's handlers.
    void ed_Codigo_BarraExit();
    void dbtTipoCodBarExit();
    void rg_Linha_BarraClick();
    void DBComboBox1Change();
    bool DBComboBox1KeyDown(QKeyEvent& tecla);
    void ComLed1Change(bool aceso);
};
