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
