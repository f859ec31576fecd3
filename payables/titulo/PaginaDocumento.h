#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QObject>
#include <functional>

class QGroupBox;
class TituloAtual;
class QWidget;

namespace db {
class DataSource;
class Query;
class Value;
} // namespace db

namespace ui {
class CxDBCalcEdit;
class CxDBDateEdit;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBText;
class Label;
class PageControl;
class Panel;
class SpeedButton;
class TabSheet;
} // namespace ui

// The title detail's "Documento" page: dates, value and currency, fine,
// interest and discounts, the carrying bank, the exchange closing, who made
// and approved the title and its notes. Leaving an amount keeps the amounts
// consistent and works the net and updated values out again.
class TPaginaDocumento : public QObject {
    Q_OBJECT
public:
    TPaginaDocumento(QWidget* aba, TituloAtual& atual, db::DataSource* fonte);

    ui::Label* Label6;
    ui::DBDateEdit* DBDateEdit1;
    ui::DBDateEdit* DBDateEdit2;
    ui::DBDateEdit* DBDateEdit3;
    ui::CxDBCalcEdit* DBEdit7;
    ui::DBEdit* DBEdit4;
    ui::SpeedButton* b_indice;
    ui::DBText* DBText_Indice;
    ui::Label* Label45;
    ui::DBText* DBText28;
    ui::CxDBCalcEdit* dbMultaPerc;
    ui::CxDBCalcEdit* DBEdit8;
    ui::CxDBCalcEdit* dbMoraPerc;
    ui::CxDBCalcEdit* DBEdit9;
    ui::CxDBCalcEdit* DBEdit12;
    ui::CxDBCalcEdit* VuviveDBCalcEdit4;
    ui::DBComboBox* DBComboBox1;
    ui::DBDateEdit* DBDateEdit4;
    ui::CxDBCalcEdit* DBEdit16;
    ui::CxDBCalcEdit* DBEdit14;
    ui::DBText* DBText26;
    ui::CxDBCalcEdit* dbEdtTaxaBoleto;
    ui::DBEdit* DBEdit11;
    ui::DBText* DBText7;
    ui::DBEdit* DBEdit10;
    ui::SpeedButton* b_Banco;
    ui::DBText* DBText_Banco;
    ui::Panel* pnlFechamentoCambio;
    ui::CxDBDateEdit* cxDBDateEdit1;
    ui::CxDBCalcEdit* DBEdit3;
    QGroupBox* gbUsuarios;
    ui::PageControl* pgcObservacao;
    ui::TabSheet* tsObservacao;
    ui::TabSheet* tsObservacaoPagFor;
    ui::DBMemo* DBMemo1;
    ui::DBMemo* DBMemo2;
    db::Query* Q_ValorAtualizado;

    // The payment history's currency panels follow a new currency; the form fills it in.
    std::function<void()> PaineisMoeda;

    // The net value of a title row on a day (the workstation's today).
    static db::Decimal ApuraValorLiquido(db::Query& titulo, const QDate& hoje);
    void Calcula_Valor_Liquido();
    db::Value BuscaValorIndice(const db::Value& indice);
    void MostraFechamentoCambio();

    void b_BancoClick();
    void b_indiceClick();
    void DBEdit10Exit();
    void DBEdit4Exit();
    void DBDateEdit2Exit();
    void DBDateEdit3Exit();
    void DataDescontoExit();
    void dbMultaPercExit();
    void dbMoraPercExit();
    void DBEdit12Exit();
    void VuviveDBCalcEdit4Exit();
    void DBComboBox1Exit();
    void DBEdit16Exit();
    void dbEdtTaxaBoletoExit();

private:
    void monta(QWidget* aba, db::DataSource* fonte);
    void liga();
    bool editando() const;

    TituloAtual& atual_;
};
