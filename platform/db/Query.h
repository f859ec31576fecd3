#pragma once

#include "platform/db/Database.h"
#include "platform/db/FieldLimits.h"
#include "platform/db/Params.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace db {

namespace pg {
enum class Wire : std::uint8_t;
}

class DataSource;
class Field;
class Query;
class UpdateSql;

// Display and editing settings of a field, kept by name across opens.
struct FieldOptions {
    QString displayLabel;  // empty: the field's name
    QString displayFormat; // as the screens give it ("#,##0.00", "dd/mm/yyyy")
    bool visible = true;
    bool readOnly = false;
    // Runs before a new value is stored; throw to refuse it.
    std::function<void(Field&, const Value&)> onValidate;
    // Runs after a value was stored.
    std::function<void(Field&)> onChange;
};

// One column of an open query, read and written at the query's current row.
class Field {
public:
    Field(Query& query, int column, QString name, DataType type, FieldOptions* options, bool calculated)
        : query_(&query), column_(column), name_(std::move(name)), type_(type), options_(options),
          calculated_(calculated) {}

    const QString& name() const { return name_; }
    DataType dataType() const { return type_; }
    int index() const { return column_; }
    bool isCalculated() const { return calculated_; }
    Query& dataSet() const { return *query_; }

    FieldOptions& options() const { return *options_; }
    // What its column can hold, read once from the result's description.
    const FieldLimits& limits() const { return limits_; }
    QString displayLabel() const { return options_->displayLabel.isEmpty() ? name_ : options_->displayLabel; }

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

    // Writes the current row, which must be in edit or insert (a calculated
    // field: while its values are calculated). The value is converted to the
    // field's type; an empty text stores null, as the database would.
    void setValue(const Value& value);
    void setText(const QString& v) { setValue(Value(v)); }
    void setInteger(std::int64_t v) { setValue(Value(v)); }
    void setDecimal(const Decimal& v) { setValue(Value(v)); }
    void setFloat(double v) { setValue(Value(v)); }
    void setDateTime(const QDateTime& v) { setValue(v.isValid() ? Value(v) : Value()); }
    void setBlob(const QByteArray& v) { setValue(Value(v)); }
    void clear() { setValue(Value()); }

    // The value the row was read with (or last saved with); the value being
    // edited; whether this edit changed the field.
    Value oldValue() const;
    Value newValue() const;
    bool isModified() const;

private:
    friend class Query;
    // A value of its column as the server sent it.
    Value read(const char* data, int length) const;
    Query* query_;
    int column_;
    QString name_;
    DataType type_;
    FieldOptions* options_;
    bool calculated_;
    pg::Wire wire_{}; // how the open result sends the column: text
    FieldLimits limits_;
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

// Identifies a row of a query whatever moves around it.
struct Bookmark {
    std::uint64_t id = 0;
    bool isValid() const { return id != 0; }
    friend bool operator==(const Bookmark&, const Bookmark&) = default;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // text values match the start of the field
};

// A statement on a named database, with the rows of its result and a current
// row that can be edited. With cached updates, edits stay in the query until
// ApplyUpdates writes them through the update statements in the caller's
// transaction; CommitUpdates then takes them as saved. Rows that no statement
// ever writes (in-memory mode) never touch the database.
class Query : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert, CalcFields };
    enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
    using Event = std::function<void(Query&)>;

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

    // Events, in the order the original data sets raise them.
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, onNewRecord, beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel, beforeDelete, afterDelete;
    Event beforeScroll, afterScroll, onCalcFields;

    void open();
    void close();
    // Runs a statement that returns no rows; returns the rows it affected.
    std::int64_t exec();
    bool isOpen() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    // The current row is being edited or inserted.
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }

    // Rows whose fields come from definitions, not from the server.
    void setInMemory(bool inMemory) { inMemory_ = inMemory; }
    bool inMemory() const { return inMemory_; }
    void addFieldDef(const QString& name, DataType type, const FieldLimits& limits = {});
    // A field whose values onCalcFields sets for every row.
    void addCalculatedField(const QString& name, DataType type);
    FieldOptions& fieldOptions(QStringView name);

    // A detail query: parameters named like fields of the master's current row
    // take their values, and the query opens again whenever that row changes.
    void setDataSource(DataSource* master);
    DataSource* dataSource() const { return master_; }

    void first();
    // The usual step of a list read by code (nothing edited, nobody told of
    // the move) costs no call.
    void next() {
        if (state_ == State::Browse && current_ + 1 < rowCount() && !beforeScroll && !afterScroll &&
            (disabled_ || sources_.empty())) {
            ++current_;
            bof_ = eof_ = false;
            return;
        }
        step();
    }
    void prior();
    void last();
    // Moves to the row (from 0), with the scroll events.
    void moveTo(int row);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return rowCount() == 0; }
    int recordCount() const { return rowCount(); }
    // Current row, from 0; -1 when there is none.
    int recNo() const { return rowCount() == 0 ? -1 : current_; }
    // Finds the first row whose fields ("A;B") hold the values and makes it current.
    bool locate(const QString& fields, const std::vector<Value>& values, LocateOptions options = {});
    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark& bookmark) const;
    void gotoBookmark(const Bookmark& bookmark);

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& fieldAt(int index);
    Field* findField(QStringView name) {
        Field* guessed = nextField(name);
        return guessed ? guessed : lookUpField(name);
    }
    // Throws when the query has no such column.
    Field& field(QStringView name) {
        Field* guessed = nextField(name);
        return guessed ? *guessed : requireField(name);
    }
    // A field's value in any row, without moving (for grids).
    Value valueAt(int row, int column);

    // Editing. Insert adds the new row before the current one, append at the end.
    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    // Something was written to the row being edited or inserted.
    bool modified() const { return modified_; }
    // Posts a pending edit that changed something, else cancels it.
    void checkBrowseMode();

    void setCachedUpdates(bool cached) { cachedUpdates_ = cached; }
    bool cachedUpdates() const { return cachedUpdates_; }
    void setUpdateObject(UpdateSql* updateObject) { updateObject_ = updateObject; }
    UpdateSql* updateObject() const { return updateObject_; }
    // Writes the pending changes in the order they were made, all in one
    // round trip. A change the server refuses, or one that reaches no row or
    // several, undoes the whole apply (the caller's transaction stays usable)
    // and they all stay pending, for the caller to try again.
    void applyUpdates();
    // The applied changes are now the rows' saved state.
    void commitUpdates();
    // Drops every pending change.
    void cancelUpdates();
    bool updatesPending() const;
    UpdateStatus updateStatus() const;
    // The current row as the database holds it now, read again by the
    // caller (values in field order; calculated fields are worked out
    // again): the values become the row's saved state and its own pending
    // change is dropped. Other rows keep theirs. Only while browsing.
    void refreshRow(const std::vector<Value>& values);

    // While disabled, controls and details are not told of changes; enabling
    // tells them once.
    void disableControls() { ++disabled_; }
    void enableControls();
    bool controlsDisabled() const { return disabled_ > 0; }

private:
    friend class Field;
    friend class Database;
    friend class DataSource;
    friend class SqlLines;
    class MasterLink;

    struct Row {
        // What a row holds besides its place in the server's result, from
        // the first time it needs it: most rows of a long list never do, and
        // a small row makes opening one cheap.
        struct Values {
            std::shared_ptr<std::vector<Value>> saved;  // values once saved, when not the source's
            std::shared_ptr<std::vector<Value>> edited; // pending values
            std::vector<Value> calc;                    // calculated values; empty until needed
        };
        std::uint64_t id = 0;
        std::uint64_t changed = 0; // order of the last pending change
        std::unique_ptr<Values> values;
        int source = -1;  // row of the server's result
        int position = 0; // where a deleted row stood
        UpdateStatus status = UpdateStatus::Unmodified;

        Row() = default;
        Row(const Row& other)
            : id(other.id), changed(other.changed),
              values(other.values ? std::make_unique<Values>(*other.values) : nullptr), source(other.source),
              position(other.position), status(other.status) {}
        Row& operator=(const Row& other) {
            if (this != &other)
                *this = Row(other);
            return *this;
        }
        Row(Row&&) noexcept = default;
        Row& operator=(Row&&) noexcept = default;
        ~Row() = default;

        const std::vector<Value>* saved() const { return values ? values->saved.get() : nullptr; }
        const std::vector<Value>* edited() const { return values ? values->edited.get() : nullptr; }
        Values& more() {
            if (!values)
                values = std::make_unique<Values>();
            return *values;
        }
    };
    // A cell of the current row: the server's text, a value, or null.
    struct Cell {
        const char* text = nullptr;
        int length = 0;
        const Value* value = nullptr;
        bool isNull() const { return !text && (!value || value->isNull()); }
    };

    void sqlChanged() { paramsDirty_ = true; }
    void attachTo(Database* database);
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int dataColumns() const { return static_cast<int>(fields_.size() - calcDefs_.size()); }
    // The result and its row holding the current row's cell as the server
    // sent it; null when the cell is held elsewhere.
    const pg_result* plainCell(int column, int& row) const;
    Cell cell(int column);
    // Every other case: an edited, saved or calculated value, or none.
    [[gnu::noinline]] Cell heldCell(int column);
    Value rowValue(const Row& row, int column) const;
    Value savedValue(const Row& row, int column) const;
    std::vector<Value> rowValues(const Row& row) const;
    void computeCalc(int rowIndex, std::vector<Value>& target);
    void recalcBuffer();
    void requireOpen() const;
    void requireWritable() const;
    void requireEditing(const Field& field) const;
    void storeValue(Field& field, const Value& value);
    void buildFields(const std::vector<std::pair<QString, DataType>>& columns);
    std::size_t freeSlot(std::size_t hash) const;
    int columnOf(QStringView name) const;
    // A screen reads the same fields in the same order for every row: the
    // field looked up after the last one the previous time, when the name is
    // spelled the same, is found here without a call.
    Field* nextField(QStringView name) {
        if (lastLookup_ < 0)
            return nullptr;
        const int guess = nextLookup_[static_cast<std::size_t>(lastLookup_)];
        if (guess < 0)
            return nullptr;
        Field& f = fields_[static_cast<std::size_t>(guess)];
        if (!sameSpelling(f.name(), name))
            return nullptr;
        lastLookup_ = guess;
        return &f;
    }
    // Equal character for character, compared a word at a time.
    static bool sameSpelling(QStringView known, QStringView name) {
        if (known.size() != name.size())
            return false;
        const auto* a = reinterpret_cast<const unsigned char*>(known.data());
        const auto* b = reinterpret_cast<const unsigned char*>(name.data());
        std::size_t left = static_cast<std::size_t>(name.size()) * sizeof(QChar);
        for (; left >= 8; left -= 8, a += 8, b += 8) {
            std::uint64_t x, y;
            std::memcpy(&x, a, 8);
            std::memcpy(&y, b, 8);
            if (x != y)
                return false;
        }
        if (left >= 4) {
            std::uint32_t x, y;
            std::memcpy(&x, a, 4);
            std::memcpy(&y, b, 4);
            if (x != y)
                return false;
            left -= 4;
            a += 4;
            b += 4;
        }
        return left == 0 || (a[0] == b[0] && a[1] == b[1]);
    }
    Field* lookUpField(QStringView name);
    Field& requireField(QStringView name);
    void scrollTo(int row);
    void step();
    void beginInsert(bool atEnd);
    void setState(State state);
    void removeCurrentRow();
    void keepCurrentInRange();
    void leaveEditing();
    void notifyDataSetChanged();
    void notifyField(Field& field);
    void refreshFromMaster();
    void bindRow(const ParsedSql& statement, Params& params, const Row& row) const;
    // The update statements as the server takes them, each parsed once per apply.
    struct WriteSql {
        ParsedSql parsed;
        std::string text;
    };
    using WriteSqls = std::array<std::optional<WriteSql>, 3>;
    // The statement that writes a row's change, with the row's values bound.
    std::pair<const WriteSql*, Params> writeFor(const Row& row, WriteSqls& sqls) const;
    void applyRow(const Row& row);
    // Gives a failed write the caption of the field whose column the server named.
    void nameFailedField(Error& error);

    QString databaseName_ = QStringLiteral("Data_Base");
    Database* database_ = nullptr;
    SqlLines sql_;
    Params params_;
    bool paramsDirty_ = false;
    QString preparedText_;
    State state_ = State::Inactive;
    bool inMemory_ = false;
    bool cachedUpdates_ = false;
    UpdateSql* updateObject_ = nullptr;
    std::vector<std::pair<QString, DataType>> fieldDefs_;
    std::vector<FieldLimits> fieldDefLimits_;
    std::vector<std::pair<QString, DataType>> calcDefs_;
    std::map<QString, FieldOptions> options_; // by lower-case name

    Result result_;
    int resultColumns_ = 0; // columns of result_ while open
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

    std::vector<Row> rows_;    // in display order
    std::vector<Row> deleted_; // deleted rows still to be written
    std::uint64_t nextId_ = 1;
    std::uint64_t changeCounter_ = 0;
    int current_ = 0;
    bool eof_ = true;
    bool bof_ = true;

    // The row being edited or inserted.
    std::vector<Value> buffer_;
    std::vector<bool> bufferModified_;
    bool modified_ = false;
    int calcRow_ = -1;                         // row being calculated; -1: the edited one
    std::vector<Value>* calcTarget_ = nullptr; // where its calculated values go

    DataSource* master_ = nullptr;
    std::unique_ptr<MasterLink> masterLink_;
    std::vector<DataSource*> sources_;
    int disabled_ = 0;
};

} // namespace db
