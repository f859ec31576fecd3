#pragma once

#include <QObject>
#include <QStringList>

namespace db {

// The statements that write a cached query's changes: ":FIELD" parameters
// take the row's new values, ":OLD_FIELD" the values it was read with.
class UpdateSql : public QObject {
    Q_OBJECT
public:
    enum Kind { Modify, Insert, Delete };

    explicit UpdateSql(QObject* parent = nullptr) : QObject(parent) {}

    QStringList& insertSql() { return sql_[Insert]; }
    QStringList& modifySql() { return sql_[Modify]; }
    QStringList& deleteSql() { return sql_[Delete]; }
    QStringList& sql(Kind kind) { return sql_[kind]; }
    const QStringList& sql(Kind kind) const { return sql_[kind]; }

private:
    QStringList sql_[3];
};

} // namespace db
