#pragma once

#include "platform/db/Query.h"

#include <initializer_list>

namespace framework {

// A query of a form on "Data_Base", named as the screen's code and tests
// find it, with its SQL lines.
inline db::Query* consulta(QObject* owner, const char* name, std::initializer_list<const char*> lines) {
    auto* q = new db::Query(owner);
    q->setObjectName(QString::fromLatin1(name));
    for (const char* line : lines)
        q->sql().add(QString::fromUtf8(line));
    return q;
}

} // namespace framework
