#pragma once

#include "Montagem.h"
#include "platform/db/Decimal.h"

#include <QWidget>
#include <functional>

namespace db {
class DataSource;
class Query;
class UpdateSql;
} // namespace db

namespace ui {
class DBGrid;
class Label;
class Panel;
} // namespace ui

// The modality list of a payable title: the rows that say how the title is
// paid, their totals, the portfolio amount worked out each time the list is
// opened, the defaults of a new row and the checks made when a row is posted.
// It is the content of the title detail form's "Modalidade Pagamento" tab;
// the form's buttons open the modality dialog over Q_Titulo_Modalidade.
class TTitulo_Modalidades : public QWidget {
    Q_OBJECT
public:
    // titulo: the title browser's query, whose current row is the title.
    TTitulo_Modalidades(QWidget* parent, db::Query* titulo);

    db::Query* Q_Titulo_Modalidade;
    db::UpdateSql* Upd_Titulo_Modalidade;
    db::DataSource* DS_Titulo_Modalidade;
    db::Query* Q_Total_Modalidade;
    ui::Panel* Panel7;
    ui::Label* L_ValorCarteira;
    // Made the first time the list shows; AoMontarGrade runs what needs it then.
    ui::DBGrid* DBGrid3 = nullptr;

    // Runs `liga` on the grid once it is made (at once when it is).
    void AoMontarGrade(std::function<void(ui::DBGrid&)> liga);

    // Opens (again) the list of the current title.
    void Abre();

    // What the list needs of the detail form. Each has a default that reads
    // the title row; the form puts its own routines in their place.
    // The title's net value.
    std::function<db::Decimal()> ApuraValorLiquido;
    // Settled amount not tied to a modality; leaves the payment history as it found it.
    std::function<db::Decimal()> SomaBaixasSemModalidade;
    // Refreshes the title's current and net values.
    std::function<void()> Calcula_Valor_Liquido;
    // Puts into the title row the rebate its save will store.
    std::function<void()> AbatimentoTitulo;
    // Saves the title (the detail form's Grava).
    std::function<void()> GravaTitulo;
    // The user may update and the detail form is editable.
    std::function<bool()> TituloEditavel;
    // Adiciona and the payee field follow the list.
    std::function<void(bool)> HabilitaAdiciona;
    std::function<void(bool)> HabilitaFavorecido;

    // Double click on the grid: Modifica, when it is enabled.
    std::function<void()> onModifica;

    // The amount still open after the last opening (shown in Panel7).
    db::Decimal ValorCarteira() const { return valorCarteira_; }

    // An amount to the cent, by money's one rule (db::roundMoney).
    static db::Decimal ArredondaValor(const db::Decimal& valor);
    // The payee's CPF or CNPJ of the current row, when the configuration asks for it.
    void ValidaDocumentoFavorecido();

    void Q_Titulo_ModalidadeAfterOpen();
    void Q_Titulo_ModalidadeAfterInsert();
    void Q_Titulo_ModalidadeBeforePost();

private:
    // The parts the list is made of, in this order.
    void montaLista();
    void montaTotal();
    void montaGrade();
    void montaLinhas();
    void ganchosPadrao();

    db::Query& titulo() const { return *titulo_; }
    db::Query& modalidade() const { return *Q_Titulo_Modalidade; }
    void abreTotal();
    void regrasPix(int bancoPagador);
    void exigeChavePix();
    void limpaOutraForma();
    void contaDoFavorecido(int bancoPagador, const QString& leiaute);
    void valorContraTitulo();
    void valorBoleto();
    void contaBradescoTerceiro();
    void mesmoBanco(int bancoPagador);
    void checaBoleto();
    void mostraCarteira(const db::Decimal& valor);

    db::Query* titulo_;
    db::Decimal valorCarteira_;
    titulo::AoMontar<ui::DBGrid> aoMontar_;
};
