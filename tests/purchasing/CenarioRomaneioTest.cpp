// The packing lists of a lot the system built itself, against its figures
// worked out by hand: every layout counts its six animals and values its
// five weighed carcasses in the company's purchase unit.

#include "fixtures/CamposImpressos.h"
#include "fixtures/CenarioLote.h"
#include "fixtures/ModuleSession.h"
#include "fixtures/OrigemRomaneio.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/Startup.h"
#include "framework/U_Preview.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/report/PageViewer.h"
#include "platform/report/Report.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Dialogs.h"
#include "slaughter/DadosRomaneio.h"
#include "slaughter/RelatorioLayoutM.h"
#include "slaughter/RelatorioRomaneioAbate.h"
#include "slaughter/Romaneio.h"
#include "slaughter/U_OrdemCompraDetalheRomaneioAbate.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using fixtures::CenarioRomaneio;

class CenarioRomaneioTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        cenario = std::make_unique<CenarioRomaneio>(testDb, host.get(), *screen.seam);
    }
    void TearDown() override { fixtures::releaseSession(); }
    std::string sql(const std::string& s) { return testDb.sql(s); }

    // The order detail's print action with the layout configured, the print
    // dialog confirmed; the pages stay on the printer.
    std::unique_ptr<fixtures::OrigemRomaneioTeste> imprime(const char* layout, const char* sub = "NULL") {
        sql(std::string("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = '") + layout +
            "', layout_pesagem_carcaca = " + sub);
        auto detalhe = std::make_unique<OrigemEmpresa>();
        detalhe->impressora.printer().setOutputFormat(QPrinter::PdfFormat);
        detalhe->impressora.printer().setOutputFileName(QDir::temp().filePath(QStringLiteral("cenario.pdf")));
        detalhe->dados.abreCabecalho(CenarioRomaneio::Lote);
        screen.seam->whileModal([](QDialog&) { return QDialog::Accepted; });
        EXPECT_EQ(slaughter::ImprimeRomaneioLote(*detalhe), slaughter::ResultadoImpressao::Impresso);
        return detalhe;
    }
    // The settlement's text file of the lot in the layout configured.
    std::unique_ptr<textprint::TextPrinter> arquivo(const char* layout) {
        sql(std::string("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = '") + layout +
            "', layout_pesagem_carcaca = NULL");
        auto p = std::make_unique<textprint::TextPrinter>();
        QFile::remove(slaughter::GeraArquivoRomaneioAcerto(*p, db::Value(CenarioRomaneio::Empresa),
                                                           CenarioRomaneio::Ordem, CenarioRomaneio::Lote));
        return p;
    }
    // A report's pages from its preview.
    report::Document previa(const std::function<void()>& acao) {
        std::optional<report::Document> d;
        screen.seam->whileModal([&d](QDialog& shown) {
            if (auto* p = dynamic_cast<TF_Preview*>(&shown); p && p->ppViewer1->document())
                d = *p->ppViewer1->document();
            return int(ui::mrOk);
        });
        acao();
        EXPECT_TRUE(d.has_value());
        return d.value_or(report::Document{});
    }
    static QString texto(const textprint::TextPrinter& p) {
        QStringList linhas;
        for (int i = 0; i < p.pageCount(); ++i)
            for (QString l : p.page(i)) {
                while (l.endsWith(QLatin1Char(' ')))
                    l.chop(1);
                linhas << l;
            }
        return linhas.join(QLatin1Char('\n'));
    }
    static QString texto(const report::Document& d) {
        QStringList linhas;
        for (const report::Page& p : d.pages)
            for (const QString& l : p.lines())
                linhas << l.simplified();
        return linhas.join(QLatin1Char('\n'));
    }

    // The order detail of company 2's calendar.
    class OrigemEmpresa : public fixtures::OrigemRomaneioTeste {
    public:
        OrigemEmpresa() : OrigemRomaneioTeste(CenarioRomaneio::Lote) {}
        db::Value codigoEmpresa() override { return db::Value(CenarioRomaneio::Empresa); }
    };

    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::unique_ptr<CenarioRomaneio> cenario;
};

// The figures of lot 780 worked out by hand. The lot: heads 1 to 5 of
// 228.5, 248.5, 258.5, 268.5 and 288.5 kg and the sanitary-slaughter animal
// of 240 kg: 6 animals, 1532.5 kg, 255.42 kg a head.
//   classes: ATE 240 1 / 228.5; 240 A 270 3 / 775.5 (heads 2 to 4);
//            ACIMA 270 1 / 288.5; the sanitary animal 1 / 240.
//   typifications, half a carcass each side: NORMAL 1 + 0.5 + 1 + 1 = 3.5
//            / 228.5 + 129 + 288.5 + 240 = 886; DESCLASSIFICADA 0.5 / 129.5
//            (side B of head 3); MORTO EM VIAGEM 1 / 248.5; GRAXARIA 1 /
//            268.5.
//   qualities: NORMAL (24) 1 + 0.5 + 1 + 1 = 3.5 / 248.5 + 129 + 268.5 +
//            288.5 = 934.5, 267.00 a head; REGULAR (25) 2 / 228.5 + 240 =
//            468.5, 234.25; FRACO (26) 0.5 / 129.5, 259.00.
//   the text file, whole carcasses under side A: NORMAL 4 / 1015.5 (heads
//            1, 3, 5 and the sanitary one); qualities NORMAL 4 / 1064,
//            REGULAR 2 / 468.5.
// Each table's lines add up to the 6 animals and 1532.5 kg.
TEST_F(CenarioRomaneioTest, EveryTextLayoutPrintsTheLotsFiguresWorkedOutByHand) {
    const QStringList comuns = {
        "QUANT. DE ANIMAIS: 00006,0  TOTAL:  1.532,50  Kg  MEDIA:    255,42  Kg",
        "ATE 240          0001,0         228,50         228,50",
        "ACIMA 270        0001,0         288,50         288,50",
        "240 A 270        0003,0         775,50         258,50",
        "ABATE SANITARIO  0001,0         240,00         240,00",
        "DESCLASSIFICADA  0000,5         129,50",
        "GRAXARIA         0001,0         268,50",
        "MORTO EM VIAGEM  0001,0         248,50",
        "NORMAL           0003,5         886,00",
        "FRACO            0000,5         129,50         259,00",
        "NORMAL           0003,5         934,50         267,00",
        "REGULAR          0002,0         468,50         234,25",
    };
    const struct {
        const char *layout, *sub;
        QStringList linhas;
    } casos[] = {
        {"PADRAO", "NULL", comuns},
        {"LAYOUT_K",
         "NULL",
         {"QUANT. DE ANIMAIS: 00006,0  TOTAL:   1532,50  Kg  MEDIA:    255,42  Kg",
          "240 A 270        0003,0         775,50         258,50", "NORMAL           0003,5         886,00"}},
        // Per class its price per kg; the sanitary animal has none.
        {"LAYOUT_L",
         "NULL",
         {"QUANT. DE ANIMAIS: 00006,0  TOTAL:   1532,50  Kg  MEDIA:    255,42  Kg",
          "CLASSIFICACAO      QTD.        PESO       MEDIA      MEDIA@    VALOR KG",
          "240 A 270          0003      775,50      258,50       17,23       20,00",
          "ACIMA 270          0001      288,50      288,50       19,23       20,00",
          "ATE 240            0001      228,50      228,50       15,23       20,00",
          "ABATE SANITARIO    0001      240,00      240,00       16,00",
          "NORMAL           0003,5         886,00", "DESCLASSIFICADA  0000,5         129,50"}},
        // Per species, class, typification and quality; 129.5 kg is the
        // half's own weight.
        {"PADRAO",
         "'LAYOUT_D'",
         {"Boi Gordo      240 A 270      DESCLASSIF. FRACO     0000,5    129,50    129,50",
          "Boi Gordo      240 A 270      NORMAL      NORMAL    0000,5    129,00    129,00",
          "Boi Gordo      ABATE SANITAR. NORMAL      REGULAR   0001,0    240,00    240,00",
          "QUANT. DE ANIMAIS: 00006,0  TOTAL:  1.532,50  Kg  MEDIA:    255,42  Kg"}},
        // The weighings' types in the normal group (none is a condemnation
        // with a discount on side A), the sanitary animal on its line.
        {"LAYOUT_G",
         "NULL",
         {"Boi Gordo 240 A 270        NORMAL         0003,0   00775,5   0258,5",
          "Boi Gordo ACIMA 270        NORMAL         0001,0   00288,5   0288,5",
          "Boi Gordo ATE 240          REGULAR        0001,0   00228,5   0228,5",
          "Boi Gordo ABATE SANITARIO  REGULAR        0001,0   00240,0   0240,0",
          "TOTAIS:                                   0006,0   01532,5   0255,4",
          "TOTAL GERAL:                              0006,0   01532,5   0255,4"}},
        // The carcass without a slaughter record last; the summary by class
        // and destination, the sanitary animal's line, the lot's totals.
        {"LAYOUT_J",
         "NULL",
         {"000 Boi Gordo 134,00 134,50 268,50 134,00 134,50 268,50 17,90 GRAXARIA  240 A 270",
          "Boi Go. NORMAL    ABATE SANITARIO   0001 0240,00     000,00  0240,00       240,00  16,00",
          "                  TOTAL:            0006 1532,50     000,00  1532,50       255,42"}},
        {"LAYOUT_I",
         "NULL",
         {"Boi Go. ABATE SANITARIO   0001 0240,00       16,00   240,00  16,00",
          "        TOTAL:            0006 1532,50       102,17  255,42  17,03"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.sub);
        const QString paginas = texto(imprime(c.layout, c.sub)->impressora);
        const QStringList linhas = paginas.split(QLatin1Char('\n'));
        for (const QString& l : c.linhas)
            EXPECT_TRUE(linhas.contains(l)) << l.toStdString() << "\n" << paginas.toStdString();
    }
    // The settlement's file counts whole carcasses under side A.
    const QString paginas = texto(*arquivo("PADRAO"));
    for (const char* l :
         {"QUANT. DE ANIMAIS:   00006  TOTAL:   1532,50  Kg  MEDIA:    255,42  Kg",
          "240 A 270          0003         775,50         258,50",
          "ABATE SANITARIO    0001         240,00         240,00", "NORMAL             0004        1015,50",
          "GRAXARIA           0001         268,50", "NORMAL             0004        1064,00         266,00",
          "REGULAR            0002         468,50         234,25"})
        EXPECT_TRUE(paginas.split(QLatin1Char('\n')).contains(QString::fromLatin1(l)))
            << l << "\n"
            << paginas.toStdString();
    EXPECT_FALSE(paginas.contains(QStringLiteral("DESCLASSIFICADA")));
}

// The reports. LAYOUT_M values the five weighed carcasses by the kilogram:
// 1292.5 x 20,00 = 25850,00, and classifies without the dead and rendering
// carcasses (listed as condemned, 248.5 + 268.5 = 517 kg): ATE 240, 240 A 270
// (head 3), ACIMA 270 and the sanitary animal, 4 heads of 1015.5 kg, as its
// typification and quality tables. LAYOUT_H splits head 3 by band (the
// company classifies bands). LAYOUT_N lists the six animals and sums the
// lot's 1532.5 kg.
TEST_F(CenarioRomaneioTest, TheReportsPrintTheLotsFiguresWorkedOutByHand) {
    const struct {
        const char* nome;
        std::function<void()> acao;
        std::vector<const char*> linhas;
    } casos[] = {
        {"LAYOUT_M",
         [] { slaughter::ImprimeRomaneioLayoutM(nullptr, CenarioRomaneio::Lote); },
         {"6 1 Boi Gordo - ABATE SANITÁRIO 240,00 0,00 240,00 16,000",
          "Qtd. de Animais: 6 Total Kg: 1.532,50 Total @: 102,167",
          "Classificação Qtd Peso Média Média@ Valor Kg Total@",
          "ATE 240 0001,0 228,50 228,50 15,233 20,00 15,233",
          "240 A 270 0001,0 258,50 258,50 17,233 20,00 17,233",
          "ACIMA 270 0001,0 288,50 288,50 19,233 20,00 19,233",
          "ABATE SANITÁRIO 0001,0 240,00 240,00 16,000 16,000", "Total Produto: 0004,0 1.015,50 67,700",
          "DESCLASSIFICADA 0000,5 129,50", "NORMAL 0003,5 886,00", "FRACO 0000,5 129,50 129,500",
          "NORMAL 0001,5 417,50 208,750", "REGULAR 0002,0 468,50 234,250",
          "Total Geral: 0006,0 1.532,50 102,167", "Boi Gordo 25.850,00", "Total Romaneio 25.850,00",
          "Total Condenados: 2 517,00"}},
        {"LAYOUT_H",
         [] { slaughter::ImprimeRomaneioLayoutH(nullptr, CenarioRomaneio::Lote); },
         {"TOTAL 645,00 647,50 1.292,50", "240 A 270 DC FRACO 0,5 129,50 259,00",
          "240 A 270 N NORMAL 0,5 129,00 258,00", "ABATE SANITÁRIO N REGULAR 1,0 240,00 240,00",
          "Total Geral 6,0 1.532,50 255,42", "Boi Gordo 6 1.532,50 255,42", "Quantidade de Animais 6"}},
        {"LAYOUT_N",
         [this] {
             sql("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = 'LAYOUT_N'");
             OrigemEmpresa d;
             d.dados.abreCabecalho(CenarioRomaneio::Lote);
             slaughter::ImprimeRomaneioLote(d);
         },
         {"268,50 24 - NORMAL 240 A 270 Não GRAXARIA", "240,00 25 - REGULAR ABATE SANITÁRIO Não NORMAL",
          "1.532,50", "Peso Liquido 0,00 1.532,50", "Boi Gordo NORMAL ABATE SANITÁRIO REGULAR 1 240,00",
          "6 1.532,50", "Boi Gordo NORMAL 3 775,50 0,00 775,50 20,00 15.510,00"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString paginas = texto(previa(c.acao));
        const QStringList linhas = paginas.split(QLatin1Char('\n'));
        for (const char* l : c.linhas)
            EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(),
                                    [&](const QString& x) { return x.startsWith(QString::fromUtf8(l)); }))
                << l << "\n"
                << paginas.toStdString();
        if (QLatin1String(c.nome) == "LAYOUT_N") {
            EXPECT_TRUE(paginas.contains(QStringLiteral("Peso Balança 0,00 0,00 6")))
                << paginas.toStdString();
            EXPECT_TRUE(paginas.contains(QStringLiteral("1,50%"))) << paginas.toStdString();
            EXPECT_TRUE(paginas.contains(QStringLiteral(" Valor (KG) "))) << paginas.toStdString();
        }
    }
}

// Read back, no layout of the lot runs two fields together.
TEST_F(CenarioRomaneioTest, NoLayoutRunsTwoFieldsTogether) {
    for (const char* layout : {"PADRAO", "LAYOUT_K", "LAYOUT_L", "LAYOUT_G", "LAYOUT_I", "LAYOUT_J"}) {
        SCOPED_TRACE(layout);
        EXPECT_EQ(fixtures::camposJuntos(imprime(layout)->impressora), QStringList());
    }
    for (const char* layout : {"PADRAO", "LAYOUT_G", "LAYOUT_I", "LAYOUT_J"}) {
        SCOPED_TRACE(std::string("arquivo ") + layout);
        EXPECT_EQ(fixtures::camposJuntos(*arquivo(layout)), QStringList());
    }
    EXPECT_EQ(fixtures::camposJuntos(
                  previa([] { slaughter::ImprimeRomaneioLayoutM(nullptr, CenarioRomaneio::Lote); })),
              QStringList());
    EXPECT_EQ(fixtures::camposJuntos(
                  previa([] { slaughter::ImprimeRomaneioLayoutH(nullptr, CenarioRomaneio::Lote); })),
              QStringList());
}

} // namespace
