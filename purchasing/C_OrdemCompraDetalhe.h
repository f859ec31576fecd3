/*
 * Holds the controls, queries and data sources of the purchase order window as public pointers, so
 * that code in several places can reach them. The constructor takes the order's data source. The
 * private methods each put together one part of the window, and those that show order fields
 * receive that source as an argument. The tab pages act as parents for what is built later:
 * CriaFinanceiro and CriaLotes place their grids, buttons and totals on them. A page must
 * therefore exist before the method that fills it runs.
 */
#pragma once

#include "framework/C_DetailGrid5.h"

#include <functional>
#include <initializer_list>

// Forward declarations are enough here, because the class holds pointers to these types and
// returns pointers to them. Code that creates or calls one of them includes that type's own
// header.
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QVBoxLayout;

namespace db {
class DataSource;
class Query;
class UpdateSql;
} // namespace db

namespace ui {
class CxDBDateEdit;
class CxDBMemo;
class CxDBRadioGroup;
class CxGrid;
class CxGridBandedTableView;
class CxGridTableView;
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;
class DBText;
class Label;
class MenuItem;
class PageControl;
class Panel;
class SpeedButton;
class TabSheet;
} // namespace ui
namespace textprint {
class TextPrinter;
}

// The window of one purchase order: the header above the tabs of the
// negotiation, advances, receiving, lots, payee accounts, integration, notes,
// monitoring and ICMS guides, every header control bound to the order row of
// the source it is given (the calendar's).
class TCF_OrdemCompraDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The window reads the order through the source and does not create it. The control pointers
    // below have no default value, so one may be used only after the code that creates its control
    // has run.
    TCF_OrdemCompraDetalhe(QWidget* owner, db::DataSource* source);

    // State buttons of the tool bar.
    ui::SpeedButton* SpeedButton25; // "&Fechar"
    ui::SpeedButton* SpeedButton28; // "&Cancelar"
    ui::SpeedButton* SpeedButton38; // "A&provar"
    ui::SpeedButton* btnModificar;

    // --- header ---------------------------------------------------------------
    ui::Panel* pnlCabecalho;
    ui::DBText* DBTextNumero;
    ui::DBText* DBTextAbertura;
    ui::DBText* DBTextSituacao;
    ui::DBText* DBTextFechamento;
    ui::DBText* DBTextUsuarioFechamento;
    ui::DBText* DBTextAprovacao;
    ui::DBText* DBTextUsuarioAprovacao;
    ui::DBText* DBTextComprador;
    ui::Label* lblValidadeOc;
    ui::DBText* DBTextValidade;
    ui::DBEdit* DBEdit1;
    ui::SpeedButton* SpeedButton12;
    ui::DBText* DBText3;
    ui::DBEdit* DBEdit2;
    ui::SpeedButton* SpeedButton9;
    ui::DBText* DBText4;
    ui::DBEdit* DBEdit3;
    ui::SpeedButton* SpeedButton10;
    ui::DBText* DBText5;
    ui::DBText* DBText6;
    ui::DBText* DBText24;
    ui::DBText* DBText7;
    ui::DBText* DBText40;
    ui::DBText* DBText39;
    ui::Label* LbCar;
    ui::DBText* DBCar;
    ui::CxDBMemo* cxDBRoteiro;
    ui::Panel* PNL_ResponsavelAbate;
    ui::DBEdit* DBEDT_ResponsavelAbate;
    ui::SpeedButton* BTN_ResponsavelAbate;
    ui::DBText* DBTXT_ResponsavelAbate;
    ui::Panel* Panel5;
    ui::DBEdit* DBEdit7;
    ui::SpeedButton* SpeedButton14;
    ui::DBText* DBText26;
    ui::Panel* pnlOrdemRecebimento;
    ui::DBEdit* DBEditOrdemRecebimento;
    ui::SpeedButton* bPesquisaOrdemRecebimento;
    ui::DBText* DBTextOrdemRecebimento;
    ui::SpeedButton* b_vincularOrdemRecebimento;
    // The producer's signature card, when the procedence demands it.
    ui::Panel* pnlCartaoAssinatura;
    ui::Label* lblCartaoAssinatura;
    ui::SpeedButton* bVisualizarCartaoAssinatura;

    // --- tabs -----------------------------------------------------------------
    ui::PageControl* PageControl2;
    ui::TabSheet* TabSheet2;
    ui::PageControl* PageControl1;
    ui::TabSheet* TabGeral;
    ui::TabSheet* TabPesoVivo;
    ui::TabSheet* tbPropriedadeRecebimento;
    // Parent of cxGrid6, the negotiation of farm weight and yield for the lots, which CriaLotes
    // builds.
    ui::TabSheet* TabPesoVivoLote;
    ui::PageControl* pageControlItens;
    ui::TabSheet* TabSheetPrecosNegociados;
    ui::TabSheet* tabItens;
    ui::TabSheet* tabFormaPagamento;
    ui::TabSheet* tabTransporte;
    ui::TabSheet* tabTabelaDesconto;
    // The advances page. CriaFinanceiro puts the buttons and the two totals on it, and lays them
    // out with DBGrid15.
    ui::TabSheet* TabSheet5;
    ui::TabSheet* TabSheet9;
    // The lots page. CriaLotes gives it its layout: lots on top, prices under them, then totals
    // and note, with the buttons at the right.
    ui::TabSheet* TabSheet12;
    // Sits inside the lots page, between the lots grid and the totals, and takes the larger share
    // of the spare height.
    ui::PageControl* PageControlPrecosLote;
    ui::TabSheet* TabSheetPesoMorto;
    ui::TabSheet* TabSheetPesoVivo;
    // Parent of grdContaBancaria, the list of payee accounts linked to the order.
    ui::TabSheet* tabContaBancaria;
    ui::TabSheet* tabApiIntegracao;
    ui::TabSheet* TabSheet3;
    ui::TabSheet* tabMonitoramento;
    ui::TabSheet* TbS_GuiaRecolhimentoICMS;

    // "Geral"
    ui::CxDBDateEdit* VuviveDBDateTimeEdit1;
    ui::CxDBDateEdit* VuviveDBDateTimeEdit2;
    ui::DBEdit* DBEdit4;
    ui::SpeedButton* b_moeda;
    ui::DBText* DBText12;
    ui::Panel* pnlTipoAbate;
    ui::CxDBRadioGroup* cxDBRadioGroup1;
    ui::DBEdit* DBEdt_Procedencia;
    ui::SpeedButton* b_destino_abate;
    ui::DBText* DBTProcedencia;
    ui::CxDBRadioGroup* cxDBRadioGroupNegociacao;
    ui::DBCheckBox* DBCheckBox2;
    ui::DBCheckBox* DBCheckBox4;
    ui::DBCheckBox* DBCheckBox1;
    ui::DBCheckBox* DBCheckBox5;
    ui::DBCheckBox* DBCheckDesconsideraDespesaAcessoria;
    ui::DBCheckBox* DBCheckRastreado;
    QGroupBox* gbNegociacaoMercadoFuturo;
    ui::DBCheckBox* ckbNegociacaoMercadoFuturo;
    ui::DBText* DBTextSituacaoMercadoFuturo;
    ui::DBMemo* edtJustificativaMercadoFuturo;
    ui::Panel* pnlNumeroMonitoramentoTac;
    ui::DBEdit* DBEdtNumeroTAC;

    // "Peso Vivo"
    ui::DBEdit* edtPesoOrigem;
    ui::DBEdit* edtPesoLiquidoBalancao;
    ui::DBEdit* edtRendimentoNegociado;
    ui::DBEdit* edtRendimentoReal;
    ui::DBEdit* edtPesoViagemCB;
    ui::DBEdit* edtSobraCab;
    ui::DBEdit* edtLucroLote;
    ui::DBEdit* edtReducaoCusto;

    // "Propriedade Recebimento"
    ui::DBEdit* edtPecuaristaReceb;
    ui::SpeedButton* btnPecuaristaReceb;
    ui::DBText* txtPecuaristaReceb;
    ui::DBEdit* edtPropriedadeReceb;
    ui::SpeedButton* btnPropriedadeReceb;
    ui::DBText* txtPropriedadeSec;
    ui::DBEdit* edtMonitTacReceb;

    // "Transporte"
    ui::DBRadioGroup* VuviveDBRadioGroup1;
    ui::DBEdit* DBEdit6;
    ui::SpeedButton* b_transportadora;
    ui::DBText* DBText13;

    // "Lotes Abate"
    ui::SpeedButton* btnAcerto;

    // "API Integração", "Observação"
    ui::DBEdit* edtIdOrdemCompraIntegracao;
    ui::DBMemo* edtObsRendimento;
    ui::DBMemo* edtObsGeral;
    ui::DBMemo* edtObsTransporte;

    // --- data -----------------------------------------------------------------
    db::Query* Q_Parametros;
    db::Query* Q_Funcionario;
    db::Query* Q_Consulta_Acerto;
    db::Query* Q_ContratoVenda;
    db::Query* Q_Entidade;
    db::Query* Q_Tipo_Entidade;
    db::Query* Q_PropriedadeRural;
    // The source over a query, as elsewhere in this window: controls bind to the source, while
    // code sets the SQL on the query.
    db::DataSource* DS_PropriedadeRural;
    db::Query* Q_Empresa;
    db::Query* Q_PecuaristaCartaoAssinatura;

    // The packing lists' printer.
    textprint::TextPrinter* RDprint1;

private:
    // The header: its state and dates above, who and where on the left, the
    // route and the people on the right.
    void montaCabecalho(db::DataSource* source);
    // This method and the next two return a layout instead of placing it, so the caller has to add
    // the result to the header's own layout or the controls get no position.
    QGridLayout* montaSituacao(db::DataSource* source);
    QGridLayout* montaProcedencia(db::DataSource* source);
    QGridLayout* montaResponsaveis(db::DataSource* source);
    ui::Panel* montaOrdemRecebimento(db::DataSource* source);
    // The tabs, then each tab's controls in their tab order.
    void montaAbas();
    void montaGeral(db::DataSource* source);
    // Like the header's parts, this returns its layout for the caller to place, while the void
    // methods beside it hand nothing back.
    QGridLayout* montaDatas(db::DataSource* source);
    void montaMercadoFuturo(db::DataSource* source);
    void montaCartaoETac(db::DataSource* source);
    void montaPesoVivo(db::DataSource* source);
    void montaPropriedadeRecebimento(db::DataSource* source);
    // Takes no source, unlike the methods around it: it is the step for queries, not for controls
    // bound to the order's row. A control that needs one of those queries has to be bound after
    // this has run.
    void criaConsultas();
    void montaTransporte(db::DataSource* source);
    void montaLotesAbate();
    void montaApiIntegracao(db::DataSource* source);
    void montaObservacao(db::DataSource* source);
    // Gives the order's fields the captions the user reads beside them.
    void nomeiaCampos();
};
