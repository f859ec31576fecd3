#include "fixtures/TestDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct HostRun {
    int exitCode;
    QString errors;
};

class HostTest : public ::testing::Test {
protected:
    explicit HostTest(fixtures::Template from = fixtures::Template::base) : testDb(from) {}
    HostRun host(const QStringList& arguments, const fixtures::User& user = fixtures::buyer()) {
        QProcess p;
        p.setProgram(VORTA_HOST);
        p.setArguments(QStringList{"--db", QString::fromStdString(testDb.conninfo(user))} + arguments);
        p.start();
        EXPECT_TRUE(p.waitForFinished(120000));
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

class LibraryTest : public HostTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LibraryTest, LoadsTakesTheSessionAndUnloads) {
    const HostRun r = host({"--language", "3", "--company", "2", GetParam()});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(testDb.sql("SELECT count(*) FROM vorta.vorta_session WHERE name LIKE '*BDE*%'"), "0");
}

INSTANTIATE_TEST_SUITE_P(Libraries, LibraryTest,
                         ::testing::Values("ordensgado", "monitorpreco", "precoorigem"));

TEST_F(HostTest, AFormLeftOpenByANonModalExportClosesCleanlyAtUnload) {
    const HostRun r = host({VORTA_TEST_MODULE, "Ex_F_Teste"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_FALSE(r.errors.contains("F_Teste")) << r.errors.toStdString();
}

TEST_F(HostTest, ThePriceTableListOpensOnTheSessionAndClosesWithTheLibrary) {
    const HostRun r = host({"precoorigem", "Ex_F_PrecoOriginacao"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
}

TEST_F(HostDemoTest, ThePriceMonitoringReportOpensOnTheDemoDataAndClosesWithTheLibrary) {
    const HostRun r = host({"monitorpreco", "Ex_F_RMonitoramentoPrecoOriginacao"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
}

TEST_F(HostDemoTest, ThePurchaseOrderParametersOpenOnTheDemoDataAndCloseWithTheLibrary) {
    const HostRun r = host({"ordensgado", "Ex_F_Parametro"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
}

TEST_F(HostDemoTest, ThePurchaseOrderCalendarOpensOnTheDemoDataAndClosesWithTheLibrary) {
    const HostRun r = host({"ordensgado", "Ex_F_OrdemCompra"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_FALSE(r.errors.contains(QStringLiteral("vorta-host:"))) << r.errors.toStdString();
}

// The error is an object of the library's own code: the host reports it
// before the library goes, and ends with status 1, not a crash.
TEST_F(HostTest, AnExportThatFailsIsReportedBeforeTheLibraryIsUnloaded) {
    const HostRun r = host({VORTA_TEST_MODULE, "Ex_F_Falha"});
    EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
    EXPECT_TRUE(
        r.errors.contains(QStringLiteral("vorta-host: erro em Ex_F_Falha da biblioteca libvortatest.so: ")))
        << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(QStringLiteral("tabela_que_nao_existe"))) << r.errors.toStdString();
}

TEST_F(HostTest, ADBSyncThatFailsIsReportedBeforeTheLibraryIsUnloaded) {
    // The library cannot consume the hand-over rows.
    testDb.sql("REVOKE DELETE ON vorta.vorta_session FROM vorta_user");
    const HostRun r = host({"precoorigem", "Ex_F_PrecoOriginacao"});
    EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
    EXPECT_TRUE(
        r.errors.contains(QStringLiteral("vorta-host: erro em DBSync da biblioteca libprecoorigem.so: ")))
        << r.errors.toStdString();
}

TEST_F(HostTest, FailuresEndWithANonZeroStatus) {
    EXPECT_EQ(host({VORTA_TEST_MODULE, "Ex_F_Nenhum"}).exitCode, 1);
    EXPECT_EQ(host({"nolibrary"}).exitCode, 1);
    const HostRun wrongPassword = host({"precoorigem"}, {fixtures::buyer().name, "wrong"});
    EXPECT_EQ(wrongPassword.exitCode, 1);
    EXPECT_TRUE(wrongPassword.errors.contains("password authentication failed"))
        << wrongPassword.errors.toStdString();
}

} // namespace
