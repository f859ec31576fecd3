#pragma once

#include <QString>

namespace db {

// Regional settings of the library: how dates are written as text.
struct FormatSettings {
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
};

FormatSettings& formatSettings();

} // namespace db
