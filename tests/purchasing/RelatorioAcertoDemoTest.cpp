#include "fixtures/FormaBrasileira.h"
#include "fixtures/ModuleSession.h"
#include "fixtures/Screenshot.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/Startup.h"
#include "framework/U_Preview.h"
#include "platform/db/Query.h"
#include "platform/report/PageViewer.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/U_OrdemCompraDetalheRelAdiantamento.h"
#include "slaughter/RelatorioLayoutM.h"
#include "slaughter/RelatorioRomaneioAbate.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace {

// The demo's order 5010 with its lots 7102 to 7104 chosen on the lots tab.
// With VORTA_SCREENSHOTS set the pages are saved as pictures.
class RelatorioAcertoDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        fixtures::exec(host.get(), "DELETE FROM vorta.clausula_in WHERE chave = 1");
        fixtures::exec(host.get(),
                       "INSERT INTO vorta.clausula_in (chave, numero) VALUES (1, 7102), (1, 7103),"
                       " (1, 7104)");
    }
    void TearDown() override { fixtures::releaseSession(); }
    // The lots chosen on the lots tab.
    void escolhe(const std::string& lotes) {
        fixtures::exec(host.get(), "DELETE FROM vorta.clausula_in WHERE chave = 1");
        fixtures::exec(host.get(), "INSERT INTO vorta.clausula_in (chave, numero) SELECT 1, unnest(ARRAY[" +
                                       lotes + "])");
    }
    // The window as "Imprimir Acerto" opens it for the order, Funrural at 1.5 %.
    static void abre(TF_OrdemCompraDetalheRelAdiantamento& form, std::int64_t ordem) {
        form.vORDEM_COMPRA = ordem;
        form.v_aliquota_funrural = db::Decimal::parse(u"1.5");
        form.v_rotulo_funrural = QStringLiteral("1.5");
        form.FormShow();
    }
    static void salva(const report::Document& documento, const QString& nome) {
        for (int p = 0; !fixtures::screenshotFolder().isEmpty() && p < documento.pageCount(); ++p)
            EXPECT_TRUE(fixtures::screenshot(report::pageImage(documento, p, 110),
                                             QStringLiteral("%1_%2").arg(nome).arg(p + 1)));
    }

    fixtures::TestDatabase testDb{fixtures::Template::demo};
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
};

TEST_F(RelatorioAcertoDemoTest, TheStatementPreviewsAndTheMailIsQueuedWithThePackingList) {
    TF_OrdemCompraDetalheRelAdiantamento form(nullptr);
    abre(form, 5010);
    int paginas = 0;
    screen.seam->whileModal([&](QDialog& shown) {
        paginas = dynamic_cast<TF_Preview&>(shown).ppViewer1->pageCount();
        return int(ui::mrOk);
    });
    form.B_Visualiza->click();
    EXPECT_GE(paginas, 1);
    EXPECT_GT(form.Q_RelatorioA->recordCount(), 0);
    salva(form.relatorio().generate(), QStringLiteral("demo_acerto_layout_a"));

    testDb.sql("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = 'LAYOUT_H'");
    form.ckbEnviarRomaneio->setChecked(true);
    screen.seam->answer(ui::mrYes);
    form.B_Envia->click();
    EXPECT_EQ(testDb.sql("SELECT concat(n.destinatario, ' ', count(a.*)) FROM vorta.notificacao n"
                         " JOIN vorta.notificacao_anexo a ON a.id_notificacao = n.id_notificacao"
                         " GROUP BY n.destinatario"),
              "financeiro@riocristalino.example.com.br;financeiro.fazenda@fazenda.com.br 2");

    // Lot 7102's fetuses under the summary, the reversed weighing left out.
    form.AbreConsultasAcerto(0, 0, 1, 1, 0, 5010);
    const report::Document a = form.relatorio().generate();
    QString textoA;
    for (const report::Page& p : a.pages)
        textoA += p.lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(textoA.contains(QStringLiteral("Pesagem Feto"))) << textoA.toStdString();
    EXPECT_TRUE(textoA.contains(QStringLiteral("14,350"))) << textoA.toStdString();
    EXPECT_FALSE(textoA.contains(QStringLiteral("9,900"))) << textoA.toStdString();
    salva(a, QStringLiteral("demo_acerto_layout_a_feto"));

    slaughter::RelatorioRomaneioAbate h(nullptr);
    h.abreLote(7001);
    EXPECT_GT(h.Q_RomaneioAbate->recordCount(), 0);
    salva(h.rbRelatorioRomaneioAbate->generate(), QStringLiteral("demo_romaneio_layout_h"));
    slaughter::RelatorioLayoutM m(nullptr);
    ASSERT_TRUE(m.abreLote(7001));
    // The lot's value per species adds up to the packing list's total.
    db::Query& valores = *m.Q_Animais_Detalhe;
    QStringList animais;
    db::Decimal soma;
    for (valores.first(); !valores.eof(); valores.next()) {
        animais << valores.field(u"ANIMAL").asText();
        soma = soma + valores.field(u"VALOR").asDecimal();
    }
    EXPECT_EQ(animais.join(QLatin1Char(',')), QStringLiteral("Bezerro,Boi Gordo,Vaca Gorda"));
    valores.first();
    EXPECT_EQ(valores.field(u"TOTAL_ROMANEIO").asDecimal(), soma);
    // The cow the slaughter line condemned to rendering is in the condemned list.
    db::Query& condenados = *m.Q_Condenados;
    ASSERT_EQ(condenados.recordCount(), 1);
    EXPECT_EQ(condenados.field(u"QUANTIDADE_TOTAL").asInteger(), 1);
    EXPECT_EQ(condenados.field(u"DESCRICAO_ESPECIE").asText(), QStringLiteral("Vaca Gorda"));
    EXPECT_EQ(condenados.field(u"TIPIFICACAO").asText(), QStringLiteral("GRAXARIA"));
    salva(m.ppLayout_M->generate(), QStringLiteral("demo_romaneio_layout_m"));
}

// Order 5010's producer has two accounts of its own; asked for, they print in
// the statement's header.
TEST_F(RelatorioAcertoDemoTest, TheProducersAccountsPrintInTheStatementsHeaderWhenAskedFor) {
    TF_OrdemCompraDetalheRelAdiantamento form(nullptr);
    abre(form, 5010);
    form.ckbContasBancarias->setChecked(true);
    form.AbreConsultasAcerto(0, 0, 1, 1, 0, 5010);
    const report::Document documento = form.relatorio().generate();
    ASSERT_GE(documento.pageCount(), 1);
    QStringList linhas;
    for (const QString& l : documento.pages.front().lines())
        linhas << l.simplified();
    const QString texto = linhas.join(QLatin1Char('\n'));
    for (const char* conta :
         {"Banco: 1 - BANCO DO BRASIL S.A. Agência: 2274-3 Conta Corrente: 41027-6",
          "Banco: 756 - BANCO COOPERATIVO SICOOB S.A. Agência: 3049 Conta Corrente: 118830-1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(conta))) << conta << "\n" << texto.toStdString();
    // The property's state by its name.
    EXPECT_TRUE(texto.contains(QStringLiteral("UF: MATO GROSSO"))) << texto.toStdString();
    salva(documento, QStringLiteral("demo_acerto_layout_a_contas_cabecalho"));
}

// Company 2's order 5103: statement B per lot sequence with the age column,
// each group's fetuses and its lot's share of the settlement's state funds.
TEST_F(RelatorioAcertoDemoTest, StatementBOfTheSecondCompanyShowsAgesFetusesAndEachGroupsFunds) {
    escolhe("7121, 7122");
    TF_OrdemCompraDetalheRelAdiantamento form(nullptr);
    form.AgruparPorIdade = [] { return true; };
    abre(form, 5103);
    form.AbreConsultasAcerto(0, 0, 1, 1, 0, 5103);
    db::Query& b = *form.Q_RelatorioB;
    QStringList fundos;
    for (b.first(); !b.eof(); b.next())
        fundos << b.field(u"SEQUENCIA").asText() + '=' + b.field(u"VALOR_FUNDEPEC").asText() + '/' +
                      b.field(u"VALOR_FUNDEINFRA").asText();
    fundos.removeDuplicates();
    // 3080 x 24 at 0.2 % and 1.65 %, half for each lot's 12 heads.
    EXPECT_EQ(fundos.join(','), QStringLiteral("1=73.92/609.84,2=73.92/609.84"));
    const report::Document documento = form.relatorio().generate();
    ASSERT_EQ(documento.pageCount(), 2);
    const struct {
        const char* idade;
        const char* feto;
    } paginas[] = {{"4 DENTES", "11,200"}, {"ATÉ 2 DENTES", "7,480"}};
    for (int i = 0; i < 2; ++i) {
        const QString texto = documento.pages[static_cast<std::size_t>(i)].lines().join(QLatin1Char('\n'));
        EXPECT_TRUE(texto.contains(QStringLiteral("Idade"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(paginas[i].idade))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(paginas[i].feto))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QString::fromUtf8(paginas[1 - i].feto))) << texto.toStdString();
    }
    salva(documento, QStringLiteral("demo_acerto_layout_b"));
}

// Order 5103's statement B, one page per lot and one for both, against its
// settlement 8821 (gross 135478.47, Funrural 2032.18 at 1.5 %, advance 3000):
//   lot 7121: 2451 + 843 kg at 309.50 per arroba = 50572.30 + 17393.90 = 67966.20
//   lot 7122: 2423 + 849 kg                       = 49994.57 + 17517.70 = 67512.27
//   Funrural at 1.5 % a price row, in cents: 758.58 + 260.91 = 1019.49 and
//   749.92 + 262.77 = 1012.69, the settlement's 2032.18
//   advance by share of the gross value: 3000 x 67966.20 / 135478.47 = 1505.03,
//   the last group the rest, 1494.97
//   Fundepec 3080 x 24 x 0.2 % = 147.84, Fundeinfra at 1.65 % = 1219.68, half
//   each for the lots' 12 heads: 73.92 and 609.84
//   nets: 67966.20 - 1019.49 - 1505.03 - 73.92 - 609.84 = 64757.92
//         67512.27 - 1012.69 - 1494.97 - 73.92 - 609.84 = 64320.85
//   one statement: 135478.47 - 2032.18 - 3000 - 147.84 - 1219.68 = 129078.77
TEST_F(RelatorioAcertoDemoTest, StatementBTakesTheAdvanceOnceAcrossItsGroupsToTheCent) {
    const auto dec = [](const char* t) { return db::Decimal::parse(QString::fromLatin1(t)); };
    escolhe("7121, 7122");
    TF_OrdemCompraDetalheRelAdiantamento form(nullptr);
    abre(form, 5103);
    const struct {
        int unico;
        const char* sequencia;
        const char *bruto, *funrural, *adiantamento, *fundepec, *fundeinfra, *liquido, *impresso;
    } casos[] = {
        {0, "1", "67966.20", "1019.49", "1505.03", "73.92", "609.84", "64757.92", "64.757,92"},
        {0, "2", "67512.27", "1012.69", "1494.97", "73.92", "609.84", "64320.85", "64.320,85"},
        {1, "0", "135478.47", "2032.18", "3000", "147.84", "1219.68", "129078.77", "129.078,77"},
    };
    std::map<int, db::Decimal> somaLiquidos;
    std::map<int, QString> impressos;
    for (const int unico : {0, 1}) {
        form.AbreConsultasAcerto(0, unico, 1, 1, 3000, 5103);
        db::Query& b = *form.Q_RelatorioB;
        std::map<QString, bool> vistos;
        for (b.first(); !b.eof(); b.next()) {
            const QString sequencia = b.field(u"SEQUENCIA").asText();
            // Every amount of money in cents, on every row.
            for (const char16_t* campo : {u"VALOR_TOTAL", u"VALOR_TOTAL_GRUPO", u"FUNRURAL", u"ADIANTAMENTO",
                                          u"VALOR_FUNDEPEC", u"VALOR_FUNDEINFRA", u"VALOR_LIQUIDO"}) {
                const db::Decimal v = b.field(campo).asDecimal();
                EXPECT_EQ(v, v.roundHalfEven(2)) << QString::fromUtf16(campo).toStdString();
            }
            if (vistos[sequencia])
                continue;
            vistos[sequencia] = true;
            somaLiquidos[unico] = somaLiquidos[unico] + b.field(u"VALOR_LIQUIDO").asDecimal();
            bool achou = false;
            for (const auto& c : casos) {
                if (c.unico != unico || sequencia != QLatin1String(c.sequencia))
                    continue;
                achou = true;
                SCOPED_TRACE(std::string(c.sequencia));
                EXPECT_EQ(b.field(u"VALOR_TOTAL_GRUPO").asDecimal(), dec(c.bruto));
                EXPECT_EQ(b.field(u"FUNRURAL").asDecimal(), dec(c.funrural));
                EXPECT_EQ(b.field(u"ADIANTAMENTO").asDecimal(), dec(c.adiantamento));
                EXPECT_EQ(b.field(u"VALOR_FUNDEPEC").asDecimal(), dec(c.fundepec));
                EXPECT_EQ(b.field(u"VALOR_FUNDEINFRA").asDecimal(), dec(c.fundeinfra));
                EXPECT_EQ(b.field(u"VALOR_LIQUIDO").asDecimal(), dec(c.liquido));
            }
            EXPECT_TRUE(achou) << sequencia.toStdString();
        }
        const report::Document documento = form.relatorio().generate();
        for (const report::Page& p : documento.pages)
            impressos[unico] += p.lines().join(QLatin1Char('\n'));
    }
    // The groups' nets add up to the one statement's.
    EXPECT_EQ(somaLiquidos[0], somaLiquidos[1]);
    for (const auto& c : casos)
        EXPECT_TRUE(impressos[c.unico].contains(QLatin1String(c.impresso)))
            << impressos[c.unico].toStdString();
    // No amount prints with more than two decimals ("62.815,8267").
    static const QRegularExpression quatro(QStringLiteral("\\d\\.\\d{3},\\d{3,}"));
    for (const auto& [unico, texto] : impressos)
        EXPECT_FALSE(texto.contains(quatro)) << texto.toStdString();
}

} // namespace

namespace {

// Order 6801's lot 7401 has 20 carcasses, two dead in transit and one in the
// sequestration pen: its statement counts 17 heads unless "Imprimir
// Graxaria" is checked, and each line names its typification.
TEST_F(RelatorioAcertoDemoTest, TheStatementOfALotWithDeadAnimalsLeavesThemOutUnlessAsked) {
    escolhe("7401");
    TF_OrdemCompraDetalheRelAdiantamento form(nullptr);
    abre(form, 6801);
    for (const bool graxaria : {false, true}) {
        SCOPED_TRACE(graxaria);
        form.ckbImprimirGraxaria->setChecked(graxaria);
        screen.seam->whileModal([](QDialog&) { return int(ui::mrOk); });
        form.B_Visualiza->click();
        db::Query& q = *form.Q_RelatorioA;
        q.first();
        EXPECT_EQ(q.field(u"QUANTIDADE_TOTAL").asInteger(), graxaria ? 20 : 17);
        const report::Document paginas = form.relatorio().generate();
        QString texto;
        for (const report::Page& p : paginas.pages)
            texto += p.lines().join(QLatin1Char('\n'));
        EXPECT_TRUE(texto.contains(QStringLiteral("BOI CASTRADO"))) << texto.toStdString();
        // The column shows the typifications' first characters.
        EXPECT_EQ(texto.contains(QStringLiteral("MORTO EM VIA")), graxaria) << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("MORTO SEQUE")), graxaria) << texto.toStdString();
        salva(paginas, graxaria ? QStringLiteral("demo_acerto_6801_com_graxaria")
                                : QStringLiteral("demo_acerto_6801"));
    }
}

} // namespace

// For a person: the pages of order 5010's statement.
TEST_F(RelatorioAcertoDemoTest, ScreenshotsOfTheStatementPages) {
    VORTA_SCREENSHOT_TEST();
    TF_OrdemCompraDetalheRelAdiantamento form(nullptr);
    abre(form, 5010);
    form.AbreConsultasAcerto(0, 0, 1, 1, 0, 5010);
    const report::Document documento = form.relatorio().generate();
    ASSERT_GE(documento.pageCount(), 1);
    salva(documento, QStringLiteral("acerto_5010_pagina"));
}

namespace {

// Both statements of the demo, A of order 5010 (company 1) and B of order
// 5103 (company 2, its two lots): every date dd/mm/yyyy, every time hh:mm,
// the lots' slaughter start in statement A's header too.
TEST_F(RelatorioAcertoDemoTest, TheStatementsPrintDatesAndTimesInBrazilianForm) {
    const struct {
        std::int64_t ordem;
        const char* lotes;
        const char* marca;
    } casos[] = {{5010, "7102, 7103, 7104", "Data: \\d\\d/\\d\\d/\\d{4} 07:00(?!:)"},
                 {5103, "7121, 7122", "Hora: \\d\\d:\\d\\d\\b"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordem);
        escolhe(c.lotes);
        TF_OrdemCompraDetalheRelAdiantamento form(nullptr);
        abre(form, c.ordem);
        form.AbreConsultasAcerto(0, 0, 1, 1, 0, c.ordem);
        QStringList linhas;
        for (const report::Page& p : form.relatorio().generate().pages)
            for (const QString& l : p.lines())
                linhas << l.simplified();
        const QString texto = linhas.join(QLatin1Char('\n'));
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromLatin1(c.marca)))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(
            QRegularExpression(QStringLiteral("Emissão: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d\\b"))));
        EXPECT_EQ(fixtures::foraDaFormaBrasileira(texto), QStringList()) << texto.toStdString();
    }
}

} // namespace
