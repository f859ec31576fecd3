#include "DbTestSupport.h"

#include "platform/db/Error.h"
#include "platform/db/RoundTrips.h"
#include "platform/db/UpdateParts.h"

#include <libpq-fe.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

using db::Query;
using dbtest::dec;
using Status = db::Query::UpdateStatus;

const char* const LostRow =
    "Falha na gravação: o registro não foi encontrado ou foi alterado por outro usuário.";

void renameRow(Query& q, int row, const char* name) {
    q.moveTo(row);
    q.edit();
    q.field(u"name").setText(QString::fromUtf8(name));
    q.post();
}

// The item list, with a table of the caller's own work besides.
class ApplyUpdatesTest : public dbtest::ItemListTest {
protected:
    ApplyUpdatesTest() { sql("CREATE TABLE note (text varchar(20))"); }

    // Three changes in a row: the first row, the middle row, a new row.
    static void threeChanges(Query& q) {
        renameRow(q, 0, "boi gordo");
        renameRow(q, 1, "vaca magra");
        q.append();
        q.field(u"id").setInteger(4);
        q.field(u"name").setText("bezerro");
        q.post();
    }
};

struct MiddleFailure {
    std::string name;
    // Makes the middle change fail: through the query or from another session.
    std::function<void(Query&, PGconn* other)> breakIt;
    std::string message; // empty: the server's own
    // Puts it right, as the user would after reading the message.
    std::function<void(Query&)> fixIt;
    std::string saved; // the table after the corrected save
};

class MiddleFailureTest : public ApplyUpdatesTest, public ::testing::WithParamInterface<MiddleFailure> {};

TEST_P(MiddleFailureTest, UndoesTheWholeApplyKeepsTheTransactionAndEveryChange) {
    const MiddleFailure& c = GetParam();
    auto other = server.connect();
    auto q = items();
    threeChanges(*q);
    c.breakIt(*q, other.get());

    db.startTransaction();
    sql("INSERT INTO note VALUES ('before')"); // the caller's own work in the transaction
    try {
        q->applyUpdates();
        FAIL() << "the middle change must fail";
    } catch (const db::Error& e) {
        if (!c.message.empty()) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_NE(e.statement().find("UPDATE item"), std::string::npos) << e.statement();
    }
    // The transaction goes on with the caller's work and nothing of the apply.
    EXPECT_EQ(PQtransactionStatus(raw.get()), PQTRANS_INTRANS);
    EXPECT_EQ(sql("SELECT string_agg(text, ',') FROM note"), "before");
    EXPECT_EQ(table().find("boi gordo"), std::string::npos) << table();
    EXPECT_EQ(table().find("bezerro"), std::string::npos) << table();
    sql("INSERT INTO note VALUES ('after')");
    db.commit();
    EXPECT_EQ(sql("SELECT string_agg(text, ',' ORDER BY text) FROM note"), "after,before");

    // Every change is still pending, for a second try.
    EXPECT_TRUE(q->updatesPending());
    q->moveTo(0);
    EXPECT_EQ(q->updateStatus(), Status::Modified);
    q->moveTo(1);
    EXPECT_EQ(q->updateStatus(), Status::Modified);
    q->last();
    EXPECT_EQ(q->updateStatus(), Status::Inserted);

    c.fixIt(*q);
    db.startTransaction();
    q->applyUpdates();
    db.commit();
    q->commitUpdates();
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(table(), c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    ApplyUpdates, MiddleFailureTest,
    ::testing::Values(MiddleFailure{"UniqueViolation",
                                    [](Query& q, PGconn*) {
                                        q.moveTo(1);
                                        q.edit();
                                        q.field(u"id").setInteger(3); // the third row's key
                                        q.post();
                                    },
                                    {},
                                    [](Query& q) {
                                        q.moveTo(1);
                                        q.edit();
                                        q.field(u"id").setInteger(5);
                                        q.post();
                                    },
                                    "1:boi gordo:10.50,3:novilha:30.25,4:bezerro:,5:vaca magra:20.00"},
                      MiddleFailure{"ChangedByAnotherSession",
                                    [](Query&, PGconn* other) {
                                        fixtures::exec(other,
                                                       "UPDATE item SET id = 20, amount = 21 WHERE id = 2");
                                    },
                                    LostRow,
                                    [](Query& q) {
                                        // Read again, the row takes the other session's values; the user
                                        // renames it again.
                                        q.moveTo(1);
                                        q.refreshRow({20, QStringLiteral("vaca"), dec("21.00")});
                                        EXPECT_EQ(q.updateStatus(), Status::Unmodified);
                                        renameRow(q, 1, "vaca magra");
                                    },
                                    "1:boi gordo:10.50,3:novilha:30.25,4:bezerro:,20:vaca magra:21.00"}),
    dbtest::CaseName());

TEST_F(ApplyUpdatesTest, SendsAllChangesInOneRoundTripInsideATransaction) {
    sql("DELETE FROM item");
    sql("INSERT INTO item SELECT g, 'lote ' || g, g FROM generate_series(1, 100) g");
    auto q = items();
    for (q->first(); !q->eof(); q->next()) {
        q->edit();
        q->field(u"amount").setDecimal(q->field(u"amount").asDecimal() + dec("0.5"));
        q->post();
    }
    db.startTransaction();
    {
        db::RoundTripCounter trips(raw.get());
        q->applyUpdates();
        EXPECT_EQ(trips.count(), 1);
    }
    db.commit();
    q->commitUpdates();
    EXPECT_EQ(sql("SELECT count(*) FROM item WHERE amount = id + 0.5"), "100");

    // Outside a transaction the apply commits only after checking every row.
    renameRow(*q, 0, "boi gordo");
    renameRow(*q, 1, "vaca magra");
    {
        db::RoundTripCounter trips(raw.get());
        q->applyUpdates();
        EXPECT_EQ(trips.count(), 2);
    }
    q->commitUpdates();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(sql("SELECT string_agg(name, ',' ORDER BY id) FROM item WHERE id <= 2"),
              "boi gordo,vaca magra");
}

TEST_F(ApplyUpdatesTest, OutsideATransactionAFailureLeavesNothingAndNoTransaction) {
    auto q = items();
    threeChanges(*q);
    sql("DELETE FROM item WHERE id = 2"); // somebody else
    try {
        q->applyUpdates();
        FAIL() << "the lost row must be reported";
    } catch (const db::Error& e) {
        EXPECT_STREQ(e.what(), LostRow);
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(table(), "1:boi:10.50,3:novilha:30.25");
    EXPECT_TRUE(q->updatesPending());
}

TEST_F(ApplyUpdatesTest, ChangesAreWrittenInTheOrderTheyWereMade) {
    auto q = items();
    // The key moves away, then a new row takes it: only this order works.
    q->edit();
    q->field(u"id").setInteger(10);
    q->post();
    q->append();
    q->field(u"id").setInteger(1);
    q->field(u"name").setText("touro");
    q->post();
    q->moveTo(1);
    q->deleteRecord();
    db.startTransaction();
    q->applyUpdates();
    db.commit();
    EXPECT_EQ(table(), "1:touro:,3:novilha:30.25,10:boi:10.50");
}

TEST_F(ApplyUpdatesTest, AFlightLargerThanTheSocketBuffersDoesNotStall) {
    // Both directions carry more than the buffers hold: the client must read
    // the server's answers while it is still sending.
    auto q = items();
    const QString name = QStringLiteral("x").repeated(20);
    for (int id = 1000; id < 21000; ++id) {
        q->append();
        q->field(u"id").setInteger(id);
        q->field(u"name").setText(name);
        q->post();
    }
    db.startTransaction();
    q->applyUpdates();
    db.commit();
    EXPECT_EQ(sql("SELECT count(*) FROM item"), "20003");
}

// A save run again goes by the name its statement was prepared under, as a
// statement run alone does; it still saves, inside a transaction and in one
// of its own, when the connection's other user drops the prepared statements.
TEST_F(ApplyUpdatesTest, ASaveRunAgainGoesByNameAndStillSavesWhenTheNameIsDropped) {
    auto q = items();
    const auto prepared = [&] {
        return sql("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE 'UPDATE item%'");
    };
    const auto rename = [&](const char* name, bool inTransaction) {
        renameRow(*q, 0, name);
        if (inTransaction)
            save(*q);
        else
            q->applyUpdates();
        q->commitUpdates();
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(sql("SELECT name FROM item WHERE id = 1"), name);
    };
    rename("boi gordo", true);
    EXPECT_EQ(prepared(), "0") << "a save seen once is not kept";
    rename("boi magro", true);
    rename("boi velho", false);
    EXPECT_EQ(prepared(), "1");
    sql("DEALLOCATE ALL");
    rename("touro", true);
    rename("garrote", false);
    rename("novilho", false);
    EXPECT_EQ(prepared(), "1");
    sql("DEALLOCATE ALL");
    rename("bezerro", false);
    EXPECT_EQ(table(), "1:bezerro:10.50,2:vaca:20.00,3:novilha:30.25");
}

TEST_F(ApplyUpdatesTest, NothingPendingSendsNothing) {
    auto q = items();
    db::RoundTripCounter trips(raw.get());
    q->applyUpdates();
    EXPECT_EQ(trips.count(), 0);
}

} // namespace

namespace {

TEST_F(ApplyUpdatesTest, ALostConnectionKeepsEveryChangeAndSavesNothing) {
    auto q = items();
    threeChanges(*q);
    // Another session holds the middle row: the apply waits there until a
    // third one ends our session.
    auto holder = server.connect();
    fixtures::exec(holder.get(), "BEGIN");
    fixtures::exec(holder.get(), "SELECT id FROM item WHERE id = 2 FOR UPDATE");
    const int pid = PQbackendPID(raw.get());
    bool sawTheWait = false;
    std::thread killer([&] {
        auto admin = server.connect();
        const std::string waiting =
            "SELECT count(*) FROM pg_stat_activity WHERE pid = " + std::to_string(pid) +
            " AND wait_event_type = 'Lock'";
        // Bounded: should the apply never wait, the session still ends and
        // the test fails below instead of hanging.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!(sawTheWait = fixtures::exec(admin.get(), waiting) == "1") &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        fixtures::exec(admin.get(), "SELECT pg_terminate_backend(" + std::to_string(pid) + ")");
    });
    db.startTransaction();
    try {
        q->applyUpdates();
        ADD_FAILURE() << "the lost connection must fail the apply";
    } catch (const db::Error& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
        EXPECT_NE(e.statement().find("UPDATE item"), std::string::npos) << e.statement();
    }
    killer.join();
    EXPECT_TRUE(sawTheWait) << "the apply never waited for the held row";
    EXPECT_EQ(PQstatus(raw.get()), CONNECTION_BAD);
    EXPECT_TRUE(q->updatesPending());
    q->last();
    EXPECT_EQ(q->updateStatus(), Status::Inserted);
    fixtures::exec(holder.get(), "COMMIT");
    EXPECT_EQ(
        fixtures::exec(holder.get(), "SELECT string_agg(concat(id, ':', name), ',' ORDER BY id) FROM item"),
        "1:boi,2:vaca,3:novilha");
}

} // namespace

namespace {

// Two sessions on one row: the other session's committed change, then this
// session's save of the row as it read it.
struct TwoSessions {
    std::string name;
    std::string other;                  // what the other session commits
    std::function<void(Query&)> change; // what this session types on the first row
    bool refused;                       // whether the save is refused
    std::string saved;                  // the table after the save (and the retry)
};

class TwoSessionsTest : public ApplyUpdatesTest, public ::testing::WithParamInterface<TwoSessions> {
protected:
    TwoSessionsTest() { db::checkRowChanges(upd); }
};

TEST_P(TwoSessionsTest, ASaveOverAnotherSessionsChangeIsRefusedAndKeepsTheTyping) {
    const TwoSessions& c = GetParam();
    sql("ALTER TABLE item ADD COLUMN seen int");
    auto other = server.connect();
    auto q = items();
    c.change(*q);
    fixtures::exec(other.get(), c.other);
    const std::string before = table();
    if (!c.refused) {
        save(*q);
        EXPECT_EQ(table(), c.saved);
        return;
    }
    try {
        save(*q);
        FAIL() << "the save must be refused";
    } catch (const db::Error& e) {
        EXPECT_STREQ(e.what(), LostRow);
    }
    EXPECT_EQ(table(), before) << "the other session's change stays, nothing of this save";
    EXPECT_TRUE(q->updatesPending()) << "what was typed is kept";
    // Read again, the row takes the other session's values; the same change saves.
    q->cancelUpdates();
    q->close();
    q->open();
    c.change(*q);
    save(*q);
    EXPECT_EQ(table(), c.saved);
}

void amount(Query& q, const char* value) {
    q.moveTo(0);
    q.edit();
    q.field(u"amount").setDecimal(dec(value));
    q.post();
}

INSTANTIATE_TEST_SUITE_P(
    ApplyUpdates, TwoSessionsTest,
    ::testing::Values(
        // The other session's name would be put back by the amount's save.
        TwoSessions{"AColumnTheSaveWritesUnchanged", "UPDATE item SET name = 'touro' WHERE id = 1",
                    [](Query& q) { amount(q, "11"); }, true, "1:touro:11.00,2:vaca:20.00,3:novilha:30.25"},
        TwoSessions{"TheColumnTheUserChanged", "UPDATE item SET amount = 12 WHERE id = 1",
                    [](Query& q) { amount(q, "11"); }, true, "1:boi:11.00,2:vaca:20.00,3:novilha:30.25"},
        TwoSessions{"FromNothingToAValue", "UPDATE item SET photo = 'x' WHERE id = 1",
                    [](Query& q) { amount(q, "11"); }, true, "1:boi:11.00,2:vaca:20.00,3:novilha:30.25"},
        TwoSessions{"FromAValueToNothing", "UPDATE item SET amount = NULL WHERE id = 1",
                    [](Query& q) { renameRow(q, 0, "boi gordo"); }, true,
                    "1:boi gordo:,2:vaca:20.00,3:novilha:30.25"},
        // The same amount written as another number of decimals is no change.
        TwoSessions{"TheSameValueWrittenAgain", "UPDATE item SET amount = 10.5 WHERE id = 1",
                    [](Query& q) { amount(q, "11"); }, false, "1:boi:11.00,2:vaca:20.00,3:novilha:30.25"},
        // A column no statement of the list writes is no business of its save.
        TwoSessions{"AColumnTheSaveDoesNotWrite", "UPDATE item SET seen = 1 WHERE id = 1",
                    [](Query& q) { amount(q, "11"); }, false, "1:boi:11.00,2:vaca:20.00,3:novilha:30.25"},
        TwoSessions{"AnotherRow", "UPDATE item SET name = 'touro' WHERE id = 2",
                    [](Query& q) { amount(q, "11"); }, false, "1:boi:11.00,2:touro:20.00,3:novilha:30.25"}),
    dbtest::CaseName());

TEST_F(ApplyUpdatesTest, ARowSavedTwiceComparesWithWhatItsOwnFirstSaveWrote) {
    db::checkRowChanges(upd);
    auto q = items();
    amount(*q, "11");
    save(*q);
    amount(*q, "12.5");
    renameRow(*q, 0, "boi gordo");
    save(*q);
    // Written at once, row by row, as a list without cached updates does.
    q->setCachedUpdates(false);
    amount(*q, "13");
    amount(*q, "14");
    EXPECT_EQ(table(), "1:boi gordo:14.00,2:vaca:20.00,3:novilha:30.25");
    sql("UPDATE item SET amount = 15 WHERE id = 1");
    q->edit();
    q->field(u"name").setText("boi magro");
    EXPECT_THROW(q->post(), db::Error);
    EXPECT_EQ(q->state(), Query::State::Edit) << "the row being typed stays";
    EXPECT_EQ(q->field(u"name").asText(), "boi magro");
    EXPECT_EQ(table(), "1:boi gordo:15.00,2:vaca:20.00,3:novilha:30.25");
}

TEST_F(ApplyUpdatesTest, ColumnsTheListWorksOutOrReadsElsewhereAreNotCompared) {
    sql("UPDATE item SET amount = NULL WHERE id = 1");
    sql("CREATE TABLE owner (id int, name varchar(20))");
    sql("INSERT INTO owner VALUES (1, 'fazenda')");
    // The amount shows 0 for nothing, and the name is the owner's: neither
    // is what the item's row holds.
    auto q = query("SELECT i.id, o.name, coalesce(i.amount, 0) amount, i.photo FROM item i"
                   " JOIN owner o ON o.id = 1 ORDER BY i.id");
    q->setCachedUpdates(true);
    db::checkRowChanges(upd);
    q->setUpdateObject(&upd);
    q->open();
    q->edit();
    q->field(u"photo").setBlob("foto");
    q->post();
    save(*q);
    EXPECT_EQ(table(), "1:fazenda:0.00,2:vaca:20.00,3:novilha:30.25");
}

// One save statement behind lists that read its fields from different
// places: each save compares what its own list read from the row.
TEST_F(ApplyUpdatesTest, TheSameSaveBehindAnotherListComparesWhatThatListRead) {
    sql("CREATE TABLE owner (id int, name varchar(20))");
    sql("INSERT INTO owner VALUES (1, 'fazenda')");
    db::checkRowChanges(upd);
    auto plain = items();
    amount(*plain, "11");
    save(*plain);
    // The owner's name is not the row's: this save writes it over the row's own.
    auto joined = query("SELECT i.id, o.name, i.amount, i.photo FROM item i JOIN owner o ON o.id = 1"
                        " ORDER BY i.id");
    joined->setCachedUpdates(true);
    joined->setUpdateObject(&upd);
    joined->open();
    amount(*joined, "12");
    save(*joined);
    EXPECT_EQ(table(), "1:fazenda:12.00,2:vaca:20.00,3:novilha:30.25");
    // Read from the row again, its name is compared again.
    auto again = items();
    sql("UPDATE item SET name = 'touro' WHERE id = 1");
    amount(*again, "13");
    EXPECT_THROW(save(*again), db::Error);
    EXPECT_EQ(table(), "1:touro:12.00,2:vaca:20.00,3:novilha:30.25");
}

TEST_F(ApplyUpdatesTest, AColumnWrittenOnlyWhenChangedIsComparedOnlyThen) {
    db::UpdateSql changes;
    changes.modifySql() << "UPDATE item SET " + db::assignIfChanged("name", "varchar", ":name") + ", " +
                               db::assignIfChanged("amount", "numeric", ":amount")
                        << "WHERE id = :OLD_id";
    db::checkRowChanges(changes);
    auto q = items();
    q->setUpdateObject(&changes);
    renameRow(*q, 0, "boi gordo");
    // The amount this session does not write may change; the name it writes may not.
    sql("UPDATE item SET amount = 12 WHERE id = 1");
    save(*q);
    EXPECT_EQ(table(), "1:boi gordo:12.00,2:vaca:20.00,3:novilha:30.25");
    renameRow(*q, 1, "vaca magra");
    sql("UPDATE item SET name = 'vaca gorda' WHERE id = 2");
    EXPECT_THROW(save(*q), db::Error);
    EXPECT_EQ(table(), "1:boi gordo:12.00,2:vaca gorda:20.00,3:novilha:30.25");
}

// A value the code sets with more than its column keeps is held as the
// column stores it, so the row's next save compares with what is stored.
struct MorePrecise {
    std::string name;
    std::string column; // the column's type
    std::string first;  // what the row holds before
    db::Value set;      // what the code sets
    std::string stored; // what the column then holds, as the server prints it
};

class MorePreciseTest : public dbtest::ServerTest, public ::testing::WithParamInterface<MorePrecise> {};

TEST_P(MorePreciseTest, IsHeldAsStoredAndTheNextSaveIsNotRefused) {
    const MorePrecise& c = GetParam();
    sql("CREATE TABLE medida (id int PRIMARY KEY, v " + c.column + ", nota varchar(20))");
    sql("INSERT INTO medida VALUES (1, '" + c.first + "', NULL)");
    db::UpdateSql upd;
    upd.modifySql() << "UPDATE medida SET v = :v, nota = :nota WHERE id = :OLD_id";
    db::checkRowChanges(upd);
    auto q = query(QStringLiteral("SELECT id, v, nota FROM medida"));
    q->setCachedUpdates(true);
    q->setUpdateObject(&upd);
    q->open();
    const auto save = [&](const char* nota, bool setByCode) {
        q->edit();
        if (setByCode)
            q->field(u"v").setValue(c.set);
        q->field(u"nota").setText(QString::fromLatin1(nota));
        q->post();
        db.startTransaction();
        q->applyUpdates();
        db.commit();
        q->commitUpdates();
    };
    save("primeira", true);
    EXPECT_EQ(sql("SELECT v FROM medida"), c.stored);
    auto read = open(QStringLiteral("SELECT v FROM medida"));
    EXPECT_EQ(q->field(u"v").value(), read->field(u"v").value()) << "the row holds what was stored";
    // Saved again and set again in the same opening: neither is refused.
    EXPECT_NO_THROW(save("segunda", false));
    EXPECT_NO_THROW(save("terceira", true));
    EXPECT_EQ(sql("SELECT concat(v, '/', nota) FROM medida"),
              sql("SELECT concat(v, '/terceira') FROM medida"));
    EXPECT_EQ(sql("SELECT v FROM medida"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    ApplyUpdates, MorePreciseTest,
    ::testing::Values(
        // The live-weight yield, worked out to ten decimals.
        MorePrecise{"NumericOfTwoDecimals", "numeric(15,2)", "0", db::Value(dec("49.5238095238")), "49.52"},
        MorePrecise{"NumericHalfAwayFromZero", "numeric(15,2)", "0", db::Value(dec("-2.675")), "-2.68"},
        MorePrecise{"NumericOfSixDecimals", "numeric(21,6)", "0", db::Value(dec("1.2345675")), "1.234568"},
        MorePrecise{"NumericFromAFloat", "numeric(15,2)", "0", db::Value(10.0 / 3.0), "3.33"},
        MorePrecise{"TimestampOfWholeSeconds", "timestamp(0)", "2026-01-01",
                    db::Value(dbtest::dateTime(2026, 12, 17, 18, 54, 7, 600)), "2026-12-17 18:54:08"},
        MorePrecise{"TimestampBefore2000", "timestamp(1)", "2026-01-01",
                    db::Value(dbtest::dateTime(1999, 12, 31, 23, 59, 59, 950)), "1999-12-31 23:59:59.9"},
        MorePrecise{"CharFilledWithSpaces", "char(3)", "X", db::Value("AB"), "AB "},
        MorePrecise{"VarcharSpacesBeyondItsLength", "varchar(5)", "x", db::Value("boi    "), "boi  "},
        MorePrecise{"TextAsItIs", "text", "x", db::Value("boi gordo  "), "boi gordo  "}),
    dbtest::CaseName());

} // namespace
