#pragma once

#include "Montagem.h"

#include <QObject>
#include <functional>
#include <vector>

class TituloAtual;
class QWidget;

namespace db {
class DataSource;
class Query;
class UpdateSql;
} // namespace db

namespace ui {
class DBGrid;
class Edit;
class Label;
class Panel;
class PopupMenu;
class SpeedButton;
} // namespace ui

// The title detail's "Distribuição Financeira" page: the title's cost
// rows, what is distributed and what is left, and the apportionment table
// applied under the unified chart of accounts. The cost dialog edits the
// rows through the page's buttons.
class TPaginaDistribuicao : public QObject {
    Q_OBJECT
public:
    // menu: the pop-up menu of the grid (the form's Adiciona, Modifica, Exclui).
    TPaginaDistribuicao(QWidget* aba, TituloAtual& atual, ui::PopupMenu* menu);

    db::Query* Q_Custo_Titulo_Pagar;
    db::UpdateSql* Upd_Custo_Titulo_Pagar;
    db::DataSource* DS_Custo_Titulo_Pagar;
    db::Query* Q_Total_Custo;
    // Made the first time the page shows; AoMontarGrade runs what needs it then.
    ui::DBGrid* DBGrid2 = nullptr;
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_modifica;
    ui::SpeedButton* b_exclui;
    ui::Panel* Panel12;
    ui::Edit* Edit2;
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* SpeedButton5;
    ui::Label* Label44;
    ui::Label* L_ValorTituloCusto;
    ui::Label* L_Distribuido;
    ui::Label* L_A_Distribuir;

    // The configuration's "plano_contas_unificado", as the form's show read it.
    int plano_contas_unificado = 0;
    // The user may change the distribution of an approved or vistoed title.
    bool altera_distribuicao = false;
    // The cost dialog's: regenerate the distribution; check that it adds up.
    std::function<void()> GeraCustoTituloPagar;
    std::function<void()> Verifica_Rateio;

    // Refuses, telling why, a change (0 add, 1 alter, 2 delete) the user may not make.
    int VerificaPermissaoDistribuicao(int tipo);
    // The apportionment panel and the account column by the chart of accounts in use.
    void MostraPlanoContas();
    void SpeedButton4Click();
    void Edit2Exit();
    // Runs `liga` on the grid once it is made (at once when it is).
    void AoMontarGrade(std::function<void(ui::DBGrid&)> liga);

private:
    void monta(QWidget* aba, ui::PopupMenu* menu);
    void montaGrade(QWidget* aba, ui::PopupMenu* menu);
    // The title of the account column by the chart of accounts in use.
    void legendaConta();

    titulo::AoMontar<ui::DBGrid> aoMontar_;

    TituloAtual& atual_;
};
