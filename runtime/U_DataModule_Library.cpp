/*
 * Prepares the shared connection and the grid's translation. The constructor fills the
 * connection's parameters and hooks the after-connect handler before loading the translation file.
 * Each time the connection opens, that handler sets the role, the session parameters, the company
 * and the lock wait, in that order, so later queries find the session ready.
 */
#include "U_DataModule_Library.h"

#include "Settings.h"
#include "platform/db/Query.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QFileInfo>

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// The connection's own parameters, used only when it opens by itself.
QStringList designParameters() {
    const runtime::Settings& s = runtime::settings();
    return {
        QStringLiteral("SERVER NAME=") + s.serverName,
        QStringLiteral("USER NAME=") + s.userName,
        QStringLiteral("PASSWORD=") + s.password,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner), siLangDispatcher_Main(new ui::LanguageDispatcher(this)) {
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    Database1.params().setLines(designParameters());
    Database1.afterConnect = [this](db::Database&) { Database1AfterConnect(); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
    // Closed in the destructor's body, while the members still exist: the handler stored in
    // Database1 captures this.
    Database1.close();
}

QString gridTranslationFile(const QString& programFolder, const QString& dataFolder) {
    // The order is the precedence. An empty folder is skipped, since its path would become
    // "/traducaodevexpress.ini" at the root.
    for (const QString& folder : {programFolder, dataFolder}) {
        const QString path = folder + QStringLiteral("/traducaodevexpress.ini");
        if (!folder.isEmpty() && QFileInfo::exists(path))
            return path;
    }
    return {};
}

void TDataModule_Library::DataModuleCreate() {
    const QString path =
        gridTranslationFile(QCoreApplication::applicationDirPath(), runtime::installedDataFolder());
    // A missing or unreadable file leaves the localizer inactive.
    if (!path.isEmpty() && cxLocalizer.loadFromFile(path)) {
        cxLocalizer.setLanguageIndex(1);
        cxLocalizer.setActive(true);
    }
}

void TDataModule_Library::Database1AfterConnect() {
    // The role goes first, so that the calls after it run with its rights.
    db::Query q(Database1);
    // The role comes with the login's membership; its password never goes into SQL.
    q.sql().add(QStringLiteral("SET ROLE vorta_user"));
    q.exec();
    q.sql().clear();
    q.sql().add(QStringLiteral("CALL vorta.set_nls_parameters()"));
    q.exec();
    bool ok = false;
    // The parameter is text: "7" gives company 7, while an empty or non-numeric one clears ok and
    // company 1 is used.
    const std::int64_t company = Database1.params().value(u"DEFAULT COMPANY").trimmed().toLongLong(&ok);
    q.sql().clear();
    q.sql().add(QStringLiteral("CALL vorta_pkg_vorta.set_empresa(:empresa)"));
    q.param(u"empresa").setInteger(ok ? company : 1);
    q.exec();
    LimitaEsperaBloqueio();
}

void TDataModule_Library::LimitaEsperaBloqueio() {
    db::Query q(Database1);
    // SET takes no bound parameter, so the function is called instead; false keeps the value for
    // the whole session, not just the current transaction.
    q.sql().add(QStringLiteral("SELECT set_config('lock_timeout', :espera, false) AS espera"));
    q.param(u"espera").setText(QString::number(runtime::lockTimeoutMs()));
    q.open();
}

void TDataModule_Library::SetEmpresa(std::int64_t codigo_empresa) {
    // Changes the session only: DEFAULT COMPANY keeps its value, which Database1AfterConnect reads
    // again on the next connect.
    db::Query q(Database1);
    q.sql().add(QStringLiteral("CALL vorta_pkg_vorta.set_empresa(:empresa)"));
    q.param(u"empresa").setInteger(codigo_empresa);
    q.exec();
}
