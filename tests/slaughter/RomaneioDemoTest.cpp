#include "fixtures/ModuleSession.h"
#include "fixtures/OrigemRomaneio.h"
#include "fixtures/Screenshot.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/Startup.h"
#include "framework/U_Preview.h"
#include "platform/db/Value.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Dialogs.h"
#include "slaughter/DadosRomaneio.h"
#include "slaughter/Romaneio.h"
#include "slaughter/U_OrdemCompraDetalheRomaneioAbate.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

// The order detail on a demo lot, by default lot 7001 of order 5001.
class DetalheDemo : public fixtures::OrigemRomaneioTeste {
public:
    explicit DetalheDemo(std::int64_t id = 7001) : OrigemRomaneioTeste(id) {}
};

// Every layout on the demonstration data, as a user reaches it from the order
// detail. With VORTA_SCREENSHOTS set the pages are saved as pictures.
class RomaneioDemoTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::takeOverSession(host.get(), framework::startupForms(false)); }
    void TearDown() override { fixtures::releaseSession(); }

    // Prints the layout with the print dialog confirmed and no printer at
    // hand (a PDF in the temporary directory); the pages stay on the printer.
    std::unique_ptr<DetalheDemo> imprime(const std::string& layout) {
        testDb.sql("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = '" + layout + "'");
        auto detalhe = std::make_unique<DetalheDemo>();
        detalhe->impressora.printer().setOutputFormat(QPrinter::PdfFormat);
        detalhe->impressora.printer().setOutputFileName(
            QDir::temp().filePath(QStringLiteral("demo_romaneio.pdf")));
        detalhe->dados.abreCabecalho(7001);
        screen.seam->whileModal([](QDialog&) { return QDialog::Accepted; });
        EXPECT_EQ(slaughter::ImprimeRomaneioLote(*detalhe), slaughter::ResultadoImpressao::Impresso);
        return detalhe;
    }
    void grava(const report::Document& paginas, const QString& nome) {
        if (fixtures::screenshotFolder().isEmpty())
            return;
        for (int p = 0; p < paginas.pageCount(); ++p)
            EXPECT_TRUE(fixtures::screenshot(report::pageImage(paginas, p, 100),
                                             QStringLiteral("demo_%1_%2").arg(nome).arg(p + 1)));
    }
    static QString texto(const textprint::TextPrinter& p) {
        QStringList linhas;
        for (int i = 0; i < p.pageCount(); ++i)
            linhas << p.page(i);
        return linhas.join(QLatin1Char('\n'));
    }

    fixtures::TestDatabase testDb{fixtures::Template::demo};
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
};

TEST_F(RomaneioDemoTest, TheTextLayoutsShowTheirPartsOfTheDemoLot) {
    const struct {
        const char* layout;
        std::vector<const char*> marcas;
    } casos[] = {
        // Prices for every weighed class, "270 A 300 KG" too.
        // The lot's 65 weighed carcasses, each once (the sanitary-slaughter
        // cow is none): 42 oxen, 17 cows (3576 kg), 6 calves.
        {"LAYOUT_L",
         {"VALOR@", "ATE 240 KG", "240 A 270 KG", "ATE 200 KG", "QUANT. DE ANIMAIS:   00042",
          "QUANT. DE ANIMAIS:   00017  TOTAL:   3576,00", "QUANT. DE ANIMAIS:   00065  TOTAL:  15095,50"}},
        {"PADRAO",
         {"QUANT. DE ANIMAIS:   00017  TOTAL:  3.576,00", "QUANT. DE ANIMAIS:   00065  TOTAL: 15.095,50"}},
        // The steer typified TF is sequestered.
        {"LAYOUT_G", {"RESUMO DE PESAGENS", "RESUMO DE ANIMAIS SEQUESTRADOS", "TOTAL GERAL:   "}},
        // Two weighings lose 2 %; three carcasses have no slaughter record.
        {"LAYOUT_J", {"ROMANEIO DE ABATE", "RESUMO DO ROMANEIO", "\n000 Boi Gordo", "Fazenda Santa Luzia"}},
        {"LAYOUT_I", {"ROMANEIO DE ABATE", "Fazenda Santa Luzia", "NOVA XAVANTINA"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.layout);
        const auto detalhe = imprime(c.layout);
        const QString paginas = texto(detalhe->impressora);
        for (const char* m : c.marcas)
            EXPECT_TRUE(paginas.contains(QString::fromUtf8(m))) << m << "\n" << paginas.toStdString();
        if (QLatin1String(c.layout) == "LAYOUT_L") {
            EXPECT_TRUE(paginas.contains("270 A 300 KG      ")) << paginas.toStdString();
        }
        grava(*detalhe->impressora.document(), QString::fromLatin1(c.layout).toLower());
    }
}

TEST_F(RomaneioDemoTest, TheSlaughterReportOfTheDemoLot) {
    testDb.sql("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = 'LAYOUT_N'");
    DetalheDemo detalhe;
    detalhe.dados.abreCabecalho(7001);
    std::optional<report::Document> paginas;
    screen.seam->whileModal([&](QDialog& shown) {
        EXPECT_TRUE(dynamic_cast<TF_Preview&>(shown).Executed);
        // The report form the print action made, whose report it shows.
        TF_OrdemCompraDetalheRomaneioAbate* form = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TF_OrdemCompraDetalheRomaneioAbate*>(w))
                form = f;
        EXPECT_NE(form, nullptr);
        if (form) {
            paginas = form->ppReport->generate();
            // The plant's logo on the title.
            EXPECT_FALSE(form->ppImageLogo->picture.isNull());
        }
        return int(ui::mrOk);
    });
    EXPECT_EQ(slaughter::ImprimeRomaneioLote(detalhe), slaughter::ResultadoImpressao::Impresso);
    EXPECT_EQ(screen.seam->modalForms().size(), 1u);
    ASSERT_TRUE(paginas.has_value());
    QStringList linhas;
    for (const report::Page& p : paginas->pages)
        linhas << p.lines();
    const QString todas = linhas.join(QLatin1Char('\n'));
    for (const char* m :
         {"Romaneio Abate", "Fornecedor 00001001", "GTA 018734-A, 018735-A", "FÊMEA", "Sim",
          "Ocorrências Abate", "CT-TR", "Resumo do Abate", "Negociação Peso de Carcaça (Morto)", "Valor (@)",
          "1.50%", "R$ 1.20", "DORVALIS Software"})
        EXPECT_TRUE(todas.contains(QString::fromUtf8(m))) << m << "\n" << todas.toStdString();
    EXPECT_FALSE(todas.contains("FS-01"));
    grava(*paginas, QStringLiteral("layout_n"));
}

// LAYOUT_N of order 6801's lot 7401, with its two carcasses dead in transit:
// "MORTO EM VIAGEM" prints whole as their destination, and the price rows the
// reclassification leaves without heads are no lines of the summary.
TEST_F(RomaneioDemoTest, TheSlaughterReportPrintsEveryDestinationWholeAndNoEmptyLines) {
    testDb.sql("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = 'LAYOUT_N';"
               "UPDATE vorta_pec.parametros SET agrupar_itens_valor_unitario = 1");
    // A carcass the reclassification typifies as died in sequestration, as
    // the database reprices the lot while the order detail is shown: its
    // former price row keeps no heads.
    testDb.sql("UPDATE vorta_pec.carcaca_pesagem SET id_tipificacao_gado = 93"
               " WHERE id_carcaca_pesagem = (SELECT min(id_carcaca_pesagem) FROM vorta_pec.carcaca_pesagem"
               "  WHERE id_lote_abate = 7401 AND id_tipificacao_gado NOT IN (92, 93)"
               "  GROUP BY id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca"
               "  HAVING count(*) = 1 ORDER BY 1 LIMIT 1);"
               "CALL vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(7401)");
    EXPECT_NE(testDb.sql("SELECT count(*) FROM vorta_pec.lote_abate_preco WHERE id_lote_abate = 7401"
                         " AND quantidade = 0"),
              "0");
    DetalheDemo detalhe(7401);
    detalhe.dados.abreCabecalho(7401);
    std::optional<report::Document> paginas;
    screen.seam->whileModal([&](QDialog&) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TF_OrdemCompraDetalheRomaneioAbate*>(w))
                paginas = f->ppReport->generate();
        return int(ui::mrOk);
    });
    EXPECT_EQ(slaughter::ImprimeRomaneioLote(detalhe), slaughter::ResultadoImpressao::Impresso);
    ASSERT_TRUE(paginas.has_value());
    QStringList linhas;
    for (const report::Page& p : paginas->pages)
        linhas << p.lines();
    const QString todas = linhas.join(QLatin1Char('\n'));
    // In the summary's two lines and the negotiation's, whole: a long text
    // goes on in the next line of its row.
    EXPECT_GE(todas.count(QStringLiteral("VIAGEM")), 3) << todas.toStdString();
    static const QRegularExpression cortado(QStringLiteral("VIAGE(?!M)|SEQUEST(?!RO)"));
    EXPECT_FALSE(todas.contains(cortado)) << todas.toStdString();
    static const QRegularExpression vazia(QStringLiteral("(^|\\s)0 0,00$"));
    for (const QString& l : linhas)
        EXPECT_FALSE(l.contains(vazia)) << l.toStdString();
    grava(*paginas, QStringLiteral("layout_n_destinos"));
}

// LAYOUT_L's class tables count each carcass of lot 7001 once: every weighed
// carcass has its price, and the tables add up to the lot.
TEST_F(RomaneioDemoTest, TheLayoutLClassTablesAddUpToTheDemoLot) {
    const auto detalhe = imprime("LAYOUT_L");
    QStringList linhas;
    for (int i = 0; i < detalhe->impressora.pageCount(); ++i)
        linhas << detalhe->impressora.page(i);
    int cabecas = 0;
    double quilos = 0;
    bool naTabela = false;
    for (const QString& l : linhas) {
        if (l.startsWith(QStringLiteral("CLASSIFICACAO"))) {
            naTabela = true;
            continue;
        }
        if (l.startsWith(QStringLiteral("TIPIFICACAO")))
            naTabela = false;
        if (!naTabela || l.startsWith(QLatin1Char('-')) || l.trimmed().isEmpty())
            continue;
        cabecas += l.mid(15, 8).trimmed().toInt();
        quilos += l.mid(23, 12).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    const std::string semPreco = testDb.sql(
        "SELECT concat(count(*), '/', sum(cp.peso1 + coalesce(cp.peso2, 0))) FROM vorta_pec.carcaca_pesagem "
        "cp"
        " WHERE cp.id_lote_abate = 7001 AND NOT EXISTS (SELECT 1 FROM vorta_pec.lote_abate_preco p"
        " WHERE p.id_lote_abate = 7001 AND p.id_classificacao_pesagem = cp.id_classificacao_pesagem)");
    const std::string lote = testDb.sql("SELECT concat(count(*), '/', sum(peso1 + coalesce(peso2, 0)))"
                                        " FROM vorta_pec.carcaca_pesagem WHERE id_lote_abate = 7001");
    const auto numeros = [](const std::string& t) {
        const QStringList p = QString::fromStdString(t).split(QLatin1Char('/'));
        return std::pair<int, double>(p.value(0).toInt(), p.value(1).toDouble());
    };
    EXPECT_EQ(cabecas + numeros(semPreco).first, numeros(lote).first) << linhas.join('\n').toStdString();
    EXPECT_NEAR(quilos + numeros(semPreco).second, numeros(lote).second, 0.001);
    EXPECT_EQ(numeros(semPreco).first, 0);
    EXPECT_EQ(testDb.sql("SELECT sum(quantidade) FROM vorta_pec.lote_abate_preco WHERE id_lote_abate = 7001"
                         " AND tipo_peso = 'M'"),
              "65");
    grava(*detalhe->impressora.document(), QStringLiteral("layout_l_classes"));
}

// Every species block of the demo lot's default layout and LAYOUT_L: its
// class, typification and quality lines add up to its own heads and kilos,
// in whole heads. The cows: 17 weighed carcasses of 3576 kg; the lot: 65 of
// 15095.5 kg, the sanitary-slaughter cow none of them.
TEST_F(RomaneioDemoTest, EveryTableOfASpeciesAddsUpToItsTotal) {
    const QRegularExpression total(
        QStringLiteral("^QUANT\\. DE ANIMAIS:\\s+(\\d+)\\s+TOTAL:\\s+([\\d.]*\\d+,\\d\\d)"));
    const QRegularExpression linha(QStringLiteral("^\\s*(\\d+)\\s+([\\d.]*\\d+,\\d\\d)"));
    const auto quilos = [](QString t) {
        return t.remove(QLatin1Char('.')).replace(QLatin1Char(','), '.').toDouble();
    };
    for (const char* layout : {"PADRAO", "LAYOUT_L"}) {
        SCOPED_TRACE(layout);
        const auto detalhe = imprime(layout);
        QStringList linhas;
        for (int i = 0; i < detalhe->impressora.pageCount(); ++i)
            linhas << detalhe->impressora.page(i);
        struct Bloco {
            int cabecas;
            double quilos;
            std::map<QString, std::pair<int, double>> tabelas;
        };
        std::vector<Bloco> blocos;
        QString tabela;
        for (const QString& l : linhas) {
            if (const auto m = total.match(l); m.hasMatch()) {
                blocos.push_back({m.captured(1).toInt(), quilos(m.captured(2)), {}});
                tabela.clear();
                continue;
            }
            for (const char* t : {"CLASSIFICACAO", "TIPIFICACAO", "QUALIDADE"})
                if (l.startsWith(QLatin1String(t)))
                    tabela = QLatin1String(t);
            if (l.trimmed().isEmpty())
                tabela.clear();
            const auto m = linha.match(l.mid(15));
            if (tabela.isEmpty() || blocos.empty() || l.startsWith(tabela) || !m.hasMatch())
                continue;
            auto& soma = blocos.back().tabelas[tabela];
            soma.first += m.captured(1).toInt();
            soma.second += quilos(m.captured(2));
        }
        ASSERT_GE(blocos.size(), 4u) << linhas.join('\n').toStdString();
        for (const Bloco& b : blocos)
            for (const auto& [nome, soma] : b.tabelas) {
                EXPECT_EQ(soma.first, b.cabecas) << nome.toStdString() << "\n"
                                                 << linhas.join('\n').toStdString();
                EXPECT_NEAR(soma.second, b.quilos, 0.001) << nome.toStdString();
            }
        const bool vacas = std::any_of(blocos.begin(), blocos.end(), [](const Bloco& b) {
            return b.cabecas == 17 && std::abs(b.quilos - 3576) < 0.001 && b.tabelas.size() >= 2;
        });
        EXPECT_TRUE(vacas) << linhas.join('\n').toStdString();
        EXPECT_EQ(blocos.back().cabecas, 65);
        EXPECT_NEAR(blocos.back().quilos, 15095.5, 0.001);
    }
}

} // namespace
