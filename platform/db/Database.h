#pragma once

#include "Params.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct pg_conn;
struct pg_result;

namespace db {

class Error;
class Query;

struct ResultDeleter {
    void operator()(pg_result* r) const;
};
using Result = std::unique_ptr<pg_result, ResultDeleter>;

// libpq connection keywords with their values, kept as pairs so that no value
// is ever read as part of a connection string.
using ConnectOptions = std::vector<std::pair<std::string, std::string>>;

// Where an open connection is: its host (or socket directory), port, database
// and SSL mode; never its user or password.
ConnectOptions serverOf(pg_conn* conn);

// A list of "NAME=value" lines, as connection parameters are kept.
class NameValueList {
public:
    const QStringList& lines() const { return lines_; }
    void setLines(const QStringList& lines) { lines_ = lines; }
    void setText(const QString& text);
    QString text() const { return lines_.join(QLatin1Char('\n')); }
    void clear() { lines_.clear(); }
    bool isEmpty() const { return lines_.isEmpty(); }
    // The value after the first "=" of the first line whose name matches
    // (ignoring case); empty when there is none.
    QString value(QStringView name) const;
    bool contains(QStringView name) const;
    void setValue(const QString& name, const QString& value);

private:
    QStringList lines_;
};

// The named connection every query runs on. It either opens a connection of
// its own from its parameters ("SERVER NAME", "USER NAME", "PASSWORD") or
// attaches a handle somebody else opened and owns.
//
// Inside a transaction every statement runs under its own savepoint, sent in
// the same round trip, so a failed statement undoes only itself and the
// transaction stays usable.
//
// A statement that runs a second time (the same text and parameter types) is
// prepared on the connection under a name of its own and from then on run by
// that name: the server parses it once and, where its plan does not depend
// on the values, plans it once (PostgreSQL's plan cache: custom plans for
// the first runs, then the generic plan where it costs no more). The server
// itself re-plans it when a table, view or function it uses changes; a
// statement gone from the connection (DEALLOCATE or DISCARD by whoever
// shares it) or whose columns changed is prepared anew and run again once.
class Database {
public:
    // A statement of a batch, with its parameters as the server takes them.
    struct Statement {
        std::string sql;
        BoundParams params;
    };
    // Looks at a statement's result in a batch; throws to fail the batch there.
    using BatchCheck = std::function<void(std::size_t index, pg_result* result)>;

    explicit Database(QString name = QStringLiteral("Data_Base"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& name() const { return name_; }
    // The database a query names, matched ignoring case; null when none.
    static Database* find(QStringView name);

    NameValueList& params() { return params_; }
    const NameValueList& params() const { return params_; }

    // Runs after a connection of our own has opened (not after attach).
    std::function<void(Database&)> afterConnect;

    void open();
    // Opens a connection of our own to the server the options name, with the
    // "USER NAME" and "PASSWORD" of the parameters.
    void open(const ConnectOptions& server);
    void attach(pg_conn* handle);
    // Forgets an attached handle without closing it.
    void detach();
    // Closes the queries on this database, then the connection (an attached
    // handle is only forgotten).
    void close();
    bool isConnected() const { return conn_ != nullptr; }
    // The session ended under us (the server or the network dropped it):
    // nothing more can run on it.
    bool connectionLost() const;
    bool ownsConnection() const { return owned_; }
    pg_conn* handle() const { return conn_; }

    // When a transaction begins: at once, or with the first statement that
    // writes (readings before it run on their own, as they would in a
    // transaction before its first write), so that checks and questions
    // ahead of a save's writes keep no transaction open while the user
    // answers.
    enum class Begin { Now, AtFirstWrite };
    void startTransaction(Begin when = Begin::Now);
    void commit();
    // On a lost session there is nothing left to undo: the server rolled the
    // transaction back when the session ended.
    void rollback();
    // Also true when the session ended under us: whatever it held is gone,
    // and a commit must say so rather than pass for a save.
    bool inTransaction() const;
    // A transaction is open on the server, holding what it wrote and
    // locked: one begun at its first write is not until it writes, nor is
    // one of a session that ended.
    bool transactionOpen() const;
    // A transaction begun at its first write that has not written yet.
    bool waitingForFirstWrite() const { return pendingBegin_; }
    // Undoes what such a transaction wrote since it began and has it wait
    // for its first write again: a unit that joined it before anything was
    // written undoes only its own work so.
    void rollbackToFirstWrite();
    // Work that belongs to a transaction begun at its first write without
    // beginning it (a lookup keeping what it read, say): it runs right after
    // the transaction's BEGIN, or at its commit when nothing else wrote, and
    // is dropped with a transaction that ends without writing. Anywhere else
    // it runs at once.
    void withFirstWrite(std::function<void()> work);

    void closeDataSets();

    // How a statement's rows come back. Binary: in the server's binary form
    // once the statement is prepared and an earlier run showed every column
    // of a type read that way (pg::binaryWire), as text until then; the
    // reader asks each column's format (PQfformat). The server then need
    // not print the values, nor the reader parse them.
    enum class Rows { Text, Binary };
    // What a statement does: a reading (that takes no row lock) runs before
    // a transaction begun at its first write.
    enum class Intent { Write, Read };
    // Runs one statement with its parameters; throws Error with the server's
    // message when it fails.
    Result execute(const QString& statement, const Params& params = {}, Rows rows = Rows::Text,
                   Intent intent = Intent::Write);
    // Runs a statement of our own without parameters or savepoint.
    void command(const char* statement);
    // Runs the statements in order, all sent in one round trip, and shows each
    // result to the check. Inside a transaction they run under one savepoint;
    // outside one, in a transaction of their own, committed after the check
    // (a second round trip). When a statement fails or the check refuses it,
    // everything the batch did is undone (the caller's transaction stays
    // usable) and that statement's error is raised.
    void executeBatch(const std::vector<Statement>& statements, const BatchCheck& check);

private:
    friend class Query;
    void registerQuery(Query* q);
    void unregisterQuery(Query* q);
    pg_conn* requireConnection() const;
    // Sends the BEGIN a transaction begun at its first write still owes.
    void beginPending();
    // Under which name a statement runs: none (sent with its text), or a
    // name of the connection's, to be prepared first when it is new.
    struct Kept;
    struct Prepared {
        const std::string* name = nullptr;
        bool prepare = false;
        bool prepared = false; // the server took the prepare
        Kept* kept = nullptr;
        int resultFormat = 0; // 1: rows in binary
    };
    Prepared preparedFor(const std::string& sql, const BoundParams& bound);
    // After a flight that prepared: kept when the server took it.
    void settle(const std::string& sql, const BoundParams& bound, const Prepared& p);
    void forget(const std::string& sql, const BoundParams& bound);
    void forgetPrepared();
    Result executeGuarded(const std::string& sql, const BoundParams& bound, Prepared& prepared);
    // One try of a batch, its statements run by name where they were
    // prepared (byName); true when one of those was stale and nothing ran.
    bool runBatch(const std::vector<Statement>& statements, const BatchCheck& check, bool byName);
    // byName: it ran as a statement prepared earlier.
    Result executeOnce(const std::string& sql, const BoundParams& bound, bool guarded, Rows rows,
                       bool& byName);
    // A command of a flight: its text and parameters (none when null), and
    // the prepared statement it runs as, if any.
    struct Command {
        const char* sql;
        const BoundParams* params = nullptr;
        Prepared* prepared = nullptr;
    };
    // Sends the commands in one pipeline and reads back everything up to its
    // sync: per command its failure or its last result, null when it never
    // ran. A command libpq refused to send ends the flight there: its
    // result is null and sendError says why.
    std::vector<Result> flight(const std::vector<Command>& commands, std::string& sendError);
    // The error of a failed result; a lost session throws ConnectionLost instead.
    Error errorOf(const pg_result* r, const std::string& sql) const;
    [[noreturn]] void raise(const pg_result* r, const std::string& sql) const;

    QString name_;
    NameValueList params_;
    pg_conn* conn_ = nullptr;
    bool owned_ = false;
    bool pendingBegin_ = false;
    // The work waiting for the BEGIN, and the work that ran after it (to wait
    // again when the transaction goes back to its first write).
    std::vector<std::function<void()>> firstWriteWork_;
    std::vector<std::function<void()>> ranAtBegin_;
    std::vector<Query*> queries_;
    // The connection's prepared statements by text and parameter types, with
    // when each last ran; the statements seen once, not yet prepared.
    struct Kept {
        std::string name;
        std::uint64_t used = 0;
        bool binary = false; // every column of its rows is read in binary
    };
    std::unordered_map<std::string, Kept> kept_;
    std::unordered_set<std::string> seenOnce_;
    std::uint64_t runs_ = 0;
};

} // namespace db
