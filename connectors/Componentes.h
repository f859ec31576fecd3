#pragma once

#include <QString>
#include <QWidget>

namespace connectors {

// A component of a design base, found by its name as the screens name it.
template <typename T> T* named(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace connectors
