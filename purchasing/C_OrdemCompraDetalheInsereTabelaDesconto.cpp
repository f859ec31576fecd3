#include "C_OrdemCompraDetalheInsereTabelaDesconto.h"

#include "framework/NumEdit.h"
#include "framework/Posicionamento.h"
#include "platform/ui/Controls.h"

#include <QProgressBar>
#include <QVBoxLayout>

using framework::label;
using framework::place;

namespace {

const QString Todas = QStringLiteral("< Todas >");

TNumEdit* codigo(QWidget* parent, const char* nome, int top) {
    auto* e = place(new TNumEdit(parent), nome, 100, top, 80, 24);
    e->setDecimals(0);
    e->setShowSeparator(false);
    return e;
}

ui::Label* descricao(QWidget* parent, const char* nome, int top) {
    auto* l = place(new ui::Label(Todas, parent), nome, 212, top + 4, 330, 18);
    return l;
}

} // namespace

TCF_OrdemCompraDetalheInsereTabelaDesconto::TCF_OrdemCompraDetalheInsereTabelaDesconto(QWidget* owner)
    : TF_Single_Form5(owner),
      btnConfirma(addToolButton(QStringLiteral("btnConfirma"), QStringLiteral("&Confirma"),
                                QStringLiteral("Inclui na ordem as tabelas de desconto filtradas"))) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalheInsereTabelaDesconto"));
    setWindowTitle(QStringLiteral("Ordem Compra Inserir Tabela Desconto"));

    auto* p = new QWidget(ClientArea);
    p->setObjectName(QStringLiteral("pnlFiltros"));
    p->setMinimumSize(550, 170);
    label(p, "lblEmpresa", QStringLiteral("Empresa"), 8, 12);
    txtEmpresa = place(new ui::Label(p), "txtEmpresa", 100, 12, 440, 18);
    label(p, "lblEspecie", QStringLiteral("Espécie"), 8, 44);
    nedtEspecie = codigo(p, "nedtEspecie", 40);
    btnEspecie = framework::botaoPesquisa(p, "btnEspecie", QStringLiteral("Pesquisa Espécie"), 182, 40);
    txtEspecie = descricao(p, "txtEspecie", 40);
    label(p, "lblClassificacao", QStringLiteral("Classificação"), 8, 76);
    nedtClassificacao = codigo(p, "nedtClassificacao", 72);
    btnClassificacao =
        framework::botaoPesquisa(p, "btnClassificacao", QStringLiteral("Pesquisa Classificação"), 182, 72);
    txtClassificacao = descricao(p, "txtClassificacao", 72);
    label(p, "lblTipificacao", QStringLiteral("Tipificação"), 8, 108);
    nedtTipificacao = codigo(p, "nedtTipificacao", 104);
    btnTipificacao =
        framework::botaoPesquisa(p, "btnTipificacao", QStringLiteral("Pesquisa Tipificação"), 182, 104);
    txtTipificacao = descricao(p, "txtTipificacao", 104);
    label(p, "lblQualidade", QStringLiteral("Qualidade"), 8, 140);
    nedtQualidade = codigo(p, "nedtQualidade", 136);
    btnQualidade =
        framework::botaoPesquisa(p, "btnQualidade", QStringLiteral("Pesquisa Qualidade"), 182, 136);
    txtQualidade = descricao(p, "txtQualidade", 136);
    ClientLayout->addWidget(p, 1);

    barraDeProgresso = new QProgressBar(ClientArea);
    barraDeProgresso->setObjectName(QStringLiteral("barraDeProgresso"));
    barraDeProgresso->setRange(0, 100);
    barraDeProgresso->setValue(0);
    ClientLayout->addWidget(barraDeProgresso);

    setTabOrder(nedtEspecie, nedtClassificacao);
    setTabOrder(nedtClassificacao, nedtTipificacao);
    setTabOrder(nedtTipificacao, nedtQualidade);
    resize(570, 250);
}
