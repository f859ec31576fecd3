/*
 * Builds the window that filters which discount rows of a company are added to a purchase order.
 * Four filters share one layout, a code field, a search button and a description, and one local
 * function creates them row by row and stores the controls in the class's members. A progress bar
 * lies under the filters. The window only sets up its controls; their signals are not connected
 * here.
 */
#include "C_OrdemCompraDetalheInsereTabelaDesconto.h"

#include "framework/NumEdit.h"
#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The description shown while a filter has no code, shared by the four filters so that they read
// alike.
const QString Todas = QStringLiteral("< Todas >");

// Returns the same pointer it names, so a control can be created, named and passed to a layout or
// member in one expression.
template <class Control> Control* nomeado(Control* c, const char* nome) {
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

} // namespace

TCF_OrdemCompraDetalheInsereTabelaDesconto::TCF_OrdemCompraDetalheInsereTabelaDesconto(QWidget* owner)
    : TF_Single_Form5(owner),
      btnConfirma(addToolButton(QStringLiteral("btnConfirma"), QStringLiteral("&Confirma"),
                                QStringLiteral("Inclui na ordem as tabelas de desconto filtradas"))) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalheInsereTabelaDesconto"));
    setWindowTitle(QStringLiteral("Ordem Compra Inserir Tabela Desconto"));

    auto* p = nomeado(new QWidget(ClientArea), "pnlFiltros");
    auto* filtros = new QGridLayout(p);
    filtros->setContentsMargins(8, 8, 8, 8);
    filtros->addWidget(nomeado(new ui::Label(QStringLiteral("Empresa"), p), "lblEmpresa"), 0, 0);
    txtEmpresa = nomeado(new ui::Label(p), "txtEmpresa");
    // Spans columns 1 to 3, the width that code, button and description take in the rows below.
    filtros->addWidget(txtEmpresa, 0, 1, 1, 3);
    // Code, search button and description of each filter; none is "all".
    const auto filtro = [&](int linha, const char* nomeRotulo, const QString& caption, TNumEdit*& codigo,
                            const char* nomeCodigo, ui::SpeedButton*& botao, const char* nomeBotao,
                            const QString& dica, ui::Label*& descricao, const char* nomeDescricao) {
        filtros->addWidget(nomeado(new ui::Label(caption, p), nomeRotulo), linha, 0);
        // Assigned through a reference to the member pointer, so the call itself fills the class's
        // field.
        codigo = nomeado(new TNumEdit(p), nomeCodigo);
        // Codes are whole numbers: with no decimals and no separator, 1234 appears as 1234.
        codigo->setDecimals(0);
        codigo->setShowSeparator(false);
        codigo->setFixedWidth(80);
        filtros->addWidget(codigo, linha, 1);
        botao = nomeado(new ui::SpeedButton(QStringLiteral("..."), dica, p), nomeBotao);
        botao->setIcon(botao->style()->standardIcon(QStyle::SP_FileDialogContentsView));
        // The "..." text stays on the button but is not drawn; the icon takes its place.
        botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
        filtros->addWidget(botao, linha, 2);
        descricao = nomeado(new ui::Label(Todas, p), nomeDescricao);
        descricao->setMinimumWidth(240);
        filtros->addWidget(descricao, linha, 3);
    };
    filtro(1, "lblEspecie", QStringLiteral("Espécie"), nedtEspecie, "nedtEspecie", btnEspecie, "btnEspecie",
           QStringLiteral("Pesquisa Espécie"), txtEspecie, "txtEspecie");
    filtro(2, "lblClassificacao", QStringLiteral("Classificação"), nedtClassificacao, "nedtClassificacao",
           btnClassificacao, "btnClassificacao", QStringLiteral("Pesquisa Classificação"), txtClassificacao,
           "txtClassificacao");
    filtro(3, "lblTipificacao", QStringLiteral("Tipificação"), nedtTipificacao, "nedtTipificacao",
           btnTipificacao, "btnTipificacao", QStringLiteral("Pesquisa Tipificação"), txtTipificacao,
           "txtTipificacao");
    filtro(4, "lblQualidade", QStringLiteral("Qualidade"), nedtQualidade, "nedtQualidade", btnQualidade,
           "btnQualidade", QStringLiteral("Pesquisa Qualidade"), txtQualidade, "txtQualidade");
    filtros->setColumnStretch(3, 1);
    // Row 5 is the first one after the filters in rows 1 to 4. It absorbs spare height, so the
    // filters stay together at the top.
    filtros->setRowStretch(5, 1);
    ClientLayout->addWidget(p, 1);

    barraDeProgresso = new QProgressBar(ClientArea);
    barraDeProgresso->setObjectName(QStringLiteral("barraDeProgresso"));
    barraDeProgresso->setRange(0, 100);
    barraDeProgresso->setValue(0);
    ClientLayout->addWidget(barraDeProgresso);

    // These three calls make Tab go from one code field to the next, past the search buttons.
    setTabOrder(nedtEspecie, nedtClassificacao);
    setTabOrder(nedtClassificacao, nedtTipificacao);
    setTabOrder(nedtTipificacao, nedtQualidade);
    // The window's edge resizes it: a grip would sit on the progress bar.
    setSizeGripEnabled(false);
    resize(570, 250);
}
