/*
 * Checks the report that sets the prices negotiated in cattle purchase orders against the price
 * tables: which items it selects, what a row holds, how its last columns adapt and how it is
 * printed or previewed. The fixture stores suppliers and tables and creates the form. A test then
 * adds orders, shows the form, sets the filters, and either calls AbreRelatorio to look at the
 * rows or clicks a button to go through the whole production. Slaughter dates are offsets from
 * today and the usual period runs from day -10 to day 0, so the seeded orders fall inside or
 * outside it whenever the tests run.
 */
#include "PricingTest.h"
#include "framework/NumEdit.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/U_Preview.h"
#include "platform/report/PageViewer.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/DataControls.h"
#include "pricing/U_RMonitoramentoPrecoOriginacao.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace {

// One item of an order: species, heads, negotiated price, price situation.
struct Item {
    int especie;
    int cabecas;
    const char* valor;
    // Stored as given, not worked out from the price, so the two must be kept in step by hand.
    // With a table price of 300 and a tolerance of 5, 312.50 is AM (above the tolerance), 303 is
    // DM (within it) and 300 is PO (the table price).
    const char* situacao;
};

// An order of a supplier slaughtered some days from today, negotiated under
// a price table (0: none).
struct Pedido {
    int id;
    int empresa = 1;
    int abate = 0;
    int tabela = 1;
    int fornecedor = 1001;
    const char* justificativa = nullptr;
    // 0 means no negotiated days; the report hides the Prazo column when all its orders have 0.
    int prazo = 0;
    std::vector<Item> itens;
};

using Linha = std::pair<int, int>; // order, species

// The monitoring report of company 1 in a buyer's session, with two price
// tables (base price 300, tolerance 5 for species 1 and 2) and two suppliers.
class MonitoramentoTest : public PricingTest {
protected:
    void SetUp() override {
        PricingTest::SetUp();
        // Supplier 1004 gets no order in these tests, which lets the supplier lookup show that it
        // leaves such people out.
        sql("INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) VALUES"
            " (1, 1001, 'José Aparecido Ferreira', '384.615.927-19'),"
            " (2, 1002, 'Agropecuária Rio Cristalino Ltda', '24.195.837/0001-00'),"
            " (3, 1003, 'Antônio Carlos Nogueira', '630.278.154-07'),"
            " (4, 1004, 'Sebastião Moreira Lima', '457.812.036-80')");
        tabela({.id = 1, .situacao = "A", .inicio = -20, .fim = -6});
        tabela({.id = 2, .situacao = "A", .inicio = -5, .fim = 10});
        tabela({.id = 3, .empresa = 2, .situacao = "A", .inicio = -20, .fim = 10});
        F_RMonitoramentoPrecoOriginacao = new TF_RMonitoramentoPrecoOriginacao(runtime::Application());
        relatorio.reset(F_RMonitoramentoPrecoOriginacao);
    }
    void TearDown() override {
        // The form goes before the base fixture releases the session it works in.
        relatorio.reset();
        PricingTest::TearDown();
    }

    void pedido(const Pedido& p) {
        // The supplier's code is turned into its id_entidade by the SELECT, so a code that SetUp
        // doesn't store would insert no order. The slaughter time is 07:30 on the given day, not
        // midnight.
        sql("INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa,"
            " id_entidade_proprietario, data_abate, situacao, id_preco_originacao, "
            "justificativa_acima_tabela,"
            " dias_prazo_negociado) SELECT " +
            std::to_string(p.id) + ", " + std::to_string(p.empresa) + ", id_entidade, current_date + " +
            std::to_string(p.abate) + " + time '07:30', 'AP', " +
            (p.tabela ? std::to_string(p.tabela) : "null") + ", " +
            (p.justificativa ? "'" + std::string(p.justificativa) + "'" : "null") + ", " +
            std::to_string(p.prazo) +
            " FROM vorta_ven.entidade WHERE codigo_entidade = " + std::to_string(p.fornecedor));
        // The item key is the order's key times 10 plus the species, 5011 for species 1 of order
        // 501, so an order can hold each species once and the species must stay below 10.
        for (const Item& i : p.itens)
            sql("INSERT INTO vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
                "id_ordem_compra_gado,"
                " id_especie_gado, quantidade, valor_arroba, situacao) VALUES (" +
                std::to_string(p.id * 10 + i.especie) + ", " + std::to_string(p.id) + ", " +
                std::to_string(i.especie) + ", " + std::to_string(i.cabecas) + ", " + i.valor + ", '" +
                i.situacao + "')");
    }
    // Orders of every kind around the period from 10 days ago to today.
    void pedidos() {
        // Lies on the first day of the period. Its justification must not show in the report,
        // because neither item is above the tolerance.
        pedido({.id = 501,
                .abate = -10,
                .tabela = 1,
                .justificativa = "Escala curta",
                .itens = {{1, 40, "300.00", "PO"}, {2, 20, "303.00", "DM"}}});
        pedido({.id = 502,
                .abate = -3,
                .tabela = 2,
                .fornecedor = 1002,
                .justificativa = "Concorrência na região",
                .itens = {{1, 35, "312.50", "AM"}, {2, 12, "300.00", "PO"}}});
        // Slaughtered today at 07:30, so it is listed only if the period's end takes in the whole
        // of its last day.
        pedido({.id = 503, .abate = 0, .tabela = 2, .itens = {{2, 18, "308.00", "AM"}}});
        // Outside the period, another company's, without a table, and a
        // species the table lacks: never listed.
        pedido({.id = 504, .abate = -11, .tabela = 1, .itens = {{1, 10, "320.00", "AM"}}});
        pedido({.id = 505, .abate = 1, .tabela = 2, .itens = {{1, 10, "320.00", "AM"}}});
        pedido({.id = 506,
                .empresa = 2,
                .abate = -2,
                .tabela = 3,
                .fornecedor = 1003,
                .itens = {{1, 10, "320.00", "AM"}}});
        pedido({.id = 507, .abate = -2, .tabela = 0, .itens = {{1, 10, "320.00", "AM"}}});
        pedido({.id = 508, .abate = -2, .tabela = 2, .itens = {{3, 10, "320.00", "AM"}}});
    }

    TF_RMonitoramentoPrecoOriginacao& form() { return *relatorio; }
    db::Query& dados() { return *relatorio->Q_Relatorio; }
    void periodo(int inicio, int fim) {
        form().cxDataAbateInicial->setDate(QDate::currentDate().addDays(inicio));
        form().cxDataAbateFinal->setDate(QDate::currentDate().addDays(fim));
    }
    // Selects the option by its code, so tests don't depend on the order of the options. A code
    // without an option leaves the selection as it was.
    void situacao(const char* codigo) {
        for (int i = 0; i < form().RdClassificacao->items().size(); ++i)
            if (TF_RMonitoramentoPrecoOriginacao::situacaoDoItem(i) == QLatin1String(codigo))
                form().RdClassificacao->setItemIndex(i);
    }
    // Walks the query itself, then puts it back on the first row so that the field checks that
    // follow read a known row.
    std::vector<Linha> linhas() {
        std::vector<Linha> out;
        for (dados().first(); !dados().eof(); dados().next())
            out.emplace_back(static_cast<int>(dados().field(u"ID_ORDEM_COMPRA_GADO").asInteger()),
                             static_cast<int>(dados().field(u"ESPECIE_CODIGO").asInteger()));
        dados().first();
        return out;
    }
    static QString dia(int dias) {
        return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
    }

    // Prints through the print dialog into a PDF file; its text.
    QString imprimeTexto() {
        // The directory is deleted on return, so the text is read, and a sample copied, before
        // that.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("monitoramento.pdf"));
        imprimePdf(form(), path);
        if (const char* samples = std::getenv("VORTA_REPORT_SAMPLES"))
            QFile::copy(path, QString::fromLocal8Bit(samples) + QStringLiteral("/monitoramento.pdf"));
        return reporttest::pdfText(path);
    }

    std::unique_ptr<TF_RMonitoramentoPrecoOriginacao> relatorio;
};

// --- parameters ------------------------------------------------------------------------

TEST_F(MonitoramentoTest, OpensOnTheSessionsCompanyTodayAllSuppliersAndItemsAboveTheTolerance) {
    form().show();
    EXPECT_EQ(form().windowTitle(), "ABT072 - Monitoramento Negociação x Tabela de Preços Matéria-Prima");
    EXPECT_EQ(form().DBLookupComboEmpresa->keyValue().asInteger(), 1);
    EXPECT_EQ(form().DBLookupComboEmpresa->currentText(), "(01) - Frigorífico Vale do Araguaia Ltda");
    // Today is asked of the database, whose current_date also dates the seeded orders.
    const QDate hoje = QDate::fromString(
        QString::fromStdString(sql("SELECT to_char(current_date, 'YYYY-MM-DD')")), Qt::ISODate);
    EXPECT_EQ(form().cxDataAbateInicial->date(), hoje);
    EXPECT_EQ(form().cxDataAbateFinal->date(), hoje);
    EXPECT_EQ(form().edtFornecedor->Value(), 0);
    EXPECT_EQ(form().lblFornecedor->text(), "<Todos>");
    EXPECT_EQ(form().RdClassificacao->title(), "Preços");
    EXPECT_EQ(form().RdClassificacao->columns(), 2);
    EXPECT_EQ(form().RdClassificacao->items(),
              (QStringList{"Acima da Tolerância", "Dentro da Tolerância", "Preço de Tabela", "Ambos"}));
    EXPECT_EQ(TF_RMonitoramentoPrecoOriginacao::situacaoDoItem(form().RdClassificacao->itemIndex()), "AM");
    EXPECT_TRUE(form().B_Visualiza->isVisible());
    EXPECT_TRUE(form().B_Imprime->isVisible());
    EXPECT_TRUE(form().B_Exportar->isHidden());
    EXPECT_TRUE(form().B_Envia->isHidden());
}

TEST_F(MonitoramentoTest, TheCompanyListAndTheReportKeepToTheCompaniesTheUserMayWorkIn) {
    pedidos();
    const auto empresas = [this] {
        std::vector<QString> out;
        db::Query& q = *form().Q_Empresa;
        for (q.first(); !q.eof(); q.next())
            out.push_back(q.field(u"Razão Social").asText());
        return out;
    };
    form().show();
    EXPECT_EQ(empresas(), (std::vector<QString>{"(01) - Frigorífico Vale do Araguaia Ltda",
                                                "(02) - Frigorífico Serra Azul Alimentos Ltda"}));
    periodo(-10, 0);
    // AB selects items of all three situations, so company and period alone narrow the rows: of
    // the seeded orders that leaves 506, the one of company 2.
    situacao("AB");
    form().DBLookupComboEmpresa->setKeyValue(2);
    ASSERT_TRUE(form().AbreRelatorio());
    EXPECT_EQ(linhas(), (std::vector<Linha>{{506, 1}}));

    sql("DELETE FROM vorta.usuario_empresa WHERE usuario = upper('" + fixtures::buyer().name +
        "') AND codigo_empresa = 2");
    form().hide();
    form().show();
    EXPECT_EQ(empresas(), std::vector<QString>{"(01) - Frigorífico Vale do Araguaia Ltda"});
    // A company the combo no longer offers reports nothing either.
    form().Q_Relatorio->close();
    // Setting the parameter directly passes over the combo, so the empty result shows that the
    // query itself checks the user's companies; before the right was withdrawn company 2 gave
    // order 506.
    form().Q_Relatorio->param(u"codigo_empresa").setInteger(2);
    form().Q_Relatorio->open();
    EXPECT_TRUE(linhas().empty());
}

// --- rows ---------------------------------------------------------------------------

struct SelecaoCase {
    const char* situacao;
    int fornecedor;
    std::vector<Linha> linhas;
    const char* titulo;
    const char* fornecedorTitulo;
    friend std::ostream& operator<<(std::ostream& o, const SelecaoCase& c) {
        return o << c.situacao << c.fornecedor;
    }
};

class SelecaoTest : public MonitoramentoTest, public ::testing::WithParamInterface<SelecaoCase> {};

TEST_P(SelecaoTest, TheSituationAndTheSupplierChooseTheItemsOfThePeriod) {
    const SelecaoCase& c = GetParam();
    pedidos();
    form().show();
    periodo(-10, 0);
    situacao(c.situacao);
    form().edtFornecedor->setValue(c.fornecedor);
    ASSERT_TRUE(form().AbreRelatorio());
    EXPECT_EQ(linhas(), c.linhas);
    // The titles are fields of the rows, so a case without rows has none to compare.
    if (!c.linhas.empty()) {
        EXPECT_EQ(dados().field(u"P_SITUACAO").asText(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(dados().field(u"P_FORNECEDOR").asText(), QString::fromUtf8(c.fornecedorTitulo));
        EXPECT_EQ(dados().field(u"P_EMPRESA").asText(), "1 - Frigorífico Vale do Araguaia Ltda");
        EXPECT_EQ(dados().field(u"P_DATA_ABATE").asText(), dia(-10) + " à " + dia(0));
    }
}

// The period runs from day -10 to day 0. AM gives 502's species 1 and 503's species 2, DM and PO
// the other three items, and AB all five, by order and then species. Supplier 1001 also has 501,
// but its items are PO and DM, so AM leaves 503 alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelecaoTest,
    ::testing::Values(
        SelecaoCase{"AM", 0, {{502, 1}, {503, 2}}, "Acima da Tolerância", "0 - <Todos>"},
        SelecaoCase{"DM", 0, {{501, 2}}, "Dentro da Tolerância", "0 - <Todos>"},
        SelecaoCase{"PO", 0, {{501, 1}, {502, 2}}, "Preço de tabela", "0 - <Todos>"},
        SelecaoCase{"AB", 0, {{501, 1}, {501, 2}, {502, 1}, {502, 2}, {503, 2}}, "Ambos", "0 - <Todos>"},
        SelecaoCase{"AB", 1002, {{502, 1}, {502, 2}}, "Ambos", "1002 - Agropecuária Rio Cristalino Ltda"},
        SelecaoCase{"AM", 1001, {{503, 2}}, "Acima da Tolerância", "1001 - José Aparecido Ferreira"},
        // Orders only in another company.
        SelecaoCase{"AB", 1003, {}, "", ""}),
    [](const auto& p) { return std::string(p.param.situacao) + std::to_string(p.param.fornecedor); });

TEST_F(MonitoramentoTest, EachRowHoldsTheTablesPriceTheDifferenceAndOnlyAboveTheToleranceAJustification) {
    pedidos();
    form().show();
    periodo(-10, 0);
    situacao("AB");
    ASSERT_TRUE(form().AbreRelatorio());
    const auto linha = [this](int pedido, int especie) {
        EXPECT_TRUE(dados().locate(QStringLiteral("ID_ORDEM_COMPRA_GADO;ESPECIE_CODIGO"), {pedido, especie}));
        QStringList valores;
        // Dates are cut to the day because the slaughter date carries a time of 07:30; the other
        // fields are taken as their plain text, such as 312.50.
        for (const char16_t* f :
             {u"DATA_ABATE", u"FORNECEDOR_CODIGO", u"FORNECEDOR_NOME", u"ESPECIE_DESCRICAO", u"QUANTIDADE",
              u"VALOR_NEGOCIADO", u"VALOR_TABELA", u"DIFERENCA_NEGOCIACAO", u"VALOR_TOLERANCIA",
              u"DIAS_PRAZO_NEGOCIADO", u"JUSTIFICATIVA_ACIMA_TABELA"})
            valores << (dados().field(f).dataType() == db::DataType::DateTime
                            ? dados().field(f).asDateTime().toString(QStringLiteral("dd/MM/yyyy"))
                            : dados().field(f).asText());
        return valores.join(QLatin1Char('|'));
    };
    // 312.50 - 300.00 = 12.50, more than the tolerance of 5.00, so the justification shows.
    EXPECT_EQ(linha(502, 1),
              dia(-3) + "|1002|Agropecuária Rio Cristalino Ltda|Boi Gordo|35|312.50|300.00|12.50|5.00|0|"
                        "Concorrência na região");
    // The same order, but this item is at the table price: the difference is 0.00 and the last
    // field stays empty although the order has a justification.
    EXPECT_EQ(linha(502, 2),
              dia(-3) + "|1002|Agropecuária Rio Cristalino Ltda|Vaca Gorda|12|300.00|300.00|0.00|5.00|0|");
    EXPECT_EQ(linha(501, 2),
              dia(-10) + "|1001|José Aparecido Ferreira|Vaca Gorda|20|303.00|300.00|3.00|5.00|0|")
        << "an order's justification shows only on its items above the tolerance";
}

// --- the last columns -------------------------------------------------------------------

struct PrazoCase {
    const char* name;
    std::vector<int> prazos; // negotiated days of the orders in the period
    bool mostraPrazo;
    double esquerda, largura; // of the justification, mm
};

class PrazoTest : public MonitoramentoTest, public ::testing::WithParamInterface<PrazoCase> {};

TEST_P(PrazoTest, ThePrazoColumnShowsWhenAnyOrderHasNegotiatedDays) {
    const PrazoCase& c = GetParam();
    int id = 600;
    for (int prazo : c.prazos)
        pedido({.id = ++id, .abate = -1, .tabela = 2, .prazo = prazo, .itens = {{1, 10, "310.00", "AM"}}});
    form().show();
    periodo(-2, 0);
    ASSERT_TRUE(form().AbreRelatorio());
    EXPECT_EQ(form().ppLabelPrazo->visible, c.mostraPrazo);
    EXPECT_EQ(form().ppDBTextPrazo->visible, c.mostraPrazo);
    for (report::Element* e :
         std::initializer_list<report::Element*>{form().ppLabelJustificativa, form().ppDBMemoJustificativa}) {
        // The heading and the text under it must move together, so both are held to the same left
        // edge and width.
        EXPECT_NEAR(e->geometry.left(), c.esquerda, 0.05) << e->name.toStdString();
        EXPECT_NEAR(e->geometry.width(), c.largura, 0.05) << e->name.toStdString();
    }
    // Back on the first row for the report.
    if (!c.prazos.empty()) {
        // Opening the report must leave the query on its first row, order 601, whatever rows were
        // looked at to decide on the column.
        EXPECT_EQ(dados().field(u"ID_ORDEM_COMPRA_GADO").asInteger(), 601);
    }
    // The one line expected when the column shows is the heading; the values read like "30 dias"
    // and don't match.
    const QStringList pagina = form().ppRelatorio->generate().pages.front().lines();
    EXPECT_EQ(pagina.filter(QStringLiteral("Prazo")).size(), c.mostraPrazo ? 1 : 0)
        << pagina.join('\n').toStdString();
}

// In OneOrderWithDays the days are on the middle order, so looking at the first or last row alone
// would miss them. The justification starts 11.4 mm further right there and is 11.3 mm narrower,
// which keeps its right edge just under 283 mm and makes room for the column.
INSTANTIATE_TEST_SUITE_P(Cases, PrazoTest,
                         ::testing::Values(PrazoCase{"NoRows", {}, false, 192.9, 89.9},
                                           PrazoCase{"NoDays", {0, 0}, false, 192.9, 89.9},
                                           PrazoCase{"OneOrderWithDays", {0, 30, 0}, true, 204.3, 78.6}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- producing the report ---------------------------------------------------------------

TEST_F(MonitoramentoTest, AStartAfterTheEndIsRefusedBeforeTheQueryRuns) {
    form().show();
    periodo(1, 0);
    // Both buttons have to refuse, each with its own warning and without opening the print dialog
    // or the preview.
    form().B_Imprime->click();
    form().B_Visualiza->click();
    const QString aviso = "Atenção! Data de Abate Inicial não pode ser maior que a Data de Abate Final";
    EXPECT_EQ(mensagens(), (std::vector<QString>{aviso, aviso}));
    EXPECT_EQ(screen.seam->messages().front().type, ui::MsgType::Warning);
    EXPECT_TRUE(screen.seam->modalForms().empty());
    EXPECT_FALSE(dados().isOpen());
    // Equal dates pass.
    periodo(0, 0);
    EXPECT_TRUE(form().AbreRelatorio());
}

TEST_F(MonitoramentoTest, PrintingSendsTheLandscapeReportToThePrinterDialog) {
    logotipo();
    pedidos();
    form().show();
    periodo(-10, 0);
    situacao("AB");
    const QString texto = imprimeTexto();
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"PrintDialog"});
    EXPECT_EQ(erros(), 0) << erro().toStdString();
    // Whole rows are searched for, so the column order and the money format, R$312,50 for 312.50,
    // are checked too.
    for (const QString& esperado :
         {QStringLiteral("Monitoramento Negociação x Tabela de Preços Matéria-Prima"),
          QStringLiteral("ABT072"), QStringLiteral("Empresa: 1 - Frigorífico Vale do Araguaia Ltda"),
          "Data Abate: " + dia(-10) + " à " + dia(0), QStringLiteral("Fornecedor: 0 - <Todos>"),
          QStringLiteral("Situação: Ambos"), QStringLiteral("Valores"),
          QStringLiteral(
              "Data Abate Ordem Compra Fornecedor Razão Social Espécie Descrição Cabeças Negociado "
              "Tabela Diferença Tolerância Justificativa"),
          dia(-3) + " 502 1002 Agropecuária Rio Cristalino Ltda 1 Boi Gordo 35 R$312,50 R$300,00 R$12,50 "
                    "R$5,00 Concorrência na região",
          dia(-10) + " 501 1001 José Aparecido Ferreira 1 Boi Gordo 40 R$300,00 R$300,00 R$0,00 R$5,00",
          QStringLiteral("DORVALIS Software"), QStringLiteral("Usuário: COMPRADOR"),
          QStringLiteral("Pag.: 1")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Emissão: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"))
                    .match(texto)
                    .hasMatch())
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Prazo")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Escala curta"))) << "501's items are not above the tolerance";
    EXPECT_EQ(form().ppImageLogo->tag, 1);
    EXPECT_FALSE(form().ppImageLogo->picture.isNull());
}

TEST_F(MonitoramentoTest, ViewingShowsTheReportInThePreviewWindow) {
    pedidos();
    form().show();
    periodo(-10, 0);
    situacao("AB");
    int paginas = 0;
    screen.seam->whileModal([&](QDialog& shown) {
        // The cast to a reference throws if some other dialog opens, so the test can't pass on the
        // wrong window.
        auto& preview = dynamic_cast<TF_Preview&>(shown);
        EXPECT_TRUE(preview.Executed);
        // Counted while the window is open, because F_Preview is null once it has closed.
        paginas = preview.ppViewer1->pageCount();
        return int(ui::mrOk);
    });
    form().B_Visualiza->click();
    EXPECT_EQ(erros(), 0) << erro().toStdString();
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(F_Preview, nullptr);
}

TEST_F(MonitoramentoTest, ALongJustificationGrowsItsRowAndTheNegotiatedDaysPrint) {
    // FIM marks the end of the text: finding it in the print shows that the last line wasn't cut
    // off.
    std::string longa = "Concorrência de outra planta na região";
    for (int i = 0; i < 12; ++i)
        longa += " e frete por conta do produtor";
    longa += " FIM";
    pedido({.id = 701,
            .abate = -1,
            .tabela = 2,
            .justificativa = longa.c_str(),
            .prazo = 30,
            .itens = {{1, 35, "318.00", "AM"}, {2, 12, "300.00", "PO"}}});
    form().show();
    periodo(-1, 0);
    situacao("AB");
    const QString texto = imprimeTexto();
    EXPECT_TRUE(texto.contains(QStringLiteral("Tolerância Prazo Justificativa"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("R$5,00 30 dias Concorrência"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("produtor FIM"))) << "the whole text, over several lines";

    const report::Document d = form().ppRelatorio->generate();
    const QStringList linhas = d.pages.front().lines();
    // indexOf with an expression matches the whole line, hence the .* on both sides; it gives -1
    // if no line matches.
    const auto primeira = linhas.indexOf(QRegularExpression(QStringLiteral(".*Concorrência.*")));
    const auto segunda = linhas.indexOf(QRegularExpression(QStringLiteral(".*Vaca Gorda.*")));
    ASSERT_GE(primeira, 0);
    // At least two lines have to lie between the first line of the justification and the next
    // item; a missing item, -1, fails as well.
    EXPECT_GT(segunda, primeira + 2) << "the second item prints under the whole justification";
}

// The column headings never touch: between one heading's text and the next
// there are two millimetres at least, with and without "Prazo", measured as
// the layout measures text.
TEST_F(MonitoramentoTest, TheColumnHeadingsStandApart) {
    // A one-pixel image serves only as a device with the right resolution. 600 dots per inch is
    // 600 / 0.0254, rounded to 23622 dots per metre, so widths come out in 600ths of an inch and
    // are turned into millimetres by * 25.4 / 600: 300 dots are 12.7 mm.
    QImage medida(1, 1, QImage::Format_Mono);
    medida.setDotsPerMeterX(static_cast<int>(std::lround(600 / 0.0254)));
    medida.setDotsPerMeterY(medida.dotsPerMeterX());
    pedido({.id = 701, .abate = -1, .tabela = 2, .prazo = 30, .itens = {{1, 35, "318.00", "AM"}}});
    form().show();
    situacao("AB");
    // The single order was slaughtered yesterday. A period from day -1 takes it in and shows
    // Prazo; one from day 0 has no rows and hides it.
    for (const int inicio : {-1, 0}) {
        SCOPED_TRACE(inicio == -1 ? "with Prazo" : "without Prazo");
        periodo(inicio, 0);
        ASSERT_TRUE(form().AbreRelatorio());
        EXPECT_EQ(form().ppLabelPrazo->visible, inicio == -1);
        std::vector<std::pair<double, double>> textos; // left and right of each heading's text, mm
        QStringList titulos;
        for (const auto& e : form().ppHeaderBand2->elements()) {
            // Keeps the visible labels that stand at the same height as the Prazo heading; other
            // elements and other lines of the band are passed over.
            const auto* l = dynamic_cast<const report::Label*>(e.get());
            if (!l || !l->visible || l->geometry.top() != form().ppLabelPrazo->geometry.top())
                continue;
            const double largura = QFontMetricsF(l->font, &medida).horizontalAdvance(l->caption) * 25.4 / 600;
            // Right-aligned text ends at the right edge of its label, so its left edge is found
            // from the width; otherwise the text is taken to start at the label's left.
            const double esquerda =
                l->alignment & Qt::AlignRight ? l->geometry.right() - largura : l->geometry.left();
            textos.emplace_back(esquerda, esquerda + largura);
            titulos << l->caption;
        }
        ASSERT_GE(textos.size(), 11u) << titulos.join(u',').toStdString();
        // The band's elements need not be stored from left to right, and the gaps are measured
        // between neighbours.
        std::sort(textos.begin(), textos.end());
        // A gap counts from 1.8 mm: after a heading that ends at 40.0 mm the next may start at
        // 41.8 mm.
        for (std::size_t i = 1; i < textos.size(); ++i)
            EXPECT_GE(textos[i].first - textos[i - 1].second, 1.8)
                << "heading at " << textos[i].first << " mm";
    }
}

TEST_F(MonitoramentoTest, NoRowsStillGiveAPageWithItsHeaderAndFooter) {
    form().show();
    periodo(-1, 0);
    const QString texto = imprimeTexto();
    EXPECT_TRUE(texto.contains(QStringLiteral("Data Abate Ordem Compra"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Pag.: 1")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Prazo")));
}

// --- supplier ------------------------------------------------------------------------------

TEST_F(MonitoramentoTest, TheSupplierCodeShowsItsNameAndAnUnknownOneKeepsTheFocus) {
    form().show();
    form().edtFornecedor->setValue(1002);
    // The exit handler is called by hand, since setting the value in code doesn't take the focus
    // out of the field.
    form().edtFornecedorExit();
    EXPECT_EQ(form().lblFornecedor->text(), "Agropecuária Rio Cristalino Ltda");
    form().edtFornecedor->setValue(0);
    form().edtFornecedorExit();
    EXPECT_EQ(form().lblFornecedor->text(), "<Todos>");

    // Leaving the code for the report's buttons runs the check first.
    QApplication::setActiveWindow(&form());
    // The window has to be active first, because Qt gives the keyboard focus only to widgets of
    // the active window.
    form().edtFornecedor->setFocus();
    form().edtFornecedor->setValue(4321);
    form().B_Imprime->click();
    EXPECT_EQ(mensagens(), std::vector<QString>{"Fornecedor não localizado!"});
    EXPECT_EQ(screen.seam->messages().front().type, ui::MsgType::Warning);
    EXPECT_TRUE(screen.seam->modalForms().empty()) << "no report while the code is wrong";
    EXPECT_EQ(form().focusWidget(), form().edtFornecedor);
}

TEST_F(MonitoramentoTest, TheSupplierLookupOffersTheOrdersOwnersByNameAndFillsTheCode) {
    pedidos();
    form().show();
    QStringList oferecidos;
    screen.seam->whileModal([&](QDialog& d) {
        auto& dialogo = dynamic_cast<TF_PesquisaGlobal5&>(d);
        EXPECT_EQ(dialogo.ComboBox1->text(), "Nome");
        EXPECT_EQ(dialogo.ComboBox2->text(), "Contendo");
        for (dialogo.Query->first(); !dialogo.Query->eof(); dialogo.Query->next())
            oferecidos << dialogo.Query->field(u"Nome").asText();
        // Moves the lookup to a supplier of choice; accepting the dialog then takes the row it
        // stands on.
        EXPECT_TRUE(dialogo.Query->locate(QStringLiteral("Código"), {1002}));
        return ui::mrOk;
    });
    form().btnFornecedor->click();
    // Sorted here, so the check is on which names are offered and not on their order. Supplier
    // 1003 is offered through order 506 of company 2, while 1004 has no order.
    oferecidos.sort();
    // Owners of orders of any company; never a producer without orders.
    EXPECT_EQ(oferecidos, (QStringList{"Agropecuária Rio Cristalino Ltda", "Antônio Carlos Nogueira",
                                       "José Aparecido Ferreira"}));
    EXPECT_EQ(form().edtFornecedor->Value(), 1002);
    EXPECT_EQ(form().lblFornecedor->text(), "Agropecuária Rio Cristalino Ltda");

    screen.seam->whileModal([](QDialog&) { return ui::mrCancel; });
    form().btnFornecedor->click();
    EXPECT_EQ(form().edtFornecedor->Value(), 1002) << "a cancelled lookup changes nothing";
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

} // namespace
