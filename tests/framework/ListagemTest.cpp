/*
 * Checks how a grid on the screen becomes a printed listing, in the current form TF_Listagem5 and
 * the previous one TF_Listagem. CriaRelatorio reads the columns of a grid or view and fills two
 * bands, one with captions and one with data fields; generate() then runs over the rows and gives
 * the pages. The first tests stop at the bands or at a small document and use a data set held in
 * memory. The tests built on ListagemTest need the database: they press the print button of a
 * browse screen and read the preview, or follow the company logo over several pages.
 */
#include "FrameworkTest.h"
#include "fixtures/Logotipo.h"
#include "framework/U_Listagem.h"
#include "framework/U_Listagem5.h"
#include "platform/db/DataSource.h"
#include "platform/report/PageViewer.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Render.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"

namespace {

using framework::emUnidades;

// Where the listing put its columns, in designer units: left and width of
// each caption, checked against the data field under it.
std::vector<std::pair<int, int>> colunas(TF_Listagem5& l) {
    std::vector<std::pair<int, int>> placed;
    const auto& titulos = l.ColumnHeaderBand1->elements();
    const auto& dados = l.DetailBand1->elements();
    // A differing count is reported but does not end the function, so the loop below also stops at
    // the shorter list and does not read past its end.
    EXPECT_EQ(titulos.size(), dados.size());
    for (std::size_t i = 0; i < titulos.size() && i < dados.size(); ++i) {
        // Title and data are compared in the report's own measure, before the conversion, so a
        // small shift that rounding would hide still shows up.
        EXPECT_EQ(titulos[i]->geometry.left(), dados[i]->geometry.left());
        EXPECT_EQ(titulos[i]->geometry.width(), dados[i]->geometry.width());
        placed.emplace_back(emUnidades(titulos[i]->geometry.left()),
                            emUnidades(titulos[i]->geometry.width()));
    }
    return placed;
}

// Rows that live only in memory: the listings need a data set, not a server.
std::unique_ptr<db::Query> memoria() {
    // The caller owns the query and has to keep it alive as long as a data source points to it.
    // The six fields differ in type, which is what the alignment test needs; no row is added, so a
    // listing over it is empty.
    auto q = std::make_unique<db::Query>();
    q->setInMemory(true);
    q->addFieldDef(QStringLiteral("texto"), db::DataType::Text);
    q->addFieldDef(QStringLiteral("inteiro"), db::DataType::Integer);
    q->addFieldDef(QStringLiteral("valor"), db::DataType::Decimal);
    q->addFieldDef(QStringLiteral("peso"), db::DataType::Float);
    q->addFieldDef(QStringLiteral("data"), db::DataType::DateTime);
    q->addFieldDef(QStringLiteral("foto"), db::DataType::Blob);
    q->open();
    return q;
}

// One row of the table below: the widths of the grid columns going in, and the left and width of
// the columns that come out. placed is shorter than widths when a column is dropped.
struct Placement {
    const char* name;
    std::vector<int> widths;
    bool landscape;
    std::vector<std::pair<int, int>> placed;
};

class PlacementTest : public ::testing::TestWithParam<Placement> {};

// Columns stand 10 units apart. Three of 300 start at 0, 310 and 620 and end at 920, past the 718
// of the upright page, so the page turns. Turned, it holds 1047: 500 + 10 + 537 still fits, while
// 538 would end at 1048 and is dropped. A dropped column leaves no gap, so the next one starts
// where it would have stood: after 500 and the dropped 538, the column of 20 starts at 510. The
// page stays turned even if what remains would fit upright, as {1100, 100} shows.
TEST_P(PlacementTest, ColumnsGoRightOfEachOtherTurningTheDropOnlyWhenTheyMust) {
    const Placement& c = GetParam();
    auto dados = memoria();
    db::DataSource fonte(dados.get());
    ui::DBGrid grade;
    grade.setDataSource(&fonte);
    std::vector<ui::GridColumn> cols;
    // All columns show the same field, since the placement depends on the widths alone; the
    // captions are numbered from 1.
    for (std::size_t i = 0; i < c.widths.size(); ++i)
        cols.push_back({QStringLiteral("texto"), QStringLiteral("Coluna %1").arg(i + 1), c.widths[i]});
    grade.setColumns(cols);

    TF_Listagem5 l(nullptr);
    // These positions have to be read before CriaRelatorio, which moves the items when it turns
    // the page; the checks at the end compare against them.
    const double emissao = l.QRLabel5->geometry.left(), data = l.QRSysData1->geometry.left(),
                 pagina = l.QRLabel6->geometry.left(), numero = l.QRSysData2->geometry.left();
    l.CriaRelatorio(&grade);
    EXPECT_EQ(l.relatorio().page.orientation,
              c.landscape ? report::Orientation::Landscape : report::Orientation::Portrait);
    EXPECT_EQ(colunas(l), c.placed);
    // Date, page number and their labels go 328 units to the right on a turned page and stay put
    // on an upright one.
    const int moved = c.landscape ? 328 : 0;
    EXPECT_EQ(emUnidades(l.QRLabel5->geometry.left() - emissao), moved);
    EXPECT_EQ(emUnidades(l.QRSysData1->geometry.left() - data), moved);
    EXPECT_EQ(emUnidades(l.QRLabel6->geometry.left() - pagina), moved);
    EXPECT_EQ(emUnidades(l.QRSysData2->geometry.left() - numero), moved);
    EXPECT_EQ(emUnidades(l.QRLabel4->geometry.left()), 0) << "the system's name stays";
}

INSTANTIATE_TEST_SUITE_P(
    Listagem, PlacementTest,
    ::testing::Values(Placement{"FitsPortrait", {200, 200, 200}, false, {{0, 200}, {210, 200}, {420, 200}}},
                      Placement{"ExactlyThePortraitWidth", {718}, false, {{0, 718}}},
                      Placement{"OneUnitMoreTurns", {719}, true, {{0, 719}}},
                      Placement{
                          "ThirdTurnsAndPrints", {300, 300, 300}, true, {{0, 300}, {310, 300}, {620, 300}}},
                      Placement{"TooWideIsDroppedTheNextTakesItsPlace",
                                {300, 300, 1100, 200},
                                true,
                                {{0, 300}, {310, 300}, {620, 200}}},
                      Placement{"TurnsOnceAndStays", {1100, 100}, true, {{0, 100}}},
                      Placement{"LastThatFitsLandscape", {500, 537}, true, {{0, 500}, {510, 537}}},
                      Placement{"OneUnitPastLandscape", {500, 538, 20}, true, {{0, 500}, {510, 20}}}),
    [](const auto& caso) { return std::string(caso.param.name); });

// The alignment expected for one field, for its title as well as its data.
struct Aligned {
    const char* field;
    Qt::Alignment grid; // current listing of a data grid
    Qt::Alignment view; // table and banded views
};

// The two kinds of source differ for text and dates alone: a data grid sets them left, a table
// view right. Numbers go right and the blob goes left in both.
TEST(ListagemAlinhamento, ByTheFieldTypeAsEachVariantRules) {
    auto dados = memoria();
    db::DataSource fonte(dados.get());
    const Aligned cases[] = {
        {"texto", Qt::AlignLeft, Qt::AlignRight},  {"inteiro", Qt::AlignRight, Qt::AlignRight},
        {"valor", Qt::AlignRight, Qt::AlignRight}, {"peso", Qt::AlignRight, Qt::AlignRight},
        {"data", Qt::AlignLeft, Qt::AlignRight},   {"foto", Qt::AlignLeft, Qt::AlignLeft},
    };
    ui::DBGrid grade;
    grade.setDataSource(&fonte);
    ui::CxGrid cx;
    ui::CxGridTableView* tabela = cx.createTableView();
    tabela->setDataSource(&fonte);
    std::vector<ui::GridColumn> g;
    std::vector<ui::CxGridColumn> v;
    for (const Aligned& c : cases) {
        g.push_back({QString::fromLatin1(c.field), QString::fromLatin1(c.field), 60});
        v.push_back({.name = {}, .fieldName = QString::fromLatin1(c.field), .caption = {}, .width = 60});
    }
    grade.setColumns(g);
    tabela->setColumns(v);
    TF_Listagem5 daGrade(nullptr), daVisao(nullptr);
    daGrade.CriaRelatorio(&grade);
    daVisao.CriaRelatorio(tabela);
    // Element i belongs to case i because no column is dropped: six columns of 60 with five gaps
    // of 10 take 410 units, well within the upright page.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto* titulo = dynamic_cast<report::Label*>(daGrade.ColumnHeaderBand1->elements()[i].get());
        const auto* dado = dynamic_cast<report::DataField*>(daGrade.DetailBand1->elements()[i].get());
        EXPECT_EQ(titulo->alignment, cases[i].grid) << cases[i].field;
        EXPECT_EQ(dado->alignment, cases[i].grid) << cases[i].field;
        EXPECT_TRUE(titulo->font.bold());
        const auto* tituloV = dynamic_cast<report::Label*>(daVisao.ColumnHeaderBand1->elements()[i].get());
        const auto* dadoV = dynamic_cast<report::DataField*>(daVisao.DetailBand1->elements()[i].get());
        EXPECT_EQ(tituloV->alignment, cases[i].view) << cases[i].field;
        EXPECT_EQ(dadoV->alignment, cases[i].view) << cases[i].field;
    }
}

// One column of three, valor, is hidden in each source. The current listing prints it from a table
// view and from a data grid but leaves it out for a banded view; the previous listing leaves it
// out for the data grid too.
TEST(ListagemColunas, HiddenColumnsPrintExceptInABandedViewAndThePreviousGeneration) {
    auto dados = memoria();
    db::DataSource fonte(dados.get());
    // The caption repeats the field name, so the printed titles tell which columns came through.
    const auto oculta = [](const char* field, bool visible) {
        return ui::CxGridColumn{.name = {},
                                .fieldName = QString::fromLatin1(field),
                                .caption = QString::fromLatin1(field),
                                .width = 80,
                                .visible = visible};
    };
    // Casting to a reference throws when an element is not a label, so a wrong element fails the
    // test instead of being skipped.
    const auto titulos = [](report::Band& b) {
        QStringList t;
        for (const auto& e : b.elements())
            t << dynamic_cast<report::Label&>(*e).caption;
        return t;
    };
    ui::CxGrid cx1, cx2;
    ui::CxGridTableView* tabela = cx1.createTableView();
    ui::CxGridBandedTableView* bandas = cx2.createBandedTableView();
    for (ui::CxCustomGridTableView* v :
         {static_cast<ui::CxCustomGridTableView*>(tabela), static_cast<ui::CxCustomGridTableView*>(bandas)}) {
        v->setDataSource(&fonte);
        v->setColumns({oculta("texto", true), oculta("valor", false), oculta("data", true)});
    }
    bandas->setBands({ui::CxGridBand{.caption = QStringLiteral("Dados")}});
    ui::DBGrid grade;
    grade.setDataSource(&fonte);
    // The date column alone carries a right alignment, which the last two checks expect on its
    // title but not on its data.
    grade.setColumns({{QStringLiteral("texto"), QStringLiteral("texto"), 80},
                      {QStringLiteral("valor"), QStringLiteral("valor"), 80, false},
                      {QStringLiteral("data"), QStringLiteral("data"), 80, true, {}, Qt::AlignRight}});

    TF_Listagem5 deTabela(nullptr), deBandas(nullptr), deGrade(nullptr);
    TF_Listagem anterior(nullptr);
    deTabela.CriaRelatorio(tabela);
    deBandas.CriaRelatorio(bandas);
    deGrade.CriaRelatorio(&grade);
    anterior.CriaRelatorio(&grade);
    EXPECT_EQ(titulos(*deTabela.ColumnHeaderBand1), QStringList({"texto", "valor", "data"}));
    EXPECT_EQ(titulos(*deBandas.ColumnHeaderBand1), QStringList({"texto", "data"}));
    EXPECT_EQ(titulos(*deGrade.ColumnHeaderBand1), QStringList({"texto", "valor", "data"}));
    EXPECT_EQ(titulos(*anterior.ColumnHeaderBand1), QStringList({"texto", "data"}));
    // The previous generation aligns as the grid: the title as set, the data as the column.
    const auto* titulo = dynamic_cast<report::Label*>(anterior.ColumnHeaderBand1->elements()[1].get());
    // Index 1 is the date here, not valor, because the previous listing skipped the hidden column.
    const auto* dado = dynamic_cast<report::DataField*>(anterior.DetailBand1->elements()[1].get());
    EXPECT_EQ(titulo->alignment, Qt::AlignRight);
    EXPECT_EQ(dado->alignment, Qt::AlignLeft);
}

// The grid has a column but no data source, so CriaRelatorio places nothing. One page still comes
// out, with the title that stands in the report until somebody sets another.
TEST(ListagemSemDados, WithoutADataSetTheListingHasNoColumnsButItsPages) {
    ui::DBGrid grade;
    grade.setColumns({{QStringLiteral("texto"), QStringLiteral("texto"), 80}});
    TF_Listagem5 l(nullptr);
    l.CriaRelatorio(&grade);
    EXPECT_TRUE(l.ColumnHeaderBand1->elements().empty());
    const report::Document d = l.relatorio().generate();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_TRUE(d.pages[0].lines().contains("Título do Relatório"));
}

// Both listings get the same grid over an open but empty data set: the previous one gives no page
// at all, the current one gives a page without rows.
TEST(ListagemSemDados, ThePreviousGenerationPrintsNothingForNoRows) {
    auto vazia = memoria();
    db::DataSource fonte(vazia.get());
    ui::DBGrid grade;
    grade.setDataSource(&fonte);
    grade.setColumns({{QStringLiteral("texto"), QStringLiteral("texto"), 80}});
    TF_Listagem anterior(nullptr);
    anterior.CriaRelatorio(&grade);
    EXPECT_EQ(anterior.relatorio().generate().pageCount(), 0);
    TF_Listagem5 atual(nullptr);
    atual.CriaRelatorio(&grade);
    EXPECT_EQ(atual.relatorio().generate().pageCount(), 1);
}

// The listing of the framework's test browse screen, previewed.
class ListagemTest : public FrameworkTest {
protected:
    // Stores a generated picture as the logo of company 1. Call it before the first report is
    // generated, because a report object keeps what it loaded.
    void logotipo() {
        testDb.sql("UPDATE vorta_fis.empresa SET logotipo = decode('" +
                   fixtures::logotipoHex(QStringLiteral("VORTA"), 290, 94, 48) +
                   "', 'hex') WHERE codigo_empresa = 1");
    }
    // Any image on the page counts as the logo, which holds as long as the listing prints no other
    // picture.
    static bool temLogotipo(const report::Page& p) {
        return std::any_of(p.ops.begin(), p.ops.end(),
                           [](const report::Op& op) { return std::holds_alternative<report::ImageOp>(op); });
    }
};

// Goes the user's whole way: the button builds the listing, the preview shows it modally, and the
// click returns once the preview has closed. Everything needed from the preview is therefore
// collected inside the callback.
TEST_F(ListagemTest, PrintShowsTheGridAsAListingInThePreviewAndFreesIt) {
    logotipo();
    TF_TesteBrowse form(nullptr);
    form.show();
    std::shared_ptr<const report::Document> shown;
    report::PageViewer::ZoomMode zoom{};
    screen.seam->whileModal([&](QDialog& w) {
        auto& preview = dynamic_cast<report::PreviewWindow&>(w);
        zoom = preview.viewer()->zoomMode();
        // A copy of the document, since the viewer's own one cannot be relied on after the preview
        // closes.
        shown = std::make_shared<report::Document>(*preview.viewer()->document());
        if (const char* dir = std::getenv("VORTA_REPORT_SAMPLES"))
            report::writePdf(*shown, QString::fromLocal8Bit(dir) + QStringLiteral("/listagem.pdf"));
        return int(ui::mrOk);
    });
    form.B_Print->click();
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"PreviewWindow"});
    ASSERT_TRUE(shown);
    EXPECT_EQ(zoom, report::PageViewer::ZoomMode::WholePage);
    ASSERT_EQ(shown->pageCount(), 1);
    EXPECT_EQ(shown->orientation, report::Orientation::Portrait);
    // Each entry is one printed line with its pieces joined by blanks: 0 is the title, 1 the
    // captions, and the rows follow from 2, so entry 4 is the third lot.
    const QStringList lines = shown->pages[0].lines();
    EXPECT_EQ(lines.at(0), "Listagem Lotes de Gado");
    EXPECT_EQ(lines.at(1), "Código Descrição Cabeças Peso Médio (kg) Abate");
    EXPECT_EQ(lines.at(2), "1 Lote Fazenda Santa Luzia - Nelore 42 512,400 15/12/2026");
    EXPECT_EQ(lines.at(4), "3 Lote Fazenda Três Barras - Cruzado 67 530,000 17/12/2026");
    // Date and time differ in every run, so their shape alone is matched.
    EXPECT_TRUE(QRegularExpression("^ VORTA - Sistemas Corporativos Emissão: \\d\\d/\\d\\d/\\d{4} "
                                   "\\d\\d:\\d\\d Página: 1$")
                    .match(lines.last())
                    .hasMatch())
        << lines.last().toStdString();
    EXPECT_TRUE(temLogotipo(shown->pages[0]));
    // The search covers objects below the application in the ownership tree; a listing left behind
    // there would be found.
    EXPECT_TRUE(qApp->findChildren<TF_Listagem5*>().empty()) << "freed after the preview";
}

TEST_F(ListagemTest, APreviousGenerationListPrintsItsGridAsThePreviousListing) {
    TF_TesteBrowse2 form(nullptr);
    form.show();
    // Enabled by hand, because click() on a disabled button does nothing.
    form.B_Print->setEnabled(true);
    QStringList lines;
    screen.seam->whileModal([&](QDialog& w) {
        auto& preview = dynamic_cast<report::PreviewWindow&>(w);
        lines = preview.viewer()->document()->pages.at(0).lines();
        return int(ui::mrOk);
    });
    form.B_Print->click();
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"PreviewWindow"});
    // The check on entry 2 needs at least three lines, so the test ends here if there are fewer.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(0), "Listagem Lotes de Gado");
    EXPECT_EQ(lines.at(2), "1 Lote Fazenda Santa Luzia - Nelore 42 512,400 15/12/2026");
    EXPECT_TRUE(lines.last().startsWith("VORTA - Sistemas Corporativos")) << lines.last().toStdString();
    EXPECT_TRUE(qApp->findChildren<TF_Listagem*>().empty()) << "freed after the preview";
}

// Loading is tied to the report object and not to the page or the run: one object prints its logo
// on all pages and again later, while a new object reads the database afresh.
TEST_F(ListagemTest, TheLogoIsLoadedOnceForTheReportObjectAndPrintsOnEveryPage) {
    logotipo();
    // Adds 141 lots, numbered from 10 to keep clear of the low codes already in the table, so that
    // the listing runs over more than two pages.
    testDb.sql("INSERT INTO vorta_pec.teste_lote SELECT g, 'Lote ' || g, g, 500, '2026-12-01'"
               " FROM generate_series(10, 150) g");
    TF_TesteBrowse form(nullptr);
    form.show();
    TF_Listagem5 l(nullptr);
    l.CriaRelatorio(form.DBGrid1);
    // No screen is involved that would set the title, so it is given here; CriaRelatorio leaves
    // the default one in place.
    l.QRLabel1->caption = QStringLiteral("Listagem Lotes de Gado");
    const report::Document d = l.relatorio().generate();
    ASSERT_GT(d.pageCount(), 2);
    if (const char* dir = std::getenv("VORTA_REPORT_SAMPLES"))
        report::writePdf(d, QString::fromLocal8Bit(dir) + QStringLiteral("/listagem-paginas.pdf"));
    for (const report::Page& p : d.pages)
        EXPECT_TRUE(temLogotipo(p));
    // Still 1 after several pages, so the mark does not grow with each page printed.
    EXPECT_EQ(l.QRImage1->tag, 1);
    // With the logo gone from the database, a picture in the next document can only come from what
    // the object already holds.
    testDb.sql("UPDATE vorta_fis.empresa SET logotipo = NULL");
    EXPECT_TRUE(temLogotipo(l.relatorio().generate().pages[0])) << "not read again";
    TF_Listagem5 outra(nullptr);
    outra.CriaRelatorio(form.DBGrid1);
    EXPECT_FALSE(temLogotipo(outra.relatorio().generate().pages[0])) << "without a logo the header prints";
}

} // namespace
