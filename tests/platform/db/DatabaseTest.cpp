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
    EXPECT_FALSE(db.inTransaction());
    perdida([&] { db.commit(); }, "commit");
    perdida([&] { db.rollback(); }, "rollback");
    perdida([&] { db.startTransaction(); }, "a new transaction");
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

} // namespace
