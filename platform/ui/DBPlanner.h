#pragma once

#include "SourceLink.h"
#include "platform/db/Value.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

namespace db {
class Query;
}

namespace ui {

// One entry of the day planner: a rich-text card in a day column, at a fixed
// row (position) of that day.
struct PlannerItem {
    QDate day;
    int row = 0;
    db::Value key;
    // The planner's HTML subset: paragraphs (<P align="center">), <B>, <I>,
    // <U>, <FONT color=".." bgcolor="..">; a paragraph whose text sits on a
    // background colour is drawn as a band across the card.
    QString text;
    QColor fontColor = Qt::black;
    QColor color = Qt::white;
    // No in-place text editing.
    bool readOnly = true;
};

// The row of the data set an item is being built from.
class PlannerRecord {
public:
    PlannerRecord(db::Query& query, int row) : query_(query), row_(row) {}
    // The field's value in that row; null for a field the data set lacks.
    db::Value value(QStringView field) const;

private:
    db::Query& query_;
    int row_;
};

class DBPlanner;

// Builds the planner's items from the rows of a data set: the start field
// gives the day, the resource field the row within it, the notes field the
// text, the key field what identifies the row. Only days of the period show.
class DBPeriodSource : public QObject, private db::DataLink {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TDBPeriodSource")
    Q_CLASSINFO("vclAncestors", "TDBItemSource,TComponent")
public:
    explicit DBPeriodSource(QObject* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return link_.source(); }
    db::Query* dataSet() const { return link_.dataSet(); }

    QString startTimeField;
    QString endTimeField;
    QString keyField;
    QString resourceField;
    QString notesField;

    // The days shown, both included.
    void setPeriod(const QDate& start, const QDate& end);
    QDate startDate() const { return start_; }
    QDate endDate() const { return end_; }
    int dayCount() const;

    // Sets colours and flags of an item from its row, after the fields.
    std::function<void(const PlannerRecord&, PlannerItem&)> onFieldsToItem;

    const std::vector<PlannerItem>& items() const { return items_; }
    // The item of the data set's current row; null when none shows.
    const PlannerItem* currentItem() const;
    // Makes the item's row the data set's current one, and its card the
    // current card.
    void select(const PlannerItem& item);
    // No card is the current one until one is selected or the data set moves
    // to another row: what the user has not picked is not acted on.
    void clearCurrent();
    // The card of the data set's current row is the current one again.
    void followCurrentRow();
    // Builds the items again from the data set.
    void rebuild();

private:
    friend class DBPlanner;
    void activeChanged(bool active) override;
    void dataSetChanged() override;
    void fieldChanged(db::Field& field) override;

    SourceLink link_{*this};
    QDate start_;
    QDate end_;
    std::vector<PlannerItem> items_;
    db::Value currentKey_;
    QPointer<DBPlanner> planner_;
};

// A day planner: one column per day of the item source's period, a top bar
// with the date and the day's name, a fixed number of rows per day. A click
// selects an item (and its row of the data set), a double click and a drag
// to another day are reported; the card of the current row is drawn navy
// with white text.
class DBPlanner : public QAbstractScrollArea {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TDBPlanner")
    Q_CLASSINFO("vclAncestors", "TCustomPlanner,TCustomControl,TWinControl,TControl")
public:
    explicit DBPlanner(QWidget* parent = nullptr);
    ~DBPlanner() override;

    void setItemSource(DBPeriodSource* source);
    DBPeriodSource* itemSource() const { return source_.data(); }

    int positions() const { return positions_; }
    void setPositions(int rows);
    int positionHeight() const { return positionHeight_; }
    void setPositionHeight(int height);
    int columnWidth() const { return columnWidth_; }
    void setColumnWidth(int width);
    int headerHeight() const { return headerHeight_; }
    QColor selectColor = QColor(0, 0, 128);
    QColor selectFontColor = Qt::white;

    // The month and year the planner was set to show.
    int displayMonth = 0;
    int displayYear = 0;

    // Column of the day within the period (-1 outside), and back.
    int columnOfDay(const QDate& day) const;
    QDate dayOfColumn(int column) const;
    // The column under a viewport x position, -1 past the last one.
    int columnAt(int x) const;
    // Scrolls so that the column is the leftmost one in view.
    void scrollToColumn(int column);
    int leftVisibleColumn() const;
    // Selects the item (its row becomes the data set's current one) and
    // brings it into view.
    void selectItem(const PlannerItem& item);
    // Where an item's card is drawn, in viewport coordinates.
    QRect itemRect(const PlannerItem& item) const;
    // The item under a viewport position; null when none.
    const PlannerItem* itemAt(const QPoint& pos) const;
    // The date and day-name captions of a column's top bar.
    static QString dateCaption(const QDate& day);
    static QString dayName(const QDate& day);

    std::function<void(const PlannerItem&)> onItemDblClick;
    // An item dropped on another day; the handler stores the move (the
    // planner follows the data set).
    std::function<void(const PlannerItem&, const QDate& day)> onItemMove;

    // Paints the item's card (also what the tests look at).
    void paintItem(QPainter& painter, const PlannerItem& item, const QRect& rect, bool selected) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Arrows move among the cards (left and right to the nearest card of the
    // neighbouring days that have any), Enter opens the current one.
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class DBPeriodSource;
    class Header;
    void itemsChanged();
    void updateScrollBars();
    // Scrolls as little as needed to show the card whole.
    void ensureVisible(const PlannerItem& item);

    QPointer<DBPeriodSource> source_;
    Header* header_;
    int positions_ = 100;
    int positionHeight_ = 90;
    int columnWidth_ = 180;
    int headerHeight_ = 40;
    // A drag in progress: the item's key and where it would land.
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressPos_;
    db::Value dragKey_;
    int dropColumn_ = -1;
};

// The planner's HTML as Qt rich text: the bands' background colours moved from
// their font to their paragraph.
QString plannerHtml(const QString& text);

} // namespace ui
