#pragma once

#include "DataSetModel.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <functional>

namespace ui {

// The table part of the data grids: the rows of a query, its current row in
// step with the query's both ways (choosing a row moves the query, with its
// scroll events; the query moving selects the row). Read-only until told
// otherwise; when editable, opening a cell editor puts the query in edit and
// what is typed goes into the field.
class DataTable : public QTableView {
    Q_OBJECT
public:
    explicit DataTable(QWidget* parent = nullptr);
    ~DataTable() override;

    DataSetModel& dataModel() const { return *model_; }
    void setDataSource(db::DataSource* source) { model_->setDataSource(source); }
    db::DataSource* dataSource() const { return model_->dataSource(); }
    db::Query* dataSet() const { return model_->dataSet(); }

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return model_->isReadOnly(); }

    // The column of the current cell; -1 when there is none.
    int currentColumn() const;
    // Moves the current cell to the column on the same row; a column that
    // cannot take the focus is ignored.
    void setCurrentColumn(int column);
    // The next column to the right that can take the focus, from the last
    // back to the first.
    void selectNextColumn();
    // Tab and Shift+Tab: the current cell moves to the next (previous)
    // editable cell, along the row and on to the next (previous) row; false
    // past the last (first) one, where the focus leaves the grid.
    bool moveToEditableCell(bool forward);

    // Closes the open cell editor without writing what it holds: a lookup is
    // about to write the cell.
    void discardEdit();

    // Typing in a grid edits a cell or does nothing; it never jumps to a row.
    void keyboardSearch(const QString&) override {}

    // Whether a shown column can hold the current cell (all by default).
    std::function<bool(int column)> columnFocusable;
    // F3 on the grid or in its open cell runs it, as on a code edit: the
    // lookup of the current cell. It runs under the exception guard.
    std::function<void()> onSearch;
    // The columns whose cells have that lookup: their open editor shows its
    // "..." button, as a code edit has beside it.
    std::function<bool(int column)> searchColumn;

signals:
    void titleClicked(int column);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab from the grid and from an open cell: the next editable cell, then
    // the next control of the form.
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Entered by Tab (Shift+Tab): on the row's first (last) editable cell.
    void focusInEvent(QFocusEvent* event) override;

private:
    class Delegate;
    void followQuery(int row);
    bool canFocus(int column) const;
    bool editableCell(const QModelIndex& index) const;
    int firstFocusable() const;
    QModelIndex nextEditableCell(int row, int visualColumn, bool forward) const;
    void writePendingEdit();

    DataSetModel* model_;
    QPointer<QWidget> editor_; // the open cell editor, if any
    QPersistentModelIndex editing_;
    int column_ = -1; // the current column, kept while the rows are reset
    bool following_ = false;
    bool writeRefused_ = false; // the open cell's value was just refused
};

} // namespace ui
