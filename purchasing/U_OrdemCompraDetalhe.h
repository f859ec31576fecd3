#pragma once

#include "C_OrdemCompraDetalhe.h"

#include "platform/db/Value.h"

#include <cstdint>
#include <functional>

class TOrdemCompraRegras;

// The order detail form: it edits the calendar's current order row in place,
// sets its buttons and controls by the order's state, the approval lock and
// the order's lots, and keeps the session's lot-price generation switched on
// while it is shown.
class TF_OrdemCompraDetalhe : public TCF_OrdemCompraDetalhe {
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
    virtual void DefineAtalhoVisualizar(const QString& /*funcao*/) {}
    virtual void ExibeBonus(bool /*programaBonus*/) {}
    virtual void ExibeFunrural() {}
    virtual void AbreTabelaDesconto() {}
    virtual void HabilitaContasBancarias();
    virtual void AbreGuiasRecolhimento() {}
    virtual void AplicaLimitesCompra() {}
    virtual void AbrePrecosNegociados() {}
    virtual void liberaDadosNegociacao(bool /*libera*/) {}
    virtual void AbreRecebimentos() {}
    virtual void Ativa_Adiantamento();
    virtual void AbrePrecosLote() {}

    // --- advances, payee accounts and settlements ------------------------------
    // The order-state check of the editing buttons (receipt check off); the
    // state actions install theirs. Empty: allowed.
    std::function<bool(bool recebimento)> VerificaSituacao;
    // False when the entity's register holds that account as inactive.
    bool ValidaContaFavorecido(const db::Value& CodEntidade, const db::Value& Banco, const QString& Agencia,
                               const QString& Conta);
    void btn_NovoContaBancariaClick();
    void btn_ExcluiContaBancariaClick();
    void Q_AcertoContasBancariasAfterInsert();
    void Q_AcertoContasBancariasBeforePost();
    void AbreContasBancarias();
    // Add, change or delete as the sender says (buttons, grid, pop-up menu).
    void SpeedButton18Click(QObject* Sender);
    // "Gera Título" / "Modifica Título" of the current advance.
    void SpeedButton7Click();
    // "Imprimir Recibo".
    void SpeedButton8Click();
    void Q_AdiantamentoAfterInsert();
    void Q_AdiantamentoBeforePost();
    void Q_AdiantamentoAfterPost();
    void Q_AdiantamentoBeforeDelete();
    void Q_AdiantamentoAfterScroll();
    // "Acerto": the order's closed settlements.
    void btnAcertoClick();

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

    void LigaFinanceiro();
    bool situacaoPermite();
    void GeraTitulo();
    void ModificaTitulo();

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
