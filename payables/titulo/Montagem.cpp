#include "Montagem.h"

#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPalette>

namespace titulo {

db::Query* consulta(QObject* dono, const char* nome, std::initializer_list<const char*> linhas) {
    auto* q = new db::Query(dono);
    q->setObjectName(QString::fromLatin1(nome));
    for (const char* l : linhas)
        q->sql().add(QString::fromUtf8(l));
    return q;
}

db::UpdateSql* gravacao(db::Query* lista, const char* nome, const char* insere, const char* modifica,
                        const char* exclui) {
    lista->setCachedUpdates(true);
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

ui::PopupMenu* menu(QWidget* grade, const char* nome) {
    auto* m = new ui::PopupMenu(grade->window());
    m->setObjectName(QString::fromLatin1(nome));
    ui::setPopupMenu(grade, m);
    return m;
}

QVBoxLayout* botoesSobre(QWidget* pagina, std::initializer_list<QWidget*> botoes, QWidget* grade) {
    auto* bs = new QHBoxLayout;
    for (QWidget* b : botoes)
        bs->addWidget(b);
    bs->addStretch(1);
    auto* v = new QVBoxLayout(pagina);
    v->addLayout(bs);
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

} // namespace titulo
