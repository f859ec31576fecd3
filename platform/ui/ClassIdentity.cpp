/*
 * Finds the toolkit class name of a Qt object from the class infos its classes declare. className
 * looks at the most derived class alone, while inheritsClass climbs the superclasses and tests
 * each one's own name and ancestor list.
 */
#include "ClassIdentity.h"

#include <QMetaClassInfo>
#include <QMetaObject>

namespace ui {

namespace {

// A class info declared by this very class, not inherited.
const char* ownInfo(const QMetaObject* meta, const char* key) {
    // classInfoCount() includes inherited entries. Starting at the offset skips them, so an
    // undeclared subclass of DBEdit does not pass for an exact TDBEdit.
    for (int i = meta->classInfoOffset(); i < meta->classInfoCount(); ++i)
        if (qstrcmp(meta->classInfo(i).name(), key) == 0)
            return meta->classInfo(i).value();
    return nullptr;
}

} // namespace

QString className(const QObject* object) {
    if (!object)
        return {};
    const QMetaObject* meta = object->metaObject();
    if (const char* own = ownInfo(meta, "vclClass"))
        return QString::fromLatin1(own);
    return QString::fromLatin1(meta->className());
}

bool inheritsClass(const QObject* object, const char* name) {
    if (!object)
        return false;
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (const char* own = ownInfo(meta, "vclClass"); own && qstrcmp(own, name) == 0)
            return true;
        if (const char* ancestors = ownInfo(meta, "vclAncestors")) {
            for (const QByteArray& a : QByteArray(ancestors).split(','))
                if (a.trimmed() == name)
                    return true;
        }
    }
    return false;
}

} // namespace ui
