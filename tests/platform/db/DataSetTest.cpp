/*
 * Checks how a query behaves as an editable set of rows, mostly against the real table that
 * table() reads back as text. Tests using items() start from three rows: 1 boi 10.50, 2 vaca 20.00
 * and 3 novilha 30.25. A change goes from edit(), insert() or append() through the field setters
 * to post(); with cached updates it then waits in the query until save() writes it or
 * cancelUpdates() drops it. The later tests look at what follows the current row: events,
 * bookmarks, calculated fields, a detail query and linked controls. The last one runs with no
 * database at all.
 */
#include "DbTestSupport.h"

#include "platform/db/DataSource.h"
#include "platform/db/Error.h"

namespace {

using db::Query;
using db::Value;
using dbtest::dec;
using State = db::Query::State;

class DataSetTest : public dbtest::ItemListTest {};

TEST_F(DataSetTest, ChangesStayInTheQueryUntilAppliedInOneTransaction) {
    auto q = items();
    q->edit();
    // Field names match in any case: "NAME" here and "name" below reach the same column.
    q->field(u"NAME").setText("boi gordo");
    q->post();
    q->next();
    q->deleteRecord();
    q->append();
    q->field(u"id").setInteger(4);
    q->field(u"name").setText("bezerro");
    q->field(u"amount").setDecimal(dec("5.05"));
    q->post();

    EXPECT_TRUE(q->updatesPending());
    EXPECT_EQ(table(), "1:boi:10.50,2:vaca:20.00,3:novilha:30.25");
    // Three rows read, less vaca, plus bezerro: the query already counts its pending changes while
    // the table still shows the old rows.
    EXPECT_EQ(q->recordCount(), 3);

    save(*q);

    EXPECT_EQ(table(), "1:boi gordo:10.50,3:novilha:30.25,4:bezerro:5.05");
    EXPECT_FALSE(q->updatesPending());
    // Looks at the sessions of this database from the server's side: a save that left its
    // transaction open would be counted here.
    EXPECT_EQ(sql("SELECT count(*) FROM pg_stat_activity "
                  " WHERE state = 'idle in transaction' AND datname = current_database()"),
              "0");
}

TEST_F(DataSetTest, AFailedApplyKeepsEveryChangeForASecondTry) {
    auto q = items();
    q->edit();
    q->field(u"name").setText("boi gordo");
    q->post();
    q->last();
    q->deleteRecord();
    q->append();
    // Only row 3 was deleted, so key 2 still belongs to vaca and the insert collides when it is
    // applied, not when it is posted.
    q->field(u"id").setInteger(2); // taken
    q->field(u"name").setText("bezerro");
    q->post();

    try {
        save(*q);
        FAIL() << "the duplicate key must fail";
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("duplicate key"), std::string::npos) << e.what();
    }
    // The rename and the delete were part of the same save, so they must be undone together with
    // the refused insert.
    EXPECT_EQ(table(), "1:boi:10.50,2:vaca:20.00,3:novilha:30.25");
    EXPECT_TRUE(q->updatesPending());
    // The row must still count as inserted: marked as already saved, it would not be sent as an
    // insert on the second try.
    EXPECT_EQ(q->updateStatus(), Query::UpdateStatus::Inserted);

    // The query still stands on the refused row, so correcting its key to 4 is enough; the rename
    // and the delete need no repeating.
    q->edit();
    q->field(u"id").setInteger(4);
    q->post();
    save(*q);

    // The new row never got an amount, hence nothing after its last colon.
    EXPECT_EQ(table(), "1:boi gordo:10.50,2:vaca:20.00,4:bezerro:");
}

TEST_F(DataSetTest, CancelUpdatesDropsEveryPendingChange) {
    auto q = items();
    // One change of each kind follows, so the cancel has to restore an amount, bring back a
    // deleted row and remove a new one.
    q->edit();
    q->field(u"amount").setDecimal(dec("99"));
    q->post();
    q->moveTo(1);
    q->deleteRecord();
    q->insert();
    q->field(u"id").setInteger(9);
    q->field(u"name").setText("touro");
    q->post();

    q->cancelUpdates();

    EXPECT_FALSE(q->updatesPending());
    std::vector<std::string> rows;
    // Walks the query's own rows: nothing was sent to the table, so table() would look right even
    // if the cancel did nothing.
    for (q->first(); !q->eof(); q->next())
        rows.push_back(q->field(u"id").asText().toStdString() + ":" +
                       q->field(u"amount").asText().toStdString());
    EXPECT_EQ(rows, (std::vector<std::string>{"1:10.50", "2:20.00", "3:30.25"}));
}

TEST_F(DataSetTest, OldParametersCarryTheValuesTheRowWasReadWith) {
    auto q = items();
    q->edit();
    q->field(u"id").setInteger(10); // the key itself changes
    EXPECT_EQ(q->field(u"id").oldValue().asInteger(), 1);
    EXPECT_EQ(q->field(u"id").newValue().asInteger(), 10);
    q->post();
    save(*q);
    // The update had to look for key 1 while writing key 10; searching by the new value would have
    // found no row.
    EXPECT_EQ(table(), "2:vaca:20.00,3:novilha:30.25,10:boi:10.50");

    // The saved values are the old ones of the next change.
    q->edit();
    // Now the old key must be 10. Were it still 1, this save would reach no row and fail.
    q->field(u"name").setText("boi velho");
    q->post();
    save(*q);
    EXPECT_EQ(table(), "2:vaca:20.00,3:novilha:30.25,10:boi velho:10.50");
}

TEST_F(DataSetTest, AChangeThatReachesNoRowFails) {
    auto q = items();
    sql("DELETE FROM item WHERE id = 1"); // somebody else
    q->edit();
    q->field(u"name").setText("perdido");
    // The post succeeds because it only stores the change in the query; the missing row is noticed
    // when save() tries to update it.
    q->post();
    try {
        save(*q);
        FAIL() << "the lost row must be reported";
    } catch (const db::Error& e) {
        EXPECT_STREQ(e.what(),
                     "Falha na gravação: o registro não foi encontrado ou foi alterado por outro usuário.");
    }
    EXPECT_TRUE(q->updatesPending());
}

TEST_F(DataSetTest, WithoutCachedUpdatesAPostWritesAtOnceAndAFailureKeepsTheEdit) {
    auto q = query("SELECT id, name, amount, photo FROM item ORDER BY id");
    // Cached updates stay off here, so post() itself sends the change by way of this object.
    q->setUpdateObject(&upd);
    q->open();
    q->edit();
    q->field(u"amount").setDecimal(dec("-1")); // breaks the check
    EXPECT_THROW(q->post(), db::Error);
    // The refused post leaves the row in edit mode, so the amount can be corrected and posted
    // again without a new edit().
    EXPECT_EQ(q->state(), State::Edit);
    q->field(u"amount").setDecimal(dec("11"));
    q->post();
    EXPECT_EQ(table(), "1:boi:11.00,2:vaca:20.00,3:novilha:30.25");
    EXPECT_FALSE(q->updatesPending());

    auto readOnly = open("SELECT id FROM item");
    EXPECT_THROW(readOnly->edit(), db::Error);
}

TEST_F(DataSetTest, FieldsKnowTheirOldValueAndWhetherTheEditChangedThem) {
    auto q = items();
    q->edit();
    EXPECT_FALSE(q->modified());
    // The length is given because the first byte is zero: measured as a C string, the array would
    // come out empty.
    q->field(u"photo").setBlob(QByteArray("\x00\x01", 2));
    EXPECT_TRUE(q->field(u"photo").isModified());
    EXPECT_FALSE(q->field(u"name").isModified());
    EXPECT_TRUE(q->modified());
    EXPECT_TRUE(q->field(u"photo").oldValue().isNull());
    q->field(u"name").setText(""); // an empty text is null
    EXPECT_TRUE(q->field(u"name").isNull());
    q->cancel();
    EXPECT_EQ(q->field(u"name").asText(), "boi");

    q->insert();
    // A new row was never read from the table, so it has no old value to show.
    EXPECT_TRUE(q->field(u"id").oldValue().isNull());
    EXPECT_EQ(q->recNo(), 0) << "insert puts the new row before the current one";
    q->cancel();
    EXPECT_EQ(q->recordCount(), 3);
    EXPECT_THROW(q->field(u"name").setText("x"), db::Error) << "not in edit mode";
}

TEST_F(DataSetTest, EventsFireInOrderAndABeforeEventStopsTheOperation) {
    auto q = query("SELECT id, name, amount, photo FROM item ORDER BY id");
    q->setCachedUpdates(true);
    q->setUpdateObject(&upd);
    std::vector<std::string> log;
    const auto record = [&log](const char* name) { return [&log, name](Query&) { log.push_back(name); }; };
    q->beforeOpen = record("beforeOpen");
    q->afterOpen = record("afterOpen");
    q->beforeScroll = record("beforeScroll");
    q->afterScroll = record("afterScroll");
    q->beforeInsert = record("beforeInsert");
    q->onNewRecord = [&log](Query& d) {
        log.push_back("onNewRecord");
        // Runs before afterInsert, so that handler already sees the default amount.
        d.field(u"amount").setInteger(0);
    };
    q->afterInsert = record("afterInsert");
    q->beforeEdit = record("beforeEdit");
    q->afterEdit = record("afterEdit");
    q->beforePost = record("beforePost");
    q->afterPost = record("afterPost");
    q->beforeCancel = record("beforeCancel");
    q->afterCancel = record("afterCancel");
    q->beforeDelete = record("beforeDelete");
    q->afterDelete = record("afterDelete");
    q->beforeClose = record("beforeClose");
    q->afterClose = record("afterClose");

    q->open();
    q->next();
    q->append();
    EXPECT_FALSE(q->modified()) << "defaults of a new row are no change";
    q->field(u"id").setInteger(7);
    q->field(u"name").setText("touro");
    q->post();
    q->edit();
    q->cancel();
    q->deleteRecord();
    q->close();

    // By call: open() gives the first three, next() the two scrolls, append() the five from
    // beforeInsert to afterScroll, then post(), edit() and cancel() a pair each. deleteRecord()
    // gives four, its scroll events interleaved with its own, and close() the last pair.
    EXPECT_EQ(log, (std::vector<std::string>{"beforeOpen",   "afterOpen",    "afterScroll",  "beforeScroll",
                                             "afterScroll",  "beforeInsert", "beforeScroll", "onNewRecord",
                                             "afterInsert",  "afterScroll",  "beforePost",   "afterPost",
                                             "beforeEdit",   "afterEdit",    "beforeCancel", "afterCancel",
                                             "beforeDelete", "beforeScroll", "afterDelete",  "afterScroll",
                                             "beforeClose",  "afterClose"}));

    q->open();
    // Replaces the recording handler. Its exception reaches the caller of post(), and the row
    // stays in edit mode with nothing queued.
    q->beforePost = [](Query&) { throw db::Abort(); };
    q->edit();
    q->field(u"name").setText("recusado");
    EXPECT_THROW(q->post(), db::Abort);
    EXPECT_EQ(q->state(), State::Edit);
    EXPECT_FALSE(q->updatesPending());
}

TEST_F(DataSetTest, MovingAwayPostsAChangedRowAndDropsAnUntouchedNewOne) {
    auto q = items();
    q->edit();
    q->field(u"name").setText("boi gordo");
    // Leaving a changed row posts it, just as an explicit post() would.
    q->next();
    EXPECT_EQ(q->state(), State::Browse);
    EXPECT_TRUE(q->updatesPending());
    q->append();
    // The appended row got no value, so moving off it discards it and the count stays at three.
    q->first();
    EXPECT_EQ(q->recordCount(), 3);

    auto empty = query("SELECT id, name, amount, photo FROM item WHERE id < 0");
    empty->setCachedUpdates(true);
    empty->open();
    empty->edit(); // nothing to edit: a new row
    EXPECT_EQ(empty->state(), State::Insert);
}

TEST_F(DataSetTest, LocateAndBookmarks) {
    auto q = items();
    // The names are split at the semicolon and paired with the values in order: name with VACA,
    // amount with 20.
    EXPECT_TRUE(q->locate("name;amount", {Value("VACA"), Value(dec("20"))}, {.caseInsensitive = true}));
    EXPECT_EQ(q->field(u"id").asInteger(), 2);
    EXPECT_TRUE(q->locate("name", {Value("nov")}, {.partialKey = true}));
    EXPECT_EQ(q->field(u"id").asInteger(), 3);
    // Without partialKey the whole text must match, and "nov" is only the start of "novilha".
    EXPECT_FALSE(q->locate("name", {Value("nov")}));
    EXPECT_EQ(q->field(u"id").asInteger(), 3) << "a failed locate does not move";

    const db::Bookmark mark = q->bookmark();
    q->first();
    q->insert();
    q->field(u"id").setInteger(0);
    q->field(u"name").setText("primeiro");
    q->post();
    // The new first row pushed novilha one place down, so the mark has to follow the row and not
    // its position.
    q->gotoBookmark(mark);
    EXPECT_EQ(q->field(u"id").asInteger(), 3);
    q->deleteRecord();
    EXPECT_FALSE(q->bookmarkValid(mark));
}

TEST_F(DataSetTest, CalculatedFieldsFollowTheRowAndItsEdits) {
    auto q = query("SELECT id, name, amount FROM item ORDER BY id");
    q->setCachedUpdates(true);
    // The column is not in the select; its value comes from onCalcFields alone.
    q->addCalculatedField("double_amount", db::DataType::Decimal);
    q->onCalcFields = [](Query& d) {
        d.field(u"double_amount").setDecimal(d.field(u"amount").asDecimal() * db::Decimal(2));
    };
    q->open();
    EXPECT_EQ(q->field(u"double_amount").asDecimal(), dec("21"));
    // Row numbers start at 0, so this is novilha: 30.25 doubled is 60.5. The current row stays
    // where it was, as the edit below relies on.
    EXPECT_EQ(q->valueAt(2, q->field(u"double_amount").index()).asDecimal(), dec("60.5"));
    q->edit();
    q->field(u"amount").setDecimal(dec("1.25"));
    // Computed again as soon as amount changes, before the post: 1.25 doubled is 2.5.
    EXPECT_EQ(q->field(u"double_amount").asDecimal(), dec("2.5"));
    q->post();
    q->next();
    q->prior();
    EXPECT_EQ(q->field(u"double_amount").asDecimal(), dec("2.5"));
    EXPECT_THROW(q->field(u"double_amount").setDecimal(dec("1")), db::Error) << "only onCalcFields writes it";
}

TEST_F(DataSetTest, ADetailFollowsTheCurrentRowOfItsMaster) {
    sql("CREATE TABLE part (item_id int, label varchar(10))");
    sql("INSERT INTO part VALUES (1, 'a'), (1, 'b'), (3, 'c')");
    auto master = items();
    db::DataSource source(master.get());
    auto detail = query("SELECT label FROM part WHERE item_id = :id ORDER BY label");
    // Set before opening, because :id takes its value from the id of the master's current row.
    detail->setDataSource(&source);
    detail->open();
    const auto labels = [&] {
        std::string out;
        for (detail->first(); !detail->eof(); detail->next())
            out += detail->field(u"label").asText().toStdString();
        return out;
    };

    EXPECT_EQ(labels(), "ab");
    master->next();
    // Item 2 has no parts: the detail was read again for it and came back empty, rather than
    // keeping the rows of item 1.
    EXPECT_EQ(labels(), "");
    master->last();
    EXPECT_EQ(labels(), "c");
    master->close();
    EXPECT_FALSE(detail->isOpen());
}

// Tells what a control bound to the query would hear.
struct Listener : db::DataLink {
    std::vector<std::string> heard;
    void activeChanged(bool active) override { heard.push_back(active ? "open" : "closed"); }
    void dataSetChanged() override { heard.push_back("rows"); }
    void fieldChanged(db::Field& f) override { heard.push_back("field " + f.name().toStdString()); }
    void stateChanged() override { heard.push_back("state"); }
    void updateData() override { heard.push_back("update"); }
};

TEST_F(DataSetTest, LinkedControlsHearOfEveryChangeUnlessDisabled) {
    auto q = query("SELECT id, name, amount, photo FROM item ORDER BY id");
    q->setCachedUpdates(true);
    db::DataSource source(q.get());
    Listener control;
    source.addLink(&control);

    q->open();
    q->next();
    q->edit();
    q->field(u"name").setText("x");
    q->post();
    // edit() gives the first "state" and the setter "field name". post() then gives "update",
    // "state" and "rows", so controls are asked for their data before they hear that the edit is
    // over.
    EXPECT_EQ(control.heard,
              (std::vector<std::string>{"open", "rows", "state", "field name", "update", "state", "rows"}));

    control.heard.clear();
    q->disableControls();
    for (q->first(); !q->eof(); q->next()) {
    }
    q->enableControls();
    // The whole loop over the rows is folded into one notice; without disableControls() each step
    // would be told to the control.
    EXPECT_EQ(control.heard, (std::vector<std::string>{"open", "rows"})) << "told once, at the end";
}

TEST(InMemoryDataSet, RowsLiveOnlyInTheQuery) {
    // No database by this name exists: anything that reached one would fail.
    Query criteria;
    criteria.setDatabaseName("Nenhum_Banco");
    criteria.setInMemory(true);
    criteria.setCachedUpdates(true);
    criteria.addFieldDef("campo", db::DataType::Text);
    criteria.addFieldDef("valor1", db::DataType::Text);
    criteria.open();
    EXPECT_TRUE(criteria.isEmpty());
    for (const char* field : {"CODIGO", "NOME"}) {
        criteria.append();
        criteria.field(u"campo").setText(field);
        criteria.post();
    }
    criteria.first();
    criteria.deleteRecord();
    // With rows in memory, applying has nowhere to write and must still succeed, although the
    // query has pending inserts and a delete.
    criteria.applyUpdates();
    criteria.commitUpdates();
    EXPECT_EQ(criteria.recordCount(), 1);
    // CODIGO was deleted, and the query now stands on the row that is left.
    EXPECT_EQ(criteria.field(u"campo").asText(), "NOME");
}

} // namespace
