#pragma once

#include "fixtures/Printers.h"
#include "fixtures/TestDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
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

} // namespace dbtest
