#pragma once

#include "PaginaBanco.h"

// HSBC's page in the payment-modality dialog: one sub-page per family of forms of payment.
class TPaginaHSBC : public TPaginaBanco {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
public:
    explicit TPaginaHSBC(ui::PageControl* paginas);

    ui::PageControl* const PageControl3;
    ui::TabSheet* const TabSheet1;
    ui::TabSheet* const TabSheet2;

    // Lays the credit and INSS sub-page and the slip sub-page's bank.
    void monta(db::DataSource* ds);
    ui::DBEdit* DBEdit3 = nullptr;
    ui::DBButtonGroupBox* VuviveDBRadioGroup12 = nullptr;
    ui::DBButtonGroupBox* VuviveDBRadioGroup6 = nullptr;
    ui::DBEdit* DBEdit4 = nullptr;
    ui::DBEdit* DBEdit5 = nullptr;
    ui::DBEdit* DBEdit6 = nullptr;
    ui::SpeedButton* SpeedButton8 = nullptr;
    ui::DBEdit* DBEdit7 = nullptr;
    ui::DBEdit* DBEdit9 = nullptr;
    ui::DBEdit* DBEdit8 = nullptr;
    ui::DBEdit* DBEdit10 = nullptr;
    ui::Label* Label17 = nullptr;
    ui::DBEdit* DBEdit11 = nullptr;
    ui::DBText* DBText4 = nullptr;
    ui::SpeedButton* SpeedButton9 = nullptr;
    ui::DBEdit* DBEdit13 = nullptr;
    ui::SpeedButton* SpeedButton11 = nullptr;

    // The sub-page, captions and fields of the form of payment.
    void mostraForma(const QString& forma);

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
    // The purpose defaults to suppliers once the account type or the payee's document is left.
    void FinalidadeHSBCExit();
};
