#include "DbTestSupport.h"

#include "platform/db/Error.h"
#include "platform/db/Transaction.h"

#include <libpq-fe.h>

#include <functional>
#include <stdexcept>

namespace {

using db::Database;
using db::Error;
using db::Query;

class DatabaseTest : public dbtest::ServerTest {
protected:
    void SetUp() override { sql("create table item (id int primary key, name text not null)"); }

    void insert(int id, const char* name) {
        auto q = query(QStringLiteral("insert into item (id, name) values (:id, :name)"));
        q->param(u"id").setInteger(id);
        q->param(u"name").setText(QString::fromUtf8(name));
        q->exec();
    }
    std::string names() { return sql("select coalesce(string_agg(name, ',' order by id), '') from item"); }
};

TEST_F(DatabaseTest, FailedStatementInTransactionUndoesOnlyItself) {
    db.startTransaction();
    insert(1, "a");
    // The second row of this statement breaks the key after its first row went in.
    auto twoRows = query(QStringLiteral("insert into item values (3, 'c'), (1, 'duplicate')"));
    try {
        twoRows->exec();
        FAIL() << "the duplicate key was accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.sqlState(), "23505");
    }
    EXPECT_TRUE(db.inTransaction());
    EXPECT_EQ(PQtransactionStatus(raw.get()), PQTRANS_INTRANS);
    insert(2, "b");
    db.commit();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(names(), "a,b");
}

TEST_F(DatabaseTest, FailureOutsideTransactionIsJustAnException) {
    insert(1, "a");
    EXPECT_THROW(insert(1, "again"), Error);
    EXPECT_FALSE(db.inTransaction());
    insert(2, "b");
    EXPECT_EQ(names(), "a,b");
}

TEST_F(DatabaseTest, RollbackUndoesTheTransaction) {
    insert(1, "a");
    db.startTransaction();
    insert(2, "b");
    EXPECT_THROW(db.startTransaction(), Error);
    db.rollback();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(names(), "a");
}

TEST_F(DatabaseTest, CommitOfABrokenTransactionReportsFailure) {
    db.startTransaction();
    insert(1, "a");
    // A statement of our own runs without a savepoint: its failure breaks the transaction.
    EXPECT_THROW(db.command("select 1 / 0"), Error);
    EXPECT_EQ(PQtransactionStatus(raw.get()), PQTRANS_INERROR);
    EXPECT_TRUE(db.inTransaction());
    EXPECT_THROW(insert(2, "b"), Error); // the server refuses everything until the end
    EXPECT_THROW(db.commit(), Error);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(names(), "");
}

TEST_F(DatabaseTest, CommitAfterARawFailureReportsFailure) {
    db.startTransaction();
    insert(1, "a");
    PQclear(PQexec(raw.get(), "select * from missing_table"));
    EXPECT_THROW(db.commit(), Error);
    EXPECT_EQ(names(), "");
}

// A statement block may end the session's transaction itself.
TEST_F(DatabaseTest, QueryCanEndTheTransaction) {
    for (const char* ending : {"commit", "rollback"}) {
        sql("delete from item");
        db.startTransaction();
        insert(1, "a");
        EXPECT_NO_THROW(query(QString::fromLatin1(ending))->exec()) << ending;
        EXPECT_FALSE(db.inTransaction()) << ending;
        EXPECT_EQ(names(), std::string(ending) == "commit" ? "a" : "") << ending;
    }
}

struct ErrorCase {
    const char* name;
    bool inTransaction;
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

class DatabaseErrorTest : public DatabaseTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(DatabaseErrorTest, ErrorCarriesServerMessageStateAndStatement) {
    if (GetParam().inTransaction)
        db.startTransaction();
    auto q = query(QStringLiteral("select *\nfrom missing_table where id = :id"));
    q->param(u"id").setInteger(1);
    try {
        q->open();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "relation \"missing_table\" does not exist");
        EXPECT_EQ(e.sqlState(), "42P01");
        EXPECT_EQ(e.statement(), "select *\nfrom missing_table where id = $1");
    }
    EXPECT_FALSE(q->isOpen());
    EXPECT_EQ(db.inTransaction(), GetParam().inTransaction);

    q->sql().setText(QStringLiteral("insert into item values (1, null)"));
    try {
        q->exec();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.sqlState(), "23502");
        EXPECT_THAT(e.what(), ::testing::HasSubstr("\"name\""));
        EXPECT_THAT(e.detail(), ::testing::HasSubstr("Failing row contains"));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DatabaseErrorTest,
                         ::testing::Values(ErrorCase{"Autocommit", false}, ErrorCase{"InTransaction", true}),
                         dbtest::CaseName());

TEST_F(DatabaseTest, AttachedHandleSharesTheSession) {
    sql("create temp table scratch as select 7 as v");
    auto q = open(QStringLiteral("select v from scratch"));
    EXPECT_EQ(q->field(u"v").asInteger(), 7);
    EXPECT_TRUE(db.isConnected());
    EXPECT_FALSE(db.ownsConnection());
}

TEST_F(DatabaseTest, DetachLeavesTheHandleOpen) {
    bool ran = false;
    db.afterConnect = [&](Database&) { ran = true; };
    db.detach();
    EXPECT_FALSE(db.isConnected());
    EXPECT_THROW(query(QStringLiteral("select 1"))->open(), Error);
    EXPECT_EQ(PQstatus(raw.get()), CONNECTION_OK);
    EXPECT_EQ(sql("select 1"), "1");
    db.attach(raw.get());
    EXPECT_EQ(open(QStringLiteral("select 2 as n"))->field(u"n").asInteger(), 2);
    EXPECT_FALSE(ran); // attaching is not connecting
}

class OwnConnectionTest : public ::testing::Test {
protected:
    fixtures::TestDatabase server;
    Database db{QStringLiteral("Own_Base")};

    void setLogin(const fixtures::User& user) {
        db.params().setText(QStringLiteral("SERVER NAME=%1\nUSER NAME=%2\nPASSWORD=%3")
                                .arg(QString::fromStdString(server.serverName()),
                                     QString::fromStdString(user.name),
                                     QString::fromStdString(user.password)));
    }
};

TEST_F(OwnConnectionTest, OpensFromItsParametersAndRunsAfterConnect) {
    setLogin(fixtures::buyer());
    int runs = 0;
    db.afterConnect = [&](Database& d) {
        ++runs;
        d.command("set datestyle to 'ISO, DMY'");
    };
    db.open();
    EXPECT_TRUE(db.ownsConnection());
    EXPECT_EQ(runs, 1);
    Query q(db);
    q.sql().setText(QStringLiteral("select current_user as who, current_database() as db, "
                                   "current_setting('DateStyle') as style"));
    q.open();
    EXPECT_EQ(q.field(u"who").asText().toStdString(), fixtures::buyer().name);
    EXPECT_EQ(q.field(u"db").asText().toStdString(), server.name());
    EXPECT_EQ(q.field(u"style").asText(), QStringLiteral("ISO, DMY"));
    db.open(); // already open: nothing happens
    EXPECT_EQ(runs, 1);
    db.close();
    EXPECT_FALSE(db.isConnected());
    EXPECT_FALSE(q.isOpen());
}

TEST_F(OwnConnectionTest, WrongPasswordGivesTheServersMessage) {
    setLogin({fixtures::buyer().name, "wrong-password"});
    bool ran = false;
    db.afterConnect = [&](Database&) { ran = true; };
    try {
        db.open();
        FAIL() << "connected with a wrong password";
    } catch (const Error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("password authentication failed for user \"" +
                                                   fixtures::buyer().name + "\""));
    }
    EXPECT_FALSE(db.isConnected());
    EXPECT_FALSE(ran);
}

TEST_F(OwnConnectionTest, FailingAfterConnectClosesAgain) {
    setLogin(fixtures::buyer());
    db.afterConnect = [](Database& d) { d.command("select no_such_function()"); };
    EXPECT_THROW(db.open(), Error);
    EXPECT_FALSE(db.isConnected());
}

TEST_F(OwnConnectionTest, OpensOnTheServerOfAnotherConnectionWithAPasswordOfAnyCharacters) {
    // Characters that mean something inside a connection string.
    const std::string role = "own_" + server.name();
    const std::string password = "a b' c=d \\e";
    server.sql("CREATE ROLE " + role + " LOGIN PASSWORD 'a b'' c=d \\e'");
    struct Drop {
        const fixtures::TestDatabase& db;
        std::string role;
        ~Drop() { db.sql("DROP ROLE IF EXISTS " + role); }
    } drop{server, role};
    fixtures::Connection other = server.connect(fixtures::buyer());
    const db::ConnectOptions where = db::serverOf(other.get());
    for (const auto& [key, value] : where)
        EXPECT_TRUE(key != "user" && key != "password") << key;
    db.params().setText(QStringLiteral("SERVER NAME=dbname=postgres"));
    db.params().setValue(QStringLiteral("USER NAME"), QString::fromStdString(role));
    db.params().setValue(QStringLiteral("PASSWORD"), QString::fromStdString(password));
    db.open(where);
    Query q(db);
    q.sql().setText(QStringLiteral("select current_user as who, current_database() as db"));
    q.open();
    EXPECT_EQ(q.field(u"who").asText().toStdString(), role);
    EXPECT_EQ(q.field(u"db").asText().toStdString(), server.name()) << "not the SERVER NAME parameter's";
    db.close();
    EXPECT_THROW(db::serverOf(nullptr), Error);
}

TEST_F(DatabaseTest, CloseClosesItsQueries) {
    Query byName; // finds "Data_Base" by name when it runs
    byName.sql().setText(QStringLiteral("select 1 as n"));
    byName.open();
    auto direct = open(QStringLiteral("select 2 as n"));
    ASSERT_TRUE(byName.isOpen());
    db.close();
    EXPECT_FALSE(byName.isOpen());
    EXPECT_FALSE(direct->isOpen());
    EXPECT_EQ(PQstatus(raw.get()), CONNECTION_OK); // attached: forgotten, not closed
}

// A statement run again goes by a name prepared on the connection; it keeps
// working when its table changes, when whoever shares the connection drops
// the prepared statements, and inside a transaction.
TEST_F(DatabaseTest, StatementRunAgainIsPreparedOnceAndSurvivesWhatChangesUnderIt) {
    insert(1, "a");
    const auto prepared = [&] {
        return sql("select count(*) from pg_prepared_statements where statement like '%from item where id%'");
    };
    const auto read = [&](std::int64_t id) {
        auto q = query(QStringLiteral("select * from item where id = :id"));
        q->param(u"id").setInteger(id);
        q->open();
        return q;
    };
    EXPECT_EQ(read(1)->field(u"name").asText(), "a");
    EXPECT_EQ(prepared(), "0") << "a statement seen once is not kept";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read(1)->field(u"name").asText(), "a");
    EXPECT_EQ(prepared(), "1");

    // Its "*" has a column more: prepared again with it.
    sql("alter table item add column extra int default 7");
    auto wider = read(1);
    EXPECT_EQ(wider->fieldCount(), 3);
    EXPECT_EQ(wider->field(u"extra").asInteger(), 7);

    // Dropped by the connection's other user.
    sql("deallocate all");
    EXPECT_EQ(read(1)->field(u"name").asText(), "a");
    EXPECT_EQ(read(1)->field(u"name").asText(), "a");

    // In a transaction, also after its table changed and after a rollback.
    db.startTransaction();
    insert(2, "b");
    EXPECT_EQ(read(2)->field(u"name").asText(), "b");
    sql("alter table item drop column extra");
    EXPECT_EQ(read(2)->fieldCount(), 2);
    db.rollback();
    EXPECT_TRUE(read(2)->eof());
    EXPECT_EQ(read(1)->field(u"name").asText(), "a");
    EXPECT_EQ(names(), "a");
}

// Rows come in binary when asked for, once the statement is prepared and
// only while every column is of a type read that way.
TEST_F(DatabaseTest, RowsComeInBinaryOnlyFromAPreparedStatementOfTypesReadSo) {
    insert(1, "a");
    const auto formats = [&](const char* statement, Database::Rows rows, int runs) {
        std::string seen;
        for (int i = 0; i < runs; ++i) {
            const db::Result r = db.execute(QString::fromLatin1(statement), {}, rows);
            seen += std::to_string(PQfformat(r.get(), 0));
        }
        return seen;
    };
    const char* const plain = "select id, name from item";
    EXPECT_EQ(formats(plain, Database::Rows::Binary, 4), "0011");
    EXPECT_EQ(formats(plain, Database::Rows::Text, 1), "0") << "a reader of text gets text";
    EXPECT_EQ(formats("select id, now() as zoned from item", Database::Rows::Binary, 4), "0000");
    EXPECT_EQ(formats("select id, interval '1 day' as span from item", Database::Rows::Binary, 4), "0000");

    // Its "*" gains a column of a type read only as text: prepared again, in text.
    const char* const all = "select * from item";
    EXPECT_EQ(formats(all, Database::Rows::Binary, 3), "001");
    sql("alter table item add column seen timestamptz default now()");
    EXPECT_EQ(formats(all, Database::Rows::Binary, 4), "0000");
    auto q = query(QString::fromLatin1(all));
    q->open();
    EXPECT_EQ(q->field(u"name").asText(), "a");
    EXPECT_TRUE(q->field(u"seen").asDateTime().isValid());
}

// A new connection starts with nothing prepared: the statement is sent with
// its text again, then prepared on the new one.
TEST_F(DatabaseTest, PreparedStatementsBelongToTheirConnection) {
    insert(1, "a");
    auto q = query(QStringLiteral("select name from item where id = :id"));
    q->param(u"id").setInteger(1);
    for (int i = 0; i < 3; ++i)
        q->open();
    fixtures::Connection other = server.connect();
    db.attach(other.get());
    for (int i = 0; i < 3; ++i) {
        q->open();
        EXPECT_EQ(q->field(u"name").asText(), "a");
    }
    EXPECT_EQ(fixtures::exec(other.get(), "select count(*) from pg_prepared_statements"), "1");
    db.detach();
}

TEST_F(DatabaseTest, FoundByNameIgnoringCase) {
    EXPECT_EQ(Database::find(u"data_base"), &db);
    EXPECT_EQ(Database::find(u"DATA_BASE"), &db);
    EXPECT_EQ(Database::find(u"other"), nullptr);
    {
        Database other(QStringLiteral("Other"));
        EXPECT_EQ(Database::find(u"OTHER"), &other);
        Query q;
        q.setDatabaseName(QStringLiteral("oThEr"));
        EXPECT_EQ(&q.database(), &other);
    }
    EXPECT_EQ(Database::find(u"other"), nullptr);
    Query orphan;
    orphan.setDatabaseName(QStringLiteral("nowhere"));
    EXPECT_THROW(orphan.database(), Error);
}

TEST(NameValueListTest, FindsValuesByNameIgnoringCase) {
    db::NameValueList list;
    list.setText(QStringLiteral("SERVER NAME=host=/tmp port=5432\r\nUSER NAME=ana\n\nPASSWORD=a=b"));
    EXPECT_EQ(list.value(u"server name"), QStringLiteral("host=/tmp port=5432"));
    EXPECT_EQ(list.value(u"User Name"), QStringLiteral("ana"));
    EXPECT_EQ(list.value(u"PASSWORD"), QStringLiteral("a=b"));
    EXPECT_TRUE(list.value(u"DEFAULT COMPANY").isEmpty());
    list.setValue(QStringLiteral("user name"), QStringLiteral("bia"));
    list.setValue(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("2"));
    EXPECT_EQ(list.lines(),
              QStringList({QStringLiteral("SERVER NAME=host=/tmp port=5432"), QStringLiteral("user name=bia"),
                           QStringLiteral("PASSWORD=a=b"), QStringLiteral("DEFAULT COMPANY=2")}));
}

} // namespace

namespace {

// The server ends the session (an administrator, a restart, a dropped
// network): every later call says so with one clear error, whatever it was.
class SessaoEncerradaTest : public DatabaseTest, public ::testing::WithParamInterface<bool> {
protected:
    void encerra() {
        const auto admin = server.connect();
        fixtures::exec(admin.get(),
                       "select pg_terminate_backend(" + std::to_string(PQbackendPID(raw.get())) + ", 30000)");
    }
    static void perdida(const std::function<void()>& call, const char* what) {
        try {
            call();
            ADD_FAILURE() << what << " succeeded";
        } catch (const db::ConnectionLost& e) {
            EXPECT_EQ(
                std::string(e.what()),
                "A conexão com o banco de dados foi perdida. Feche esta tela e entre novamente no sistema.")
                << what;
            EXPECT_EQ(e.sqlState(), "08006") << what;
        } catch (const std::exception& e) {
            ADD_FAILURE() << what << ": " << e.what();
        }
    }
};

TEST_P(SessaoEncerradaTest, EveryLaterCallRaisesTheSameClearError) {
    const bool emTransacao = GetParam();
    if (emTransacao) {
        db.startTransaction();
        insert(1, "a");
    }
    encerra();
    perdida([&] { insert(2, "b"); }, "a statement");
    perdida([&] { open(QStringLiteral("select 1")); }, "a query");
    // Whatever the session held is gone: a caller that commits when a
    // transaction is open is told so, and undoing has nothing left to do.
    EXPECT_TRUE(db.inTransaction());
    perdida([&] { db.commit(); }, "commit");
    EXPECT_NO_THROW(db.rollback()) << "the server rolled it back when the session ended";
    perdida([&] { db.startTransaction(); }, "a new transaction");
    perdida([&] { db.startTransaction(db::Database::Begin::AtFirstWrite); }, "a transaction begun later");
    const auto outra = server.connect();
    EXPECT_EQ(fixtures::exec(outra.get(), "select count(*) from item"), "0") << "nothing of it was stored";
}

INSTANTIATE_TEST_SUITE_P(Sessao, SessaoEncerradaTest, ::testing::Bool(), [](const auto& p) {
    return std::string(p.param ? "InsideATransaction" : "OutsideATransaction");
});

} // namespace

namespace {

// A unit of work owns a transaction when none is open and joins the caller's
// otherwise; it never undoes or commits the caller's work.
class TransactionTest : public DatabaseTest {
protected:
    void work(const char* name, bool fails) {
        db::Transaction t(db);
        insert(static_cast<int>(name[0]), name);
        if (fails)
            throw std::runtime_error("failed");
        t.commit();
    }
    void tryWork(const char* name, bool fails) {
        try {
            work(name, fails);
        } catch (const std::runtime_error&) {
        }
    }
};

TEST_F(TransactionTest, AloneItOwnsItsTransaction) {
    tryWork("a", false);
    EXPECT_FALSE(db.inTransaction());
    tryWork("b", true);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(names(), "a");
}

TEST_F(TransactionTest, InsideTheCallersTransactionItUndoesOnlyItsOwnWork) {
    db.startTransaction();
    insert(1, "caller");
    tryWork("b", true);
    ASSERT_TRUE(db.inTransaction()) << "the caller's transaction goes on";
    tryWork("c", false);
    ASSERT_TRUE(db.inTransaction()) << "joined work is committed by the caller";
    db.commit();
    EXPECT_EQ(names(), "caller,c");
}

TEST_F(TransactionTest, TheCallersRollbackTakesJoinedWorkWithIt) {
    db.startTransaction();
    tryWork("c", false);
    db.rollback();
    EXPECT_EQ(names(), "");
}

// The session ends after the unit's last statement; a reading on the way
// fails and the code that made it counts the failure as "no", as a check
// does. The commit must still say the work is lost, owned or joined.
struct SessaoPerdidaCase {
    const char* name;
    bool joined;
};

class UnidadeSessaoPerdidaTest : public TransactionTest,
                                 public ::testing::WithParamInterface<SessaoPerdidaCase> {};

TEST_P(UnidadeSessaoPerdidaTest, TheCommitRaisesConnectionLostAfterAFailedReadingWasCaught) {
    if (GetParam().joined)
        db.startTransaction();
    db::Transaction t(db);
    insert(1, "a");
    const auto admin = server.connect();
    fixtures::exec(admin.get(),
                   "select pg_terminate_backend(" + std::to_string(PQbackendPID(raw.get())) + ", 30000)");
    bool existe = true;
    try {
        existe = !open(QStringLiteral("select 1 from item where id = 1"))->isEmpty();
    } catch (const db::Error&) {
        existe = false;
    }
    EXPECT_FALSE(existe);
    EXPECT_THROW(t.commit(), db::ConnectionLost);
    EXPECT_EQ(fixtures::exec(admin.get(), "select count(*) from item"), "0") << "nothing was stored";
}

INSTANTIATE_TEST_SUITE_P(Unidades, UnidadeSessaoPerdidaTest,
                         ::testing::Values(SessaoPerdidaCase{"Owned", false},
                                           SessaoPerdidaCase{"Joined", true}),
                         dbtest::CaseName());

// A transaction begun at its first write: what runs before it (readings)
// keeps no transaction open, so nothing waits behind it while a user reads a
// message; the first write (or a reading that locks rows) begins it and the
// rest is one unit of work.
class TransacaoAdiadaTest : public TransactionTest {
protected:
    std::string estado() {
        const auto admin = server.connect();
        return fixtures::exec(admin.get(), "select state from pg_stat_activity where pid = " +
                                               std::to_string(PQbackendPID(raw.get())));
    }
};

TEST_F(TransacaoAdiadaTest, ReadingsRunBeforeItAndTheFirstWriteBeginsIt) {
    {
        db::Transaction t(db, db::Database::Begin::AtFirstWrite);
        EXPECT_TRUE(t.owns());
        EXPECT_TRUE(db.inTransaction()) << "for its callers a transaction is open";
        open(QStringLiteral("select count(*) from item"));
        EXPECT_EQ(estado(), "idle") << "no transaction is open on the server yet";
        db::Transaction inner(db);
        EXPECT_FALSE(inner.owns()) << "a unit inside joins it";
        insert(1, "a");
        inner.commit();
        EXPECT_EQ(estado(), "idle in transaction");
        insert(2, "b");
        // Ended without its commit: both writes go.
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(names(), "");
    {
        db::Transaction t(db, db::Database::Begin::AtFirstWrite);
        open(QStringLiteral("select 1"));
        t.commit(); // nothing wrote: nothing to commit
    }
    EXPECT_FALSE(db.inTransaction());
    {
        db::Transaction t(db, db::Database::Begin::AtFirstWrite);
        insert(3, "c");
        t.commit();
    }
    EXPECT_EQ(names(), "c");
}

TEST_F(TransacaoAdiadaTest, AReadingThatLocksRowsBeginsIt) {
    insert(1, "a");
    db.startTransaction(db::Database::Begin::AtFirstWrite);
    open(QStringLiteral("select id from item where id = 1 for update"));
    EXPECT_EQ(estado(), "idle in transaction") << "the lock lasts until the commit";
    db.rollback();
    EXPECT_EQ(estado(), "idle");
}

// A unit that joins a transaction begun at its first write before anything
// was written begins nothing; ended without its commit, it undoes what it
// wrote and leaves the caller's transaction waiting for its first write.
TEST_F(TransacaoAdiadaTest, AUnitJoinedBeforeTheFirstWriteBeginsNothingAndUndoesOnlyItsOwnWork) {
    db::Transaction t(db, db::Database::Begin::AtFirstWrite);
    {
        db::Transaction inner(db);
        EXPECT_FALSE(inner.owns());
        EXPECT_EQ(estado(), "idle") << "joining sends nothing";
        insert(1, "a");
        EXPECT_EQ(estado(), "idle in transaction");
    }
    EXPECT_EQ(estado(), "idle") << "its write went, and nothing else is held";
    EXPECT_TRUE(db.inTransaction()) << "the caller's transaction goes on";
    {
        db::Transaction inner(db);
        open(QStringLiteral("select 1"));
        inner.commit();
    }
    EXPECT_EQ(estado(), "idle");
    insert(2, "b");
    t.commit();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(names(), "b");
}

// Work kept for the first write: it begins nothing, runs first in the
// transaction the first write begins, is stored by a commit that nothing
// else wrote before, goes with a transaction that ends without writing, and
// waits again when its unit's joined work is undone.
TEST_F(TransacaoAdiadaTest, WorkKeptForTheFirstWriteRunsInItsTransactionOrGoesWithIt) {
    std::vector<std::string> ordem;
    const auto guarda = [&](int id, const char* nome) {
        return [this, &ordem, id, nome] {
            ordem.push_back(nome);
            insert(id, nome);
        };
    };
    // Outside a transaction begun at its first write it runs at once.
    db.withFirstWrite(guarda(1, "a"));
    EXPECT_EQ(names(), "a");
    {
        db::Transaction t(db, db::Database::Begin::AtFirstWrite);
        db.withFirstWrite(guarda(2, "b"));
        EXPECT_EQ(estado(), "idle");
        // Ended without a write: the kept work goes with it.
    }
    EXPECT_EQ(names(), "a");
    {
        db::Transaction t(db, db::Database::Begin::AtFirstWrite);
        db.withFirstWrite(guarda(3, "c"));
        insert(4, "d");
        EXPECT_EQ(estado(), "idle in transaction") << "in the transaction the write began";
        t.commit();
    }
    EXPECT_EQ(names(), "a,c,d");
    {
        db::Transaction t(db, db::Database::Begin::AtFirstWrite);
        db.withFirstWrite(guarda(5, "e"));
        t.commit();
    }
    EXPECT_EQ(names(), "a,c,d,e") << "a commit with nothing else written stores it";
    {
        db::Transaction t(db, db::Database::Begin::AtFirstWrite);
        db.withFirstWrite(guarda(6, "f"));
        try {
            db::Transaction inner(db);
            insert(7, "g");
            throw std::runtime_error("failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(estado(), "idle") << "undone with the joined unit, it waits again";
        insert(8, "h");
        t.commit();
    }
    EXPECT_EQ(names(), "a,c,d,e,f,h");
    EXPECT_EQ(ordem, (std::vector<std::string>{"a", "c", "e", "f", "f"}))
        << "each ran once in every transaction that kept it";
}

} // namespace
