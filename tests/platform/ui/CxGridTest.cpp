/*
 * Checks a grid control that hosts one table view at a time, plain or banded, over a query with
 * three rows of animals. The fixtures bind a new view to the base fixture's source and set its
 * columns. Tests then copy a column or band out, edit the copy and set it back, or move the query,
 * and read the outcome from the view or its inner Qt table. Column numbers are positions in the
 * list given to setColumns, also where the banded view shows them in another order. Expected texts
 * use a comma for decimals and a dot for thousands.
 */
#include "GridTestSupport.h"

#include "platform/ui/ClassIdentity.h"
#include "platform/ui/CxGrid.h"

#include <ostream>

namespace {

using ui::CxGrid;
using ui::CxGridBand;
using ui::CxGridColumn;
using ui::SummaryKind;

TEST(CxGridIdentity, GridAndViewsAnswerToTheirClassNames) {
    CxGrid grid;
    EXPECT_EQ(ui::className(&grid), "TcxGrid");
    EXPECT_TRUE(ui::inheritsClass(&grid, "TWinControl"));

    // The QPointer turns null when its object is destroyed, which is how the test sees that making
    // the banded view deletes this one. A plain pointer would dangle without a sign.
    QPointer<ui::CxCustomGridTableView> table = grid.createTableView("cxGridDBTableView1");
    EXPECT_EQ(ui::className(table), "TcxGridDBTableView");
    EXPECT_EQ(grid.view(), table.data());

    ui::CxGridBandedTableView* banded = grid.createBandedTableView("cxGridDBBandedTableView1");
    EXPECT_TRUE(table.isNull()) << "the grid holds one view";
    EXPECT_EQ(ui::className(banded), "TcxGridDBBandedTableView");
    EXPECT_TRUE(ui::inheritsClass(banded, "TcxGridTableView"));
    // The banded view shares the ancestor TcxGridTableView with the plain one but does not descend
    // from it, so a check by ancestry for TcxGridDBTableView does not match a banded view.
    EXPECT_FALSE(ui::inheritsClass(banded, "TcxGridDBTableView"));
    EXPECT_EQ(grid.findChild<ui::CxGridBandedTableView*>("cxGridDBBandedTableView1"), banded);
}

class CxGridTest : public gridtest::AnimalsTest {
protected:
    // The view is made by the grid, so grid has to stay declared before view: members are
    // initialized in declaration order, whatever the initializer list says.
    CxGridTest() : view(grid.createTableView("cxGridDBTableView1")) {
        grid.resize(640, 240);
        view->setDataSource(&source);
        view->setColumns({CxGridColumn{.name = "colId", .fieldName = "id"},
                          CxGridColumn{.name = "colBrinco", .fieldName = "brinco", .caption = "Animal"},
                          CxGridColumn{.name = "colPeso", .fieldName = "peso"},
                          CxGridColumn{.name = "colValor", .fieldName = "valor"},
                          CxGridColumn{.name = "colAbate", .fieldName = "abate"}});
    }

    // Works on a copy of the column and sets it back whole, so settings made earlier, such as the
    // displayFormat of the parameterized test, survive the change to the footer.
    void summarize(int column, SummaryKind kind, const QString& format) {
        CxGridColumn c = view->column(column);
        c.footerKind = kind;
        c.footerFormat = format;
        view->setColumn(column, c);
    }

    CxGrid grid;
    ui::CxGridTableView* view;
};

struct SummaryCase {
    const char* name;
    int column; // id, brinco, peso, valor, abate
    SummaryKind kind;
    const char* footerFormat;
    const char* columnFormat;
    const char* shown;
    // GoogleTest prints a parameter through this operator, so a failing case shows its name and
    // not its raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const SummaryCase& c) { return os << c.name; }
};

class CxGridSummaryTest : public CxGridTest, public ::testing::WithParamInterface<SummaryCase> {};

// An empty footerFormat falls back to the column's displayFormat, and with both empty to the
// field's own format. Nulls count neither in the sum nor in the divisor: valor has two values in
// three rows, adding up to 1334.5, so its average is 1334.5 / 2 = 667.25, while peso has three and
// gives 2442.875 / 3 = 814.2917, shown as 814,292.
TEST_P(CxGridSummaryTest, TheFooterShowsTheSummaryThroughItsFormat) {
    const SummaryCase& c = GetParam();
    CxGridColumn column = view->column(c.column);
    column.displayFormat = QString::fromUtf8(c.columnFormat);
    view->setColumn(c.column, column);
    summarize(c.column, c.kind, QString::fromUtf8(c.footerFormat));
    EXPECT_EQ(view->footerText(c.column), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CxGridSummaryTest,
    ::testing::Values(SummaryCase{"CountWithItsText", 0, SummaryKind::Count, "Total: 0", "", "Total: 3"},
                      SummaryCase{"CountPlain", 1, SummaryKind::Count, "", "", "3"},
                      SummaryCase{"SumSkipsNulls", 3, SummaryKind::Sum, "#,##0.00", "", "1.334,50"},
                      SummaryCase{"SumAsTheCells", 3, SummaryKind::Sum, "", "$#,0.00;-$#,0.00", "R$1.334,50"},
                      SummaryCase{"SumAsTheField", 2, SummaryKind::Sum, "", "", "2.442,875"},
                      SummaryCase{"AverageOfAllRows", 2, SummaryKind::Average, "#,##0.000", "", "814,292"},
                      SummaryCase{"AverageOfTheValuesThere", 3, SummaryKind::Average, "0.00", "", "667,25"},
                      SummaryCase{"LeastNumber", 2, SummaryKind::Min, "0.0", "", "450,5"},
                      SummaryCase{"EarliestDate", 4, SummaryKind::Min, "dd/mm/yyyy", "", "01/03/2026"},
                      SummaryCase{"LatestDate", 4, SummaryKind::Max, "dd/mm/yyyy hh:nn", "",
                                  "02/03/2026 00:00"},
                      SummaryCase{"GreatestText", 1, SummaryKind::Max, "", "", "A-03"},
                      SummaryCase{"NoSummary", 3, SummaryKind::None, "#,##0.00", "", ""}),
    dbtest::CaseName());

TEST_F(CxGridTest, TheFooterFollowsTheRows) {
    summarize(0, SummaryKind::Count, "Total: 0");
    summarize(3, SummaryKind::Sum, "#,##0.00");
    view->setFooterVisible(true);
    // With the footer painted once before the rows change, a summary text kept from that painting
    // would fail the checks below.
    grid.show();
    QApplication::processEvents(); // paints the footer

    // The last value is valor: 1334.5 + 65.5 = 1400, and the count goes from 3 to 4.
    append(4, "A-04", "65.5");
    EXPECT_EQ(view->footerText(0), "Total: 4");
    EXPECT_EQ(view->footerText(3), "1.400,00");

    animals->close();
    // The condition matches no row. A count of nothing is still 0 and goes through its format,
    // while a sum without values has nothing to format.
    animals->sql().setText("SELECT id, brinco, peso, valor, abate FROM animal WHERE id < 0");
    animals->open();
    EXPECT_EQ(view->footerText(0), "Total: 0");
    EXPECT_EQ(view->footerText(3), "") << "a sum of no values is empty";
}

TEST_F(CxGridTest, TheFocusedItemIsTheColumnOfTheCurrentCell) {
    view->setFocusedColumn(2);
    ASSERT_NE(view->focusedItem(), nullptr);
    EXPECT_EQ(view->focusedItem()->name, "colPeso");

    CxGridColumn locked = view->column(3);
    locked.focusable = false;
    view->setColumn(3, locked);
    view->setFocusedColumn(3);
    EXPECT_EQ(view->focusedColumn(), 2) << "a column that cannot take the focus is passed by";

    // Counts moves from both sides, one made in the query and one made in the table. Each must
    // raise the event once, though either side then updates the other.
    int changes = 0;
    view->onFocusedRecordChanged = [&] { ++changes; };

    animals->moveTo(2);
    EXPECT_EQ(view->table().currentIndex().row(), 2);
    EXPECT_EQ(view->focusedColumn(), 2);
    EXPECT_EQ(changes, 1);
    view->table().setCurrentIndex(view->table().model()->index(1, 2));
    EXPECT_EQ(animals->recNo(), 1);
    EXPECT_EQ(changes, 2);
}

TEST_F(CxGridTest, ATitleClickHandsTheColumnToItsHandlerAndKeepsItsChanges) {
    grid.show();
    QString clicked;
    // The handler gets a reference, so setting sortOrder on it is enough: column(1) shows the
    // change without a call to setColumn.
    view->onTitleClick = [&](CxGridColumn& c) {
        clicked = c.name;
        c.sortOrder = ui::SortOrder::Ascending;
    };
    gridtest::clickTitle(view->table(), *view->table().horizontalHeader(), 1);
    EXPECT_EQ(clicked, "colBrinco");
    EXPECT_EQ(view->column(1).sortOrder, ui::SortOrder::Ascending);
}

TEST_F(CxGridTest, ReadOnlyUntilToldAndThenOnlyTheEditableColumns) {
    const QAbstractItemModel& model = *view->table().model();
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);

    // Column 1 is locked while the whole view is still read-only. Opening the view for editing
    // must leave that lock in force and free column 2.
    CxGridColumn fixed = view->column(1);
    fixed.editable = false;
    view->setColumn(1, fixed);
    view->setReadOnly(false);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
}

TEST_F(CxGridTest, ADoubleClickOnACellRunsItsHandler) {
    int clicks = 0;
    view->onCellDblClick = [&] { ++clicks; };
    grid.show();
    // The double click also makes the clicked row current: table row 1 is recNo 1, both counted
    // from 0.
    gridtest::doubleClickCell(view->table(), 1, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(animals->recNo(), 1);
}

class CxGridBandedTest : public gridtest::AnimalsTest {
protected:
    CxGridBandedTest() : view(grid.createBandedTableView("cxGrid1DBBandedTableView1")) {
        grid.resize(800, 240);
        view->setDataSource(&source);
        // A column's bandIndex is a position in this list. The columns below are not given in band
        // order, so the order on screen, 1, 0, 3, 2, differs from the order of the list.
        view->setBands({CxGridBand{.caption = "Peso Origem"}, CxGridBand{.caption = "Abate"},
                        CxGridBand{.caption = "Rendimento (%)"}});
        view->setColumns({CxGridColumn{.fieldName = "brinco", .width = 80, .bandIndex = 1},
                          CxGridColumn{.fieldName = "peso", .width = 90, .bandIndex = 0},
                          CxGridColumn{.fieldName = "valor", .width = 70, .bandIndex = 2},
                          CxGridColumn{.fieldName = "abate", .width = 110, .bandIndex = 1},
                          CxGridColumn{.fieldName = "id", .visible = false, .bandIndex = 0}});
    }

    // Walks the header by visual position and turns each into its logical index, which is the
    // column's number, leaving hidden sections out. It reads the state of the Qt header itself, so
    // it can disagree with shownColumns() if the two get out of step.
    std::vector<int> onScreen() {
        std::vector<int> order;
        const QHeaderView& header = *view->table().horizontalHeader();
        for (int v = 0; v < header.count(); ++v)
            if (!header.isSectionHidden(header.logicalIndex(v)))
                order.push_back(header.logicalIndex(v));
        return order;
    }

    CxGrid grid;
    ui::CxGridBandedTableView* view;
};

TEST_F(CxGridBandedTest, ColumnsShowBandByBandUnderTheirBands) {
    const std::vector<int> expected{1, 0, 3, 2}; // peso | brinco, abate | valor
    EXPECT_EQ(view->shownColumns(), expected);
    EXPECT_EQ(onScreen(), expected);
    EXPECT_EQ(view->columnsOfBand(1), (std::vector<int>{0, 3}));
    EXPECT_EQ(view->bandWidth(1), 80 + 110);
    EXPECT_EQ(view->bandWidth(0), 90) << "a hidden column takes no room";
    EXPECT_EQ(view->band(2).caption, "Rendimento (%)");
}

TEST_F(CxGridBandedTest, AHiddenBandOrNoBandHidesTheColumns) {
    CxGridBand yield = view->band(2);
    yield.visible = false;
    view->setBand(2, yield);
    CxGridColumn outside = view->column(3);
    // The bands are 0 to 2, so 7 matches none and the column is hidden, not moved to another band.
    // Band 1 keeps column 0, and column 2 goes with its hidden band.
    outside.bandIndex = 7;
    view->setColumn(3, outside);
    EXPECT_EQ(view->shownColumns(), (std::vector<int>{1, 0}));
    EXPECT_EQ(onScreen(), (std::vector<int>{1, 0}));
    EXPECT_TRUE(view->columnsOfBand(2).empty());
}

TEST_F(CxGridBandedTest, WithAutoWidthTheShownColumnsShareTheWidthInProportion) {
    grid.show();
    view->setColumnAutoWidth(true);
    const int available = view->table().viewport()->width();
    const auto shown = [this] { return view->table().columnWidth(1); };
    // 350 is the sum of the shown widths, 90 + 80 + 110 + 70. The division truncates: with 700
    // pixels available column 1 gets 180, with 352 it gets 90.
    EXPECT_EQ(shown(), 90 * available / 350);
    // Truncated shares can fall short of the whole: for 352 pixels they are 90, 80, 110 and 70,
    // which leaves 2 over. The sum must still fill the viewport, so the remainder has to go to
    // shown columns other than 1, whose width is checked exactly above.
    int total = 0;
    for (int i : view->shownColumns())
        total += view->table().columnWidth(i);
    EXPECT_EQ(total, available);
    EXPECT_EQ(view->column(1).width, 90) << "the widths set stay as they were";
    // The new share is again worked out from 90 and 350, not from the widths of the first pass, so
    // rounding does not pile up over repeated resizing.
    grid.resize(1200, 240);
    EXPECT_EQ(shown(), 90 * view->table().viewport()->width() / 350) << "and follow the view's width";
    EXPECT_GT(view->bandWidth(0), 0);
}

} // namespace
