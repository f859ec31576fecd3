#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "platform/db/Error.h"
#include "platform/ui/ExceptionGuard.h"
#include "runtime/Modulo.h"
#include "runtime/U_DataModule_Library.h"
#include "runtime/U_Erro.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using fixtures::exec;

namespace {

class ErroTest : public ::testing::Test {
protected:
    void SetUp() override {
        exec(host.get(), "SET ROLE vorta_user");
        exec(host.get(), "CALL vorta_pkg_vorta.set_empresa(1)");
        runtime::InicializaModulo({});
        runtime::DBSync(nullptr, host.get(), nullptr);
    }
    void TearDown() override { runtime::finalizeModule(); }

    // What the user read in the error form for a failure of a handler.
    template <class Failure> QString shown(const Failure& failure) {
        QString text;
        screen.seam->whileModal([&text](QDialog& form) {
            text = form.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
            return int(ui::mrOk);
        });
        QObject sender;
        ui::handleException(&sender, std::make_exception_ptr(failure));
        return text;
    }

    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
};

TEST_F(ErroTest, ShowsTheDatabasesWordsForTheMessageAndKeepsTheRawOne) {
    const std::string raw = "duplicate key value violates unique constraint \"empresa_pkey\"";
    const QString text = shown(db::Error(raw));
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"F_Erro"});
    EXPECT_NE(text, QString::fromStdString(raw));
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(F_Erro->sMensagemTecnica, QString::fromStdString(raw));
    EXPECT_EQ(F_Erro->windowTitle(), "Mensagem");
}

TEST_F(ErroTest, WhenTheLookupFailsTheRawMessageIsShown) {
    testDb.sql("DROP FUNCTION vorta_pkg_erro.mensagem_erro(text)");
    EXPECT_EQ(shown(std::runtime_error("Falhou a conexão")), "Falhou a conexão");
}

TEST_F(ErroTest, AnAbortShowsNothingAndTheApplicationGoesOn) {
    QPushButton button;
    ui::on(&button, &QPushButton::clicked, &button, [] { throw db::Abort(); });
    button.click();
    ui::on(&button, &QPushButton::clicked, &button, [] { throw std::runtime_error("no botão"); });
    screen.seam->whileModal([](QDialog&) { return int(ui::mrOk); });
    button.click();
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"F_Erro"}) << "only the real failure";
    EXPECT_EQ(F_Erro->sMensagemTecnica, "no botão");
}

TEST_F(ErroTest, TechnicalInformationGoesToTheClipboardInFiveParts) {
    shown(std::runtime_error("mensagem crua"));
    F_Erro->Memo1->setPlainText("linha 1\nlinha 2");
    F_Erro->Copiarinformaestcnicas1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "****** Mensagem Exibida ******\nlinha 1\nlinha 2\n\n"
                                                    "****** Mensagem Técnica ******\nmensagem crua\n");
}

TEST_F(ErroTest, OpensCentredOnTheWindowTheFailureCameFrom) {
    QWidget window;
    window.setGeometry(0, 0, 520, 400);
    auto* button = new QPushButton(QStringLiteral("Gravar"), &window);
    window.show();
    ui::on(button, &QPushButton::clicked, button, [] { throw std::runtime_error("no botão"); });
    QRect shownAt;
    const auto where = [&shownAt](QDialog& form) {
        form.show();
        shownAt = form.frameGeometry();
        form.hide();
        return int(ui::mrOk);
    };
    screen.seam->whileModal(where);
    button->click();
    EXPECT_LE((shownAt.center() - window.frameGeometry().center()).manhattanLength(), 2)
        << shownAt.x() << "," << shownAt.y();

    // A window at the screen's edge: the form stays whole on the screen.
    const QRect free = window.screen()->availableGeometry();
    window.move(free.right() - 100, free.bottom() - 100);
    screen.seam->whileModal(where);
    button->click();
    EXPECT_TRUE(free.contains(shownAt)) << shownAt.x() << "," << shownAt.y();
}

TEST_F(ErroTest, EnterClosesTheForm) {
    int result = -1;
    screen.seam->whileModal([&result](QDialog& form) {
        form.show();
        QApplication::setActiveWindow(&form);
        QTest::keyClick(&form, Qt::Key_Return);
        result = form.result();
        form.hide();
        return result;
    });
    QObject sender;
    ui::handleException(&sender, std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_EQ(result, ui::mrOk);
}

} // namespace
