/*
 * Follows a library module through its life inside a host program: InicializaModulo creates its
 * forms and data module, DBSync adopts the host's libpq connection and consumes the hand-over
 * rows, ExibeFormulario shows forms, and LibExit or finalizeModule takes everything down.
 * Hand-over rows must be inserted before the sync that reads them. Other tests let the library
 * open a connection of its own from its parameters, or choose the grid translation file. The last
 * group checks that outside HTTP calls keep the windows painting while they wait, and only on the
 * screens' thread of a live module.
 */
#include "runtime/Modulo.h"
#include "fixtures/FakeHttpServer.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/Startup.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/U_PesquisaGlobal5Report.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/net/Http.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/LanguageDispatcher.h"
#include "runtime/U_DataModule_Library.h"
#include "runtime/U_Erro.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <thread>

using fixtures::exec;

namespace {

// A library loaded by a host whose session belongs to the buyer.
class ModuloTest : public ::testing::Test {
protected:
    void SetUp() override {
        exec(host.get(), "SET ROLE vorta_user");
        exec(host.get(), "CALL vorta.set_nls_parameters()");
        exec(host.get(), "CALL vorta_pkg_vorta.set_empresa(1)");
        runtime::InicializaModulo(framework::startupForms(true));
    }
    // Also runs after tests that have already called LibExit, so finalizeModule has to cope with a
    // module that is gone. The local clock is reset because the function ClockTest installs refers
    // to a local variable of the test body and must not be called afterwards.
    void TearDown() override {
        runtime::finalizeModule();
        runtime::setLocalClock(nullptr);
    }

    // The order goes into n_value and decides the position of the parameter; the value goes into
    // c_value. Both strings enter the SQL text as they stand, so neither may contain a single
    // quote.
    void handOver(const std::string& name, int order, const std::string& value) {
        exec(host.get(), "INSERT INTO vorta.vorta_session (name, n_value, c_value) VALUES ('" + name + "', " +
                             std::to_string(order) + ", '" + value + "')");
    }
    void sync() { runtime::DBSync(nullptr, host.get(), nullptr); }
    db::Database& database() { return DataModule_Library->Database1; }
    int language() { return DataModule_Library->siLangDispatcher_Main->activeLanguage(); }

    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
};

TEST_F(ModuloTest, HandOverRowsBecomeTheParametersInTheirOrderAndAreConsumed) {
    // The rows are inserted out of order so that only sorting by n_value can give the expected
    // list. In the fourth one, "*BDE*A*BDE*B" becomes "AB": the marker is removed wherever it
    // occurs, not just at the start. Matching is case-sensitive, so the lower-case row is neither
    // read nor deleted.
    handOver("*BDE*USER NAME", 2, "comprador");
    handOver("*BDE*SERVER NAME", 1, "host=x dbname=y");
    handOver("*BDE*DEFAULT COMPANY", 3, "2");
    handOver("*BDE*A*BDE*B", 4, "twice");
    handOver("*bde*LOWER", 5, "not ours");
    handOver("OTHER", 6, "kept");

    sync();

    EXPECT_EQ(database().params().lines(), QStringList({"SERVER NAME=host=x dbname=y", "USER NAME=comprador",
                                                        "DEFAULT COMPANY=2", "AB=twice"}));
    EXPECT_EQ(exec(host.get(), "SELECT count(*) FROM vorta.vorta_session WHERE name LIKE '*BDE*%'"), "0");
    EXPECT_EQ(exec(host.get(), "SELECT string_agg(name, ',' ORDER BY name) FROM vorta.vorta_session"),
              "*bde*LOWER,OTHER");
    // Every later query runs in the host's own session.
    db::Query q;
    q.sql().add("SELECT pg_backend_pid() AS pid");
    q.open();
    // Equal backend process ids prove that the query ran on the host's connection and not on a
    // second one with the same login.
    EXPECT_EQ(q.field(u"PID").asInteger(), PQbackendPID(host.get()));
}

TEST_F(ModuloTest, WithoutHandOverRowsTheParametersAreEmptyAndTheDeleteStillRuns) {
    char* trace = nullptr;
    std::size_t size = 0;
    // The libpq trace is collected in memory to see a statement that leaves no visible effect when
    // there is nothing to delete. Buffer and size are only dependable once the stream is closed,
    // and the buffer is the caller's to free, so it is copied into a string in between.
    FILE* stream = open_memstream(&trace, &size);
    PQtrace(host.get(), stream);
    sync();
    PQuntrace(host.get());
    std::fclose(stream);
    const std::string sent(trace, size);
    std::free(trace);

    EXPECT_TRUE(database().params().isEmpty());
    EXPECT_EQ(language(), 1);
    EXPECT_NE(sent.find("DELETE FROM vorta.vorta_session WHERE name LIKE '*BDE*%'"), std::string::npos);
}

struct LanguageCase {
    // A null pointer means that no row is inserted at all, which differs from a row whose value
    // cannot be used. Both have to end in language 1.
    const char* value; // null: no LANGUAGE row
    int expected;
    friend std::ostream& operator<<(std::ostream& o, const LanguageCase& c) {
        return o << (c.value ? c.value : "(none)") << " -> " << c.expected;
    }
};

class LanguageTest : public ModuloTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageTest, LanguageComesFromTheHandOver) {
    if (GetParam().value)
        handOver("*BDE*LANGUAGE", 1, GetParam().value);
    sync();
    EXPECT_EQ(language(), GetParam().expected);
}

// Surrounding blanks are tolerated, so " 3 " selects 3. Text, a fraction such as 2.5 and numbers
// like 0 or 7 fall back to 1 rather than raising an error.
INSTANTIATE_TEST_SUITE_P(Values, LanguageTest,
                         ::testing::Values(LanguageCase{"3", 3}, LanguageCase{"2", 2}, LanguageCase{" 3 ", 3},
                                           LanguageCase{"abc", 1}, LanguageCase{"2.5", 1},
                                           LanguageCase{"", 1}, LanguageCase{"7", 1}, LanguageCase{"0", 1},
                                           LanguageCase{nullptr, 1}));

TEST_F(ModuloTest, SyncClosesTheQueriesOfTheConnectionAndRoutesFailuresToTheErrorForm) {
    sync();
    db::Query open;
    open.sql().add("SELECT 1 AS one FROM dual");
    open.open();

    // The second sync binds the connection again, and a query left open from the first one must
    // not survive it.
    sync();

    EXPECT_FALSE(open.isOpen());
    QObject sender;
    ui::handleException(&sender, std::make_exception_ptr(std::runtime_error("falhou")));
    ui::handleException(&sender, std::make_exception_ptr(db::Abort()));
    // Two exceptions were handled but only one form is expected, because the Abort is silent. The
    // assertion is fatal since the next line relies on that form having been filled.
    ASSERT_EQ(screen.seam->modalForms(), std::vector<QString>{"F_Erro"});
    EXPECT_EQ(F_Erro->sMensagemTecnica, "falhou");
}

struct ClockCase {
    // Positive when the server is ahead of the local computer. The test subtracts it from the
    // server's noon: 10801 seconds give a local time of 08:59:59.
    qint64 serverAheadSeconds;
    bool shown;
    friend std::ostream& operator<<(std::ostream& o, const ClockCase& c) {
        return o << "server ahead " << c.serverAheadSeconds << "s -> " << (c.shown ? "shown" : "refused");
    }
};

class ClockTest : public ModuloTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, ModalFormsNeedTheServerClockWithinThreeHours) {
    // The server's clock is frozen for this database; the local one follows it.
    testDb.sql("CREATE OR REPLACE FUNCTION public.sysdate() RETURNS timestamp LANGUAGE sql "
               "AS $$ SELECT timestamp '2026-12-17 12:00:00' $$");
    const QDateTime server(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
    runtime::setLocalClock([&] { return server.addSecs(-GetParam().serverAheadSeconds); });
    sync();
    // The form is allocated on the heap because ExibeFormulario takes charge of freeing it.
    // QPointer turns null when the object is destroyed, which lets the test observe this without
    // touching a dead pointer.
    QPointer<QDialog> form = new QDialog(runtime::Application());
    form->setObjectName("F_Modal");

    runtime::ExibeFormulario(form, true);

    EXPECT_TRUE(form.isNull()) << "the form is freed either way";
    if (GetParam().shown) {
        EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"F_Modal"});
        EXPECT_TRUE(screen.seam->messages().empty());
    } else {
        EXPECT_TRUE(screen.seam->modalForms().empty());
        ASSERT_EQ(screen.seam->messages().size(), 1u);
        EXPECT_EQ(screen.seam->messages()[0].text,
                  "Data/hora do servidor é muito diferente do computador local.");
        EXPECT_EQ(screen.seam->messages()[0].type, ui::MsgType::Warning);
        EXPECT_EQ(screen.seam->messages()[0].buttons, ui::Ok);
    }
}

// The limit is inclusive and applies in both directions: 3 * 3600 = 10800 seconds still shows the
// form, and one second more is refused whether the server is ahead or behind.
INSTANTIATE_TEST_SUITE_P(Offsets, ClockTest,
                         ::testing::Values(ClockCase{0, true}, ClockCase{3 * 3600, true},
                                           ClockCase{3 * 3600 + 1, false}, ClockCase{-3 * 3600, true},
                                           ClockCase{-3 * 3600 - 1, false}));

// The server's clock cannot be read: the export fails with the server's
// error, and the form it was given does not outlive it.
TEST_F(ModuloTest, AModalFormIsFreedWhenTheServerClockCannotBeRead) {
    testDb.sql("CREATE OR REPLACE FUNCTION public.sysdate() RETURNS timestamp LANGUAGE plpgsql "
               "AS $$ BEGIN RAISE EXCEPTION 'relógio indisponível'; END $$");
    sync();
    QPointer<QDialog> form = new QDialog(runtime::Application());
    form->setObjectName("F_Modal");

    // The inner handler inspects the message and rethrows, so that EXPECT_THROW can still check
    // the exception's type.
    EXPECT_THROW(
        try { runtime::ExibeFormulario(form, true); } catch (const db::Error& e) {
            EXPECT_NE(std::string(e.what()).find("relógio indisponível"), std::string::npos) << e.what();
            throw;
        },
        db::Error);

    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(screen.seam->modalForms().empty());
    EXPECT_TRUE(screen.seam->messages().empty());
}

TEST_F(ModuloTest, NonModalFormStaysOpenAndLibExitClosesItWhileTheConnectionLives) {
    sync();
    bool reachedDatabase = false;
    struct Form : QDialog {
        bool& reached;
        Form(QWidget* owner, bool& r) : QDialog(owner), reached(r) {}
        // Runs a query while the form is being destroyed. It only succeeds if LibExit deletes open
        // forms before it lets go of the database, which is the order forms with cleanup work
        // depend on.
        ~Form() override {
            db::Query q;
            q.sql().add("SELECT 1 AS one FROM dual");
            q.open();
            reached = q.field(u"one").asInteger() == 1;
        }
    };
    QPointer<QDialog> form = new Form(runtime::Application(), reachedDatabase);

    runtime::ExibeFormulario(form, false);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(screen.seam->modalForms().empty());

    runtime::LibExit();

    // After LibExit the global form pointers must be null and not merely dangling, since other
    // code can test them. The host's connection was only borrowed, so it has to stay usable.
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(reachedDatabase);
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK) << "the host's connection is not ours to close";
}

TEST_F(ModuloTest, StartUpCreatesTheModuleObjectsInOrder) {
    QStringList names;
    // Qt keeps children in the order they were added, so the list of names shows the order of
    // creation. The data module comes last, after the forms.
    for (QObject* child : runtime::Application()->children())
        names << child->objectName();
    EXPECT_EQ(names, QStringList({"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                  "F_PesquisaGlobal5Report", "F_Erro", "DataModule_Library"}));
    EXPECT_EQ(db::Database::find(u"DATA_BASE"), &database());
}

// Uses no fixture and no database: creating the module does not require a connection. Without a
// TearDown, finalizeModule has to be called here so that no module objects leak into the next
// test.
TEST(ModuloStartUp, TheMonitoringLibraryHasNoMultiSelectionLookup) {
    runtime::InicializaModulo(framework::startupForms(false));
    EXPECT_NE(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    runtime::finalizeModule();
}

// The grid translations: the file beside the host program first, as the ERP
// ships it, else the installed tree's copy in its data folder, else none.
struct TranslationCase {
    bool besideProgram;
    bool inDataFolder;
    const char* chosen; // "program", "data" or "" for none
    friend std::ostream& operator<<(std::ostream& o, const TranslationCase& c) {
        return o << (c.besideProgram ? "beside the program" : "none beside the program") << ", "
                 << (c.inDataFolder ? "one in the data folder" : "none in the data folder");
    }
};

class GridTranslationTest : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(GridTranslationTest, TheFileBesideTheProgramComesFirstThenTheDataFolder) {
    const TranslationCase c = GetParam();
    QTemporaryDir program, data;
    ASSERT_TRUE(program.isValid() && data.isValid());
    // An assertion inside the lambda returns from the lambda only. The test would go on with the
    // file absent and fail at the comparison.
    const auto place = [](const QTemporaryDir& folder) {
        QFile f(folder.filePath("traducaodevexpress.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[English]\n[Portugues]\n");
    };
    if (c.besideProgram)
        place(program);
    if (c.inDataFolder)
        place(data);
    const QString expected = QString(c.chosen) == "program" ? program.filePath("traducaodevexpress.ini")
                             : QString(c.chosen) == "data"  ? data.filePath("traducaodevexpress.ini")
                                                            : QString();
    EXPECT_EQ(gridTranslationFile(program.path(), data.path()), expected);
    // A library whose folder is unknown has no data folder to look in.
    EXPECT_EQ(gridTranslationFile(program.path(), QString()), c.besideProgram ? expected : QString());
}

INSTANTIATE_TEST_SUITE_P(Folders, GridTranslationTest,
                         ::testing::Values(TranslationCase{true, true, "program"},
                                           TranslationCase{true, false, "program"},
                                           TranslationCase{false, true, "data"},
                                           TranslationCase{false, false, ""}));

struct CompanyCase {
    const char* parameter; // null: no DEFAULT COMPANY line
    const char* expected;
    friend std::ostream& operator<<(std::ostream& o, const CompanyCase& c) {
        return o << (c.parameter ? c.parameter : "(none)") << " -> " << c.expected;
    }
};

class OwnConnectionTest : public ModuloTest, public ::testing::WithParamInterface<CompanyCase> {};

TEST_P(OwnConnectionTest, AConnectionOfItsOwnEnablesTheRoleTheSettingsAndTheCompany) {
    // There is no sync here, so the library has to log in by itself from the parameter lines. The
    // role, date style and company that SetUp gave the host's session are not inherited by a new
    // login and must be applied when the database opens.
    const fixtures::User buyer = fixtures::buyer();
    QStringList lines{"SERVER NAME=" + QString::fromStdString(testDb.serverName()),
                      "USER NAME=" + QString::fromStdString(buyer.name),
                      "PASSWORD=" + QString::fromStdString(buyer.password)};
    if (GetParam().parameter)
        lines << QString("DEFAULT COMPANY=") + GetParam().parameter;
    database().params().setLines(lines);

    database().open();

    db::Query q;
    q.sql().add("SELECT current_user AS role, current_setting('DateStyle') AS style,");
    q.sql().add("       vorta_pkg_vorta.get_empresa() AS empresa FROM dual");
    q.open();
    EXPECT_EQ(q.field(u"role").asText(), "vorta_user");
    EXPECT_EQ(q.field(u"style").asText(), "ISO, DMY");
    EXPECT_EQ(q.field(u"empresa").asText(), GetParam().expected);
    // Different backend process ids confirm that this is a separate session, unlike after a sync.
    EXPECT_NE(PQbackendPID(database().handle()), PQbackendPID(host.get()));
}

// A missing company and one that is not a number both end in company 1 instead of making the
// connection fail.
INSTANTIATE_TEST_SUITE_P(DefaultCompany, OwnConnectionTest,
                         ::testing::Values(CompanyCase{"2", "2"}, CompanyCase{nullptr, "1"},
                                           CompanyCase{"abc", "1"}));

TEST_F(ModuloTest, SetEmpresaSelectsTheWorkingCompanyOfTheSession) {
    sync();
    DataModule_Library->SetEmpresa(2);
    // Read through the host's connection, which the library shares after the sync. SetUp chose
    // company 1, so the 2 can only come from SetEmpresa.
    EXPECT_EQ(exec(host.get(), "SELECT vorta_pkg_vorta.get_empresa()"), "2");
}

} // namespace

// --- Outside services -------------------------------------------------------------

namespace {

using namespace std::chrono_literals;

// A window that counts its paints, repainted every 50 ms while it lives.
class Pintada : public QWidget {
public:
    // A timer tick and the paint it requests both need a running event loop, so a rising counter
    // shows that events were processed during a blocking call. Pending events are handled before
    // the constructor returns, so that the first paint is not mistaken for one made during the
    // request.
    Pintada() {
        resize(200, 100);
        show();
        repinta.setInterval(50);
        ui::on(&repinta, &QTimer::timeout, this, [this] { update(); });
        repinta.start();
        QCoreApplication::processEvents();
    }
    int pinturas = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++pinturas; }

private:
    QTimer repinta;
};

// Paints of the window while the request runs; its reply or error is the caller's.
int pinturasDurante(Pintada& janela, const net::Request& pedido, net::Response* resposta = nullptr) {
    // Only the difference is returned, so paints from before the request do not count. If perform
    // throws, the count is lost, which is why the time-out test reads the counter itself.
    const int antes = janela.pinturas;
    const net::Response r = net::perform(pedido);
    if (resposta)
        *resposta = r;
    return janela.pinturas - antes;
}

} // namespace

TEST_F(ModuloTest, ASlowOutsideServiceLeavesTheWindowsPaintingUnderTheHourglass) {
    sync();
    fixtures::FakeHttpServer servidor;
    fixtures::FakeHttpServer::Reply lenta;
    lenta.body = R"({"ok":true})";
    lenta.delay = 2s;
    servidor.reply(lenta);
    Pintada janela;
    bool ampulheta = false;
    QTimer olha;
    // This timer also depends on events being processed during the request. It remembers having
    // seen the wait cursor once, because the cursor is gone again when perform returns, and it
    // checks for null as there may be no override cursor.
    ui::on(&olha, &QTimer::timeout, &olha, [&] {
        const QCursor* c = QApplication::overrideCursor();
        ampulheta = ampulheta || (c && c->shape() == Qt::WaitCursor);
    });
    olha.start(100);
    net::Request pedido;
    pedido.url = servidor.url() + "/lento";
    net::Response resposta;

    // Two seconds at one repaint per 50 ms allow about 40 paints. Asking for 10 leaves room for a
    // busy machine while still ruling out a frozen window.
    EXPECT_GE(pinturasDurante(janela, pedido, &resposta), 10);
    EXPECT_EQ(resposta.body, R"({"ok":true})");
    EXPECT_TRUE(ampulheta);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ModuloTest, AServiceThatNeverAnswersEndsAtItsTimeOutWithTheWindowsAlive) {
    sync();
    fixtures::FakeHttpServer servidor;
    servidor.reply(fixtures::FakeHttpServer::Reply{200, "", {}, true});
    Pintada janela;
    net::Request pedido;
    pedido.url = servidor.url() + "/parado";
    // At 50 ms per repaint this time-out allows about 14 paints, of which only 3 are demanded
    // below. The override cursor must be removed on this path too, although perform leaves by an
    // exception.
    pedido.timeoutMs = 700;
    const int antes = janela.pinturas;
    try {
        net::perform(pedido);
        ADD_FAILURE() << "no time-out";
    } catch (const net::Error& e) {
        EXPECT_EQ(e.kind(), net::Error::Kind::Timeout);
    }
    EXPECT_GE(janela.pinturas - antes, 3);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The worker is joined at once, which blocks the screens' thread, so a call that needed that
// thread's event loop would hang here. Exceptions are caught inside the worker because one
// escaping a std::thread ends the process.
TEST_F(ModuloTest, OutsideTheScreensThreadOrAfterLibExitACallSimplyWaits) {
    sync();
    fixtures::FakeHttpServer servidor;
    fixtures::FakeHttpServer::Reply lenta;
    lenta.delay = 400ms;
    // One reply is queued for each of the two requests, the worker's and the one made after
    // LibExit.
    servidor.reply(lenta);
    servidor.reply(lenta);
    net::Request pedido;
    pedido.url = servidor.url() + "/x";
    // A worker thread's call runs where it is: no event loop of the screens' thread.
    std::thread([&] { EXPECT_NO_THROW(net::perform(pedido)); }).join();

    runtime::LibExit();
    Pintada janela;
    // A wait of 400 ms covers about eight timer ticks, yet no paint is expected: once the module
    // is closed the call blocks without processing events.
    EXPECT_EQ(pinturasDurante(janela, pedido), 0);
}
