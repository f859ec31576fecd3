#pragma once

#include "fixtures/Printers.h"
#include "fixtures/TestDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/db/Value.h"

#include <QDateTime>
#include <QString>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

// Readable failure messages for our value types.

namespace db {
inline void PrintTo(const Decimal& d, std::ostream* os) {
    *os << d.toString().toStdString();
}
inline void PrintTo(const Value& v, std::ostream* os) {
    *os << "Value(" << static_cast<int>(v.type()) << ", " << v.asText().toStdString() << ")";
}
} // namespace db

namespace dbtest {

// Names parameterized cases after their "name" member.
struct CaseName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& p) const {
        return p.param.name;
    }
};

inline db::Decimal dec(const char* text) {
    return db::Decimal::parse(QString::fromLatin1(text));
}

inline QDateTime dateTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// A database of its own for the test, with "Data_Base" attached to a
// superuser connection that the test can also use directly.
class ServerTest : public ::testing::Test {
protected:
    fixtures::TestDatabase server;
    fixtures::Connection raw = server.connect();
    db::Database db;

    ServerTest() { db.attach(raw.get()); }

    // Runs SQL on the shared session outside the layer; returns the first value.
    std::string sql(const std::string& statement) { return fixtures::exec(raw.get(), statement); }

    std::unique_ptr<db::Query> query(const QString& text) {
        auto q = std::make_unique<db::Query>(db);
        q->sql().setText(text);
        return q;
    }
    std::unique_ptr<db::Query> open(const QString& text) {
        auto q = query(text);
        q->open();
        return q;
    }
};

// A cached-update list over a small table, with its update statements.
class ItemListTest : public ServerTest {
protected:
    ItemListTest() {
        sql("CREATE TABLE item (id int PRIMARY KEY, name varchar(20) NOT NULL, amount numeric(15,2),"
            " photo bytea, CHECK (amount >= 0))");
        sql("INSERT INTO item VALUES (1, 'boi', 10.50, NULL), (2, 'vaca', 20.00, NULL), (3, 'novilha', "
            "30.25, NULL)");
        upd.insertSql() << "INSERT INTO item (id, name, amount) VALUES (:id, :name, :amount)";
        upd.modifySql() << "UPDATE item SET id = :id, name = :name, amount = :amount, photo = :photo"
                        << "WHERE id = :OLD_id";
        upd.deleteSql() << "DELETE FROM item WHERE id = :OLD_id";
    }

    std::unique_ptr<db::Query> items() {
        auto q = query("SELECT id, name, amount, photo FROM item ORDER BY id");
        q->setCachedUpdates(true);
        q->setUpdateObject(&upd);
        q->open();
        return q;
    }
    std::string table() {
        return sql("SELECT string_agg(concat(id, ':', name, ':', amount), ',' ORDER BY id) FROM item");
    }
    void save(db::Query& q) {
        db.startTransaction();
        try {
            q.applyUpdates();
            db.commit();
        } catch (...) {
            db.rollback();
            throw;
        }
        q.commitUpdates();
    }

    db::UpdateSql upd;
};

} // namespace dbtest
