#pragma once

#include <QObject>
#include <QString>

class QWidget;
class TF_OrdemCompraAdiantamento;
class TF_OrdemCompraDetalhe;

namespace db {
class DataSource;
class Query;
class UpdateSql;
class Value;
} // namespace db

namespace ui {
class DBGrid;
class DBText;
class SpeedButton;
} // namespace ui

// The order detail's money side: the advances with their payable titles
// ("Adiantamentos"), the payee accounts of the settlement ("Contas
// Bancárias") and the order's settlements ("Acerto", a button of the lots).
class TAbaFinanceiro : public QObject {
    Q_OBJECT
public:
    explicit TAbaFinanceiro(TF_OrdemCompraDetalhe& detalhe);
    // The advance dialog (F_OrdemCompraAdiantamento) edits this tab's list
    // through the form, so the form makes it once it holds the tab.
    void CriaDialogoAdiantamento();

    // "Adiantamentos": the list, add, change, delete, the title, the receipt and the totals.
    ui::DBGrid* DBGrid15;
    ui::SpeedButton* SpeedButton8;
    ui::SpeedButton* SpeedButton18;
    ui::SpeedButton* SpeedButton19;
    ui::SpeedButton* SpeedButton20;
    ui::SpeedButton* SpeedButton7;
    ui::DBText* DBTextValorTotal;
    ui::DBText* DBTextDeducao;
    db::Query* Q_Adiantamento;
    db::UpdateSql* UpdateAdiantamento;
    db::DataSource* DS_Adiantamento;
    db::Query* Q_Total_Adiantamento;
    db::DataSource* DS_Total_Adiantamento;
    // "Contas Bancárias"
    ui::SpeedButton* btn_NovoContaBancaria;
    ui::SpeedButton* btn_ExcluiContaBancaria;
    ui::DBGrid* grdContaBancaria;
    db::Query* Q_AcertoContasBancarias;
    db::UpdateSql* UpdateAcertoContasBancarias;
    db::DataSource* DS_AcertoContasBancarias;

    // False when the entity's register holds that account as inactive.
    bool ValidaContaFavorecido(const db::Value& CodEntidade, const db::Value& Banco, const QString& Agencia,
                               const QString& Conta);
    void btn_NovoContaBancariaClick();
    void btn_ExcluiContaBancariaClick();
    void Q_AcertoContasBancariasAfterInsert();
    void Q_AcertoContasBancariasBeforePost();
    void AbreContasBancarias();
    void HabilitaContasBancarias();

    // The order's advances and their totals, the buttons by the order's state.
    void Ativa_Adiantamento();
    // Add, change or delete as the sender says (buttons, grid, pop-up menu).
    void SpeedButton18Click(QObject* Sender);
    // "Gera Título" / "Modifica Título" of the current advance.
    void SpeedButton7Click();
    // "Imprimir Recibo".
    void SpeedButton8Click();
    void Q_AdiantamentoAfterInsert();
    void Q_AdiantamentoBeforePost();
    void checaContaDigitada(db::Query& q, TF_OrdemCompraAdiantamento* dialogo);
    void Q_AdiantamentoAfterPost();
    // Before an advance's save begins: whether an account the register lacks
    // is to be registered; no transaction waits on the answer.
    void PerguntaRegistroConta();
    bool vRegistraContaAdiantamento = false;
    void Q_AdiantamentoBeforeDelete();
    void Q_AdiantamentoAfterScroll();
    // "Acerto": the order's closed settlements.
    void btnAcertoClick();

private:
    void CriaFinanceiro();
    void CriaAdiantamentos();
    void criaConsultasAdiantamento();
    void montaAdiantamentos();
    void CriaContasBancarias();
    void LigaFinanceiro();
    bool situacaoPermite();
    void GeraTitulo();
    void ModificaTitulo();
    void ValorDoTitulo(QWidget* controle);

    TF_OrdemCompraDetalhe& d_;
};
