/*
 * Checks the order dialog's tab of ICMS guides against the company parameter that turns it on. The
 * fixture adds two guides and their entry invoices to the data of its base class, and the test
 * opens order 900 first with the parameter off, then with it on. With it on, the query behind the
 * grid is read row by row and compared in order and number format. The parameter is written before
 * the dialog opens, because the test looks at the tab as the opening left it.
 */
#include "OrdemCompraItensTest.h"
#include "fixtures/Screenshot.h"

#include "platform/db/Format.h"
#include "platform/ui/DBGrid.h"

#include "platform/ui/ListBox.h"
#include <QDir>

namespace {

// Two guides of order 900 on two entry invoices of its producer, one of
// another order.
const char* const Guias = R"sql(
INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, numero_nota, id_entidade, codigo_natureza_operacao)
  SELECT 9501, 120, id_entidade_proprietario, 1101 FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 900
  UNION ALL
  SELECT 9502, 98, id_entidade_proprietario, 1102 FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 900;
INSERT INTO vorta_pec.ordem_compra_guia_rec_icms (id_ordem_compra_guia_rec_icms, id_ordem_compra_gado,
  sequencial_nota_entrada, codigo_empresa, numero_guia, valor_icms, valor_pagamento, frete, icms_pauta, taxa,
  aproveitamento) VALUES
  (1, 900, 9501, 1, 'GR-2026-0120', 12345.6, 12400, 850.5, 11000, 54.4, 1234567.891),
  (2, 900, 9502, 1, 'GR-2026-0098', 300, 300, 0, 280, 0, 0);
)sql";

class GuiaRecolhimentoTest : public OrdemCompraItensTest {
protected:
    // The base data goes in first: the invoices take their producer from order 900 through INSERT
    // ... SELECT, which would insert no row if that order were not there yet.
    void carrega() override {
        OrdemCompraItensTest::carrega();
        testDb.sql(Guias);
    }
};

// The tab shows only for a company informing the guides; its list holds the
// order's guides by entry-note number, their values in "##,###,##0.00".
TEST_F(GuiaRecolhimentoTest, TheTabListsTheOrdersGuidesOnlyWhenTheCompanyInformsThem) {
    for (const int informa : {0, 1}) {
        SCOPED_TRACE(informa);
        parametros("informar_guia_recolhimento = " + std::to_string(informa));
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            const int aba = d.PageControl2->indexOf(d.TbS_GuiaRecolhimentoICMS);
            EXPECT_EQ(d.PageControl2->isTabVisible(aba), informa == 1);
            EXPECT_EQ(d.PageControl2->tabText(aba), QStringLiteral("Guia Recolhimento ICMS"));
            // Looked up by object name, because the query exists only when the guides are
            // informed; a null result is the expected outcome with the parameter at 0, and the
            // rest of the check is then skipped.
            auto* guias = d.findChild<db::Query*>(QStringLiteral("Qr_OrdemComprasGuia"));
            ASSERT_EQ(guias != nullptr, informa == 1);
            if (!guias)
                return;
            auto* grade = d.findChild<ui::DBGrid*>(QStringLiteral("cxGridGuiaRecolhimento"));
            ASSERT_NE(grade, nullptr);
            EXPECT_EQ(grade->columnCount(), 13);
            // A value as the grid shows it, through the field's display format.
            const auto mostra = [&](const char16_t* campo) {
                return db::formatNumber(guias->fieldOptions(campo).displayFormat,
                                        guias->field(campo).asDecimal());
            };
            QStringList linhas;
            // Note 98 must come before 120, a numeric order: as text "120" would sort first, and
            // by invoice key 9501 (note 120) would too.
            for (guias->first(); !guias->eof(); guias->next())
                linhas << guias->field(u"NOTA_ENTRADA").asText() + '|' + guias->field(u"CFOP").asText() +
                              '|' + guias->field(u"NUMERO_GUIA").asText() + '|' + mostra(u"VALOR_ICMS") +
                              '|' + mostra(u"APROVEITAMENTO") + '|' + mostra(u"TAXA");
            // The pattern's comma and point come out in Brazilian style: 12345.6 gives 12.345,60
            // and 1234567.891 is cut to two decimals as 1.234.567,89.
            EXPECT_EQ(linhas.join(','), QStringLiteral("98|1102|GR-2026-0098|300,00|0,00|0,00,"
                                                       "120|1101|GR-2026-0120|12.345,60|1.234.567,89|54,40"));
            for (const char16_t* campo :
                 {u"VALOR_ICMS", u"VALOR_PAGAMENTO", u"FRETE", u"ICMS_PAUTA", u"TAXA", u"APROVEITAMENTO"})
                EXPECT_EQ(guias->fieldOptions(campo).displayFormat, QStringLiteral("##,###,##0.00"));
            if (!fixtures::screenshotFolder().isEmpty()) {
                d.PageControl2->setCurrentWidget(d.TbS_GuiaRecolhimentoICMS);
                d.show();
                EXPECT_TRUE(fixtures::screenshot(d, QStringLiteral("guia_recolhimento_icms")));
            }
        });
    }
}

} // namespace
