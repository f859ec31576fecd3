#pragma once

class TPaginaConversao;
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

    // Header.
    ui::Panel* Panel1;
    ui::DBText* DBText1;
    ui::Label* Label_Empresa;
    ui::DBEdit* DBEdit20;
    ui::SpeedButton* b_Empresa;
    ui::DBText* DBText_Empresa;
    ui::Label* Label_Local;
    ui::DBEdit* DBEdit13;
    ui::SpeedButton* B_Local;
    ui::DBText* DBText_Local;
    ui::Label* Label_Especie;
    ui::DBEdit* DBEdit15;
    ui::SpeedButton* B_Especie;
    ui::DBText* DBText_Especie;
    ui::Label* Label_Numero;
    ui::DBEdit* DBEdit1;
    ui::Label* Label_Fornecedor;
    ui::DBEdit* DBEdit2;
    ui::SpeedButton* b_Fornecedor;
    ui::DBText* DBText_Fornecedor;
    ui::Label* Label_CNPJ;
    ui::DBText* DBText_CNPJ;
    ui::Label* Label_Contrato;
    ui::DBEdit* DBEdit18;
    ui::SpeedButton* B_Contrato;
    ui::Label* Label_Documento;
    ui::DBEdit* dbdtDocumento;
    ui::SpeedButton* b_Matricula;
    ui::Label* Label32;
    ui::DBText* DBText_Emissao;
    ui::CxDBRadioGroup* RG_Origem;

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

    // "Documento": dates, amounts, currency, bank, exchange closing, users, notes.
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

    // "Distribuição Financeira".
    db::Query* Q_Custo_Titulo_Pagar;
    db::DataSource* DS_Custo_Titulo_Pagar;
    ui::DBGrid* DBGrid2;
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_modifica;
    ui::SpeedButton* b_exclui;
    ui::Panel* Panel12;
    ui::Edit* Edit2;
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* SpeedButton5;
    ui::Label* Label44;
    db::UpdateSql* Upd_Custo_Titulo_Pagar;
    db::Query* Q_Total_Custo;
    ui::Label* L_ValorTituloCusto;
    ui::Label* L_Distribuido;
    ui::Label* L_A_Distribuir;

    // "Favorecido".
    ui::Label* Label_Favorecido;
    ui::DBEdit* edtFavorecido;
    ui::SpeedButton* btnFavorecido;
    ui::DBText* txtFavorecido;
    ui::Label* lblCNPJ;
    ui::DBEdit* txtCNPJ;
    ui::DBText* txtBancoFav;
    ui::DBText* txtAgenciaFav;
    ui::DBText* txtContaFav;
    db::Query* Q_Aux;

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

    // "Histórico Pagamento", "Ocorrências", "Anexos", "Nota Entrada" / "Compensação",
    // and what the form's rules name of them.
    TPaginaHistoricoPagamento* HistoricoPagamento;
    TPaginaOcorrencias* Ocorrencias;
    TPaginaAnexos* Anexos;
    TPaginaNotaEntrada* NotaEntrada;
    db::Query* Q_Baixa;
    ui::SpeedButton* b_add_ocorrencia;
    ui::SpeedButton* b_del_ocorrencia;
    ui::DBGrid* cxGridAnexosDBTV;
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
    db::Query* Q_ValorAtualizado;
    db::Query* Q_Parametros;
    db::Query* Q_Conversao;
};
