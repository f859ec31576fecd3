#include "PricingTest.h"
#include "fixtures/Screenshot.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "pricing/U_RMonitoramentoPrecoOriginacao.h"

#include <QDir>

namespace {

// Pictures of the screens on the demonstration data, for a person to look
// at.
class ScreenshotsDemo : public PricingTest {
protected:
    void SetUp() override {
        VORTA_SCREENSHOT_TEST();
        PricingTest::SetUp();
        sql("DELETE FROM vorta_pec.parametro_ordem_compra_gado");
        testDb.loadDemo();
    }
    void grava(QWidget& tela, const QString& nome) { EXPECT_TRUE(fixtures::screenshot(tela, nome)); }
};

TEST_F(ScreenshotsDemo, ListAndDetails) {
    abreLista();
    lista->resize(900, 420);
    // Up to next month, where the draft 106 lies.
    lista->cxDateEditFim->setDate(QDate::currentDate().addDays(60));
    lista->B_Localiza->click();
    grava(*lista, QStringLiteral("lista"));
    for (const int id : {104, 103, 106}) {
        ASSERT_TRUE(tabelas().locate(QStringLiteral("ID_PRECO_ORIGINACAO"), {id}));
        noDetalhe([&] { grava(detalhe(), QStringLiteral("detalhe_%1").arg(id)); });
    }
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

// The monitoring report's form, and its report of the last two months in
// every situation as a PDF.
TEST_F(ScreenshotsDemo, MonitoringReport) {
    std::unique_ptr<TF_RMonitoramentoPrecoOriginacao> form(
        new TF_RMonitoramentoPrecoOriginacao(runtime::Application()));
    form->show();
    grava(*form, QStringLiteral("monitoramento"));
    form->cxDataAbateInicial->setDate(QDate::currentDate().addDays(-60));
    form->RdClassificacao->setItemIndex(3);
    ASSERT_TRUE(form->AbreRelatorio());
    report::writePdf(form->ppRelatorio->generate(),
                     QDir(fixtures::screenshotFolder()).filePath(QStringLiteral("monitoramento.pdf")));
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

} // namespace

namespace {

// What a new user does with the demo's tables.
class PrecoOriginacaoDemoTest : public PricingTest {
protected:
    void SetUp() override {
        PricingTest::SetUp();
        sql("DELETE FROM vorta_pec.parametro_ordem_compra_gado");
        testDb.loadDemo();
    }
};

// The only draft, the export table 106 for next month, closes for approval:
// its validity shares no day with the tables in force or awaiting approval.
TEST_F(PrecoOriginacaoDemoTest, TheDemoDraftTableCloses) {
    // Prepared for next month: the list shows it once its dates reach there.
    abreLista();
    lista->cxDateEditFim->setDate(QDate::currentDate().addDays(60));
    lista->B_Localiza->click();
    abreLista(106);
    noDetalhe([&] { detalhe().b_FecharClick(); });
    EXPECT_EQ(sql("SELECT situacao FROM vorta_pec.preco_originacao WHERE id_preco_originacao = 106"), "P");
    EXPECT_EQ(mensagens(), std::vector<QString>{});
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

} // namespace
