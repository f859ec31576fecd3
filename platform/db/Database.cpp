#include "Database.h"

#include "Error.h"
#include "PgTypes.h"
#include "Query.h"
#include "SqlText.h"
#include "StatementWatch.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>

namespace db {

namespace {

std::vector<Database*>& registry() {
    static std::vector<Database*> all;
    return all;
}

StatementWatch& statementWatch() {
    static StatementWatch watch;
    return watch;
}

const char* const SavepointSql = "SAVEPOINT vorta_statement";
const char* const ReleaseSql = "RELEASE SAVEPOINT vorta_statement";
const char* const UndoSql = "ROLLBACK TO SAVEPOINT vorta_statement; RELEASE SAVEPOINT vorta_statement";
const char* const BatchSavepointSql = "SAVEPOINT vorta_batch";
const char* const BatchUndoSql = "ROLLBACK TO SAVEPOINT vorta_batch; RELEASE SAVEPOINT vorta_batch";

std::string field(const PGresult* r, int code) {
    const char* v = r ? PQresultErrorField(r, code) : nullptr;
    return v ? v : "";
}

// At most this many statements stay prepared on a connection; the one run
// longest ago makes room for a new one.
constexpr std::size_t MaxPrepared = 256;
// Texts seen once are remembered up to this many, then forgotten together:
// statements built with their values in the text never repeat.
constexpr std::size_t MaxSeenOnce = 4096;

// Names unique in the process: two databases may share one connection.
std::string newPreparedName() {
    static std::uint64_t next = 0;
    return "vorta_p" + std::to_string(++next);
}

std::string keyOf(const std::string& sql, const BoundParams& bound) {
    std::string key = sql;
    key.push_back('\0');
    key.append(reinterpret_cast<const char*>(bound.types()),
               static_cast<std::size_t>(bound.count()) * sizeof(*bound.types()));
    return key;
}

// The prepared statement is gone from the connection, or its result's
// columns changed under it (a table of a "SELECT *" altered): preparing it
// again and running it once more is the cure.
bool preparedStale(const Error& e) {
    return e.sqlState() == "26000" ||
           (e.sqlState() == "0A000" &&
            std::string_view(e.what()).find("cached plan") != std::string_view::npos);
}

// Rows whose every column is of a type read in binary.
bool readableInBinary(const PGresult* r) {
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        return false;
    for (int c = 0; c < PQnfields(r); ++c)
        if (pg::binaryWire(PQftype(r, c)) == pg::Wire::Text)
            return false;
    return true;
}

bool failed(const PGresult* r) {
    if (!r)
        return true;
    const ExecStatusType s = PQresultStatus(r);
    return s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && s != PGRES_PIPELINE_SYNC;
}

} // namespace

void watchStatements(StatementWatch watch) {
    statementWatch() = std::move(watch);
}

void showToWatch(const std::string& sql, const Params& params) {
    if (const StatementWatch& watch = statementWatch())
        watch(sql, params);
}

void ResultDeleter::operator()(pg_result* r) const {
    PQclear(r);
}

void NameValueList::setText(const QString& text) {
    lines_ = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& l : lines_)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
}

QString NameValueList::value(QStringView name) const {
    for (const QString& l : lines_) {
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(l).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return l.mid(eq + 1);
    }
    return {};
}

bool NameValueList::contains(QStringView name) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const QString& l) {
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        return eq >= 0 && QStringView(l).left(eq).compare(name, Qt::CaseInsensitive) == 0;
    });
}

void NameValueList::setValue(const QString& name, const QString& value) {
    for (QString& l : lines_) {
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(l).left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            l = name + QLatin1Char('=') + value;
            return;
        }
    }
    lines_ << name + QLatin1Char('=') + value;
}

Database::Database(QString name) : name_(std::move(name)) {
    registry().push_back(this);
}

Database::~Database() {
    close();
    for (Query* q : queries_)
        q->database_ = nullptr;
    std::erase(registry(), this);
}

Database* Database::find(QStringView name) {
    for (Database* d : registry())
        if (d->name_.compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

ConnectOptions serverOf(pg_conn* conn) {
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        throw Error("not connected");
    ConnectOptions server;
    const auto add = [&](const char* key, const char* value) {
        if (value && *value)
            server.emplace_back(key, value);
    };
    add("host", PQhost(conn));
    add("port", PQport(conn));
    add("dbname", PQdb(conn));
    if (PQconninfoOption* options = PQconninfo(conn)) {
        for (PQconninfoOption* o = options; o->keyword; ++o)
            if (std::string_view(o->keyword) == "sslmode")
                add("sslmode", o->val);
        PQconninfoFree(options);
    }
    return server;
}

void Database::open() {
    if (conn_)
        return;
    // "SERVER NAME" says where: libpq keywords such as "host=... port=...
    // dbname=..."; the user and password travel as values of their own.
    ConnectOptions server;
    const QString text = params_.value(u"SERVER NAME");
    if (!text.trimmed().isEmpty()) {
        char* err = nullptr;
        PQconninfoOption* options = PQconninfoParse(text.toUtf8().constData(), &err);
        if (!options) {
            const std::string message = err ? err : "invalid SERVER NAME";
            PQfreemem(err);
            throw Error(message);
        }
        for (PQconninfoOption* o = options; o->keyword; ++o)
            if (o->val && *o->val)
                server.emplace_back(o->keyword, o->val);
        PQconninfoFree(options);
    }
    open(server);
}

void Database::open(const ConnectOptions& server) {
    if (conn_)
        return;
    ConnectOptions options = server;
    const auto add = [&](const char* key, const QString& value) {
        if (!value.isEmpty())
            options.emplace_back(key, value.toStdString());
    };
    add("user", params_.value(u"USER NAME"));
    add("password", params_.value(u"PASSWORD"));
    options.emplace_back("application_name", "vorta");
    std::vector<const char*> k, v;
    for (const auto& [key, value] : options) {
        k.push_back(key.c_str());
        v.push_back(value.c_str());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    PGconn* c = PQconnectdbParams(k.data(), v.data(), 0);
    if (PQstatus(c) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(c);
        PQfinish(c);
        throw Error(message.substr(0, message.find_last_not_of('\n') + 1));
    }
    conn_ = c;
    owned_ = true;
    forgetPrepared();
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            close();
            throw;
        }
    }
}

void Database::attach(pg_conn* handle) {
    if (conn_ == handle)
        return;
    close();
    conn_ = handle;
    owned_ = false;
    forgetPrepared();
}

void Database::detach() {
    if (!owned_) {
        conn_ = nullptr;
        pendingBegin_ = false;
        firstWriteWork_.clear();
        ranAtBegin_.clear();
        forgetPrepared();
    }
}

void Database::close() {
    closeDataSets();
    if (conn_ && owned_)
        PQfinish(conn_);
    conn_ = nullptr;
    owned_ = false;
    pendingBegin_ = false;
    firstWriteWork_.clear();
    ranAtBegin_.clear();
    forgetPrepared();
}

void Database::forgetPrepared() {
    kept_.clear();
    seenOnce_.clear();
}

Database::Prepared Database::preparedFor(const std::string& sql, const BoundParams& bound) {
    std::string key = keyOf(sql, bound);
    if (const auto k = kept_.find(key); k != kept_.end()) {
        k->second.used = ++runs_;
        return {&k->second.name, false, false, &k->second};
    }
    if (seenOnce_.size() >= MaxSeenOnce)
        seenOnce_.clear();
    if (seenOnce_.insert(key).second)
        return {};
    seenOnce_.erase(key);
    if (kept_.size() >= MaxPrepared) {
        const auto oldest = std::min_element(kept_.begin(), kept_.end(), [](const auto& a, const auto& b) {
            return a.second.used < b.second.used;
        });
        // Outside a failed transaction this cannot fail; if it does, the
        // statement only stays on the server until the session ends.
        const std::string deallocate = "DEALLOCATE " + oldest->second.name;
        PQclear(PQexec(conn_, deallocate.c_str()));
        kept_.erase(oldest);
    }
    Kept& k = kept_[std::move(key)];
    k.name = newPreparedName();
    k.used = ++runs_;
    return {&k.name, true, false, &k};
}

void Database::settle(const std::string& sql, const BoundParams& bound, const Prepared& p) {
    if (p.prepare && !p.prepared)
        forget(sql, bound);
}

void Database::forget(const std::string& sql, const BoundParams& bound) {
    kept_.erase(keyOf(sql, bound));
}

void Database::closeDataSets() {
    // Closing may not change the list, but be safe against it.
    const std::vector<Query*> copy = queries_;
    for (Query* q : copy)
        q->close();
}

void Database::registerQuery(Query* q) {
    queries_.push_back(q);
}
void Database::unregisterQuery(Query* q) {
    std::erase(queries_, q);
}

pg_conn* Database::requireConnection() const {
    if (!conn_)
        throw Error("Database " + name_.toStdString() + " is not connected");
    return conn_;
}

bool Database::inTransaction() const {
    if (!conn_)
        return false;
    if (pendingBegin_ || PQstatus(conn_) == CONNECTION_BAD)
        return true;
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR;
}

bool Database::transactionOpen() const {
    if (!conn_ || pendingBegin_)
        return false;
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR;
}

void Database::startTransaction(Begin when) {
    if (connectionLost())
        throw ConnectionLost(PQerrorMessage(conn_), "BEGIN");
    if (inTransaction())
        throw Error("A transaction is already active");
    if (when == Begin::AtFirstWrite) {
        requireConnection();
        pendingBegin_ = true;
        return;
    }
    command("BEGIN");
}

void Database::beginPending() {
    if (!pendingBegin_)
        return;
    pendingBegin_ = false;
    Result r(PQexec(requireConnection(), "BEGIN"));
    if (failed(r.get()))
        raise(r.get(), "BEGIN");
    // What waited for the transaction runs first in it.
    std::vector<std::function<void()>> work = std::move(firstWriteWork_);
    firstWriteWork_.clear();
    for (std::function<void()>& w : work) {
        w();
        ranAtBegin_.push_back(std::move(w));
    }
}

void Database::withFirstWrite(std::function<void()> work) {
    if (pendingBegin_)
        firstWriteWork_.push_back(std::move(work));
    else
        work();
}

void Database::commit() {
    PGconn* c = requireConnection();
    if (pendingBegin_ && firstWriteWork_.empty()) {
        // Nothing wrote: there is nothing to commit.
        pendingBegin_ = false;
        return;
    }
    // Work that waited for a write is stored now; failing, it takes the
    // transaction with it.
    try {
        beginPending();
    } catch (...) {
        ranAtBegin_.clear();
        try {
            if (!connectionLost() && PQtransactionStatus(c) != PQTRANS_IDLE)
                command("ROLLBACK");
        } catch (...) {
            // The work's own failure is the one to report.
        }
        throw;
    }
    ranAtBegin_.clear();
    // A failed transaction "commits" as a rollback: that must not look like success.
    const bool broken = PQtransactionStatus(c) == PQTRANS_INERROR;
    Result r(PQexec(c, "COMMIT"));
    if (failed(r.get()))
        raise(r.get(), "COMMIT");
    if (broken || std::string_view(PQcmdStatus(r.get())) == "ROLLBACK")
        throw Error("The transaction was rolled back because a statement in it failed");
}

void Database::rollback() {
    firstWriteWork_.clear();
    ranAtBegin_.clear();
    if (pendingBegin_ || connectionLost()) {
        pendingBegin_ = false;
        return;
    }
    command("ROLLBACK");
}

void Database::rollbackToFirstWrite() {
    if (pendingBegin_ || connectionLost())
        return;
    command("ROLLBACK");
    pendingBegin_ = true;
    // What ran after the BEGIN was undone with it: it waits again.
    firstWriteWork_ = std::move(ranAtBegin_);
    ranAtBegin_.clear();
}

void Database::command(const char* statement) {
    beginPending();
    Result r(PQexec(requireConnection(), statement));
    if (failed(r.get()))
        raise(r.get(), statement);
}

namespace {

// A reading that locks rows belongs in the transaction, like a write.
bool locksRows(const std::string& sql) {
    static const char* const clauses[] = {"for update", "for share", "for no key update", "for key share"};
    std::string lower(sql);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return std::any_of(std::begin(clauses), std::end(clauses),
                       [&](const char* c) { return lower.find(c) != std::string::npos; });
}

} // namespace

Result Database::execute(const QString& statement, const Params& params, Rows rows, Intent intent) {
    requireConnection();
    const std::string sql = statement.toStdString();
    if (pendingBegin_ && (intent == Intent::Write || locksRows(sql)))
        beginPending();
    showToWatch(sql, params);
    const BoundParams bound(params);
    const bool guarded = PQtransactionStatus(conn_) == PQTRANS_INTRANS;
    bool byName = false;
    try {
        return executeOnce(sql, bound, guarded, rows, byName);
    } catch (const Error& e) {
        // What failed was undone (its savepoint, or its own transaction).
        if (!byName || !preparedStale(e) || dynamic_cast<const ConnectionLost*>(&e))
            throw;
        forget(sql, bound);
    }
    return executeOnce(sql, bound, guarded, rows, byName);
}

Result Database::executeOnce(const std::string& sql, const BoundParams& bound, bool guarded, Rows rows,
                             bool& byName) {
    PGconn* c = conn_;
    Prepared prepared = preparedFor(sql, bound);
    byName = prepared.name && !prepared.prepare;
    if (rows == Rows::Binary && byName && prepared.kept->binary)
        prepared.resultFormat = 1;
    Result r;
    if (guarded) {
        r = executeGuarded(sql, bound, prepared);
    } else if (!prepared.prepare) {
        // Alone, a statement needs no pipeline: sent with its text, or by
        // the name it was prepared under.
        r.reset(prepared.name ? PQexecPrepared(c, prepared.name->c_str(), bound.count(), bound.values(),
                                               bound.lengths(), bound.formats(), prepared.resultFormat)
                              : PQexecParams(c, sql.c_str(), bound.count(), bound.types(), bound.values(),
                                             bound.lengths(), bound.formats(), 0));
        if (failed(r.get()))
            raise(r.get(), sql);
    } else {
        // Prepared and run in one round trip.
        std::string sendError;
        std::vector<Result> results = flight({{sql.c_str(), &bound, &prepared}}, sendError);
        settle(sql, bound, prepared);
        r = std::move(results.front());
        if (!r && !sendError.empty() && PQstatus(c) != CONNECTION_BAD)
            throw Error(sendError, {}, {}, sql);
        if (failed(r.get()))
            raise(r.get(), sql);
    }
    if (rows == Rows::Binary && prepared.kept && (byName || prepared.prepared) && !prepared.resultFormat)
        prepared.kept->binary = readableInBinary(r.get());
    return r;
}

Result Database::executeGuarded(const std::string& sql, const BoundParams& bound, Prepared& prepared) {
    PGconn* c = conn_;
    std::string sendError;
    std::vector<Result> results =
        flight({{SavepointSql}, {sql.c_str(), &bound, &prepared}, {ReleaseSql}}, sendError);
    settle(sql, bound, prepared);
    const auto firstFailure =
        std::find_if(results.begin(), results.end(), [](const Result& r) { return r && failed(r.get()); });
    const pg_result* failure = firstFailure == results.end() ? nullptr : firstFailure->get();
    if (PQstatus(c) == CONNECTION_BAD)
        raise(failure, sql);
    Result& statement = results[1];
    // A statement that ends the transaction itself (a block's own COMMIT)
    // takes the savepoint with it, so only the release fails.
    if (statement && !failed(statement.get()) && failure == results[2].get() &&
        PQtransactionStatus(c) == PQTRANS_IDLE)
        return std::move(statement);
    if (failure || !statement) {
        // Undo just this statement; the transaction goes on.
        if (results[0] && !failed(results[0].get()))
            PQclear(PQexec(c, UndoSql));
        if (!failure && !sendError.empty())
            throw Error(sendError, {}, {}, sql);
        raise(failure, sql);
    }
    return std::move(statement);
}

std::vector<Result> Database::flight(const std::vector<Command>& commands, std::string& sendError) {
    PGconn* c = conn_;
    std::vector<Result> results(commands.size());
    if (!PQenterPipelineMode(c)) {
        sendError = PQerrorMessage(c);
        return results;
    }
    // A run of the same statement with the same parameter types (the rows
    // of an apply) is parsed and planned once, as the unnamed statement.
    const auto same = [&commands](std::size_t a, std::size_t b) {
        const BoundParams* x = commands[a].params;
        const BoundParams* y = commands[b].params;
        return x && y && !commands[a].prepared && !commands[b].prepared && x->count() == y->count() &&
               (commands[a].sql == commands[b].sql || std::strcmp(commands[a].sql, commands[b].sql) == 0) &&
               std::equal(x->types(), x->types() + x->count(), y->types());
    };
    // Per answer the pipeline gives back: the command it belongs to.
    constexpr std::size_t NotSent = static_cast<std::size_t>(-1);
    std::vector<std::size_t> owners;
    owners.reserve(commands.size() + 1);
    // Per answer: the prepare it answers, if it answers one.
    std::vector<Prepared*> prepares;
    prepares.reserve(commands.size() + 1);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const Command& command = commands[i];
        const BoundParams* p = command.params;
        if (Prepared* named = command.prepared; named && named->name) {
            const char* name = named->name->c_str();
            if (named->prepare) {
                if (!PQsendPrepare(c, name, command.sql, p->count(), p->types())) {
                    sendError = PQerrorMessage(c);
                    break;
                }
                owners.push_back(i);
                prepares.push_back(named);
            }
            if (!PQsendQueryPrepared(c, name, p->count(), p->values(), p->lengths(), p->formats(),
                                     named->resultFormat)) {
                sendError = PQerrorMessage(c);
                if (named->prepare)
                    owners.back() = NotSent;
                break;
            }
            owners.push_back(i);
            prepares.push_back(nullptr);
            continue;
        }
        const bool run = i > 0 && same(i - 1, i);
        const bool starts = !run && i + 1 < commands.size() && same(i, i + 1);
        if (starts) {
            if (!PQsendPrepare(c, "", command.sql, p->count(), p->types())) {
                sendError = PQerrorMessage(c);
                break;
            }
            owners.push_back(i);
            prepares.push_back(nullptr);
        }
        const bool queued =
            run || starts ? PQsendQueryPrepared(c, "", p->count(), p->values(), p->lengths(), p->formats(), 0)
                          : PQsendQueryParams(c, command.sql, p ? p->count() : 0, p ? p->types() : nullptr,
                                              p ? p->values() : nullptr, p ? p->lengths() : nullptr,
                                              p ? p->formats() : nullptr, 0);
        if (!queued) {
            sendError = PQerrorMessage(c);
            if (starts)
                owners.back() = NotSent; // its command never ran
            break;
        }
        owners.push_back(i);
        prepares.push_back(nullptr);
    }
    // What was sent runs up to the sync, also after a refused command; its
    // caller undoes it. Every result is read before leaving the pipeline.
    if (PQpipelineSync(c)) {
        std::size_t answer = 0;
        while (PQstatus(c) != CONNECTION_BAD) {
            PGresult* raw = PQgetResult(c);
            if (!raw) {
                // Each answer's results end with a null; the sync comes after the last.
                if (++answer > owners.size())
                    break;
                continue;
            }
            Result r(raw);
            const ExecStatusType s = PQresultStatus(raw);
            if (s == PGRES_PIPELINE_SYNC)
                break;
            if (answer < prepares.size() && prepares[answer] && s == PGRES_COMMAND_OK)
                prepares[answer]->prepared = true;
            // A command skipped after a failure never ran: it stays null. A
            // statement that could not be prepared fails its first command.
            if (answer < owners.size() && owners[answer] != NotSent && s != PGRES_PIPELINE_ABORTED) {
                Result& kept = results[owners[answer]];
                if (!(kept && failed(kept.get())))
                    kept = std::move(r);
            }
        }
    } else if (sendError.empty()) {
        sendError = PQerrorMessage(c);
    }
    PQexitPipelineMode(c);
    if (!sendError.empty())
        sendError = sendError.substr(0, sendError.find_last_not_of('\n') + 1);
    return results;
}

void Database::executeBatch(const std::vector<Statement>& statements, const BatchCheck& check) {
    requireConnection();
    if (statements.empty())
        return;
    beginPending();
    // A statement prepared earlier that the server no longer takes as it was
    // (its table changed, or the connection's other user dropped it) fails
    // the batch, which leaves nothing: it runs again with the texts.
    if (runBatch(statements, check, true))
        runBatch(statements, check, false);
}

bool Database::runBatch(const std::vector<Statement>& statements, const BatchCheck& check, bool byName) {
    PGconn* c = conn_;
    // Outside a transaction the batch opens its own, to commit it only once
    // every result has passed the check.
    const bool own = PQtransactionStatus(c) == PQTRANS_IDLE;
    // A statement run before goes by the name it was prepared under, as one
    // run alone does: the same save again is not parsed and planned again.
    // A batch of as many statements as the connection keeps could drop a
    // name it uses: it goes with its texts.
    std::vector<Prepared> named(statements.size());
    if (byName && statements.size() < MaxPrepared)
        for (std::size_t i = 0; i < statements.size(); ++i)
            named[i] = preparedFor(statements[i].sql, statements[i].params);
    std::vector<Command> commands;
    commands.reserve(statements.size() + 1);
    commands.push_back({own ? "BEGIN" : BatchSavepointSql});
    for (std::size_t i = 0; i < statements.size(); ++i)
        commands.push_back(
            {statements[i].sql.c_str(), &statements[i].params, named[i].name ? &named[i] : nullptr});
    std::string sendError;
    std::vector<Result> results = flight(commands, sendError);
    for (std::size_t i = 0; i < statements.size(); ++i)
        settle(statements[i].sql, statements[i].params, named[i]);
    if (PQstatus(c) == CONNECTION_BAD) {
        // The server undoes an unfinished transaction of a lost session itself.
        const auto lost = std::find_if(results.begin(), results.end(),
                                       [](const Result& r) { return !r || failed(r.get()); });
        const auto at = static_cast<std::size_t>(lost - results.begin());
        raise(lost == results.end() ? nullptr : lost->get(),
              at > 0 && at <= statements.size() ? statements[at - 1].sql : commands.front().sql);
    }
    std::exception_ptr failure;
    bool stale = false;
    for (std::size_t i = 0; i < commands.size() && !failure; ++i) {
        pg_result* r = results[i].get();
        const std::string sql = i == 0 ? commands.front().sql : statements[i - 1].sql;
        if (r && failed(r)) {
            Error e = errorOf(r, sql);
            stale = i > 0 && named[i - 1].name && !named[i - 1].prepare && preparedStale(e);
            failure = std::make_exception_ptr(std::move(e));
        } else if (!r)
            failure = std::make_exception_ptr(
                Error(sendError.empty() ? "The statement was not run" : sendError, {}, {}, sql));
        else if (i > 0) {
            try {
                check(i - 1, r);
            } catch (...) {
                failure = std::current_exception();
            }
        }
    }
    // The savepoint of a batch that succeeds stays until the caller's
    // transaction ends: releasing it would cost a round trip of its own, and
    // whether every result passes is only known once they are back.
    if (!failure) {
        if (own)
            commit();
        return false;
    }
    // Nothing of the batch stays; a transaction of the caller goes on.
    if (results[0] && !failed(results[0].get()))
        PQclear(PQexec(c, own ? "ROLLBACK" : BatchUndoSql));
    if (stale) {
        for (std::size_t i = 0; i < statements.size(); ++i)
            if (named[i].name)
                forget(statements[i].sql, statements[i].params);
        return true;
    }
    std::rethrow_exception(failure);
}

bool Database::connectionLost() const {
    return conn_ && PQstatus(conn_) == CONNECTION_BAD;
}

Error Database::errorOf(const pg_result* r, const std::string& sql) const {
    std::string message = field(r, PG_DIAG_MESSAGE_PRIMARY);
    if (message.empty()) {
        message = conn_ ? PQerrorMessage(conn_) : "not connected";
        message = message.substr(0, message.find_last_not_of('\n') + 1);
    }
    const std::string state = field(r, PG_DIAG_SQLSTATE);
    // A lost session is no error of the statement: it is raised at once.
    if ((conn_ && PQstatus(conn_) == CONNECTION_BAD) || endsSession(state))
        throw ConnectionLost(message, sql);
    Error error(message, state, field(r, PG_DIAG_MESSAGE_DETAIL), sql);
    error.setNames(
        {field(r, PG_DIAG_COLUMN_NAME), field(r, PG_DIAG_CONSTRAINT_NAME), field(r, PG_DIAG_TABLE_NAME)});
    return error;
}

void Database::raise(const pg_result* r, const std::string& sql) const {
    throw errorOf(r, sql);
}

} // namespace db
