#include "GridTestSupport.h"

#include "platform/db/Error.h"
#include "platform/ui/ClassIdentity.h"
#include "platform/ui/DBGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <ostream>

namespace {

using State = db::Query::State;
using ui::DBGrid;
using ui::GridColumn;

class DBGridTest : public gridtest::AnimalsTest {
protected:
    DBGridTest() {
        grid.resize(640, 240);
        grid.setDataSource(&source);
    }

    QModelIndex cell(int row, int column) { return grid.model()->index(row, column); }
    std::vector<QString> fieldNames() {
        std::vector<QString> names;
        for (const GridColumn& c : grid.columns())
            names.push_back(c.fieldName);
        return names;
    }

    DBGrid grid;
};

TEST_F(DBGridTest, IsTheDataGridOfTheScreens) {
    EXPECT_EQ(ui::className(&grid), "TDBGrid");
    EXPECT_TRUE(ui::inheritsClass(&grid, "TCustomDBGrid"));
    EXPECT_TRUE(ui::inheritsClass(&grid, "TWinControl"));
    EXPECT_TRUE(grid.isReadOnly());
}

TEST_F(DBGridTest, WithoutColumnsOfItsOwnShowsTheVisibleFields) {
    EXPECT_FALSE(grid.hasOwnColumns());
    EXPECT_EQ(fieldNames(), (std::vector<QString>{"id", "brinco", "peso", "valor", "abate"}));
    EXPECT_EQ(grid.titleOf(1), "Brinco");
    EXPECT_EQ(grid.alignmentOf(2), Qt::AlignRight);
    for (const GridColumn& c : grid.columns())
        EXPECT_GT(c.width, 0) << c.fieldName.toStdString();

    // Another statement, other fields.
    animals->close();
    animals->sql().setText("SELECT brinco, nota FROM animal");
    animals->open();
    EXPECT_EQ(fieldNames(), (std::vector<QString>{"brinco"}));
}

TEST_F(DBGridTest, OwnColumnsKeepTheirLayoutAndFollowResizing) {
    grid.setColumns({GridColumn{.fieldName = "brinco", .caption = "Animal", .width = 120},
                     GridColumn{.fieldName = "peso", .visible = false},
                     GridColumn{.fieldName = "valor", .displayFormat = "0"}});
    ASSERT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.titleOf(0), "Animal");
    EXPECT_EQ(grid.columnWidth(0), 120);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(cell(0, 2).data().toString(), "1235");

    grid.horizontalHeader()->resizeSection(0, 150);
    EXPECT_EQ(grid.column(0).width, 150) << "a listing prints the width the user left";
    // Reopening keeps them.
    animals->close();
    animals->open();
    EXPECT_EQ(grid.columnWidth(0), 150);
    EXPECT_TRUE(grid.isColumnHidden(1));
}

TEST_F(DBGridTest, SelectingARowMovesTheQueryAndTheQueryMovingSelectsTheRow) {
    int scrolls = 0;
    animals->afterScroll = [&](db::Query&) { ++scrolls; };
    grid.setCurrentIndex(cell(2, 1));
    EXPECT_EQ(animals->recNo(), 2);
    EXPECT_EQ(scrolls, 1);

    animals->moveTo(1);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(grid.selectedColumn(), 1) << "the column stays";
    EXPECT_EQ(scrolls, 2) << "following the query does not move it again";
    animals->first();
    EXPECT_EQ(grid.currentIndex().row(), 0);

    // A row appended shows as the current one.
    append(7, "A-07", "1");
    EXPECT_EQ(grid.currentIndex().row(), 3);
}

TEST_F(DBGridTest, ARefusedMoveLeavesTheGridOnTheQueryRow) {
    animals->beforeScroll = [](db::Query&) { throw db::Error("Salve o animal antes"); };
    grid.setCurrentIndex(cell(2, 0));
    EXPECT_EQ(animals->recNo(), 0);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    ASSERT_EQ(dialogs.seam->messages().size(), 1u);
    EXPECT_EQ(dialogs.seam->messages()[0].text, "Salve o animal antes");
}

struct NextColumnCase {
    const char* name;
    int from;
    int hidden; // -1: none
    int expected;
    friend std::ostream& operator<<(std::ostream& os, const NextColumnCase& c) { return os << c.name; }
};

class DBGridNextColumnTest : public DBGridTest, public ::testing::WithParamInterface<NextColumnCase> {};

TEST_P(DBGridNextColumnTest, MovesOneColumnToTheRightOnTheSameRow) {
    const NextColumnCase& c = GetParam();
    if (c.hidden >= 0) {
        GridColumn hidden = grid.column(c.hidden);
        hidden.visible = false;
        grid.setColumn(c.hidden, hidden);
    }
    animals->moveTo(1);
    grid.setSelectedColumn(c.from);
    grid.selectNextColumn();
    EXPECT_EQ(grid.selectedColumn(), c.expected);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(animals->recNo(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DBGridNextColumnTest,
                         ::testing::Values(NextColumnCase{"ToTheRight", 0, -1, 1},
                                           NextColumnCase{"FromTheLastBackToTheFirst", 4, -1, 0},
                                           NextColumnCase{"OverAHiddenColumn", 1, 2, 3},
                                           NextColumnCase{"BackToTheFirstShown", 4, 0, 1}),
                         dbtest::CaseName());

TEST_F(DBGridTest, ATitleClickHandsTheColumnToItsHandler) {
    QString clicked;
    grid.onTitleClick = [&](GridColumn& c) {
        clicked = c.fieldName;
        // What a title-click ordering does: the statement changes and the query opens again.
        animals->close();
        animals->sql().setText("SELECT id, brinco, peso, valor, abate, nota FROM animal ORDER BY " +
                               c.fieldName + " DESC");
        animals->open();
    };
    gridtest::clickTitle(grid, *grid.horizontalHeader(), 1);
    EXPECT_EQ(clicked, "brinco");
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "A-03");
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(DBGridTest, AFailingTitleClickHandlerIsReported) {
    grid.onTitleClick = [](GridColumn&) { throw db::Error("ordem inválida"); };
    gridtest::clickTitle(grid, *grid.horizontalHeader(), 2);
    ASSERT_EQ(dialogs.seam->messages().size(), 1u);
    EXPECT_EQ(dialogs.seam->messages()[0].text, "ordem inválida");
}

TEST_F(DBGridTest, ADoubleClickOnACellRunsItsHandler) {
    int clicks = 0;
    grid.onDblClick = [&] { ++clicks; };
    gridtest::doubleClickCell(grid, 2, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(animals->recNo(), 2);
}

struct EditCase {
    const char* name;
    bool gridReadOnly;
    bool columnReadOnly;
    bool fieldReadOnly;
    bool editable;
    friend std::ostream& operator<<(std::ostream& os, const EditCase& c) { return os << c.name; }
};

class DBGridEditTest : public DBGridTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(DBGridEditTest, EditsOnlyWhereNothingForbidsIt) {
    const EditCase& c = GetParam();
    animals->fieldOptions(u"peso").readOnly = c.fieldReadOnly;
    grid.setColumns(
        {GridColumn{.fieldName = "brinco"}, GridColumn{.fieldName = "peso", .readOnly = c.columnReadOnly}});
    grid.setReadOnly(c.gridReadOnly);
    grid.show();

    grid.setCurrentIndex(cell(1, 1));
    grid.edit(cell(1, 1));
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_EQ(editor != nullptr, c.editable);
    if (!c.editable) {
        EXPECT_EQ(animals->state(), State::Browse);
        EXPECT_FALSE(grid.model()->setData(cell(1, 1), "1"));
        EXPECT_EQ(animals->field(u"peso").asDecimal(), dbtest::dec("512.25"));
        return;
    }
    EXPECT_EQ(editor->text(), "512,25");
    EXPECT_EQ(animals->state(), State::Edit) << "opening the cell puts the row in edit";
    editor->setText("600,5");
    // What is typed and still in the cell goes into the field before the post.
    animals->post();
    EXPECT_EQ(animals->field(u"peso").asDecimal(), dbtest::dec("600.5"));
    QApplication::processEvents();
    EXPECT_EQ(animals->state(), State::Browse) << "the closed cell does not write again";
}

INSTANTIATE_TEST_SUITE_P(Cases, DBGridEditTest,
                         ::testing::Values(EditCase{"ReadOnlyGrid", true, false, false, false},
                                           EditCase{"EditableGrid", false, false, false, true},
                                           EditCase{"ReadOnlyColumn", false, true, false, false},
                                           EditCase{"ReadOnlyField", false, false, true, false}),
                         dbtest::CaseName());

// A date cell types through the date mask; a value with a time keeps its
// free text.
TEST_F(DBGridTest, ADateCellTypesThroughTheDateMask) {
    grid.setColumns({GridColumn{.fieldName = "brinco"}, GridColumn{.fieldName = "abate"}});
    grid.setReadOnly(false);
    grid.show();

    grid.setCurrentIndex(cell(1, 1));
    grid.edit(cell(1, 1));
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->displayText(), "02/03/2026");
    editor->deselect();
    editor->setCursorPosition(0);
    for (const char c : std::string("01012027")) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + (c - '0'), Qt::NoModifier, QString(QLatin1Char(c)));
        QApplication::sendEvent(editor, &key);
    }
    EXPECT_EQ(editor->displayText(), "01/01/2027");
    animals->post();
    EXPECT_EQ(animals->field(u"abate").asDateTime(), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    grid.setCurrentIndex(cell(0, 1));
    grid.edit(cell(0, 1));
    editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->inputMask().isEmpty());
    EXPECT_EQ(editor->text(), "01/03/2026 08:30:00");
}

} // namespace
