#pragma once

#include <QString>
#include <QStyledItemDelegate>

namespace db {
class Query;
class Value;
} // namespace db

namespace ui {

class DataTable;

// A grid column whose field holds a key of a choice list: the cell shows the
// list's text for the key and is edited by picking a row of the list. What is
// picked is written as the key, through the field's own validation.
class LookupColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    LookupColumnDelegate(DataTable& table, db::Query& list, QString keyField, QString listField);

    // The list's text for the key; empty when the list has no such row.
    QString textOf(const db::Value& key) const;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    db::Value keyAt(const QModelIndex& index) const;

    DataTable& table_;
    db::Query& list_;
    QString keyField_;
    QString listField_;
};

// Makes the table's column a lookup column over the list.
LookupColumnDelegate* setLookupColumn(DataTable& table, int column, db::Query& list, const QString& keyField,
                                      const QString& listField);

} // namespace ui
