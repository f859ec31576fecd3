/*
 * Checks the database grid: its columns, the link between its current cell and the query's current
 * row, and its editing and keyboard. The link runs both ways, and a move on one side must reach
 * the other without coming back as a second move. An open cell writes into the query's field, and
 * a post then stores the row. Errors thrown by query events or handlers end as messages in the
 * dialog seam. Tests that look for an open editor or follow the focus depend on when Qt delivers
 * its events, so the order of showing, focusing and processing events matters there.
 */
#include "GridTestSupport.h"

#include "platform/db/Error.h"
#include "platform/ui/ClassIdentity.h"
#include "platform/ui/DBGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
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
    // Reads the names back in column order, whether the columns were set by a test or derived from
    // the fields.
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
    // The field nota is selected but gets no column, as it is not among the visible ones. Derived
    // columns are built anew from what the query opens with.
    animals->sql().setText("SELECT brinco, nota FROM animal");
    animals->open();
    EXPECT_EQ(fieldNames(), (std::vector<QString>{"brinco"}));
}

TEST_F(DBGridTest, OwnColumnsKeepTheirLayoutAndFollowResizing) {
    grid.setColumns({GridColumn{.fieldName = "brinco", .caption = "Animal", .width = 120},
                     GridColumn{.fieldName = "peso", .visible = false},
                     GridColumn{.fieldName = "valor", .displayFormat = "0"}});
    // The hidden column still counts, so positions do not shift: valor stays column 2 with peso
    // out of sight.
    ASSERT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.titleOf(0), "Animal");
    EXPECT_EQ(grid.columnWidth(0), 120);
    EXPECT_TRUE(grid.isColumnHidden(1));
    // The column's own format applies: 1234.5 through a format without decimals rounds to 1235.
    EXPECT_EQ(cell(0, 2).data().toString(), "1235");

    // Resizing a header section writes the new width back into the column. Columns the grid was
    // given are not rebuilt on reopening, unlike derived ones, so the width of 150 and the hidden
    // peso both last.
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
    // Counts how often the query really moves. The selection gives one and moveTo() one more; a
    // grid that answered the query's move with a move of its own would bring the count to three.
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
    // The first three rows take positions 0 to 2, so the new one is at 3.
    EXPECT_EQ(grid.currentIndex().row(), 3);
}

TEST_F(DBGridTest, ARefusedMoveLeavesTheGridOnTheQueryRow) {
    // The throw stops the query before it leaves row 0. The grid was already asked for row 2, so
    // it has to go back, or the highlighted row would no longer be the one the query reads and
    // writes.
    animals->beforeScroll = [](db::Query&) { throw db::Error("Salve o animal antes"); };
    grid.setCurrentIndex(cell(2, 0));
    EXPECT_EQ(animals->recNo(), 0);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    ASSERT_EQ(dialogs.seam->messages().size(), 1u);
    EXPECT_EQ(dialogs.seam->messages()[0].text, "Salve o animal antes");
}

struct NextColumnCase {
    const char* name;
    // Both from and expected are column numbers among the five derived columns, 0 to 4.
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
    // Row 1 has a row above and one below, so a step that also changed the row, as wrapping from
    // the last column might, would show.
    animals->moveTo(1);
    grid.setSelectedColumn(c.from);
    // From column 1 with 2 hidden the step lands on 3. From 4 with 0 hidden it wraps to 0, finds
    // it hidden and goes on to 1.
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
    // The handler closes and reopens the query while the grid is still dealing with the click, so
    // the grid must stand having its columns rebuilt in the middle of the call. The handler itself
    // reads c for the last time before open().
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
    // In descending order the greatest brinco comes first, and the reopened query stands on its
    // first row.
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "A-03");
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(DBGridTest, AFailingTitleClickHandlerIsReported) {
    // The handler runs inside Qt's event delivery, which an exception must not cross. The grid
    // therefore has to catch the error and show its text.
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
    // Three separate locks: one of them is enough to keep the cell shut, and the cell opens when
    // all three are off.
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
    // An open cell is a QLineEdit somewhere below the grid, so null means that edit() opened
    // nothing.
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_EQ(editor != nullptr, c.editable);
    if (!c.editable) {
        EXPECT_EQ(animals->state(), State::Browse);
        // Writing through the model is refused as well, so the lock does not rest on the editor
        // staying shut.
        EXPECT_FALSE(grid.model()->setData(cell(1, 1), "1"));
        EXPECT_EQ(animals->field(u"peso").asDecimal(), dbtest::dec("512.25"));
        return;
    }
    EXPECT_EQ(editor->text(), "512,25");
    EXPECT_EQ(animals->state(), State::Edit) << "opening the cell puts the row in edit";
    editor->setText("600,5");
    // What is typed and still in the cell goes into the field before the post.
    animals->post();
    // The text was still uncommitted in the editor, so post() had to fetch it first. Without that,
    // the row would be stored with 512.25 and the typing lost.
    EXPECT_EQ(animals->field(u"peso").asDecimal(), dbtest::dec("600.5"));
    // Lets a delayed close of the editor run. If it wrote its text once more, the query would be
    // back in Edit.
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
    // The cursor goes to the start with nothing selected, so the digits fill the mask from the
    // left and pass over the slashes: 01012027 becomes 01/01/2027.
    editor->deselect();
    editor->setCursorPosition(0);
    for (const char c : std::string("01012027")) {
        // Qt's digit key codes are consecutive, so Key_0 plus 7 is Key_7. The line edit inserts
        // the text argument, not the key code.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + (c - '0'), Qt::NoModifier, QString(QLatin1Char(c)));
        QApplication::sendEvent(editor, &key);
    }
    EXPECT_EQ(editor->displayText(), "01/01/2027");
    animals->post();
    EXPECT_EQ(animals->field(u"abate").asDateTime(), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    QApplication::processEvents();
    // Qt views dispose of their editors with deleteLater(), and processEvents() alone does not
    // carry out such deletions here. Without this call findChild() below could return the old
    // editor.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The value in row 0 has the time 08:30. A date mask has no place for it, so writing the cell
    // back through one would lose the time.
    grid.setCurrentIndex(cell(0, 1));
    grid.edit(cell(0, 1));
    editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->inputMask().isEmpty());
    EXPECT_EQ(editor->text(), "01/03/2026 08:30:00");
}

// --- the keyboard ----------------------------------------------------------------------

// A form with an edit, the grid (brinco and valor and abate editable, peso
// not) and another edit, in that tab order.
class DBGridTabTest : public gridtest::AnimalsTest {
protected:
    DBGridTabTest() {
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(antes);
        layout->addWidget(grade);
        layout->addWidget(depois);
        grade->setDataSource(&source);
        grade->setColumns({GridColumn{.fieldName = "brinco"},
                           GridColumn{.fieldName = "peso", .readOnly = true},
                           GridColumn{.fieldName = "valor"}, GridColumn{.fieldName = "abate"}});
        grade->setReadOnly(false);
        form.resize(640, 320);
        form.show();
        // Keyboard focus belongs to the active window; without this, focusWidget() would not
        // follow the keys.
        QApplication::setActiveWindow(&form);
    }
    // The cells Tab (Shift+Tab) visits from where the grid is, as row:column,
    // and the widget that has the focus once the grid is left.
    std::string percorre(bool frente, QWidget** saiu = nullptr) {
        // The cell is noted before the key is pressed, so the starting cell is in the list even
        // where it is read-only, and the last key press is the one that leaves the grid.
        std::string visitadas;
        // Three editable columns in three rows make nine stops, so 20 is ample, and it ends the
        // loop if the focus never leaves the grid.
        for (int i = 0; i < 20 && QApplication::focusWidget() == grade; ++i) {
            visitadas += (visitadas.empty() ? "" : " ") + std::to_string(grade->currentIndex().row()) + ":" +
                         std::to_string(grade->currentIndex().column());
            QTest::keyClick(grade, frente ? Qt::Key_Tab : Qt::Key_Backtab,
                            frente ? Qt::NoModifier : Qt::ShiftModifier);
        }
        if (saiu)
            *saiu = QApplication::focusWidget();
        return visitadas;
    }
    QModelIndex cell(int row, int column) { return grade->model()->index(row, column); }

    // Qt's default tab order is the order in which widgets are created, so these declarations set
    // it: antes, grade, depois. The form comes first because it is the parent of the others, and
    // it deletes them.
    QWidget form;
    QLineEdit* antes = new QLineEdit(&form);
    DBGrid* grade = new DBGrid(&form);
    QLineEdit* depois = new QLineEdit(&form);
};

TEST_F(DBGridTabTest, TabVisitsTheEditableCellsRowAfterRowThenLeaves) {
    const struct {
        const char* name;
        bool frente;
        int linha, coluna; // where the grid is when Tab is first pressed
        const char* visitadas;
        bool depois; // the focus goes on to the edit after the grid (else before it)
    } casos[] = {
        {"Tab", true, 0, 0, "0:0 0:2 0:3 1:0 1:2 1:3 2:0 2:2 2:3", true},
        {"ShiftTab", false, 2, 3, "2:3 2:2 2:0 1:3 1:2 1:0 0:3 0:2 0:0", false},
        {"TabFromAReadOnlyCell", true, 1, 1, "1:1 1:2 1:3 2:0 2:2 2:3", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        // Focus given with a Tab reason would let the grid choose the cell. The starting cell is
        // set after the focus, so each case begins exactly where its row of the table says.
        grade->setFocus(Qt::OtherFocusReason);
        grade->setCurrentIndex(cell(c.linha, c.coluna));
        QWidget* saiu = nullptr;
        EXPECT_EQ(percorre(c.frente, &saiu), c.visitadas);
        EXPECT_EQ(saiu, c.depois ? depois : antes);
        EXPECT_EQ(animals->state(), State::Browse) << "passing through writes nothing";
    }
}

// Entering the grid by Tab lands on the row's first cell that can be edited;
// a grid where nothing can be edited is passed through at once.
TEST_F(DBGridTabTest, EnteringByTabAndAGridWithNothingToEdit) {
    // Cell (1, 1) is read-only. Entering by Tab keeps row 1 and goes back to column 0, not ahead
    // to column 2.
    grade->setCurrentIndex(cell(1, 1));
    antes->setFocus();
    QTest::keyClick(antes, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grade);
    EXPECT_EQ(grade->currentIndex(), cell(1, 0));

    grade->setReadOnly(true);
    QTest::keyClick(grade, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), depois);
}

// Tab in an open cell writes what it holds and goes to the next cell, where
// typing replaces the value; a value the field refuses keeps its cell.
TEST_F(DBGridTabTest, TabFromAnOpenCellWritesItAndMovesOn) {
    // Refuses amounts above 9999. The null test comes first, so an emptied cell passes without
    // being compared.
    animals->fieldOptions(u"valor").onValidate = [](db::Field&, const db::Value& v) {
        if (!v.isNull() && v.asDecimal() > dbtest::dec("9999"))
            throw db::Error("Valor acima do limite");
    };
    grade->setFocus();
    grade->setCurrentIndex(cell(0, 0));
    // The B opens the editor and also becomes its first character. From then on the editor has the
    // focus, so the rest of the text goes to focusWidget() and the cell ends up with B-9.
    QTest::keyClicks(grade, "B");
    ASSERT_NE(QApplication::focusWidget(), grade) << "typing opened the cell";
    QTest::keyClicks(QApplication::focusWidget(), "-9");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(animals->field(u"brinco").asText(), "B-9");
    EXPECT_EQ(QApplication::focusWidget(), grade);
    // Column 1 is read-only, so Tab goes from (0, 0) straight to (0, 2).
    EXPECT_EQ(grade->currentIndex(), cell(0, 2));

    // The two strings make 12345, which is over the limit. The field keeps 1234.5 and the grid
    // stays on the cell, so the user can correct the entry.
    QTest::keyClicks(grade, "1");
    QTest::keyClicks(QApplication::focusWidget(), "2345");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(dialogs.seam->messageTexts(), std::vector<QString>{"Valor acima do limite"});
    EXPECT_EQ(grade->currentIndex(), cell(0, 2)) << "the refused value keeps its cell";
    EXPECT_EQ(animals->field(u"valor").asDecimal(), dbtest::dec("1234.5"));
}

// On a tab page the grid is left for the page's next control, and past the
// page's last one for the page's tab: never round to the form's first control.
TEST_F(DBGridTabTest, OnAPageTheFocusStaysOnThePage) {
    QTabWidget abas;
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    auto* primeiro = new QLineEdit(pagina);
    auto* grid = new DBGrid(pagina);
    layout->addWidget(primeiro);
    layout->addWidget(grid);
    abas.addTab(pagina, QStringLiteral("Página"));
    auto* outra = new QLineEdit;
    abas.addTab(outra, QStringLiteral("Outra"));
    auto* fora = new QLineEdit(&form);
    form.layout()->addWidget(&abas);
    form.layout()->addWidget(fora);
    grid->setDataSource(&source);
    grid->setColumns({GridColumn{.fieldName = "brinco"}});
    grid->setReadOnly(false);
    QApplication::processEvents();

    grid->setFocus();
    // Row 2 is the last and column 0 the only one, so Tab has no cell left to visit. The grid is
    // also the page's last control, so the focus goes to the tab bar and not to fora, which lies
    // outside the page.
    grid->setCurrentIndex(grid->model()->index(2, 0));
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), abas.tabBar());
    grid->setFocus();
    // Going backwards from the first cell, the way out is primeiro, the control before the grid on
    // the same page.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), primeiro);
    // Adding the tab widget to the layout made it a child of the form, and a Qt parent deletes its
    // children. This one lives on the stack, so it is taken back out before the test ends.
    form.layout()->removeWidget(&abas);
    abas.setParent(nullptr);
}

// In a grid that can be edited, the cells that cannot are shaded; a grid that
// cannot be edited at all is drawn as it always was.
TEST_F(DBGridTabTest, TheCellsThatCannotBeEditedAreShaded) {
    // A cell counts as shaded when the model returns something for BackgroundRole. An invalid
    // QVariant leaves the view to its usual background.
    const auto sombreada = [this](int coluna) {
        return grade->model()->index(0, coluna).data(Qt::BackgroundRole).isValid();
    };
    EXPECT_EQ((std::vector<bool>{sombreada(0), sombreada(1), sombreada(2), sombreada(3)}),
              (std::vector<bool>{false, true, false, false}));
    grade->setReadOnly(true);
    EXPECT_EQ((std::vector<bool>{sombreada(0), sombreada(1), sombreada(2), sombreada(3)}),
              (std::vector<bool>{false, false, false, false}));
}

} // namespace

namespace {

// What Qt tells on the console while a test runs.
std::vector<QString>* avisos = nullptr;
// A Qt message handler is a plain function and cannot capture the test's list, so it reaches it
// through avisos. While avisos is null a message is dropped, as debug and info messages are in
// either case.
void guardaAviso(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (avisos && tipo != QtDebugMsg && tipo != QtInfoMsg)
        avisos->push_back(texto);
}

// Tab out of the last cell of a row into the next row: the row the cell was
// typed in is posted on the way, the editor is closed once, by the view, and
// Qt has nothing to warn about.
TEST_F(DBGridTest, TabFromARowsLastCellPostsItAndClosesTheEditorOnce) {
    grid.setColumns({GridColumn{.fieldName = "brinco"}, GridColumn{.fieldName = "peso"}});
    grid.setReadOnly(false);
    grid.show();
    QApplication::setActiveWindow(&grid);
    std::vector<QString> vistos;
    avisos = &vistos;
    // The list is hooked up before the handler goes in, so the first warning already has a place
    // to go. The previous handler is kept to be put back below.
    const QtMessageHandler anterior = qInstallMessageHandler(guardaAviso);

    grid.setFocus();
    grid.setCurrentIndex(cell(0, 1));
    grid.edit(cell(0, 1));
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("600,5");
    QTest::keyClick(editor, Qt::Key_Tab);
    // The delayed closing and the deletion of the editor must run while the handler is still
    // installed; otherwise a warning about closing it twice would go unseen.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The handler is taken out before avisos is cleared, and both happen before vistos goes out of
    // scope, so nothing can write to a dead list.
    qInstallMessageHandler(anterior);
    avisos = nullptr;
    EXPECT_EQ(vistos, std::vector<QString>{});
    EXPECT_EQ(grid.currentIndex(), cell(1, 0));
    EXPECT_EQ(animals->recNo(), 1);
    // Tab has moved the query to row 1, so it goes back to row 0 to read what was typed there.
    animals->first();
    EXPECT_EQ(animals->field(u"peso").asDecimal(), dbtest::dec("600.5"));
}

} // namespace
