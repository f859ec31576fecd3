#include "TemposHttp.h"

#include "runtime/Settings.h"

#include <QSettings>
#include <memory>

namespace {

long milissegundos(const char* ambiente, const QSettings* arquivo, const char* chave, long padrao) {
    QString texto;
    if (qEnvironmentVariableIsSet(ambiente))
        texto = qEnvironmentVariable(ambiente);
    else if (arquivo)
        texto = arquivo->value(QStringLiteral("http/") + QLatin1String(chave)).toString();
    bool ok = false;
    const double segundos = texto.trimmed().toDouble(&ok);
    return ok && segundos > 0 ? static_cast<long>(segundos * 1000) : padrao;
}

} // namespace

TemposHttp LeTemposHttp() {
    const QString caminho = runtime::settingsFile();
    std::unique_ptr<QSettings> arquivo;
    if (!caminho.isEmpty())
        arquivo = std::make_unique<QSettings>(caminho, QSettings::IniFormat);
    TemposHttp t;
    t.conexaoMs = milissegundos("VORTA_HTTP_CONNECT_TIMEOUT", arquivo.get(), "connect_timeout", t.conexaoMs);
    t.totalMs = milissegundos("VORTA_HTTP_TIMEOUT", arquivo.get(), "timeout", t.totalMs);
    return t;
}
