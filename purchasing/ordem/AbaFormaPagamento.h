#pragma once

#include <QDate>
#include <QObject>
#include <QString>

class TF_OrdemCompraDetalhe;

namespace db {
class DataSource;
class Query;
class UpdateSql;
class Value;
} // namespace db

namespace ui {
class DBGrid;
class SpeedButton;
} // namespace ui

// The order's payment terms and the daily purchase limit: the "Forma de
// Pagamento" page of the order detail, the term list and its rules, the
// instalments and, under the limit, the cash still available on each due
// date, what may be edited while the order is pending and the buttons that
// take a lot out of invoicing and back (on the lots page).
class TAbaFormaPagamento : public QObject {
    Q_OBJECT
public:
    explicit TAbaFormaPagamento(TF_OrdemCompraDetalhe& detalhe);

    // "Forma de Pagamento"
    ui::DBGrid* grd_FormaPagamento;
    ui::SpeedButton* SpeedButton15;
    ui::SpeedButton* SpeedButton16;
    ui::SpeedButton* btnDisponibilidadeCaixa;
    // On the lots page: under the daily purchase limit, the buttons that take
    // the focused lot out of invoicing and back, for a lot without heads or
    // prices.
    ui::SpeedButton* btnCancelaLote;
    ui::SpeedButton* btnRetornaLote;

    db::Query* Q_Forma_Pagamento;
    db::DataSource* DS_Forma_Pagamento;
    db::UpdateSql* UpdForma_Pagamento;

    // While a term's choice or instalment writes its fields.
    bool escolhendoForma_ = false;

    bool AlcadaCompraAtiva();
    void AplicaLimitesCompra();
    void CalculaParcelaFormaPagamento();
    void AtualizaParcelasFormaPagamento();
    void HabilitaEdicaoAlcadaCompra();
    void HabilitaBotoesLoteAlcada();
    void btnCancelaLoteClick();
    void btnRetornaLoteClick();
    void MudaSituacaoLote(const QString& pergunta, const QString& situacao);
    void SpeedButton15Click();
    void SpeedButton16Click();
    void btnDisponibilidadeCaixaClick();
    void EscolheFormaPagamento(const db::Value& codigo);
    void EscolheEspecieTitulo(const QString& codigo);
    // The lookup of the focused code or species cell.
    void PesquisaCelula();
    void Q_Forma_PagamentoBeforePost();
    void Q_Forma_PagamentoAfterPost();
    // The rules of a term still being typed, nothing written: the order's
    // save runs them before it writes anything.
    void VerificaPendente();
    // Posts and writes the term still being typed (or one whose write
    // failed), inside the caller's transaction.
    void GravaPendente();

private:
    // Refuses the term, the grid's focus on the column to correct.
    [[noreturn]] void recusaNa(int coluna, const QString& texto);
    // The refusal of a due date beyond the terms' reach; empty when it is not.
    static QString VencimentoForaDoPrazo(const QDate& vencimento, const QDate& abate);
    void monta();
    // The terms' statements, events and buttons.
    void ligaFormaPagamento();
    void ligaConsultaPagamentos();
    void ligaCamposPagamento(db::Query& q);
    void ligaGradePagamentos();
    void CriaBotoesSituacaoLote();

    TF_OrdemCompraDetalhe& d_;
};
