#pragma once

#include "PaginaBanco.h"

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

    // Lays the amount, the form of payment and the credit, DOC/TED, payment
    // order, third-party slip and DDA sub-pages; titulo: the title browser's
    // source, which the second purpose selector edits.
    void monta(db::DataSource* ds, db::DataSource* titulo);
    ui::DBEdit* DBEdit1 = nullptr;
    ui::DBComboBox* DBComboBox1 = nullptr;
    ui::DBEdit* Edit1 = nullptr;
    ui::Label* Label45 = nullptr;
    ui::DBButtonGroupBox* VuviveRadioGroup5 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::DBEdit* VuviveDBDateTimeEdit1 = nullptr;
    ui::DBButtonGroupBox* VuviveRadioGroup2 = nullptr;
    ui::DBButtonGroupBox* VuviveRadioGroup3 = nullptr;
    ui::DBButtonGroupBox* VuviveRadioGroup4 = nullptr;
    ui::DBButtonGroupBox* VuviveDBRadioGroup1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::DBEdit* VuviveDBDateTimeEdit4 = nullptr;
    ui::DBEdit* DBEdit19 = nullptr;
    ui::SpeedButton* SpeedButton2 = nullptr;
    ui::DBEdit* DBEdit26 = nullptr;
    ui::SpeedButton* SpeedButton3 = nullptr;
    ui::DBEdit* DBEdit32 = nullptr;
    ui::DBEdit* edBanco = nullptr;
    ui::SpeedButton* SpeedButton5 = nullptr;
    ui::DBButtonGroupBox* cxDBRadioGroup10 = nullptr;
    ui::DBButtonGroupBox* cxDBRadioGroup18 = nullptr;

    // The sub-page, captions and fields of the form of payment.
    void mostraForma(const QString& forma);

    void liga(ModalidadeAtual& dialogo) override;
    void leitorMudou(bool aceso) override;

    // The page's handlers.
    void ed_Codigo_BarraExit();
    void dbtTipoCodBarExit();
    void rg_Linha_BarraClick();
    void DBComboBox1Change();
    bool DBComboBox1KeyDown(QKeyEvent& tecla);
    void ComLed1Change(bool aceso);
    void VuviveRadioGroup2Click();
    void VuviveRadioGroup2Exit();
    void VuviveRadioGroup3Exit();
    void VuviveDBDateTimeEdit4Exit();
    void cxDBRadioGroup10Exit();
    // The payee bank's name.
    void DBEdit19Exit();
    // The tracked slip's bank: its name, and another bank's slip data.
    void DBEdit115Exit();
};
