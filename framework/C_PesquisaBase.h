#pragma once

#include "C_Form5.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QScopeGuard>
#include <initializer_list>

class QHBoxLayout;
class QRadioButton;

namespace db {
class DataSource;
class Query;
} // namespace db

namespace ui {
class ComboBox;
class DBGrid;
class Edit;
struct GridColumn;
} // namespace ui

// How a lookup dialog looks: only the grid, or the grid and a search panel.
enum pgStyle { pgSingle, pgWordSearch };

// What every lookup dialog has: the tool bar with OK and Cancel, the grid of
// the query's rows (double click is OK), the search panel's place, and the
// pop-up menu with the search (F3), OK (Enter) and Cancel (Escape). Enter in
// the search panel searches and then moves to the grid.
class TF_PesquisaBase : public TF_Global_Form5 {
    Q_OBJECT
public:
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    ui::SpeedButton* B_Tabela = nullptr;
    db::Query* Query;
    db::DataSource* DataSource1;
    ui::Panel* Panel_Pesquisa;
    ui::DBGrid* DBGrid1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    ui::PopupMenu* PopupMenu2;

    void B_OKClick();
    void B_CancelaClick();
    virtual void DBGrid1DblClick();

protected:
    // The search button and its menu items: "Localizar" (B_Localiza, in the
    // current generation) or "Pesquisar" (B_Pesquisa, in the older ones).
    enum class Busca { Localizar, Pesquisar };
    TF_PesquisaBase(QWidget* owner, const QString& name, Busca busca);

    // The controls side by side, then the free space.
    static QHBoxLayout* emLinha(std::initializer_list<QWidget*> controls, QWidget* panel = nullptr);

    // The search button's click.
    virtual void pesquisa() = 0;
    ui::SpeedButton* searchButton() const { return searchButton_; }
    ui::MenuItem* searchItem() const { return searchItem_; }
    // Shows or hides the search panel, its button and its menu item.
    void mostraPesquisa(bool visible);
    // Shows the dialog modally; true when it ended with OK.
    bool executa();

    // Closes the query however the scope ends.
    template <class DataSet> static auto closesAtEnd(DataSet* query) {
        return qScopeGuard([query] { query->close(); });
    }

private:
    ui::SpeedButton* searchButton_ = nullptr;
    ui::MenuItem* searchItem_ = nullptr;
};

// The operators that compare the column with the value, in the lists' order.
extern const QStringList OperadoresComparacao;

// The letter case of a word search.
enum class Caixa { Maiusculas, Minusculas, Identico };

// The condition of a word search on one column, with the value it binds.
// Texts are compared in the chosen case, both sides folded by the server;
// numbers and dates are compared as values, and matched with LIKE as the text
// the user sees (a number with the decimal separator typed either way, a date
// as dd/mm/yyyy hh:mm:ss). Throws db::ConversionError when the value is no
// number or date for such a column.
struct CondicaoPesquisa {
    QString sql; // empty: no condition (nothing typed)
    db::Value valor;
};
CondicaoPesquisa condicaoPesquisa(const QString& coluna, db::DataType tipo, const QString& operador,
                                  Caixa caixa, const QString& texto);

// Values of the named parameters of a lookup's statement (":NAME" in the
// statement), bound on every search.
using ParametrosPesquisa = QList<QPair<QString, db::Value>>;

// The search panel of a column, an operator and a value, shared by the
// current and middle generations: the condition is written between the
// statement's marker lines, the value always as a bind parameter.
class TF_PesquisaCampos : public TF_PesquisaBase {
    Q_OBJECT
public:
    ui::ComboBox* ComboBox1;
    ui::ComboBox* ComboBox2;
    ui::Edit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

    // Orders the list by the column, at the marker lines; always ascending.
    void DBGrid1TitleClick(const ui::GridColumn& Column);

protected:
    TF_PesquisaCampos(QWidget* owner, const QString& name, Busca busca, const QStringList& operadores);

    // The column list from the open query, without the columns left out;
    // the default column and operator are 1-based, the first item when out of range.
    void preencheCampos(const QStringList& omitidos, int campoPadrao, int operadorPadrao);
    // Opens the caller's statement as a derived table with the marker lines
    // (and the order, when given), shows the dialog and returns column
    // resultField (1-based) of the chosen row, or null. The query is closed
    // again on every way out.
    db::Value abre(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                   const QString& orderField, const ParametrosPesquisa& parametros = {});
    // Runs after the lists are filled, just before the dialog shows.
    virtual void preparaPesquisa(bool palavra) { (void)palavra; }
    // Rewrites the condition between the markers (with the extra conditions,
    // joined by AND) and opens the query; returns its row count. A value that
    // is not valid for the column is refused with a message before anything runs.
    int localiza(const QStringList& extras = {});

private:
    Caixa caixa() const;

    QHash<QString, db::DataType> tipos_; // of the columns listed
};
