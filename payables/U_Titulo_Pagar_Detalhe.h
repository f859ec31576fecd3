#pragma once

#include "C_Titulo_Pagar_Detalhe.h"
#include "TituloPagarLista.h"
#include "framework/Verificacoes.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

#include <QDateTime>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <span>

class TF_GerarParcelasContasPagar;
class TF_Titulo_Pagar;

// The payable title's record dialog: it edits the title browser's current
// row (the browser's Q_TituloPagar, through DS_TituloPagar) and shows what
// the rest of the system recorded about the title.
class TF_Titulo_Pagar_Detalhe : public TCF_Titulo_Pagar_Detalhe, public TituloPagarEdicao {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe(QWidget* owner, db::DataSource* source);
    ~TF_Titulo_Pagar_Detalhe() override;

    // What the title list asks of this form.
    void NovoTitulo(db::Query& titulos) override;
    void AlteraTitulo(db::Query& titulos) override;
    void ExcluiTitulo(db::Query& titulos) override;
    void MostraTitulo() override;
    void ReabreTotal(const db::Value& chave) override;
    void MostraNovoAdiantamento() override;
    void PreparaAdiantamento() override;
    void RestringeOrigem(const QString& origem) override;
    bool PossuiCusto() const override;
    QWidget* ControleDoCampo(QStringView campo) const override;
    void TravaDataEmissao() override;
    void TravaEmpresa() override;
    void RegeneraCusto(const db::Value& chave) override;

    // True: the dialog edits the title; False: an approved title shown without editing.
    bool AtivaOuDesativa = true;
    bool nao_gravou = false;
    // The "Adiantamento" origin may be chosen.
    bool AdiantamentoFornecedorDetalhe = false;
    int gerou_parcela = 0;

    // Hooks of the payment-modality dialog: a new row, the current row, and
    // deleting the current row of Q_Titulo_Modalidade. Empty: the button only
    // reopens the lists.
    std::function<void(db::Query&)> ModalidadeNovoRegistro;
    std::function<void(db::Query&)> ModalidadeAlteraRegistro;
    std::function<void(db::Query&)> ModalidadeExcluiRegistro;

    // The instalment generator, made the first time it is asked for: most
    // opens of a title never generate instalments.
    TF_GerarParcelasContasPagar& GeradorParcelas();

    void AtivaDesativaControle();
    void Gravar(db::Query& query);
    void RecarregaTitulo();
    // The stored title of the key as the list reads it, whoever may see it;
    // its row may be edited in memory, never written.
    std::unique_ptr<db::Query> LeTitulo(const db::Value& chave) const;
    void AjustaDataEmissao();
    void Grava() override;

    // The header's and values' rules the show and the other pages run.
    void DefineLocalCobranca();
    void habilita_origem_previsao();
    void desabilita_origem_avulso();
    void MostraFechamentoCambio();

    // Payment history: the page's, as the show and the values' rules run them.
    void CarregaBaixas();
    void PaineisMoeda();
    void LegendasMoeda();

    // Handlers.
    void B_NovoClick() override;
    void B_GravaClick() override;
    void PageControl1Change();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void LegendaDocumentoFornecedor();
    void DBEdit7Exit();
    void RG_OrigemChange();
    void RG_OrigemClick();

    // The steps of the show, in the order they run; a test may list them or run one.
    using Passo = framework::Passo<TF_Titulo_Pagar_Detalhe>;
    static std::span<const Passo> PassosMostra();

protected:
    void FormShow() override;
    void FormClose(bool& accept) override;

private:
    // The list whose current row this form edits; null without one.
    TituloPagarLista* lista() const;
    bool editando() const;
    void reabreModalidades();
    void conectaModalidades();
    // The cost, occurrence, attachment and instalment dialogs and their tabs.
    void conectaAbas(TF_Titulo_Pagar* titulos);
    // The title list the dialogs made on first use work on; throws once it is closed.
    TF_Titulo_Pagar& listaAberta() const;
    QPointer<TF_Titulo_Pagar> titulos_;
    QPointer<TF_GerarParcelasContasPagar> gerador_;
    void VerificaPrazoMinimo();
    void VerificaRateioAoGravar();
    void travaCabecalho(bool insercao);
    void habilitaTudo();

    // The show's steps but those that are handlers or rules of their own.
    void LeTituloMostrado();
    void MostraCompensacao();
    void PreparaCampos();
    void MostraCotacao();
    void AbreResumo();
    void AbreListas();
    void OrigemPadrao();
    void AvisaPedidoCheque();
    void HabilitaPorIntegracao();
    void TravaMoedaPaga();
    void HabilitaEmpresaNaInclusao();
    void MostraPlanoContas();
    void TravaOrigem();
    void TravaAdiantamento();
    void TravaPelaLista();
    void TravaTributacaoEntrada();
    void AbrePaginasDeOrigem();
    void TravaPorOrigem();
    void PintaCampos();
    void AbreCancelamentoBaixa();
    void MostraBase();
    void RepassaRecusa();
    // What the show read of the title before its steps changed anything.
    struct Mostrado {
        db::Value chave;
        QString origem;
        QDateTime hoje;
        bool metodoC = false;
        // The modality list's refused save, thrown again at the show's end.
        std::exception_ptr recusa;
    };
    Mostrado mostrado_;

    // The title whose entry invoices the next save unlinks (origin changed).
    db::Value notasADesvincular;
};

// The one detail form of the title browser.
extern ui::FormPointer<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;
