#pragma once

#include "platform/db/Decimal.h"
#include "platform/ui/DBGrid.h"

#include <QColor>
#include <QDate>
#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QObject;
class QWidget;

namespace db {
class DataSource;
class Field;
class Query;
class UpdateSql;
class Value;
} // namespace db

class QVBoxLayout;

namespace ui {
class DBEdit;
class DBText;
class Label;
class PopupMenu;
class SpeedButton;
} // namespace ui

// How the title detail and its pages build and open their lists. Object
// names are the design's, so a search for a control's name lands where it
// is made.
namespace titulo {

// A statement of the title detail, named, one line an item.
db::Query* consulta(QObject* dono, const char* nome, std::initializer_list<const char*> linhas);
// The statements that save a list's rows, named, the list set to cache its
// changes until they are applied.
db::UpdateSql* gravacao(db::Query* lista, const char* nome, const char* insere, const char* modifica,
                        const char* exclui);
// Builds the controls of a part of a page the first time the page's tab is
// the current one (at once outside tabs): most opens of a title never look at
// the page. What the page opens is made and opened as before; its controls
// bind to it when they are made.
void montaAoMostrar(QWidget* parte, std::function<void()> monta);
// The place in a window's focus chain of controls made later than the
// window: taken when they would have been made, `monta` makes them and puts
// them there, where Tab would have found them.
class NaTabulacao {
public:
    explicit NaTabulacao(QWidget* janela);
    void monta(const std::function<void()>& monta) const;

private:
    QWidget* janela_;
    QPointer<QWidget> antes_;
};
// What waits for controls made on their page's first show: each `liga` runs
// once they are made, at once when they already are.
template <class Feito> class AoMontar {
public:
    void liga(Feito* feito, std::function<void(Feito&)> liga) {
        if (feito)
            liga(*feito);
        else
            pendentes_.push_back(std::move(liga));
    }
    void montou(Feito& feito) {
        for (const auto& liga : std::exchange(pendentes_, {}))
            liga(feito);
    }

private:
    std::vector<std::function<void(Feito&)>> pendentes_;
};
// A read-only list over its data source.
ui::DBGrid* grade(QWidget* pai, const char* nome, db::DataSource* fonte, std::vector<ui::GridColumn> colunas);
ui::Label* rotulo(QWidget* pai, const QString& texto, const char* nome = nullptr);
// A page's button, by its object name.
ui::SpeedButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {});
// A page's popup menu, owned by the page's window (it takes no place in the
// focus order); the page's grid takes it when made. Its items are the caller's.
ui::PopupMenu* menu(QWidget* pagina, const char* nome);
// A list page: its buttons in a row above the grid, which takes the room
// left; what goes below the grid is added to the layout returned. Without a
// grid yet, the grid made later is added to the layout first.
QVBoxLayout* botoesSobre(QWidget* pagina, std::initializer_list<QWidget*> botoes, QWidget* grade);
// A figure that stands out: bold, in its colour.
void negrito(QWidget* w, const QColor& cor = QColor(Qt::darkBlue));
// (Re)opens a list with its one parameter; a list without a statement stays closed.
void abre(db::Query* q, const char* parametro, const db::Value& valor);
// The controls read a query's row when it opens, before its display formats
// are set: they read it again.
void mostraFormatos(db::Query& q);

// A data control of the title row, named; a width above 0 fixes its width.
template <class Controle>
Controle* liga(Controle* c, const char* nome, db::DataSource* fonte, const char* campo, int largura = 0) {
    c->setObjectName(QString::fromLatin1(nome));
    c->setDataSource(fonte);
    c->setDataField(QString::fromLatin1(campo));
    if (largura > 0)
        c->setFixedWidth(largura);
    return c;
}
ui::DBEdit* edit(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo, int largura = 0);
ui::DBText* texto(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo);
// The lookup button beside a code edit.
ui::SpeedButton* botaoPesquisa(QWidget* pai, const char* nome, const QString& dica);
// F3 in the edit clicks its lookup button; soHabilitado: only while the button is enabled.
void pesquisaPorF3(ui::DBEdit* e, ui::SpeedButton* b, bool soHabilitado = false);
// What a field refuses names it by the caption it is laid under.
void nomeiaCampos(QWidget* rotulo, std::initializer_list<QWidget*> campos);
// A configuration value, as text.
QString config(const char* coluna);
// A field's amount, zero when null; its day, none when null.
db::Decimal dec(const db::Field& f);
QDate dia(const db::Field& f);
// Window colour while the control is enabled, button face while not.
void corDeFundo(QWidget* w);
// Writes a picked value (none: nothing) into the row and runs the field's exit rule.
void escolhe(db::Query& q, const char* campo, const db::Value& valor, const std::function<void()>& saida);

} // namespace titulo
