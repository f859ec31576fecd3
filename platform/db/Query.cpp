#include "Query.h"

#include "Error.h"
#include "PgTypes.h"
#include "SqlText.h"

#include <libpq-fe.h>

#include <charconv>

namespace db {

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
    for (int c = 0; c < columns; ++c) {
        const QString name = QString::fromUtf8(PQfname(r.get(), c));
        fields_.emplace_back(*this, c, name, pg::dataTypeOf(PQftype(r.get(), c)));
        const QString key = name.toLower();
        if (!fieldIndex_.contains(key))
            fieldIndex_.insert(key, c);
    }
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
    fieldIndex_.clear();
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
    const auto it = fieldIndex_.constFind(name.toString().toLower());
    return it == fieldIndex_.cend() ? nullptr : &fields_[static_cast<std::size_t>(*it)];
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

std::int64_t Field::asInteger() const {
    int length = 0;
    const char* text = query_->cell(column_, &length);
    if (!text)
        return 0;
    if (type_ == DataType::Integer) {
        std::int64_t v = 0;
        std::from_chars(text, text + length, v);
        return v;
    }
    return pg::valueFromText(type_, text, length).asInteger();
}

Decimal Field::asDecimal() const {
    int length = 0;
    const char* text = query_->cell(column_, &length);
    if (!text)
        return {};
    if (type_ == DataType::Decimal || type_ == DataType::Integer)
        return Decimal::parse(text, static_cast<std::size_t>(length));
    return pg::valueFromText(type_, text, length).asDecimal();
}

double Field::asFloat() const {
    int length = 0;
    const char* text = query_->cell(column_, &length);
    if (!text)
        return 0;
    if (type_ == DataType::Float || type_ == DataType::Decimal || type_ == DataType::Integer)
        return std::strtod(text, nullptr);
    return pg::valueFromText(type_, text, length).asFloat();
}

QString Field::asText() const {
    int length = 0;
    const char* text = query_->cell(column_, &length);
    if (!text)
        return {};
    if (type_ == DataType::Text)
        return QString::fromUtf8(text, length);
    return pg::valueFromText(type_, text, length).asText();
}

QDateTime Field::asDateTime() const { return value().asDateTime(); }
QByteArray Field::asBlob() const { return value().asBlob(); }
bool Field::asBoolean() const { return value().asBoolean(); }

} // namespace db
