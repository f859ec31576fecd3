/*
 * Shows a window of query records with a single set of live controls: the panel holding them sits
 * on the current row, and the other rows in view are painted to look like it with their own
 * values. Clicks, the wheel and the scroll bar all go through moveCurrent, which moves the query
 * and then calls follow. follow chooses the first visible row, top_, and sets the bar and the
 * panel to match; activeChanged and dataSetChanged lead there too. Mouse handling and painting
 * both count their slots from top_.
 */
#include "DBCtrlGrid.h"

#include "DataControls.h"
#include "DataSetModel.h"
#include "ExceptionGuard.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <algorithm>

namespace ui {

DBCtrlGrid::DBCtrlGrid(QWidget* parent)
    : QFrame(parent), panel_(new QWidget(this)), scrollBar_(new QScrollBar(Qt::Vertical, this)) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    panel_->setObjectName(QStringLiteral("Panel"));
    panel_->setAutoFillBackground(true);
    // Qt emits this signal after adjusting the slider's position but before its value changes, so
    // value() would still give the old row. following_ keeps updates made by follow from being
    // taken for scrolling.
    on(scrollBar_, &QScrollBar::actionTriggered, this, [this] {
        if (!following_)
            moveCurrent(scrollBar_->sliderPosition());
    });
    follow();
}

void DBCtrlGrid::setDataSource(db::DataSource* source) {
    if (!link_.set(source))
        return;
    follow();
}

db::Query* DBCtrlGrid::dataSet() const {
    return link_.dataSet();
}

void DBCtrlGrid::setRowCount(int rows) {
    rowCount_ = std::max(rows, 1);
    updateGeometry();
    follow();
}

void DBCtrlGrid::setPanelHeight(int height) {
    // At least 1, because mousePressEvent divides by this height.
    panelHeight_ = std::max(height, 1);
    updateGeometry();
    follow();
}

// The slot the panel stands in, counted from 0 at the top: with top_ 4 and record 6 it is 2. A
// negative record number counts as the first row.
int DBCtrlGrid::panelIndex() const {
    const db::Query* q = dataSet();
    if (!q || !q->isOpen())
        return -1;
    return std::max(q->recNo(), 0) - top_;
}

QSize DBCtrlGrid::sizeHint() const {
    const int frame = 2 * frameWidth();
    return {panel_->childrenRect().right() + 8 + scrollBar_->sizeHint().width() + frame,
            rowCount_ * panelHeight_ + frame};
}

void DBCtrlGrid::activeChanged(bool) {
    follow();
}

void DBCtrlGrid::dataSetChanged() {
    follow();
}

void DBCtrlGrid::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    follow();
}

// Keeps the current row in view and the panel on it.
void DBCtrlGrid::follow() {
    following_ = true;
    const db::Query* q = dataSet();
    const int rows = q && q->isOpen() ? q->recordCount() : 0;
    const int current = q && q->isOpen() ? std::max(q->recNo(), 0) : 0;
    // Moves the window no further than needed: with 3 slots and top_ 0, going to row 5 makes top_
    // 3, so rows 3 to 5 show.
    if (current < top_)
        top_ = current;
    if (current >= top_ + rowCount_)
        top_ = current - rowCount_ + 1;
    // Pulls the window back when rows have gone: 4 rows in 3 slots allow a top_ of 1 at most, so
    // no slot stays empty while earlier rows are out of view.
    top_ = std::clamp(top_, 0, std::max(rows - rowCount_, 0));
    const int frame = frameWidth();
    const int bar = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - frame - bar, frame, bar, height() - 2 * frame);
    // The bar counts records, not windows: its value is the current row, and a page is one window
    // of rows.
    scrollBar_->setRange(0, std::max(rows - 1, 0));
    scrollBar_->setPageStep(rowCount_);
    scrollBar_->setValue(current);
    panel_->setGeometry(frame, frame + (current - top_) * panelHeight_, width() - 2 * frame - bar,
                        panelHeight_);
    panel_->setEnabled(q && q->isOpen());
    following_ = false;
    update();
}

void DBCtrlGrid::moveCurrent(int row) {
    db::Query* q = dataSet();
    if (!q || !q->isOpen() || q->isEmpty())
        return;
    // The wheel may ask for one row before the first or after the last; the clamp turns that into
    // staying put.
    row = std::clamp(row, 0, q->recordCount() - 1);
    guard(this, [&] {
        if (row != q->recNo())
            q->moveTo(row);
    });
    // Runs whether or not the query moved, so a bar already dragged elsewhere returns to the row
    // that is really current.
    follow();
}

void DBCtrlGrid::mousePressEvent(QMouseEvent* event) {
    const int y = event->position().toPoint().y() - frameWidth();
    if (event->button() == Qt::LeftButton && y >= 0 && y < rowCount_ * panelHeight_) {
        const db::Query* q = dataSet();
        // With height 50 and top_ 4, a click 130 pixels down falls in slot 2, which is row 6.
        const int row = top_ + y / panelHeight_;
        // Tested here because moveCurrent would clamp a click below the last record to that
        // record.
        if (q && q->isOpen() && row < q->recordCount())
            moveCurrent(row);
    }
    QFrame::mousePressEvent(event);
}

void DBCtrlGrid::wheelEvent(QWheelEvent* event) {
    const db::Query* q = dataSet();
    // One row per event, whatever the size of the delta; turning the wheel up goes to the previous
    // record.
    if (q && q->isOpen() && event->angleDelta().y() != 0)
        moveCurrent(std::max(q->recNo(), 0) + (event->angleDelta().y() > 0 ? -1 : 1));
    // Accepted even when nothing moved, so a surrounding scroll area does not scroll instead.
    event->accept();
}

void DBCtrlGrid::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    db::Query* q = dataSet();
    if (!q || !q->isOpen())
        return;
    QPainter painter(this);
    const int frame = frameWidth();
    const int current = std::max(q->recNo(), 0);
    for (int i = 0; i < rowCount_; ++i) {
        const int row = top_ + i;
        if (row >= q->recordCount())
            break;
        // The live panel covers this slot.
        if (row == current)
            continue;
        paintRow(painter, row, QRect(frame, frame + i * panelHeight_, panel_->width(), panelHeight_));
    }
}

// Another row in view: each control of the panel drawn where it stands,
// holding that row's value.
void DBCtrlGrid::paintRow(QPainter& painter, int row, const QRect& slot) {
    // Needs an open query and a row within it; paintEvent checks both before calling.
    db::Query& q = *dataSet();
    const QList<QWidget*> children = panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        if (w->isHidden())
            continue;
        // A control's geometry is relative to the panel, so shifting it by the slot's corner gives
        // its place in this row.
        const QRect rect = w->geometry().translated(slot.topLeft());
        QString text;
        if (auto* control = dynamic_cast<DataControl*>(w)) {
            if (db::Field* f = control->field())
                text = displayText(q.valueAt(row, f->index()), f->dataType(), f->options().displayFormat);
            // A data-aware label shows its row's value as text.
            if (auto* label = qobject_cast<QLabel*>(w)) {
                painter.drawText(rect, static_cast<int>(label->alignment()), text);
                continue;
            }
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            painter.drawText(rect, static_cast<int>(label->alignment()), label->text());
            continue;
        }
        // Combo boxes and line edits are drawn through the style. Any other control leaves its
        // place empty, and one without a field is drawn without text.
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            // Set after initFrom, which fills in the live control's own rectangle.
            option.rect = rect;
            option.currentText = text;
            option.editable = combo->isEditable();
            style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, combo);
            style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, combo);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.rect = rect;
            option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, edit);
            painter.drawText(rect.adjusted(4, 0, -4, 0),
                             static_cast<int>(edit->alignment() | Qt::AlignVCenter), text);
        }
    }
}

} // namespace ui
