#pragma once

#include <QObject>
#include <QString>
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

// A modify statement's assignment that writes `written` only when the row's
// value of the column differs from the one it was read with; an unchanged
// column keeps what is stored, whatever the screen showed or rounded. With
// emptyIsZero an empty number and 0 count as the same value.
inline QString assignIfChanged(const QString& column, const QString& type, const QString& written,
                               bool emptyIsZero = false) {
    QString now = QStringLiteral("CAST(:%1 AS %2)").arg(column, type);
    QString read = QStringLiteral("CAST(:OLD_%1 AS %2)").arg(column, type);
    if (emptyIsZero) {
        now = QStringLiteral("coalesce(%1, 0)").arg(now);
        read = QStringLiteral("coalesce(%1, 0)").arg(read);
    }
    return QStringLiteral("%1 = CASE WHEN %2 IS NOT DISTINCT FROM %3 THEN %1 ELSE %4 END")
        .arg(column, now, read, written);
}

} // namespace db
