/*
 * Presents the rows of a data source's query to Qt views as a table and writes edited cells back
 * through its fields. The model links itself to the source, and the notifications arriving over
 * that link rebuild the columns, reset the row count or repaint rows. rebuild() derives effective_
 * from configured_ and fieldIndex_ from effective_, so those stay parallel. rows_ is the count the
 * views were last told and can lag behind the query; inStep() tells whether the two agree. An edit
 * runs from setData() to writeCell(), which touches the query only when the value differs.
 */
#include "DataSetModel.h"

#include "ExceptionGuard.h"
#include "FieldFit.h"
#include "FieldText.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>
#include <exception>

namespace ui {

namespace {

bool isNumber(db::DataType type) {
    return type == db::DataType::Integer || type == db::DataType::Decimal || type == db::DataType::Float;
}

// The text a cell editor starts with: every digit, no grouping.
QString editText(const db::Value& value, db::DataType type) {
    if (value.isNull())
        return {};
    switch (type) {
    case db::DataType::Decimal:
    case db::DataType::Integer:
        return db::formatNumber(QString(), value.asDecimal());
    case db::DataType::Float:
        return db::formatNumber(QString(), value.asFloat());
    case db::DataType::DateTime:
        return db::formatDateTime(QString(), value.asDateTime());
    default:
        return value.asText();
    }
}

// What a cell editor's text stores: numbers are typed with the region's
// separators, the rest is converted by the field.
db::Value editValue(db::DataType type, const QString& text) {
    // Only a text without a colon goes through the date mask. One with a colon carries a time and
    // falls through to the plain text return below, leaving the conversion to the field.
    if (type == db::DataType::DateTime && !text.contains(QLatin1Char(':'))) {
        // A date typed through the mask (blanks dropped); empty when no digit.
        const QDate date = parseMaskedDate(text);
        return date.isValid() ? db::Value(QDateTime(date, QTime(0, 0))) : db::Value();
    }
    // Blank input becomes null for every type that gets here, so a text cell holding only spaces
    // is stored as null, not as spaces.
    if (text.trimmed().isEmpty())
        return {};
    if (!isNumber(type))
        return db::Value(text);
    const db::FormatSettings& fs = db::formatSettings();
    QString n = text.trimmed();
    // Grouping must go before the decimal separator is replaced. With "." for thousands and ","
    // for decimals, "1.234,5" becomes "1234,5" and then "1234.5"; the other way round the new
    // point would be removed too, giving "12345".
    n.remove(fs.thousandSeparator);
    n.replace(fs.decimalSeparator, QLatin1Char('.'));
    return db::Value(n);
}

// Whether what was typed into a cell is what its field already holds.
bool sameValue(db::DataType type, const db::Value& typed, const db::Value& held) {
    // Null equals only null, so clearing a filled cell counts as a change and leaving an empty one
    // empty does not.
    if (typed.isNull() || held.isNull())
        return typed.isNull() && held.isNull();
    try {
        // Compares by value, not by spelling: a typed "2.50" matches a held 2.5. The typed value
        // is still text here, so the conversion can throw.
        if (isNumber(type))
            return typed.asDecimal() == held.asDecimal();
        if (type == db::DataType::DateTime)
            return typed.asDateTime() == held.asDateTime();
        if (type == db::DataType::Text)
            return typed.asText() == held.asText();
    } catch (const std::exception&) {
        // not a number: the field's conversion says so
    }
    // Reached after a failed conversion and for types not compared above, such as Blob. Both count
    // as changed, so writeCell() goes on to the field.
    return false;
}

Qt::Alignment centredVertically(Qt::Alignment a) {
    // A column may set only a horizontal alignment; the vertical part is added only when none was
    // given.
    return !(a & Qt::AlignVertical_Mask) ? a | Qt::AlignVCenter : a;
}

} // namespace

Qt::Alignment fieldAlignment(db::DataType type) {
    return isNumber(type) ? Qt::AlignRight : Qt::AlignLeft;
}

QString displayText(const db::Value& value, db::DataType type, const QString& format) {
    if (value.isNull())
        return {};
    switch (type) {
    case db::DataType::Integer:
    case db::DataType::Decimal:
        return db::formatNumber(format, value.asDecimal());
    case db::DataType::Float:
        return db::formatNumber(format, value.asFloat());
    case db::DataType::DateTime:
        return db::formatDateTime(format, value.asDateTime());
    case db::DataType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return value.asText();
    }
}

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

DataSetModel::~DataSetModel() = default;

void DataSetModel::setDataSource(db::DataSource* source) {
    // Setting the same source again must not add the link twice or reset the views.
    if (source_ == source)
        return;
    if (source_)
        source_->removeLink(this);
    source_ = source;
    if (source)
        source->addLink(this);
    rebuild();
}

db::Query* DataSetModel::dataSet() const {
    return source_ ? source_->dataSet() : nullptr;
}

bool DataSetModel::isActive() const {
    const db::Query* q = dataSet();
    return q && q->isOpen();
}

void DataSetModel::setColumns(std::vector<ModelColumn> columns) {
    configured_ = std::move(columns);
    rebuild();
}

// Read-only state decides both the flags and the shading of cells, so the whole table is announced
// as changed.
void DataSetModel::setReadOnly(bool readOnly) {
    if (readOnly_ == readOnly)
        return;
    readOnly_ = readOnly;
    if (rows_ > 0 && !effective_.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

db::Field* DataSetModel::fieldOf(int column) const {
    if (column < 0 || column >= columnCount() || !isActive())
        return nullptr;
    // -1 marks a column whose name the open query does not have; it stays in the table but shows
    // no values and cannot be edited.
    const int i = fieldIndex_[static_cast<std::size_t>(column)];
    return i < 0 ? nullptr : &dataSet()->fieldAt(i);
}

db::DataType DataSetModel::typeOf(int column) const {
    const db::Field* f = fieldOf(column);
    return f ? f->dataType() : db::DataType::Text;
}

// Recomputes columns, field positions and row count inside one model reset, so that no view reads
// a mixture of old and new. Needed whenever the source, the configured columns or the open state
// changes.
void DataSetModel::rebuild() {
    beginResetModel();
    db::Query* q = dataSet();
    const bool active = q && q->isOpen();
    // configured_ itself is left alone: when it is empty, the columns are generated afresh from
    // the visible fields of whichever query is open.
    effective_ = configured_;
    if (effective_.empty() && active) {
        for (int i = 0; i < q->fieldCount(); ++i) {
            const db::Field& f = q->fieldAt(i);
            if (f.options().visible)
                effective_.push_back(ModelColumn{.fieldName = f.name()});
        }
    }
    fieldIndex_.assign(effective_.size(), -1);
    if (active) {
        for (std::size_t c = 0; c < effective_.size(); ++c)
            if (const db::Field* f = q->findField(effective_[c].fieldName))
                fieldIndex_[c] = f->index();
    }
    rows_ = active ? q->recordCount() : 0;
    endResetModel();
    // Sent after the reset has ended, so listeners can already ask the model about its new
    // columns.
    emit columnsChanged();
    announceCurrent(true);
}

// False while the query has gained or lost rows that the views have not been told of; its record
// number may then not fit the model's rows.
bool DataSetModel::inStep() const {
    return isActive() && dataSet()->recordCount() == rows_;
}

// Tells the views which row the query stands on, -1 for none. A model reset clears a view's
// current index, so callers force the signal after one even if the row number is the same.
void DataSetModel::announceCurrent(bool force) {
    const int row = inStep() ? dataSet()->recNo() : -1;
    if (!force && row == current_)
        return;
    // Stored before the signal, so a listener that leads back here finds the row already known and
    // the signal is not repeated.
    current_ = row;
    emit currentRowChanged(row);
}

void DataSetModel::rowChanged(int row) {
    if (row >= 0 && row < rows_ && !effective_.empty())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DataSetModel::activeChanged(bool) {
    rebuild();
}

void DataSetModel::dataSetChanged() {
    // A closed query counts as zero rows. A different count resets the model, because which rows
    // came or went is not known; an equal count only repaints and keeps the views' selection.
    const int live = isActive() ? dataSet()->recordCount() : 0;
    if (live != rows_) {
        beginResetModel();
        rows_ = live;
        endResetModel();
        announceCurrent(true);
        return;
    }
    // Which rows changed is not told (a cancel of all updates changes any of
    // them); one signal over all rows costs the views a repaint of what they show.
    if (rows_ > 0 && !effective_.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    announceCurrent(false);
}

void DataSetModel::fieldChanged(db::Field&) {
    if (inStep())
        rowChanged(dataSet()->recNo());
}

// Repaints the current row, as a view may show the query's state there.
void DataSetModel::stateChanged() {
    if (inStep())
        rowChanged(dataSet()->recNo());
}

void DataSetModel::updateData() {
    if (onUpdateData)
        onUpdateData();
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows; Qt asks with a valid parent to find out.
    return parent.isValid() ? 0 : rows_;
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(effective_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columnCount())
        return {};
    const ModelColumn& column = effective_[static_cast<std::size_t>(index.column())];
    const db::Field* f = fieldOf(index.column());
    if (role == Qt::TextAlignmentRole) {
        // The alignment is returned as an int, the form Qt's delegates accept for this role.
        return centredVertically(!column.alignment ? fieldAlignment(typeOf(index.column()))
                                                   : column.alignment)
            .toInt();
    }
    // Every role other than text and alignment is offered to cellStyle first; the shading below
    // applies only where it gave no answer.
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        QVariant style;
        if (cellStyle) {
            try {
                style = cellStyle(index.row(), index.column(), role);
            } catch (...) {
                // As a calculated field below: painting cannot report a failure.
                return {};
            }
        }
        // In a grid that can be edited, what cannot be is shaded: the user
        // sees which cells take typing before typing.
        if (!style.isValid() && role == Qt::BackgroundRole && !readOnly_ &&
            !(flags(index) & Qt::ItemIsEditable))
            return QBrush(QGuiApplication::palette().color(QPalette::Window));
        return style;
    }
    if (!f)
        return {};
    try {
        const db::Value value = dataSet()->valueAt(index.row(), f->index());
        if (role == Qt::EditRole)
            return editText(value, f->dataType());
        // The column's own format wins over the field's.
        const QString& format =
            column.displayFormat.isEmpty() ? f->options().displayFormat : column.displayFormat;
        return displayText(value, f->dataType(), format);
    } catch (...) {
        // A calculated field runs the screen's code; a cell being painted
        // cannot report its failure, so it shows empty.
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const ModelColumn& column = effective_[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) {
        if (!column.caption.isEmpty())
            return column.caption;
        // Without a caption the field's label is used, and while no field is available, as with a
        // closed query, the bare field name.
        const db::Field* f = fieldOf(section);
        return f ? f->displayLabel() : column.fieldName;
    }
    if (role == Qt::TextAlignmentRole) {
        return centredVertically(!column.headerAlignment ? Qt::AlignLeft : column.headerAlignment).toInt();
    }
    // A column narrower than its heading still shows the heading whole.
    if (role == Qt::ToolTipRole)
        return headerData(section, orientation, Qt::DisplayRole);
    return {};
}

// The one place that decides whether a cell can be edited; painting, beginCellEdit(), writeCell()
// and setData() all ask it. The model, the column and the field must each allow it, and calculated
// fields never do.
Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const db::Field* field = fieldOf(index.column());
    if (!readOnly_ && field && !field->options().readOnly && !field->isCalculated() &&
        !effective_[static_cast<std::size_t>(index.column())].readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

void DataSetModel::beginCellEdit(const QModelIndex& index) {
    db::Query* q = dataSet();
    if (!q || !(flags(index) & Qt::ItemIsEditable))
        return;
    // Edit applies to the current row, so the query has to stand on the cell's row first.
    if (q->recNo() != index.row())
        q->moveTo(index.row());
    // A row already being edited or inserted keeps its state and collects further cells.
    if (q->state() == db::Query::State::Browse)
        q->edit();
}

void DataSetModel::writeCell(const QModelIndex& index, const QString& text) {
    db::Field* f = fieldOf(index.column());
    if (!f || !(flags(index) & Qt::ItemIsEditable))
        return;
    const db::Value value = editValue(f->dataType(), text);
    // Passing through a cell without a change is no edit of the row.
    if (sameValue(f->dataType(), value, dataSet()->valueAt(index.row(), f->index())))
        return;
    // Does nothing more if the row is already current and in edit.
    beginCellEdit(index);
    // The column's title is what the user knows the field by here.
    requireFits(*f, value, text, headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString());
    // The fit was checked just before, so a value that is too large is refused before the field
    // changes.
    f->setValue(value);
}

// Qt calls this from the views' event handling, where an exception must not escape, so failures
// are handled here and reported as false. An unchanged cell counts as success. No dataChanged is
// sent from here; the repaint comes from fieldChanged().
bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        writeCell(index, value.toString());
        return true;
    } catch (...) {
        // Runs under its own guard, so a failure in the callback does not keep the original one
        // from being handled next.
        if (onWriteRefused)
            guard(this, onWriteRefused);
        handleException(this, std::current_exception());
        return false;
    }
}

} // namespace ui
