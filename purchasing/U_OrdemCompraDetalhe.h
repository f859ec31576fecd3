#pragma once

#include "C_OrdemCompraDetalhe.h"
#include "platform/ui/FormPointer.h"

#include "framework/C_PesquisaBase.h"

#include "platform/db/Value.h"
#include "slaughter/DadosRomaneio.h"

#include <QDate>
#include <cstdint>
#include <functional>

class TAbaCabecalho;
class TAbaFinanceiro;
class TOrdemCompraRegras;
namespace ui {
class CxGridBandedTableView;
}

namespace db {
class UpdateSql;
}

// The commission type of an order's assessor.
struct TComissaoEspecie {
    std::int64_t idEspecieComissao = 0;
    int utiliza = 0;
    int permite_alterar_aliquota = 0;
};

// The order detail form: it edits the calendar's current order row in place,
// sets its buttons and controls by the order's state, the approval lock and
// the order's lots, and keeps the session's lot-price generation switched on
// while it is shown.
class TF_OrdemCompraDetalhe : public TCF_OrdemCompraDetalhe, public slaughter::OrigemRomaneio {
    Q_OBJECT
public:
    TF_OrdemCompraDetalhe(QWidget* owner, TOrdemCompraRegras& calendario);
    ~TF_OrdemCompraDetalhe() override;

    TOrdemCompraRegras& Calendario;

    // Form state.
    std::int64_t vAssessorAnterior = 0;
    double v_id_modifica_oc = 0;
    int gera_faturamento_ordem_compra = 0;
    int digita_funrural_ordem_compra = 0;
    bool digita_comissao = false;
    double v_aliquota_funrural = 0;
    double quantidade_inicial = 0;
    double quantidade_anterior = 0;
    bool vLiberandoFaturamento = false;
    bool v_atualizando_situacao = false;
    bool login_alteracao_LoteAbatePreco = false;
    bool permite_alterar_precos_lote = false;

    void AtivaQuery();
    // The order's slaughter lots.
    void AbreLotes();
    // The state-dependent buttons for the order query's current row.
    void AtivaBotoes(db::Query& ordem);
    // Items may be added to an approved or received order.
    bool habilitaBotaoInclui();
    // The sales contract's value in its currency's mask.
    QString FormataValorContrato();
    // Every control off but leaving: an order whose lot is settled.
    void SomenteLeitura();
    // Whether the negotiated-price column may be edited.
    bool ValorNegociadoEditavel() const;
    // Shows the negotiation's "Geral" page.
    void selecionaAbaGeral();
    // A column of the company's purchase parameters (Q_Parametros), 0 without them.
    std::int64_t parametro(const char16_t* coluna);

    // A new row, with the session user's employee as its buyer.
    void Novo() override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    void B_SairClick() override;
    void PageControl1Change();
    void PageControl2Change();
    void VuviveDBRadioGroup1Click();

    // The header: searches, exits and derived fields.
    using Pesquisa = std::function<db::Value(const QString& sql)>;
    // A lookup whose statement may have bound parameters; called without them
    // when it has none.
    struct Pesquisa5 {
        using Funcao = std::function<db::Value(const QString& sql, const ParametrosPesquisa& parametros)>;
        Funcao funcao;
        Pesquisa5& operator=(Funcao f) {
            funcao = std::move(f);
            return *this;
        }
        db::Value operator()(const QString& sql, const ParametrosPesquisa& parametros = {}) const {
            return funcao(sql, parametros);
        }
    };
    // The current-generation lookup (word search, result column 1, default
    // field 2, "contains"); tests put their own in its place.
    Pesquisa5 PesquisaGlobal5;
    // The previous-generation lookup of the buyers.
    Pesquisa PesquisaGlobal;
    TAbaCabecalho& cabecalho() { return *cabecalho_; }

    // Steps that belong to the tabs' own features; empty here.
    virtual void AtualizaComissaoItens();
    virtual void AtualizaPautaItens();
    virtual void AtivaOrdemRecebimento(bool mensagem);
    virtual void AtivaCartaoAssinatura();
    virtual void HabilitaNegociacaoMercadoFuturo(bool AHabilitar);
    virtual void ConfiguraMonitoramento();
    virtual void AbreEspeciesLote() {}
    virtual void DefineAtalhoVisualizar(const QString& funcao);
    virtual void ExibeBonus(bool programaBonus);
    virtual void ExibeFunrural();
    virtual void AbreTabelaDesconto();
    void btnIncluirTabelaDescontoClick();
    void btnAlterarTabelaDescontoClick();
    void tbvTabelaDescontoDblClick();
    void ligaTabelaDesconto();
    virtual void AbreGuiasRecolhimento();
    void Qr_OrdemComprasGuiaAfterOpen();
    virtual void AplicaLimitesCompra();
    virtual void AbrePrecosNegociados();
    virtual void liberaDadosNegociacao(bool libera);
    virtual void AbreRecebimentos();
    virtual void AbrePrecosLote();

    // --- slaughter lots: the lots tab, lot prices and the negotiation per lot ---
    // The lot last clicked while exactly one lot row was selected.
    double id_lote_abate = 0;
    // The invoicing-release button releases (true) or undoes (false).
    bool liberado_faturamento = false;
    // Releases the focused lot for invoicing, or undoes its release, by
    // liberado_faturamento; the checks refuse with their message.
    void b_LiberaFaturamentoClick();
    // Releases the lot (true) or undoes its release, refused when another
    // session did it first.
    void MudaLiberacaoFaturamento(const db::Value& lote, bool libera);
    bool VerificaCurralNaoAlocado(double idOrdemCompraGado, double codigoEmpresa, const QDate& dataAbate);
    bool VerificaLoteEncerrado(double idLoteAbate);
    void BloqueiaEdicaoPrecosLote();
    void ligaLotes();
    void cxGrid2DBTableView1FocusedRecordChanged();
    // The lot buttons for the focused lot.
    void AtivaBotoesLote();
    void cxGrid2DBTableView1CellClick();
    void cxGrid2DBTableView1HABILITADO_UEPropertiesEditValueChanged();
    void Q_LoteAbateAfterPost();
    // Reopens the focused lot's totals with the bonuses.
    void AbreTotaisLote();
    // Posts and applies a pending lot or lot-price row.
    void GravaLotePendente();
    void SpeedButton39Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void Visualizar1Click();
    bool validarLoteEncerradoComNegociacaoOC();
    int LancarLoteAbatePreco(double v_idOrdemCompraGado);
    void bNegociacaoPesoVivoLoteClick();
    void Q_LoteAbateNegociacaoBeforePost();
    void Q_LoteAbateNegociacaoAfterPost();
    // The dialogs of the lot buttons that belong to the schedule, the
    // reclassification and the settlement report; the lot buttons reread
    // the lots and prices after them.
    std::function<void()> AbreEscalaAbate;
    std::function<void()> AbreReclassificacao;
    std::function<void(bool reciboUnico)> AbreRelatorioAcerto;
    // The packing lists of LAYOUT_H and LAYOUT_M are reports of this form.
    std::function<void()> ImprimeRomaneioLayoutH;
    std::function<void()> ImprimeRomaneioLayoutM;

    // Lot prices.
    void PageControlPrecosLoteChange();
    void SpeedButton1Click();
    void Q_LoteAbatePrecoBeforePost();
    // Refuses a negative value of a price row's column, naming its caption.
    [[noreturn]] void recusaValorPreco(const char16_t* campo);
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
    void ligaPesquisasPreco();
    db::Value pesquisaPreco(const QString& sql);
    // The employee right to adjust unit prices, for a user name.
    bool PermiteAlterarPrecosLote(const QString& usuario);
    // Applies the price-change column rules to the current price row.
    void AplicaRegrasColunas(bool relogin);
    // The justification of a unit-price change: true when one was given
    // (and stored for the price row).
    std::function<bool(std::int64_t id_lote_abate_preco)> PedeJustificativa;

    // The price cells recompute the row as they change.
    void ligaPrecos();
    bool temLoteLiberado();
    std::int64_t pesagemItemRecebimento();
    bool compraArroba();
    QString parametroCompraTexto(const char16_t* coluna);
    bool recalculando_ = false;
    bool transacaoPreco_ = false;
    void calculaTotalLinha();

    // What the packing lists read of this form.
    slaughter::DadosRomaneio* dados = nullptr;
    std::int64_t primeira_cabeca_ = 0;
    std::int64_t ultima_cabeca_ = 0;
    textprint::TextPrinter& RDprint1() override { return *TCF_OrdemCompraDetalhe::RDprint1; }
    slaughter::DadosRomaneio& dadosRomaneio() override { return *dados; }
    std::int64_t& primeira_cabeca() override { return primeira_cabeca_; }
    std::int64_t& ultima_cabeca() override { return ultima_cabeca_; }
    db::Value codigoEmpresa() override;

    // State actions on the calendar's order row: true when performed, false
    // when the user declined. Each reads the stored state back into the row.
    bool Fechar(db::Query& ordem);
    bool Cancelar(db::Query& ordem);
    bool Calcular(db::Query& ordem);
    bool Aprovar(db::Query& ordem);
    QString situacao_ordem_compra(double idOrdemCompraGado);
    // The detail's state buttons.
    void SpeedButton25Click();
    void SpeedButton28Click();
    void SpeedButton38Click();
    // Whether items, terms, advances or contracts of the order may change now;
    // the argument: a receipt blocks the change.
    bool VerificaSituacao(bool recebimentoBloqueia);
    // The modification of an approved order.
    void btnModificarClick();
    // True when the negotiated value and terms may change; otherwise aborts
    // after telling why. Also run before an item is changed.
    bool ValidaAlteracaoNegociado();
    void ckbNegociacaoMercadoFuturoClick();
    // The receiving-order link and the producer's signature card.
    void bPesquisaOrdemRecebimentoClick();
    void DBEditOrdemRecebimentoExit();
    void b_vincularOrdemRecebimentoClick();
    void bVisualizarCartaoAssinaturaClick();
    void VisualizaCartaoAssinatura();

    // --- items and pricing -------------------------------------------------------
    // The items' statements, events and buttons; called once by the constructor.
    void ligaItens();
    void ComissaoEspecie(const QString& assessor, TComissaoEspecie& comissao);
    double aliquotaComissaoEspecie(std::int64_t tipo, std::int64_t especie);
    void CalculaTotais();
    // Inside an item's save or delete: the order's totals and instalments
    // follow the item in the same transaction, the order row written with it.
    void GravaTotaisDaOrdem();
    // After that transaction: committed, the order row is saved and edited
    // again; failed, the row goes back to what the database holds.
    void ConfirmaTotaisDaOrdem(bool gravou);
    bool AgruparPorIdade();
    // The order's commission value is typed when the assessor's type is a
    // fixed value (digita_comissao).
    void DigitaValorComissao();
    void HabilitaValorComissao(bool habilita);
    ui::Label* lb_Comissao = nullptr;
    ui::DBEdit* DBE_Comissao = nullptr;
    void InsereTabelaDescontoEspecie(const db::Value& ordem, const db::Value& especie,
                                     const db::Value& empresa);
    void RemoveTabelaDescontoEspecie(const db::Value& item, const db::Value& ordem, const db::Value& especie,
                                     const db::Value& empresa);
    // Over the lot-price list: aborts, leaving every item 'A', when a lot
    // price breaks the quota or its release.
    void ValidaCotaLiberacaoFaturamento();
    void AtualizaSituacaoItens(const QString& situacao);
    void Q_Item_Ordem_Compra_GadoBeforePost();
    void Q_Item_Ordem_Compra_GadoBeforeDelete();
    void SpeedButton6Click();
    void SpeedButton11Click();
    void SpeedButton13Click();
    void QNegociacaoEspecieBeforePost();
    void cxButtonAlteraPrecoNegociadoClick();
    // The price checks of the lots and the state actions; they pass here.
    db::UpdateSql* Upd_Item_Ordem_Compra = nullptr;
    db::Query* QPrecoOriginacao = nullptr;
    db::DataSource* DS_PrecoOriginacao = nullptr;
    db::UpdateSql* UpdNegociacaoEspecie = nullptr;

    // --- payment terms and daily purchase limits -----------------------------------
    void ligaFormaPagamento();
    db::UpdateSql* UpdForma_Pagamento = nullptr;
    ui::SpeedButton* btnDisponibilidadeCaixa = nullptr;
    // While a term's choice or instalment writes its fields.
    bool escolhendoForma_ = false;
    void CalculaParcelaFormaPagamento();
    void AtualizaParcelasFormaPagamento();
    void HabilitaEdicaoAlcadaCompra();
    // Under the daily purchase limit: the buttons that take the focused lot
    // out of invoicing and back, for a lot without heads or prices.
    void HabilitaBotoesLoteAlcada();
    ui::SpeedButton* btnCancelaLote = nullptr;
    ui::SpeedButton* btnRetornaLote = nullptr;
    void CriaBotoesSituacaoLote();
    void btnCancelaLoteClick();
    void btnRetornaLoteClick();
    void MudaSituacaoLote(const QString& pergunta, const QString& situacao);
    void SpeedButton15Click();
    void SpeedButton16Click();
    void btnDisponibilidadeCaixaClick();
    void EscolheFormaPagamento(const db::Value& codigo);
    void EscolheEspecieTitulo(const QString& codigo);
    void Q_Forma_PagamentoBeforePost();
    void Q_Forma_PagamentoAfterPost();
    bool AlcadaCompraAtiva();

    // --- Socio-environmental monitoring requests -------------------------------
    ui::SpeedButton* btnIntegracaoNicePlanet = nullptr; // "Geral", the order's property
    ui::SpeedButton* btnSolicitacaoReceb = nullptr;     // "Propriedade Recebimento"
    ui::SpeedButton* bNovaSolicitacao = nullptr;        // "Monitoramento"
    ui::SpeedButton* btnAtualizaSolicitacao = nullptr;  // "Monitoramento"
    ui::CxGrid* grdSolicitacao = nullptr;
    ui::CxGridBandedTableView* grdSolicitacaoDBBandedTableView1 = nullptr;
    ui::CxGrid* grdMonitoramento = nullptr;
    ui::CxGridBandedTableView* grdMonitoramentoDBBandedTableView1 = nullptr;
    db::Query* Q_OrdemCompraMonitoramento = nullptr;
    db::UpdateSql* UpdateSQLOrdemCompraMonitoramento = nullptr;
    db::DataSource* DS_OrdemCompraMonitoramento = nullptr;
    db::Query* Q_Monitoramento = nullptr;
    db::DataSource* DS_Monitoramento = nullptr;
    // Opens a result link outside the system; tests put their own in its place.
    std::function<bool(const QString& endereco)> AbreEndereco;

    // Request or consult, by the button clicked.
    void btnIntegracaoNicePlanetClick(QObject* Sender);
    void btnAtualizaSolicitacaoClick();
    // Puts the order's properties in the work list (key 25) and reopens the
    // request list for the order.
    void AbreSolicitacoesMonitoramento();
    // The result link of the current monitoring row, when it is a web address.
    void grdMonitoramentoLinkClick();
    void Q_OrdemCompraMonitoramentoAfterInsert();
    void Q_OrdemCompraMonitoramentoAfterPost();
    void Q_OrdemCompraMonitoramentoAfterScroll();

    // --- advances, payee accounts and settlements ------------------------------
    TAbaFinanceiro& financeiro() { return *financeiro_; }

protected:
    void FormShow() override;
    void FormClose(bool& accept) override;
    void beforeCloseQuestion() override;
    bool FormKeyPress(QKeyEvent& event) override;

private:
    void FormCreate();
    void ligaEstados();
    void AtualizaSituacaoOrdem();
    void PublicaOrdemCompraWebhook(const QString& chave, const QString& operacao);
    bool ValidaNumeroMonitoramentoTAC();
    void HabilitaCamposNegociacao(bool habilita);
    void HabilitaDesconsideraDespesaAcessoria(const db::Value& idOrdemCompraGado);
    void AplicaTravaNegociacao();
    void AbreGadoRecebido();
    void VinculaOrdemRecebimento(const db::Value& idOrdemCompraGado, const db::Value& idOrdemRecebimento);
    bool emEdicao() const;
    void mostraAba(ui::TabSheet* aba, bool visivel);
    void selecionaAba(ui::TabSheet* aba);
    void setValorNegociadoEditavel(bool editavel);
    void setPagamentoEditavel(bool editavel);
    void AplicaBloqueioAprovacao(bool mostrando);
    void AtualizaPesosDivergentes();
    void DefineGerarRegistros(int valor);
    bool SemAcertoAtivo();
    void AtivaPainelTipoAbate();
    std::int64_t direito(const char16_t* coluna);

    void CriaMonitoramento();
    void AtualizaBotoesMonitoramento();

    TAbaCabecalho* cabecalho_ = nullptr;
    TAbaFinanceiro* financeiro_ = nullptr;
    bool mudandoAba_ = false;
    bool somenteLeitura_ = false;
};

extern ui::FormPointer<TF_OrdemCompraDetalhe> F_OrdemCompraDetalhe;

// F_OrdemCompraDetalhe over a calendar of its own, both owned by the owner,
// for opening the detail's dialogs without the calendar on screen.
TF_OrdemCompraDetalhe* DetalheParaDialogos(QWidget* owner);

// The same on one of the first company's orders, as the calendar's change
// leaves it: the order row in edit, its items and slaughter lots read.
TF_OrdemCompraDetalhe* DetalheNaOrdem(QWidget* owner, std::int64_t ordem);

// How the calendar opens the form on its current order.
enum class TOperacaoDetalhe { Novo, Altera, Exclui };

// Creates the form into F_OrdemCompraDetalhe, runs the new, change or delete
// (with its question) of the record dialog on the calendar's order row and
// releases the form, also when the operation fails.
void AbreOrdemCompraDetalhe(TOrdemCompraRegras& calendario, TOperacaoDetalhe operacao);

// Bound to TF_OrdemCompraDetalhe::tabIsVisible for tests and the calendar.
bool AbaVisivel(const ui::TabSheet* aba);
