#pragma once

#include "SourceLink.h"

#include <QFrame>

class QScrollBar;

namespace db {
class Query;
}

namespace ui {

// A panel repeated once per row of a query, a fixed number of rows in view.
// The controls placed on panel() edit the current row; the other rows in view
// show what those controls would show for them. A click on another row makes
// it the current one; the wheel and the scroll bar move the current row.
class DBCtrlGrid : public QFrame, private db::DataLink {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TDBCtrlGrid")
    Q_CLASSINFO("vclAncestors", "TWinControl,TControl")
public:
    explicit DBCtrlGrid(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return link_.source(); }
    db::Query* dataSet() const;

    // Where the controls of one row go, placed by position.
    QWidget* panel() const { return panel_; }
    int rowCount() const { return rowCount_; }
    void setRowCount(int rows);
    int panelHeight() const { return panelHeight_; }
    void setPanelHeight(int height);
    // The first row in view.
    int topRow() const { return top_; }
    // The view row that holds the panel; -1 when the query is closed.
    int panelIndex() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void activeChanged(bool active) override;
    void dataSetChanged() override;
    void follow();
    void moveCurrent(int row);
    void paintRow(QPainter& painter, int row, const QRect& slot);

    SourceLink link_{*this};
    QWidget* panel_;
    QScrollBar* scrollBar_;
    int rowCount_ = 3;
    int panelHeight_ = 28;
    int top_ = 0;
    bool following_ = false;
};

} // namespace ui
