#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Value.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <functional>
#include <vector>

namespace db {
class Field;
class Query;
} // namespace db

namespace ui {

// One column of a grid as the model shows it.
struct ModelColumn {
    QString fieldName{};
    QString caption{};               // empty: the field's display label
    QString displayFormat{};         // empty: the field's
    Qt::Alignment alignment{};       // empty: as the field's type
    Qt::Alignment headerAlignment{}; // empty: left
    bool readOnly = false;
    friend bool operator==(const ModelColumn&, const ModelColumn&) = default;
};

// Numbers to the right, everything else to the left, as the fields align.
Qt::Alignment fieldAlignment(db::DataType type);
// A field's value as a grid cell shows it: through the display format for
// numbers and dates, empty for null.
QString displayText(const db::Value& value, db::DataType type, const QString& format);

// The rows of a query for a view: one row per row of the query, read where
// they are (nothing is copied), following the query through a data source.
// Rows are reset when their number changes and repainted when it does not;
// a view never asks for more than the rows it shows.
class DataSetModel : public QAbstractTableModel, private db::DataLink {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);
    ~DataSetModel() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_; }
    // The query behind the data source, or null.
    db::Query* dataSet() const;
    bool isActive() const;

    // The columns shown; without any, every visible field of the open query.
    void setColumns(std::vector<ModelColumn> columns);
    // The columns in use: the given ones, or those of the fields.
    const std::vector<ModelColumn>& columns() const { return effective_; }
    bool hasOwnColumns() const { return !configured_.empty(); }
    // The field a column shows; null when the query is closed or has no such field.
    db::Field* fieldOf(int column) const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }

    // The query's current row as last announced; -1 when there is none.
    int currentRow() const { return current_; }

    // Writes the text typed in a cell into its field, moving the query to the
    // row and into edit first. Throws what the query or the field throws.
    void writeCell(const QModelIndex& index, const QString& text);
    // Puts the query on the row and in edit, ready for a cell editor.
    void beginCellEdit(const QModelIndex& index);

    // Runs before the query posts, to write what an open cell editor holds.
    std::function<void()> onUpdateData;
    // A value typed in a cell was refused (after its message).
    std::function<void()> onWriteRefused;
    // How a screen draws a cell itself (text colour, a picture): asked for
    // the roles other than the text and its alignment; an invalid answer
    // keeps the grid's own drawing.
    std::function<QVariant(int row, int column, int role)> cellStyle;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Reports failures through the exception handler and returns false.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The query's current row is another one, or the rows were reset.
    void currentRowChanged(int row);
    // The columns in use were rebuilt (another query, other columns).
    void columnsChanged();

private:
    void activeChanged(bool active) override;
    void dataSetChanged() override;
    void fieldChanged(db::Field& field) override;
    void stateChanged() override;
    void updateData() override;

    void rebuild();
    void announceCurrent(bool force);
    bool inStep() const;
    void rowChanged(int row);
    db::DataType typeOf(int column) const;

    QPointer<db::DataSource> source_;
    std::vector<ModelColumn> configured_;
    std::vector<ModelColumn> effective_;
    std::vector<int> fieldIndex_; // per column: the field's index, or -1
    int rows_ = 0;                // as last told to the views
    int current_ = -1;
    bool readOnly_ = true;
};

} // namespace ui
