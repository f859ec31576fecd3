/*
 * Builds the detail form for one discount row in its constructor, as a seven-row grid of labels,
 * edits, read-only texts and search buttons. Two small lambdas create the bound controls, and the
 * bound controls share the one data source, so they show whichever row that source stands on.
 * Fields are created first, in reading order, and then placed by grid row. The constructor
 * attaches no data set and connects no button, so the form shows nothing until that is done from
 * outside.
 */
#include "C_TabelaDescontoDetalhe.h"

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

// The data source is created in the initializer list because the controls made in the body are
// bound to it straight away.
TCF_TabelaDescontoDetalhe::TCF_TabelaDescontoDetalhe(QWidget* owner)
    : TF_DetailGrid5(owner), DS_TabelaDesconto(new db::DataSource(this)) {
    setObjectName(QStringLiteral("F_TabelaDescontoDetalhe"));
    setWindowTitle(QStringLiteral("Tabela Desconto Detalhe"));
    DS_TabelaDesconto->setObjectName(QStringLiteral("DS_TabelaDesconto"));
    // A local copy lets the lambdas capture the source by value without capturing this.
    db::DataSource* s = DS_TabelaDesconto;

    auto* p = new QWidget(ClientArea);
    p->setObjectName(QStringLiteral("pnlTabelaDesconto"));
    auto* g = new QGridLayout(p);
    // Key edits get the same width of 70, so the descriptions beside them line up.
    const auto codigo = [p, s](const char* nome, const char* campo) {
        return liga(largura(nomeia(new ui::DBEdit(p), nome), 70), s, campo);
    };
    const auto texto = [p, s](const char* nome, const char* campo) {
        return liga(nomeia(new ui::DBText(p), nome), s, campo);
    };
    auto* empresa = rotulo(p, "lblEmpresa", QStringLiteral("Empresa"));
    txtEmpresa = texto("txtEmpresa", "DESC_EMPRESA");
    auto* especie = rotulo(p, "lblEspecie", QStringLiteral("Espécie"));
    edtEspecie = codigo("edtEspecie", "ID_ESPECIE_GADO");
    btnEspecie = framework::pesquisa(p, "btnEspecie", QStringLiteral("Pesquisa Espécie"));
    txtEspecie = texto("txtEspecie", "DESC_ESPECIE_GADO");
    auto* classificacao = rotulo(p, "lblClassificacao", QStringLiteral("Classificação"));
    edtClassificacao = codigo("edtClassificacao", "ID_CLASSIFICACAO_PESAGEM");
    btnClassificacao = framework::pesquisa(p, "btnClassificacao", QStringLiteral("Pesquisa Classificação"));
    txtClassificacao = texto("txtClassificacao", "DESC_CLASSIFICACAO_PESAGEM");
    // The two weight captions are kept as members, unlike the other labels, so code outside the
    // constructor can reach them.
    lblPesoInicial = rotulo(p, "lblPesoInicial", QStringLiteral("Peso Inicial"));
    txtPesoInicial = largura(texto("txtPesoInicial", "PESO_INICIAL"), 90);
    lblPesoFinal = rotulo(p, "lblPesoFinal", QStringLiteral("Peso Final"));
    txtPesoFinal = largura(texto("txtPesoFinal", "PESO_FINAL"), 90);
    auto* tipificacao = rotulo(p, "lblTipificacao", QStringLiteral("Tipificação"));
    edtTipificacao = codigo("edtTipificacao", "ID_TIPIFICACAO_GADO");
    btnTipificacao = framework::pesquisa(p, "btnTipificacao", QStringLiteral("Pesquisa Tipificação"));
    txtTipificacao = texto("txtTipificacao", "DESC_TIPIFICACAO_GADO");
    auto* qualidade = rotulo(p, "lblQualidade", QStringLiteral("Qualidade"));
    edtQualidade = codigo("edtQualidade", "ID_QUALIDADE_CARCACA");
    btnQualidade = framework::pesquisa(p, "btnQualidade", QStringLiteral("Pesquisa Qualidade"));
    txtQualidade = texto("txtQualidade", "DESC_QUALIDADE_CARCACA");
    auto* desconto = rotulo(p, "lblPercentualDesconto", QStringLiteral("% Desconto"));
    // Built without the codigo lambda because that one fixes the width at 70 and this edit takes
    // 90.
    edtPercentualDesconto =
        liga(largura(nomeia(new ui::DBEdit(p), "edtPercentualDesconto"), 90), s, "PERCENTUAL_DESCONTO");

    framework::linha(g, 0, empresa, {txtEmpresa}, true);
    framework::linha(g, 1, especie, {edtEspecie, btnEspecie, txtEspecie}, true);
    framework::linha(g, 2, classificacao, {edtClassificacao, btnClassificacao, txtClassificacao}, true);
    // No leading label is passed here: the row carries two captions of its own among its controls.
    framework::linha(g, 3, nullptr, {lblPesoInicial, txtPesoInicial, lblPesoFinal, txtPesoFinal});
    framework::linha(g, 4, tipificacao, {edtTipificacao, btnTipificacao, txtTipificacao}, true);
    framework::linha(g, 5, qualidade, {edtQualidade, btnQualidade, txtQualidade}, true);
    framework::linha(g, 6, desconto, {edtPercentualDesconto});
    g->setColumnStretch(1, 1);
    // Row 7 is the first one after the filled rows 0 to 6 and takes the spare height, keeping the
    // fields at the top. A new field row has to push this index down.
    g->setRowStretch(7, 1);
    ClientLayout->addWidget(p, 1);
    FirstTabField = edtPercentualDesconto;
    resize(600, 300);
}
