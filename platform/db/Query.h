#pragma once

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Value.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

namespace db {

class Query;

// One column of an open query, read at the query's current row.
class Field {
public:
    Field(Query& query, int column, QString name, DataType type)
        : query_(&query), column_(column), name_(std::move(name)), type_(type) {}

    const QString& name() const { return name_; }
    DataType dataType() const { return type_; }
    int index() const { return column_; }

    bool isNull() const;
    Value value() const;
    // Null reads as 0, an empty text, an invalid date-time or an empty blob.
    std::int64_t asInteger() const;
    Decimal asDecimal() const;
    double asFloat() const;
    QString asText() const;
    QDateTime asDateTime() const;
    QByteArray asBlob() const;
    bool asBoolean() const;

private:
    Query* query_;
    int column_;
    QString name_;
    DataType type_;
};

// The statement of a query as a list of lines (joined with line breaks).
class SqlLines {
public:
    explicit SqlLines(Query& owner) : owner_(owner) {}
    const QStringList& lines() const { return lines_; }
    QString text() const { return lines_.join(QLatin1Char('\n')); }
    void add(const QString& line);
    void clear();
    void setText(const QString& text);
    void setLines(const QStringList& lines);
    qsizetype count() const { return lines_.size(); }

private:
    void changed();
    Query& owner_;
    QStringList lines_;
};

// A statement on a named database: SQL as lines, ":name" parameters, and the
// rows of its result with a current row.
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr);
    explicit Query(Database& database, QObject* parent = nullptr);
    ~Query() override;

    // The database is found by name (ignoring case) when the query runs.
    void setDatabaseName(const QString& name);
    const QString& databaseName() const { return databaseName_; }
    void setDatabase(Database* database);
    Database& database();

    SqlLines& sql() { return sql_; }
    const SqlLines& sql() const { return sql_; }
    Params& params();
    Param& param(QStringView name) { return params().byName(name); }

    void open();
    void close();
    // Runs a statement that returns no rows; returns the rows it affected.
    std::int64_t exec();
    bool isOpen() const { return result_ != nullptr; }

    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return rowCount() == 0; }
    int recordCount() const { return rowCount(); }
    // Current row, from 0; -1 when there is none.
    int recNo() const { return rowCount() == 0 ? -1 : current_; }

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& fieldAt(int index);
    Field* findField(QStringView name);
    // Throws when the query has no such column.
    Field& field(QStringView name);

private:
    friend class Field;
    friend class Database;
    friend class SqlLines;
    void sqlChanged() { paramsDirty_ = true; }
    void attachTo(Database* database);
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // Raw text of a cell of the current row; null for a SQL null.
    const char* cell(int column, int* length) const;
    void requireRow() const;
    std::size_t freeSlot(std::size_t hash) const;
    int columnOf(QStringView name) const;

    QString databaseName_ = QStringLiteral("Data_Base");
    Database* database_ = nullptr;
    SqlLines sql_;
    Params params_;
    bool paramsDirty_ = false;
    QString preparedText_;

    Result result_;
    std::vector<Field> fields_;
    // Columns by name ignoring case, in an open-addressing table keyed by the
    // case-folded name's hash: screens look fields up by name for every row,
    // so a lookup must not allocate.
    std::vector<std::size_t> fieldHashes_; // per column
    std::vector<int> fieldSlots_;          // column or -1; size a power of two
    // The column looked up after each column the last time, tried first: a
    // screen reads the same fields in the same order for every row.
    std::vector<int> nextLookup_;
    int lastLookup_ = -1;
    // Rows in display order, as indexes into the result; edited rows come with
    // the cached updates.
    std::vector<int> rows_;
    int current_ = 0;
    bool eof_ = true;
    bool bof_ = true;
};

} // namespace db
