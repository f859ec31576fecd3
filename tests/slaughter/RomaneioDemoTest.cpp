#include "fixtures/CamposImpressos.h"
#include "fixtures/FormaBrasileira.h"
#include "fixtures/ModuleSession.h"
#include "fixtures/OrigemRomaneio.h"
#include "fixtures/Screenshot.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/Startup.h"
#include "framework/U_Preview.h"
#include "platform/db/Value.h"
#include "platform/report/PageViewer.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Dialogs.h"
#include "slaughter/DadosRomaneio.h"
#include "slaughter/RelatorioLayoutM.h"
#include "slaughter/RelatorioRomaneioAbate.h"
#include "slaughter/Romaneio.h"
#include "slaughter/U_OrdemCompraDetalheRomaneioAbate.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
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
        // Prices for every weighed class, "270 A 300 KG" too. The lot's 65
        // weighed carcasses and its sanitary-slaughter cow of 186 kg: 42
        // oxen, 18 cows (3576 + 186 kg), 6 calves.
        {"LAYOUT_L",
         {"VALOR@", "ATE 240 KG", "240 A 270 KG", "ATE 200 KG", "QUANT. DE ANIMAIS: 00042,0",
          "QUANT. DE ANIMAIS: 00018,0  TOTAL:   3762,00", "QUANT. DE ANIMAIS: 00066,0  TOTAL:  15281,50"}},
        {"PADRAO",
         {"QUANT. DE ANIMAIS: 00018,0  TOTAL:  3.762,00", "QUANT. DE ANIMAIS: 00066,0  TOTAL: 15.281,50"}},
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
          "1,50%", "R$ 1,20", "DORVALIS Software"})
        EXPECT_TRUE(todas.contains(QString::fromUtf8(m))) << m << "\n" << todas.toStdString();
    EXPECT_FALSE(todas.contains("FS-01"));
    EXPECT_FALSE(todas.contains(QRegularExpression(QStringLiteral("\\d\\.\\d\\d%|R\\$ \\d+\\.\\d"))));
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

// LAYOUT_L's class tables count each carcass of lot 7001 once and the
// sanitary-slaughter cow on a line of its own: every weighed carcass has its
// price, and the tables add up to the lot.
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
    const auto numeros = [](const std::string& t) {
        const QStringList p = QString::fromStdString(t).split(QLatin1Char('/'));
        return std::pair<int, double>(p.value(0).toInt(), p.value(1).toDouble());
    };
    EXPECT_EQ(numeros(semPreco).first, 0);
    // 65 carcasses of 15095.5 kg and the cow of 186 kg.
    EXPECT_EQ(cabecas, 66) << linhas.join('\n').toStdString();
    EXPECT_NEAR(quilos, 15281.5, 0.001);
    EXPECT_TRUE(linhas.contains(
        QRegularExpression(QStringLiteral("^ABATE SANITARIO +0001 +186,00 +186,00 +12,40 *$"))))
        << linhas.join('\n').toStdString();
    EXPECT_EQ(testDb.sql("SELECT sum(quantidade) FROM vorta_pec.lote_abate_preco WHERE id_lote_abate = 7001"
                         " AND tipo_peso = 'M'"),
              "65");
    grava(*detalhe->impressora.document(), QStringLiteral("layout_l_classes"));
}

// Every species block of the demo lot's default layout and LAYOUT_L: its
// class, typification and quality lines add up to its own heads and kilos,
// half a head a half-carcass of its own typification. The cows: 17 weighed
// carcasses of 3576 kg and the sanitary-slaughter cow of 186 kg, 18 of
// 3762 kg; the lot: 66 animals of 15281.5 kg.
TEST_F(RomaneioDemoTest, EveryTableOfASpeciesAddsUpToItsTotal) {
    const QRegularExpression total(
        QStringLiteral("^QUANT\\. DE ANIMAIS:\\s+(\\d+,\\d)\\s+TOTAL:\\s+([\\d.]*\\d+,\\d\\d)"));
    const QRegularExpression linha(QStringLiteral("^\\s*(\\d+(?:,\\d)?)\\s+([\\d.]*\\d+,\\d\\d)"));
    const auto numero = [](QString t) {
        return t.remove(QLatin1Char('.')).replace(QLatin1Char(','), '.').toDouble();
    };
    for (const char* layout : {"PADRAO", "LAYOUT_L"}) {
        SCOPED_TRACE(layout);
        const auto detalhe = imprime(layout);
        QStringList linhas;
        for (int i = 0; i < detalhe->impressora.pageCount(); ++i)
            linhas << detalhe->impressora.page(i);
        struct Bloco {
            double cabecas;
            double quilos;
            std::map<QString, std::pair<double, double>> tabelas;
        };
        std::vector<Bloco> blocos;
        QString tabela;
        for (const QString& l : linhas) {
            if (const auto m = total.match(l); m.hasMatch()) {
                blocos.push_back({numero(m.captured(1)), numero(m.captured(2)), {}});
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
            soma.first += numero(m.captured(1));
            soma.second += numero(m.captured(2));
        }
        ASSERT_GE(blocos.size(), 4u) << linhas.join('\n').toStdString();
        for (const Bloco& b : blocos)
            for (const auto& [nome, soma] : b.tabelas) {
                EXPECT_NEAR(soma.first, b.cabecas, 0.001) << nome.toStdString() << "\n"
                                                          << linhas.join('\n').toStdString();
                EXPECT_NEAR(soma.second, b.quilos, 0.001) << nome.toStdString();
            }
        const bool vacas = std::any_of(blocos.begin(), blocos.end(), [](const Bloco& b) {
            return std::abs(b.cabecas - 18) < 0.001 && std::abs(b.quilos - 3762) < 0.001 &&
                   b.tabelas.size() >= 2;
        });
        EXPECT_TRUE(vacas) << linhas.join('\n').toStdString();
        EXPECT_NEAR(blocos.back().cabecas, 66, 0.001);
        EXPECT_NEAR(blocos.back().quilos, 15281.5, 0.001);
    }
}

// Every packing list of demo lot 7001 as its reader gets it: the text
// layouts from the print action, with each sub-layout of the default, the
// settlement's text files, and the three reports from their previews.
struct PaginasDemo {
    QString nome;
    std::unique_ptr<fixtures::OrigemRomaneioTeste> detalhe; // the text layouts' printer
    std::unique_ptr<textprint::TextPrinter> arquivo;        // a settlement file's
    std::optional<report::Document> documento;              // a report's
    QString texto() const {
        const textprint::TextPrinter* p = detalhe ? &detalhe->impressora : arquivo.get();
        QStringList linhas;
        if (p)
            for (int i = 0; i < p->pageCount(); ++i)
                linhas << p->page(i);
        if (documento)
            for (const report::Page& pg : documento->pages)
                for (const QString& l : pg.lines())
                    linhas << l.simplified();
        return linhas.join(QLatin1Char('\n'));
    }
};

class RomaneioDemoLeituraTest : public RomaneioDemoTest {
protected:
    std::vector<PaginasDemo> todas() {
        std::vector<PaginasDemo> r;
        const std::pair<const char*, const char*> texto[] = {
            {"PADRAO", "NULL"},       {"PADRAO", "'LAYOUT_A'"}, {"PADRAO", "'LAYOUT_B'"},
            {"PADRAO", "'LAYOUT_C'"}, {"PADRAO", "'LAYOUT_D'"}, {"LAYOUT_K", "NULL"},
            {"LAYOUT_L", "NULL"},     {"LAYOUT_G", "NULL"},     {"LAYOUT_I", "NULL"},
            {"LAYOUT_J", "NULL"},
        };
        for (const auto& [layout, sub] : texto) {
            testDb.sql(std::string("UPDATE vorta.config_vorta SET layout_pesagem_carcaca = ") + sub);
            PaginasDemo p;
            p.nome = QString::fromLatin1(layout) + QLatin1Char(' ') + QString::fromLatin1(sub);
            p.detalhe = imprime(layout);
            r.push_back(std::move(p));
        }
        testDb.sql("UPDATE vorta.config_vorta SET layout_pesagem_carcaca = NULL");
        for (const char* layout : {"PADRAO", "LAYOUT_G", "LAYOUT_I", "LAYOUT_J"}) {
            testDb.sql(std::string("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = '") +
                       layout + "'");
            PaginasDemo p;
            p.nome = QStringLiteral("arquivo ") + QString::fromLatin1(layout);
            p.arquivo = std::make_unique<textprint::TextPrinter>();
            QFile::remove(
                slaughter::GeraArquivoRomaneioAcerto(*p.arquivo, db::Value(std::int64_t{1}), 5001, 7001));
            r.push_back(std::move(p));
        }
        const auto relatorio = [this](const char* nome, const std::function<void()>& acao) {
            PaginasDemo p;
            p.nome = QString::fromLatin1(nome);
            screen.seam->whileModal([&p](QDialog& shown) {
                if (auto* preview = dynamic_cast<TF_Preview*>(&shown);
                    preview && preview->ppViewer1->document())
                    p.documento = *preview->ppViewer1->document();
                return int(ui::mrOk);
            });
            acao();
            return p;
        };
        r.push_back(relatorio("LAYOUT_M", [] { slaughter::ImprimeRomaneioLayoutM(nullptr, 7001); }));
        r.push_back(relatorio("LAYOUT_H", [] { slaughter::ImprimeRomaneioLayoutH(nullptr, 7001); }));
        testDb.sql("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = 'LAYOUT_N'");
        r.push_back(relatorio("LAYOUT_N", [] {
            DetalheDemo detalhe;
            detalhe.dados.abreCabecalho(7001);
            slaughter::ImprimeRomaneioLote(detalhe);
        }));
        return r;
    }
};

// Every layout counts the lot's 66 animals: its 65 weighed carcasses and the
// sanitary-slaughter cow of 186 kg (15095.5 + 186 = 15281.5 kg), the cow on
// a line of its own; where a layout totals per species, 18 cows of 3762 kg.
TEST_F(RomaneioDemoLeituraTest, EveryLayoutCountsTheLotsSixtySixAnimals) {
    const std::map<QString, std::vector<const char*>> marcas = {
        {"PADRAO NULL",
         {"QUANT. DE ANIMAIS: 00066,0  TOTAL: 15.281,50", "QUANT. DE ANIMAIS: 00018,0  TOTAL:  3.762,00",
          "\nABATE SANITARIO  0001,0         186,00         186,00"}},
        {"PADRAO 'LAYOUT_A'", {"QUANT. DE ANIMAIS: 00066,0  TOTAL: 15.281,50", "\nABATE SANITARIO  0001,0"}},
        {"PADRAO 'LAYOUT_B'",
         {"QUANT. DE ANIMAIS: 00066,0  TOTAL: 15.281,50", "\nABATE SANITARIO      0001,0"}},
        {"PADRAO 'LAYOUT_C'", {"Total Pecas: 00130,0", "QUANT. DE ANIMAIS: 00066,0  TOTAL: 15.281,50"}},
        {"PADRAO 'LAYOUT_D'",
         {"QUANT. DE ANIMAIS: 00066,0  TOTAL: 15.281,50",
          "\nVaca Gorda     ABATE SANITAR. VACA        FRACO     0001,0    186,00    186,00"}},
        {"LAYOUT_K NULL", {"QUANT. DE ANIMAIS: 00066,0  TOTAL:  15281,50", "QUANT. DE ANIMAIS: 00018,0"}},
        {"LAYOUT_L NULL", {"QUANT. DE ANIMAIS: 00066,0  TOTAL:  15281,50", "\nABATE SANITARIO    0001"}},
        {"LAYOUT_G NULL",
         {"\nVaca Gorda ABATE SANITARIO FRACO          0001,0   00186,0",
          "\nTOTAL GERAL: {30}0066,0   15281,5"}},
        {"LAYOUT_I NULL", {"\nVaca    ABATE SANITARIO   0001 0186,00", "TOTAL:            0066 15281,50"}},
        {"LAYOUT_J NULL",
         {"\nVaca    VACA      ABATE SANITARIO   0001 0186,00", "TOTAL:            0066 15281,50"}},
        {"arquivo PADRAO",
         {"QUANT. DE ANIMAIS:   00066  TOTAL:  15281,50", "QUANT. DE ANIMAIS:   00018",
          "\nABATE SANITARIO    0001"}},
        {"arquivo LAYOUT_G", {"\nTOTAL GERAL: {30}0066 +15281,5"}},
        {"arquivo LAYOUT_I", {"TOTAL:            0066 15281,50"}},
        {"arquivo LAYOUT_J", {"TOTAL:            0066 15281,50"}},
        {"LAYOUT_M",
         {"Vaca Gorda - ABATE SANITÁRIO 186,00 0,00 186,00 12,400", "Qtd. de Animais: 18 Total Kg: 3.762,00",
          "\nABATE SANITÁRIO 0001,0 186,00 186,00 12,400 12,400", "Total Geral: 0066,0 15.281,50",
          "Qtd. de Animais: 66 Total Kg: 15.281,50"}},
        {"LAYOUT_H",
         {"Estabelecimento: Frigovale Araguaia", "Endereço: Zona Rural", "Quantidade: 66",
          "\nABATE SANITÁRIO VC FRACO 1,0 186,00 186,00", "\nVaca Gorda 18 3.762,00",
          "Quantidade de Animais 66", "Total 15.281,50"}},
        {"LAYOUT_N",
         {"\n186,00 26 - FRACO ABATE SANITÁRIO Não VACA", "\nPeso Balança 29.052,00 28.482,00 570,00 66",
          "\nVaca Gorda VACA ABATE SANITÁRIO FRACO 1 186,00", "\n66 15.281,50"}},
    };
    for (const PaginasDemo& p : todas()) {
        SCOPED_TRACE(p.nome.toStdString());
        const QString texto = p.texto();
        ASSERT_FALSE(texto.trimmed().isEmpty());
        ASSERT_TRUE(marcas.count(p.nome)) << p.nome.toStdString();
        for (const char* m : marcas.at(p.nome))
            EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(m)))) << m << "\n"
                                                                                  << texto.toStdString();
    }
}

// Read back, no packing list of demo lot 7001 runs two fields together: each
// text keeps a blank from the next on its line and none passes the page.
TEST_F(RomaneioDemoLeituraTest, NoTwoFieldsRunTogetherInAnyLayout) {
    for (const PaginasDemo& p : todas()) {
        SCOPED_TRACE(p.nome.toStdString());
        QStringList faltas;
        if (p.detalhe)
            faltas = fixtures::camposJuntos(p.detalhe->impressora);
        else if (p.arquivo)
            faltas = fixtures::camposJuntos(*p.arquivo);
        else if (p.documento)
            faltas = fixtures::camposJuntos(*p.documento);
        else
            ADD_FAILURE() << "nothing printed";
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    }
}

// Every packing list of demo lot 7001, the settlement's files too, prints
// its dates dd/mm/yyyy and its times hh:mm.
TEST_F(RomaneioDemoLeituraTest, EveryLayoutPrintsDatesAndTimesInBrazilianForm) {
    for (const PaginasDemo& p : todas()) {
        SCOPED_TRACE(p.nome.toStdString());
        const QString texto = p.texto();
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\b\\d\\d/\\d\\d/\\d{4}\\b"))));
        EXPECT_EQ(fixtures::foraDaFormaBrasileira(texto), QStringList()) << texto.toStdString();
    }
}

} // namespace
