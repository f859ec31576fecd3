/*
 * Runs the host program as a separate process on a test database and judges it by its exit status,
 * its error output and, for forms that stay open, the lines it prints. A crash in the host or a
 * library therefore shows up as a failed run and does not take the test program down.
 * HostTest::host serves runs that end by themselves; UntilClosedTest drives its own process
 * because it has to read output and send a signal while the form is open. HostDemoTest differs
 * only in the template its database is made from.
 */
#include "fixtures/TestDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct HostRun {
    int exitCode;
    QString errors;
};

class HostTest : public ::testing::Test {
protected:
    explicit HostTest(fixtures::Template from = fixtures::Template::base) : testDb(from) {}
    // The connection argument is built from the given user, which lets a test log in with a wrong
    // password.
    HostRun host(const QStringList& arguments, const fixtures::User& user = fixtures::buyer()) {
        QProcess p;
        p.setProgram(VORTA_HOST);
        p.setArguments(QStringList{"--db", QString::fromStdString(testDb.conninfo(user))} + arguments);
        p.start();
        EXPECT_TRUE(p.waitForFinished(120000));
        // The exit code means nothing after a crash, so -1 stands in for it; no test expects that
        // value, and a crash cannot pass for an ordinary failure status.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardError())};
    }
    fixtures::TestDatabase testDb;
};

// On the demo's data.
class HostDemoTest : public HostTest {
protected:
    HostDemoTest() : HostTest(fixtures::Template::demo) {}
};

// HostTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LibraryTest : public HostTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LibraryTest, LoadsTakesTheSessionAndUnloads) {
    const HostRun r = host({"--language", "3", "--company", "2", GetParam()});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // In LIKE the asterisks are literal and only % is a wildcard, so this counts rows such as
    // '*BDE*LANGUAGE'. Zero means that none of the session parameters is left behind after the
    // run.
    EXPECT_EQ(testDb.sql("SELECT count(*) FROM vorta.vorta_session WHERE name LIKE '*BDE*%'"), "0");
}

INSTANTIATE_TEST_SUITE_P(Libraries, LibraryTest,
                         ::testing::Values("ordensgado", "monitorpreco", "precoorigem"));

TEST_F(HostTest, AFormLeftOpenByANonModalExportClosesCleanlyAtUnload) {
    const HostRun r = host({"--smoke-test", VORTA_TEST_MODULE, "Ex_F_Teste"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // An exit status of 0 alone would not reveal a complaint about the form written during unload.
    EXPECT_FALSE(r.errors.contains("F_Teste")) << r.errors.toStdString();
}

TEST_F(HostTest, ThePriceTableListOpensOnTheSessionAndClosesWithTheLibrary) {
    const HostRun r = host({"--smoke-test", "precoorigem", "Ex_F_PrecoOriginacao"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
}

TEST_F(HostDemoTest, ThePriceMonitoringReportOpensOnTheDemoDataAndClosesWithTheLibrary) {
    const HostRun r = host({"--smoke-test", "monitorpreco", "Ex_F_RMonitoramentoPrecoOriginacao"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
}

TEST_F(HostDemoTest, ThePurchaseOrderParametersOpenOnTheDemoDataAndCloseWithTheLibrary) {
    const HostRun r = host({"--smoke-test", "ordensgado", "Ex_F_Parametro"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
}

TEST_F(HostDemoTest, ThePurchaseOrderCalendarOpensOnTheDemoDataAndClosesWithTheLibrary) {
    const HostRun r = host({"--smoke-test", "ordensgado", "Ex_F_OrdemCompra"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_FALSE(r.errors.contains(QStringLiteral("vorta-host:"))) << r.errors.toStdString();
}

// Without --smoke-test the form runs until it is closed: by the user (here
// the form closing itself once shown) or from outside (SIGTERM, as a session
// ending sends), modal or not; then the library is closed and unloaded.
struct UntilClosedCase {
    // Empty for a non-modal run. The test then adds no argument at all, since an empty string
    // would reach the host as an argument of its own.
    const char* mode;
    const char* exportName;
    bool closedFromOutside;
    friend std::ostream& operator<<(std::ostream& o, const UntilClosedCase& c) {
        return o << (*c.mode ? c.mode : "non-modal") << " " << c.exportName
                 << (c.closedFromOutside ? " closed from outside" : " closing itself");
    }
};

class UntilClosedTest : public HostTest, public ::testing::WithParamInterface<UntilClosedCase> {};

TEST_P(UntilClosedTest, TheFormRunsUntilItIsClosed) {
    const UntilClosedCase c = GetParam();
    QStringList arguments{"--db", QString::fromStdString(testDb.conninfo(fixtures::buyer()))};
    if (*c.mode)
        arguments << c.mode;
    arguments << VORTA_TEST_MODULE << c.exportName;
    QProcess p;
    p.start(VORTA_HOST, arguments);
    QByteArray out;
    // Output can arrive in pieces, so it is collected until the whole line is there. The wait also
    // ends when the process exits or stays silent for two minutes, and the assertion below then
    // reports it.
    while (!out.contains("F_Teste shown\n") && p.waitForReadyRead(120000))
        out += p.readAllStandardOutput();
    ASSERT_TRUE(out.contains("F_Teste shown\n")) << p.readAllStandardError().toStdString();
    if (c.closedFromOutside) {
        // Shown and still running: nothing but the close ends it.
        EXPECT_FALSE(out.contains("F_Teste closed"));
        EXPECT_EQ(p.state(), QProcess::Running);
        // On Unix this sends SIGTERM, which the host can handle and turn into an orderly close;
        // kill() would leave it no chance.
        p.terminate();
    }
    ASSERT_TRUE(p.waitForFinished(120000));
    // The loop may have stopped at "F_Teste shown\n", so the closing line is often still unread.
    // The text is complete only after the process has finished, and the check on its ending relies
    // on that.
    out += p.readAllStandardOutput();
    const QString errors = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << errors.toStdString();
    EXPECT_TRUE(out.endsWith("F_Teste shown\nF_Teste closed\n")) << out.toStdString();
    EXPECT_FALSE(errors.contains("vorta-host:")) << errors.toStdString();
}

// Crosses both modes with both ways of closing; Ex_F_TesteFecha is the export whose form closes
// itself.
INSTANTIATE_TEST_SUITE_P(Modes, UntilClosedTest,
                         ::testing::Values(UntilClosedCase{"", "Ex_F_Teste", true},
                                           UntilClosedCase{"--modal", "Ex_F_Teste", true},
                                           UntilClosedCase{"", "Ex_F_TesteFecha", false},
                                           UntilClosedCase{"--modal", "Ex_F_TesteFecha", false}));

// The error is an object of the library's own code: the host reports it
// before the library goes, and ends with status 1, not a crash.
TEST_F(HostTest, AnExportThatFailsIsReportedBeforeTheLibraryIsUnloaded) {
    const HostRun r = host({VORTA_TEST_MODULE, "Ex_F_Falha"});
    EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
    EXPECT_TRUE(
        r.errors.contains(QStringLiteral("vorta-host: erro em Ex_F_Falha da biblioteca libvortatest.so: ")))
        << r.errors.toStdString();
    // The missing table's name must survive into the report, so a general failure message would
    // not do.
    EXPECT_TRUE(r.errors.contains(QStringLiteral("tabela_que_nao_existe"))) << r.errors.toStdString();
}

TEST_F(HostTest, ADBSyncThatFailsIsReportedBeforeTheLibraryIsUnloaded) {
    // The library cannot consume the hand-over rows.
    testDb.sql("REVOKE DELETE ON vorta.vorta_session FROM vorta_user");
    // The privilege is withdrawn before the host starts. An export is named as well, yet the error
    // must be reported for DBSync, the earlier step.
    const HostRun r = host({"precoorigem", "Ex_F_PrecoOriginacao"});
    EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
    EXPECT_TRUE(
        r.errors.contains(QStringLiteral("vorta-host: erro em DBSync da biblioteca libprecoorigem.so: ")))
        << r.errors.toStdString();
}

TEST_F(HostTest, FailuresEndWithANonZeroStatus) {
    // Comparing with exactly 1 also rules out a crash, which host() returns as -1. An unknown
    // export and an unknown library share this status, while the contradictory options below give
    // 2.
    EXPECT_EQ(host({VORTA_TEST_MODULE, "Ex_F_Nenhum"}).exitCode, 1);
    EXPECT_EQ(host({"nolibrary"}).exitCode, 1);
    // A modal form waits for its close; a smoke test does not wait at all.
    EXPECT_EQ(host({"--modal", "--smoke-test", "precoorigem"}).exitCode, 2);
    // The user name is the right one, so the password is the only thing wrong with the login.
    const HostRun wrongPassword = host({"precoorigem"}, {fixtures::buyer().name, "wrong"});
    EXPECT_EQ(wrongPassword.exitCode, 1);
    EXPECT_TRUE(wrongPassword.errors.contains("password authentication failed"))
        << wrongPassword.errors.toStdString();
}

} // namespace
