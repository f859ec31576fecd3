/*
 * Reads the time-outs for outside-service calls and checks that answers are UTF-8.
 */
#include "TemposHttp.h"

#include "runtime/Settings.h"

#include <QByteArray>
#include <QString>

TemposHttp LeTemposHttp() {
    const runtime::HttpSettings h = runtime::httpSettings();
    return {h.connectTimeoutMs, h.timeoutMs};
}

bool RespostaUtf8Valida(const std::string& corpo) {
    // Wraps the bytes uncopied; corpo outlives the wrapper.
    const QByteArray bytes = QByteArray::fromRawData(corpo.data(), static_cast<qsizetype>(corpo.size()));
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}
