#pragma once

#include "C_Form5.h"

#include <QPointer>

namespace db {
class Query;
}

namespace ui {
class CxGridBandedTableView;
class CxGridTableView;
class DBGrid;
struct GridColumn;
} // namespace ui

// The previous generation's browse list: the descendant brings the query and
// the grid; the base keeps the rights, the free-text filter with its kept
// criterion, extra condition and ordering, the title-click ordering that
// toggles the direction, and the refresh of the current row.
class TF_EntryGrid2 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* owner);
    ~TF_EntryGrid2() override;

    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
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
    ui::MenuItem* Permisses1;

    // The browse query, set by the descendant.
    QPointer<db::Query> MainTable;
    // The query filtering works on: MainTable unless the descendant sets another.
    QPointer<db::Query> MainTableFiltro;
    // The statement of MainTableFiltro when the form was shown: the base of every filter.
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    // Comma-separated field names, each followed by " desc" when descending,
    // or the double-quoted field of the last title click.
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The grid to print; the descendant sets one.
    ui::DBGrid* Grid = nullptr;
    ui::CxGridTableView* cxGridTV = nullptr;
    ui::CxGridBandedTableView* cxGridBandTV = nullptr;

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();

    // Applies the kept criterion with Condicao as the extra condition, without
    // showing the builder. A failed test raises silently after its message.
    void AplicaFiltro(const QString& Condicao);
    // Orders the grid's query by the clicked column, ascending and then
    // descending on the next click of the same column.
    void OnCliqueTitulo(const ui::GridColumn& Column);
    void OnCliqueTitulo(db::Query& query, const QString& fieldName);
    // Reads the current row of MainTable again from the database, by its key
    // field; nothing is written and no other row changes.
    void AtualizaValueFields(const QString& pChaveUnica);
    void SetMaintableFiltro(db::Query* Query);
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

protected:
    void FormCreate();
    void FormShow() override;
    void FormDestroy();
    bool FormKeyPress(QKeyEvent& event) override;

private:
    void filtra(bool oculto, const QString& condicao);
};
