#pragma once

#include "DataTable.h"

#include <functional>
#include <vector>

namespace ui {

// A column of a data grid. Widths are in pixels and follow the user's resizing.
struct GridColumn {
    QString fieldName{};
    QString caption{}; // the title; empty: the field's display label
    int width = -1;    // -1: a width for the field, set when shown
    bool visible = true;
    Qt::Alignment alignment{};      // empty: as the field (numbers right)
    Qt::Alignment titleAlignment{}; // empty: left
    QString displayFormat{};        // empty: the field's
    bool readOnly = false;
    friend bool operator==(const GridColumn&, const GridColumn&) = default;
};

// The data-aware grid: one row per row of the query of its data source. With
// no columns of its own it shows every visible field of the open query, and
// columns() lists those.
class DBGrid : public DataTable {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TDBGrid")
    Q_CLASSINFO("vclAncestors", "TCustomDBGrid,TCustomGrid,TWinControl,TControl")
public:
    explicit DBGrid(QWidget* parent = nullptr);

    const std::vector<GridColumn>& columns() const { return columns_; }
    const GridColumn& column(int index) const { return columns_.at(static_cast<std::size_t>(index)); }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    // Columns of the grid's own; an empty list goes back to the fields'.
    void setColumns(std::vector<GridColumn> columns);
    void addColumn(GridColumn column);
    void setColumn(int index, GridColumn column);
    bool hasOwnColumns() const { return ownColumns_; }

    // What a column shows, resolved against the open query.
    QString titleOf(int index) const;
    Qt::Alignment alignmentOf(int index) const;
    db::Field* fieldOf(int index) const { return dataModel().fieldOf(index); }

    // The column of the current cell (-1: none) and moving it on the same row.
    int selectedColumn() const { return currentColumn(); }
    void setSelectedColumn(int index) { setCurrentColumn(index); }

    // Text columns widen, on each open, to the widest of the first rows
    // shown (up to a bound), so a lookup shows its descriptions whole.
    void setFitsText(bool fits) { fitsText_ = fits; }

    // A click on a column's title, and a double click on a cell. They run
    // under the exception guard; changes to the column are kept.
    std::function<void(GridColumn&)> onTitleClick;
    std::function<void()> onDblClick;

private:
    void applyColumns();
    void showColumns();
    int textWidth(int index) const;

    std::vector<GridColumn> columns_;
    bool ownColumns_ = false;
    bool showing_ = false;
    bool fitsText_ = false;
};

// A width that fits a column's title and a typical value of its field; each
// title is measured once per font.
int defaultColumnWidth(const QFontMetrics& cells, const QFont& titleFont, const QString& title,
                       db::DataType type);

} // namespace ui
