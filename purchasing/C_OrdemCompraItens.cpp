#include "C_OrdemCompraItens.h"

#include "framework/Posicionamento.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"

#include <QVBoxLayout>

using framework::label;
using framework::liga;
using framework::place;

TCF_OrdemCompraItens::TCF_OrdemCompraItens(QWidget* owner, db::DataSource* source) : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_OrdemCompraItens"));
    setWindowTitle(QStringLiteral("Itens da Compra de Gado"));
    resize(560, 256);

    auto* p = new QWidget(ClientArea);
    p->setObjectName(QStringLiteral("pnlItens"));
    p->setMinimumHeight(200);
    label(p, "Label5", QStringLiteral("Raça"), 8, 10);
    DBEdit5 = liga(place(new ui::DBEdit(p), "DBEdit5", 120, 6, 70, 24), source, "CODIGO_RACA");
    b_raca = framework::botaoPesquisa(p, "b_raca", QStringLiteral("Pesquisa Raça"), 192, 6);
    DBText1 = liga(place(new ui::DBText(p), "DBText1", 222, 10, 300, 18), source, "DESCRICAO_RACA");
    label(p, "Label1", QStringLiteral("Espécie"), 8, 38);
    DBEdit1 = liga(place(new ui::DBEdit(p), "DBEdit1", 120, 34, 70, 24), source, "Código");
    SpeedButton12 = framework::botaoPesquisa(p, "SpeedButton12", QStringLiteral("Pesquisa Espécie"), 192, 34);
    DBText2 = liga(place(new ui::DBText(p), "DBText2", 222, 38, 300, 18), source, "Espécie do Gado");
    label(p, "Label2", QStringLiteral("Quantidade"), 8, 66);
    DBEdit2 = liga(place(new ui::DBEdit(p), "DBEdit2", 120, 62, 90, 24), source, "Quantidade");
    label(p, "Label3", QStringLiteral("Média de Peso"), 8, 94);
    DBEdit3 = liga(place(new ui::DBEdit(p), "DBEdit3", 120, 90, 110, 24), source, "Média de Peso");
    Label7 = label(p, "Label7", QStringLiteral("@"), 236, 94);
    label(p, "Label4", QStringLiteral("Valor Unitário"), 8, 122);
    DBEditValorUnitario =
        liga(place(new ui::DBEdit(p), "DBEditValorUnitario", 120, 118, 110, 24), source, "Valor Arroba");
    rdgFormaPagamento = liga(place(new ui::DBRadioGroup(p), "rdgFormaPagamento", 300, 62, 220, 80), source,
                             "FORMA_PAGAMENTO");
    rdgFormaPagamento->setTitle(QStringLiteral("Forma de Pagamento"));
    rdgFormaPagamento->setItems({QStringLiteral("A vista"), QStringLiteral("A prazo")});
    rdgFormaPagamento->setValues({QStringLiteral("VI"), QStringLiteral("PR")});
    lblComissao = label(p, "lblComissao", QStringLiteral("Comissáo (%)"), 8, 150);
    DBEdit6 = liga(place(new ui::DBEdit(p), "DBEdit6", 120, 146, 90, 24), source, "ALIQUOTA_COMISSAO");
    lblJustificativa = label(p, "lblJustificativa", QStringLiteral("Justificativa"), 8, 178);
    mmJustificativa =
        liga(place(new ui::DBMemo(p), "mmJustificativa", 120, 176, 420, 80), source, "JUSTIFICATIVA");
    mmJustificativa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ClientLayout->addWidget(p, 1);
    FirstTabField = DBEdit5;
}
