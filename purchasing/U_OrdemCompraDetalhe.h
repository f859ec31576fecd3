#pragma once

#include "C_OrdemCompraDetalhe.h"
#include "framework/Verificacoes.h"
#include "ordem/OrdemCompraAtual.h"
#include "platform/db/Decimal.h"
#include "platform/ui/FormPointer.h"

#include <cstdint>
#include <memory>
#include <span>

namespace db {
class Field;
} // namespace db

class TAbaCabecalho;
class TAbaItens;
class TAbaFormaPagamento;
class TAbaLotes;
class TAbaFinanceiro;
class TAbaMonitoramento;
class TAbaTabelaDesconto;
class TAbaGuiaRecolhimento;
class TAbaRecebimento;
class TRomaneioOrdem;
class TOrdemCompraRegras;

// The order detail: edits the calendar's current order row in place, its controls set by the
// order's state, approval lock and lots; lot-price generation stays on while it is shown.
class TF_OrdemCompraDetalhe : public TCF_OrdemCompraDetalhe, public OrdemCompraAtual {
    Q_OBJECT
public:
    TF_OrdemCompraDetalhe(QWidget* owner, TOrdemCompraRegras& calendario);
    ~TF_OrdemCompraDetalhe() override;
    TOrdemCompraRegras& Calendario;

    // The tabs, each over its controls and queries.
    TAbaCabecalho& cabecalho() { return *cabecalho_; }
    TAbaItens& itens() { return *itens_; }
    const TAbaItens& itens() const { return *itens_; }
    TAbaFormaPagamento& formaPagamento() { return *formaPagamento_; }
    TAbaLotes& lotes() { return *lotes_; }
    TAbaFinanceiro& financeiro() { return *financeiro_; }
    TAbaMonitoramento& monitoramento() { return *monitoramento_; }
    TAbaTabelaDesconto& tabelaDesconto() { return *tabelaDesconto_; }
    TAbaGuiaRecolhimento& guiasRecolhimento() { return *guiasRecolhimento_; }
    TAbaRecebimento& recebimento() { return *recebimento_; }
    // What the packing lists read of this form.
    TRomaneioOrdem& romaneio() { return *romaneio_; }

    std::int64_t vAssessorAnterior = 0;
    std::int64_t v_id_modifica_oc = 0;
    int gera_faturamento_ordem_compra = 0;
    int digita_funrural_ordem_compra = 0;
    bool digita_comissao = false;
    db::Decimal v_aliquota_funrural;
    bool vLiberandoFaturamento = false;
    bool v_atualizando_situacao = false;

    void AtivaQuery();
    // The state-dependent buttons for the order query's current row.
    void AtivaBotoes(db::Query& ordem);
    // Items may be added to an approved or received order.
    bool habilitaBotaoInclui();
    QString FormataValorContrato();
    // Every control off but leaving: an order whose lot is settled.
    void SomenteLeitura();
    bool ValorNegociadoEditavel() const;
    void selecionaAbaGeral();
    // A column of the company's purchase parameters (Q_Parametros), 0 without them.
    std::int64_t parametro(const char16_t* coluna);
    void mostraAba(ui::TabSheet* aba, bool visivel);
    void setValorNegociadoEditavel(bool editavel);
    void setPagamentoEditavel(bool editavel);

    // What the dialogs read (OrdemCompraAtual, in ordem/OrdemCompraAtual.cpp).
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
    db::Decimal aliquotaComissao(std::int64_t tipo, std::int64_t especie) override;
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
    void HabilitaNegociacaoMercadoFuturo(bool AHabilitar);

    // State actions on the order row: true when performed; each reads the stored state back.
    bool Fechar(db::Query& ordem);
    bool Cancelar(db::Query& ordem);
    bool Calcular(db::Query& ordem);
    bool Aprovar(db::Query& ordem);
    void SpeedButton25Click();
    void SpeedButton28Click();
    void SpeedButton38Click();
    // Whether items, terms, advances or contracts may change now (a receipt blocks it or not).
    bool VerificaSituacao(bool recebimentoBloqueia);
    void btnModificarClick();
    // True when the negotiated value and terms may change; otherwise tells why and aborts.
    bool ValidaAlteracaoNegociado();
    void ckbNegociacaoMercadoFuturoClick();

    // The steps of the show, in the order they run; a test may list them or run one.
    using Passo = framework::Passo<TF_OrdemCompraDetalhe>;
    static std::span<const Passo> PassosMostra();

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
    void selecionaAba(ui::TabSheet* aba);
    void AplicaBloqueioAprovacao(bool mostrando);
    std::int64_t direito(const char16_t* coluna);
    // A field of the order row.
    db::Field& campo(const char16_t* nome);

    // The show's steps (PassosMostra).
    void AtualizaSituacaoGravada();
    void ReiniciaValoresDaMostra();
    void AbreParametros();
    void GuardaAssessorAnterior();
    void MostraValidadeERecebimento();
    void LeGeracaoFaturamento();
    void MostraNegociacaoPesoVivo();
    void AbreDireitosDoUsuario();
    void AbreEntidadesPagamentosEItens();
    void DefineAtalhoEAbreContratos();
    void MostraDescontoEDespesas();
    void AtivaBotoesDaOrdem();
    void AbreLotes();
    void MostraDescricaoSituacao();
    void LigaGeracaoPrecosLote();
    void TravaPorEscalaOuAcerto();
    void LeDigitaFunrural();
    void AplicaBloqueioAprovacaoDaMostra();
    void MostraBonusEFunrural();
    void MostraCompradorEFoca();
    void ConferePecuarista();
    void MostraTabelaDesconto();
    void HabilitaDesconsideraDespesa();
    void LeComissaoDigitada();
    void MostraContasBancarias();
    void AbrePropriedadeEMonitoramento();
    void MostraIntegracaoEMercadoFuturo();
    void HabilitaLotesETipoAbate();
    void SelecionaAbasIniciais();
    void AbreNegociacaoPorLote();
    void MostraGuiasRecolhimento();
    void AplicaLimitesCompra();
    void MostraPrecosNegociados();
    void MantemSomenteLeitura();

    bool mudandoAba_ = false;
    bool somenteLeitura_ = false;
    TAbaCabecalho* cabecalho_ = nullptr;
    TAbaItens* itens_ = nullptr;
    TAbaFormaPagamento* formaPagamento_ = nullptr;
    TAbaLotes* lotes_ = nullptr;
    TAbaFinanceiro* financeiro_ = nullptr;
    TAbaMonitoramento* monitoramento_ = nullptr;
    TAbaTabelaDesconto* tabelaDesconto_ = nullptr;
    TAbaGuiaRecolhimento* guiasRecolhimento_ = nullptr;
    TAbaRecebimento* recebimento_ = nullptr;
    std::unique_ptr<TRomaneioOrdem> romaneio_;
};

extern ui::FormPointer<TF_OrdemCompraDetalhe> F_OrdemCompraDetalhe;
