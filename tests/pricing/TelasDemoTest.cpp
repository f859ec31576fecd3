#include "PricingTest.h"
#include "fixtures/LinhasGravadas.h"
#include "fixtures/PercorreCampos.h"
#include "fixtures/Screenshot.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "pricing/U_RMonitoramentoPrecoOriginacao.h"

#include <QDir>
#include <cstdint>
#include <set>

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

// Every demo table of both companies, opened from the list: the focus through
// every enabled field without typing and "Grava" where offered, twice, then
// opened once more and left: nothing asked, told or stored.
TEST_F(PrecoOriginacaoDemoTest, WalkingAndSavingEveryDemoTableTwiceWritesNothing) {
    const auto linhas = [this] {
        return fixtures::linhasGravadas(testDb, {"id_preco_originacao", "id_preco_originacao_item"});
    };
    const std::set<std::string> antes = linhas();
    abreLista();
    std::set<std::int64_t> vistas;
    int gravadas = 0, campos = 0;
    for (const int empresa : {1, 2}) {
        lista->DBLookupComboBox1->setKeyValue(db::Value(std::int64_t{empresa}));
        lista->cxDateEditInicio->setDate(QDate::currentDate().addDays(-400));
        lista->cxDateEditFim->setDate(QDate::currentDate().addDays(400));
        lista->B_Localiza->click();
        std::vector<db::Value> ids;
        for (tabelas().first(); !tabelas().eof(); tabelas().next())
            ids.push_back(tabelas().field(u"ID_PRECO_ORIGINACAO").value());
        for (const db::Value& id : ids) {
            SCOPED_TRACE(id.asText().toStdString());
            for (int vez = 0; vez < 3; ++vez) {
                ASSERT_TRUE(tabelas().locate(QStringLiteral("ID_PRECO_ORIGINACAO"), {id}));
                noDetalhe([&] {
                    TF_PrecoOriginacaoDetalhe& d = detalhe();
                    QApplication::setActiveWindow(&d);
                    campos += fixtures::percorreCampos(d);
                    if (vez < 2 && d.B_Grava->isEnabled() && d.B_Grava->isVisible()) {
                        d.B_Grava->click();
                        ++gravadas;
                    } else {
                        d.B_Sair->click();
                    }
                    EXPECT_FALSE(d.isVisible());
                    vistas.insert(id.asInteger());
                });
            }
        }
    }
    const std::string todas =
        sql("SELECT string_agg(CAST(id_preco_originacao AS text), ',' ORDER BY id_preco_originacao)"
            "  FROM vorta_pec.preco_originacao");
    std::set<std::int64_t> esperadas;
    for (const QString& t : QString::fromStdString(todas).split(QLatin1Char(',')))
        esperadas.insert(t.toLongLong());
    EXPECT_EQ(vistas, esperadas);
    EXPECT_EQ(gravadas, 2 * static_cast<int>(vistas.size()));
    EXPECT_GE(campos, 50);
    EXPECT_EQ(fixtures::diferencas(antes, linhas()), "");
    EXPECT_EQ(mensagens(), std::vector<QString>{});
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

} // namespace
