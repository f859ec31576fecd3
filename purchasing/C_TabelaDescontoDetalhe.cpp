#include "C_TabelaDescontoDetalhe.h"

#include "framework/Posicionamento.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"

#include <QVBoxLayout>

using framework::label;
using framework::liga;
using framework::place;

TCF_TabelaDescontoDetalhe::TCF_TabelaDescontoDetalhe(QWidget* owner)
    : TF_DetailGrid5(owner), DS_TabelaDesconto(new db::DataSource(this)) {
    setObjectName(QStringLiteral("F_TabelaDescontoDetalhe"));
    setWindowTitle(QStringLiteral("Tabela Desconto Detalhe"));
    DS_TabelaDesconto->setObjectName(QStringLiteral("DS_TabelaDesconto"));
    db::DataSource* s = DS_TabelaDesconto;

    auto* p = new QWidget(ClientArea);
    p->setObjectName(QStringLiteral("pnlTabelaDesconto"));
    p->setMinimumSize(560, 206);
    label(p, "lblEmpresa", QStringLiteral("Empresa"), 8, 10);
    txtEmpresa = liga(place(new ui::DBText(p), "txtEmpresa", 120, 10, 420, 18), s, "DESC_EMPRESA");
    label(p, "lblEspecie", QStringLiteral("Espécie"), 8, 38);
    edtEspecie = liga(place(new ui::DBEdit(p), "edtEspecie", 120, 34, 70, 24), s, "ID_ESPECIE_GADO");
    btnEspecie = framework::botaoPesquisa(p, "btnEspecie", QStringLiteral("Pesquisa Espécie"), 192, 34);
    txtEspecie = liga(place(new ui::DBText(p), "txtEspecie", 222, 38, 320, 18), s, "DESC_ESPECIE_GADO");
    label(p, "lblClassificacao", QStringLiteral("Classificação"), 8, 66);
    edtClassificacao =
        liga(place(new ui::DBEdit(p), "edtClassificacao", 120, 62, 70, 24), s, "ID_CLASSIFICACAO_PESAGEM");
    btnClassificacao =
        framework::botaoPesquisa(p, "btnClassificacao", QStringLiteral("Pesquisa Classificação"), 192, 62);
    txtClassificacao =
        liga(place(new ui::DBText(p), "txtClassificacao", 222, 66, 320, 18), s, "DESC_CLASSIFICACAO_PESAGEM");
    lblPesoInicial = label(p, "lblPesoInicial", QStringLiteral("Peso Inicial"), 120, 94);
    txtPesoInicial = liga(place(new ui::DBText(p), "txtPesoInicial", 200, 94, 90, 18), s, "PESO_INICIAL");
    lblPesoFinal = label(p, "lblPesoFinal", QStringLiteral("Peso Final"), 310, 94);
    txtPesoFinal = liga(place(new ui::DBText(p), "txtPesoFinal", 384, 94, 90, 18), s, "PESO_FINAL");
    label(p, "lblTipificacao", QStringLiteral("Tipificação"), 8, 122);
    edtTipificacao =
        liga(place(new ui::DBEdit(p), "edtTipificacao", 120, 118, 70, 24), s, "ID_TIPIFICACAO_GADO");
    btnTipificacao =
        framework::botaoPesquisa(p, "btnTipificacao", QStringLiteral("Pesquisa Tipificação"), 192, 118);
    txtTipificacao =
        liga(place(new ui::DBText(p), "txtTipificacao", 222, 122, 320, 18), s, "DESC_TIPIFICACAO_GADO");
    label(p, "lblQualidade", QStringLiteral("Qualidade"), 8, 150);
    edtQualidade =
        liga(place(new ui::DBEdit(p), "edtQualidade", 120, 146, 70, 24), s, "ID_QUALIDADE_CARCACA");
    btnQualidade =
        framework::botaoPesquisa(p, "btnQualidade", QStringLiteral("Pesquisa Qualidade"), 192, 146);
    txtQualidade =
        liga(place(new ui::DBText(p), "txtQualidade", 222, 150, 320, 18), s, "DESC_QUALIDADE_CARCACA");
    label(p, "lblPercentualDesconto", QStringLiteral("% Desconto"), 8, 178);
    edtPercentualDesconto =
        liga(place(new ui::DBEdit(p), "edtPercentualDesconto", 120, 174, 90, 24), s, "PERCENTUAL_DESCONTO");
    ClientLayout->addWidget(p, 1);
    FirstTabField = edtPercentualDesconto;
    resize(580, 280);
}
