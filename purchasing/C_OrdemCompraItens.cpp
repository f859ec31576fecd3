/*
 * Builds the dialog in which one item of a cattle purchase is edited. The constructor hangs its
 * data controls on a single panel and binds them to columns of the data source it is given, so
 * values are read and written through that source and the dialog keeps no copy. It also pairs the
 * lookup buttons with their codes and lays the panel out as a grid. No signals are connected here.
 */
#include "C_OrdemCompraItens.h"

#include "framework/Disposicao.h"
#include "framework/Posicionamento.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"

#include <QGridLayout>
#include <QVBoxLayout>

using framework::largura;
using framework::liga;
using framework::nomeia;
using framework::rotulo;

TCF_OrdemCompraItens::TCF_OrdemCompraItens(QWidget* owner, db::DataSource* source) : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_OrdemCompraItens"));
    setWindowTitle(QStringLiteral("Itens da Compra de Gado"));
    resize(600, 340);

    // Parent of the controls below, so Qt deletes them with the dialog and the member pointers are
    // never freed by hand. Labels held in local variables live on as children of this panel.
    auto* p = new QWidget(ClientArea);
    p->setObjectName(QStringLiteral("pnlItens"));
    auto* g = new QGridLayout(p);
    // Compact enough for the screen's height without the justification.
    g->setContentsMargins(8, 4, 8, 4);
    g->setVerticalSpacing(4);
    auto* raca = rotulo(p, "Label5", QStringLiteral("Raça"));
    // Read from the inside out: create, name, set the width, bind. Each helper hands the same
    // widget on, which is why the result can be stored in the member.
    DBEdit5 = liga(largura(nomeia(new ui::DBEdit(p), "DBEdit5"), 70), source, "CODIGO_RACA");
    b_raca = framework::pesquisa(p, "b_raca", QStringLiteral("Pesquisa Raça"));
    DBText1 = liga(nomeia(new ui::DBText(p), "DBText1"), source, "DESCRICAO_RACA");
    auto* especie = rotulo(p, "Label1", QStringLiteral("Espécie"));
    DBEdit1 = liga(largura(nomeia(new ui::DBEdit(p), "DBEdit1"), 70), source, "Código");
    SpeedButton12 = framework::pesquisa(p, "SpeedButton12", QStringLiteral("Pesquisa Espécie"));
    DBText2 = liga(nomeia(new ui::DBText(p), "DBText2"), source, "Espécie do Gado");
    auto* quantidade = rotulo(p, "Label2", QStringLiteral("Quantidade"));
    DBEdit2 = liga(largura(nomeia(new ui::DBEdit(p), "DBEdit2"), 90), source, "Quantidade");
    auto* media = rotulo(p, "Label3", QStringLiteral("Média de Peso"));
    DBEdit3 = liga(largura(nomeia(new ui::DBEdit(p), "DBEdit3"), 110), source, "Média de Peso");
    Label7 = rotulo(p, "Label7", QStringLiteral("@"));
    auto* unitario = rotulo(p, "Label4", QStringLiteral("Valor Unitário"));
    DBEditValorUnitario =
        liga(largura(nomeia(new ui::DBEdit(p), "DBEditValorUnitario"), 110), source, "Valor Arroba");
    rdgFormaPagamento = liga(nomeia(new ui::DBRadioGroup(p), "rdgFormaPagamento"), source, "FORMA_PAGAMENTO");
    rdgFormaPagamento->setTitle(QStringLiteral("Forma de Pagamento"));
    rdgFormaPagamento->setItems({QStringLiteral("A vista"), QStringLiteral("A prazo")});
    // Paired with the items by position: "A vista" is VI and "A prazo" is PR. Reordering one list
    // alone would store the wrong code.
    rdgFormaPagamento->setValues({QStringLiteral("VI"), QStringLiteral("PR")});
    lblComissao = rotulo(p, "lblComissao", QStringLiteral("Comissáo (%)"));
    DBEdit6 = liga(largura(nomeia(new ui::DBEdit(p), "DBEdit6"), 90), source, "ALIQUOTA_COMISSAO");
    lblJustificativa = rotulo(p, "lblJustificativa", QStringLiteral("Justificativa"));
    mmJustificativa = liga(nomeia(new ui::DBMemo(p), "mmJustificativa"), source, "JUSTIFICATIVA");
    mmJustificativa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Small enough a minimum that the window still shrinks to its height
    // without the justification before the layout learns it is hidden.
    mmJustificativa->setMinimumHeight(36);

    framework::linha(g, 0, raca, {DBEdit5, b_raca, DBText1}, true, 3);
    framework::linha(g, 1, especie, {DBEdit1, SpeedButton12, DBText2}, true, 3);
    framework::linha(g, 2, quantidade, {DBEdit2});
    framework::linha(g, 3, media, {DBEdit3, Label7});
    framework::linha(g, 4, unitario, {DBEditValorUnitario});
    // Starts at row 2, column 2 and spans three rows, so it stands beside quantity, weight and
    // unit price.
    g->addWidget(rdgFormaPagamento, 2, 2, 3, 1);
    framework::linha(g, 5, lblComissao, {DBEdit6});
    g->addWidget(lblJustificativa, 6, 0, Qt::AlignTop);
    g->addWidget(mmJustificativa, 6, 1, 1, 3);
    g->setColumnStretch(3, 1);
    // The memo's row is the one with a stretch, so it takes the extra height when the window
    // grows.
    g->setRowStretch(6, 1);
    ClientLayout->addWidget(p, 1);
    FirstTabField = DBEdit5;
}
