/*
 * Shows a grid column's key as the matching text from a second query, and edits it through a combo
 * box. Painting takes the key from the table's data set and searches the list for its text.
 * Editing fills the combo box with texts and their keys; a pick emits commitData, which leads the
 * view to setModelData and so to the model. Keys are compared by their text form throughout.
 */
#include "LookupColumn.h"

#include "DataTable.h"
#include "ExceptionGuard.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QKeyEvent>

namespace ui {

namespace {

// The list as a closed combo box; Delete clears the key, so that a required
// column can say so.
class LookupEditor : public QComboBox {
public:
    explicit LookupEditor(QWidget* parent) : QComboBox(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            setCurrentIndex(-1);
            // setCurrentIndex does not emit activated, which Qt keeps for the user's own picks.
            // Emitting it here sends the cleared key down the same path as a pick.
            emit activated(-1);
            return;
        }
        QComboBox::keyPressEvent(event);
    }
};

} // namespace

LookupColumnDelegate::LookupColumnDelegate(DataTable& table, db::Query& list, QString keyField,
                                           QString listField)
    : QStyledItemDelegate(&table), table_(table), list_(list), keyField_(std::move(keyField)),
      listField_(std::move(listField)) {}

// Scans the list from its first record and returns the first match. A null key, a closed list, an
// unknown field or a key without a match gives an empty text.
QString LookupColumnDelegate::textOf(const db::Value& key) const {
    if (key.isNull() || !list_.isOpen())
        return {};
    db::Field* k = list_.findField(keyField_);
    db::Field* t = list_.findField(listField_);
    if (!k || !t)
        return {};
    const QString wanted = key.asText();
    for (int row = 0; row < list_.recordCount(); ++row)
        if (list_.valueAt(row, k->index()).asText() == wanted)
            return list_.valueAt(row, t->index()).asText();
    return {};
}

db::Value LookupColumnDelegate::keyAt(const QModelIndex& index) const {
    db::Query* q = table_.dataSet();
    db::Field* f = table_.dataModel().fieldOf(index.column());
    if (!q || !f || !q->isOpen())
        return {};
    // The index's row serves as the record number in the data set, while its column is first
    // mapped to a field by the model.
    return q->valueAt(index.row(), f->index());
}

void LookupColumnDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Replaces the text the base class took from the model, which must therefore be called first.
    option->text = textOf(keyAt(index));
    option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

QWidget* LookupColumnDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
    // As the table's own cells: the editor opens only once the row is in edit.
    if (!guarded(&table_, [&] { table_.dataModel().beginCellEdit(index); }))
        return nullptr;
    auto* editor = new LookupEditor(parent);
    // With the list closed or a field not found, the editor still opens, but without entries.
    db::Field* k = list_.isOpen() ? list_.findField(keyField_) : nullptr;
    db::Field* t = list_.isOpen() ? list_.findField(listField_) : nullptr;
    if (k && t)
        for (int row = 0; row < list_.recordCount(); ++row)
            editor->addItem(list_.valueAt(row, t->index()).asText(), list_.valueAt(row, k->index()).asText());
    // A pick is written at once: the row may be posted before the editor closes.
    QObject::connect(editor, &QComboBox::activated, this, [this, editor] {
        // createEditor is const while the delegate's signals are not, hence the cast. The commit
        // comes before the close, as the view needs the editor to read the pick from.
        auto* self = const_cast<LookupColumnDelegate*>(this);
        emit self->commitData(editor);
        emit self->closeEditor(editor);
    });
    return editor;
}

void LookupColumnDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    const db::Value key = keyAt(index);
    // Matches against the key texts createEditor stored as item data; a null key shows no
    // selection.
    combo->setCurrentIndex(key.isNull() ? -1 : combo->findData(key.asText()));
}

void LookupColumnDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    const QString key = combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
    // An unchanged key is not written again. The exception is an empty choice over a key that is
    // not null but has an empty text: the texts are equal, yet the write must still go through.
    if (key == keyAt(index).asText() && !(key.isEmpty() && !keyAt(index).isNull()))
        return;
    model->setData(index, key, Qt::EditRole);
}

LookupColumnDelegate* setLookupColumn(DataTable& table, int column, db::Query& list, const QString& keyField,
                                      const QString& listField) {
    auto* delegate = new LookupColumnDelegate(table, list, keyField, listField);
    // The view does not take ownership of a column's delegate; this one is freed with the table,
    // its parent.
    table.setItemDelegateForColumn(column, delegate);
    return delegate;
}

} // namespace ui
