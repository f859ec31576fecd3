#include "Montagem.h"

#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"

#include <QFont>
#include <QPalette>

namespace titulo {

db::Query* consulta(QObject* dono, const char* nome, std::initializer_list<const char*> linhas) {
    auto* q = new db::Query(dono);
    q->setObjectName(QString::fromLatin1(nome));
    for (const char* l : linhas)
        q->sql().add(QString::fromUtf8(l));
    return q;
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
