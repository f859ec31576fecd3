#include "PaginaBanco.h"

#include <QVBoxLayout>

TPaginaBanco::TPaginaBanco(ui::PageControl* paginas, const QString& titulo, const QString& nome,
                           const QString& controle)
    : ui::TabSheet(paginas, titulo), Subpaginas(new ui::PageControl(this)) {
    setObjectName(nome);
    Subpaginas->setObjectName(controle);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Subpaginas, 1);
}

ui::TabSheet* TPaginaBanco::subpagina(const QString& nome, const QString& titulo) {
    auto* p = new ui::TabSheet(Subpaginas, titulo);
    p->setObjectName(nome);
    return p;
}
