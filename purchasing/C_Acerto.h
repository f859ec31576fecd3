#pragma once

#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid5.h"

class QGroupBox;

namespace ui {
class CxDBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBText;
class Label;
} // namespace ui

// "Acerto": the closed settlements of one order.
class TCF_Acerto : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_Acerto(QWidget* owner);
    ui::DBGrid* DBGrid1;
    db::Query* Q_Parametros;
};

// "Detalhe Acerto": one settlement, its values and its payment forms.
class TCF_AcertoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TCF_AcertoDetalhe(QWidget* owner, db::DataSource* source);
    QGroupBox* GroupBoxFaturamento;
    QGroupBox* GroupBoxPagamento;
    QGroupBox* GroupBoxIcms;
    ui::DBGrid* DBGrid2;
    ui::SpeedButton* SpeedButton1; // Inclui
    ui::SpeedButton* SpeedButton2; // Altera
    ui::SpeedButton* SpeedButton3; // Exclui
    ui::DBEdit* DBEditDataIcms;
    ui::DBEdit* DBEditCidadeIcms;
    ui::DBEdit* DBEditEspecieIcms;
    ui::DBEdit* DBEditSerieIcms;
    ui::DBMemo* DBMemoDocumentoIcms;
    db::Query* Q_FormaPagamento;
    db::UpdateSql* UpdateFormaPagamento;
    db::DataSource* DS_FormaPagamento;
};

// "Itens do Acerto Forma de Pagamento": one payment form of a settlement.
class TCF_DetalheAcertoFormaPagamento : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TCF_DetalheAcertoFormaPagamento(QWidget* owner, db::DataSource* source);
    ui::DBEdit* DBEdit1; // Forma Pagamento
    ui::SpeedButton* SpeedButton12;
    ui::DBText* DBText1;
    ui::DBLookupComboBox* DBLookupComboBox1; // Espécie Título
    ui::DBEdit* cxDBDateEdit1;               // Vencimento, as "DD/MM/YYYY"
    ui::DBEdit* DBEdit3;                     // Porcentagem
    ui::DBEdit* DBEdit4;                     // Valor
    ui::Label* lblEmpenho;
    ui::DBEdit* DBEdit2; // Empenho
    ui::SpeedButton* SpeedButton1;
    ui::DBText* DBText2;
    db::Query* Q_Especie_Titulo;
    db::DataSource* DS_Especie_Titulo;
};
