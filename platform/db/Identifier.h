#pragma once

#include <QStringView>

namespace db {

// An identifier that may be pasted into a statement: ASCII letters, digits,
// "_" and "$", starting with a letter or "_", optionally qualified by one
// schema ("schema.name"). Nothing else passes: no blanks, quotes, comments,
// operators or a leading "$" (which the server reads as a parameter or a
// dollar quote).
bool isIdentifier(QStringView text);

// Throws Error naming the argument (what) when text is not an identifier.
void requireIdentifier(QStringView text, const char* what);

} // namespace db
