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
class TPaginaAnexos;
class TPaginaHistoricoPagamento;
class TPaginaNotaEntrada;
class TPaginaOcorrencias;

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
    // Made on the tab's first show (the list's AoMontarGrade).
    ui::DBGrid* DBGrid3 = nullptr;
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* SpeedButton3;
    ui::PopupMenu* PopupMenu4;
    ui::MenuItem* MenuItem1;
    ui::MenuItem* MenuItem2;
    ui::MenuItem* MenuItem3;
    ui::Panel* Panel7;

    // "Histórico Pagamento", "Ocorrências", "Anexos", "Nota Entrada" / "Compensação",
    // and what the form's rules name of them.
    TPaginaHistoricoPagamento* HistoricoPagamento;
    TPaginaOcorrencias* Ocorrencias;
    TPaginaAnexos* Anexos;
    TPaginaNotaEntrada* NotaEntrada;
    db::Query* Q_Baixa;
    ui::SpeedButton* b_add_ocorrencia;
    ui::SpeedButton* b_del_ocorrencia;
    // Made the first time the page shows.
    ui::DBGrid* cxGridAnexosDBTV = nullptr;
    db::Query* Q_NotaEntrada;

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
