/*
 * Draws a data grid whose columns are records kept here and whose cells, rows and headers belong
 * to an inner DataTable. Column changes make a round trip: a setter edits columns_, applyColumns
 * hands the model a translated list, and the model's columnsChanged signal runs showColumns, which
 * hides, sizes and orders the header sections. Two painted strips, band captions above and
 * summaries below, take their positions from that header and are repainted when it resizes or
 * scrolls. Footer texts are cached until footerStale_ is raised. The banded view overrides which
 * columns show, their order and the band painting.
 */
#include "CxGrid.h"

#include "DBGrid.h"
#include "ExceptionGuard.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

// A row drawn in line with the table's columns: the band captions above the
// headers, the summaries under the rows.
class CxCustomGridTableView::Strip : public QWidget {
public:
    using Painter = std::function<void(QPainter&, const QWidget&)>;
    Strip(QWidget* parent, Painter paint) : QWidget(parent), paint_(std::move(paint)) {}

protected:
    // The strip passes itself along, so the callback can use its rect, palette and coordinates.
    // The view that the callback captures is also the strip's parent.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_(painter, *this);
    }

private:
    Painter paint_;
};

namespace {

// Picks one reading for both sides: dates if either is a date, else text if either is text, else
// decimals. Null has no place in this order, so summaryValue drops nulls before calling it.
bool lessThan(const db::Value& a, const db::Value& b) {
    if (a.type() == db::DataType::DateTime || b.type() == db::DataType::DateTime)
        return a.asDateTime() < b.asDateTime();
    if (a.type() == db::DataType::Text || b.type() == db::DataType::Text)
        return a.asText() < b.asText();
    return a.asDecimal() < b.asDecimal();
}

} // namespace

CxCustomGridTableView::CxCustomGridTableView(QWidget* parent)
    : QFrame(parent), table_(new DataTable(this)),
      bandRow_(new Strip(this, [this](QPainter& p, const QWidget& s) { paintBands(p, s); })),
      footer_(new Strip(this, [this](QPainter& p, const QWidget& s) { paintFooter(p, s); })) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    table_->setFrameStyle(QFrame::NoFrame);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // column() throws std::out_of_range for an index past the end, so the count has to be tested
    // first.
    table_->columnFocusable = [this](int c) { return c < columnCount() && column(c).focusable; };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bandRow_);
    layout->addWidget(table_, 1);
    layout->addWidget(footer_);
    // The header has no sections yet to measure: the band row is as tall as
    // a header of its font.
    bandRow_->setFixedHeight(QFontMetrics(table_->horizontalHeader()->font()).height() + 8);
    bandRow_->hide();
    footer_->setFixedHeight(fontMetrics().height() + 8);
    footer_->hide();

    DataSetModel& model = table_->dataModel();
    QHeaderView* header = table_->horizontalHeader();
    connect(&model, &DataSetModel::columnsChanged, this, &CxCustomGridTableView::showColumns);
    // Stores a width that comes from outside, such as a user's drag. showColumns and fitWidths
    // raise showing_ while they set widths; without that test a scaled auto width would replace
    // the stored one, and the proportions would drift with each resize of the view.
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!showing_ && logical < columnCount() && !table_->isColumnHidden(logical))
            columns_[static_cast<std::size_t>(logical)].width = size;
        updateStrips();
    });
    connect(header, &QHeaderView::geometriesChanged, this, &CxCustomGridTableView::updateStrips);
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &CxCustomGridTableView::updateStrips);
    // Only marks the cached texts and asks for a repaint. Several changes before the next paint
    // then cost one pass over the rows, not one each.
    const auto stale = [this] {
        footerStale_ = true;
        footer_->update();
    };
    connect(&model, &QAbstractItemModel::modelReset, this, stale);
    connect(&model, &QAbstractItemModel::dataChanged, this, stale);

    on(table_, &DataTable::titleClicked, this, [this](int index) {
        if (!onTitleClick || index < 0 || index >= columnCount())
            return;
        // A copy: the handler may reopen the query, which rebuilds the fields' columns.
        const CxGridColumn before = column(index);
        CxGridColumn clicked = before;
        onTitleClick(clicked);
        // The copy is written back only if the handler changed it and the column at this index is
        // still the one it was given. If the handler itself set the column, or the list was
        // rebuilt differently, that newer state stands.
        if (clicked != before && index < columnCount() && column(index) == before)
            setColumn(index, std::move(clicked));
    });
    on(table_, &QAbstractItemView::clicked, this, [this](const QModelIndex&) {
        if (onCellClick)
            onCellClick();
    });
    on(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (onCellDblClick)
            onCellDblClick();
    });
    // After the table has followed the query, so the handler sees both on the row.
    on(&model, &DataSetModel::currentRowChanged, this, [this](int) {
        if (onFocusedRecordChanged)
            onFocusedRecordChanged();
    });
}

CxCustomGridTableView::~CxCustomGridTableView() = default;

// The first column added replaces the ones taken from the query's fields, and later ones are
// appended. With three field columns on screen the first call returns 0 and the second 1.
int CxCustomGridTableView::addColumn(CxGridColumn column) {
    if (!ownColumns_)
        columns_.clear();
    ownColumns_ = true;
    columns_.push_back(std::move(column));
    applyColumns();
    return columnCount() - 1;
}

void CxCustomGridTableView::setColumns(std::vector<CxGridColumn> columns) {
    // Must be read before the move empties the argument. An empty list hands the columns back to
    // the query: showColumns then refills them from the model.
    ownColumns_ = !columns.empty();
    columns_ = std::move(columns);
    applyColumns();
}

// A bad index throws before anything has changed. Editing one column makes the whole present list
// the view's own, so from then on it is no longer rebuilt from the model's columns.
void CxCustomGridTableView::setColumn(int index, CxGridColumn column) {
    columns_.at(static_cast<std::size_t>(index)) = std::move(column);
    ownColumns_ = true;
    applyColumns();
}

// Case is ignored and the first match wins. Columns built from the query's fields have an empty
// name, so an empty argument finds the first of those.
int CxCustomGridTableView::indexOfColumn(const QString& name) const {
    for (int i = 0; i < columnCount(); ++i)
        if (column(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Answers false for an index out of range, where column() would throw. The banded override relies
// on this before it reads the column.
bool CxCustomGridTableView::isColumnShown(int index) const {
    return index >= 0 && index < columnCount() && column(index).visible;
}

// Lists column indices by screen position, hidden columns included, because showColumns places
// every section. Here the two orders are the same.
std::vector<int> CxCustomGridTableView::displayOrder() const {
    std::vector<int> order(columns_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    return order;
}

// Both the order and the filter come from virtual methods, so the banded view gets its own list
// from this code without overriding it.
std::vector<int> CxCustomGridTableView::shownColumns() const {
    std::vector<int> shown = displayOrder();
    std::erase_if(shown, [this](int i) { return !isColumnShown(i); });
    return shown;
}

QString CxCustomGridTableView::captionOf(int index) const {
    const CxGridColumn& c = column(index);
    if (!c.caption.isEmpty())
        return c.caption;
    const db::Field* f = fieldOf(index);
    // The plain field name is the last resort, used when the column has no field to ask for a
    // label.
    return f ? f->displayLabel() : c.fieldName;
}

Qt::Alignment CxCustomGridTableView::alignmentOf(int index) const {
    const CxGridColumn& c = column(index);
    if (c.alignment != Qt::Alignment())
        return c.alignment;
    const db::Field* f = fieldOf(index);
    return fieldAlignment(f ? f->dataType() : db::DataType::Text);
}

// The pointer leads into columns_, so it is good only until the column list next changes.
const CxGridColumn* CxCustomGridTableView::focusedItem() const {
    const int index = focusedColumn();
    return index >= 0 && index < columnCount() ? &column(index) : nullptr;
}

void CxCustomGridTableView::setColumnAutoWidth(bool on) {
    autoWidth_ = on;
    table_->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // Puts the stored widths back first, which undoes the scaling when auto width is turned off;
    // when it is on, fitWidths follows at the end.
    showColumns();
}

void CxCustomGridTableView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (autoWidth_)
        fitWidths();
}

// Splits the viewport among the shown columns by stored width, with each caption's need as a
// minimum. Take 300 pixels, stored widths 100, 100, 200 and minimums 60, 90, 50. The first shares
// are 75, 75 and 150, so the second column is held at 90. The other two share 210 as 70 and 140,
// both above their minimum, and the result is 70, 90, 140. The stored widths are not touched.
void CxCustomGridTableView::fitWidths() {
    const std::vector<int> shown = shownColumns();
    const int available = table_->viewport()->width();
    if (shown.empty() || available <= 0)
        return;
    // Widths are shared in proportion, but never below what a column's
    // caption needs: those columns keep that and the rest share what is left.
    QHeaderView* header = table_->horizontalHeader();
    std::vector<int> floor(shown.size());
    std::vector<bool> held(shown.size(), false);
    int needed = 0;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        floor[k] = std::max(header->sectionSizeHint(shown[k]), 1);
        needed += floor[k];
    }
    long long total = 0;
    int free = available;
    // Holding a column at its minimum shrinks what the others share, which can push another below
    // its own, so the pass repeats until nothing changes. held only ever turns true, so there is
    // at most one pass more than there are columns.
    for (bool changed = true; changed;) {
        changed = false;
        total = 0;
        free = available;
        for (std::size_t k = 0; k < shown.size(); ++k)
            if (held[k])
                free -= floor[k];
            else
                total += std::max(column(shown[k]).width, 0);
        // Happens when no column still sharing has a width to share by, or no space is left.
        // Stopping here also keeps the division below from dividing by zero.
        if (total <= 0 || free <= 0)
            break;
        for (std::size_t k = 0; k < shown.size(); ++k)
            if (!held[k] && std::max(column(shown[k]).width, 0) * free / total < floor[k]) {
                held[k] = true;
                changed = true;
            }
    }
    // Captions that need more than the grid has get it and a scroll bar.
    const bool tight = needed > available || total <= 0 || free <= 0;
    table_->setHorizontalScrollBarPolicy(tight ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The earlier value is put back at the end, not false, so a nested call cannot lower the flag
    // while an outer one is still setting widths.
    const bool wasShowing = showing_;
    showing_ = true;
    // The last column that is not held takes whatever remains, so rounding down loses no pixels:
    // 100 pixels over three equal columns become 33, 33 and 34.
    std::size_t last = shown.size();
    for (std::size_t k = 0; k < shown.size(); ++k)
        if (!held[k])
            last = k;
    int left = free;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        int width = floor[k];
        if (!tight && !held[k]) {
            width = k == last ? left
                              : static_cast<int>(std::max(column(shown[k]).width, 0) *
                                                 static_cast<long long>(free) / total);
            left -= width;
        }
        table_->setColumnWidth(shown[k], std::max(width, 1));
    }
    showing_ = wasShowing;
    updateStrips();
}

void CxCustomGridTableView::setFooterVisible(bool visible) {
    // Remembers what was asked for; a child widget's isVisible() stays false until its window is
    // shown.
    footerVisible_ = visible;
    footer_->setVisible(visible);
}

void CxCustomGridTableView::setBandRowVisible(bool visible) {
    bandRow_->setVisible(visible);
}

// Sends the model what it needs for cells and headers; width, visibility and order are applied to
// the header by showColumns. Without own columns the list sent is empty, and showColumns later
// reads back the columns the model offers.
void CxCustomGridTableView::applyColumns() {
    std::vector<ModelColumn> model;
    if (ownColumns_) {
        model.reserve(columns_.size());
        for (const CxGridColumn& c : columns_)
            model.push_back(ModelColumn{.fieldName = c.fieldName,
                                        .caption = c.caption,
                                        .displayFormat = c.displayFormat,
                                        .alignment = c.alignment,
                                        .headerAlignment = c.headerAlignment,
                                        .readOnly = !c.editable});
    }
    table_->dataModel().setColumns(std::move(model));
}

// Brings the header in line with columns_. Columns that are not the view's own are built anew on
// each call, so their widths start again from the default.
void CxCustomGridTableView::showColumns() {
    if (!ownColumns_) {
        columns_.clear();
        for (const ModelColumn& c : table_->dataModel().columns())
            columns_.push_back(CxGridColumn{.name = {}, .fieldName = c.fieldName});
    }
    showing_ = true;
    QHeaderView* header = table_->horizontalHeader();
    const QFont titles = header->font();
    for (int i = 0; i < columnCount(); ++i) {
        CxGridColumn& c = columns_[static_cast<std::size_t>(i)];
        table_->setColumnHidden(i, !isColumnShown(i));
        int width = c.width;
        // Without a field the column is sized as text for now and its stored width stays negative,
        // so a later call can size it by the real type.
        if (width < 0) {
            const db::Field* f = fieldOf(i);
            width = defaultColumnWidth(table_->fontMetrics(), titles, captionOf(i),
                                       f ? f->dataType() : db::DataType::Text);
            if (f)
                c.width = width; // known once the field is
        }
        table_->setColumnWidth(i, width);
    }
    const std::vector<int> order = displayOrder();
    // Places before v are already settled, so the wanted section stands at v or further right, and
    // moving it leaves them alone. With order 2, 0, 1 over sections 0, 1, 2, the first step moves
    // section 2 to the front and the other two find nothing to do.
    for (int v = 0; v < static_cast<int>(order.size()); ++v)
        if (const int from = header->visualIndex(order[static_cast<std::size_t>(v)]); from != v)
            header->moveSection(from, v);
    // Lowered before fitWidths, which raises the flag for itself and then restores this value.
    showing_ = false;
    if (autoWidth_)
        fitWidths();
    footerStale_ = true;
    updateStrips();
}

// Goes through global coordinates because the strip and the table's viewport have different
// origins. The result takes in horizontal scrolling, so it is negative for a section that starts
// off to the left.
int CxCustomGridTableView::sectionLeft(int index, const QWidget& strip) const {
    const QPoint inViewport(table_->horizontalHeader()->sectionViewportPosition(index), 0);
    return strip.mapFromGlobal(table_->viewport()->mapToGlobal(inViewport)).x();
}

int CxCustomGridTableView::sectionWidth(int index) const {
    return table_->horizontalHeader()->sectionSize(index);
}

void CxCustomGridTableView::updateStrips() {
    bandRow_->update();
    footer_->update();
}

db::Value CxCustomGridTableView::summaryValue(int index) const {
    const CxGridColumn& c = column(index);
    db::Query* q = dataSet();
    if (c.footerKind == SummaryKind::None || !q || !q->isOpen())
        return {};
    const int rows = q->recordCount();
    // Answered before the field is looked up, so a count works on a column without a field. It
    // includes rows whose cell is null, and is 0 for an open query without rows.
    if (c.footerKind == SummaryKind::Count)
        return db::Value(static_cast<std::int64_t>(rows));
    const db::Field* f = fieldOf(index);
    if (!f)
        return {};
    db::Decimal sum;
    db::Value best;
    int counted = 0;
    for (int r = 0; r < rows; ++r) {
        const db::Value v = q->valueAt(r, f->index());
        if (v.isNull())
            continue;
        // Nulls stay out of both the sum and the divisor: for 10, null and 20, Sum gives 30 and
        // Average 15, while Count gives 3.
        ++counted;
        switch (c.footerKind) {
        case SummaryKind::Sum:
        case SummaryKind::Average:
            sum = sum + v.asDecimal();
            break;
        case SummaryKind::Min:
            // best is null until the first value is taken. The comparison is strict, so the
            // earliest of equal values is kept, here and for Max.
            if (best.isNull() || lessThan(v, best))
                best = v;
            break;
        case SummaryKind::Max:
            if (best.isNull() || lessThan(best, v))
                best = v;
            break;
        default:
            break;
        }
    }
    // Null, not zero, when there was nothing to summarise; footerText turns that into an empty
    // text.
    if (counted == 0)
        return {};
    if (c.footerKind == SummaryKind::Sum)
        return db::Value(sum);
    if (c.footerKind == SummaryKind::Average)
        return db::Value(sum.toDouble() / counted);
    return best;
}

QString CxCustomGridTableView::footerText(int index) const {
    const db::Value value = summaryValue(index);
    if (value.isNull())
        return {};
    const CxGridColumn& c = column(index);
    // A count ignores the cells' display format, which describes the field's values and not a
    // number of rows.
    if (c.footerKind == SummaryKind::Count)
        return db::formatNumber(c.footerFormat.isEmpty() ? QStringLiteral("0") : c.footerFormat,
                                value.asDecimal());
    QString format = c.footerFormat;
    if (format.isEmpty()) {
        const db::Field* f = fieldOf(index);
        // The column's own format comes first, then the field's. With neither, an empty format is
        // passed on.
        format = c.displayFormat.isEmpty() && f ? f->options().displayFormat : c.displayFormat;
    }
    switch (value.type()) {
    case db::DataType::DateTime:
        return db::formatDateTime(format, value.asDateTime());
    case db::DataType::Text:
        return value.asText();
    case db::DataType::Float:
        return db::formatNumber(format, value.asFloat());
    default:
        return db::formatNumber(format, value.asDecimal());
    }
}

void CxCustomGridTableView::paintFooter(QPainter& painter, const QWidget& strip) const {
    painter.fillRect(strip.rect(), strip.palette().window());
    if (footerStale_) {
        // Every text is cleared first, so a column whose summary throws is left blank and does not
        // keep its old value.
        footerTexts_.assign(columns_.size(), QString());
        for (int i = 0; i < columnCount(); ++i) {
            // The try sits inside the loop so that one failing column does not cost the others
            // their texts. Nothing may escape in any case, since Qt does not support exceptions
            // thrown out of event handlers.
            try {
                footerTexts_[static_cast<std::size_t>(i)] = footerText(i);
            } catch (...) {
                // A calculated field failed: a painted footer cannot report it.
            }
        }
        footerStale_ = false;
    }
    constexpr int padding = 3;
    painter.setPen(strip.palette().color(QPalette::Mid));
    for (const int i : shownColumns()) {
        // The cached texts may date from a shorter column list, hence the test against their own
        // count.
        if (column(i).footerKind == SummaryKind::None || static_cast<std::size_t>(i) >= footerTexts_.size())
            continue;
        const QRect cell(sectionLeft(i, strip), 1, sectionWidth(i), strip.height() - 2);
        painter.setPen(strip.palette().color(QPalette::Mid));
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
        painter.setPen(strip.palette().color(QPalette::WindowText));
        painter.drawText(cell.adjusted(padding, 0, -padding, 0), (alignmentOf(i) | Qt::AlignVCenter).toInt(),
                         footerTexts_[static_cast<std::size_t>(i)]);
    }
}

// --- banded view ---------------------------------------------------------------

CxGridBandedTableView::CxGridBandedTableView(QWidget* parent) : CxCustomGridTableView(parent) {
    setBandRowVisible(true);
}

int CxGridBandedTableView::addBand(CxGridBand band) {
    bands_.push_back(std::move(band));
    // The bands are not sent to the model, but they decide which columns show and where. Sending
    // the columns again is what leads back to showColumns.
    applyColumns();
    return bandCount() - 1;
}

// Columns refer to bands by position, so a new list regroups them, and a shorter one hides the
// columns whose bandIndex is past its end.
void CxGridBandedTableView::setBands(std::vector<CxGridBand> bands) {
    bands_ = std::move(bands);
    applyColumns();
}

void CxGridBandedTableView::setBand(int index, CxGridBand band) {
    bands_.at(static_cast<std::size_t>(index)) = std::move(band);
    applyColumns();
}

bool CxGridBandedTableView::isColumnShown(int index) const {
    if (!CxCustomGridTableView::isColumnShown(index))
        return false;
    const int b = column(index).bandIndex;
    // With no bands at all, even the default bandIndex of 0 is out of range, so such a view shows
    // no columns.
    return b >= 0 && b < bandCount() && band(b).visible;
}

std::vector<int> CxGridBandedTableView::displayOrder() const {
    std::vector<int> order = CxCustomGridTableView::displayOrder();
    // Columns of no band go last, where they are hidden anyway.
    const auto bandOf = [this](int i) {
        const int b = column(i).bandIndex;
        return b >= 0 && b < bandCount() ? b : bandCount();
    };
    // The sort must be stable to keep the columns' own order within each band. Columns in bands 1,
    // 0, 1, 0 come out as 1, 3, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return bandOf(a) < bandOf(b); });
    return order;
}

// Starts from the shown columns, so a hidden band yields an empty list and paintBands passes over
// it.
std::vector<int> CxGridBandedTableView::columnsOfBand(int b) const {
    std::vector<int> out = shownColumns();
    std::erase_if(out, [&](int i) { return column(i).bandIndex != b; });
    return out;
}

int CxGridBandedTableView::bandWidth(int b) const {
    int width = 0;
    for (const int i : columnsOfBand(b))
        width += sectionWidth(i);
    return width;
}

void CxGridBandedTableView::paintBands(QPainter& painter, const QWidget& strip) const {
    QFont bold = table().horizontalHeader()->font();
    painter.setFont(bold);
    for (int b = 0; b < bandCount(); ++b) {
        const std::vector<int> held = columnsOfBand(b);
        // A band without shown columns has no section to take a position from, and front() on an
        // empty list is undefined.
        if (held.empty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(&strip);
        // displayOrder keeps a band's columns side by side, so the first one's left edge and the
        // summed widths cover exactly the band.
        option.rect = QRect(sectionLeft(held.front(), strip), 0, bandWidth(b), strip.height());
        option.text = band(b).caption;
        option.textAlignment = band(b).alignment;
        option.section = b;
        option.position = QStyleOptionHeader::Middle;
        option.fontMetrics = QFontMetrics(bold);
        strip.style()->drawControl(QStyle::CE_Header, &option, &painter, &strip);
    }
}

// --- grid --------------------------------------------------------------------

CxGrid::CxGrid(QWidget* parent) : QFrame(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void CxGrid::setView(CxCustomGridTableView* view) {
    // Without this test, setting the same view again would delete it and then use it.
    if (view == view_)
        return;
    // view_ is a QPointer and reads as null if the view was destroyed elsewhere, so this delete is
    // then a no-op. Passing null leaves the grid empty.
    delete view_;
    view_ = view;
    if (view_) {
        view_->setParent(this);
        layout()->addWidget(view_);
        view_->show();
    }
}

// The grid owns the view it returns, and any view it held before is deleted, so pointers to that
// one must not be used afterwards.
CxGridTableView* CxGrid::createTableView(const QString& name) {
    auto* view = new CxGridTableView(this);
    view->setObjectName(name);
    setView(view);
    return view;
}

CxGridBandedTableView* CxGrid::createBandedTableView(const QString& name) {
    auto* view = new CxGridBandedTableView(this);
    view->setObjectName(name);
    setView(view);
    return view;
}

} // namespace ui
