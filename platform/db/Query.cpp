/*
 * Runs a statement, or sets up an in-memory row set, and gives its rows a cursor, typed field
 * reads, editing and saving. Opening keeps the libpq result and makes light rows that point at its
 * tuples; a field reads straight from there until the row holds values of its own. An edit works
 * on a separate buffer; posting moves it into the row and either writes it at once or leaves it
 * pending for applyUpdates, with commitUpdates to be called once that has succeeded. The query's
 * state decides where a read comes from and whether a write is allowed.
 */
#include "Query.h"

#include "DataSource.h"
#include "Error.h"
#include "PgTypes.h"
#include "SqlText.h"
#include "StatementWatch.h"
#include "UpdateParts.h"
#include "UpdateSql.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace db {

namespace {

// One character folded as QString folds it ignoring case; ASCII folds with
// one bit, and what else that bit joins together only costs a compare.
std::uint64_t folded(QStringView name, qsizetype i) {
    const char16_t c = name[i].unicode();
    // 'N' (0x4E) and 'n' (0x6E) both give 0x6E. '[' and '{' meet too, at 0x7B, and sameName tells
    // those apart.
    if (c < 128)
        return c | 0x20u;
    if (QChar::isSurrogate(c)) // cased pairs differ in the low half; leave them to the compare
        return 0;
    const char32_t f = QChar::toCaseFolded(static_cast<char32_t>(c));
    return f < 128 ? f | 0x20u : f; // the Kelvin sign folds to 'k'
}

// Hashes the length and the characters at both ends: cheap, and enough to
// tell a query's columns apart; the names are compared after it anyway.
std::size_t foldedHash(QStringView name) {
    const qsizetype n = name.size();
    std::uint64_t hash = static_cast<std::uint64_t>(n);
    // The fields do not overlap: the last character starts at bit 0, the first at bit 21, the
    // length at bit 42. For "id" that is 'd', 'i' and 2.
    if (n > 0)
        hash = (hash << 42) ^ (folded(name, 0) << 21) ^ folded(name, n - 1);
    // Longer names add their second and second last characters. "ab1cd" and "ab2cd" still hash
    // alike, since the middle is not looked at, so a hash match alone does not prove a name.
    if (n > 2)
        hash = (hash * 0x9e3779b97f4a7c15ull) ^ (folded(name, 1) << 21) ^ folded(name, n - 2);
    // The table takes its slot from the low bits, so the high ones, where the length and first
    // character sit, are mixed down into them.
    hash ^= hash >> 31;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    return static_cast<std::size_t>(hash);
}

// Equal ignoring case, as QString compares; plain ASCII names, the usual
// case, without leaving this loop.
bool sameName(QStringView a, QStringView b) {
    // Beyond being a quick answer, this keeps the compare and the loop below inside b, as both run
    // to a's length.
    if (a.size() != b.size())
        return false;
    if (std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.size()) * sizeof(QChar)) == 0)
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
        // The or of two units reaches 128 as soon as one of them does, so a single accented letter
        // on either side hands the whole pair to QString's compare.
        if ((x | y) >= 128)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return false;
    }
    return true;
}

// Booleans read as integers; the server prints them as "t" and "f".
bool isBoolean(const char* text, int length) {
    return length == 1 && (*text == 't' || *text == 'f');
}

} // namespace

// --- SqlLines --------------------------------------------------------------

void SqlLines::add(const QString& line) {
    lines_ << line;
    changed();
}

void SqlLines::clear() {
    lines_.clear();
    changed();
}

void SqlLines::setText(const QString& text) {
    lines_ = text.split(QLatin1Char('\n'));
    changed();
}

void SqlLines::setLines(const QStringList& lines) {
    lines_ = lines;
    changed();
}

// Each way of changing the lines ends here. The open rows and fields belong to the old statement,
// so the query is closed before it is told that its text is another.
void SqlLines::changed() {
    owner_.close();
    owner_.sqlChanged();
}

// --- Query: set-up -----------------------------------------------------------

// Follows the master's data source for a detail query.
class Query::MasterLink : public DataLink {
public:
    explicit MasterLink(Query& detail) : detail_(detail) {}
    // Both events lead to the same place: refreshFromMaster looks at the master's state itself, so
    // the flag is not needed.
    void activeChanged(bool) override { detail_.refreshFromMaster(); }
    void dataSetChanged() override { detail_.refreshFromMaster(); }

private:
    Query& detail_;
};

Query::Query(QObject* parent) : QObject(parent), sql_(*this) {}

Query::Query(Database& database, QObject* parent) : QObject(parent), sql_(*this) {
    // The name is kept beside the pointer, so that database() can look the database up again when
    // the pointer has been cleared.
    databaseName_ = database.name();
    attachTo(&database);
}

Query::~Query() {
    // Closing without events: nothing may run on a half-destroyed query.
    beforeClose = afterClose = nullptr;
    // Data links still hear of the closing when controls are enabled; the two handlers cleared
    // above are what stays silent.
    close();
    // Takes the link off the master before the link object is destroyed with this query.
    setDataSource(nullptr);
    // Walks a copy, so that sources_ may change while the sources let go of this query.
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->setDataSet(nullptr);
    if (database_)
        database_->unregisterQuery(this);
}

// A name that differs only in case changes nothing and leaves an open query open. Otherwise just
// the name is kept, and database() finds the database on the next use.
void Query::setDatabaseName(const QString& name) {
    if (name.compare(databaseName_, Qt::CaseInsensitive) == 0)
        return;
    close();
    databaseName_ = name;
    attachTo(nullptr);
}

// Given null, this drops the registration but keeps the last name, so the next call of database()
// searches by that name again.
void Query::setDatabase(Database* database) {
    close();
    if (database)
        databaseName_ = database->name();
    attachTo(database);
}

// Keeps the registration in step with the pointer: the query is registered with the database in
// database_ and is taken off the previous one before the pointer changes.
void Query::attachTo(Database* database) {
    if (database_ == database)
        return;
    if (database_)
        database_->unregisterQuery(this);
    database_ = database;
    if (database_)
        database_->registerQuery(this);
}

Database& Query::database() {
    if (!database_) {
        Database* found = Database::find(databaseName_);
        if (!found)
            throw Error("Unknown database: " + databaseName_.toStdString());
        attachTo(found);
    }
    return *database_;
}

// Parses the statement again only after its text has changed, and hands the values already set to
// the new parameters. It also refreshes preparedText_, which is why open and exec call it before
// they use that text.
Params& Query::params() {
    if (paramsDirty_) {
        const ParsedSql parsed = parseSql(sql_.text());
        Params fresh(parsed.names);
        fresh.assignValues(params_);
        params_ = std::move(fresh);
        preparedText_ = parsed.text;
        paramsDirty_ = false;
    }
    return params_;
}

// The definition and its limits are pushed together, because open() pairs the two lists by index.
// Fields are built on opening, hence the close.
void Query::addFieldDef(const QString& name, DataType type, const FieldLimits& limits) {
    close();
    fieldDefs_.emplace_back(name, type);
    fieldDefLimits_.push_back(limits);
}

// Calculated fields are placed behind the data columns. With 4 data columns the first calculated
// field has index 4 and is element 0 of a row's calculated values.
void Query::addCalculatedField(const QString& name, DataType type) {
    close();
    calcDefs_.emplace_back(name, type);
}

// Creates the entry when there is none, and ignores the case of the name. Options are not dropped
// on closing, so they apply again after a reopen. Each Field keeps a pointer to its entry, which
// therefore must not move while the query is open; two columns of the same name share one.
FieldOptions& Query::fieldOptions(QStringView name) {
    return options_[name.toString().toLower()];
}

void Query::setDataSource(DataSource* master) {
    if (master_ == master)
        return;
    // The link has to leave the old master while master_ still points at it. The link object
    // itself is made once and moved from master to master.
    if (masterLink_ && master_)
        master_->removeLink(masterLink_.get());
    master_ = master;
    if (master_) {
        if (!masterLink_)
            masterLink_ = std::make_unique<MasterLink>(*this);
        master_->addLink(masterLink_.get());
    }
}

// An open detail runs again for the master's current row and closes with the master. A closed
// detail stays closed, so opening the master does not open it.
void Query::refreshFromMaster() {
    Query* master = master_ ? master_->dataSet() : nullptr;
    if (!master || !isOpen())
        return;
    if (!master->isOpen()) {
        close();
        return;
    }
    open();
}

// --- Query: opening and closing -------------------------------------------

void Query::buildFields(const std::vector<std::pair<QString, DataType>>& columns) {
    const std::size_t total = columns.size() + calcDefs_.size();
    fields_.reserve(total);
    fieldHashes_.reserve(total);
    // A power of two lets a mask stand in for a remainder. At least twice the field count leaves
    // empty slots, which the probe loops rely on to end: 4 fields get 8 slots, 5 fields get 16.
    std::size_t capacity = 8;
    while (capacity < 2 * total)
        capacity *= 2;
    fieldSlots_.assign(capacity, -1);
    const auto add = [this](const QString& name, DataType type, bool calculated) {
        const int c = static_cast<int>(fields_.size());
        fields_.emplace_back(*this, c, name, type, &fieldOptions(name), calculated);
        fieldHashes_.push_back(foldedHash(name));
        if (columnOf(name) < 0) // a repeated name finds its first column
            fieldSlots_[freeSlot(fieldHashes_.back())] = c;
    };
    // Data columns go first and calculated ones after them; the rest of the code tells them apart
    // by comparing an index with dataColumns().
    for (const auto& [name, type] : columns)
        add(name, type, false);
    for (const auto& [name, type] : calcDefs_)
        add(name, type, true);
    // Holds, per column, the column that was looked up after it the last time; -1 means not known
    // yet.
    nextLookup_.assign(total, -1);
}

// Opening an open query is a refresh, as it closes first. beforeOpen runs while the query is
// closed and before the parameters are read, so it may still change them. A statement that fails
// throws before state_ is set, which leaves the query closed.
void Query::open() {
    close();
    if (beforeOpen)
        beforeOpen(*this);
    if (inMemory_) {
        buildFields(fieldDefs_);
        for (std::size_t c = 0; c < fieldDefLimits_.size(); ++c)
            fields_[c].limits_ = fieldDefLimits_[c];
    } else {
        if (Query* master = master_ ? master_->dataSet() : nullptr; master && master->isOpen()) {
            // A detail's parameters come from the master's current row.
            Params& p = params();
            // Parameters are matched to the master's fields by name. One that the master has no
            // field for keeps the value it was given.
            for (qsizetype i = 0; i < p.size(); ++i)
                if (Field* f = master->findField(p[i].name()))
                    p[i].setValue(f->value());
        }
        Params& p = params();
        Result r = database().execute(preparedText_, p, Database::Rows::Binary, Database::Intent::Read);
        // A statement without a result set, such as a plain UPDATE, has already run when this
        // error is raised; exec() is the call for those.
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
            throw Error("The statement returns no rows", {}, {}, preparedText_.toStdString());
        std::vector<std::pair<QString, DataType>> columns;
        const int n = PQnfields(r.get());
        columns.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c)
            columns.emplace_back(QString::fromUtf8(PQfname(r.get(), c)), pg::dataTypeOf(PQftype(r.get(), c)));
        buildFields(columns);
        for (int c = 0; c < n; ++c) {
            Field& f = fields_[static_cast<std::size_t>(c)];
            f.limits_ = limitsOf(PQftype(r.get(), c), PQfmod(r.get(), c));
            // The format is reported per column, 1 being binary. The reader is chosen from what
            // actually arrived, not from what was asked for.
            if (PQfformat(r.get(), c) == 1)
                f.wire_ = pg::binaryWire(PQftype(r.get(), c));
        }
        const int count = PQntuples(r.get());
        rows_.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            Row& row = rows_[static_cast<std::size_t>(i)];
            // close() does not reset nextId_, so a bookmark taken before a reopen matches no row
            // afterwards: three rows with ids 1 to 3 come back as 4 to 6, while their sources are
            // 0 to 2 both times.
            row.id = nextId_++;
            row.source = i;
        }
        // The result has to live as long as the query is open: unedited rows have no copy of their
        // values, and cells point into its memory.
        result_ = std::move(r);
        resultColumns_ = n;
    }
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
    state_ = State::Browse;
    // With controls disabled the links hear nothing now; enableControls sends them the open state
    // later.
    if (!disabled_)
        for (DataSource* s : std::vector<DataSource*>(sources_))
            s->notify([](DataLink& l) { l.activeChanged(true); });
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

// Returns the number of rows the statement touched. libpq gives an empty string for commands that
// have no count, such as CREATE TABLE, and that reads as 0.
std::int64_t Query::exec() {
    close();
    Params& p = params();
    Result r = database().execute(preparedText_, p);
    const char* affected = PQcmdTuples(r.get());
    return affected && *affected ? std::strtoll(affected, nullptr, 10) : 0;
}

// Drops the rows with everything not yet written: an edit in progress is not posted and pending
// cached updates are lost. beforeClose still sees the rows, so it is the last chance to save them.
// Parameters, field definitions and options are kept. On a closed query nothing happens and no
// event runs.
void Query::close() {
    if (state_ == State::Inactive)
        return;
    if (beforeClose)
        beforeClose(*this);
    result_.reset();
    resultColumns_ = 0;
    fields_.clear();
    fieldHashes_.clear();
    fieldSlots_.clear();
    nextLookup_.clear();
    lastLookup_ = -1;
    rows_.clear();
    deleted_.clear();
    buffer_.clear();
    bufferModified_.clear();
    modified_ = false;
    current_ = 0;
    eof_ = bof_ = true;
    state_ = State::Inactive;
    if (!disabled_)
        for (DataSource* s : std::vector<DataSource*>(sources_))
            s->notify([](DataLink& l) { l.activeChanged(false); });
    if (afterClose)
        afterClose(*this);
}

// --- Query: navigation ----------------------------------------------------------

void Query::requireOpen() const {
    if (state_ == State::Inactive)
        throw Error(objectName().toStdString() + ": the query is not open");
}

void Query::scrollTo(int row) {
    requireOpen();
    // Ending an edit may cancel an untouched insert and so remove a row, which is why the target
    // is worked out after this and not before.
    checkBrowseMode();
    const int target = std::clamp(row, 0, std::max(rowCount() - 1, 0));
    if (beforeScroll)
        beforeScroll(*this);
    const bool moved = target != current_;
    current_ = target;
    // The flags come from the row asked for, not from the one reached. With 5 rows, scrollTo(7)
    // lands on row 4 with eof_ set, and scrollTo(-1) lands on row 0 with bof_ set.
    bof_ = current_ == 0 && row <= 0;
    eof_ = rows_.empty() || row >= rowCount();
    // Links are told just of a real move, while afterScroll runs either way.
    if (moved) {
        notifyDataSetChanged();
    }
    if (afterScroll)
        afterScroll(*this);
}

void Query::first() {
    scrollTo(0);
}

// Reaching the last row does not set eof_; stepping once more does, and the last row stays
// current. With 3 rows, two steps reach row 2 and the third sets eof_, so a loop that runs until
// eof_ handles all three.
void Query::step() {
    requireOpen();
    if (current_ + 1 < rowCount()) {
        scrollTo(current_ + 1);
        bof_ = false;
    } else {
        checkBrowseMode();
        eof_ = true;
    }
}

void Query::prior() {
    requireOpen();
    if (current_ > 0) {
        scrollTo(current_ - 1);
        eof_ = false;
    } else {
        // There is no row to go to, but an edit in progress is ended just as a real move would end
        // it.
        checkBrowseMode();
        bof_ = true;
    }
}

void Query::last() {
    scrollTo(rowCount() - 1);
    // scrollTo takes the last index as an ordinary row, so the flag is set by hand. With one row
    // scrollTo also sets bof_, which is cleared here unless there are no rows.
    eof_ = true;
    bof_ = rows_.empty();
}

// For landing on a row found by other means: neither flag is set while there are rows. scrollTo(0)
// alone would report the beginning.
void Query::moveTo(int row) {
    scrollTo(row);
    eof_ = rows_.empty();
    bof_ = rows_.empty();
}

// Tests the rows one by one from the top and stops at the first match. Without a match it returns
// false and the cursor stays where it was, though an edit in progress has been ended.
bool Query::locate(const QString& fieldList, const std::vector<Value>& values, LocateOptions options) {
    requireOpen();
    checkBrowseMode();
    std::vector<int> columns;
    for (const QString& name : fieldList.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        columns.push_back(field(name.trimmed()).index());
    if (columns.size() != values.size())
        throw Error("Locate: as many values as fields are needed");
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int r = 0; r < rowCount(); ++r) {
        bool match = true;
        for (std::size_t k = 0; k < columns.size() && match; ++k) {
            const Value have = valueAt(r, columns[k]);
            const Value& want = values[k];
            // Null matches null and nothing else, so a null can be searched for and is not
            // mistaken for 0 or an empty text.
            if (want.isNull() || have.isNull()) {
                match = want.isNull() == have.isNull();
            } else if (want.type() == DataType::Text || have.type() == DataType::Text) {
                // One text among the two is enough to compare both as text. A partial key applies
                // in this branch alone: "An" then finds "Ana", whereas dates and numbers must
                // match in full.
                const QString h = have.asText(), w = want.asText();
                match = options.partialKey ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
            } else if (want.type() == DataType::DateTime || have.type() == DataType::DateTime) {
                match = have.asDateTime() == want.asDateTime();
            } else {
                match = have.asDecimal() == want.asDecimal();
            }
        }
        if (match) {
            moveTo(r);
            return true;
        }
    }
    return false;
}

// Remembers the row's id rather than its index, so the bookmark still finds its row after others
// were inserted or deleted before it.
Bookmark Query::bookmark() const {
    if (rows_.empty() || state_ == State::Inactive)
        return {};
    return {rows_[static_cast<std::size_t>(current_)].id};
}

bool Query::bookmarkValid(const Bookmark& b) const {
    return b.isValid() && std::any_of(rows_.begin(), rows_.end(), [&](const Row& r) { return r.id == b.id; });
}

void Query::gotoBookmark(const Bookmark& b) {
    // A closed query has no rows, so it ends in the same error as a row that is gone.
    for (int r = 0; r < rowCount(); ++r)
        if (rows_[static_cast<std::size_t>(r)].id == b.id) {
            moveTo(r);
            return;
        }
    throw Error("Record not found");
}

void Query::enableControls() {
    // disabled_ is a count: after two disables the second enable is the one that speaks, and a
    // surplus enable does nothing. The links get both events here, in place of those held back
    // meanwhile.
    if (disabled_ > 0 && --disabled_ == 0) {
        for (DataSource* s : std::vector<DataSource*>(sources_))
            s->notify([this](DataLink& l) {
                l.activeChanged(isOpen());
                l.dataSetChanged();
            });
    }
}

void Query::notifyDataSetChanged() {
    // A list read by code has nobody to tell at each row.
    if (disabled_ || sources_.empty())
        return;
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notify([](DataLink& l) { l.dataSetChanged(); });
}

void Query::notifyField(Field& f) {
    if (disabled_)
        return;
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notify([&f](DataLink& l) { l.fieldChanged(f); });
}

void Query::setState(State state) {
    if (state_ == state)
        return;
    // Set before the links are told, so that they read the new state. Opening, closing and
    // calculating set state_ directly instead and send no stateChanged.
    state_ = state;
    if (disabled_)
        return;
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notify([](DataLink& l) { l.stateChanged(); });
}

// --- Query: fields --------------------------------------------------------------

Field& Query::fieldAt(int index) {
    if (index < 0 || index >= fieldCount())
        throw Error("Field index out of range");
    return fields_[static_cast<std::size_t>(index)];
}

// Guesses from the order of earlier reads. Code that reads A, B, C for each row teaches that B
// follows A, C follows B and, from the second row on, A follows C; each read then costs one name
// compare instead of a hash. A wrong guess fails the compare and falls back to columnOf, and the
// new successor is remembered. An unknown name leaves the guesses untouched.
Field* Query::lookUpField(QStringView name) {
    if (lastLookup_ >= 0) {
        const int guess = nextLookup_[static_cast<std::size_t>(lastLookup_)];
        if (guess >= 0 && sameName(fields_[static_cast<std::size_t>(guess)].name(), name)) {
            lastLookup_ = guess;
            return &fields_[static_cast<std::size_t>(guess)];
        }
    }
    const int c = columnOf(name);
    if (c < 0)
        return nullptr;
    if (lastLookup_ >= 0)
        nextLookup_[static_cast<std::size_t>(lastLookup_)] = c;
    lastLookup_ = c;
    return &fields_[static_cast<std::size_t>(c)];
}

// Probes slot after slot from the hash's own place and gives up at the first empty one. This holds
// because slots are not emptied singly; close() drops the whole table. The stored hash is compared
// first to spare most name compares.
int Query::columnOf(QStringView name) const {
    if (fieldSlots_.empty())
        return -1;
    const std::size_t hash = foldedHash(name);
    const std::size_t mask = fieldSlots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const int c = fieldSlots_[i];
        if (c < 0)
            return -1;
        const auto column = static_cast<std::size_t>(c);
        if (fieldHashes_[column] == hash && sameName(fields_[column].name(), name))
            return c;
    }
}

// Must probe in the same order as columnOf, or a column put here would not be found again. It
// relies on an empty slot being left.
std::size_t Query::freeSlot(std::size_t hash) const {
    const std::size_t mask = fieldSlots_.size() - 1;
    std::size_t i = hash & mask;
    while (fieldSlots_[i] >= 0)
        i = (i + 1) & mask;
    return i;
}

Field& Query::requireField(QStringView name) {
    if (Field* f = lookUpField(name))
        return *f;
    throw Error(objectName().toStdString() + ": field '" + name.toString().toStdString() + "' not found");
}

// The value as the database is known to hold it, which is what an OLD_ parameter binds. Values
// saved or refreshed since the opening win over the tuple first read, and a row with neither reads
// as null.
Value Query::savedValue(const Row& row, int column) const {
    if (const std::vector<Value>* saved = row.saved())
        return (*saved)[static_cast<std::size_t>(column)];
    if (row.source < 0 || !result_ || PQgetisnull(result_.get(), row.source, column))
        return {};
    return fields_[static_cast<std::size_t>(column)].read(PQgetvalue(result_.get(), row.source, column),
                                                          PQgetlength(result_.get(), row.source, column));
}

// The value with posted changes included. An edit still in the buffer is not seen here.
Value Query::rowValue(const Row& row, int column) const {
    if (const std::vector<Value>* edited = row.edited())
        return (*edited)[static_cast<std::size_t>(column)];
    return savedValue(row, column);
}

std::vector<Value> Query::rowValues(const Row& row) const {
    std::vector<Value> values(static_cast<std::size_t>(dataColumns()));
    for (int c = 0; c < dataColumns(); ++c)
        values[static_cast<std::size_t>(c)] = rowValue(row, c);
    return values;
}

void Query::computeCalc(int rowIndex, std::vector<Value>& target) {
    // onCalcFields reads the row through the fields and writes the calculated
    // ones into target; rowIndex -1 stands for the row being edited.
    target.assign(calcDefs_.size(), Value());
    // The target is filled with nulls even without a handler: a non-empty list is how the callers
    // know that a row has been calculated.
    if (!onCalcFields)
        return;
    // The former state is kept in locals and not merely reset to Browse, because calculations can
    // nest: a handler that asks valueAt for another row may start that row's calculation. state_
    // is set directly so that no link hears of it.
    const State savedState = state_;
    const int savedRow = calcRow_;
    std::vector<Value>* savedTarget = calcTarget_;
    state_ = State::CalcFields;
    calcRow_ = rowIndex;
    calcTarget_ = &target;
    const auto restore = [&] {
        state_ = savedState;
        calcRow_ = savedRow;
        calcTarget_ = savedTarget;
    };
    try {
        onCalcFields(*this);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void Query::recalcBuffer() {
    if (calcDefs_.empty())
        return;
    // The handler reads the data columns from buffer_, so its results are collected apart and
    // moved behind them afterwards. If it throws, the buffer keeps its former calculated values.
    std::vector<Value> calc;
    computeCalc(-1, calc);
    std::move(calc.begin(), calc.end(), buffer_.begin() + dataColumns());
}

Value Query::valueAt(int row, int column) {
    requireOpen();
    // An index out of range reads as null here, unlike fieldAt, which throws.
    if (row < 0 || row >= rowCount() || column < 0 || column >= fieldCount())
        return {};
    if ((state_ == State::Edit || state_ == State::Insert) && row == current_)
        return buffer_[static_cast<std::size_t>(column)];
    Row& r = rows_[static_cast<std::size_t>(row)];
    if (column >= dataColumns()) {
        // Calculated on the first read and then kept in the row, until a post replaces the values
        // or a refresh or an undone edit clears them.
        std::vector<Value>& calc = r.more().calc;
        if (calc.empty())
            computeCalc(row, calc);
        return calc[static_cast<std::size_t>(column - dataColumns())];
    }
    return rowValue(r, column);
}

// The usual read, once per field of every row of a long list: a row as the
// server sent it, in browse. Kept apart from the other cases and inlined in
// each read, it costs little more than the libpq calls themselves.
[[gnu::always_inline]] inline const pg_result* Query::plainCell(int column, int& row) const {
    // In-memory queries have no result columns, so they do not pass this test. Neither does a
    // closed query, whose read then gets its error from heldCell. A row that holds values merely
    // for its calculated fields takes the slower path as well and ends at the same tuple.
    if (state_ == State::Browse && column < resultColumns_ && !rows_.empty()) {
        const Row& r = rows_[static_cast<std::size_t>(current_)];
        if (!r.values && r.source >= 0) {
            row = r.source;
            return result_.get();
        }
    }
    return nullptr;
}

// The cell carries either a pointer to a held Value or the server's raw bytes, and neither of them
// for a null. It owns nothing, so it has to be used before the row, the buffer or the result
// changes.
[[gnu::always_inline]] inline Query::Cell Query::cell(int column) {
    int row = 0;
    if (const pg_result* r = plainCell(column, row)) {
        Cell c;
        // A null reads as an empty value: only an empty one is asked whether
        // it is null, the others cost two calls, not three.
        const int length = PQgetlength(r, row, column);
        if (length > 0 || !PQgetisnull(r, row, column)) {
            c.text = PQgetvalue(r, row, column);
            c.length = length;
        }
        return c;
    }
    return heldCell(column);
}

Query::Cell Query::heldCell(int column) {
    Cell c;
    requireOpen();
    int rowIndex = current_;
    // While calculating, calculated fields are read from the list being filled, so the handler
    // sees what it has set so far. Data fields come from the edit buffer for row -1 and otherwise
    // from the row being calculated, which need not be the current one.
    if (state_ == State::CalcFields) {
        if (column >= dataColumns()) {
            c.value = &(*calcTarget_)[static_cast<std::size_t>(column - dataColumns())];
            return c;
        }
        if (calcRow_ < 0) {
            c.value = &buffer_[static_cast<std::size_t>(column)];
            return c;
        }
        rowIndex = calcRow_;
    } else if (state_ == State::Edit || state_ == State::Insert) {
        // The buffer holds data and calculated columns in field order, so one index serves both.
        c.value = &buffer_[static_cast<std::size_t>(column)];
        return c;
    }
    if (rows_.empty())
        return c; // no current row: every field reads as null
    // From here on the newest value wins: posted edits, then saved values, then the tuple.
    Row& row = rows_[static_cast<std::size_t>(rowIndex)];
    if (column >= dataColumns()) {
        std::vector<Value>& calc = row.more().calc;
        if (calc.empty())
            computeCalc(rowIndex, calc);
        c.value = &calc[static_cast<std::size_t>(column - dataColumns())];
    } else if (const std::vector<Value>* edited = row.edited()) {
        c.value = &(*edited)[static_cast<std::size_t>(column)];
    } else if (const std::vector<Value>* saved = row.saved()) {
        c.value = &(*saved)[static_cast<std::size_t>(column)];
    } else if (row.source >= 0 && !PQgetisnull(result_.get(), row.source, column)) {
        c.text = PQgetvalue(result_.get(), row.source, column);
        c.length = PQgetlength(result_.get(), row.source, column);
    }
    return c;
}

// --- Query: editing ---------------------------------------------------------------

namespace {

// A value as a field of the type holds it; an empty text is null, as in the
// database the screens were written for.
Value convertTo(const Value& v, DataType type) {
    // An empty text set on a number field thus gives null, not 0.
    if (v.isNull() || (v.type() == DataType::Text && v.asText().isEmpty()))
        return {};
    switch (type) {
    case DataType::Null:
        return v;
    case DataType::Integer:
        return Value(v.asInteger());
    case DataType::Decimal:
        return Value(v.asDecimal());
    case DataType::Float:
        return Value(v.asFloat());
    case DataType::Text:
        return Value(v.asText());
    case DataType::DateTime: {
        // A text that does not read as a date becomes null instead of an invalid date.
        const QDateTime d = v.asDateTime();
        return d.isValid() ? Value(d) : Value();
    }
    case DataType::Blob: {
        const QByteArray b = v.asBlob();
        return b.isEmpty() ? Value() : Value(b);
    }
    case DataType::Boolean:
        return Value(v.asBoolean());
    }
    return v;
}

bool startsWithOld(const QString& name) {
    // The prefix has four characters, and callers cut it off with mid(4); the two have to stay in
    // step.
    return name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
}

// A change that reaches no row (or several) was lost or went astray:
// someone else changed or removed the row.
void requireOneRow(pg_result* r, const std::string& sql) {
    const std::string_view tag = PQcmdStatus(r);
    // The command tag names what ran. "UPDATE 0" is refused and "UPDATE 1" passes, while a
    // statement with another tag, such as a SELECT that calls a function, is not counted at all.
    if (tag.starts_with("INSERT") || tag.starts_with("UPDATE") || tag.starts_with("DELETE")) {
        if (std::strtoll(PQcmdTuples(r), nullptr, 10) != 1)
            throw Error("Falha na gravação: o registro não foi encontrado ou foi alterado por outro usuário.",
                        {}, {}, sql);
    }
}

// What of a modify statement its guard is made of: its parts, the fields of
// its key, and per column written from one field the field it is read from.
struct Guardable {
    // Empty when the statement could not be split; it is then used as it stands.
    std::optional<UpdateParts> parts;
    QStringList keyFields; // the key's OLD_ fields, without the prefix
    struct Candidate {
        // An index into parts->assignments, where the column and its expression are found.
        std::size_t assignment;
        QString field;
    };
    std::vector<Candidate> candidates;
    // The last guarded text made, and which candidates it guards.
    std::vector<bool> guarded;
    // Null until a text has been made. It is valid just for the choice held in guarded, which has
    // one entry per candidate.
    QString text;
};

// Works from the statement's text alone, so its outcome can be shared by queries with the same
// statement. Which candidates are really guarded depends on the tables their fields came from and
// is settled in guardModify.
Guardable makeGuardable(const QString& sql) {
    Guardable g;
    g.parts = splitUpdate(sql);
    if (!g.parts)
        return g;
    for (const QString& name : g.parts->keyNames)
        if (startsWithOld(name))
            g.keyFields << name.mid(4);
    for (std::size_t i = 0; i < g.parts->assignments.size(); ++i) {
        const UpdateParts::Assignment& a = g.parts->assignments[i];
        QStringList read;
        for (const QString& name : a.names)
            if (!startsWithOld(name))
                read << name;
        // A column written from one field read from the same table (or from
        // the field named like it): the field's old value is what the
        // column held when the row was read.
        if (a.column.isEmpty() || read.isEmpty())
            continue;
        // With several fields the one named like the column is taken: for QTY = :QTY + :DELTA the
        // guard uses QTY, and TOTAL = :PRICE * :QTY gets none. Quotes are stripped from the
        // column's name before the compare.
        if (read.size() > 1) {
            const QString column =
                a.column.startsWith(QLatin1Char('"')) ? a.column.mid(1, a.column.size() - 2) : a.column;
            if (!read.contains(column, Qt::CaseInsensitive))
                continue;
            read = {column};
        }
        g.candidates.push_back({i, read.front()});
    }
    return g;
}

// A modify statement that also asks the row to hold, in every column it
// writes from a field, what the field was read with: a row someone else
// changed since is then not found, and the save is refused. origin gives the
// table a field was read from (0: an expression, or no field). A screen
// saves with the same statement over and over: what the text is made of is
// kept per statement, and the text itself while its fields come from the
// same tables.
QString guardModify(const QString& sql, const std::function<unsigned(const QString&)>& origin) {
    constexpr std::size_t Kept = 512;
    // The cache is shared by all queries of the process, so the lock covers the map and, in its
    // entries, the text and its choice. The parts and candidates are read without it because they
    // do not change once an entry is made.
    static std::mutex guard;
    static std::unordered_map<QString, std::shared_ptr<Guardable>> kept;
    std::shared_ptr<Guardable> g;
    {
        const std::lock_guard lock(guard);
        if (const auto k = kept.find(sql); k != kept.end())
            g = k->second;
    }
    if (!g) {
        // Parsed outside the lock. Two threads may both do it for one statement; emplace keeps the
        // first entry and the other thread goes on with its own copy.
        g = std::make_shared<Guardable>(makeGuardable(sql));
        const std::lock_guard lock(guard);
        // A full cache is emptied as a whole, which bounds it for programs that build their
        // statements. Entries in use live on through their shared pointers.
        if (kept.size() >= Kept)
            kept.clear();
        kept.emplace(sql, g);
    }
    if (!g->parts)
        return sql;
    // The written row's table, as the fields of its key were read.
    unsigned table = 0;
    // The first key field with a known table decides; when none has one, table stays 0.
    for (const QString& field : g->keyFields)
        if (!table)
            table = origin(field);
    std::vector<bool> guarded(g->candidates.size());
    for (std::size_t i = 0; i < guarded.size(); ++i) {
        const unsigned from = origin(g->candidates[i].field);
        // With the key read from table 5001, a field from 5001 is guarded, and one joined in from
        // 5002 is not, since its old value says nothing about the row being written. A field of
        // unknown origin is left out too.
        guarded[i] = from && (!table || from == table);
    }
    {
        const std::lock_guard lock(guard);
        if (!g->text.isNull() && g->guarded == guarded)
            return g->text;
    }
    // Gives the parameter's name as the statement has to spell it: OLD_NAME becomes :OLD_NAME,
    // while a name with a space is quoted, as in :"OLD_UNIT PRICE".
    const auto written = [](const QString& name) -> QString {
        const bool plain = std::all_of(name.begin(), name.end(),
                                       [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); });
        return plain ? QLatin1Char(':') + name : QStringLiteral(":\"%1\"").arg(name);
    };
    QStringList guards;
    for (std::size_t i = 0; i < guarded.size(); ++i) {
        if (!guarded[i])
            continue;
        // NAME = :NAME gives (NAME IS NOT DISTINCT FROM :OLD_NAME OR NAME IS NOT DISTINCT FROM
        // (:NAME)). The operator counts two nulls as equal; a plain = would not find a row whose
        // column was null.
        const UpdateParts::Assignment& a = g->parts->assignments[g->candidates[i].assignment];
        const QString old = written(QStringLiteral("OLD_") + g->candidates[i].field);
        // A column that already holds what the save writes loses nothing
        // (an expression that weighs the old value writes only a change).
        guards << QStringLiteral("(%1 IS NOT DISTINCT FROM %2 OR %1 IS NOT DISTINCT FROM (%3))")
                      .arg(a.column, old, a.expression);
    }
    // The original condition goes into parentheses so that an OR in it cannot bypass the guards.
    // The line break before the closing one keeps a -- comment at the condition's end from
    // swallowing it. What follows the condition stays behind the guards.
    const UpdateParts& parts = *g->parts;
    const QString text = guards.isEmpty()
                             ? sql
                             : sql.left(parts.conditionFrom) + QStringLiteral(" (") +
                                   sql.mid(parts.conditionFrom, parts.conditionTo - parts.conditionFrom) +
                                   QStringLiteral("\n)") + QStringLiteral(" AND ") +
                                   guards.join(QStringLiteral("\n AND ")) + sql.mid(parts.conditionTo);
    const std::lock_guard lock(guard);
    // Stored together under one lock, so that the text is reused just for the choice it was made
    // from.
    g->guarded = std::move(guarded);
    g->text = text;
    return text;
}

} // namespace

void Query::requireWritable() const {
    // Cached updates allow edits even without an update object; writeFor then reports the missing
    // statement when the changes are applied.
    if (!cachedUpdates_ && !updateObject_ && !inMemory_)
        throw Error(objectName().toStdString() + ": cannot modify a read-only query");
}

void Query::checkBrowseMode() {
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    // Links may still hold input not yet handed over. Asking for it first lets it set modified_,
    // which decides between saving and dropping the edit.
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notify([](DataLink& l) { l.updateData(); });
    // An insert nobody typed into is cancelled, so moving away from it leaves no empty row.
    if (modified_)
        post();
    else
        cancel();
}

void Query::insert() {
    beginInsert(false);
}
void Query::append() {
    beginInsert(true);
}

void Query::beginInsert(bool atEnd) {
    requireOpen();
    checkBrowseMode();
    requireWritable();
    if (beforeInsert)
        beforeInsert(*this);
    if (beforeScroll)
        beforeScroll(*this);
    // An insert goes before the current row, an append behind the last. The placeholder takes a
    // real place in rows_, so row counts include it from now on; cancel() removes it again.
    const int at = atEnd || rows_.empty() ? rowCount() : current_;
    Row placeholder;
    placeholder.id = nextId_++;
    placeholder.status = UpdateStatus::Inserted;
    rows_.insert(rows_.begin() + at, std::move(placeholder));
    const int previous = current_;
    current_ = at;
    buffer_.assign(static_cast<std::size_t>(fieldCount()), Value());
    bufferModified_.assign(static_cast<std::size_t>(fieldCount()), false);
    // The state comes first because onNewRecord sets default values through the fields, and these
    // refuse a write outside edit or insert.
    setState(State::Insert);
    try {
        if (onNewRecord)
            onNewRecord(*this);
        recalcBuffer();
    } catch (...) {
        // A handler that throws leaves the query as it was: the placeholder goes and the earlier
        // row is current again.
        rows_.erase(rows_.begin() + at);
        current_ = std::min(previous, std::max(rowCount() - 1, 0));
        buffer_.clear();
        setState(State::Browse);
        throw;
    }
    // Values set by onNewRecord do not count as changes, so a row with nothing but defaults is
    // dropped by checkBrowseMode. An explicit post() still writes it.
    modified_ = false;
    bof_ = eof_ = false;
    notifyDataSetChanged();
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

void Query::edit() {
    requireOpen();
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    // Editing an empty set starts a new row instead.
    if (rows_.empty()) {
        insert();
        return;
    }
    requireWritable();
    if (beforeEdit)
        beforeEdit(*this);
    Row& row = rows_[static_cast<std::size_t>(current_)];
    // The edit works on this copy. The row itself stays untouched until post(), so cancelling has
    // nothing to undo in it.
    buffer_ = rowValues(row);
    if (!calcDefs_.empty()) {
        std::vector<Value>& calc = row.more().calc;
        // Calculated before the state changes to Edit, from the row, whose values the buffer has
        // just copied.
        if (calc.empty())
            computeCalc(current_, calc);
        buffer_.insert(buffer_.end(), calc.begin(), calc.end());
    }
    bufferModified_.assign(static_cast<std::size_t>(fieldCount()), false);
    modified_ = false;
    setState(State::Edit);
    if (afterEdit)
        afterEdit(*this);
}

void Query::post() {
    requireOpen();
    // The links hand over pending input before the state is checked, since that input can still
    // become part of this save.
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notify([](DataLink& l) { l.updateData(); });
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    if (beforePost)
        beforePost(*this);
    // Taken after beforePost, so that the handler's last changes are in the buffer copied below.
    // If the handler throws, the edit stays open.
    Row& row = rows_[static_cast<std::size_t>(current_)];
    // An edit that set no field ends without a write; an insert is saved even when nothing was
    // set.
    if (state_ == State::Insert || modified_) {
        Row::Values& values = row.more();
        // Kept so that a refused write puts the row back as it was. The buffer is not cleared in
        // that case, so the user can correct the input and post again.
        const auto before = std::make_tuple(values.edited, row.status, row.changed);
        values.edited =
            std::make_shared<std::vector<Value>>(buffer_.begin(), buffer_.begin() + dataColumns());
        // An inserted row that is edited again before the apply stays Inserted and so goes out as
        // one INSERT with its latest values.
        if (state_ == State::Insert)
            row.status = UpdateStatus::Inserted;
        else if (row.status == UpdateStatus::Unmodified)
            row.status = UpdateStatus::Modified;
        row.changed = ++changeCounter_;
        if (!cachedUpdates_) {
            // Written at once, in the caller's transaction if there is one.
            try {
                // The row already carries its new values as edited and its former ones as saved,
                // which is how the plain and the OLD_ parameters get different values.
                applyRow(row);
            } catch (...) {
                std::tie(values.edited, row.status, row.changed) = before;
                throw;
            }
            // What was written is now what the database holds, so the next save compares with it.
            // The move also leaves edited empty.
            values.saved = std::move(values.edited);
            row.status = UpdateStatus::Unmodified;
            row.changed = 0;
        }
        values.calc.assign(buffer_.begin() + dataColumns(), buffer_.end());
    }
    leaveEditing();
    if (afterPost)
        afterPost(*this);
}

// The current row is gone: the one after it (or the new last) is current.
void Query::removeCurrentRow() {
    rows_.erase(rows_.begin() + current_);
    keepCurrentInRange();
}

void Query::keepCurrentInRange() {
    // Deleting the last of 5 rows leaves current_ at 4 with 4 rows, so it becomes 3. With no rows
    // left it is 0 and both flags are set.
    current_ = std::min(current_, std::max(rowCount() - 1, 0));
    eof_ = bof_ = rows_.empty();
}

// Ends an edit or insert: the edit buffer goes and the query browses again.
void Query::leaveEditing() {
    buffer_.clear();
    bufferModified_.clear();
    modified_ = false;
    setState(State::Browse);
    notifyDataSetChanged();
}

void Query::cancel() {
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    if (beforeCancel)
        beforeCancel(*this);
    // An insert has a placeholder to remove, while an edit lived in the buffer alone.
    if (state_ == State::Insert) {
        removeCurrentRow();
    }
    leaveEditing();
    if (afterCancel)
        afterCancel(*this);
}

void Query::deleteRecord() {
    requireOpen();
    // A row still being inserted is unknown to the database, so deleting it is the same as
    // cancelling.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (rows_.empty())
        throw Error("Cannot perform this operation on an empty data set");
    requireWritable();
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->notify([](DataLink& l) { l.updateData(); });
    if (beforeDelete)
        beforeDelete(*this);
    if (beforeScroll)
        beforeScroll(*this);
    Row& row = rows_[static_cast<std::size_t>(current_)];
    if (!cachedUpdates_) {
        // The write works on a copy, so a refused delete leaves the row in place with its status
        // unchanged.
        Row gone = row;
        gone.status = UpdateStatus::Deleted;
        applyRow(gone);
    } else if (row.status != UpdateStatus::Inserted) {
        // A row the database never saw just goes; the others wait for the apply.
        Row gone = std::move(row);
        gone.status = UpdateStatus::Deleted;
        gone.changed = ++changeCounter_;
        // The place at this moment, which cancelUpdates uses to put the row back.
        gone.position = current_;
        deleted_.push_back(std::move(gone));
    }
    removeCurrentRow();
    leaveEditing();
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

// --- Query: cached updates ---------------------------------------------------

bool Query::updatesPending() const {
    // During an insert the placeholder has a status but no edited values, and it is not counted
    // until it is posted. Changes still in an edit buffer do not count either.
    return !deleted_.empty() || std::any_of(rows_.begin(), rows_.end(), [this](const Row& r) {
        return r.status != UpdateStatus::Unmodified && (r.edited() || state_ != State::Insert);
    });
}

Query::UpdateStatus Query::updateStatus() const {
    if (state_ == State::Insert)
        return UpdateStatus::Inserted;
    if (rows_.empty() || state_ == State::Inactive)
        return UpdateStatus::Unmodified;
    return rows_[static_cast<std::size_t>(current_)].status;
}

// Writes the pending rows but leaves them marked as pending. The caller settles them with
// commitUpdates, or drops them with cancelUpdates.
void Query::applyUpdates() {
    requireOpen();
    checkBrowseMode();
    if (inMemory_)
        return; // these rows never reach the database
    // Pointers into rows_ and deleted_, so neither list may change before the batch is built.
    std::vector<const Row*> pending;
    for (const Row& r : rows_)
        if (r.status != UpdateStatus::Unmodified)
            pending.push_back(&r);
    for (const Row& r : deleted_)
        pending.push_back(&r);
    // Sent in the order they were made. A row deleted as change 3 and its key inserted anew as
    // change 4 would clash the other way round. A row posted twice counts with its last number.
    std::sort(pending.begin(), pending.end(),
              [](const Row* a, const Row* b) { return a->changed < b->changed; });
    // Every change goes to the server in one round trip; the first that
    // fails undoes them all, and they all stay pending here.
    WriteSqls sqls;
    std::vector<Database::Statement> batch;
    batch.reserve(pending.size());
    for (const Row* r : pending) {
        auto [write, p] = writeFor(*r, sqls);
        showToWatch(write->text, p);
        batch.push_back({write->text, BoundParams(p)});
    }
    try {
        database().executeBatch(batch,
                                [&batch](std::size_t i, pg_result* r) { requireOneRow(r, batch[i].sql); });
    } catch (Error& e) {
        nameFailedField(e);
        throw;
    }
}

void Query::nameFailedField(Error& error) {
    // Turns the column the server complained about into the label the user knows. A caption
    // already set is kept, and a column that is no field here leaves the error as it is.
    if (error.names().column.empty() || !error.fieldCaption().empty())
        return;
    if (const Field* f = findField(QString::fromStdString(error.names().column)))
        error.setFieldCaption(f->displayLabel().toStdString());
}

void Query::bindRow(const ParsedSql& statement, Params& p, const Row& row) const {
    // After NAME went from "Ana" to "Bia", :NAME binds "Bia" and :OLD_NAME binds "Ana". A new row
    // has no former values, so its OLD_ parameters are null. The names and p are paired by index,
    // so p has to be made from the same statement.
    for (qsizetype i = 0; i < p.size(); ++i) {
        QString name = statement.names[i];
        const bool old = startsWithOld(name);
        if (old)
            name = name.mid(4);
        const int column = columnOf(name);
        if (column < 0 || column >= dataColumns())
            continue; // not a field: stays null
        p[i].setValue(old ? (row.status == UpdateStatus::Inserted ? Value() : savedValue(row, column))
                          : rowValue(row, column));
    }
}

std::pair<const Query::WriteSql*, Params> Query::writeFor(const Row& row, WriteSqls& sqls) const {
    const UpdateSql::Kind kind = row.status == UpdateStatus::Inserted  ? UpdateSql::Insert
                                 : row.status == UpdateStatus::Deleted ? UpdateSql::Delete
                                                                       : UpdateSql::Modify;
    // Each kind of statement is prepared once per WriteSqls, so 200 modified rows share one parse.
    // The returned pointer leads into sqls, which therefore has to outlive its use.
    std::optional<WriteSql>& write = sqls[static_cast<std::size_t>(kind)];
    if (!write) {
        const QString text = updateObject_ ? updateObject_->sql(kind).join(QLatin1Char('\n')) : QString();
        if (text.trimmed().isEmpty())
            throw Error(objectName().toStdString() + ": no statement to write this change");
        // The table each field was read from, when it is a table's own column.
        const auto origin = [this](const QString& name) -> unsigned {
            // PQftable gives 0 for an expression; calculated and unknown fields are given 0 here
            // as well, which guardModify takes as no known table.
            const int c = columnOf(name);
            return result_ && c >= 0 && c < dataColumns() ? PQftable(result_.get(), c) : 0;
        };
        const bool guarded = kind == UpdateSql::Modify && updateObject_ && checksRowChanges(*updateObject_);
        // The guard is added before parsing, so that its OLD_ parameters are among the names
        // bindRow fills.
        ParsedSql parsed = parseSql(guarded ? guardModify(text, origin) : text);
        std::string server = parsed.text.toStdString();
        write = WriteSql{std::move(parsed), std::move(server)};
    }
    Params p(write->parsed.names);
    bindRow(write->parsed, p, row);
    return {&*write, std::move(p)};
}

void Query::applyRow(const Row& row) {
    WriteSqls sqls;
    const auto [write, p] = writeFor(row, sqls);
    try {
        Result r = database().execute(write->parsed.text, p);
        requireOneRow(r.get(), write->text);
    } catch (Error& e) {
        nameFailedField(e);
        throw;
    }
}

// Changes memory alone and asks the server nothing, so it belongs after the writes have been
// accepted. From then on the written values are the old ones for the next save.
void Query::commitUpdates() {
    for (Row& r : rows_) {
        if (r.edited())
            r.values->saved = std::move(r.values->edited);
        r.status = UpdateStatus::Unmodified;
        r.changed = 0;
    }
    deleted_.clear();
}

void Query::cancelUpdates() {
    // Ends an open edit or insert first, so that no buffer refers to a row that is about to go.
    cancel();
    std::erase_if(rows_, [](const Row& r) { return r.status == UpdateStatus::Inserted; });
    for (Row& r : rows_) {
        if (r.edited()) {
            r.values->edited.reset();
            r.values->calc.clear();
        }
        r.status = UpdateStatus::Unmodified;
        r.changed = 0;
    }
    // Positions were noted at the time of each deletion, so they are undone backwards. From A B C
    // D, deleting B and then C notes position 1 twice; putting back C gives A C D, and then B
    // gives A B C D.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        Row r = std::move(*it);
        if (r.values) {
            r.values->edited.reset();
            r.values->calc.clear();
        }
        r.status = UpdateStatus::Unmodified;
        r.changed = 0;
        // The inserted rows are already gone, so a noted position may lie past the end.
        const int at = std::min(r.position, rowCount());
        rows_.insert(rows_.begin() + at, std::move(r));
    }
    deleted_.clear();
    if (state_ != State::Inactive) {
        keepCurrentInRange();
        notifyDataSetChanged();
    }
}

// Replaces the current row's values with ones just read, in field order. Missing values become
// null and surplus ones are ignored. A posted change still pending on this row is dropped.
void Query::refreshRow(const std::vector<Value>& values) {
    requireOpen();
    if (state_ != State::Browse)
        throw Error(objectName().toStdString() + ": a row being edited cannot be read again");
    if (rows_.empty())
        return;
    Row& row = rows_[static_cast<std::size_t>(current_)];
    auto saved = std::make_shared<std::vector<Value>>(static_cast<std::size_t>(dataColumns()));
    for (int c = 0; c < dataColumns(); ++c)
        if (static_cast<std::size_t>(c) < values.size())
            (*saved)[static_cast<std::size_t>(c)] = convertTo(
                values[static_cast<std::size_t>(c)], fields_[static_cast<std::size_t>(c)].dataType());
    Row::Values& kept = row.more();
    // Saved values win over the tuple in result_, and the next save uses them as its OLD_ values.
    kept.saved = std::move(saved);
    kept.edited.reset();
    kept.calc.clear();
    row.status = UpdateStatus::Unmodified;
    row.changed = 0;
    notifyDataSetChanged();
}

// --- Field -----------------------------------------------------------------

bool Field::isNull() const {
    int row = 0;
    if (const pg_result* r = query_->plainCell(column_, row))
        return PQgetisnull(r, row, column_) != 0;
    return query_->heldCell(column_).isNull();
}

Value Field::read(const char* data, int length) const {
    return wire_ == pg::Wire::Text ? pg::valueFromText(type_, data, length)
                                   : pg::valueFromBinary(wire_, data, length);
}

Value Field::value() const {
    const Query::Cell c = query_->cell(column_);
    if (c.value)
        return *c.value;
    return c.text ? read(c.text, c.length) : Value();
}

// The reads below convert the server's text, or its binary form, directly
// for the usual types and leave the rest to Value's conversions. A binary
// read gives what the same value's text would.

std::int64_t Field::asInteger() const {
    const Query::Cell c = query_->cell(column_);
    if (c.value)
        return c.value->asInteger();
    if (!c.text)
        return 0;
    if (wire_ != pg::Wire::Text)
        return pg::isInteger(wire_) ? pg::binaryInteger(wire_, c.text) : read(c.text, c.length).asInteger();
    if (type_ == DataType::Integer) {
        std::int64_t v = 0;
        // The whole text has to be a number that fits. A boolean's "t" fails here and goes through
        // Value's conversion, as does a number out of range.
        const auto [end, error] = std::from_chars(c.text, c.text + c.length, v);
        if (error == std::errc() && end == c.text + c.length)
            return v;
    }
    return pg::valueFromText(type_, c.text, c.length).asInteger();
}

Decimal Field::asDecimal() const {
    const Query::Cell c = query_->cell(column_);
    if (c.value)
        return c.value->asDecimal();
    if (!c.text)
        return {};
    if (wire_ != pg::Wire::Text) {
        if (wire_ == pg::Wire::Numeric)
            return pg::binaryDecimal(c.text, c.length);
        return pg::isInteger(wire_) ? Decimal(pg::binaryInteger(wire_, c.text))
                                    : read(c.text, c.length).asDecimal();
    }
    // Booleans have the integer type but print as a letter, so they are kept away from the number
    // parser.
    if (type_ == DataType::Decimal || (type_ == DataType::Integer && !isBoolean(c.text, c.length)))
        return Decimal::parse(c.text, static_cast<std::size_t>(c.length));
    return pg::valueFromText(type_, c.text, c.length).asDecimal();
}

double Field::asFloat() const {
    const Query::Cell c = query_->cell(column_);
    if (c.value)
        return c.value->asFloat();
    if (!c.text)
        return 0;
    if (wire_ != pg::Wire::Text) {
        if (wire_ == pg::Wire::Float8)
            return pg::binaryFloat(c.text);
        if (wire_ == pg::Wire::Numeric) // as the printed number reads
            return std::strtod(pg::NumericText(c.text, c.length).data(), nullptr);
        return pg::isInteger(wire_) ? static_cast<double>(pg::binaryInteger(wire_, c.text))
                                    : read(c.text, c.length).asFloat();
    }
    // libpq ends a text value with a zero byte, so strtod needs no length.
    if (type_ == DataType::Float || type_ == DataType::Decimal ||
        (type_ == DataType::Integer && !isBoolean(c.text, c.length)))
        return std::strtod(c.text, nullptr);
    return pg::valueFromText(type_, c.text, c.length).asFloat();
}

QString Field::asText() const {
    const Query::Cell c = query_->cell(column_);
    if (c.value)
        return c.value->asText();
    if (!c.text)
        return {};
    if (wire_ == pg::Wire::Numeric) {
        // A printed numeric is plain ASCII, so Latin-1 is enough to read it.
        const pg::NumericText text(c.text, c.length);
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }
    // A numeric prints the same as a decimal would, and may hold more digits than one.
    if (wire_ == pg::Wire::Text && type_ == DataType::Decimal)
        return QString::fromLatin1(c.text, c.length);
    if (wire_ == pg::Wire::Chars || (wire_ == pg::Wire::Text && type_ == DataType::Text))
        return pg::textFromServer(c.text, c.length);
    return read(c.text, c.length).asText();
}

QDateTime Field::asDateTime() const {
    const Query::Cell c = query_->cell(column_);
    if (c.value)
        return c.value->asDateTime();
    if (!c.text)
        return {};
    if (wire_ == pg::Wire::Date || wire_ == pg::Wire::Timestamp)
        return pg::binaryDateTime(wire_, c.text);
    if (wire_ == pg::Wire::Text && type_ == DataType::DateTime)
        return parseDateTime(c.text, static_cast<std::size_t>(c.length));
    return read(c.text, c.length).asDateTime();
}

QByteArray Field::asBlob() const {
    return value().asBlob();
}
bool Field::asBoolean() const {
    return value().asBoolean();
}

void Field::setValue(const Value& v) {
    Query& q = *query_;
    q.requireOpen();
    // Held as the column will store it: a second save then compares with
    // what the first one wrote.
    const Value converted = stored(limits_, convertTo(v, type_));
    // A calculation may set calculated fields alone. Its values go to the target list and raise no
    // validation, change event or notification.
    if (q.state_ == Query::State::CalcFields) {
        if (!calculated_)
            throw Error("Field '" + name_.toStdString() + "' cannot be modified while calculating");
        (*q.calcTarget_)[static_cast<std::size_t>(column_ - q.dataColumns())] = converted;
        return;
    }
    if (q.state_ != Query::State::Edit && q.state_ != Query::State::Insert)
        throw Error(q.objectName().toStdString() + ": not in edit or insert mode");
    if (calculated_ || options_->readOnly)
        throw Error("Field '" + name_.toStdString() + "' cannot be modified");
    // Runs before anything is changed, so a handler that throws leaves the old value in place.
    if (options_->onValidate)
        options_->onValidate(*this, converted);
    const auto i = static_cast<std::size_t>(column_);
    q.buffer_[i] = converted;
    q.bufferModified_[i] = true;
    q.modified_ = true;
    // Calculated fields are brought up to date between storing the value and calling onChange, so
    // the handler and the links see results that match it.
    q.recalcBuffer();
    if (options_->onChange)
        options_->onChange(*this);
    q.notifyField(*this);
}

Value Field::oldValue() const {
    Query& q = *query_;
    q.requireOpen();
    // In an edit this is the value the database is known to hold, not the one last posted: with
    // "Ana" read, "Bia" posted but pending and "Cid" being typed, it gives "Ana". After
    // commitUpdates it gives "Bia".
    if (calculated_ || q.rows_.empty() || q.state_ == Query::State::Insert)
        return {};
    const Query::Row& row = q.rows_[static_cast<std::size_t>(q.current_)];
    return row.status == Query::UpdateStatus::Inserted ? Value() : q.savedValue(row, column_);
}

Value Field::newValue() const {
    return value();
}

bool Field::isModified() const {
    const Query& q = *query_;
    // The state is tested first because the flags exist only during an edit or insert. Setting a
    // field to the value it already had marks it as modified too.
    return (q.state_ == Query::State::Edit || q.state_ == Query::State::Insert) &&
           q.bufferModified_[static_cast<std::size_t>(column_)];
}

} // namespace db
