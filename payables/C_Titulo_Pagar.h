#pragma once

#include "framework/C_EntryGrid2.h"
#include "titulo/Montagem.h"

#include <functional>

namespace db {
class DataSource;
class Query;
class UpdateSql;
} // namespace db
namespace ui {
class CheckBox;
class ComboBox;
class DBGrid;
class DBLookupComboBox;
class Edit;
class Label;
class RadioGroup;
} // namespace ui

// The payable-title list as designed: its queries (the list with its
// criteria blocks and update statements, the company list, the title-change
// lock), the search box, the state boxes, the grid and the toolbar buttons.
class TCF_Titulo_Pagar : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TCF_Titulo_Pagar(QWidget* owner);

    db::Query* Q_TituloPagar;
    db::UpdateSql* UpdateSQL1;
    db::DataSource* DS_TituloPagar;
    db::Query* Q_Empresa;
    db::DataSource* DS_Empresa;
    db::Query* Q_BloqueiaAlteracaoTitulo;

    ui::Label* Label_Empresa;
    ui::DBLookupComboBox* Combo_Empresa;
    ui::Label* Label_Campo;
    ui::ComboBox* ComboBox1;
    ui::Label* Label_Operador;
    ui::ComboBox* ComboBox2;
    ui::Label* Label_Conteudo;
    ui::Edit* Word_Search;
    ui::RadioGroup* RG_Caixa;
    ui::Label* Label_Situacao;
    ui::CheckBox* CB_Abertos;
    ui::CheckBox* CB_Liquidados;
    ui::CheckBox* CB_Vencidos;
    ui::CheckBox* CB_PagFor;
    ui::SpeedButton* B_Pesquisa;
    ui::SpeedButton* B_Recibo;
    ui::SpeedButton* b_solicitacao;
    // Made the first time the list shows: the purchase order drives the
    // browser without showing it. AoMontarGrade runs what needs it then.
    ui::DBGrid* DBGrid1 = nullptr;

    // Runs `liga` on the grid once it is made (at once when it is).
    void AoMontarGrade(std::function<void(ui::DBGrid&)> liga);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void montaGrade();

    titulo::NaTabulacao lugarDaGrade_;
    titulo::AoMontar<ui::DBGrid> aoMontarGrade_;
};
