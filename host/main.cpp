// vorta-host: stands in for the ERP that loads our libraries.
//
//   vorta-host [--db CONNINFO] [--language N] [--company N] [--modal | --smoke-test] LIBRARY [EXPORT]
//
// Opens the database session (CONNINFO, else the PG* environment), enables the
// application role, selects the company, writes the hand-over rows of the
// session table, loads LIBRARY (a path, or a name such as "precoorigem" looked
// up in the libraries' folder of an installed tree, then in the build tree's),
// calls DBSync with the libpq connection, calls the form export EXPORT if
// given, then LibExit, and unloads the library.
// The form is shown non-modally and runs, as the ERP's message loop runs it,
// until every window of the library is closed; with --modal the export shows
// it modally and returns when it closes. --smoke-test is for the tests and
// scripts that check a library loads, shows its form and unloads: the form is
// shown and the library closed at once. SIGTERM or SIGINT closes the open
// windows as their close button would, and the host ends as after a close.
// A failure of DBSync or of the export is reported (library and function
// named) before the library goes. Exit status 0 only when every step succeeded.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QWidget>

#include <dlfcn.h>
#include <libpq-fe.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string conninfo;
    int language = 1;
    int company = 1;
    bool modal = false;
    bool smokeTest = false;
    std::string library;
    std::string exportName;
};

[[noreturn]] void usage() {
    std::fputs("usage: vorta-host [--db CONNINFO] [--language N] [--company N] [--modal | --smoke-test] "
               "LIBRARY [EXPORT]\n",
               stderr);
    std::exit(2);
}

int number(const char* text) {
    try {
        std::size_t used = 0;
        const int n = std::stoi(text, &used);
        if (text[used] != '\0')
            usage();
        return n;
    } catch (const std::exception&) {
        usage();
    }
}

Options parse(int argc, char** argv) {
    Options o;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--db" && hasValue)
            o.conninfo = argv[++i];
        else if (a == "--language" && hasValue)
            o.language = number(argv[++i]);
        else if (a == "--company" && hasValue)
            o.company = number(argv[++i]);
        else if (a == "--modal")
            o.modal = true;
        else if (a == "--smoke-test")
            o.smokeTest = true;
        else if (a.starts_with("--"))
            usage();
        else
            positional.push_back(a);
    }
    if (positional.empty() || positional.size() > 2 || (o.modal && o.smokeTest))
        usage();
    o.library = positional[0];
    if (positional.size() == 2)
        o.exportName = positional[1];
    return o;
}

struct ConnCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};

void run(PGconn* conn, const char* sql, std::vector<std::string> params = {}) {
    std::vector<const char*> values;
    for (const std::string& p : params)
        values.push_back(p.c_str());
    PGresult* r =
        PQexecParams(conn, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType s = PQresultStatus(r);
    const std::string message = PQresultErrorMessage(r);
    PQclear(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        throw std::runtime_error(std::string(sql) + ": " + message);
}

// What the ERP does when a user logs in: role, regional settings, company.
void prepareSession(PGconn* conn, const Options& o) {
    run(conn, "SELECT set_config('role', 'vorta_user', false) "
              "WHERE pg_has_role(session_user, 'vorta_user', 'MEMBER')");
    run(conn, "CALL vorta.set_nls_parameters()");
    run(conn, "CALL vorta_pkg_vorta.set_empresa($1)", {std::to_string(o.company)});
}

std::string quoted(const char* value) {
    std::string out = "'";
    for (const char* p = value; *p; ++p) {
        if (*p == '\'' || *p == '\\')
            out += '\\';
        out += *p;
    }
    return out + "'";
}

// The connection parameters the library reads back in DBSync.
void writeHandOver(PGconn* conn, const Options& o) {
    const std::string server =
        "host=" + quoted(PQhost(conn)) + " port=" + quoted(PQport(conn)) + " dbname=" + quoted(PQdb(conn));
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"SERVER NAME", server},
        {"USER NAME", PQuser(conn)},
        {"PASSWORD", PQpass(conn) ? PQpass(conn) : ""},
        {"LANGUAGE", std::to_string(o.language)},
        {"DEFAULT COMPANY", std::to_string(o.company)},
    };
    int order = 0;
    for (const auto& [name, value] : rows)
        run(conn, "INSERT INTO vorta.vorta_session (name, n_value, c_value) VALUES ($1, $2, $3)",
            {"*BDE*" + name, std::to_string(++order), value});
}

std::string libraryPath(const std::string& library) {
    if (library.find('/') != std::string::npos)
        return library;
    // VORTA_HOST_LIBRARY_DIR: the installed libraries' folder, relative to
    // the installed program, so that a tree works wherever it was installed.
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {here.filePath(QStringLiteral(VORTA_HOST_LIBRARY_DIR "/lib%1.so")),
          here.filePath(QStringLiteral("../lib/lib%1.so")), here.filePath(QStringLiteral("lib%1.so"))}) {
        const QString path = candidate.arg(QString::fromStdString(library));
        if (QFileInfo::exists(path))
            return QFileInfo(path).canonicalFilePath().toStdString();
    }
    throw std::runtime_error("biblioteca não encontrada: " + library);
}

template <class F> F symbol(void* handle, const std::string& name) {
    void* s = dlsym(handle, name.c_str());
    if (!s)
        throw std::runtime_error("a biblioteca não exporta " + name);
    return reinterpret_cast<F>(s);
}

// Runs a function of the library and returns the message of what it threw,
// empty when it returned normally. The exception object, its type and often
// its text live in the library, so the text is copied and the object
// destroyed here, while the library is still loaded.
template <class F> std::string failureOf(F&& call) {
    try {
        call();
        return {};
    } catch (const std::exception& e) {
        const std::string message = e.what();
        return message.empty() ? "erro sem mensagem" : message;
    } catch (...) {
        return "erro desconhecido";
    }
}

bool windowOpen() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); });
}

// A close asked for from outside (SIGTERM, SIGINT) reaches the loop through a
// pipe, the one thing a signal handler may safely do.
int closePipe[2] = {-1, -1};
bool closeRequested = false;

void requestClose(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(closePipe[1], &byte, 1);
}

class CloseOnSignal : public QSocketNotifier {
public:
    explicit CloseOnSignal(int fd) : QSocketNotifier(fd, QSocketNotifier::Read) {}

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::SockAct)
            return QSocketNotifier::event(e);
        char byte = 0;
        [[maybe_unused]] const ssize_t got = read(closePipe[0], &byte, 1);
        closeRequested = true;
        QApplication::closeAllWindows();
        return true;
    }
};

std::unique_ptr<CloseOnSignal> closeOnSignal() {
    if (pipe(closePipe) != 0)
        throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    struct sigaction action {};
    action.sa_handler = requestClose;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    return std::make_unique<CloseOnSignal>(closePipe[0]);
}

// Ends the loop once no window is open: looked at after each window hides,
// when what the hiding set off (another window shown) has run.
class UntilClosed : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Hide && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return false;
    }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        if (!windowOpen())
            QCoreApplication::exit(0);
        return true;
    }
};

// The forms a non-modal export shows run in the host's loop, as in the ERP's,
// until the user has closed every window of the library.
void runUntilClosed() {
    QCoreApplication::processEvents();
    if (closeRequested)
        QApplication::closeAllWindows();
    if (!windowOpen())
        return;
    UntilClosed watch;
    qApp->installEventFilter(&watch);
    QCoreApplication::exec();
    qApp->removeEventFilter(&watch);
}

int host(const Options& o) {
    std::unique_ptr<PGconn, ConnCloser> conn(PQconnectdb(o.conninfo.c_str()));
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(conn.get()));
    prepareSession(conn.get(), o);
    writeHandOver(conn.get(), o);

    const std::string path = libraryPath(o.library);
    const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        throw std::runtime_error(dlerror());
    std::string failure;
    const auto step = [&](const std::string& exportName, auto&& call) {
        if (!failure.empty())
            return;
        const std::string message = failureOf(call);
        if (!message.empty())
            failure = "erro em " + exportName + " da biblioteca " + name + ": " + message;
    };
    step("DBSync",
         [&] { symbol<void (*)(void*, void*, void*)>(lib, "DBSync")(nullptr, conn.get(), nullptr); });
    if (!o.exportName.empty())
        step(o.exportName, [&] {
            symbol<void (*)(void*, bool)>(lib, o.exportName)(nullptr, o.modal);
            if (o.modal || o.smokeTest)
                QCoreApplication::processEvents();
            else
                runUntilClosed();
        });
    // The library frees its forms and globals also after a failure, so that
    // nothing of it outlives the unload.
    const std::string exitFailure = failureOf([&] { symbol<void (*)()>(lib, "LibExit")(); });
    if (failure.empty() && !exitFailure.empty())
        failure = "erro em LibExit da biblioteca " + name + ": " + exitFailure;
    if (!failure.empty())
        std::fprintf(stderr, "vorta-host: %s\n", failure.c_str());
    if (dlclose(lib) != 0)
        throw std::runtime_error(dlerror());
    if (dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD))
        throw std::runtime_error("a biblioteca continuou carregada depois de descarregada");
    return failure.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    QApplication app(argc, argv);
    // The host, not Qt, ends the session: after the library's windows, LibExit.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        const auto closer = closeOnSignal();
        return host(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorta-host: %s\n", e.what());
        return 1;
    }
}
