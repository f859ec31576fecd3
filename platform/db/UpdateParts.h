#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {

// What an "UPDATE table SET column = expression, ... WHERE condition"
// statement writes and where its condition ends; parameter names as written.
struct UpdateParts {
    struct Assignment {
        QString column;     // as written, quoted or not; empty when not a plain column
        QString expression; // as written
        QStringList names;  // parameters of the expression, each once
    };
    std::vector<Assignment> assignments;
    QStringList keyNames;        // parameters of the condition
    qsizetype conditionFrom = 0; // the condition is sql[conditionFrom, conditionTo)
    qsizetype conditionTo = 0;
};

// An update object whose modify statements refuse, with the rows-changed
// message, a row someone else saved since it was read: each also asks the
// row to hold, in every column it writes from a field read from the same
// table, what the field was read with (or what it writes).
inline void checkRowChanges(QObject& update) {
    update.setProperty("checkRowChanges", true);
}
inline bool checksRowChanges(const QObject& update) {
    return update.property("checkRowChanges").toBool();
}

// Empty for anything else: another statement, several, an update without a
// condition or one that reads other tables (FROM).
std::optional<UpdateParts> splitUpdate(QStringView sql);

} // namespace db
