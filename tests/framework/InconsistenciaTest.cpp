/*
 * Takes a failed online accounting from the exception to the form the user sees, and on to the
 * state of the inconsistency table afterwards. Documents are put in the pending table, a
 * CTB_ONLINE error is handed to the exception handler, and the tests check which modal form came
 * up. The scripted seam plays the user: a callback queued with whileModal before the failure runs
 * once the form is up and ends with a modal result. What the callback saw is carried out in local
 * variables, because the list form is released before the checks run.
 */
#include "fixtures/ModuleSession.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/Startup.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "runtime/Modulo.h"
#include "runtime/U_Erro.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using fixtures::exec;

namespace {

// A failure of the online accounting, as the database raises it.
class InconsistenciaTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::takeOverSession(host.get(), framework::startupForms(true)); }
    void TearDown() override { fixtures::releaseSession(); }

    // The digit of i completes the day, so count may be at most 10: i = 0 gives 2026-12-10 with
    // key 5800, i = 1 gives 2026-12-11 with key 5801, and i = 10 would no longer form a date.
    void pending(int count) {
        for (int i = 0; i < count; ++i)
            testDb.sql(
                "INSERT INTO vorta_fis.contabilizacao_pendencia (codigo_empresa, data, chave, especie, "
                "documento, descricao_erro) VALUES (1, timestamp '2026-12-1" +
                std::to_string(i) + "', " + std::to_string(5800 + i) +
                ", 'NFE', '0001', 'Conta contábil não parametrizada')");
    }
    // Hands the exception over as a pointer, so nothing is thrown in the test itself. Callbacks
    // for the forms must be queued before this call, since the checks right after it already
    // expect the forms to have come and gone.
    void fail() {
        QObject sender;
        ui::handleException(&sender, std::make_exception_ptr(
                                         std::runtime_error("ORA-20001: erro CTB_ONLINE ao contabilizar")));
    }
    // Counts over the host connection, which the module took over, so rows its own transaction has
    // not yet committed would be counted too. The count comes back as text.
    std::string listed() {
        return exec(host.get(), "SELECT count(*) FROM vorta_fis.inconsistencia_contabilizacao");
    }

    // Must be declared before host, whose initialiser connects through it; the reverse order of
    // destruction then closes the connection first.
    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
};

TEST_F(InconsistenciaTest, TheRefusedDocumentsAreListedAndClearedAfterwards) {
    pending(2);
    QString footer, periodo, empresa;
    // Starts at -1 so that a callback that did not run cannot pass for an empty list.
    int rows = -1;
    screen.seam->whileModal([&](QDialog& form) {
        auto& list = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
        rows = list.Q_Inconsistencia->recordCount();
        footer = list.cxGrid1DBTableView1->footerText(0);
        periodo = list.sPeriodoContabil;
        empresa = list.sEmpresaContabil;
        return int(ui::mrOk);
    });
    fail();
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"F_ProcessarContabilizacaoInconsistencia"});
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(footer, "Total: 2");
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} a \\d\\d/\\d\\d/\\d{4}$").match(periodo).hasMatch())
        << periodo.toStdString();
    EXPECT_FALSE(empresa.isEmpty());
    EXPECT_EQ(empresa, empresa.toUpper());
    EXPECT_EQ(listed(), "0");
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr) << "released after the translation";
}

TEST_F(InconsistenciaTest, WithNothingToListTheMessageIsShownInstead) {
    fail();
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"F_Erro"});
    // Unlike the list form, F_Erro is still there after its modal run, so its text can be read
    // here.
    EXPECT_TRUE(F_Erro->sMensagemTecnica.contains("CTB_ONLINE"));
    EXPECT_EQ(listed(), "0");
}

TEST_F(InconsistenciaTest, WhenRecordingFailsTheMessageIsShownAndTheListStillCleared) {
    pending(1);
    // The raised exception undoes the insert of 'x' together with the failed call. The row 'de
    // antes', inserted separately below, is what gives the clearing something to remove.
    testDb.sql("CREATE OR REPLACE PROCEDURE vorta_fis_pkg_inconsistencia_contabil.grava_inconsistencia() "
               "LANGUAGE plpgsql AS $$ BEGIN INSERT INTO vorta_fis.inconsistencia_contabilizacao "
               "(codigo_empresa, descricao_erro) VALUES (1, 'x'); RAISE EXCEPTION 'falhou'; END $$");
    exec(host.get(), "INSERT INTO vorta_fis.inconsistencia_contabilizacao (codigo_empresa, descricao_erro) "
                     "VALUES (1, 'de antes')");
    fail();
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"F_Erro"});
    EXPECT_EQ(listed(), "0");
}

TEST_F(InconsistenciaTest, ThePrintedListHoldsTheCompanyThePeriodAndEveryWholeErrorText) {
    pending(2);
    // Lengthens the second document of pending(2) by eight times 46 characters and ends it with
    // FIM, so finding that word in the print shows that the text was not cut.
    testDb.sql("UPDATE vorta_fis.contabilizacao_pendencia SET descricao_erro = descricao_erro || "
               "repeat(' e o centro de custo não está ativo no período', 8) || ' FIM' WHERE chave = 5801");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inconsistencias.pdf"));
    QString empresa;
    // Two callbacks are queued and used in the order the dialogs open: the click on B_Imprime
    // inside this one brings up the print dialog, which the next one answers.
    screen.seam->whileModal([&](QDialog& form) {
        auto& list = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
        empresa = list.sEmpresaContabil;
        list.B_Imprime->click();
        return int(ui::mrOk);
    });
    screen.seam->whileModal([&](QDialog& dialog) {
        // Turns the printer of the dialog to a PDF file, so the test needs no real printer and can
        // read the result back.
        QPrinter* printer = dynamic_cast<QPrintDialog&>(dialog).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return int(QDialog::Accepted);
    });
    fail();
    EXPECT_EQ(screen.seam->modalForms(),
              std::vector<QString>({"F_ProcessarContabilizacaoInconsistencia", "PrintDialog"}));
    if (const char* samples = std::getenv("VORTA_REPORT_SAMPLES"))
        QFile::copy(path, QString::fromLocal8Bit(samples) + QStringLiteral("/inconsistencias.pdf"));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    // simplified() turns line breaks into single blanks, so phrases that wrap in the PDF can still
    // be found as one piece.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    EXPECT_TRUE(printed.contains("Relação Inconsistências Contabilização")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Empresa: " + empresa));
    // The back reference demands the same date twice: the period begins and ends on one day.
    EXPECT_TRUE(QRegularExpression("Período: (\\d\\d/\\d\\d/\\d{4}) a \\1").match(printed).hasMatch());
    EXPECT_TRUE(printed.contains("5800")) << "key of the first document";
    EXPECT_TRUE(printed.contains("10/12/2026"));
    EXPECT_TRUE(printed.contains("período FIM")) << "the whole text, over several lines";
    EXPECT_TRUE(printed.contains("Pag.: 1"));
    EXPECT_TRUE(printed.contains("Emissão:"));
}

} // namespace
