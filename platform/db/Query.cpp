#include "Query.h"

#include "Error.h"
#include "PgTypes.h"
#include "SqlText.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstring>

namespace db {

namespace {

// One character folded as QString folds it ignoring case; ASCII folds with
// one bit, and what else that bit joins together only costs a compare.
std::uint64_t folded(QStringView name, qsizetype i) {
    const char16_t c = name[i].unicode();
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
    if (n > 0)
        hash = (hash << 42) ^ (folded(name, 0) << 21) ^ folded(name, n - 1);
    if (n > 2)
        hash = (hash * 0x9e3779b97f4a7c15ull) ^ (folded(name, 1) << 21) ^ folded(name, n - 2);
    hash ^= hash >> 31;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    return static_cast<std::size_t>(hash);
}

// Equal ignoring case, as QString compares; plain ASCII names, the usual
// case, without leaving this loop.
bool sameName(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    if (std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.size()) * sizeof(QChar)) == 0)
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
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

void SqlLines::changed() {
    owner_.close();
    owner_.sqlChanged();
}

// --- Query -----------------------------------------------------------------

Query::Query(QObject* parent) : QObject(parent), sql_(*this) {}

Query::Query(Database& database, QObject* parent) : QObject(parent), sql_(*this) {
    databaseName_ = database.name();
    attachTo(&database);
}

Query::~Query() {
    close();
    if (database_)
        database_->unregisterQuery(this);
}

void Query::setDatabaseName(const QString& name) {
    if (name.compare(databaseName_, Qt::CaseInsensitive) == 0)
        return;
    close();
    databaseName_ = name;
    attachTo(nullptr);
}

void Query::setDatabase(Database* database) {
    close();
    if (database)
        databaseName_ = database->name();
    attachTo(database);
}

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

void Query::open() {
    close();
    Params& p = params();
    Result r = database().execute(preparedText_, p);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw Error("The statement returns no rows", {}, {}, preparedText_.toStdString());
    const int columns = PQnfields(r.get());
    fields_.reserve(static_cast<std::size_t>(columns));
    fieldHashes_.reserve(static_cast<std::size_t>(columns));
    std::size_t capacity = 8;
    while (capacity < 2 * static_cast<std::size_t>(columns))
        capacity *= 2;
    fieldSlots_.assign(capacity, -1);
    for (int c = 0; c < columns; ++c) {
        const QString name = QString::fromUtf8(PQfname(r.get(), c));
        fields_.emplace_back(*this, c, name, pg::dataTypeOf(PQftype(r.get(), c)));
        fieldHashes_.push_back(foldedHash(name));
        if (columnOf(name) < 0) // a repeated name finds its first column
            fieldSlots_[freeSlot(fieldHashes_.back())] = c;
    }
    nextLookup_.assign(static_cast<std::size_t>(columns), -1);
    const int n = PQntuples(r.get());
    rows_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        rows_[static_cast<std::size_t>(i)] = i;
    result_ = std::move(r);
    first();
}

std::int64_t Query::exec() {
    close();
    Params& p = params();
    Result r = database().execute(preparedText_, p);
    const char* affected = PQcmdTuples(r.get());
    return affected && *affected ? std::strtoll(affected, nullptr, 10) : 0;
}

void Query::close() {
    result_.reset();
    fields_.clear();
    fieldHashes_.clear();
    fieldSlots_.clear();
    nextLookup_.clear();
    lastLookup_ = -1;
    rows_.clear();
    current_ = 0;
    eof_ = bof_ = true;
}

void Query::first() {
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
}

void Query::next() {
    if (current_ + 1 < rowCount()) {
        ++current_;
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::prior() {
    if (current_ > 0) {
        --current_;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void Query::last() {
    current_ = rows_.empty() ? 0 : rowCount() - 1;
    eof_ = true;
    bof_ = rows_.empty();
}

Field& Query::fieldAt(int index) {
    if (index < 0 || index >= fieldCount())
        throw Error("Field index out of range");
    return fields_[static_cast<std::size_t>(index)];
}

Field* Query::findField(QStringView name) {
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

std::size_t Query::freeSlot(std::size_t hash) const {
    const std::size_t mask = fieldSlots_.size() - 1;
    std::size_t i = hash & mask;
    while (fieldSlots_[i] >= 0)
        i = (i + 1) & mask;
    return i;
}

Field& Query::field(QStringView name) {
    if (Field* f = findField(name))
        return *f;
    throw Error(objectName().toStdString() + ": field '" + name.toString().toStdString() + "' not found");
}

void Query::requireRow() const {
    if (!result_)
        throw Error(objectName().toStdString() + ": the query is not open");
}

const char* Query::cell(int column, int* length) const {
    requireRow();
    if (rows_.empty())
        return nullptr; // no current row: every field reads as null
    const int row = rows_[static_cast<std::size_t>(current_)];
    if (PQgetisnull(result_.get(), row, column))
        return nullptr;
    *length = PQgetlength(result_.get(), row, column);
    return PQgetvalue(result_.get(), row, column);
}

// --- Field -----------------------------------------------------------------

bool Field::isNull() const {
    int length = 0;
    return query_->cell(column_, &length) == nullptr;
}

Value Field::value() const {
    int length = 0;
    const char* text = query_->cell(column_, &length);
    return text ? pg::valueFromText(type_, text, length) : Value();
}

// The reads below convert the server's text directly for the usual types and
// leave the rest to Value's conversions.

std::int64_t Field::asInteger() const {
    int length = 0;
    const char* text = query_->cell(column_, &length);
    if (!text)
        return 0;
    if (type_ == DataType::Integer) {
        std::int64_t v = 0;
        const auto [end, error] = std::from_chars(text, text + length, v);
        if (error == std::errc() && end == text + length)
            return v;
    }
    return pg::valueFromText(type_, text, length).asInteger();
}

Decimal Field::asDecimal() const {
    int length = 0;
    const char* text = query_->cell(column_, &length);
    if (!text)
        return {};
    if (type_ == DataType::Decimal || (type_ == DataType::Integer && !isBoolean(text, length)))
        return Decimal::parse(text, static_cast<std::size_t>(length));
    return pg::valueFromText(type_, text, length).asDecimal();
}

double Field::asFloat() const {
    int length = 0;
    const char* text = query_->cell(column_, &length);
    if (!text)
        return 0;
    if (type_ == DataType::Float || type_ == DataType::Decimal ||
        (type_ == DataType::Integer && !isBoolean(text, length)))
        return std::strtod(text, nullptr);
    return pg::valueFromText(type_, text, length).asFloat();
}

QString Field::asText() const {
    int length = 0;
    const char* text = query_->cell(column_, &length);
    if (!text)
        return {};
    // A numeric prints the same as a decimal would, and may hold more digits than one.
    if (type_ == DataType::Decimal)
        return QString::fromLatin1(text, length);
    if (type_ == DataType::Text)
        return QString::fromUtf8(text, length);
    return pg::valueFromText(type_, text, length).asText();
}

QDateTime Field::asDateTime() const {
    int length = 0;
    const char* text = query_->cell(column_, &length);
    if (!text)
        return {};
    if (type_ == DataType::DateTime)
        return parseDateTime(text, static_cast<std::size_t>(length));
    return pg::valueFromText(type_, text, length).asDateTime();
}

QByteArray Field::asBlob() const {
    return value().asBlob();
}
bool Field::asBoolean() const {
    return value().asBoolean();
}

} // namespace db
