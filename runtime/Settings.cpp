#include "Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <dlfcn.h>

namespace runtime {

namespace {

QString libraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&settingsFile), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return {};
}

QString pick(const char* env, const QSettings* file, const char* key) {
    if (qEnvironmentVariableIsSet(env))
        return qEnvironmentVariable(env);
    return file ? file->value(QLatin1String("database/") + QLatin1String(key)).toString() : QString();
}

} // namespace

QString settingsFile() {
    for (const QString& folder : {libraryFolder(), QCoreApplication::applicationDirPath()}) {
        const QString path = folder + QStringLiteral("/vorta.conf");
        if (!folder.isEmpty() && QFileInfo::exists(path))
            return path;
    }
    return {};
}

const Settings& settings() {
    static const Settings s = [] {
        const QString path = settingsFile();
        std::unique_ptr<QSettings> file;
        if (!path.isEmpty())
            file = std::make_unique<QSettings>(path, QSettings::IniFormat);
        Settings r;
        r.serverName = pick("VORTA_SERVER_NAME", file.get(), "server_name");
        r.userName = pick("VORTA_USER_NAME", file.get(), "user_name");
        r.password = pick("VORTA_PASSWORD", file.get(), "password");
        r.rolePassword = pick("VORTA_ROLE_PASSWORD", file.get(), "role_password");
        return r;
    }();
    return s;
}

} // namespace runtime
