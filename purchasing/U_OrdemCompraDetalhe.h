#pragma once

#include "C_OrdemCompraDetalhe.h"
#include "platform/ui/FormPointer.h"

#include "ordem/OrdemCompraAtual.h"
#include "platform/db/Value.h"
#include "slaughter/DadosRomaneio.h"

#include <QDate>
#include <cstdint>
#include <functional>

class TAbaLotes;
class TAbaGuiaRecolhimento;
class TAbaMonitoramento;
class TAbaRecebimento;
class TAbaTabelaDesconto;
class TAbaFormaPagamento;
class TAbaItens;
class TAbaCabecalho;
class TAbaFinanceiro;
class TOrdemCompraRegras;
namespace ui {
class CxGridBandedTableView;
}

namespace db {
class UpdateSql;
}

// The order detail form: it edits the calendar's current order row in place,
// sets its buttons and controls by the order's state, the approval lock and
// the order's lots, and keeps the session's lot-price generation switched on
// while it is shown.
class TF_OrdemCompraDetalhe : public TCF_OrdemCompraDetalhe,
                              public slaughter::OrigemRomaneio,
                              public OrdemCompraAtual {
    Q_OBJECT
public:
    TF_OrdemCompraDetalhe(QWidget* owner, TOrdemCompraRegras& calendario);
    ~TF_OrdemCompraDetalhe() override;

    TOrdemCompraRegras& Calendario;

    TAbaMonitoramento& monitoramento() { return *monitoramento_; }
    TAbaGuiaRecolhimento& guiasRecolhimento() { return *guiasRecolhimento_; }
    TAbaTabelaDesconto& tabelaDesconto() { return *tabelaDesconto_; }
    TAbaRecebimento& recebimento() { return *recebimento_; }

    // "&Itens" and "Preços Negociados".
    TAbaItens& itens() { return *itens_; }
    const TAbaItens& itens() const { return *itens_; }
    // "Forma de Pagamento" and the daily purchase limits.
    TAbaFormaPagamento& formaPagamento() { return *formaPagamento_; }
    // Form state.
    std::int64_t vAssessorAnterior = 0;
    double v_id_modifica_oc = 0;
    int gera_faturamento_ordem_compra = 0;
    int digita_funrural_ordem_compra = 0;
    bool digita_comissao = false;
    double v_aliquota_funrural = 0;
    bool vLiberandoFaturamento = false;
    bool v_atualizando_situacao = false;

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
    // A column of the company's purchase parameters (Q_Parametros), 0 without them.
    std::int64_t parametro(const char16_t* coluna);

    // What the dialogs read (OrdemCompraAtual, in ordem/OrdemCompraAtual.cpp);
    // VerificaSituacao, ValidaAlteracaoNegociado and habilitaBotaoInclui are
    // the form's own, declared with its other parts.
    QWidget* janela() override;
    db::Query& ordem() override;
    db::DataSource& fonteOrdem() override;
    std::int64_t ParametroCompra(const char16_t* coluna) override;
    QString ParametroCompraTexto(const char16_t* coluna) override;
    db::Query& parametros() override;
    void Grava() override;
    void Altera() override;
    bool somenteLeitura() const override;
    bool atualizandoSituacao() const override;
    db::DataSource& fonteItens() override;
    void comissaoAssessor(const QString& assessor, TComissaoEspecie& comissao) override;
    double aliquotaComissao(std::int64_t tipo, std::int64_t especie) override;
    db::Query& precosNegociados() override;
    void gravaTotaisComItem() override;
    void confirmaTotaisComItem(bool gravou) override;
    db::Query& lotesAbate() override;
    int lancaLoteAbatePreco(std::int64_t idOrdemCompraGado) override;
    db::DataSource& fonteAdiantamentos() override;
    void checaAdiantamento() override;
    void esqueceRegistroConta() override;
    db::DataSource& fonteContasBancarias() override;

    // A new row, with the session user's employee as its buyer.
    void Novo() override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    void B_SairClick() override;
    void PageControl1Change();
    void PageControl2Change();
    void VuviveDBRadioGroup1Click();

    // The header: searches, exits and derived fields.
    TAbaCabecalho& cabecalho() { return *cabecalho_; }

    // Steps that belong to the tabs' own features; empty here.
    virtual void AtivaOrdemRecebimento(bool mensagem);
    virtual void AtivaCartaoAssinatura();
    virtual void HabilitaNegociacaoMercadoFuturo(bool AHabilitar);
    virtual void AbreEspeciesLote() {}

    // The "Lotes Abate" tab: lots, lot prices, invoicing release.
    TAbaLotes& lotes() { return *lotes_; }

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


    friend class TAbaMonitoramento;
    TAbaMonitoramento* monitoramento_ = nullptr;
    TAbaGuiaRecolhimento* guiasRecolhimento_ = nullptr;
    TAbaTabelaDesconto* tabelaDesconto_ = nullptr;
    TAbaRecebimento* recebimento_ = nullptr;

    TAbaCabecalho* cabecalho_ = nullptr;
    TAbaFinanceiro* financeiro_ = nullptr;
    bool mudandoAba_ = false;
    bool somenteLeitura_ = false;

    friend class TAbaLotes;
    TAbaLotes* lotes_ = nullptr;
    TAbaItens* itens_ = nullptr;
    TAbaFormaPagamento* formaPagamento_ = nullptr;
    friend class TAbaItens;
    friend class TAbaFormaPagamento;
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
