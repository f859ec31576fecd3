#include "DataTable.h"

#include "Dialogs.h"
#include "ExceptionGuard.h"
#include "FieldFit.h"
#include "FieldText.h"
#include "FocusHandling.h"
#include "platform/db/Query.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QStyle>
#include <QStyledItemDelegate>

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
}

DataTable::~DataTable() {
    model_->onUpdateData = nullptr;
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
