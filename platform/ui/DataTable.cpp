#include "DataTable.h"

#include "Dialogs.h"
#include "ExceptionGuard.h"
#include "FieldFit.h"
#include "FieldText.h"
#include "FocusHandling.h"
#include "platform/db/Query.h"

#include <QAction>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

namespace ui {

namespace {

bool isNumber(db::DataType type) {
    return type == db::DataType::Integer || type == db::DataType::Decimal || type == db::DataType::Float;
}

} // namespace

// Opens a cell editor only once the query is on the row and in edit: a
// refused edit (before-edit event, failed post of the row left) opens none.
class DataTable::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(DataTable& table) : QStyledItemDelegate(&table), table_(table) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        bool ready = false;
        guard(&table_, [&] {
            table_.dataModel().beginCellEdit(index);
            ready = true;
        });
        if (!ready)
            return nullptr;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // A date cell types through the date mask, as the date edits do; a
        // value with a time keeps its free text.
        const db::Field* f = table_.dataModel().fieldOf(index.column());
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && f &&
                                                           f->dataType() == db::DataType::DateTime &&
                                                           index.data(Qt::EditRole).toString().size() <= 10)
            line->setInputMask(dateMask());
        // A number cell lets only a number in, typed or pasted.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && f && isNumber(f->dataType())) {
            auto* digits = new NumberCharsValidator(line);
            digits->active = [] { return true; };
            const QString caption = index.model()->headerData(index.column(), Qt::Horizontal).toString();
            digits->refused = [line, caption](const QString& text) {
                QMetaObject::invokeMethod(
                    line,
                    [line, caption, text] {
                        guard(line,
                              [&] { messageDlg(onlyNumbersMessage(caption, text), MsgType::Warning, Ok); });
                    },
                    Qt::QueuedConnection);
            };
            line->setValidator(digits);
        }
        if (auto* line = qobject_cast<QLineEdit*>(editor);
            line && table_.onSearch && table_.searchColumn && table_.searchColumn(index.column())) {
            QAction* pesquisa = line->addAction(
                table_.style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
            pesquisa->setObjectName(QStringLiteral("pesquisa"));
            pesquisa->setText(QStringLiteral("..."));
            pesquisa->setToolTip(QStringLiteral("Pesquisa (F3)"));
            DataTable* table = &table_;
            QObject::connect(pesquisa, &QAction::triggered, table, [table] {
                guard(table, [table] {
                    if (table->onSearch)
                        table->onSearch();
                });
            });
        }
        table_.editor_ = editor;
        table_.editing_ = index;
        return editor;
    }

private:
    DataTable& table_;
};

DataTable::DataTable(QWidget* parent) : QTableView(parent), model_(new DataSetModel(this)) {
    setModel(model_);
    setItemDelegate(new Delegate(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setShowGrid(true);
    setAlternatingRowColors(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Fixed row heights keep thousands of rows cheap: nothing is measured.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    QHeaderView* header = horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(header, &QHeaderView::sectionClicked, this, &DataTable::titleClicked);

    connect(model_, &DataSetModel::currentRowChanged, this, &DataTable::followQuery);
    model_->onUpdateData = [this] { writePendingEdit(); };
    model_->onWriteRefused = [this] { writeRefused_ = true; };
}

DataTable::~DataTable() {
    model_->onUpdateData = nullptr;
    model_->onWriteRefused = nullptr;
}

void DataTable::setReadOnly(bool readOnly) {
    model_->setReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

int DataTable::currentColumn() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

bool DataTable::canFocus(int column) const {
    return column >= 0 && column < model_->columnCount() && !isColumnHidden(column) &&
           (!columnFocusable || columnFocusable(column));
}

int DataTable::firstFocusable() const {
    const QHeaderView* header = horizontalHeader();
    for (int v = 0; v < header->count(); ++v)
        if (const int logical = header->logicalIndex(v); canFocus(logical))
            return logical;
    return -1;
}

void DataTable::setCurrentColumn(int column) {
    if (!canFocus(column))
        return;
    column_ = column;
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : model_->currentRow();
    if (row >= 0)
        setCurrentIndex(model_->index(row, column));
}

void DataTable::selectNextColumn() {
    const QHeaderView* header = horizontalHeader();
    const int count = header->count();
    const int from = currentColumn() >= 0 ? header->visualIndex(currentColumn()) : -1;
    for (int step = 1; step <= count; ++step) {
        const int logical = header->logicalIndex((from + step) % count);
        if (canFocus(logical)) {
            setCurrentColumn(logical);
            return;
        }
    }
}

bool DataTable::editableCell(const QModelIndex& index) const {
    return index.isValid() && canFocus(index.column()) && (model_->flags(index) & Qt::ItemIsEditable);
}

QModelIndex DataTable::nextEditableCell(int row, int visualColumn, bool forward) const {
    const QHeaderView* header = horizontalHeader();
    const int rows = model_->rowCount();
    const int columns = header->count();
    if (rows == 0 || columns == 0 || model_->isReadOnly())
        return {};
    // Whether a cell may be edited is the column's: a grid without any such
    // column is left at once, however many rows it has.
    bool any = false;
    for (int v = 0; v < columns && !any; ++v)
        any = editableCell(model_->index(std::clamp(row, 0, rows - 1), header->logicalIndex(v)));
    if (!any)
        return {};
    for (;;) {
        visualColumn += forward ? 1 : -1;
        if (visualColumn >= columns) {
            if (++row >= rows)
                return {};
            visualColumn = 0;
        } else if (visualColumn < 0) {
            if (--row < 0)
                return {};
            visualColumn = columns - 1;
        }
        if (row < 0 || row >= rows)
            return {};
        const QModelIndex index = model_->index(row, header->logicalIndex(visualColumn));
        if (editableCell(index))
            return index;
    }
}

bool DataTable::moveToEditableCell(bool forward) {
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : std::max(model_->currentRow(), 0);
    const int visual = current.isValid() ? horizontalHeader()->visualIndex(current.column())
                                         : (forward ? -1 : horizontalHeader()->count());
    const QModelIndex next = nextEditableCell(row, visual, forward);
    if (!next.isValid())
        return false;
    // Another row may refuse to be left (its post fails): the grid then
    // stays on its row, and the focus in the grid.
    setCurrentIndex(next);
    return true;
}

bool DataTable::focusNextPrevChild(bool next) {
    bool moved = false;
    guard(this, [&] { moved = moveToEditableCell(next); });
    if (moved)
        return true;
    // Past the last editable cell, or a grid without any: the next control
    // (of the grid's page), not the item view's own move to the next cell,
    // editable or not.
    return focusWithinPage(*this, next) || QAbstractScrollArea::focusNextPrevChild(next);
}

void DataTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The view closes the cell it committed itself (Tab, Enter, the focus
    // gone): from then on the editor is no longer ours to write or close, even
    // while the view still moves on to the next cell and the row is posted.
    if (editor == editor_)
        editor_ = nullptr;
    const bool tab =
        hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    const bool refused = std::exchange(writeRefused_, false);
    const QPointer<QWidget> closing = editor;
    const bool hadFocus = editor && editor->hasFocus();
    QTableView::closeEditor(editor, tab ? QAbstractItemDelegate::NoHint : hint);
    // What the cell wrote may have laid the columns out again, which lets go
    // of every editor: the one closed here no longer belongs to the view, and
    // the focus comes back to the grid all the same.
    if (hadFocus && closing && closing->hasFocus())
        setFocus(Qt::OtherFocusReason);
    // A refused value keeps the cell for correcting it.
    if (!tab || refused)
        return;
    if (!focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem))
        setFocus(Qt::OtherFocusReason);
}

void DataTable::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    const bool forward = event->reason() == Qt::TabFocusReason;
    if (!forward && event->reason() != Qt::BacktabFocusReason)
        return;
    guard(this, [&] {
        const QModelIndex current = currentIndex();
        if (editableCell(current))
            return;
        const int row = current.isValid() ? current.row() : std::max(model_->currentRow(), 0);
        const QModelIndex first = nextEditableCell(row, forward ? -1 : horizontalHeader()->count(), forward);
        if (first.isValid() && first.row() == row)
            setCurrentIndex(first);
    });
}

void DataTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        column_ = current.column();
    db::Query* q = dataSet();
    if (following_ || !current.isValid() || !q || !q->isOpen() || current.row() == q->recNo())
        return;
    const int row = current.row();
    guard(this, [&] { q->moveTo(row); });
    // A refused move (a post that failed, an aborted scroll) leaves the query
    // where it was: so does the grid.
    if (model_->currentRow() != row)
        followQuery(model_->currentRow());
}

void DataTable::followQuery(int row) {
    following_ = true;
    if (row < 0) {
        setCurrentIndex(QModelIndex());
    } else {
        const int column = canFocus(column_) ? column_ : firstFocusable();
        if (column >= 0)
            setCurrentIndex(model_->index(row, column));
    }
    following_ = false;
}

void DataTable::writePendingEdit() {
    if (!editor_ || !editing_.isValid())
        return;
    QWidget* editor = editor_;
    const QMetaProperty property = editor->metaObject()->userProperty();
    model_->writeCell(editing_, property.read(editor).toString());
    // Written now: closing the editor later must not write it again.
    editor_ = nullptr;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DataTable::keyPressEvent(QKeyEvent* event) {
    // An open cell's editor leaves F3 to its grid.
    if (onSearch && isSearchKey(*event)) {
        event->accept();
        guard(this, [&] { onSearch(); });
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataTable::discardEdit() {
    if (!editor_)
        return;
    QWidget* editor = editor_;
    editor_ = nullptr;
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

} // namespace ui
