#pragma once

#include "Montagem.h"

#include <QObject>
#include <functional>
#include <vector>

class QGroupBox;
class QWidget;

namespace db {
class DataSource;
class Query;
class Value;
} // namespace db

namespace ui {
class DBGrid;
class DBText;
class Label;
class MenuItem;
class Panel;
class PopupMenu;
class SpeedButton;
} // namespace ui

// The title detail's "Nota Entrada" page: the entry invoices the title pays,
// their due dates and attachments. For an advance it is the "Compensação"
// page: below the invoices, the payments made with the advance and what of it
// was compensated and reimbursed.
class TPaginaNotaEntrada : public QObject {
    Q_OBJECT
public:
    explicit TPaginaNotaEntrada(QWidget* aba);

    QGroupBox* gbNotaEntrada;
    db::Query* Q_NotaEntrada;
    db::DataSource* DS_NotaEntrada;
    // The two grids are made the first time the page shows; AoMontarGrades
    // runs what needs them then.
    ui::DBGrid* cxGridDBTableView2 = nullptr;
    ui::PopupMenu* PopupMenu6;
    ui::MenuItem* Vencimentos1;
    ui::SpeedButton* SpeedButton6;
    ui::SpeedButton* B_AnexosNotaEntrada;
    ui::Label* Label_TotalPagoNota;
    QGroupBox* gbTipoBaixa;
    db::Query* Q_TipoBaixa;
    db::DataSource* DS_TipoBaixa;
    ui::DBGrid* DBGrid_TipoBaixa = nullptr;
    ui::Label* Label_TotalTipoBaixa;
    ui::Panel* p_Total;
    db::Query* Q_Total;
    db::DataSource* DS_Total;
    ui::DBText* txtValorTitulo;
    ui::DBText* txtCompensado;
    ui::DBText* txtRessarcido;
    ui::DBText* txtSaldo;

    // The advance's totals, and the page laid for an advance or not.
    void MostraCompensacao(const db::Value& chave, bool adiantamento);
    // Opens the invoices and the payments made with the title.
    void Abre(const db::Value& chave);
    // The totals' formats, set again when another list of the detail opens.
    void FormataTotal();
    // The due dates of the current invoice.
    void SpeedButton6Click();
    // Runs `liga` on the page once its grids are made (at once when they are).
    void AoMontarGrades(std::function<void(TPaginaNotaEntrada&)> liga);

private:
    void consultas();
    void consultaTotal();
    void monta(QWidget* p);
    void montaTotal(QWidget* p);
    void montaGrades();
    void liga();

    titulo::AoMontar<TPaginaNotaEntrada> aoMontar_;

    QWidget* aba_;
};
