#pragma once

class TPaginaCabecalho;
class TPaginaConversao;
class TPaginaDistribuicao;
class TPaginaDocumento;
class TPaginaFavorecido;
class TPaginaHistorico;
class TPaginaTitulosAdiantamento;
class TTitulo_Modalidades;

#include "titulo/TituloAtual.h"

#include "framework/C_DetailGrid2.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
} // namespace db
namespace ui {
class CxDBCalcEdit;
class CxDBDateEdit;
class CxDBRadioGroup;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBMemo;
class DBText;
class Edit;
class Label;
class MenuItem;
class PageControl;
class Panel;
class PopupMenu;
class SpeedButton;
class TabSheet;
} // namespace ui
class QGroupBox;

// The payable title's record dialog as designed: the header, the thirteen
// tabs and the read-only lists behind them. Every data control edits the
// title browser's current row through its data source.
class TCF_Titulo_Pagar_Detalhe : public TF_DetailGrid2, public TituloAtual {
    Q_OBJECT
public:
    TCF_Titulo_Pagar_Detalhe(QWidget* owner, db::DataSource* source);

    // The title browser's current row, which the form edits.
    db::Query& titulo() const override;

    db::DataSource* DS_TituloPagar;
    ui::SpeedButton* b_parcela;

    // The block above the tabs.
    TPaginaCabecalho* Cabecalho;

    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet1;
    ui::TabSheet* TabSheet2;
    ui::TabSheet* tbFavorecido;
    ui::TabSheet* TabSheet4;
    ui::TabSheet* TabSheet3;
    ui::TabSheet* TabSheet5;
    ui::TabSheet* tabAnexos;
    ui::TabSheet* TabSheet6;
    ui::TabSheet* TabSheet7;
    ui::TabSheet* tbs_Conversao;
    ui::TabSheet* tabTitulosAdiantamento;
    ui::TabSheet* tbHistoricoCancelamentoBaixa;
    ui::TabSheet* tbsHistoricoAprovacao;

    // "Documento", "Distribuição Financeira", "Favorecido".
    TPaginaDocumento* Documento;
    TPaginaDistribuicao* Distribuicao;
    TPaginaFavorecido* Favorecido;

    // "Modalidade Pagamento": the modality list and what the form names of it.
    TTitulo_Modalidades* Modalidades;
    db::Query* Q_Titulo_Modalidade;
    db::DataSource* DS_Titulo_Modalidade;
    db::Query* Q_Total_Modalidade;
    ui::DBGrid* DBGrid3;
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* SpeedButton3;
    ui::PopupMenu* PopupMenu4;
    ui::MenuItem* MenuItem1;
    ui::MenuItem* MenuItem2;
    ui::MenuItem* MenuItem3;
    ui::Panel* Panel7;

    // "Histórico Pagamento".
    db::Query* Q_Baixa;
    db::DataSource* DSQ_Baixa;
    db::Query* Q_ConfigVorta;
    db::Query* Q_Resumo;
    db::DataSource* DS_Resumo;
    db::Query* Q_Cifras;
    ui::DBGrid* DBGrid1;
    ui::PopupMenu* PopupMenu5;
    ui::MenuItem* MenuItem6;
    ui::SpeedButton* b_imprimir;
    ui::Panel* Panel3;
    ui::Panel* pnlLegenda;
    ui::Panel* pnlNacional;
    ui::Panel* pnlCotacao;
    ui::Panel* pnlEstrangeira;
    ui::Label* lbMoedaNacional;
    ui::Label* lbCotacao;
    ui::Label* lbMoedaEstrangeira;
    ui::Label* Label_Original;
    ui::Label* Label_Atualizado;
    ui::Label* LbNacional;
    ui::Label* LbEstrangeira1;
    ui::Label* LbEstrangeira2;
    ui::Label* Label42;
    ui::DBText* txtOriginalN;
    ui::DBText* txtAtualizadoN;
    ui::DBText* txtLiquidadoN;
    ui::DBText* txtLiquidado1N;
    ui::DBText* txtLiquidado2N;
    ui::Label* txtAbertoN;
    ui::DBText* txtOriginalC;
    ui::DBText* txtAtualizadoC;
    ui::DBText* txtAbertoC;
    ui::DBText* txtOriginalE;
    ui::DBText* txtAtualizadoE;
    ui::DBText* txtLiquidadoE;
    ui::DBText* txtLiquidado1E;
    ui::DBText* txtLiquidado2E;
    ui::DBText* txtAbertoE;

    // "Ocorrências".
    db::Query* Q_HistoricoOcorrencia;
    db::UpdateSql* Upd_HistoricoOcorrencia;
    db::DataSource* DS_HistoricoOcorrencia;
    ui::DBGrid* DBGrid4;
    ui::SpeedButton* b_add_ocorrencia;
    ui::SpeedButton* b_del_ocorrencia;
    ui::PopupMenu* PopupMenuOcorrencia;
    ui::MenuItem* Adiciona2;
    ui::MenuItem* Exclui2;

    // "Anexos".
    db::Query* Q_TituloPagarAnexos;
    db::UpdateSql* UPD_TituloPagarAnexos;
    db::DataSource* DS_TituloPagarAnexos;
    ui::DBGrid* cxGridAnexosDBTV;
    ui::SpeedButton* B_AdicionaAnexos;
    ui::SpeedButton* B_ModificaAnexos;
    ui::SpeedButton* B_ExcluiAnexos;
    ui::PopupMenu* PopupMenu7;
    ui::MenuItem* MenuItem4;
    ui::MenuItem* MenuItem5;
    ui::MenuItem* MenuItem7;

    // "Nota Entrada" / "Compensação".
    QGroupBox* gbNotaEntrada;
    db::Query* Q_NotaEntrada;
    db::DataSource* DS_NotaEntrada;
    ui::DBGrid* cxGridDBTableView2;
    ui::PopupMenu* PopupMenu6;
    ui::MenuItem* Vencimentos1;
    ui::SpeedButton* SpeedButton6;
    ui::SpeedButton* B_AnexosNotaEntrada;
    ui::Label* Label_TotalPagoNota;
    QGroupBox* gbTipoBaixa;
    db::Query* Q_TipoBaixa;
    db::DataSource* DS_TipoBaixa;
    ui::DBGrid* DBGrid_TipoBaixa;
    ui::Label* Label_TotalTipoBaixa;
    ui::Panel* p_Total;
    db::Query* Q_Total;
    db::DataSource* DS_Total;
    ui::DBText* txtValorTitulo;
    ui::DBText* txtCompensado;
    ui::DBText* txtRessarcido;
    ui::DBText* txtSaldo;

    // "Histórico Cancelamento PagFor".
    TPaginaHistorico* CancelamentoPagFor;

    // "Conversão".
    TPaginaConversao* Conversao;

    // "Títulos de Adiantamento", "Hist. Cancelamento Baixa", "Histórico Aprovação".
    TPaginaTitulosAdiantamento* TitulosAdiantamento;
    TPaginaHistorico* CancelamentoBaixa;
    TPaginaHistorico* Aprovacao;

    // Read by the show and the checks.
    db::Query* Q_Cotacao;
    db::Query* Q_Parametros;
    db::Query* Q_Conversao;
};
