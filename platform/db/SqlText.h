#pragma once

#include <QString>
#include <QStringList>

namespace db {

// A statement with ":name" parameters turned into the server's "$n" form.
// A name with blanks is written quoted: :"Data Abate", :"OLD_Data Abate".
// "::" outside quotes and comments stands for a literal ":"; nothing inside
// quotes ('...', "...") or comments (-- and /* */) is a parameter.
struct ParsedSql {
    QString text;      // the statement for the server
    QStringList names; // parameter names in "$n" order, each once, as first written
};

ParsedSql parseSql(QStringView sql);

} // namespace db
