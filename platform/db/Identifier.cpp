/*
 * Checks that a name is a plain ASCII identifier, with at most one qualifier, before it goes into
 * a statement; the throwing form reports what the boolean one rejects.
 */
#include "Identifier.h"

#include "Error.h"

#include <QString>

namespace db {

namespace {

bool isStart(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool isPart(char16_t c) {
    return isStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

bool isSimple(QStringView name) {
    if (name.isEmpty() || !isStart(name.front().unicode()))
        return false;
    for (QChar c : name)
        if (!isPart(c.unicode()))
            return false;
    return true;
}

} // namespace

bool isIdentifier(QStringView text) {
    // Split at the first dot only: in "a.b.c" the second part is "b.c", whose dot fails, and ".a"
    // fails on its empty first part.
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return isSimple(text);
    return isSimple(text.left(dot)) && isSimple(text.mid(dot + 1));
}

void requireIdentifier(QStringView text, const char* what) {
    if (!isIdentifier(text))
        throw Error(std::string("Invalid ") + what + ": \"" + text.toString().toStdString() +
                    "\" is not an identifier");
}

} // namespace db
