#pragma once

#include "platform/db/Decimal.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QCheckBox;
class QDate;
class QVBoxLayout;
class TF_OrdemCompraDetalhe;

namespace db {
class DataSource;
class Query;
class UpdateSql;
class Value;
} // namespace db

namespace ui {
class CxGrid;
class CxGridBandedTableView;
class CxGridTableView;
class DBMemo;
class DBText;
class Label;
class MenuItem;
class Panel;
class SpeedButton;
} // namespace ui

// The order detail's "Lotes Abate" tab: the order's slaughter lots and the
// buttons of the focused lot, its price rows on the weight-type pages with
// the price-change mode, the lot totals with the bonuses, the invoicing
// release of a lot and the live-weight negotiation per lot ("Peso Vivo" of
// the negotiation pages).
class TAbaLotes : public QObject {
    Q_OBJECT
public:
    explicit TAbaLotes(TF_OrdemCompraDetalhe& detalhe);

    // --- the lots --------------------------------------------------------------
    ui::CxGrid* cxGrid2;
    ui::CxGridTableView* cxGrid2DBTableView1;
    ui::SpeedButton* SpeedButton39; // "Cadastrar Escala de Abate"
    ui::SpeedButton* SpeedButton1;  // "Altera Preços do Lote "
    ui::SpeedButton* SpeedButton2;  // "Gera Pesagem das Carcaças", hidden until "Visualizar Tudo"
    ui::SpeedButton* SpeedButton3;  // "Imprime Romaneio de Abate"
    ui::SpeedButton* SpeedButton4;  // "Alterar Classificação"
    ui::SpeedButton* SpeedButton5;  // "Imprimir Acerto"
    QCheckBox* cbxReciboUnico;
    ui::SpeedButton* b_LiberaFaturamento;
    ui::DBMemo* DBMemo2;
    // The prices' grid, on the page of the weight type shown.
    ui::CxGrid* cxGrid1;
    ui::CxGridTableView* cxGrid1DBTableView1;
    ui::CxGridBandedTableView* cxGrid1DBBandedTableView1;
    ui::Panel* pnlTotaisLote;
    ui::Label* Label75;
    ui::DBText* DBText15;
    ui::DBText* DBText18;
    ui::Label* Label27;
    ui::Label* lblFunrural;
    // Says when the focused lot has weighed carcasses its prices leave out.
    ui::Label* lblCarcacasSemPreco;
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
    // "Peso Vivo" of the negotiation pages, per lot.
    ui::CxGrid* cxGrid6;
    ui::CxGridBandedTableView* cxGrid6DBBandedTableView1;
    ui::SpeedButton* bNegociacaoPesoVivoLote;
    ui::MenuItem* Visualizar1;

    db::Query* Q_LoteAbate;
    db::DataSource* DS_LoteAbate;
    db::UpdateSql* Upd_LoteAbate_obsAcerto;
    db::Query* Q_LoteAbatePreco;
    db::DataSource* DS_LoteAbatePreco;
    db::UpdateSql* Upd_LoteAbatePreco;
    db::Query* Q_LoteAbateNegociacao;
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

    // The lot last clicked while exactly one lot row was selected.
    std::int64_t id_lote_abate = 0;
    // The invoicing-release button releases (true) or undoes (false).
    bool liberado_faturamento = false;
    // The price-change mode after a re-login, and that user's right to
    // adjust unit prices.
    bool login_alteracao_LoteAbatePreco = false;
    bool permite_alterar_precos_lote = false;
    // The focused lot's weighed heads, and the current price row's stored
    // settled heads (quantidade_anterior := LembraQuantidadeAnterior).
    double quantidade_inicial = 0;
    double quantidade_anterior = 0;

    // The order's slaughter lots.
    void AbreLotes();
    // The focused lot's price rows; nothing without a lot row.
    void AbrePrecosLote();
    // The lot buttons for the focused lot.
    void AtivaBotoesLote();
    // Reopens the focused lot's totals with the bonuses.
    void AbreTotaisLote();
    // Posts and applies a pending lot or lot-price row.
    void GravaLotePendente();
    // The negotiation's controls follow the focused lot's release.
    void liberaDadosNegociacao(bool libera);
    // What the show arranges on the tab.
    void DefineAtalhoVisualizar(const QString& funcao);
    void ExibeBonus(bool programaBonus);
    void ExibeFunrural();

    // Releases the focused lot for invoicing, or undoes its release, by
    // liberado_faturamento; the checks refuse with their message.
    void b_LiberaFaturamentoClick();
    void LiberaFaturamento(const db::Value& lote);
    void DesfazLiberacaoFaturamento(const db::Value& lote);
    // The checks of the release; each refuses with its message.
    void ConfereDescontosNegociados(const db::Value& ordem);
    void ConferePrecosDoLote(const db::Value& lote, bool pesoMorto);
    void ConfereQuantidadesVivoMorto(const db::Value& lote);
    // Releases the lot (true) or undoes its release, refused when another
    // session did it first.
    void MudaLiberacaoFaturamento(const db::Value& lote, bool libera);
    bool VerificaCurralNaoAlocado(std::int64_t idOrdemCompraGado, std::int64_t codigoEmpresa,
                                  const QDate& dataAbate);
    bool VerificaLoteEncerrado(std::int64_t idLoteAbate);
    void BloqueiaEdicaoPrecosLote();
    void cxGrid2DBTableView1FocusedRecordChanged();
    void cxGrid2DBTableView1CellClick();
    void cxGrid2DBTableView1HABILITADO_UEPropertiesEditValueChanged();
    void Q_LoteAbateAfterPost();
    void SpeedButton39Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void Visualizar1Click();
    bool validarLoteEncerradoComNegociacaoOC();
    int LancarLoteAbatePreco(std::int64_t v_idOrdemCompraGado);
    void bNegociacaoPesoVivoLoteClick();
    void Q_LoteAbateNegociacaoBeforePost();
    void Q_LoteAbateNegociacaoAfterPost();
    // The dialogs of the lot buttons that belong to the schedule, the
    // reclassification and the settlement report; the lot buttons reread
    // the lots and prices after them.
    std::function<void()> AbreEscalaAbate;
    std::function<void()> AbreReclassificacao;
    std::function<void(bool reciboUnico)> AbreRelatorioAcerto;
    // The packing lists of LAYOUT_H and LAYOUT_M are reports of the form.
    std::function<void()> ImprimeRomaneioLayoutH;
    std::function<void()> ImprimeRomaneioLayoutM;

    // --- lot prices --------------------------------------------------------------
    void PageControlPrecosLoteChange();
    void SpeedButton1Click();
    void Q_LoteAbatePrecoBeforePost();
    // Refuses the price row's field at its column: a negative value, or what
    // texto says of its caption.
    [[noreturn]] void recusaValorPreco(const char16_t* campo,
                                       const std::function<QString(const QString&)>& texto = {});
    // The caption of a price column, or the field's name when the grid lacks it.
    QString rotuloPreco(const char16_t* campo) const;
    // The price row being edited had a value or its save refused: leaving
    // the order drops its changes rather than saving them unasked.
    bool precoRecusado() const { return precoRecusado_; }
    void Q_LoteAbatePrecoAfterPost();
    void Q_LoteAbatePrecoAfterScroll();
    // quantidade_anterior := the current price row's stored settled heads.
    void LembraQuantidadeAnterior();
    void cxGrid1DBBandedTableView1CellClick();
    void AtualizaPesoLiquido();
    double CalculaFunrural();
    void atualizaAliquotaFunrural();
    // Lookups of a live-weight order's price row (also F3 in the grid).
    void cxGrid1DBBandedTableView1CLASSIFICACAOPropertiesButtonClick();
    void cxGrid1DBBandedTableView1TIPIFICACAOPropertiesButtonClick();
    void cxGrid1DBBandedTableView1DESCRICAOPropertiesButtonClick();
    // The employee right to adjust unit prices, for a user name.
    bool PermiteAlterarPrecosLote(const QString& usuario);
    // Applies the price-change column rules to the current price row.
    void AplicaRegrasColunas(bool relogin);
    // The justification of a unit-price change: true when one was given
    // (and stored for the price row).
    std::function<bool(std::int64_t id_lote_abate_preco)> PedeJustificativa;
    bool temLoteLiberado();
    std::int64_t pesagemItemRecebimento();
    bool compraArroba();
    QString parametroCompraTexto(const char16_t* coluna);

private:
    // The tab's statements and controls, laid out on the form's pages.
    void monta(db::DataSource* source);
    void criaConsultaLotes();
    void criaGradesLotes();
    void criaGravacaoLotes();
    void criaConsultaPrecos();
    void criaConsultaNegociacao();
    void criaConsultasTotais();
    void criaConsultasApoio();
    void montaColunasLotes();
    void montaColunasPrecos();
    QVBoxLayout* montaBotoesLotes();
    // The totals' panel and the warning of carcasses without price under it.
    void montaTotaisLote(db::DataSource* source);
    // The lots over their prices, the totals and the note under them, the buttons beside.
    void montaPaginaLotes(QVBoxLayout* botoes);
    void montaNegociacaoPorLote();
    void liga();
    // The price cells recompute the row as they change.
    void ligaPrecos();
    void ligaPesquisasPreco();
    db::Value pesquisaPreco(const QString& sql);
    void calculaTotalLinha();
    bool comoLida();
    db::Decimal funruralDaLinha();

    TF_OrdemCompraDetalhe& d_;
    bool recalculando_ = false;
    bool transacaoPreco_ = false;
    bool precoRecusado_ = false;
};
