/*
 * Shows the ICMS collection guides of the order on screen in a read-only grid on their own tab.
 * The constructor only prepares the tab's layout; the query and the grid are built on the first
 * call to AbreGuiasRecolhimento, and later calls reuse them. Each call runs the query again for
 * the current order number, and its after-open handler then sets the format of the money columns.
 * The query is found again by its object name, not through a field.
 */
#include "AbaGuiaRecolhimento.h"
#include "Montagem.h"

#include "purchasing/U_OrdemCompraDetalhe.h"

#include "framework/Posicionamento.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ListBox.h"

#include <QVBoxLayout>

namespace {

// The order's ICMS collection guides with their entry invoice and its
// supplier.
db::Query* criaGuias(QObject* owner) {
    auto* q = new db::Query(owner);
    // AbreGuiasRecolhimento and the after-open handler look the query up by this exact name. If it
    // changed here alone, each call would build another query and grid.
    q->setObjectName(QStringLiteral("Qr_OrdemComprasGuia"));
    // The left joins keep a guide that has no entry invoice yet, with its invoice and supplier
    // columns null. The company falls back to the order's when the guide has none: guide null,
    // order 3 gives 3. The guide id settles the order among equal invoice numbers.
    for (const char* l :
         {"/*PRG# 3362*/", "SELECT g.id_ordem_compra_guia_rec_icms, g.id_ordem_compra_gado,",
          "       coalesce(g.codigo_empresa, oc.codigo_empresa) codigo_empresa, ne.sequencial_nota_entrada,",
          "       ne.numero_nota nota_entrada, en.codigo_entidade codigo_produtor, en.nome nome_produtor,",
          "       en.uf uf_produtor, trunc(ne.codigo_natureza_operacao) cfop, g.valor_icms, g.numero_guia,",
          "       g.valor_pagamento, g.frete, g.icms_pauta, g.taxa, g.aproveitamento",
          "  FROM vorta_pec.ordem_compra_guia_rec_icms g",
          "  JOIN vorta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = g.id_ordem_compra_gado",
          "  LEFT JOIN vorta_mat.nota_entrada ne ON ne.sequencial_nota_entrada = g.sequencial_nota_entrada",
          "  LEFT JOIN vorta_ven.entidade en ON en.id_entidade = ne.id_entidade",
          " WHERE g.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
          " ORDER BY ne.numero_nota, g.id_ordem_compra_guia_rec_icms"})
        q->sql().add(QString::fromUtf8(l));
    return q;
}

void criaGradeGuias(QWidget* aba, db::Query* guias) {
    // The name must stay equal to the one monta passes to ordem::acolhe.
    auto* grade = framework::place(new ui::DBGrid(aba), "cxGridGuiaRecolhimento", 8, 6, 960, 380);
    grade->setDataSource(new db::DataSource(guias, aba));
    grade->setReadOnly(true);
    const auto coluna = [](const char* campo, const char* titulo, int largura) {
        return ui::GridColumn{
            .fieldName = QString::fromLatin1(campo), .caption = QString::fromUtf8(titulo), .width = largura};
    };
    grade->setColumns({
        coluna("codigo_empresa", "Empresa", 68),
        coluna("nota_entrada", "Nota Entrada", 102),
        coluna("codigo_produtor", "Cód. Produtor", 108),
        coluna("nome_produtor", "Produtor", 150),
        coluna("uf_produtor", "UF", 30),
        coluna("cfop", "CFOP", 45),
        coluna("valor_icms", "Valor ICMS", 92),
        coluna("numero_guia", "Número Guia", 140),
        coluna("valor_pagamento", "Valor Pagamento", 128),
        coluna("frete", "Frete", 70),
        coluna("icms_pauta", "ICMS Pauta", 92),
        coluna("taxa", "Taxa", 60),
        coluna("aproveitamento", "Aproveitamento", 122),
    });
}

} // namespace

// The detail form is the QObject parent, so it deletes this object, and d_ refers to that same
// form.
TAbaGuiaRecolhimento::TAbaGuiaRecolhimento(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    monta();
}

// The guides' grid comes with the tab's first opening.
void TAbaGuiaRecolhimento::monta() {
    auto* guias = new QVBoxLayout(d_.TbS_GuiaRecolhimentoICMS);
    guias->setContentsMargins(8, 6, 8, 6);
    ordem::acolhe(d_.TbS_GuiaRecolhimentoICMS, QStringLiteral("cxGridGuiaRecolhimento"),
                  [guias](QWidget* grade) { guias->addWidget(grade); });
}

void TAbaGuiaRecolhimento::AbreGuiasRecolhimento() {
    auto* guias = findChild<db::Query*>(QStringLiteral("Qr_OrdemComprasGuia"));
    if (!guias) {
        guias = criaGuias(this);
        // Set before the first open below, so the first result is formatted too.
        guias->afterOpen = [this](db::Query&) { Qr_OrdemComprasGuiaAfterOpen(); };
        criaGradeGuias(d_.TbS_GuiaRecolhimentoICMS, guias);
    }
    // Closing first makes a repeated call fetch the rows again with the order number set next.
    guias->close();
    guias->param(u"ID_ORDEM_COMPRA_GADO").setValue(d_.MainTable->field(u"Número Ordem Compra").value());
    guias->open();
}

void TAbaGuiaRecolhimento::Qr_OrdemComprasGuiaAfterOpen() {
    auto* guias = findChild<db::Query*>(QStringLiteral("Qr_OrdemComprasGuia"));
    if (!guias)
        return;
    // Two decimals are fixed, so a zero freight shows as zero with two decimals, not as a blank.
    for (const char16_t* campo :
         {u"VALOR_ICMS", u"VALOR_PAGAMENTO", u"FRETE", u"ICMS_PAUTA", u"TAXA", u"APROVEITAMENTO"})
        guias->fieldOptions(campo).displayFormat = QStringLiteral("##,###,##0.00");
}
