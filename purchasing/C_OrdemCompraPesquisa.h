#pragma once

#include "framework/C_Pesquisa5.h"

class TNumEdit;

namespace db {
class DataSource;
class Query;
} // namespace db

namespace ui {
class CheckBox;
class DateEdit;
class DBLookupComboBox;
class Label;
class PageControl;
class RadioGroup;
class SpeedButton;
class TabSheet;
} // namespace ui

// The purchase-order search: order number, assessor, species and producers,
// a period on one of the order's dates, and the order situations.
class TCF_OrdemCompraPesquisa : public TF_Pesquisa5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraPesquisa(QWidget* owner);

    ui::SpeedButton* SpeedButton1;
    ui::PageControl* PageControl1;

    ui::TabSheet* TabSheet1;
    ui::Label* Label1;
    TNumEdit* NumEdit6;
    ui::Label* Label2;
    TNumEdit* NumEdit4;
    ui::SpeedButton* SpeedButton2;
    ui::Label* Label6;
    ui::Label* Label3;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::Label* Label4;
    TNumEdit* NumEdit5;
    ui::SpeedButton* SpeedButton3;
    ui::Label* Label7;
    ui::Label* Label5;
    TNumEdit* NumEdit1;
    ui::SpeedButton* SpeedButton4;
    ui::Label* Label8;

    ui::TabSheet* TabSheet2;
    ui::Label* Label9;
    ui::DateEdit* DataInicial;
    ui::Label* Label10;
    ui::DateEdit* DataFinal;
    ui::CheckBox* CheckBox7;
    ui::RadioGroup* RadioGroup1;

    ui::TabSheet* TabSheet3;
    // Pendentes, Fechadas, Recebidas, Calculadas, Aprovadas, Canceladas.
    ui::CheckBox* CheckBox1;
    ui::CheckBox* CheckBox2;
    ui::CheckBox* CheckBox3;
    ui::CheckBox* CheckBox4;
    ui::CheckBox* CheckBox5;
    ui::CheckBox* CheckBox6;

    db::Query* Q_EspecieGado;
    db::DataSource* DS_EspecieGado;
    db::Query* Q_Tipo_Entidade;
    db::Query* Q_Entidade;

    // The items of RadioGroup1, in order.
    enum DataPesquisa { dpOrdemCompra, dpAbate, dpFechamento, dpEmissao };

private:
    // Each tab's layout, in the tabs' order.
    void montaDetalhes();
    void montaPeriodo();
    void montaSituacao();
    void criaConsultas();
};
