#pragma once

#include "C_Form5.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
} // namespace db

namespace ui {
class CxCustomGridTableView;
class CxGridBandedTableView;
class CxGridTableView;
class DBGrid;
struct GridColumn;
} // namespace ui

class TF_FiltroGlobal2;

// The browse list of a business table: MainTable in a grid, buttons to create,
// change, delete, find, filter and print, and the user's rights.
class TF_EntryGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* owner);
    ~TF_EntryGrid5() override;

    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Pesquisa_Principal;
    ui::SpeedButton* B_Filtro;
    ui::SpeedButton* B_Print;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Altera1;
    ui::MenuItem* Exclui1;
    ui::MenuItem* Filtro1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* Sair1;
    db::Query* MainTable;
    db::DataSource* DS_MainTable;
    db::UpdateSql* UPD_MainTable;
    db::Query* Q_Criterio_Filtro2;
    db::UpdateSql* Upd_Criterio;

    // The user's denied rights, read when the form is shown.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The grid or view the listing is built from; a descendant sets one.
    ui::DBGrid* Grid = nullptr;
    ui::CxGridTableView* cxGridTV = nullptr;
    ui::CxGridBandedTableView* cxGridBandTV = nullptr;
    // The filter dialog while it is open.
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;

    void Ativa_Desativa_Botoes();
    void CliqueTitulo(const ui::GridColumn& Column);
    // Orders by the view's current column, the other way round from its sort order.
    void CliqueTituloCxGrid(ui::CxCustomGridTableView* pGrid);

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();

protected:
    void FormCreate();
    void FormShow() override;
    void FormClose(bool& accept) override;
    void FormDestroy();
    bool FormKeyPress(QKeyEvent& event) override;
    void MainTableAfterOpen() { Ativa_Desativa_Botoes(); }
    void MainTableAfterPost() { Ativa_Desativa_Botoes(); }
    void MainTableAfterDelete() { Ativa_Desativa_Botoes(); }
    // Empties the target and appends a copy of every row of the source, field
    // by field in their order.
    static void CopiaRegistros(db::Query& origem, db::Query& destino);
};
