#pragma once

#include "C_OrdemCompraDetalhe.h"

#include "platform/db/Value.h"
#include "slaughter/DadosRomaneio.h"

#include <cstdint>
#include <functional>

class TOrdemCompraRegras;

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
    QString GuardaEntradaUF;
    QString GuardaSaidaUF;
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

    void B_NovoClick() override;
    void B_GravaClick() override;
    void B_SairClick() override;
    void PageControl1Change();
    void PageControl2Change();
    void VuviveDBRadioGroup1Click();

    // The header: searches, exits and derived fields.
    using Pesquisa = std::function<db::Value(const QString& sql)>;
    // The current-generation lookup (word search, result column 1, default
    // field 2, "contains"); tests put their own in its place.
    Pesquisa PesquisaGlobal5;
    // The previous-generation lookup of the buyers.
    Pesquisa PesquisaGlobal;
    void AtivaEntidade(const db::Value& entidade);
    void SpeedButton12Click();
    void DBEdit1Enter();
    void DBEdit1Exit();
    void SpeedButton9Click();
    void DBEdit2Exit();
    void SpeedButton10Click();
    void DBEdit3Enter();
    void DBEdit3Exit();
    void SpeedButton14Click();
    void DBEdit7Exit();
    void b_moedaClick();
    void DBEdit4Exit();
    void b_transportadoraClick();
    void DBEdit6Exit();
    void cxDBRadioGroup1Click();
    void AtualizaResponsavelAbate(const QString& tipo);
    void BTN_ResponsavelAbateClick();
    void DBEDT_ResponsavelAbateExit();
    void b_destino_abateClick();
    void DBEdt_ProcedenciaExit();
    void cxDBRadioGroupNegociacaoClick();
    void DBEdit5Exit();
    void btnPecuaristaRecebClick();
    void edtPecuaristaRecebExit();
    void btnPropriedadeRecebClick();
    void edtPropriedadeRecebExit();
    void CalculaNegociacaoPesoVivo();

    // Steps that belong to the tabs' own features; empty here.
    virtual void AtualizaComissaoItens() {}
    virtual void AtualizaPautaItens() {}
    virtual void AtivaOrdemRecebimento(bool /*mensagem*/) {}
    virtual void AtivaCartaoAssinatura() {}
    virtual void HabilitaNegociacaoMercadoFuturo(bool /*habilita*/) {}
    virtual void ConfiguraMonitoramento() {}
    virtual void AbreEspeciesLote() {}
    virtual void DefineAtalhoVisualizar(const QString& funcao);
    virtual void ExibeBonus(bool programaBonus);
    virtual void ExibeFunrural();
    virtual void AbreTabelaDesconto() {}
    virtual void HabilitaContasBancarias() {}
    virtual void AbreGuiasRecolhimento() {}
    virtual void AplicaLimitesCompra() {}
    virtual void AbrePrecosNegociados() {}
    virtual void liberaDadosNegociacao(bool libera);
    virtual void AbreRecebimentos() {}
    virtual void Ativa_Adiantamento() {}
    virtual void AbrePrecosLote();

    // --- slaughter lots: the lots tab, lot prices and the negotiation per lot ---
    // The lot last clicked while exactly one lot row was selected.
    double id_lote_abate = 0;
    // The invoicing-release button releases (true) or undoes (false).
    bool liberado_faturamento = false;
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
    void Q_LoteAbatePrecoAfterPost();
    void Q_LoteAbatePrecoAfterScroll();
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

protected:
    void FormShow() override;
    void FormClose(bool& accept) override;
    bool FormKeyPress(QKeyEvent& event) override;

private:
    void FormCreate();
    bool emEdicao() const;
    void mostraAba(ui::TabSheet* aba, bool visivel);
    void selecionaAba(ui::TabSheet* aba);
    void setValorNegociadoEditavel(bool editavel);
    void setPagamentoEditavel(bool editavel);
    void AplicaBloqueioAprovacao(bool mostrando);
    void AtualizaPesosDivergentes();
    void DefineGerarRegistros(int valor);
    void AbreLotes();
    bool SemAcertoAtivo();
    void AtivaPainelTipoAbate();
    std::int64_t parametro(const char16_t* coluna);
    std::int64_t direito(const char16_t* coluna);

    void ligaCabecalho();
    void garanteEdicao();
    // The entity of the code has the role (the type key's column of
    // Q_Tipo_Entidade: "Assessor" or "Proprietario").
    bool temPapel(const db::Value& codigo, const char16_t* papel);
    void pesquisa(ui::DBEdit* edit, const QString& campo, const QString& sql,
                  const std::function<void()>& saida);
    bool verificaBloqueio(std::int64_t propriedade, QWidget* foco);

    bool mudandoAba_ = false;
    bool somenteLeitura_ = false;
};

extern TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe;

// How the calendar opens the form on its current order.
enum class TOperacaoDetalhe { Novo, Altera, Exclui };

// Creates the form into F_OrdemCompraDetalhe, runs the new, change or delete
// (with its question) of the record dialog on the calendar's order row and
// releases the form, also when the operation fails.
void AbreOrdemCompraDetalhe(TOrdemCompraRegras& calendario, TOperacaoDetalhe operacao);

// Bound to TF_OrdemCompraDetalhe::tabIsVisible for tests and the calendar.
bool AbaVisivel(const ui::TabSheet* aba);
