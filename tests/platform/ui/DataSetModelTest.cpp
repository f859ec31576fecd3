/*
 * Checks how a Qt table model presents a live query: formatted text, chosen columns, repaint and
 * reset signals, the current row, and values written back through cells. The fixture hooks the
 * model to the three-animal query of the support header and counts the model's signals, so a test
 * drives the query and reads the outcome through the model, or writes a cell and looks at the
 * query. By default the columns are the visible fields in query order: 0 id, 1 brinco, 2 peso, 3
 * valor, 4 abate. Rows count from zero, so animal 2 is row 1.
 */
#include "GridTestSupport.h"

#include "platform/ui/DataSetModel.h"

namespace {

using ui::DataSetModel;
using ui::ModelColumn;

class DataSetModelTest : public gridtest::AnimalsTest {
protected:
    // The signals are connected after the source is set, so what the model emits while attaching
    // is not counted and both counters start at zero.
    DataSetModelTest() {
        model.setDataSource(&source);
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             ++repaints;
                             repainted = {from.row(), to.row()};
                         });
    }

    QString text(int row, int column) { return model.index(row, column).data().toString(); }
    QString header(int column) { return model.headerData(column, Qt::Horizontal).toString(); }
    Qt::Alignment alignment(int row, int column) {
        return Qt::Alignment::fromInt(model.index(row, column).data(Qt::TextAlignmentRole).toInt());
    }

    // Belongs to the derived fixture, so it is destroyed before the source and the query it was
    // given, which are members of the base.
    DataSetModel model;
    int resets = 0;
    int repaints = 0;
    std::pair<int, int> repainted{-1, -1}; // rows of the last repaint
};

TEST_F(DataSetModelTest, ShowsEveryVisibleFieldThroughItsDisplayFormat) {
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 5); // "nota" is hidden
    EXPECT_EQ(header(0), "id");
    EXPECT_EQ(header(1), "Brinco");
    EXPECT_EQ(text(0, 1), "A-01");
    // The comma and point of a display format mark grouping and decimals, while the text uses the
    // region's signs: 1480.125 under #,##0.000 reads 1.480,125.
    EXPECT_EQ(text(0, 2), "450,500");
    EXPECT_EQ(text(2, 2), "1.480,125");
    EXPECT_EQ(text(0, 3), "1.234,50");
    EXPECT_EQ(text(1, 3), ""); // null
    EXPECT_EQ(text(0, 4), "01/03/2026 08:30");
    EXPECT_EQ(text(2, 4), "");
    EXPECT_EQ(alignment(0, 2), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(alignment(0, 1), Qt::AlignLeft | Qt::AlignVCenter);
    // A cell editor starts from every digit, in the region's notation.
    EXPECT_EQ(model.index(0, 2).data(Qt::EditRole).toString(), "450,5");
}

TEST_F(DataSetModelTest, OwnColumnsChooseTheirFieldsCaptionsAndFormats) {
    // Field names match whatever their case, so VALOR finds valor. A column whose field does not
    // exist still takes its place, with its name as the title and empty cells.
    model.setColumns({ModelColumn{.fieldName = "VALOR", .caption = "Valor (R$)", .displayFormat = "$#,0.00"},
                      ModelColumn{.fieldName = "brinco", .alignment = Qt::AlignRight},
                      ModelColumn{.fieldName = "nota"}, ModelColumn{.fieldName = "sem_campo"}});
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(header(0), "Valor (R$)");
    EXPECT_EQ(text(0, 0), "R$1.234,50");
    EXPECT_EQ(alignment(0, 1), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(text(2, 2), "z"); // a hidden field shows when a column asks for it
    EXPECT_EQ(header(3), "sem_campo");
    EXPECT_EQ(text(0, 3), "");
}

TEST_F(DataSetModelTest, FollowsPostsDeletesAppendsAndCancelledUpdates) {
    animals->moveTo(1);
    animals->edit();
    animals->field(u"peso").setText("600");
    EXPECT_EQ(text(1, 2), "600,000") << "the row being edited shows what was typed";
    animals->post();
    EXPECT_EQ(resets, 0);
    // Only that a repaint happened matters here; how many an edit and a post cause is left open.
    EXPECT_GT(repaints, 0);

    // A change in the number of rows resets the model, here from 3 to 2, and A-03 moves up to row
    // 1.
    animals->deleteRecord();
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(text(1, 1), "A-03");

    append(9, "A-09", "10.5");
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(text(2, 1), "A-09");
    EXPECT_EQ(text(2, 3), "10,50");
    EXPECT_EQ(model.currentRow(), 2);

    // As many rows as before, other rows: every row is read again.
    resets = 0;
    // Undoes the edit, the delete and the append together: A-01, A-03, A-09 become A-01, A-02,
    // A-03. The count stays 3, so the model repaints rows 0 to 2 instead of resetting.
    animals->cancelUpdates();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(repainted, std::make_pair(0, 2));
    EXPECT_EQ(text(1, 1), "A-02");
    EXPECT_EQ(text(1, 2), "512,250");
    EXPECT_EQ(text(2, 1), "A-03");

    animals->close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.currentRow(), -1);
    animals->open();
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(DataSetModelTest, MovingThroughThousandsOfRowsNeverResetsThem) {
    auto many = open("SELECT g AS n FROM generate_series(1, 5000) g");
    db::DataSource manySource(many.get());
    model.setDataSource(&manySource);
    ASSERT_EQ(model.rowCount(), 5000);
    EXPECT_EQ(text(4999, 0), "5000");
    // Changing the source may reset the model, so the count starts again before the moves.
    resets = 0;
    int announced = -1;
    QObject::connect(&model, &DataSetModel::currentRowChanged, [&](int row) { announced = row; });
    many->last();
    many->moveTo(2500);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(announced, 2500);
}

TEST_F(DataSetModelTest, IsReadOnlyUntilToldOtherwise) {
    const QModelIndex peso = model.index(0, 2);
    EXPECT_FALSE(model.flags(peso) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(peso, "1"));
    EXPECT_EQ(animals->state(), db::Query::State::Browse);

    model.setReadOnly(false);
    // Writing a cell first brings the query to that cell's row and puts it in edit. Nothing is
    // posted, so the state is still Edit afterwards.
    ASSERT_TRUE(model.setData(model.index(2, 2), "1.234,5"));
    EXPECT_EQ(animals->recNo(), 2);
    EXPECT_EQ(animals->state(), db::Query::State::Edit);
    EXPECT_EQ(animals->field(u"peso").asDecimal(), dbtest::dec("1234.5"));
}

// Passing through the cells, each editor written back as it opened, is no
// change of any row: nothing for a save or a close to write.
TEST_F(DataSetModelTest, ACellWrittenBackAsItWasChangesNoRow) {
    model.setReadOnly(false);
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 1; column < model.columnCount(); ++column) {
            const QModelIndex cell = model.index(row, column);
            // The edit text must parse back to the stored value: 450.5 is offered as 450,5 and
            // read as 450.5 again. The walk also crosses null cells, valor in row 1 and abate in
            // row 2.
            ASSERT_TRUE(model.setData(cell, cell.data(Qt::EditRole)));
            EXPECT_FALSE(animals->modified()) << row << "/" << column;
        }
    // Settles a row the walk may have left in edit before asking whether updates are queued.
    animals->checkBrowseMode();
    EXPECT_FALSE(animals->updatesPending());
    // A change typed the same way is one.
    ASSERT_TRUE(model.setData(model.index(1, 3), "7,25"));
    EXPECT_TRUE(animals->modified());
    EXPECT_EQ(animals->field(u"valor").asDecimal(), dbtest::dec("7.25"));
}

TEST_F(DataSetModelTest, ARefusedCellValueIsReportedAndLeavesTheField) {
    model.setReadOnly(false);
    // Not a number, so the integer id cannot take it: one message goes to the scripted dialogs and
    // the call returns false.
    EXPECT_FALSE(model.setData(model.index(0, 0), "um"));
    ASSERT_EQ(dialogs.seam->messages().size(), 1u);
    EXPECT_EQ(animals->field(u"id").asInteger(), 1);
}

} // namespace
