#pragma once

#include "platform/ui/CxGrid.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

class QGridLayout;
class QHBoxLayout;
class QLayout;
class QObject;
class QVBoxLayout;
class QWidget;

namespace db {
class DataSource;
class Query;
class UpdateSql;
} // namespace db

namespace ui {
class DBCheckBox;
class DBText;
class Label;
class SpeedButton;
} // namespace ui

// How the order detail and its tabs build their pages: the statements with
// the program's mark, named controls bound to their fields, rows and columns
// of controls. Object names are the design's, so a search for a control's
// name lands where it is made.
namespace ordem {

// The program's mark, the first line of every statement of the order detail.
extern const QString Programa;

// A statement of the order detail, named, its lines after the mark.
db::Query* consulta(QObject* owner, const char* nome, std::initializer_list<const char*> linhas);
// A one-off statement of the order detail, the mark first; not named, owned
// by the caller.
std::unique_ptr<db::Query> consulta(std::initializer_list<QString> linhas);
// The modify statement of a list the user edits; a row changed by another
// session meanwhile is refused (db::checkRowChanges).
db::UpdateSql* atualizacao(QObject* owner, const char* nome, std::initializer_list<const char*> linhas);
// The mark, then the lines, appended to a statement list.
void linhas(QStringList& destino, std::initializer_list<const char*> texto);

template <class Control> Control* nome(Control* c, const char* n) {
    c->setObjectName(QString::fromLatin1(n));
    return c;
}
template <class Control> Control* liga(Control* c, db::DataSource* source, const char* campo) {
    c->setDataSource(source);
    c->setDataField(QString::fromUtf8(campo));
    return c;
}
// A code edit sized for its codes, not for the row it sits in.
template <class Edit> Edit* estreito(Edit* e, int largura) {
    e->setFixedWidth(largura);
    return e;
}

ui::Label* rotulo(QWidget* parent, const char* n, const QString& caption);
ui::SpeedButton* botao(QWidget* parent, const char* n, const QString& caption, const QString& hint);
// The search button beside a code edit: the icon only, the hint says what it looks up.
ui::SpeedButton* pesquisa(QWidget* parent, const char* n, const QString& hint);
ui::DBCheckBox* caixa(QWidget* parent, const char* n, const QString& caption, db::DataSource* source,
                      const char* campo);
// A name or description: it takes the row's room and elides a longer value,
// whole in its tool tip, rather than widen the window.
ui::DBText* elastico(ui::DBText* t, int minimo = 150);
// A total: right-aligned, as wide as its amounts.
ui::DBText* valor(QWidget* parent, const char* n, db::DataSource* source, const char* campo,
                  int largura = 110);

// A row of controls, then the row's stretch.
QHBoxLayout* linha(std::initializer_list<QWidget*> controles, bool estica = true);
// A panel whose controls sit in one row.
void emLinha(QWidget* painel, std::initializer_list<QWidget*> controles, bool estica = true);
// A grid with its buttons beside it; without a grid yet, its place is kept.
QGridLayout* gradeEBotoes(QWidget* pagina, QWidget* grade, QLayout* botoes);
// The buttons beside a tab's grid, one under the other, as wide as the widest.
QVBoxLayout* colunaDeBotoes(std::initializer_list<QWidget*> botoes);

// A column width at least as wide as its heading.
int larguraComTitulo(const QString& titulo, int largura);
// A grid's text colour: red for the rows whose field holds the value, else black.
std::function<QVariant(int, int, int)> vermelhoQuando(db::Query& q, const char16_t* campo, const char* valor);
// A read-only grid column whose width fits its heading.
ui::CxGridColumn coluna(const char* n, const char* campo, const char* titulo, int largura, int banda = 0,
                        const char* formato = "");

// A control the behaviour code adds to the page later takes the place the
// function gives it in the page's layout, as soon as it is polished or moved
// onto the page.
void acolhe(QWidget* pagina, const QString& n, std::function<void(QWidget*)> lugar);

} // namespace ordem
