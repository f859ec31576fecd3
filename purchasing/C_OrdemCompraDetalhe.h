#pragma once

#include "framework/C_DetailGrid5.h"

#include <functional>
#include <initializer_list>

class QCheckBox;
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
    ui::TabSheet* TabPesoVivoLote;
    ui::PageControl* pageControlItens;
    ui::TabSheet* TabSheetPrecosNegociados;
    ui::TabSheet* tabItens;
    ui::TabSheet* tabFormaPagamento;
    ui::TabSheet* tabTransporte;
    ui::TabSheet* tabTabelaDesconto;
    ui::TabSheet* TabSheet5;
    ui::TabSheet* TabSheet9;
    ui::TabSheet* TabSheet12;
    ui::PageControl* PageControlPrecosLote;
    ui::TabSheet* TabSheetPesoMorto;
    ui::TabSheet* TabSheetPesoVivo;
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

    // "Preços Negociados"
    ui::Panel* pnlPrecoNegociadoDiasPrazo;
    ui::DBEdit* DBEdit5;
    ui::CxGrid* cxGridPrecoNegociado;
    ui::CxGridTableView* cxGridDBTableView1;
    ui::SpeedButton* cxButtonAlteraPrecoNegociado;

    // "&Itens"
    ui::DBGrid* DBGrid13;
    ui::SpeedButton* SpeedButton6;
    ui::SpeedButton* SpeedButton11;
    ui::SpeedButton* SpeedButton13;

    // "Forma de Pagamento"
    ui::DBGrid* grd_FormaPagamento;
    ui::SpeedButton* SpeedButton15;
    ui::SpeedButton* SpeedButton16;

    // "Transporte"
    ui::DBRadioGroup* VuviveDBRadioGroup1;
    ui::DBEdit* DBEdit6;
    ui::SpeedButton* b_transportadora;
    ui::DBText* DBText13;

    // "&Tabela de Descontos"
    ui::SpeedButton* btnIncluirTabelaDesconto;
    ui::SpeedButton* btnAlterarTabelaDesconto;

    // "Recebimento"
    ui::DBGrid* DBGrid16;
    ui::DBGrid* DBGrid17;

    // "Lotes Abate"
    ui::CxGrid* cxGrid2;
    ui::CxGridTableView* cxGrid2DBTableView1;
    ui::CxGrid* cxGrid1;
    ui::CxGridTableView* cxGrid1DBTableView1;
    ui::SpeedButton* btnAcerto;
    ui::SpeedButton* SpeedButton3;

    // "API Integração", "Observação"
    ui::DBEdit* edtIdOrdemCompraIntegracao;
    ui::DBMemo* edtObsRendimento;
    ui::DBMemo* edtObsGeral;
    ui::DBMemo* edtObsTransporte;

    // --- data -----------------------------------------------------------------
    db::Query* Q_Parametros;
    db::Query* Q_Funcionario;
    db::Query* Q_LoteAbate;
    db::DataSource* DS_LoteAbate;
    db::Query* Q_LoteAbatePreco;
    db::Query* Q_LoteAbateNegociacao;
    db::Query* Q_Consulta_Acerto;
    db::Query* Q_Forma_Pagamento;
    db::DataSource* DS_Forma_Pagamento;
    db::Query* Q_Item_Ordem_Compra_Gado;
    db::DataSource* DS_Item_Ordem_Compra_Gado;
    db::Query* QNegociacaoEspecie;
    db::DataSource* DS_NegociacaoEspecie;
    db::Query* Q_ContratoVenda;
    db::Query* Q_Entidade;
    db::Query* Q_Tipo_Entidade;
    db::Query* Q_PropriedadeRural;
    db::DataSource* DS_PropriedadeRural;
    db::Query* Q_Empresa;
    db::Query* Q_Recebimento;
    db::DataSource* DS_Recebimento;
    db::Query* Q_GadoRecebido;
    db::DataSource* DS_GadoRecebido;
    db::Query* Q_PecuaristaCartaoAssinatura;

    // --- slaughter lots: the lots tab, its prices and totals, the live-weight
    // negotiation per lot and the packing-list printer ---------------------------
    void CriaLotes(db::DataSource* source);

    ui::SpeedButton* SpeedButton39; // "Cadastrar Escala de Abate"
    ui::SpeedButton* SpeedButton1;  // "Altera Preços do Lote "
    ui::SpeedButton* SpeedButton2;  // "Gera Pesagem das Carcaças", hidden until "Visualizar Tudo"
    ui::SpeedButton* SpeedButton4;  // "Alterar Classificação"
    ui::SpeedButton* SpeedButton5;  // "Imprimir Acerto"
    QCheckBox* cbxReciboUnico;
    ui::SpeedButton* b_LiberaFaturamento;
    ui::DBMemo* DBMemo2;
    ui::CxGridBandedTableView* cxGrid1DBBandedTableView1;
    ui::Panel* pnlTotaisLote;
    ui::Label* Label75;
    ui::DBText* DBText15;
    ui::DBText* DBText18;
    ui::Label* Label27;
    ui::Label* lblFunrural;
    ui::Label* Label31;
    ui::DBText* DBText20;
    ui::Label* Label21;
    ui::DBText* DBText16;
    ui::Label* Label24;
    ui::DBText* DBText17;
    ui::Label* Label28;
    ui::DBText* DBText21;
    ui::Label* Label29;
    ui::DBText* DBText22;
    ui::Panel* Panel3;
    ui::Label* Label26;
    ui::DBText* DBText19;
    ui::DBText* DBTextValorComissao;
    ui::CxGrid* cxGrid6;
    ui::CxGridBandedTableView* cxGrid6DBBandedTableView1;
    ui::SpeedButton* bNegociacaoPesoVivoLote;
    ui::MenuItem* Visualizar1;
    textprint::TextPrinter* RDprint1;

    db::UpdateSql* Upd_LoteAbate_obsAcerto;
    db::DataSource* DS_LoteAbatePreco;
    db::UpdateSql* Upd_LoteAbatePreco;
    db::DataSource* DS_LoteAbateNegociacao;
    db::UpdateSql* UPDSQL_LoteAbateNefociacao;
    db::Query* Q_AdiantamentoAcerto;
    db::Query* Q_TotalLoteAbatePreco;
    db::Query* Q_TotalLAPreco;
    db::DataSource* DS_TotalLAPreco;
    db::Query* Q_VerificaAcerto;
    db::Query* Q_AcertoLote;
    db::Query* Q_BuscaPeso;
    db::Query* Q_ValorNegociado;
    db::Query* Q_LoteAbatePrecoLiberado;
    db::Query* Q_AtualizaItem;
    db::Query* Q_EspecieGado;
    db::Query* Q_EspecieGadoPauta;

private:
    void DispoeCabecalho();
    void DispoeAbas();
};
