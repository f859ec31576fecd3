/*
 * Builds the pieces that the order pages are put together from: statements under the program's
 * mark, named and bound controls, rows and columns of controls, and grid columns. The builders
 * hand back what they made, so calls nest and a page's layout can be written as one expression.
 * Placing late controls works differently: acolhe stores a placing function per object name in a
 * filter object on the page, and that filter runs it once the page's events show that the control
 * is there.
 */
#include "Montagem.h"

#include "purchasing/ConsultaOrdemCompra.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateParts.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"

#include <QApplication>
#include <QChildEvent>
#include <QColor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace ordem {

const QString Programa = QStringLiteral("/*PRG# 3362*/");

db::Query* consulta(QObject* owner, const char* n, std::initializer_list<const char*> linhas) {
    auto* q = new db::Query(owner);
    q->setObjectName(QString::fromLatin1(n));
    q->sql().add(Programa);
    // Statement text is read as UTF-8 and may hold accents; the object name above is read as
    // Latin-1.
    for (const char* l : linhas)
        q->sql().add(QString::fromUtf8(l));
    return q;
}

// Takes QString lines, so text put together at run time can be passed as well as literals; the
// lack of owner and name selects this overload.
std::unique_ptr<db::Query> consulta(std::initializer_list<QString> linhas) {
    return ordemcompra::consulta(Programa, linhas);
}

db::UpdateSql* atualizacao(QObject* owner, const char* n, std::initializer_list<const char*> linhas) {
    auto* u = new db::UpdateSql(owner);
    // Turns on the refusal of rows that another session changed meanwhile; without it the later
    // save would overwrite the earlier one.
    db::checkRowChanges(*u);
    u->setObjectName(QString::fromLatin1(n));
    for (const char* l : linhas)
        u->modifySql() << QString::fromUtf8(l);
    return u;
}

void linhas(QStringList& destino, std::initializer_list<const char*> texto) {
    destino << Programa;
    for (const char* l : texto)
        destino << QString::fromUtf8(l);
}

ui::Label* rotulo(QWidget* parent, const char* n, const QString& caption) {
    return nome(new ui::Label(caption, parent), n);
}

ui::SpeedButton* botao(QWidget* parent, const char* n, const QString& caption, const QString& hint) {
    return nome(new ui::SpeedButton(caption, hint, parent), n);
}

ui::SpeedButton* pesquisa(QWidget* parent, const char* n, const QString& hint) {
    ui::SpeedButton* b = botao(parent, n, QStringLiteral("..."), hint);
    b->setIcon(b->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return b;
}

ui::DBCheckBox* caixa(QWidget* parent, const char* n, const QString& caption, db::DataSource* source,
                      const char* campo) {
    auto* c = nome(new ui::DBCheckBox(parent), n);
    c->setText(caption);
    // Both values are set before liga binds the field, so the box can already tell "1" from "0"
    // when the data source first reaches it.
    c->setValueChecked(QStringLiteral("1"));
    c->setValueUnchecked(QStringLiteral("0"));
    return liga(c, source, campo);
}

ui::DBText* elastico(ui::DBText* t, int minimo) {
    // Ignored takes the text's own width out of the layout's sums, which leaves the minimum width
    // as the only lower bound however long the value is.
    t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    t->setMinimumWidth(minimo);
    return t;
}

ui::DBText* valor(QWidget* parent, const char* n, db::DataSource* source, const char* campo, int largura) {
    auto* t = nome(new ui::DBText(parent), n);
    t->setMinimumWidth(largura);
    t->setDataSource(source);
    t->setDataField(QString::fromUtf8(campo));
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return t;
}

QHBoxLayout* linha(std::initializer_list<QWidget*> controles, bool estica) {
    auto* l = new QHBoxLayout;
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    for (QWidget* c : controles)
        l->addWidget(c);
    if (estica)
        l->addStretch(1);
    return l;
}

// The panel must not have a layout yet, because Qt refuses a second one. Installing the row also
// makes the panel the parent of its controls.
void emLinha(QWidget* painel, std::initializer_list<QWidget*> controles, bool estica) {
    QHBoxLayout* l = linha(controles, estica);
    l->setContentsMargins(0, 0, 0, 0);
    painel->setLayout(l);
}

QGridLayout* gradeEBotoes(QWidget* pagina, QWidget* grade, QLayout* botoes) {
    auto* l = new QGridLayout(pagina);
    l->setContentsMargins(8, 6, 8, 6);
    // Without a grid, cell (0, 0) stays empty but still holds the stretch set below, so the
    // buttons already sit at the right edge and a grid added there later moves nothing.
    if (grade)
        l->addWidget(grade, 0, 0);
    l->addLayout(botoes, 0, 1);
    l->setColumnStretch(0, 1);
    l->setRowStretch(0, 1);
    return l;
}

QVBoxLayout* colunaDeBotoes(std::initializer_list<QWidget*> botoes) {
    auto* l = new QVBoxLayout;
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* b : botoes) {
        // Preferred lets each button widen to the column's width, while Fixed keeps its height
        // when the page grows.
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        b->setMinimumHeight(26);
        l->addWidget(b);
    }
    l->addStretch(1);
    return l;
}

// The returned function keeps a reference to the query and the two bare pointers, so all three
// must outlive the grid that calls it; string literals do.
std::function<QVariant(int, int, int)> vermelhoQuando(db::Query& q, const char16_t* campo,
                                                      const char* valor) {
    return [&q, campo, valor](int row, int, int role) -> QVariant {
        if (role != Qt::ForegroundRole || !q.isOpen())
            return {};
        // The field is looked up on each call, so a query reopened with other columns is still
        // read correctly; an absent field leaves the grid's own colour.
        db::Field* f = q.findField(campo);
        if (!f)
            return {};
        return QColor(q.valueAt(row, f->index()).asText() == QLatin1String(valor) ? Qt::red : Qt::black);
    };
}

// Measures in bold, the widest the heading is drawn, and adds 14 pixels around it: a heading of 90
// pixels with a width of 80 asked for gives 104, while 120 asked for stays 120.
int larguraComTitulo(const QString& titulo, int largura) {
    QFont negrito = QApplication::font("QHeaderView");
    negrito.setBold(true);
    return std::max(largura, QFontMetrics(negrito).horizontalAdvance(titulo) + 14);
}

ui::CxGridColumn coluna(const char* n, const char* campo, const char* titulo, int largura, int banda,
                        const char* formato) {
    return {.name = QString::fromLatin1(n),
            .fieldName = QString::fromUtf8(campo),
            .caption = QString::fromUtf8(titulo),
            .width = larguraComTitulo(QString::fromUtf8(titulo), largura),
            .displayFormat = QString::fromUtf8(formato),
            .bandIndex = banda,
            .editable = false};
}

namespace {

// Searches nested layouts too, since a control may sit in a row inside the page's grid. An item
// that holds a widget has no layout, which ends the recursion.
bool contem(const QLayout* layout, const QWidget* w) {
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || contem(item->layout(), w))
            return true;
    }
    return false;
}

// Places the page's late controls by name. The behaviour code names a
// control after making it (and a control may be polished while it is being
// made), so the page looks again once it is shown or asks for a new layout.
class Acolhida : public QObject {
public:
    // The page owns the filter, so both go together. The object name is the key by which acolhe
    // finds it again.
    explicit Acolhida(QWidget* pagina) : QObject(pagina), pagina_(pagina) {
        setObjectName(QStringLiteral("acolhida"));
        pagina->installEventFilter(this);
    }
    std::map<QString, std::function<void(QWidget*)>> lugares;

    void acolhe(QWidget* w) {
        // Windows opened over the page are its children too, but have no place in its layout.
        if (!w || w->isWindow() || w->parentWidget() != pagina_)
            return;
        // The contem test keeps this from repeating: placing a control asks for a new layout, that
        // event comes back here, and without the test the control would be added again each time.
        if (auto it = lugares.find(w->objectName()); it != lugares.end() && !contem(pagina_->layout(), w))
            it->second(w);
    }
    void acolheTodos() {
        for (QObject* filho : pagina_->children())
            acolhe(qobject_cast<QWidget*>(filho));
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != pagina_)
            return false;
        switch (evento->type()) {
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
            acolhe(qobject_cast<QWidget*>(static_cast<QChildEvent*>(evento)->child()));
            // A child announced while it is being constructed has no name yet, so the lookup above
            // can miss it. The zero timer looks again after the running code has named it, and is
            // dropped if the filter dies first.
            QTimer::singleShot(0, this, [this] { acolheTodos(); });
            break;
        case QEvent::Show:
        case QEvent::LayoutRequest:
            acolheTodos();
            break;
        default:
            break;
        }
        // The event is only watched, so the page still handles it itself.
        return false;
    }

private:
    QWidget* pagina_;
};

} // namespace

void acolhe(QWidget* pagina, const QString& n, std::function<void(QWidget*)> lugar) {
    // Acolhida declares no Q_OBJECT, so it is found by name as a plain QObject and then cast with
    // dynamic_cast.
    auto* a = dynamic_cast<Acolhida*>(
        pagina->findChild<QObject*>(QStringLiteral("acolhida"), Qt::FindDirectChildrenOnly));
    if (!a)
        a = new Acolhida(pagina);
    // A second call for the same name replaces the earlier place. The control may already exist,
    // so it is tried at once, and the order of making and registering does not matter.
    a->lugares[n] = std::move(lugar);
    a->acolhe(pagina->findChild<QWidget*>(n, Qt::FindDirectChildrenOnly));
}

} // namespace ordem
