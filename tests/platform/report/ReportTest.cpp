/*
 * Tests the report engine from rows to paper: a Report laid out in bands and elements, measured in
 * millimetres, generates a Document of pages, which is then read as text, written to PDF, drawn as
 * an image or printed. ReportTest fills a table of 100 sales and offers a standard listing whose
 * page arithmetic many tests rely on. SubReportTest adds a master and detail pair on the same
 * table. The last tests build a Document by hand to check sheet sizes and printer errors without a
 * database.
 */
#include "platform/report/Report.h"
#include "ReportTestSupport.h"
#include "fixtures/ScriptedSeam.h"
#include "platform/report/Render.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

using namespace report;
using reporttest::allLines;
using reporttest::pdfText;

namespace {

// Sales rows of three groups; the fixture builds reports over them.
class ReportTest : public dbtest::ServerTest {
protected:
    ReportTest() {
        sql("CREATE TABLE venda (id int PRIMARY KEY, grupo varchar(10), valor numeric(12,2), prazo int,"
            " data timestamp(0), obs text)");
        // Row g is worth g * 10.25, so expected sums can be worked out from the ids: row 100 is
        // 1025.00. Groups A, B and C hold 40, 30 and 30 rows.
        sql("INSERT INTO venda SELECT g, CASE WHEN g <= 40 THEN 'A' WHEN g <= 70 THEN 'B' ELSE 'C' END,"
            " g * 10.25, g % 60, timestamp '2026-12-17 08:05' + g * interval '1 day', NULL"
            " FROM generate_series(1, 100) g");
        vendas = open(QStringLiteral("SELECT * FROM venda ORDER BY id"));
    }

    // Page header 17 mm, footer 10 mm and detail rows of 10 mm: 25 rows a page.
    void listing(Report& r) {
        r.title = QStringLiteral("Vendas");
        r.setDataSet(vendas.get());
        // An A4 page with 10 mm margins leaves 277 mm; less 17 for the header and 10 for the
        // footer, 250 mm remain for rows of 10 mm. Changing any of these heights shifts the page
        // counts expected below.
        r.pageHeader().height = 17;
        r.pageHeader().add<Label>("titulo", {0, 0, 100, 6})->caption = QStringLiteral("Relação de Vendas");
        r.pageFooter().height = 10;
        r.pageFooter().add<Label>("lbPagina", {150, 2, 12, 5})->caption = QStringLiteral("Página:");
        r.pageFooter().add<SystemField>("pagina", {163, 2, 10, 5})->kind = SystemField::Kind::PageNumber;
        // Added last but placed at x = 0, so in the text of the footer line it comes first: "1 de
        // 4 Página: 1".
        auto* deTotal = r.pageFooter().add<SystemField>("paginas", {0, 2, 30, 5});
        deTotal->kind = SystemField::Kind::PageNumberOfCount;
        r.detail().height = 10;
        auto* id = r.detail().add<DataField>("id", {0, 0, 20, 5});
        id->fieldName = QStringLiteral("id");
        // The quoted part is printed as it stands and the 0 takes the number, so id 7 gives "Venda
        // 7".
        id->displayFormat = QStringLiteral("'Venda '0");
    }

    std::unique_ptr<db::Query> vendas;
};

TEST_F(ReportTest, RowsFillPagesThatCarryTheirNumberAndTheCount) {
    Report r;
    listing(r);
    const Document d = r.generate();
    ASSERT_EQ(d.pageCount(), 4);
    for (int p = 0; p < 4; ++p) {
        const QStringList lines = d.pages[static_cast<std::size_t>(p)].lines();
        EXPECT_EQ(lines.first(), "Relação de Vendas") << "page header on every page";
        EXPECT_EQ(lines.at(1), QStringLiteral("Venda %1").arg(p * 25 + 1)) << "page " << p + 1;
        EXPECT_EQ(lines.at(25), QStringLiteral("Venda %1").arg(p * 25 + 25));
        // Both %1 take the page number. The first page already states the total of 4, which is
        // known only once the whole report has been laid out.
        EXPECT_EQ(lines.last(), QStringLiteral("%1 de 4 Página: %1").arg(p + 1));
    }
}

TEST_F(ReportTest, GroupsPrintTheirTotalsAndTheSummaryTheGrandTotal) {
    auto q = open(QStringLiteral("SELECT * FROM venda WHERE id <= 5 ORDER BY id"));
    sql("UPDATE venda SET valor = CASE id WHEN 1 THEN 1000.50 WHEN 2 THEN 234.06 WHEN 3 THEN 10"
        " WHEN 4 THEN -15.25 ELSE 10 END, grupo = CASE WHEN id <= 2 THEN 'A' WHEN id = 3 THEN 'B' ELSE 'C' "
        "END"
        " WHERE id <= 5");
    // The query was opened before the update, so it is reopened to read the new values and groups.
    q->close();
    q->open();
    Report r;
    r.setDataSet(q.get());
    Group& g = r.addGroup(QStringLiteral("grupo"), QStringLiteral("grupo"));
    g.header.height = 6;
    g.header.add<DataField>("grupo", {0, 0, 30, 5})->fieldName = QStringLiteral("grupo");
    r.detail().height = 5;
    auto* valor = r.detail().add<DataField>("valor", {40, 0, 30, 5});
    valor->fieldName = QStringLiteral("valor");
    valor->displayFormat = QStringLiteral("#,##0.00");
    g.footer.height = 6;
    g.footer.add<Label>("total", {20, 0, 15, 5})->caption = QStringLiteral("Total:");
    auto* soma = g.footer.add<CalcField>("soma", {40, 0, 30, 5});
    soma->fieldName = QStringLiteral("valor");
    soma->displayFormat = QStringLiteral("#,##0.00");
    // Starts the sum again for each group. The field "geral" has no reset group and so runs on to
    // the end of the report.
    soma->resetGroup = &g;
    auto* conta = g.footer.add<CalcField>("conta", {80, 0, 30, 5});
    conta->kind = CalcField::Kind::Count;
    conta->displayFormat = QStringLiteral("0 'vendas'");
    conta->resetGroup = &g;
    r.summary().height = 6;
    auto* geral = r.summary().add<CalcField>("geral", {40, 0, 40, 5});
    geral->fieldName = QStringLiteral("valor");
    geral->displayFormat = QStringLiteral("'Geral: '#,##0.00");

    const Document d = r.generate();
    ASSERT_EQ(d.pageCount(), 1);
    // Group A gives 1000.50 + 234.06 = 1234.56, B gives 10.00 and C gives -15.25 + 10 = -5.25,
    // which add up to 1239.31. Elements at the same height come out as one line, from left to
    // right.
    EXPECT_EQ(d.pages[0].lines(), QStringList({"A", "1.000,50", "234,06", "Total: 1.234,56 2 vendas", "B",
                                               "10,00", "Total: 10,00 1 vendas", "C", "-15,25", "10,00",
                                               "Total: -5,25 2 vendas", "Geral: 1.239,31"}));
    // The total can still be read from the field after generation, as an exact decimal rather than
    // the printed text.
    EXPECT_EQ(geral->value().asDecimal(), dbtest::dec("1239.31"));
}

TEST_F(ReportTest, DisplayFormatsUseTheRegionalSeparators) {
    auto q = open(QStringLiteral(
        "SELECT CAST(1234567.891 AS numeric) n, CAST(-7 AS numeric) neg, 30 dias, CAST(0.5 AS float8) f,"
        " timestamp '2026-12-17 08:05:09' t"));
    // Masks are written with a comma for thousands and a point for decimals, but print with the
    // regional separators, and $ becomes R$. The part after the semicolon serves negative numbers
    // and brings its own minus, so -7 gives -R$7,00. In the time mask nn stands for minutes, and a
    // single h drops the leading zero.
    const struct {
        const char* field;
        const char* format;
        const char* expected;
    } cases[] = {
        {"n", "#,##0.00", "1.234.567,89"},
        {"n", "$#,0.00;-$#,0.00", "R$1.234.567,89"},
        {"neg", "$#,0.00;-$#,0.00", "-R$7,00"},
        {"dias", "0 dias", "30 dias"},
        {"f", "#,##0.000", "0,500"},
        {"t", "dd/mm/yyyy", "17/12/2026"},
        {"t", "dd/mm/yyyy h:nn", "17/12/2026 8:05"},
        {"n", "", "1234567,891"},
    };
    for (const auto& c : cases) {
        Report r;
        r.setDataSet(q.get());
        r.detail().height = 5;
        auto* f = r.detail().add<DataField>("f", {0, 0, 80, 5});
        f->fieldName = QString::fromLatin1(c.field);
        f->displayFormat = QString::fromLatin1(c.format);
        EXPECT_EQ(r.generate().pages.at(0).texts(), QStringList{QString::fromUtf8(c.expected)})
            << c.field << " " << c.format;
    }
}

// Without a format of its own, a time prints as the house prints it: the
// short date and time, no seconds.
TEST_F(ReportTest, ASystemTimeWithoutAFormatPrintsTheShortDateAndTime) {
    const struct {
        SystemField::Kind kind;
        const char* pattern;
    } cases[] = {
        {SystemField::Kind::DateTime, R"(\d\d/\d\d/\d{4} \d\d:\d\d)"},
        {SystemField::Kind::Date, R"(\d\d/\d\d/\d{4})"},
        {SystemField::Kind::Time, R"(\d\d:\d\d)"},
    };
    for (const auto& c : cases) {
        Report r;
        // There is no data set and no detail here; a page with just its footer is enough to show
        // the field.
        r.pageFooter().height = 5;
        r.pageFooter().add<SystemField>("quando", {0, 0, 40, 5})->kind = c.kind;
        const QStringList texts = r.generate().pages.at(0).texts();
        ASSERT_EQ(texts.size(), 1);
        // The clock is running, so only the shape can be checked. The anchors at both ends make
        // trailing seconds fail the match.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1$").arg(QLatin1String(c.pattern)))
                        .match(texts.front())
                        .hasMatch())
            << c.pattern << " " << texts.front().toStdString();
    }
}

TEST_F(ReportTest, AStretchingMemoGoesOnOverThePages) {
    Report r;
    listing(r);
    // Takes the rows out of the standard listing and keeps its page header and footer, so the memo
    // is all that flows between them.
    r.setDataSet(nullptr);
    r.detail().height = 0;
    r.detail().remove(r.detail().find(u"id"));
    // The memo is 5 mm high and its band 10, far too little for 150 lines, so both have to grow
    // past the end of the page.
    auto* memo = r.titleBand().add<Memo>("memo", {20, 5, 120, 5});
    for (int i = 1; i <= 150; ++i)
        memo->lines << QStringLiteral("Linha %1 da observação").arg(i);
    r.titleBand().height = 10;
    const Document d = r.generate();
    ASSERT_GE(d.pageCount(), 2);
    QStringList printed;
    for (const Page& p : d.pages) {
        for (const Op& op : p.ops)
            if (const auto* t = std::get_if<TextOp>(&op); t && t->text.startsWith("Linha")) {
                printed << t->text;
                // The lower limit is 297 mm less the 10 mm margin and the 10 mm footer, that is
                // 277. The small addition absorbs rounding.
                EXPECT_LE(t->rect.bottom(), 297 - 10 - 10 + 1e-6) << "above the page footer";
            }
        EXPECT_TRUE(p.lines().last().contains("Página:")) << "the footer on every page";
    }
    // Comparing the full list shows that no line is lost, repeated or out of order where a page
    // ends.
    EXPECT_EQ(printed, memo->lines);
    EXPECT_NE(d.pages[0].texts().last(), "Linha 150 da observação");
}

TEST_F(ReportTest, WordsWrapWithinALongFieldThatStretchesTheRow) {
    sql("UPDATE venda SET obs = repeat('palavra ', 40) WHERE id = 2");
    // Reopened so that the query sees the text just stored in row 2.
    vendas->close();
    vendas->open();
    Report r;
    listing(r);
    auto* obs = r.detail().add<DataField>("obs", {30, 0, 60, 5});
    obs->fieldName = QStringLiteral("obs");
    obs->wordWrap = obs->stretch = true;
    const Document d = r.generate();
    const QStringList lines = d.pages[0].lines();
    // The first wrapped line stands level with the id, so the two read as one line; the remaining
    // words follow on lines of their own.
    const qsizetype second = lines.indexOf(QRegularExpression("^Venda 2 palavra.*"));
    ASSERT_GE(second, 0) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.at(second + 1).startsWith("palavra")) << "the row grew";
    EXPECT_EQ(lines.join(' ').count("palavra"), 40);
    // The 100 rows fill four pages exactly at 25 a page, so any growth of one row needs a fifth.
    EXPECT_EQ(d.pageCount(), 5) << "the taller row pushes rows to a fifth page";
}

TEST_F(ReportTest, TheDataSetKeepsItsPositionAndAClosedOneIsClosedAgain) {
    // Generation walks through all the rows, so without being restored the position would not be 7
    // afterwards.
    vendas->moveTo(7);
    Report r;
    listing(r);
    r.generate();
    EXPECT_EQ(vendas->recNo(), 7);
    // The report has to open the data set itself this time, and must leave it as it was found.
    vendas->close();
    r.generate();
    EXPECT_FALSE(vendas->isOpen());
}

TEST_F(ReportTest, AnEmptyReportPrintsOnePageUnlessToldNotTo) {
    auto none = open(QStringLiteral("SELECT * FROM venda WHERE id < 0"));
    Report r;
    listing(r);
    // Replaces the data set that listing assigned. The page header and footer still print, with a
    // count of one page.
    r.setDataSet(none.get());
    const Document d = r.generate();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.pages[0].lines(), QStringList({"Relação de Vendas", "1 de 1 Página: 1"}));
    r.printIfEmpty = false;
    EXPECT_EQ(r.generate().pageCount(), 0);
}

TEST_F(ReportTest, GenerationCanBeCancelledBetweenPages) {
    Report r;
    listing(r);
    std::vector<int> seen;
    GenerateOptions options;
    // Called with the number of pages finished so far, starting at 0. Returning false stops the
    // work: 0 and 1 go on, 2 does not, although the full listing has four pages.
    options.progress = [&](int pages) {
        seen.push_back(pages);
        return pages < 2;
    };
    EXPECT_THROW(r.generate(options), Cancelled);
    EXPECT_EQ(seen, std::vector<int>({0, 1, 2}));
}

TEST_F(ReportTest, AKeptTogetherSectionStartsOnANewPageWhenItDoesNotFit) {
    auto poucas = open(QStringLiteral("SELECT * FROM venda WHERE id <= 20 ORDER BY id"));
    auto outras = open(QStringLiteral("SELECT * FROM venda WHERE id <= 8 ORDER BY id"));
    Report r;
    listing(r);
    r.setDataSet(poucas.get());
    Section& s = r.addSection(QStringLiteral("resumo"));
    // The 20 rows before it use 200 of the 250 mm. The section needs 8 + 8 * 10 = 88 mm, so it
    // either splits in the remaining 50 or, kept together, moves whole to page 2.
    s.dataSet = outras.get();
    s.header().height = 8;
    s.header().add<Label>("titulo", {0, 0, 50, 6})->caption = QStringLiteral("Resumo");
    s.detail().height = 10;
    s.detail().add<DataField>("id", {0, 0, 30, 5})->fieldName = QStringLiteral("id");

    Document d = r.generate();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(d.pages[0].lines().contains("Resumo")) << "split where the page ends";
    s.keepTogether = true;
    d = r.generate();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_FALSE(d.pages[0].lines().contains("Resumo"));
    EXPECT_EQ(d.pages[1].lines().at(1), "Resumo");
    EXPECT_EQ(d.pages[1].lines().at(2), "1");
}

// Groups of the listing with their sales below each: the sales query reads
// the group of the master's current row when it opens.
class SubReportTest : public ReportTest {
protected:
    // Sets up three master rows, A, B and C, whose sales are ids 1 to 6, then 41, then 71 and 72.
    // The detail query is only prepared here; it is left to the report to open it.
    SubReportTest() {
        grupos = open(QStringLiteral("SELECT grupo, count(*) n FROM venda WHERE id <= 6 OR id IN (41, 71, 72)"
                                     " GROUP BY grupo ORDER BY grupo"));
        itens =
            query(QStringLiteral("SELECT * FROM venda WHERE grupo = :grupo AND (id <= 6 OR id > 40)"
                                 " AND id NOT BETWEEN 42 AND 70 AND id NOT BETWEEN 73 AND 100 ORDER BY id"));
        // Runs as the detail query opens and copies the group from the master's current row, so
        // the master must already stand on its row. The counter shows how often the report opens
        // the query.
        itens->beforeOpen = [this](db::Query& q) {
            ++aberturas;
            q.param(u"grupo").setValue(grupos->field(u"grupo").value());
        };
        r.setDataSet(grupos.get());
        r.detail().height = 6;
        r.detail().add<DataField>("grupo", {0, 0, 30, 5})->fieldName = QStringLiteral("grupo");
        // Points into r, so that tests can change the subreport after setup; it is valid only as
        // long as r keeps that band.
        sub = &r.detail().addSubReport(QStringLiteral("itens"));
        sub->dataSet = itens.get();
        sub->header().height = 5;
        sub->header().add<Label>("cabecalho", {10, 0, 40, 5})->caption = QStringLiteral("Itens:");
        sub->detail().height = 5;
        sub->detail().add<DataField>("id", {10, 0, 30, 5})->fieldName = QStringLiteral("id");
        sub->summary().height = 5;
        sub->summary().add<Label>("soma", {10, 0, 10, 5})->caption = QStringLiteral("Soma:");
        // No reset group is needed: the sum begins anew each time the subreport prints. Group A
        // gives 21 * 10.25 = 215.25, and C gives 143 * 10.25 = 1465.75.
        auto* total = sub->summary().add<CalcField>("total", {20, 0, 40, 5});
        total->fieldName = QStringLiteral("valor");
        total->displayFormat = QStringLiteral("#,0.00");
    }
    Report r;
    std::unique_ptr<db::Query> grupos, itens;
    Section* sub = nullptr;
    int aberturas = 0;
};

TEST_F(SubReportTest, PrintsBelowEachRowOfItsBandOverRowsOfThatRow) {
    // Opened before with another group: the report opens it afresh for each row all the same.
    itens->param(u"grupo").setText(QStringLiteral("C"));
    itens->beforeOpen(*itens);
    itens->open();
    // Drops the openings made by the test itself, so that the 3 expected below are the report's
    // own, one for each master row.
    aberturas = 0;
    const Document d = r.generate();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.pages[0].lines(),
              QStringList({"A", "Itens:", "1", "2", "3", "4", "5", "6", "Soma: 215,25", "B", "Itens:", "41",
                           "Soma: 420,25", "C", "Itens:", "71", "72", "Soma: 1.465,75"}));
    EXPECT_EQ(aberturas, 3);
    EXPECT_FALSE(itens->isOpen()) << "closed after each print";
    // A search from the report also reaches elements inside a subreport, and finds the same
    // object.
    EXPECT_EQ(r.findElement(u"cabecalho"), sub->header().find(u"cabecalho"));
}

TEST_F(SubReportTest, ASubReportWithoutRowsStillPrintsItsHeaderAndSummary) {
    // The master was read before this, so it still has group B, while the detail query is opened
    // afresh and finds no rows for it.
    sql("DELETE FROM venda WHERE id = 41");
    const Document d = r.generate();
    const QStringList lines = d.pages.at(0).lines();
    const qsizetype b = lines.indexOf("B");
    ASSERT_GE(b, 0);
    // With no rows to add up the sum prints nothing, which leaves its label alone on the line.
    EXPECT_EQ(lines.mid(b, 4), QStringList({"B", "Itens:", "Soma:", "C"})) << lines.join('|').toStdString();
}

TEST_F(SubReportTest, ItGoesOnOverPagesAndAKeptTogetherOneMovesToTheNext) {
    // After the title and group A, B's lines reach the end of the page just before their sum.
    r.titleBand().height = 205;
    sub->columnHeader().height = 5;
    sub->columnHeader().add<Label>("coluna", {10, 0, 30, 5})->caption = QStringLiteral("Venda");
    Document d = r.generate();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(d.pages[1].lines().mid(0, 2), QStringList({"Venda", "Soma: 420,25"}))
        << "its column header repeats on the new page";
    EXPECT_TRUE(d.pages[0].lines().contains("B")) << "split where the page ends";

    sub->keepTogether = true;
    d = r.generate();
    ASSERT_EQ(d.pageCount(), 2);
    const QStringList primeira = d.pages[0].lines(), segunda = d.pages[1].lines();
    // The one "Itens:" left on this page belongs to group A; the whole subreport of B has moved.
    EXPECT_EQ(primeira.count("Itens:"), 1) << primeira.join('|').toStdString();
    EXPECT_EQ(primeira.last(), "B") << "its band stays where it printed";
    // The column header appears once, in its normal place after the header, because the subreport
    // is no longer split.
    EXPECT_EQ(segunda.mid(0, 4), QStringList({"Itens:", "Venda", "41", "Soma: 420,25"}))
        << segunda.join('|').toStdString();
}

TEST_F(ReportTest, TheColumnHeaderRepeatsAndBandEventsChangeWhatPrints) {
    Report r;
    listing(r);
    // Takes 6 mm from every page, so 24 rows fit instead of 25 and the listing grows to five
    // pages.
    r.columnHeader().height = 6;
    auto* head = r.columnHeader().add<Label>("head", {0, 0, 30, 5});
    head->caption = QStringLiteral("Código");
    int beforeReport = 0;
    r.beforePrint = [&](Report&) { ++beforeReport; };
    // Runs before each detail band, with the data set already on the row about to print. It sets
    // visible in both directions because the element is shared by all rows: once hidden, it would
    // stay so for the next.
    r.detail().beforePrint = [&](Band& b) {
        b.find(u"id")->visible = vendas->field(u"id").asInteger() % 2 == 1;
    };
    const Document d = r.generate();
    // The report's own event fires once for the whole generation, not once for each page.
    EXPECT_EQ(beforeReport, 1);
    for (const Page& p : d.pages)
        EXPECT_EQ(p.lines().at(1), "Código");
    const QStringList lines = allLines(d);
    EXPECT_TRUE(lines.contains("Venda 3"));
    EXPECT_FALSE(lines.contains("Venda 4"));
}

TEST_F(ReportTest, ThePdfHoldsThePagesAsText) {
    Report r;
    listing(r);
    r.detail().find(u"id")->geometry.setWidth(60);
    auto* valor = r.detail().add<DataField>("valor", {70, 0, 40, 5});
    valor->fieldName = QStringLiteral("valor");
    valor->displayFormat = QStringLiteral("#,##0.00");
    valor->alignment = Qt::AlignRight;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vendas.pdf"));
    writePdf(r.generate(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains("Relação de Vendas")) << text.toStdString();
    EXPECT_TRUE(text.contains("2 de 4 Página: 2"));
    // Row 100 is worth 100 * 10.25 = 1025.00, and its id and value must read as one line in the
    // PDF too.
    EXPECT_TRUE(text.contains("Venda 100 1.025,00"));
    // The heading is printed once a page, so its count also confirms that all four pages were
    // written.
    EXPECT_EQ(text.count("Relação de Vendas"), 4);
}

TEST_F(ReportTest, PagesRenderAsImagesAtAnyResolution) {
    Report r;
    listing(r);
    const Document d = r.generate();
    const QImage image = pageImage(d, 0, 60);
    // At 60 dots per inch, 210 mm make 210 / 25.4 * 60 = 496 pixels and 297 mm make 701.6. The
    // tolerance of 1 allows for rounding either way.
    EXPECT_NEAR(image.width(), 496, 1);
    EXPECT_NEAR(image.height(), 701, 1);
    // Counts pixels darker than mid grey, since an image of the right size could still be blank.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100) << "the texts are drawn";
}

TEST_F(ReportTest, PrintingAsksForThePrinterThroughTheSeam) {
    fixtures::SeamGuard screen;
    Report r;
    listing(r);
    const Document d = r.generate();
    // A cancelled dialog must be reported as false, so that the caller knows nothing was printed.
    screen.seam->whileModal([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(printWithDialog(d));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("impresso.pdf"));
    // Plays the user's part in the dialog: it sends the output to a PDF file and picks pages 2 to
    // 3. The range has to be honoured by printWithDialog, so page 1 must be missing from the file.
    screen.seam->whileModal([&](QDialog& form) {
        QPrinter* printer = dynamic_cast<QPrintDialog&>(form).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(2, 3);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(printWithDialog(d));
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>({"PrintDialog", "PrintDialog"}));
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains("Página: 2"));
    EXPECT_TRUE(text.contains("Página: 3"));
    EXPECT_FALSE(text.contains("Página: 1")) << text.toStdString();
}

// A sheet of its own size (a continuous form) keeps that size in the PDF and
// on the printer, as the standard ones do.
TEST(RenderTest, EverySheetKeepsItsSizeInThePdfAndOnThePrinter) {
    // The sizes are given as the sheet lies, so the landscape rows already have width and height
    // exchanged. The name also forms the file names, so it must differ from row to row.
    const struct {
        const char* name;
        QPageSize::PageSizeId paper;
        Orientation orientation;
        QSizeF mm; // as the sheet lies
    } cases[] = {
        {"A4", QPageSize::A4, Orientation::Portrait, {210, 297}},
        {"A4 landscape", QPageSize::A4, Orientation::Landscape, {297, 210}},
        {"form", QPageSize::Custom, Orientation::Portrait, {248.6, 299.4}},
        {"form landscape", QPageSize::Custom, Orientation::Landscape, {299.4, 248.6}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document d;
        d.title = QStringLiteral("Folha");
        d.paper = c.paper;
        d.orientation = c.orientation;
        // A Document built by hand does not go through a Report, so paper, orientation and size
        // have to be set here and must agree.
        d.size = c.mm;
        Page page;
        TextOp text;
        text.rect = QRectF(20, 20, 100, 8);
        text.text = QStringLiteral("JOSE APARECIDO FERREIRA");
        text.font = QFont(QStringLiteral("Liberation Sans"), 10);
        text.color = Qt::black;
        text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        page.ops.emplace_back(text);
        // Two equal pages, so the text expected at the end appears twice.
        d.pages = {page, page};
        const QString saved = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        writePdf(d, saved);
        const QString printed = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral("-impresso.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        print(d, printer);
        for (const QString& path : {saved, printed}) {
            const fixtures::ToolResult check = fixtures::qpdfCheck(path);
            EXPECT_TRUE(check.ok) << check.output.toStdString();
            const QSizeF pts = fixtures::pdfPageSize(path);
            // PDF sizes are in points, 72 to the inch: 210 mm give 595.3 and the 248.6 mm form
            // gives 704.7. One point of tolerance covers rounding.
            EXPECT_NEAR(pts.width(), c.mm.width() * 72 / 25.4, 1) << path.toStdString();
            EXPECT_NEAR(pts.height(), c.mm.height() * 72 / 25.4, 1) << path.toStdString();
            EXPECT_EQ(pdfText(path), "JOSE APARECIDO FERREIRA\nJOSE APARECIDO FERREIRA");
        }
    }
}

TEST(RenderTest, APrinterThatCannotBeOpenedIsReportedToTheUser) {
    Document d;
    d.pages.resize(1);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder sem_pasta is not created, so the output file cannot be opened and printing has to
    // fail at the start.
    const QString path = dir.filePath(QStringLiteral("sem_pasta/x.pdf"));
    printer.setOutputFileName(path);
    try {
        print(d, printer);
        ADD_FAILURE() << "the failure passed silently";
    } catch (const std::runtime_error& e) {
        // The message is meant for the user as it stands: UTF-8 text that names the output and
        // says that nothing was printed.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Não foi possível abrir a impressora \"" + path +
                      "\". Verifique se ela está instalada e ligada. Nada foi impresso.");
    }
}

} // namespace
