/*
 * Shows the rows of a query as cards on a calendar, with one column per day and numbered positions
 * down each day. DBPeriodSource::rebuild() turns rows into items, and DBPlanner paints them and
 * finds them under the mouse. setItemSource() links the two both ways, so that new items reach the
 * planner through itemsChanged(). Selection runs the other way: mouse and keys call select(),
 * which moves the query, and the current card is then found by its key. A drop on another day is
 * handed to onItemMove, and the card moves once the data changes and the items are rebuilt.
 */
#include "DBPlanner.h"

#include "ExceptionGuard.h"
#include "platform/db/Query.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>

namespace ui {

// A field the query does not have gives a default Value instead of an error.
db::Value PlannerRecord::value(QStringView field) const {
    db::Field* f = query_.findField(field);
    return f ? query_.valueAt(row_, f->index()) : db::Value();
}

// Moves a background colour from inside a paragraph to the paragraph itself, so that it fills the
// whole line and not just the text. A P holding a FONT with bgcolor="#FFFF00" becomes a p with
// style="background-color:#FFFF00", and the FONT loses the attribute. Only the first bgcolor in
// each paragraph is moved.
QString plannerHtml(const QString& text) {
    static const QRegularExpression paragraph(QStringLiteral("<P([^>]*)>(.*?)</P>"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression background(QStringLiteral("\\s*bgcolor\\s*=\\s*\"([^\"]*)\""),
                                               QRegularExpression::CaseInsensitiveOption);
    QString html;
    qsizetype last = 0;
    for (auto it = paragraph.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Line breaks between paragraphs are dropped; those inside a paragraph stay.
        html += text.mid(last, m.capturedStart() - last).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        last = m.capturedEnd();
        QString attributes = m.captured(1);
        QString content = m.captured(2);
        const QRegularExpressionMatch band = background.match(content);
        if (band.hasMatch()) {
            attributes += QStringLiteral(" style=\"background-color:") + band.captured(1) + QLatin1Char('"');
            content.remove(band.capturedStart(), band.capturedLength());
        }
        html += QStringLiteral("<p") + attributes + QLatin1Char('>') + content + QStringLiteral("</p>");
    }
    // Without any paragraph last is still 0, so the whole text passes through unchanged.
    html += text.mid(last);
    return html;
}

// Period source ---------------------------------------------------------------

DBPeriodSource::DBPeriodSource(QObject* parent) : QObject(parent) {}

void DBPeriodSource::setDataSource(db::DataSource* source) {
    if (link_.set(source))
        rebuild();
}

void DBPeriodSource::setPeriod(const QDate& start, const QDate& end) {
    start_ = start;
    end_ = end;
    rebuild();
}

// Both ends count: the 1st to the 7th is 6 days apart and gives 7. A missing or reversed period
// gives 0, which leaves rebuild() with no items.
int DBPeriodSource::dayCount() const {
    if (!start_.isValid() || !end_.isValid() || end_ < start_)
        return 0;
    return static_cast<int>(start_.daysTo(end_)) + 1;
}

// The pointer leads into items_ and holds until the next rebuild().
const PlannerItem* DBPeriodSource::currentItem() const {
    if (currentKey_.isNull())
        return nullptr;
    for (const PlannerItem& item : items_)
        if (item.key == currentKey_)
            return &item;
    return nullptr;
}

// Moving the query can end in rebuild(), which clears items_. So item is not read after locate(),
// and callers that hold a reference into items_ pass a copy.
void DBPeriodSource::select(const PlannerItem& item) {
    db::Query* q = dataSet();
    if (!q || !q->isOpen() || keyField.isEmpty())
        return;
    if (const PlannerItem* current = currentItem(); current && current->key == item.key)
        return;
    q->locate(keyField, {item.key});
    // The row may have been the current one already, with no move to tell.
    followCurrentRow();
}

// Takes the mark off the card but leaves the query on its row.
void DBPeriodSource::clearCurrent() {
    currentKey_ = {};
    if (planner_)
        planner_->viewport()->update();
}

void DBPeriodSource::followCurrentRow() {
    db::Query* q = dataSet();
    const db::Value key =
        q && q->isOpen() && !q->isEmpty() && !keyField.isEmpty() ? q->field(keyField).value() : db::Value();
    if (key == currentKey_)
        return;
    // A repaint is enough here, because the marked card is looked up by key while painting.
    currentKey_ = key;
    if (planner_)
        planner_->viewport()->update();
}

void DBPeriodSource::activeChanged(bool) {
    rebuild();
}

void DBPeriodSource::dataSetChanged() {
    rebuild();
}

// An edit may change a card's day, position or text, and a shifted card can free or take a place
// others depend on, so the items are built anew.
void DBPeriodSource::fieldChanged(db::Field&) {
    rebuild();
}

// Rows are placed in query order, so earlier rows get first choice of a position. currentKey_ is
// cleared first and set again at the end, which leaves no card marked when the query is closed or
// the period is empty.
void DBPeriodSource::rebuild() {
    items_.clear();
    currentKey_ = {};
    db::Query* q = dataSet();
    const int days = dayCount();
    if (q && q->isOpen() && days > 0) {
        // With no planner attached there is no last position, so no item is dropped for lack of
        // room.
        const int rows = planner_ ? planner_->positions() : std::numeric_limits<int>::max();
        // Taken positions of each day; an item whose position is taken goes to
        // the next free one, and past the last one it does not show.
        std::vector<std::set<int>> taken(static_cast<std::size_t>(days));
        for (int r = 0; r < q->recordCount(); ++r) {
            const PlannerRecord record(*q, r);
            const QDate day = record.value(startTimeField).asDateTime().date();
            // A row with no valid date gets column -1 and is skipped, like one outside the period.
            const int column = day.isValid() ? static_cast<int>(start_.daysTo(day)) : -1;
            if (column < 0 || column >= days)
                continue;
            PlannerItem item;
            item.day = day;
            const db::Value resource = resourceField.isEmpty() ? db::Value() : record.value(resourceField);
            // A null or negative resource goes to position 0.
            item.row = std::max(0, static_cast<int>(resource.isNull() ? 0 : resource.asInteger()));
            std::set<int>& used = taken[static_cast<std::size_t>(column)];
            // Three items of one day asking for 0, 0 and 1 land on 0, 1 and 2. With two positions
            // the third is dropped below.
            while (used.contains(item.row))
                ++item.row;
            if (item.row >= rows)
                continue;
            used.insert(item.row);
            // Without a key field the row number tells the items apart, but currentKey_ stays null
            // and no card is marked as current.
            item.key = keyField.isEmpty() ? db::Value(r) : record.value(keyField);
            item.text = notesField.isEmpty() ? QString() : record.value(notesField).asText();
            // Runs after day, position, key and text are set, so the handler can build on them.
            // The position has already been reserved by then.
            if (onFieldsToItem)
                onFieldsToItem(record, item);
            items_.push_back(std::move(item));
        }
        if (!q->isEmpty() && !keyField.isEmpty())
            currentKey_ = q->field(keyField).value();
    }
    // Told even when there are no items, so that old cards disappear.
    if (planner_)
        planner_->itemsChanged();
}

// Planner ---------------------------------------------------------------------

// The top bar: date and day name of each column, scrolled with the days.
class DBPlanner::Header : public QWidget {
public:
    explicit Header(DBPlanner& planner) : QWidget(&planner), planner_(planner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        const DBPeriodSource* source = planner_.source_;
        const int days = source ? source->dayCount() : 0;
        // The header is a separate widget, so it subtracts the scroll offset itself. At a width of
        // 120 and an offset of 100, the second day starts at x = 20.
        const int offset = planner_.horizontalScrollBar()->value();
        const int w = planner_.columnWidth_;
        QFont bold = font();
        bold.setBold(true);
        for (int c = 0; c < days; ++c) {
            const QRect cell(c * w - offset, 0, w, height());
            if (cell.right() < 0 || cell.left() > width())
                continue;
            const QDate day = source->startDate().addDays(c);
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(cell.topRight(), cell.bottomRight());
            p.setPen(palette().color(QPalette::ButtonText));
            p.setFont(bold);
            // The date takes the upper half of the cell and the day name the lower half.
            p.drawText(cell.adjusted(0, 2, 0, -height() / 2), Qt::AlignCenter, dateCaption(day));
            p.setFont(font());
            p.drawText(cell.adjusted(0, height() / 2, 0, -2), Qt::AlignCenter, dayName(day));
        }
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(0, height() - 1, width(), height() - 1);
    }

private:
    DBPlanner& planner_;
};

DBPlanner::DBPlanner(QWidget* parent) : QAbstractScrollArea(parent), header_(new Header(*this)) {
    // Frees the strip above the viewport where updateScrollBars() places the header.
    setViewportMargins(0, headerHeight_, 0, 0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    QFont small = font();
    // One point smaller, but at least 7. A font sized in pixels reports -1 as its point size and
    // so gets 7 too.
    small.setPointSizeF(std::max(7.0, small.pointSizeF() - 1));
    setFont(small);
    updateScrollBars();
}

DBPlanner::~DBPlanner() = default;

void DBPlanner::setItemSource(DBPeriodSource* source) {
    // The old source must let go of this planner, or its rebuilds would go on calling it.
    if (source_ && source_->planner_ == this)
        source_->planner_.clear();
    source_ = source;
    if (source_) {
        // Set before rebuild(), which reads positions() through it to know how many rows fit.
        source_->planner_ = this;
        source_->rebuild();
    }
    itemsChanged();
}

void DBPlanner::setPositions(int rows) {
    positions_ = std::max(rows, 1);
    // The number of positions decides which items are shown, so they are placed again and not just
    // repainted.
    if (source_)
        source_->rebuild();
    updateScrollBars();
}

void DBPlanner::setPositionHeight(int height) {
    // The lower bound also keeps the divisions by this height in painting away from zero.
    positionHeight_ = std::max(height, 16);
    updateScrollBars();
    viewport()->update();
}

void DBPlanner::setColumnWidth(int width) {
    // columnAt() divides by this width, so it must stay above zero.
    columnWidth_ = std::max(width, 40);
    updateScrollBars();
    viewport()->update();
    header_->update();
}

void DBPlanner::itemsChanged() {
    updateScrollBars();
    viewport()->update();
    header_->update();
}

// Must run after any change of period, sizes or viewport, as both ranges depend on them. With 7
// days of 120 pixels the horizontal range ends at 720, where the last day starts at the left edge.
// The vertical range ends where the last position touches the bottom.
void DBPlanner::updateScrollBars() {
    const int days = source_ ? source_->dayCount() : 0;
    // Any day can be the leftmost one, the last included.
    horizontalScrollBar()->setRange(0, std::max(0, (days - 1) * columnWidth_));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    horizontalScrollBar()->setSingleStep(columnWidth_ / 4);
    verticalScrollBar()->setRange(0, std::max(0, positions_ * positionHeight_ - viewport()->height()));
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
    verticalScrollBar()->setSingleStep(positionHeight_ / 3);
    header_->setGeometry(frameWidth(), frameWidth(), viewport()->width(), headerHeight_);
}

// Gives -1 for a day outside the period; dayOfColumn() is the inverse.
int DBPlanner::columnOfDay(const QDate& day) const {
    if (!source_ || !day.isValid() || !source_->startDate().isValid())
        return -1;
    const auto column = source_->startDate().daysTo(day);
    return column >= 0 && column < source_->dayCount() ? static_cast<int>(column) : -1;
}

QDate DBPlanner::dayOfColumn(int column) const {
    if (!source_ || column < 0 || column >= source_->dayCount())
        return {};
    return source_->startDate().addDays(column);
}

int DBPlanner::columnAt(int x) const {
    const int days = source_ ? source_->dayCount() : 0;
    const int content = x + horizontalScrollBar()->value();
    // Tested before dividing, since integer division rounds toward zero and would turn -5 / 120
    // into column 0.
    if (content < 0)
        return -1;
    const int column = content / columnWidth_;
    return column < days ? column : -1;
}

void DBPlanner::scrollToColumn(int column) {
    horizontalScrollBar()->setValue(std::max(0, column) * columnWidth_);
}

// A day that is partly scrolled out on the left still counts. With no days the result is -1.
int DBPlanner::leftVisibleColumn() const {
    return columnAt(0);
}

// In viewport coordinates, inset to leave the grid lines free. Column 2 at a width of 120,
// scrolled by 100, gives x = 240 - 100 + 2 = 142 and a width of 115. A day outside the period
// gives an empty rectangle, which no point hits.
QRect DBPlanner::itemRect(const PlannerItem& item) const {
    const int column = columnOfDay(item.day);
    if (column < 0)
        return {};
    return QRect(column * columnWidth_ - horizontalScrollBar()->value() + 2,
                 item.row * positionHeight_ - verticalScrollBar()->value() + 2, columnWidth_ - 5,
                 positionHeight_ - 5);
}

const PlannerItem* DBPlanner::itemAt(const QPoint& pos) const {
    if (!source_)
        return nullptr;
    for (const PlannerItem& item : source_->items())
        if (itemRect(item).contains(pos))
            return &item;
    return nullptr;
}

QString DBPlanner::dateCaption(const QDate& day) {
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

QString DBPlanner::dayName(const QDate& day) {
    static const char* const names[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
    // Qt counts the days of the week from 1 for Monday, hence the - 1.
    return day.isValid() ? QString::fromUtf8(names[day.dayOfWeek() - 1]) : QString();
}

void DBPlanner::paintItem(QPainter& painter, const PlannerItem& item, const QRect& rect,
                          bool selected) const {
    const QColor background = selected ? selectColor : item.color;
    painter.save();
    painter.fillRect(rect, background);
    painter.setPen(selected ? selectColor.darker(150) : palette().color(QPalette::Dark));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    // Keeps long text off the border. The clip and the translation below end with restore().
    painter.setClipRect(rect.adjusted(1, 1, -1, -1));
    QTextDocument document;
    document.setDefaultFont(font());
    document.setDocumentMargin(2);
    document.setDefaultStyleSheet(QStringLiteral("p { margin-top: 0px; margin-bottom: 0px; }"));
    document.setHtml(plannerHtml(item.text));
    document.setTextWidth(rect.width() - 2);
    painter.translate(rect.topLeft() + QPoint(1, 1));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // Applies to text that sets no colour of its own in the HTML.
    context.palette.setColor(QPalette::Text, selected ? selectFontColor : item.fontColor);
    // In the document's coordinates, which start at 0 after the translation.
    context.clip = QRectF(0, 0, rect.width() - 2, rect.height() - 2);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

void DBPlanner::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const int days = source_ ? source_->dayCount() : 0;
    const int left = horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    const int height = viewport()->height();
    // Position lines, then day lines.
    p.setPen(palette().color(QPalette::Midlight));
    // The position lines stop at the last day, or at the viewport's edge if that comes first.
    const int right = std::min(viewport()->width(), days * columnWidth_ - left);
    // Starts at the first position in view. Reaching positions_ itself draws the line below the
    // last one.
    for (int r = top / positionHeight_; r <= (top + height) / positionHeight_ && r <= positions_; ++r)
        p.drawLine(0, r * positionHeight_ - top, right, r * positionHeight_ - top);
    p.setPen(palette().color(QPalette::Mid));
    for (int c = 0; c < days; ++c) {
        const int x = (c + 1) * columnWidth_ - left - 1;
        if (x >= 0 && x <= viewport()->width())
            p.drawLine(x, 0, x, std::min(height, positions_ * positionHeight_ - top));
    }
    if (!source_)
        return;
    // Points into the same items the loop walks, so comparing addresses finds the current card.
    const PlannerItem* current = source_->currentItem();
    for (const PlannerItem& item : source_->items()) {
        const QRect r = itemRect(item);
        if (r.intersects(viewport()->rect()))
            paintItem(p, item, r, &item == current);
    }
    // The dragged card is found by key, since the items may have been rebuilt after the press. The
    // outline changes column but keeps the card's position.
    if (dragging_ && dropColumn_ >= 0) {
        const PlannerItem* dragged = nullptr;
        for (const PlannerItem& item : source_->items())
            if (item.key == dragKey_)
                dragged = &item;
        if (dragged) {
            const QRect from = itemRect(*dragged);
            QRect to = from;
            to.moveLeft(dropColumn_ * columnWidth_ - left + 2);
            p.setPen(QPen(selectColor, 2, Qt::DashLine));
            p.drawRect(to.adjusted(0, 0, -1, -1));
        }
    }
}

void DBPlanner::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void DBPlanner::scrollContentsBy(int, int) {
    viewport()->update();
    // The header lies outside the viewport and needs its own repaint to stay in line with the
    // days.
    header_->update();
}

void DBPlanner::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !source_)
        return;
    const QPoint pos = event->position().toPoint();
    setFocus(Qt::MouseFocusReason);
    if (const PlannerItem* item = itemAt(pos)) {
        pressed_ = true;
        pressPos_ = pos;
        // The key is kept rather than the item, which select() may replace through a rebuild.
        dragKey_ = item->key;
        const PlannerItem chosen = *item;
        guard(this, [&] { source_->select(chosen); });
        viewport()->update();
    }
}

void DBPlanner::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_)
        return;
    const QPoint pos = event->position().toPoint();
    // A small shake during a click does not start a drag. Once one has begun the distance no
    // longer matters, so moving back near the start does not end it.
    if (!dragging_ && (pos - pressPos_).manhattanLength() < QApplication::startDragDistance())
        return;
    if (!dragging_)
        viewport()->setCursor(Qt::ClosedHandCursor);
    dragging_ = true;
    // Near an edge the days scroll by, so that any day can be reached.
    if (pos.x() > viewport()->width() - 24)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + columnWidth_ / 6);
    else if (pos.x() < 24)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - columnWidth_ / 6);
    // Clamped so that a pointer outside the viewport still marks the day at the nearer edge.
    dropColumn_ = columnAt(std::clamp(pos.x(), 0, viewport()->width() - 1));
    viewport()->update();
}

void DBPlanner::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const bool dropped = dragging_;
    const int column = columnAt(event->position().toPoint().x());
    // The drag state is cleared before any handler runs, so a handler that opens a dialog does not
    // leave a drag behind it.
    pressed_ = false;
    dragging_ = false;
    dropColumn_ = -1;
    viewport()->unsetCursor();
    viewport()->update();
    // A plain click ends here, and so does a drop past the last day, where the column is -1.
    if (!dropped || !source_ || column < 0)
        return;
    for (const PlannerItem& item : source_->items()) {
        if (!(item.key == dragKey_))
            continue;
        const QDate day = dayOfColumn(column);
        if (day != item.day && onItemMove) {
            // A copy, as the handler may change the data and rebuild the items. The return below
            // leaves the loop before its iterators are used again.
            const PlannerItem moved = item;
            guard(this, [&] { onItemMove(moved, day); });
        }
        return;
    }
}

void DBPlanner::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !source_)
        return;
    if (const PlannerItem* item = itemAt(event->position().toPoint())) {
        const PlannerItem clicked = *item;
        // One guard covers both steps, so a failure to select also skips the handler.
        guard(this, [&] {
            source_->select(clicked);
            if (onItemDblClick)
                onItemDblClick(clicked);
        });
    }
}

void DBPlanner::selectItem(const PlannerItem& item) {
    if (!source_)
        return;
    // Copied because item may lie in the source's items, which select() can rebuild before
    // ensureVisible() reads it.
    const PlannerItem chosen = item;
    source_->select(chosen);
    ensureVisible(chosen);
    viewport()->update();
}

// Scrolls just far enough. With a width of 120 and a viewport of 500 at scroll 0, column 5 spans
// 600 to 720, so the bar moves to 220.
void DBPlanner::ensureVisible(const PlannerItem& item) {
    const int column = columnOfDay(item.day);
    if (column < 0)
        return;
    const int left = column * columnWidth_;
    const int top = item.row * positionHeight_;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    if (left < h->value())
        h->setValue(left);
    else if (left + columnWidth_ > h->value() + viewport()->width())
        h->setValue(left + columnWidth_ - viewport()->width());
    if (top < v->value())
        v->setValue(top);
    else if (top + positionHeight_ > v->value() + viewport()->height())
        v->setValue(top + positionHeight_ - viewport()->height());
}

void DBPlanner::keyPressEvent(QKeyEvent* event) {
    if (!source_ || source_->items().empty())
        return QAbstractScrollArea::keyPressEvent(event);
    const std::vector<PlannerItem>& items = source_->items();
    const PlannerItem* current = source_->currentItem();
    const PlannerItem* target = nullptr;
    const auto better = [](const PlannerItem* candidate, const PlannerItem* best, auto&& distance) {
        return !best || distance(*candidate) < distance(*best);
    };
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!current)
            break;
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        // Up and Down stay within the current day and take the nearest card that way, skipping
        // empty positions.
        for (const PlannerItem& i : items)
            if (i.day == current->day && (i.row - current->row) * step > 0 &&
                better(&i, target, [&](const PlannerItem& x) { return std::abs(x.row - current->row); }))
                target = &i;
        break;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = event->key() == Qt::Key_Right ? 1 : -1;
        // With no current card, Right starts before the first day and Left after the last, so each
        // finds the first card from its side.
        const int from = current ? columnOfDay(current->day) : (step > 0 ? -1 : source_->dayCount());
        const int row = current ? current->row : 0;
        // The nearest day with cards that way, then the nearest row in it.
        for (const PlannerItem& i : items) {
            const int days = (columnOfDay(i.day) - from) * step;
            if (days > 0 && better(&i, target, [&](const PlannerItem& x) {
                    // The factor lets days outweigh rows: one day away and three rows off scores
                    // 1003 and beats two days away in the same row, at 2000. This holds while rows
                    // differ by less than 1000.
                    return ((columnOfDay(x.day) - from) * step) * 1000 + std::abs(x.row - row);
                }))
                target = &i;
        }
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current && onItemDblClick) {
            const PlannerItem opened = *current;
            guard(this, [&] { onItemDblClick(opened); });
        }
        return;
    default:
        return QAbstractScrollArea::keyPressEvent(event);
    }
    // With no card that way the key does nothing and is not passed on.
    if (target) {
        const PlannerItem chosen = *target;
        guard(this, [&] { selectItem(chosen); });
    }
}

} // namespace ui
