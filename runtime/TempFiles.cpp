/*
 * Hands out the path of one lazily created static directory; if creation failed, every later call
 * throws db::Error too.
 */
#include "TempFiles.h"

#include "platform/db/Error.h"

#include <QDir>
#include <QTemporaryDir>

namespace runtime {

QString privateTempDir() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vorta-XXXXXX"));
    if (!dir.isValid())
        throw db::Error("Não foi possível criar a pasta temporária: " + dir.errorString().toStdString());
    return dir.path();
}

} // namespace runtime
