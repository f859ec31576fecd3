/*
 * Keeps a list of grid columns in step with a table model. Changes to the list go to the model
 * through applyColumns(), and the model's columnsChanged signal leads to showColumns(), which sets
 * visibility and widths. While the grid has no columns of its own, showColumns() also refills the
 * list from the model. Resizing by the user is written back to the list, and showing_ keeps the
 * widths set by showColumns() out of that path.
 */
#include "DBGrid.h"

#include "ExceptionGuard.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QHeaderView>
#include <algorithm>

namespace ui {

// The wider of the title and a typical value wins, then the padding is added. With an average
// character of 7 pixels an Integer column wants 8 * 7 = 56; a title of 80 pixels wins and gives
// 92.
int defaultColumnWidth(const QFontMetrics& cells, const QFont& titleFont, const QString& title,
                       db::DataType type) {
    int chars = 20;
    switch (type) {
    case db::DataType::Integer:
    case db::DataType::Blob:
        chars = 8;
        break;
    case db::DataType::Decimal:
    case db::DataType::Float:
        chars = 12;
        break;
    case db::DataType::DateTime:
        chars = 16;
        break;
    default:
        break;
    }
    // A grid sizes its columns on every open of its query, and measuring a
    // title means shaping its text: each title is measured once per font.
    static QHash<QFont, QHash<QString, int>> measured;
    QHash<QString, int>& widths = measured[titleFont];
    auto known = widths.constFind(title);
    if (known == widths.cend()) {
        // Bounds the cache of each font. Clearing invalidates known, which the insert below sets
        // again.
        if (widths.size() >= 10000)
            widths.clear();
        known = widths.insert(title, QFontMetrics(titleFont).horizontalAdvance(title));
    }
    constexpr int padding = 12;
    return std::max(*known, cells.averageCharWidth() * chars) + padding;
}

DBGrid::DBGrid(QWidget* parent) : DataTable(parent) {
    connect(&dataModel(), &DataSetModel::columnsChanged, this, &DBGrid::showColumns);
    // Hiding a section also reports a resize, to size 0, so hidden columns are skipped to keep the
    // width they return to.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!showing_ && logical < columnCount() && !isColumnHidden(logical))
            columns_[static_cast<std::size_t>(logical)].width = size;
    });
    on(this, &DataTable::titleClicked, this, [this](int index) {
        if (!onTitleClick || index < 0 || index >= columnCount())
            return;
        // A copy: the handler may reopen the query, which rebuilds the fields' columns.
        const GridColumn before = column(index);
        GridColumn clicked = before;
        onTitleClick(clicked);
        // The edit is stored only if the column at this index is still the one the handler was
        // given; columns rebuilt or changed meanwhile win over it.
        if (clicked != before && index < columnCount() && column(index) == before)
            setColumn(index, std::move(clicked));
    });
    on(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (onDblClick)
            onDblClick();
    });
}

void DBGrid::setColumns(std::vector<GridColumn> columns) {
    ownColumns_ = !columns.empty();
    columns_ = std::move(columns);
    applyColumns();
}

// The first added column replaces the listed fields: a grid that showed five fields then shows one
// column.
void DBGrid::addColumn(GridColumn column) {
    if (!ownColumns_)
        columns_.clear();
    ownColumns_ = true;
    columns_.push_back(std::move(column));
    applyColumns();
}

// An index out of range throws from at() before ownColumns_ changes.
void DBGrid::setColumn(int index, GridColumn column) {
    columns_.at(static_cast<std::size_t>(index)) = std::move(column);
    if (!ownColumns_) {
        // Changing a field's column makes the columns the grid's own, as they stand.
        ownColumns_ = true;
    }
    applyColumns();
}

void DBGrid::applyColumns() {
    std::vector<ModelColumn> model;
    if (ownColumns_) {
        model.reserve(columns_.size());
        for (const GridColumn& c : columns_)
            model.push_back(ModelColumn{.fieldName = c.fieldName,
                                        .caption = c.caption,
                                        .displayFormat = c.displayFormat,
                                        .alignment = c.alignment,
                                        .headerAlignment = c.titleAlignment,
                                        .readOnly = c.readOnly});
    }
    dataModel().setColumns(std::move(model));
}

void DBGrid::showColumns() {
    if (!ownColumns_) {
        columns_.clear();
        // Just the name is copied, so title and alignment resolve through the field and the width
        // of -1 asks for a default.
        for (const ModelColumn& c : dataModel().columns())
            columns_.push_back(GridColumn{.fieldName = c.fieldName});
    }
    showing_ = true;
    const QFont titles = horizontalHeader()->font();
    for (int i = 0; i < columnCount(); ++i) {
        GridColumn& c = columns_[static_cast<std::size_t>(i)];
        setColumnHidden(i, !c.visible);
        int width = c.width;
        if (width < 0) {
            const db::Field* f = fieldOf(i);
            width =
                defaultColumnWidth(fontMetrics(), titles, titleOf(i), f ? f->dataType() : db::DataType::Text);
            // Without a field the width stays -1, so the next showing measures again with the real
            // type.
            if (f)
                c.width = width; // known once the field is
        }
        // The widened value is not stored in c.width, so each showing starts from the column's own
        // width.
        if (fitsText_ && !isColumnHidden(i))
            width = std::max(width, textWidth(i));
        setColumnWidth(i, width);
    }
    showing_ = false;
}

int DBGrid::textWidth(int index) const {
    const db::Field* f = fieldOf(index);
    if (!f || f->dataType() != db::DataType::Text)
        return 0;
    // The first rows tell the column's texts; a wide column stops at a third
    // of a 1366-pixel screen and shows the rest elided.
    constexpr int rows = 200, widest = 450, padding = 12;
    const QAbstractItemModel* m = model();
    const int n = std::min(rows, m->rowCount());
    const QFontMetrics metrics = fontMetrics();
    int width = 0;
    // A widest text of 300 pixels gives 312; one of 600 ends the loop and is cut to 450.
    for (int r = 0; r < n && width < widest; ++r)
        width = std::max(width, metrics.horizontalAdvance(m->data(m->index(r, index)).toString()) + padding);
    return std::min(width, widest);
}

QString DBGrid::titleOf(int index) const {
    const GridColumn& c = column(index);
    if (!c.caption.isEmpty())
        return c.caption;
    const db::Field* f = fieldOf(index);
    return f ? f->displayLabel() : c.fieldName;
}

Qt::Alignment DBGrid::alignmentOf(int index) const {
    const GridColumn& c = column(index);
    if (c.alignment != Qt::Alignment())
        return c.alignment;
    const db::Field* f = fieldOf(index);
    return fieldAlignment(f ? f->dataType() : db::DataType::Text);
}

} // namespace ui
