#pragma once

#include <QString>
#include <QStringList>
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

// Empty for anything else: another statement, several, an update without a
// condition or one that reads other tables (FROM).
std::optional<UpdateParts> splitUpdate(QStringView sql);

} // namespace db
