/*
 * Gives the title pages small builders for queries, grids, labels, buttons and data controls,
 * along with the rules for reading and writing row values. It also delays building a page's
 * controls until its tab is first shown: montaAoMostrar finds the enclosing tab, records a place
 * in the focus chain with NaTabulacao and, when the tab becomes current, builds the controls and
 * moves them to that place. The place has to be recorded before later controls join the window, or
 * Tab would reach the delayed ones out of order.
 */
#include "Montagem.h"

#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/db/Value.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Menus.h"
#include "runtime/U_VORTA.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QTabWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace titulo {

// The query belongs to `dono`. Names are read as Latin-1 but the statement as UTF-8, so accented
// text in the SQL survives.
db::Query* consulta(QObject* dono, const char* nome, std::initializer_list<const char*> linhas) {
    auto* q = new db::Query(dono);
    q->setObjectName(QString::fromLatin1(nome));
    for (const char* l : linhas)
        q->sql().add(QString::fromUtf8(l));
    return q;
}

namespace {

// The last control of the window that takes the focus, as the chain stands.
QWidget* ultimoFocavel(QWidget* janela) {
    // The focus chain is a ring, so walking back from the window meets the newest controls first
    // and ends on returning to the window. Null means that nothing in it takes the focus.
    for (QWidget* w = janela->previousInFocusChain(); w != janela; w = w->previousInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus)
            return w;
    return nullptr;
}

// Controls made after the window was built go last in its focus chain: they
// are moved after `antes`, in the order made, where Tab would have found them
// had they been made with the window.
void encadeia(QWidget* antes, QWidget* ultimo, QWidget* janela) {
    // The new controls are collected before any is moved, because setTabOrder rearranges the very
    // chain this loop walks.
    std::vector<QWidget*> novos;
    for (QWidget* w = ultimo->nextInFocusChain(); w != janela; w = w->nextInFocusChain())
        novos.push_back(w);
    std::vector<QWidget*> movidos;
    for (QWidget* w : novos) {
        // Controls that take no focus are passed over, and so are those inside a control already
        // moved.
        if (w->focusPolicy() == Qt::NoFocus ||
            std::any_of(movidos.begin(), movidos.end(), [w](QWidget* m) { return m->isAncestorOf(w); }))
            continue;
        QWidget::setTabOrder(antes, w);
        // The anchor advances with each move. With anchor X and new controls A and B, the moves
        // give X, A, B; with a fixed anchor B would land between X and A.
        antes = w;
        movidos.push_back(w);
    }
}

} // namespace

NaTabulacao::NaTabulacao(QWidget* janela) : janela_(janela), antes_(ultimoFocavel(janela)) {}

void NaTabulacao::monta(const std::function<void()>& monta) const {
    // The end of the chain is noted before building: whatever follows it afterwards was made by
    // `monta`. If the anchor was null or has since been destroyed, the controls are still built
    // but stay at the end.
    QWidget* ultimo = janela_->previousInFocusChain();
    monta();
    if (antes_)
        encadeia(antes_, ultimo, janela_);
}

void montaAoMostrar(QWidget* parte, std::function<void()> monta) {
    // The page of the tabs that holds the part.
    QTabWidget* abas = nullptr;
    QWidget* aba = parte;
    while (aba) {
        // A tab page's parent is the stack inside the QTabWidget, so the tabs are the page's
        // grandparent. The climb stops at the nearest tabs that hold the part; outside any tabs
        // both pointers end null.
        QWidget* pilha = aba->parentWidget();
        abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
        if (abas && abas->indexOf(aba) >= 0)
            break;
        abas = nullptr;
        aba = pilha;
    }
    // Only the innermost tabs are consulted: a page current there is built at once even if an
    // outer tab hides it.
    if (!abas || abas->currentWidget() == aba) {
        monta();
        return;
    }
    const NaTabulacao lugar(aba->window());
    // The connection is shared with the lambda because it is only known after the lambda has been
    // handed over, and the lambda needs it to disconnect itself.
    auto ligacao = std::make_shared<QMetaObject::Connection>();
    *ligacao = ui::on(abas, &QTabWidget::currentChanged, aba,
                      [abas, aba, lugar, ligacao, monta = std::move(monta)](int atual) {
                          if (abas->widget(atual) != aba)
                              return;
                          // Disconnecting before building keeps the build to a single run, even if
                          // it changes the current tab.
                          QObject::disconnect(*ligacao);
                          lugar.monta(monta);
                      });
}

db::UpdateSql* gravacao(db::Query* lista, const char* nome, const char* insere, const char* modifica,
                        const char* exclui) {
    lista->setCachedUpdates(true);
    // The statements get the same owner as the query, so both last as long as each other.
    auto* u = new db::UpdateSql(lista->parent());
    u->setObjectName(QString::fromLatin1(nome));
    u->insertSql() << QString::fromUtf8(insere);
    u->modifySql() << QString::fromUtf8(modifica);
    u->deleteSql() << QString::fromUtf8(exclui);
    lista->setUpdateObject(u);
    return u;
}

ui::DBGrid* grade(QWidget* pai, const char* nome, db::DataSource* fonte,
                  std::vector<ui::GridColumn> colunas) {
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setColumns(std::move(colunas));
    g->setDataSource(fonte);
    g->setReadOnly(true);
    return g;
}

ui::Label* rotulo(QWidget* pai, const QString& texto, const char* nome) {
    auto* l = new ui::Label(texto, pai);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    return l;
}

ui::SpeedButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new ui::SpeedButton(texto, dica, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

ui::PopupMenu* menu(QWidget* pagina, const char* nome) {
    auto* m = new ui::PopupMenu(pagina->window());
    m->setObjectName(QString::fromLatin1(nome));
    return m;
}

QVBoxLayout* botoesSobre(QWidget* pagina, std::initializer_list<QWidget*> botoes, QWidget* grade) {
    auto* bs = new QHBoxLayout;
    for (QWidget* b : botoes)
        bs->addWidget(b);
    bs->addStretch(1);
    auto* v = new QVBoxLayout(pagina);
    v->addLayout(bs);
    if (grade)
        v->addWidget(grade, 1);
    return v;
}

void negrito(QWidget* w, const QColor& cor) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    w->setPalette(p);
}

void abre(db::Query* q, const char* parametro, const db::Value& valor) {
    q->close();
    // The close above comes before this test, so a list whose statement was emptied ends closed
    // instead of showing old rows.
    if (q->sql().count() == 0)
        return;
    q->param(QString::fromLatin1(parametro)).setValue(valor);
    q->open();
    mostraFormatos(*q);
}

void mostraFormatos(db::Query& q) {
    q.disableControls();
    q.enableControls();
}

ui::DBEdit* edit(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo, int largura) {
    return liga(new ui::DBEdit(pai), nome, fonte, campo, largura);
}

ui::DBText* texto(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    return liga(new ui::DBText(pai), nome, fonte, campo);
}

ui::SpeedButton* botaoPesquisa(QWidget* pai, const char* nome, const QString& dica) {
    return botao(pai, nome, QStringLiteral("..."), dica);
}

void pesquisaPorF3(ui::DBEdit* e, ui::SpeedButton* b, bool soHabilitado) {
    // The lambda keeps a plain pointer to the button, which must therefore live as long as the
    // edit can raise the event.
    e->onSearch = [b, soHabilitado] {
        if (!soHabilitado || b->isEnabled())
            b->click();
    };
}

void nomeiaCampos(QWidget* rotulo, std::initializer_list<QWidget*> campos) {
    // A `rotulo` that is not a QLabel is ignored, and the fields keep whatever caption they had.
    if (auto* l = qobject_cast<QLabel*>(rotulo))
        ui::captionFields(l->text(), QList<QWidget*>(campos));
}

QString config(const char* coluna) {
    return LeConfiguracao(QString::fromLatin1(coluna)).asText();
}

db::Decimal dec(const db::Field& f) {
    return f.isNull() ? db::Decimal() : f.asDecimal();
}

QDate dia(const db::Field& f) {
    return f.isNull() ? QDate() : f.asDateTime().date();
}

void corDeFundo(QWidget* w) {
    // The state is read once, so this must be called again after each setEnabled.
    ui::setColor(w, w->isEnabled() ? QColor(ui::clWhite) : QColor(ui::clMenu));
}

void escolhe(db::Query& q, const char* campo, const db::Value& valor, const std::function<void()>& saida) {
    // Leaving before edit() means that a cancelled search does not put the row into editing.
    if (valor.isNull())
        return;
    if (!q.isEditing())
        q.edit();
    q.field(QString::fromLatin1(campo)).setValue(valor);
    // The exit rule runs after the write, so it checks the picked value just as it would a typed
    // one. An empty function skips it.
    if (saida)
        saida();
}

} // namespace titulo
