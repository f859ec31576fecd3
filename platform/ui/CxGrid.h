#pragma once

#include "DataTable.h"

#include <QFrame>
#include <functional>
#include <vector>

namespace ui {

enum class SummaryKind { None, Count, Sum, Average, Min, Max };
enum class SortOrder { None, Ascending, Descending };

// A column of a grid view. Widths are in pixels and follow the user's resizing.
struct CxGridColumn {
    QString name{}; // the column's own name, as the screens refer to it
    QString fieldName{};
    QString caption{}; // empty: the field's display label
    int width = -1;    // -1: a width for the field, set when shown
    bool visible = true;
    Qt::Alignment alignment{};       // empty: as the field (numbers right)
    Qt::Alignment headerAlignment{}; // empty: left
    QString displayFormat{};         // empty: the field's
    // The footer summary under the column, over all rows. Its format is a
    // number format ("Total: 0"); empty: a count plain, the others as the cells.
    SummaryKind footerKind = SummaryKind::None;
    QString footerFormat{};
    // The order the column is said to be sorted in; the rows keep the query's order.
    SortOrder sortOrder = SortOrder::None;
    int bandIndex = 0;     // banded views: the band that holds the column
    bool editable = true;  // when the view is editable
    bool focusable = true; // can hold the current cell
    friend bool operator==(const CxGridColumn&, const CxGridColumn&) = default;
};

// A band of a banded view: a caption over the columns it holds.
struct CxGridBand {
    QString caption{};
    bool visible = true;
    Qt::Alignment alignment = Qt::AlignCenter;
    friend bool operator==(const CxGridBand&, const CxGridBand&) = default;
};

// What both grid views share: columns over the rows of a data source (without
// columns of its own, every visible field of the open query), a footer row of
// summaries, the focused column, read-only mode and the events. The rows are
// a DataTable, so the focused row and the query's current row move together.
class CxCustomGridTableView : public QFrame {
    Q_OBJECT
public:
    ~CxCustomGridTableView() override;

    void setDataSource(db::DataSource* source) { table_->setDataSource(source); }
    db::DataSource* dataSource() const { return table_->dataSource(); }
    db::Query* dataSet() const { return table_->dataSet(); }

    const std::vector<CxGridColumn>& columns() const { return columns_; }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    const CxGridColumn& column(int index) const { return columns_.at(static_cast<std::size_t>(index)); }
    // Returns the new column's index.
    int addColumn(CxGridColumn column);
    void setColumns(std::vector<CxGridColumn> columns);
    void setColumn(int index, CxGridColumn column);
    // The column of that name; -1 when there is none.
    int indexOfColumn(const QString& name) const;

    // Whether the column is on screen: visible (and, banded, in a visible band).
    virtual bool isColumnShown(int index) const;
    // The columns on screen, left to right.
    std::vector<int> shownColumns() const;
    // What a column shows, resolved against the open query.
    QString captionOf(int index) const;
    Qt::Alignment alignmentOf(int index) const;
    db::Field* fieldOf(int index) const { return table_->dataModel().fieldOf(index); }

    // The controller's focused item: the column of the current cell (-1: none).
    int focusedColumn() const { return table_->currentColumn(); }
    void setFocusedColumn(int index) { table_->setCurrentColumn(index); }
    const CxGridColumn* focusedItem() const;

    void setReadOnly(bool readOnly) { table_->setReadOnly(readOnly); }
    bool isReadOnly() const { return table_->isReadOnly(); }
    // The columns on screen share the view's width in proportion to their
    // widths, which stay as set; no horizontal scrolling.
    void setColumnAutoWidth(bool on);
    bool columnAutoWidth() const { return autoWidth_; }
    void setFooterVisible(bool visible);
    bool isFooterVisible() const { return footerVisible_; }

    // A column's footer summary over all rows: the row count, or the sum,
    // average, least or greatest of the values that are not null (null when
    // there are none, or the query is closed).
    db::Value summaryValue(int index) const;
    // The summary as the footer shows it.
    QString footerText(int index) const;

    DataTable& table() const { return *table_; }

    // Events; they run under the exception guard. Changes the title-click
    // handler makes to its column are kept.
    std::function<void(CxGridColumn&)> onTitleClick;
    std::function<void()> onCellClick;
    std::function<void()> onCellDblClick;
    // The focused row is another one (the user or the query moved).
    std::function<void()> onFocusedRecordChanged;

protected:
    explicit CxCustomGridTableView(QWidget* parent);

    // All columns, left to right.
    virtual std::vector<int> displayOrder() const;
    virtual void paintBands(QPainter&, const QWidget&) const {}
    void setBandRowVisible(bool visible);
    void applyColumns();
    void resizeEvent(QResizeEvent* event) override;
    // Where a column's cells start in the strip's coordinates, and their width.
    int sectionLeft(int index, const QWidget& strip) const;
    int sectionWidth(int index) const;

private:
    class Strip;
    void showColumns();
    void fitWidths();
    void paintFooter(QPainter& painter, const QWidget& strip) const;
    void updateStrips();

    DataTable* table_;
    Strip* bandRow_;
    Strip* footer_;
    std::vector<CxGridColumn> columns_;
    bool ownColumns_ = false;
    bool showing_ = false;
    bool autoWidth_ = false;
    bool footerVisible_ = false;
    mutable std::vector<QString> footerTexts_; // painted; computed again after any change
    mutable bool footerStale_ = true;
};

// A table view: the columns side by side under one header row.
class CxGridTableView : public CxCustomGridTableView {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TcxGridDBTableView")
    Q_CLASSINFO("vclAncestors", "TcxGridTableView,TcxCustomGridTableView,TcxCustomGridView,"
                                "TcxControlChildComponent,TcxComponent,TComponent")
public:
    explicit CxGridTableView(QWidget* parent = nullptr) : CxCustomGridTableView(parent) {}
};

// A banded view: columns grouped under bands, a band row above the column
// headers. Columns show band by band, in their order within each band.
class CxGridBandedTableView : public CxCustomGridTableView {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TcxGridDBBandedTableView")
    Q_CLASSINFO("vclAncestors", "TcxGridBandedTableView,TcxGridTableView,TcxCustomGridTableView,"
                                "TcxCustomGridView,TcxControlChildComponent,TcxComponent,TComponent")
public:
    explicit CxGridBandedTableView(QWidget* parent = nullptr);

    const std::vector<CxGridBand>& bands() const { return bands_; }
    int bandCount() const { return static_cast<int>(bands_.size()); }
    const CxGridBand& band(int index) const { return bands_.at(static_cast<std::size_t>(index)); }
    // Returns the new band's index.
    int addBand(CxGridBand band);
    void setBands(std::vector<CxGridBand> bands);
    void setBand(int index, CxGridBand band);

    // A column outside every band, or in a hidden band, is not shown.
    bool isColumnShown(int index) const override;
    // The band's columns on screen, left to right, and their total width.
    std::vector<int> columnsOfBand(int band) const;
    int bandWidth(int band) const;

protected:
    std::vector<int> displayOrder() const override;
    void paintBands(QPainter& painter, const QWidget& strip) const override;

private:
    std::vector<CxGridBand> bands_;
};

// The grid control: it holds one view, which fills it.
class CxGrid : public QFrame {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TcxGrid")
    Q_CLASSINFO("vclAncestors", "TcxCustomGrid,TcxControl,TCustomControl,TWinControl,TControl")
public:
    explicit CxGrid(QWidget* parent = nullptr);

    CxCustomGridTableView* view() const { return view_; }
    // Takes the view, replacing (and deleting) the one it held.
    void setView(CxCustomGridTableView* view);
    CxGridTableView* createTableView(const QString& name = {});
    CxGridBandedTableView* createBandedTableView(const QString& name = {});

private:
    QPointer<CxCustomGridTableView> view_;
};

} // namespace ui
