/*
 * Drives a planner widget with simulated mouse and keyboard input over an in-memory query and
 * checks the layout, the painting and the query's current row. Rows added to the query become
 * items of the period source, through its field names and its onFieldsToItem hook, and the planner
 * lays them out with one column per day and one row per position. Selection travels the other way:
 * a click or an arrow key moves the query, and the source's current item follows it. Pixel
 * positions in the tests depend on the sizes set in the fixture.
 */
#include "platform/ui/DBPlanner.h"
#include "ControlTestSupport.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using controltest::addRow;
using controltest::Form;
using controltest::memoryQuery;

// The caption test also needs this to be the 1st of the month: it builds the day number as i + 1
// and takes the weekday names in order from Segunda.
const QDate Inicio(2027, 3, 1); // a Monday

// Negative offsets, and those above 28, give days outside the fixture's period, which the tests
// use for orders that must not be shown.
QDateTime dia(int offset) {
    return Inicio.addDays(offset).startOfDay();
}

// Orders of a 29-day period on a planner of 10 positions per day, bound as
// the calendar binds its order query.
class PlannerForm : public ::testing::Test {
protected:
    PlannerForm() {
        rows = memoryQuery({{"NUMERO", db::DataType::Integer},
                            {"DATA_ABATE", db::DataType::DateTime},
                            {"POSICAO", db::DataType::Integer},
                            {"TEXTO", db::DataType::Text},
                            {"SITUACAO", db::DataType::Text}});
        source.setDataSet(rows.get());
        // One field serves as both start and end, so each order begins and ends on the same day.
        periodo.startTimeField = periodo.endTimeField = QStringLiteral("DATA_ABATE");
        periodo.keyField = QStringLiteral("NUMERO");
        periodo.resourceField = QStringLiteral("POSICAO");
        periodo.notesField = QStringLiteral("TEXTO");
        // Only "FE" sets a colour here. Other rows keep the item's default, which the tests expect
        // to be black.
        periodo.onFieldsToItem = [](const ui::PlannerRecord& record, ui::PlannerItem& item) {
            if (record.value(u"SITUACAO").asText() == QLatin1String("FE"))
                item.fontColor = Qt::red;
        };
        periodo.setDataSource(&source);
        // Both ends belong to the period: offset 28 lands in column 28, while offset 29 is left
        // out.
        periodo.setPeriod(Inicio, Inicio.addDays(28));
        planner = form.add(new ui::DBPlanner);
        planner->setPositions(10);
        planner->setColumnWidth(150);
        planner->setPositionHeight(60);
        // At 150 pixels a column, a width of 620 holds about four of the 29 days, so later days
        // are reached only by scrolling.
        planner->setMinimumSize(620, 400);
        planner->setItemSource(&periodo);
        form.showActive();
    }
    // The item can be looked up straight after this call, with no refresh in between. Tests that
    // depend on the current row call rows->first() once their orders are in.
    void ordem(int numero, int offset, int posicao, const QString& situacao = QStringLiteral("PE")) {
        addRow(*rows,
               {numero, dia(offset), posicao, QStringLiteral("<P>O.C: Nº %1</P>").arg(numero), situacao});
    }
    // Returns null when the order has no item, which is how the tests recognise an order that is
    // not shown. The result points into the source's items, so look it up again after changing a
    // row.
    const ui::PlannerItem* item(int numero) const {
        for (const ui::PlannerItem& i : periodo.items())
            if (i.key == db::Value(numero))
                return &i;
        return nullptr;
    }
    // The order must be shown, because the item is dereferenced without a check.
    QPoint centro(int numero) const { return planner->itemRect(*item(numero)).center(); }
    // A point 20 pixels inside the column's left edge, in viewport coordinates. With no scrolling,
    // column 1 gives 1 * 150 - 0 + 20 = 170.
    QPoint centroColuna(int coluna, int y) const {
        return {coluna * planner->columnWidth() - planner->horizontalScrollBar()->value() + 20, y};
    }

    fixtures::SeamGuard dialogs;
    std::unique_ptr<db::Query> rows;
    db::DataSource source;
    ui::DBPeriodSource periodo;
    // Declared after the query, the data source and the period source, so it is destroyed before
    // them.
    Form form;
    ui::DBPlanner* planner;
};

TEST_F(PlannerForm, EachItemSitsInItsDayAndPositionWithinThePeriod) {
    const struct {
        int numero;
        int offset;
        int posicao;
        int coluna; // -1: not shown
        int linha;
    } casos[] = {
        {1, 0, 0, 0, 0},   // the first day
        {2, 0, 1, 0, 1},   // the same day, next position
        {3, 28, 0, 28, 0}, // the last day
        {4, -1, 0, -1, 0}, // the day before the period
        {5, 29, 0, -1, 0}, // the day after it
        {6, 5, 3, 5, 3},   // a free position further down
        {7, 5, 3, 5, 4},   // a taken position: the next free one
        {8, 6, 9, 6, 9},   // the last position
        {9, 6, 10, -1, 0}, // past the last position: not shown
    };
    // Rows go in by number, so order 6 takes position 3 of day 5 first and order 7, asking for the
    // same place, moves down to 4.
    for (const auto& c : casos)
        ordem(c.numero, c.offset, c.posicao);
    for (const auto& c : casos) {
        const ui::PlannerItem* i = item(c.numero);
        if (c.coluna < 0) {
            EXPECT_EQ(i, nullptr) << c.numero;
            continue;
        }
        ASSERT_NE(i, nullptr) << c.numero;
        EXPECT_EQ(planner->columnOfDay(i->day), c.coluna) << c.numero;
        EXPECT_EQ(i->row, c.linha) << c.numero;
        EXPECT_EQ(i->text, QStringLiteral("<P>O.C: Nº %1</P>").arg(c.numero));
    }
}

TEST_F(PlannerForm, TheItemFollowsItsRowAndTheCurrentRowIsTheSelectedOne) {
    ordem(1, 2, 0, QStringLiteral("FE"));
    ordem(2, 2, 1);
    EXPECT_EQ(item(1)->fontColor, QColor(Qt::red));
    EXPECT_EQ(item(2)->fontColor, QColor(Qt::black));
    // The query's move alone changes the source's current item; the planner is not touched.
    rows->first();
    ASSERT_NE(periodo.currentItem(), nullptr);
    EXPECT_EQ(periodo.currentItem()->key, db::Value(1));

    // A click on the second card makes its row the current one.
    QTest::mouseClick(planner->viewport(), Qt::LeftButton, {}, centro(2));
    EXPECT_EQ(rows->field(u"NUMERO").asInteger(), 2);
    EXPECT_EQ(periodo.currentItem()->key, db::Value(2));

    // Edited rows show their new state at once.
    rows->edit();
    rows->field(u"SITUACAO").setText(QStringLiteral("FE"));
    rows->post();
    EXPECT_EQ(item(2)->fontColor, QColor(Qt::red));
}

TEST_F(PlannerForm, TheCurrentCardIsNavyWithWhiteTextAndBandsSpanTheCard) {
    ui::PlannerItem card;
    card.day = Inicio;
    card.text = QStringLiteral(
        "<P align=\"center\"><B><FONT bgcolor=\"silver\" color=\"green\">Liberado</FONT></B></P>"
        "\r\n<P>O.C: Nº 1</P>");
    card.color = QColor(QStringLiteral("#F0F0F0"));
    const QRect rect(0, 0, 140, 56);
    for (const bool selecionado : {false, true}) {
        QImage imagem(rect.size(), QImage::Format_RGB32);
        // White matches none of the colours expected below, so a spot left unpainted fails the
        // test.
        imagem.fill(Qt::white);
        QPainter painter(&imagem);
        planner->paintItem(painter, card, rect, selecionado);
        painter.end();
        // The band: silver from the card's left edge, also on a selected card.
        EXPECT_EQ(imagem.pixelColor(4, 6), QColor(QStringLiteral("silver"))) << selecionado;
        // Below the text: the card's own colour or navy.
        EXPECT_EQ(imagem.pixelColor(70, 50), selecionado ? QColor(0, 0, 128) : card.color) << selecionado;
    }
    // The FONT's bgcolor moves to the enclosing paragraph as a style, which makes the band span
    // the card instead of just the word. The line break between the paragraphs is dropped.
    EXPECT_EQ(ui::plannerHtml(card.text),
              QStringLiteral("<p align=\"center\" style=\"background-color:silver\"><B><FONT color=\"green\">"
                             "Liberado</FONT></B></p><p>O.C: Nº 1</p>"));
}

TEST_F(PlannerForm, DraggingACardToAnotherDayReportsThatDay) {
    ordem(1, 2, 0);
    ordem(2, 3, 0);
    rows->first();
    std::vector<std::pair<std::int64_t, QDate>> movidos;
    // The drop is stored by this handler, through an ordinary edit of the row. The card's new
    // column then follows from the changed row.
    planner->onItemMove = [&](const ui::PlannerItem& i, const QDate& day) {
        movidos.emplace_back(i.key.asInteger(), day);
        // As the calendar stores it: the row's day changes.
        rows->edit();
        rows->field(u"DATA_ABATE").setDateTime(day.startOfDay());
        rows->post();
    };
    const QPoint de = centro(2);
    QTest::mousePress(planner->viewport(), Qt::LeftButton, {}, de);
    // Order 2 starts on day 3 and is released over column 1, so the reported day is Inicio plus 1.
    QTest::mouseMove(planner->viewport(), centroColuna(1, de.y()));
    QTest::mouseRelease(planner->viewport(), Qt::LeftButton, {}, centroColuna(1, de.y()));
    ASSERT_EQ(movidos.size(), 1u);
    EXPECT_EQ(movidos[0], std::make_pair(std::int64_t{2}, Inicio.addDays(1)));
    EXPECT_EQ(planner->columnOfDay(item(2)->day), 1);

    // A drop on the card's own day, or a click without moving, moves nothing.
    const QPoint agora = centro(2);
    // Moving 20 pixels straight down stays inside the same column, so the day is unchanged and the
    // handler is not called.
    QTest::mousePress(planner->viewport(), Qt::LeftButton, {}, agora);
    QTest::mouseMove(planner->viewport(), agora + QPoint(0, 20));
    QTest::mouseRelease(planner->viewport(), Qt::LeftButton, {}, agora + QPoint(0, 20));
    QTest::mouseClick(planner->viewport(), Qt::LeftButton, {}, centro(1));
    EXPECT_EQ(movidos.size(), 1u);
}

TEST_F(PlannerForm, ADoubleClickReportsTheItemWithItsRowCurrent) {
    ordem(1, 0, 0);
    ordem(2, 0, 1);
    rows->first();
    std::vector<std::int64_t> clicados;
    planner->onItemDblClick = [&](const ui::PlannerItem& i) {
        clicados.push_back(i.key.asInteger());
        // The row must already be current when the handler runs, so a handler can read the query
        // directly.
        EXPECT_EQ(rows->field(u"NUMERO").asInteger(), i.key.asInteger());
    };
    QTest::mouseDClick(planner->viewport(), Qt::LeftButton, {}, centro(2));
    // Column 0 has cards in positions 0 and 1 only, which end at 120 pixels. This point lies below
    // them and must report nothing.
    QTest::mouseDClick(planner->viewport(), Qt::LeftButton, {}, QPoint(5, planner->viewport()->height() - 5));
    EXPECT_EQ(clicados, std::vector<std::int64_t>{2});
}

TEST_F(PlannerForm, ArrowsMoveAmongTheCardsAndEnterOpensTheCurrentOne) {
    // Day 2: rows 0 and 1; day 5: rows 1 and 3; day 20: row 0 (out of view).
    ordem(1, 2, 0);
    ordem(2, 2, 1);
    ordem(3, 5, 1);
    ordem(4, 5, 3);
    ordem(5, 20, 0);
    rows->first();
    planner->setFocus();
    const struct {
        Qt::Key tecla;
        int numero; // the current row afterwards
    } passos[] = {
        {Qt::Key_Down, 2},  {Qt::Key_Down, 2},                     // no card further down
        {Qt::Key_Right, 3}, {Qt::Key_Down, 4},                     // the same row in the next day with cards
        {Qt::Key_Left, 2},  {Qt::Key_Up, 1},    {Qt::Key_Left, 1}, // nothing before day 2
        {Qt::Key_Right, 3}, {Qt::Key_Right, 5},
    };
    // Right from order 2 keeps row 1 and skips the empty days to reach order 3. Left from order 4
    // finds no row 3 on day 2 and settles on order 2, in row 1.
    for (const auto& p : passos) {
        QTest::keyClick(planner, p.tecla);
        EXPECT_EQ(rows->field(u"NUMERO").asInteger(), p.numero) << p.tecla;
    }
    // The card reached is in view.
    EXPECT_TRUE(planner->viewport()->rect().contains(planner->itemRect(*item(5))));
    std::vector<std::int64_t> abertos;
    planner->onItemDblClick = [&](const ui::PlannerItem& i) { abertos.push_back(i.key.asInteger()); };
    // Return uses the same callback as a double click.
    QTest::keyClick(planner, Qt::Key_Return);
    EXPECT_EQ(abertos, std::vector<std::int64_t>{5});
}

TEST_F(PlannerForm, ScrollingMakesAGivenDayTheLeftmostColumn) {
    // Ten positions are only 600 pixels tall, too short to bring position 7, at 420 pixels, to the
    // top of the view.
    planner->setPositions(30);
    ordem(1, 14, 0);
    ordem(2, 28, 7);
    // Even the last day, column 28, must be able to stand leftmost, so the scroll range has to
    // reach past the point where the last column first becomes visible.
    for (const int coluna : {14, 0, 28, 3}) {
        planner->scrollToColumn(coluna);
        EXPECT_EQ(planner->leftVisibleColumn(), coluna);
        // The last pixel of the leftmost column still belongs to that column.
        EXPECT_EQ(planner->columnAt(planner->columnWidth() - 1), coluna);
    }
    planner->scrollToColumn(14);
    // A card is inset 2 pixels from its cell, here on the left and below at the top.
    EXPECT_EQ(planner->itemRect(*item(1)).left(), 2);
    EXPECT_EQ(planner->itemAt(QPoint(10, 10))->key, db::Value(1));

    // Further positions come into view by scrolling down.
    planner->scrollToColumn(28);
    EXPECT_GT(planner->itemRect(*item(2)).top(), planner->viewport()->height());
    planner->verticalScrollBar()->setValue(7 * planner->positionHeight());
    EXPECT_EQ(planner->itemRect(*item(2)).top(), 2);
}

TEST(PlannerCaptions, DateAndPortugueseDayNameOfEachColumn) {
    const char* const nomes[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
    for (int i = 0; i < 7; ++i) {
        const QDate day = Inicio.addDays(i);
        // The number is padded to two digits, so i = 0 gives 01/03/2027.
        EXPECT_EQ(ui::DBPlanner::dateCaption(day),
                  QStringLiteral("%1/03/2027").arg(i + 1, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(ui::DBPlanner::dayName(day), QString::fromUtf8(nomes[i]));
    }
}

} // namespace
