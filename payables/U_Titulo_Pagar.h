#pragma once

#include "C_Titulo_Pagar.h"
#include "TituloPagarLista.h"
#include "framework/Verificacoes.h"
#include "platform/db/Decimal.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

#include <QColor>
#include <QDate>
#include <QPixmap>
#include <memory>
#include <vector>

class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_DataPagamento;

// The payable-title browser: the list with its search and state boxes, and
// the record rules of the title row its query holds (defaults, checks before
// a post, deletion rules). The title's detail form edits the current row.
class TF_Titulo_Pagar : public TCF_Titulo_Pagar, public TituloPagarLista {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(QWidget* owner);
    ~TF_Titulo_Pagar() override;

    // Opened from a purchase order; the detail form keeps the collection place editable.
    bool titulo = false;
    // "O" lifts the origin restrictions on deletion: the browser was created but not shown.
    QString v_origem;
    QString sql_titulo_pagar;
    bool v_atualiza_modalidade = false;
    int utiliza_devolucao = 0;
    bool v_CadastroContrato = false;
    std::int64_t v_EmpresaDevolucao = 0;
    std::int64_t v_ClienteDevolucao = 0;
    db::Decimal v_ValorDevolucao;
    db::Decimal v_ValorContrato;
    bool vCapitalGiro = false;
    db::Decimal v_valor_titulo;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void B_PesquisaClick();
    void Combo_EmpresaCloseUp();
    void ComboBox1Change();
    void CB_PagForClick();
    void CB_LiquidadosClick();
    // Prints the payment receipts of the selected titles, to the preview
    // (the button) or to the printer.
    void B_ReciboClick(bool naTela = true);
    // The payment-date prompt and receipts, owned by the list.
    TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento;

    // Prints a cheque request for the selected titles and marks them as requested.
    void b_solicitacaoClick();

    // The rows selected in the grid, in list order.
    QList<int> LinhasSelecionadas() const;
    // The keys of those rows.
    std::vector<db::Value> ChavesSelecionadas() const;

    // Writes the audit text (then emptied) to the ERP's log, as the audit rules allow.
    void Registra_Log_Vorta(QString& Texto, const QString& Acao, const QString& Formulario);
    void InserirTituloPagar();

    // The purchase order's advances: "Gera Título" inserts and fills the
    // advance's title in Q_TituloPagar, then shows it here; "Modifica Título"
    // opens Q_TituloPagar on the advance's title and shows it here (false:
    // the user may not see it).
    void AbreNovoTituloAdiantamento();
    bool AbreTituloAdiantamento();

    // True while a hand-typed ('D') title is being inserted and the accounting
    // parameter gives an emission window.
    bool habilitarDataEmissao(db::Query& DataSet) const;

    // The colour of a row's text: red for an open title past its due date,
    // blue for any other open title, invalid (the grid's own) once liquidated.
    static QColor CorLinha(const db::Value& dataVencimento, const db::Value& dataBaixa, const QDate& hoje);

    // The PagFor column's pictures: a return of the bank still awaited (Image2) or not (Image1).
    QPixmap Image1;
    QPixmap Image2;
    // What a cell of the list draws besides its text: the row's colour, the PagFor picture.
    QVariant DBGrid1DrawColumnCell(int row, int column, int role) const;

    // What the detail asks of this list.
    QString SqlTitulos() const override;
    bool ListaVisivel() const override;
    bool AbertoDaOrdemCompra() const override;
    bool PermiteAlterarTitulo() const override;
    bool HabilitaDataEmissao(db::Query& linha) const override;
    void PesquisaAbertos() override;

    // The audit text of the last change or deletion.
    const QString& textoLog() const { return Log; }

    // The checks of a post of the title row, in the order the before-post
    // runs them; each runs alone on the row and tells and aborts when it
    // refuses.
    static std::span<const framework::Verificacao<TF_Titulo_Pagar, db::Query&>> Verificacoes();
    void ModalidadePadrao(db::Query& q);
    void FornecedorInformado(db::Query& q);
    // Amounts, fines and fees not below zero; due not before the emission.
    void ValidaValores(db::Query& q);
    void ChaveDaEspecie(db::Query& q);
    void DescricaoDoFavorecido(db::Query& q);
    void MatriculaDaEmpresa(db::Query& q);
    void VencimentoFuturoLimitado(db::Query& q);
    void FornecedorAtivo(db::Query& q);
    void ContratoDoFornecedor(db::Query& q);
    void AbatimentoDasOcorrencias(db::Query& q);
    void EmpresaPermitida(db::Query& q);
    void LocalCobrancaPermitido(db::Query& q);
    void DataLimiteDoDesconto(db::Query& q);
    void EspeciePermitidaAoUsuario(db::Query& q);
    void TipoDoDesconto(db::Query& q);
    // A hand-typed title's emission within the accounting window.
    void ValidaDataEmissao(db::Query& q);
    void VencimentoOriginalAposEmissao(db::Query& q);
    void ValorDoAdiantamento(db::Query& q);
    void ContaDoFavorecido(db::Query& q);

protected:
    void FormShow() override;
    bool FormKeyPress(QKeyEvent& event) override;

private:
    // The detail form editing the current row; null without one.
    TituloPagarEdicao* detalhe() const;
    // The detail's control of a field, while it is on screen.
    QWidget* controle(QStringView campo) const;
    void vencimentoNoPrazo(db::Query& q, const char16_t* campo, const QString& rotulo);
    void Q_TituloPagarBeforeOpen(db::Query& q);
    void Q_TituloPagarAfterInsert(db::Query& q);
    void Q_TituloPagarBeforePost(db::Query& q);
    void Q_TituloPagarBeforeDelete(db::Query& q);
    void Q_TituloPagarAfterEdit(db::Query& q);
    void Q_TituloPagarAfterPost(db::Query& q);
    void RestringeOrigem();
    void ParametrosEstado(bool comRetorno);
    QString TextoLog(bool exclusao) const;

    static const framework::Verificacao<TF_Titulo_Pagar, db::Query&> verificacoes_[];

    QString Log;
};

extern ui::FormPointer<TF_Titulo_Pagar> F_Titulo_Pagar;

// F_Titulo_Pagar, owned by the owner, searched on every title (open, paid and
// overdue) of the session's companies.
TF_Titulo_Pagar* AbreListaTitulos(QWidget* owner);
// A browser of the owner's, in F_Titulo_Pagar while it lives, its list opened
// on the title of the key (open, settled and overdue alike): how a purchase
// order reaches its advance's title. Releasing it is the caller's.
std::unique_ptr<TF_Titulo_Pagar> AbreTituloChave(QWidget* owner, const db::Value& chave);
