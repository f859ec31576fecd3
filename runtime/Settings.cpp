/*
 * Finds vorta.conf and reads the deployment settings from it. For each value a set environment
 * variable wins over the file, and the file over the built-in default, so the library also runs
 * without a file. The general settings are kept once the host's application object exists; the
 * mail, HTTP and lock settings are read from the file again at each call.
 */
#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <dlfcn.h>
#include <optional>

namespace runtime {

QString libraryFolder() {
    Dl_info info{};
    // The address of a function in this library leads dladdr to the library's own file. When that
    // fails the folder is empty, and callers have to allow for it.
    if (dladdr(reinterpret_cast<void*>(&settingsFile), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return {};
}

// The macro must be a string literal, since it is joined to "/" at compile time. cleanPath
// resolves the dots: /opt/app/lib with ../share/vorta becomes /opt/app/share/vorta.
QString installedDataFolder() {
    const QString libraries = libraryFolder();
    // VORTA_LIBRARY_DATA_DIR: the data folder of an installed tree, relative
    // to its libraries' folder (cmake/Install.cmake).
    return libraries.isEmpty() ? QString()
                               : QDir::cleanPath(libraries + QStringLiteral("/" VORTA_LIBRARY_DATA_DIR));
}

namespace {

QString pick(const char* env, const QSettings* file, const char* key, const char* section = "database",
             const char* fallback = "") {
    // Being set is enough: a variable set to nothing returns an empty text and hides both the
    // file's value and the default.
    if (qEnvironmentVariableIsSet(env))
        return qEnvironmentVariable(env);
    const QString def = QString::fromUtf8(fallback);
    return file ? file->value(QLatin1String(section) + QLatin1Char('/') + QLatin1String(key), def).toString()
                : def;
}

} // namespace

QString settingsFile() {
    // The SOAP bindings read their settings while the library loads, possibly
    // before the host has its application object.
    const QString appFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    // The library's folder goes first and the first file found is used alone; the two are not
    // merged. An empty folder is passed over, as its path would otherwise point to the root
    // directory.
    for (const QString& folder : {libraryFolder(), appFolder}) {
        const QString path = folder + QStringLiteral("/vorta.conf");
        if (!folder.isEmpty() && QFileInfo::exists(path))
            return path;
    }
    return {};
}

namespace {

// Null when there is no file; pick then answers from the environment and the defaults.
std::unique_ptr<QSettings> openFile() {
    const QString path = settingsFile();
    return path.isEmpty() ? nullptr : std::make_unique<QSettings>(path, QSettings::IniFormat);
}

Settings read() {
    const std::unique_ptr<QSettings> file = openFile();
    Settings r;
    // These four take pick's default arguments: section [database] and an empty fallback.
    r.serverName = pick("VORTA_SERVER_NAME", file.get(), "server_name");
    r.userName = pick("VORTA_USER_NAME", file.get(), "user_name");
    r.password = pick("VORTA_PASSWORD", file.get(), "password");
    r.rolePassword = pick("VORTA_ROLE_PASSWORD", file.get(), "role_password");
    const QSettings* f = file.get();
    r.soap.namespaceRoot = pick("VORTA_SOAP_NAMESPACE_ROOT", f, "namespace_root", "soap",
                                "http://schemas.datacontract.org/2004/07/");
    r.soap.targetNamespace =
        pick("VORTA_SOAP_TARGET_NAMESPACE", f, "target_namespace", "soap", "http://tempuri.org/");
    r.soap.arraysNamespace = pick("VORTA_SOAP_ARRAYS_NAMESPACE", f, "arrays_namespace", "soap",
                                  "http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    r.soap.messageNamespace = pick("VORTA_SOAP_MESSAGE_NAMESPACE", f, "message_namespace", "soap",
                                   "http://schemas.microsoft.com/Message");
    r.soap.traceabilityNamespace =
        pick("VORTA_SOAP_TRACEABILITY_NAMESPACE", f, "traceability_namespace", "soap", "http://tempuri.org/");
    r.soap.monitoringNamespace = pick("VORTA_SOAP_MONITORING_NAMESPACE", f, "monitoring_namespace", "soap",
                                      "http://localhost/sivirafull/Service.asmx");
    r.soap.paymentNamespace =
        pick("VORTA_SOAP_PAYMENT_NAMESPACE", f, "payment_namespace", "soap", "http://tempuri.org/");
    r.soap.restFirm = pick("VORTA_SOAP_REST_FIRM", f, "rest_firm", "soap");
    r.cep.server = pick("VORTA_CEP_SERVER", f, "server", "cep", "http://localhost");
    r.cep.hashAut = pick("VORTA_CEP_HASH_AUT", f, "hash_aut", "cep");
    r.cep.sessionInfo = pick("VORTA_CEP_SESSION_INFO", f, "session_info", "cep");
    return r;
}

// Accepts only a whole number above zero: " 2500 " gives 2500, while an empty text, "0", "-1",
// "30s" or a number too large for long gives the default.
long milissegundos(const QString& texto, long padrao) {
    bool ok = false;
    const long valor = texto.trimmed().toLong(&ok);
    return ok && valor > 0 ? valor : padrao;
}

} // namespace

MailSettings mailSettings() {
    const QString path = settingsFile();
    std::unique_ptr<QSettings> file;
    if (!path.isEmpty())
        file = std::make_unique<QSettings>(path, QSettings::IniFormat);
    MailSettings m;
    m.passwordKey = pick("VORTA_MAIL_PASSWORD_KEY", file.get(), "password_key", "mail");
    m.caFile = pick("VORTA_MAIL_CA_FILE", file.get(), "ca_file", "mail");
    return m;
}

HttpSettings httpSettings() {
    const std::unique_ptr<QSettings> file = openFile();
    HttpSettings r;
    // The member still holds its initial value when it is passed as the default, so the defaults
    // stand in one place, the struct in the header.
    r.connectTimeoutMs = milissegundos(
        pick("VORTA_HTTP_CONNECT_TIMEOUT_MS", file.get(), "connect_timeout_ms", "http"), r.connectTimeoutMs);
    r.timeoutMs = milissegundos(pick("VORTA_HTTP_TIMEOUT_MS", file.get(), "timeout_ms", "http"), r.timeoutMs);
    return r;
}

long lockTimeoutMs() {
    const std::unique_ptr<QSettings> file = openFile();
    return milissegundos(pick("VORTA_LOCK_TIMEOUT_MS", file.get(), "lock_timeout_ms"), 5000);
}

const Settings& settings() {
    // Kept once the host's application object exists; a read before that (the
    // SOAP bindings register while the library loads) cannot yet look beside
    // the host program, so it is not kept.
    static std::optional<Settings> kept;
    // From here on a changed file or environment has no effect on these settings while the library
    // stays loaded.
    if (kept)
        return *kept;
    if (QCoreApplication::instance())
        return kept.emplace(read());
    static Settings early;
    // Each early read overwrites the same object, so a reference taken from a previous early call
    // shows the new values. Once the settings are kept, callers get the other object and this one
    // no longer changes.
    early = read();
    return early;
}

} // namespace runtime
