/*
 * Checks a grid that repeats a panel of data controls down the rows of a query. There is one live
 * panel: it sits on the current row, and the other rows in view are painted with their own values.
 * The fixture adds a navigator on the same source, so tests can move the query, click or type and
 * then compare the query, the panel's position and the buttons. Row positions count from 0, while
 * the ID values start at 1.
 */
#include "platform/ui/DBCtrlGrid.h"
#include "ControlTestSupport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"

#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using controltest::addRow;
using controltest::Form;
using controltest::memoryQuery;
using Action = ui::DBNavigator::Action;
using State = db::Query::State;

// Five criteria-like rows in a grid of three rows in view, one edit per row,
// and a navigator.
class CtrlGridForm : public ::testing::Test {
protected:
    CtrlGridForm() {
        rows = memoryQuery({{"ID", db::DataType::Integer}, {"NOME", db::DataType::Text}});
        for (int i = 1; i <= 5; ++i)
            addRow(*rows, {i, QStringLiteral("linha %1").arg(i)});
        rows->first();
        source.setDataSet(rows.get());
        grid = form.add(new ui::DBCtrlGrid);
        grid->setRowCount(3);
        grid->setPanelHeight(30);
        edit = new ui::DBEdit(grid->panel());
        edit->setGeometry(4, 3, 120, 24);
        edit->setDataSource(&source);
        edit->setDataField(QStringLiteral("NOME"));
        grid->setDataSource(&source);
        // Three rows of 30 take 90 pixels, which leaves 6 for the frame.
        grid->setMinimumSize(200, 96);
        navigator = form.add(new ui::DBNavigator);
        navigator->setDataSource(&source);
        form.showActive();
    }

    fixtures::SeamGuard dialogs;
    // Members are destroyed from the last to the first, so the form goes before the source and the
    // source before the query it points to. Keep this order.
    std::unique_ptr<db::Query> rows;
    db::DataSource source;
    Form form;
    ui::DBCtrlGrid* grid;
    ui::DBEdit* edit;
    ui::DBNavigator* navigator;
};

TEST_F(CtrlGridForm, ThePanelFollowsTheCurrentRowAndKeepsItInView) {
    EXPECT_EQ(grid->panelIndex(), 0);
    EXPECT_EQ(edit->text(), "linha 1");
    // With three rows in view, row 4 needs topRow 2, which puts the panel at 4 - 2 = 2. Going back
    // to row 1 scrolls just far enough to show it, so topRow becomes 1 and the panel returns to
    // the top.
    rows->moveTo(4);
    EXPECT_EQ(grid->topRow(), 2);
    EXPECT_EQ(grid->panelIndex(), 2);
    EXPECT_EQ(edit->text(), "linha 5");
    rows->moveTo(1);
    EXPECT_EQ(grid->topRow(), 1);
    EXPECT_EQ(grid->panelIndex(), 0);
    EXPECT_EQ(grid->panel()->y(), grid->frameWidth());
}

TEST_F(CtrlGridForm, AClickOnAnotherRowMakesItCurrentAfterPostingTheEdit) {
    edit->setFocus();
    edit->selectAll();
    controltest::type("mudada");
    // The point lies right of the edit, which ends at x 124, and 10 pixels into the third row, so
    // it hits the painted part of the grid while the panel is on the first row.
    const QPointF third(150, grid->frameWidth() + 2 * 30 + 10);
    QMouseEvent click(QEvent::MouseButtonPress, third, grid->mapToGlobal(third), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &click);
    EXPECT_EQ(rows->recNo(), 2);
    EXPECT_EQ(rows->state(), State::Browse);
    EXPECT_EQ(rows->valueAt(0, 1).asText(), "mudada");
    EXPECT_EQ(grid->panelIndex(), 2);
}

TEST_F(CtrlGridForm, TheOtherRowsShowTheirOwnValues) {
    // The second row is painted, not edited: changing its value changes its
    // pixels while the panel stays on the first row.
    const QRect second(0, grid->frameWidth() + 30, 130, 30);
    const QImage before = grid->grab(second).toImage();
    rows->moveTo(1);
    rows->edit();
    rows->field(u"NOME").setText(QStringLiteral("WWWWWWWW"));
    rows->post();
    // The panel must be back on the first row before the second grab. Left on the second row, it
    // would cover the painted values being compared.
    rows->first();
    EXPECT_EQ(grid->panelIndex(), 0);
    EXPECT_NE(grid->grab(second).toImage(), before);
}

TEST_F(CtrlGridForm, TheNavigatorInsertsBeforeTheCurrentRowAndDeletesWithoutAsking) {
    navigator->setVisibleButtons({Action::Insert, Action::Delete});
    EXPECT_TRUE(navigator->button(Action::Insert)->isVisibleTo(&form));
    EXPECT_FALSE(navigator->button(Action::First)->isVisibleTo(&form));
    rows->moveTo(1);
    navigator->button(Action::Insert)->click();
    EXPECT_EQ(rows->state(), State::Insert);
    EXPECT_EQ(rows->recNo(), 1);
    EXPECT_TRUE(navigator->button(Action::Post)->isEnabled());
    // The first Delete drops the unposted row and returns to ID 2. The second removes ID 2 itself,
    // so ID 3 moves into its place.
    navigator->button(Action::Delete)->click();
    EXPECT_EQ(rows->recordCount(), 5) << "deleting the new row cancels it";
    navigator->button(Action::Delete)->click();
    EXPECT_EQ(rows->recordCount(), 4);
    EXPECT_EQ(rows->field(u"ID").asInteger(), 3);
    EXPECT_TRUE(dialogs.seam->messages().empty());
}

TEST_F(CtrlGridForm, NavigatorButtonsFollowTheRowsAndTheState) {
    // The expected vectors follow the order of this list, so Insert is the fifth flag and Post the
    // seventh.
    const auto enabled = [&] {
        std::vector<bool> out;
        for (Action a : {Action::First, Action::Prior, Action::Next, Action::Last, Action::Insert,
                         Action::Delete, Action::Post, Action::Cancel})
            out.push_back(navigator->button(a)->isEnabled());
        return out;
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, true, true, true, false, false}));
    navigator->button(Action::Last)->click();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, false, true, true, false, false}));
    rows->edit();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, false, true, true, true, true}));
    navigator->button(Action::Cancel)->click();
    // With no rows left but the query still open, Insert is the one button that works. After
    // close() that goes off too, and the panel has no row to sit on, hence index -1.
    while (!rows->isEmpty())
        rows->deleteRecord();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false, true, false, false, false}));
    rows->close();
    EXPECT_EQ(enabled(), (std::vector<bool>(8, false)));
    EXPECT_FALSE(grid->panel()->isEnabled());
    EXPECT_EQ(grid->panelIndex(), -1);
}

} // namespace

namespace {

TEST_F(CtrlGridForm, ADataAwareLabelShowsEachRowsOwnValue) {
    auto* rotulo = new ui::DBText(grid->panel());
    rotulo->setGeometry(130, 3, 60, 24);
    rotulo->setDataSource(&source);
    rotulo->setDataField(QStringLiteral("ID"));
    // The form is already on screen, and Qt keeps a child added to a visible parent hidden until
    // it is shown.
    rotulo->show();
    // Starts at x 128, past the edit's right side, so the edit's text plays no part in the
    // comparison.
    const QRect second(128, grid->frameWidth() + 30, 64, 30);
    const QImage before = grid->grab(second).toImage();
    rows->moveTo(1);
    rows->edit();
    rows->field(u"ID").setInteger(88888);
    rows->post();
    rows->first();
    EXPECT_NE(grid->grab(second).toImage(), before);
}

} // namespace
