/*
 * Starts the library, binds it to the host's database session, shows its forms and frees them
 * again. One Module record holds the application widget, the lookup forms and the clock between
 * calls. InicializaModulo comes first, because DBSync uses the application widget and the data
 * module created there. DBSync then adopts the host's connection and installs the error and
 * waiting callbacks, which LibExit withdraws after freeing the forms and the data module. The
 * application widget outlives LibExit and goes in finalizeModule.
 */
#include "Modulo.h"

#include "SessaoPerdida.h"
#include "U_DataModule_Library.h"
#include "U_Erro.h"
#include "U_VORTA.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/net/Http.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QWidget>

namespace runtime {

namespace {

struct Created {
    // Becomes null when the form is destroyed elsewhere, so release() cannot delete it twice.
    QPointer<QObject> object;
    std::function<void()> clear;
    bool freedInOrder;
};

struct Module {
    QPointer<QWidget> application;
    std::vector<Created> lookups;
    bool initialized = false;
    std::function<QDateTime()> clock = db::localNow;
};

Module& module() {
    static Module m;
    return m;
}

// Frees the application object's remaining forms when the library unloads,
// unless the host's application has already gone.
struct Unload {
    ~Unload() { finalizeModule(); }
} unloadAtExit;

void release(Created& c) {
    // The global reference is cleared first, so that code run by the form's destructor no longer
    // finds the form through it.
    if (c.clear)
        c.clear();
    delete c.object.data();
}

// 10,800,000 ms, allowed to either side of the server's time.
constexpr qint64 ClockTolerance = 3 * 60 * 60 * 1000; // 0.125 day

} // namespace

QWidget* Application() {
    return module().application;
}

bool moduleInitialized() {
    return module().initialized;
}

void InicializaModulo(std::vector<StartupForm> lookups) {
    Module& m = module();
    // A second call changes nothing and drops its list of lookups.
    if (m.initialized)
        return;
    m.application = new QWidget(nullptr, Qt::Window);
    m.application->setObjectName(QStringLiteral("Application"));
    for (StartupForm& f : lookups)
        m.lookups.push_back({f.create(m.application), std::move(f.clear), f.freedInOrder});
    F_Erro = new TF_Erro(m.application);
    DataModule_Library = new TDataModule_Library(m.application);
    db::formatSettings().shortDateFormat = QStringLiteral("dd/MM/yyyy");
    m.initialized = true;
}

void DBSync(void* /*unused1*/, void* hDb, void* /*unused3*/) {
    Module& m = module();
    m.application->createWinId();
    ui::setExceptionHandler([](QObject* sender, std::exception_ptr error) {
        if (F_Erro)
            F_Erro->Translate(sender, error);
        else
            throw std::runtime_error("no error form");
    });
    // Outside services answer slowly; the screens keep painting meanwhile.
    net::setWaiter(ui::runKeepingWindowsAlive);
    db::Database& database = DataModule_Library->Database1;
    // The library's own data sets and connection are closed before the host's handle takes their
    // place.
    database.closeDataSets();
    database.close();
    auto* handle = static_cast<pg_conn*>(hDb);
    // Attached twice: first so that the hand-over rows can be read through this connection, then
    // again once those rows have become its parameters.
    database.attach(handle);
    const QString lines = LeParametrosSessaoBDE();
    database.detach();
    database.params().setText(lines);
    database.attach(handle);
    bool ok = false;
    const int language = database.params().value(u"LANGUAGE").trimmed().toInt(&ok);
    // A LANGUAGE that is not a whole number, an empty one included, selects language 1.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(ok ? language : 1);
    EsqueceSessaoPerdida();
    DataModule_Library->LimitaEsperaBloqueio();
}

// Turns each hand-over row into a "name=value" line without the prefix, then deletes the rows:
// "*BDE*LANGUAGE" with c_value 2 gives "LANGUAGE=2". The asterisks are literal in LIKE; only the
// percent sign is a wildcard.
QString LeParametrosSessaoBDE() {
    db::Query q;
    q.setDatabaseName(QStringLiteral("data_base"));
    q.sql().add(QStringLiteral("SELECT * FROM vorta.vorta_session"));
    q.sql().add(QStringLiteral("WHERE name LIKE '*BDE*%'"));
    q.sql().add(QStringLiteral("ORDER BY n_value"));
    q.open();
    QStringList lines;
    for (; !q.eof(); q.next())
        lines << q.field(u"name").asText().remove(QStringLiteral("*BDE*"), Qt::CaseSensitive) +
                     QLatin1Char('=') + q.field(u"c_value").asText();
    q.close();
    q.sql().clear();
    q.sql().add(QStringLiteral("DELETE FROM vorta.vorta_session WHERE name LIKE '*BDE*%'"));
    q.exec();
    return lines.join(QLatin1Char('\n'));
}

void LibExit() {
    Module& m = module();
    if (!m.initialized)
        return;
    // Forms left open by non-modal exports, and the lookups not in the list
    // below, still use the connection when they close: they go first.
    for (Created& c : m.lookups)
        if (!c.freedInOrder)
            release(c);
    if (m.application) {
        // A copy of the list, because deleting a child takes it out of the parent's own list
        // during the loop.
        const QObjectList children = m.application->children();
        for (QObject* child : children) {
            // The error form, the data module and the lookups are skipped here, as the steps below
            // free them in their order.
            const bool moduleWide = child == F_Erro || child == DataModule_Library ||
                                    std::any_of(m.lookups.begin(), m.lookups.end(),
                                                [child](const Created& c) { return c.object == child; });
            if (!moduleWide && child->isWidgetType())
                delete child;
        }
    }
    for (Created& c : m.lookups)
        if (c.freedInOrder)
            release(c);
    m.lookups.clear();
    delete F_Erro;
    TDataModule_Library* data = DataModule_Library;
    // The global is emptied before the destructor runs, so code reached from there sees no data
    // module rather than one half destroyed.
    DataModule_Library = nullptr;
    delete data;
    ui::setExceptionHandler(nullptr);
    net::setWaiter(nullptr);
}

void finalizeModule() {
    Module& m = module();
    if (!QCoreApplication::instance())
        return; // the process is ending; nothing to tidy
    // Runs before the application widget is deleted, so that the order in LibExit applies and not
    // the order in which Qt deletes children.
    LibExit();
    delete m.application.data();
    m.initialized = false;
}

void setLocalClock(std::function<QDateTime()> clock) {
    // An empty function restores the default clock.
    module().clock = clock ? std::move(clock) : std::function<QDateTime()>(db::localNow);
}

void ExibeFormulario(QDialog* form, bool modal) {
    EsqueceSessaoPerdida();
    if (!modal) {
        // A non-modal form outlives this call; if the application widget owns it, LibExit frees it
        // at the latest.
        ui::prepareToOpen(*form);
        form->show();
        return;
    }
    // Free the form on every way out, as the original's try/finally did:
    // the clock's read may fail too.
    const auto free = qScopeGuard([form] { delete form; });
    const QDateTime server = DataHoraServidor();
    const QDateTime local = module().clock();
    // With the server at 12:00, a local clock at 08:59 is refused, as 09:00 is later than that;
    // 09:00 exactly still passes, since both comparisons are strict.
    if (server.addMSecs(-ClockTolerance) > local || server.addMSecs(ClockTolerance) < local) {
        ui::messageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                       ui::MsgType::Warning, ui::Ok);
        return;
    }
    ui::execModal(*form);
}

} // namespace runtime
