/*
 * Tests the dialogs that ask a logged-in user for a password again, and the prompt for the e-mail
 * password. The login dialogs open a second connection to the server of the running session with
 * the typed name and password, report the outcome in conectou, current_user and codigo_user, and
 * close that connection again. Most tests queue a callback that types and clicks while the dialog
 * is modal, then check the dialog, the messages and the server afterwards. Filling in the session
 * user happens when the window is activated, so the helpers activate it before they act.
 */
#include "FrameworkTest.h"
#include "framework/U_AutenticaSenha.h"
#include "framework/U_LoginFaturamento.h"
#include "framework/U_LoginOrdemCompra.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"
#include "runtime/U_Erro.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// The one text for a refused login, whether the password is wrong, the user unknown or the server
// out of reach.
const QString Recusado = QStringLiteral("Senha e usuário não combinam !");

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// What the dialog's own connection saw when it logged in.
struct Backend {
    // Stays 0 when the dialog did not get a connection.
    int pid = 0;
    std::string user;
};

class LoginTest : public FrameworkTest {
protected:
    // Records the backend of the dialog's connection as it opens.
    void watch(framework::LoginDialog& dialog) {
        // Set this before the dialog is run. The hook asks on the dialog's own connection, so
        // current_user is the role that really logged in; a later connection overwrites what an
        // earlier one recorded.
        dialog.Database_Login.afterConnect = [this](db::Database& d) {
            backend.pid = PQbackendPID(d.handle());
            backend.user = fixtures::exec(d.handle(), "SELECT current_user");
        };
    }
    // Shows the dialog modally; while it is up it is activated, as the screen
    // does it, and the action runs.
    int run(framework::LoginDialog& dialog, const std::function<void()>& action) {
        // The callback is queued first and execModal then runs it. It returns the dialog's own
        // result, so the outcome is the one its buttons set and not one chosen by the test.
        screen.seam->whileModal([&](QDialog&) {
            QApplication::setActiveWindow(&dialog);
            action();
            return dialog.result();
        });
        return ui::execModal(dialog);
    }
    // Role names are compared exactly, so the name has to be given as the server stores it, not as
    // a user may have typed it.
    std::int64_t roleId(const std::string& role) const {
        return std::stoll(testDb.sql("SELECT oid FROM pg_roles WHERE rolname = '" + role + "'"));
    }
    // A backend ends a moment after its client hung up.
    bool backendGone(int pid) const {
        // Asks up to 200 times with 50 ms between, so about ten seconds pass before the backend
        // counts as still running.
        for (int i = 0; i < 200; ++i) {
            if (testDb.sql("SELECT count(*) FROM pg_stat_activity WHERE pid = " + std::to_string(pid)) == "0")
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    Backend backend;
};

// --- A successful re-check --------------------------------------------------

struct AcceptedCase {
    // The user is held as a function, so it is looked up when the test runs and not when the cases
    // are registered. The output operator makes gtest name the case in its reports.
    const char* name;
    fixtures::User (*user)();
    // Empty: the user name the window shows (the session user); else typed.
    const char* typed;
    bool inDictionary;
    friend std::ostream& operator<<(std::ostream& o, const AcceptedCase& c) { return o << c.name; }
};

class AcceptedTest : public LoginTest, public ::testing::WithParamInterface<AcceptedCase> {};

// The typed name is kept as typed, while the server logs in its own role. VISITANTE and visitante
// both get in as the same role, but the lower-case form is not found in the dictionary and leaves
// codigo_user at 0 instead of the role's oid.
TEST_P(AcceptedTest, TheTypedUserLogsInOnASecondBackendThatEndsWithTheDialog) {
    const AcceptedCase& c = GetParam();
    const fixtures::User user = c.user();
    TF_LoginOrdemCompra dialog(runtime::Application());
    watch(dialog);
    QString shown;
    const int result = run(dialog, [&] {
        // Read before a typed name replaces it, because the expected current_user falls back on
        // this value when the case types nothing.
        shown = dialog.Edit1->text();
        if (*c.typed)
            dialog.Edit1->setText(c.typed);
        dialog.Edit2->setText(q(user.password));
        dialog.B_Ok->click();
    });
    EXPECT_EQ(shown, "COMPRADOR") << "the window offers the session user";
    const QString typed = *c.typed ? QString(c.typed) : shown;
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(screen.seam->messages().empty());
    EXPECT_TRUE(dialog.conectou);
    EXPECT_EQ(dialog.current_user, typed);
    EXPECT_EQ(dialog.codigo_user, c.inDictionary ? roleId(user.name) : 0);
    // Stops the test if no connection was seen: with pid 0 the later search for the backend would
    // find none and pass without proving anything.
    ASSERT_NE(backend.pid, 0);
    EXPECT_NE(backend.pid, PQbackendPID(host.get())) << "a connection of its own, not the session";
    EXPECT_EQ(backend.user, user.name);
    // The client side is closed at once, but the server process needs a moment to end, which is
    // why the next check polls.
    EXPECT_FALSE(dialog.Database_Login.isConnected());
    EXPECT_TRUE(backendGone(backend.pid));
    EXPECT_TRUE(dialog.Edit2->text().isEmpty()) << "the password does not stay in the window";
}

INSTANTIATE_TEST_SUITE_P(Users, AcceptedTest,
                         ::testing::Values(AcceptedCase{"SessionUserAsShown", fixtures::buyer, "", true},
                                           AcceptedCase{"OtherUserInUpperCase", fixtures::noRights,
                                                        "VISITANTE", true},
                                           AcceptedCase{"LowerCaseNameIsNotInTheDictionary",
                                                        fixtures::noRights, "visitante", false}));

// --- Refused attempts -------------------------------------------------------

struct RefusedCase {
    // The password is a function as well, so that it can be derived from the fixture's user when
    // the test runs.
    const char* name;
    const char* user; // empty: the session user the window shows
    std::string (*password)();
    friend std::ostream& operator<<(std::ostream& o, const RefusedCase& c) { return o << c.name; }
};

// The case proves something only while the fixture's password holds a lower-case letter. The cast
// to unsigned char is needed because toupper is undefined for negative values.
std::string buyerPasswordInCapitals() {
    std::string p = fixtures::buyer().password;
    for (char& ch : p)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return p;
}

class RefusedTest : public LoginTest, public ::testing::WithParamInterface<RefusedCase> {};

// A refusal leaves the dialog open with the focus back in the password box, and it leaves no trace
// of the attempt in the result fields. Cancelling afterwards must not change that.
TEST_P(RefusedTest, SaysSoAndStaysOpenUntilCancelled) {
    const RefusedCase& c = GetParam();
    TF_LoginOrdemCompra dialog(runtime::Application());
    bool open = false;
    QWidget* focus = nullptr;
    run(dialog, [&] {
        if (*c.user)
            dialog.Edit1->setText(c.user);
        dialog.Edit2->setText(q(c.password()));
        dialog.B_Ok->click();
        // Visibility and focus are taken before the click on cancel, which closes the window and
        // would spoil both.
        open = dialog.isVisible();
        focus = dialog.focusWidget();
        EXPECT_FALSE(dialog.conectou);
        EXPECT_TRUE(dialog.current_user.isEmpty());
        EXPECT_FALSE(dialog.Database_Login.isConnected());
        dialog.B_Cancel->click();
    });
    // The checks below read the first message, so the test ends here unless there is exactly one.
    ASSERT_EQ(screen.seam->messages().size(), 1u);
    EXPECT_EQ(screen.seam->messages()[0].text, Recusado);
    EXPECT_EQ(screen.seam->messages()[0].type, ui::MsgType::Error);
    EXPECT_EQ(screen.seam->messages()[0].buttons, ui::Ok);
    EXPECT_TRUE(open) << "another attempt may follow";
    EXPECT_EQ(focus, dialog.Edit2);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.conectou);
    EXPECT_EQ(dialog.codigo_user, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Attempts, RefusedTest,
    ::testing::Values(RefusedCase{"WrongPassword", "", [] { return std::string("errada"); }},
                      RefusedCase{"PasswordInOtherLetterCase", "", buyerPasswordInCapitals},
                      RefusedCase{"UnknownUser", "ninguem", [] { return fixtures::buyer().password; }},
                      RefusedCase{"EmptyPassword", "", [] { return std::string(); }},
                      // The superuser may log in on the socket without a password:
                      // that proves nothing about what was typed.
                      RefusedCase{"ServerAsksNoPassword", "postgres",
                                  [] { return std::string("qualquer"); }}));

TEST_F(LoginTest, APasswordWithCapitalsGoesAsTyped) {
    // Roles belong to the whole server and not to one database, so the database's name is made
    // part of the role's to keep tests on other databases out of the way.
    const std::string role = "login_" + testDb.name();
    testDb.sql("CREATE ROLE " + role + " LOGIN PASSWORD 'Senha-Forte-9'");
    // Drops the role on every way out of the test, including a failed assertion or an exception,
    // since it would outlive the test database.
    struct Drop {
        const fixtures::TestDatabase& db;
        std::string role;
        ~Drop() { db.sql("DROP ROLE IF EXISTS " + role); }
    } drop{testDb, role};
    // The first round types the password in small letters and is refused; the second types it as
    // created and gets in. That makes one message in all, which the check after the loop expects.
    for (const char* typed : {"senha-forte-9", "Senha-Forte-9"}) {
        TF_LoginOrdemCompra dialog(runtime::Application());
        watch(dialog);
        // Cleared for each round, so that a refused attempt shows an empty user and not one left
        // from before.
        backend = {};
        run(dialog, [&] {
            dialog.Edit1->setText(q(role));
            // Sends single keys instead of setting the text, so anything the box does to typed
            // letters would take effect.
            QTest::keyClicks(dialog.Edit2, typed);
            EXPECT_EQ(dialog.Edit2->text(), typed) << "typed letters keep their case";
            dialog.B_Ok->click();
            // An accepted login has closed the window already; a refused one waits for another
            // attempt and must be cancelled for the modal run to end.
            if (dialog.isVisible())
                dialog.B_Cancel->click();
        });
        EXPECT_EQ(dialog.conectou, std::string(typed) == "Senha-Forte-9") << typed;
        EXPECT_EQ(backend.user, dialog.conectou ? role : "") << typed;
    }
    EXPECT_EQ(messageTexts(), std::vector<QString>{Recusado});
}

// --- Ways to end without success --------------------------------------------

struct EndCase {
    // A way of leaving the dialog, applied to one that is still open after a refused attempt.
    const char* name;
    void (*end)(TF_LoginOrdemCompra&);
    friend std::ostream& operator<<(std::ostream& o, const EndCase& c) { return o << c.name; }
};

class EndTest : public LoginTest, public ::testing::WithParamInterface<EndCase> {};

// One wrong attempt comes first, so the test also covers that a failed login leaves nothing behind
// which a later way out could turn into success.
TEST_P(EndTest, LeavesTheLoginRefused) {
    TF_LoginOrdemCompra dialog(runtime::Application());
    run(dialog, [&] {
        dialog.Edit2->setText("errada");
        dialog.B_Ok->click();
        GetParam().end(dialog);
    });
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.conectou);
    EXPECT_TRUE(dialog.current_user.isEmpty());
    EXPECT_FALSE(dialog.Database_Login.isConnected());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndTest,
    ::testing::Values(EndCase{"CancelButton", [](TF_LoginOrdemCompra& d) { d.B_Cancel->click(); }},
                      EndCase{"EscapeKey",
                              [](TF_LoginOrdemCompra& d) { QTest::keyClick(d.Edit2, Qt::Key_Escape); }},
                      EndCase{"CancelMenuItem", [](TF_LoginOrdemCompra& d) { d.Cancel1->click(); }},
                      EndCase{"TitleBar", [](TF_LoginOrdemCompra& d) { d.close(); }}));

// Both re-check dialogs speak Portuguese on their buttons and menu.
TEST_F(LoginTest, TheButtonsAreCaptionedInPortuguese) {
    TF_LoginOrdemCompra ordem(runtime::Application());
    TF_LoginFaturamento faturamento(runtime::Application());
    for (framework::LoginDialog* d :
         {static_cast<framework::LoginDialog*>(&ordem), static_cast<framework::LoginDialog*>(&faturamento)}) {
        EXPECT_EQ(d->B_Ok->caption(), "&OK");
        EXPECT_EQ(d->B_Cancel->caption(), "&Cancelar");
        EXPECT_EQ(d->Cancel1->text(), "&Cancelar");
    }
}

TEST_F(LoginTest, ActivatingTheWindowAgainShowsTheSessionUserAgain) {
    TF_LoginOrdemCompra dialog(runtime::Application());
    // Nothing is filled in on construction; the session user appears with the first activation.
    EXPECT_TRUE(dialog.Edit1->text().isEmpty());
    EXPECT_TRUE(dialog.Edit2->text().isEmpty());
    QWidget other;
    run(dialog, [&] {
        dialog.Edit1->setText("outro");
        dialog.Edit2->setText("errada");
        dialog.B_Ok->click();
        // The message box took the focus; closing it activates the login again.
        other.show();
        // The other window has to become active first, because activating a window that is already
        // active brings no new activation. The name 'outro' is then replaced by the session user
        // and the focus returns to the password.
        QApplication::setActiveWindow(&other);
        QApplication::setActiveWindow(&dialog);
        EXPECT_EQ(dialog.Edit1->text(), "COMPRADOR");
        EXPECT_EQ(QApplication::focusWidget(), dialog.Edit2);
        dialog.B_Cancel->click();
    });
}

// The session ended before the re-check opened: activating the window
// cannot read the session user. That is told once and the dialog closes
// refused; activating it again (the message closing does) says nothing more.
TEST_F(LoginTest, ALostSessionUnderTheDialogIsToldOnceAndClosesIt) {
    TF_LoginOrdemCompra dialog(runtime::Application());
    // A connection of its own, because the host session is the one being ended.
    const auto admin = testDb.connect();
    // Waits up to 30000 ms for the backend to end, so the session is gone before the dialog is
    // activated.
    fixtures::exec(admin.get(),
                   "SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(host.get())) + ", 30000)");
    QWidget other;
    bool visivel = true;
    const int result = run(dialog, [&] {
        // run() has activated the dialog before this line, so the failure has already been handled
        // and the window is closed by now.
        visivel = dialog.isVisible();
        for (int i = 0; i < 3; ++i) {
            other.show();
            QApplication::setActiveWindow(&other);
            QApplication::setActiveWindow(&dialog);
        }
    });
    EXPECT_FALSE(visivel) << "the dialog closed";
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dialog.conectou);
    // The list also names the login dialog itself, so the error form is counted instead of
    // comparing the whole list.
    const auto& forms = screen.seam->modalForms();
    EXPECT_EQ(std::count(forms.begin(), forms.end(), QStringLiteral("F_Erro")), 1);
    EXPECT_EQ(F_Erro->Memo1->toPlainText(),
              "A conexão com o banco de dados foi perdida e o que não foi gravado se perdeu. As telas serão "
              "fechadas: entre novamente no sistema e abra a tela outra vez.");
}

// Any failure to read the session user is shown once and ends the re-check,
// rather than coming back each time the message gives the window back.
TEST_F(LoginTest, AFailureWhenActivatedIsShownOnceAndClosesTheDialog) {
    // The session user is read from the one-row table, which the buyer may
    // no longer read.
    testDb.sql("REVOKE ALL ON public.dual FROM PUBLIC, vorta_user");
    TF_LoginOrdemCompra dialog(runtime::Application());
    QWidget other;
    // Together with the activation in run() the dialog is asked to become active four times, yet
    // the error form may come up once. Here the session itself is alive and just the reading of
    // the user fails.
    const int result = run(dialog, [&] {
        for (int i = 0; i < 3; ++i) {
            other.show();
            QApplication::setActiveWindow(&other);
            QApplication::setActiveWindow(&dialog);
        }
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dialog.conectou);
    const auto& forms = screen.seam->modalForms();
    EXPECT_EQ(std::count(forms.begin(), forms.end(), QStringLiteral("F_Erro")), 1);
}

// --- The server of the session, not a configured one ------------------------

// A buyer's session reached through a socket directory of the test's own,
// which the test then closes or silences: the session lives on, but nobody
// can reach its server there any more.
class DetourSession {
public:
    // Makes a link to the server's socket in a temporary directory and connects through it. libpq
    // takes a host that is a directory and looks there for .s.PGSQL. followed by the port, so the
    // link must carry the port the connection uses, 5432 unless PGPORT says otherwise. PGHOST has
    // to name the directory of the real socket.
    explicit DetourSession(const fixtures::TestDatabase& db) {
        const std::string port = std::getenv("PGPORT") ? std::getenv("PGPORT") : "5432";
        socket_ = dir_.path().toStdString() + "/.s.PGSQL." + port;
        const std::string real = std::string(std::getenv("PGHOST")) + "/.s.PGSQL." + port;
        if (::symlink(real.c_str(), socket_.c_str()) != 0)
            throw std::runtime_error("cannot link the server's socket");
        const std::string conninfo = db.conninfo(fixtures::buyer());
        const std::string where = dir_.path().toStdString();
        // The last argument of PQconnectdbParams lets dbname hold a whole connection string. Later
        // keywords win over earlier ones, so host must follow dbname for the detour to replace the
        // host in that string.
        const char* keys[] = {"dbname", "host", nullptr};
        const char* values[] = {conninfo.c_str(), where.c_str(), nullptr};
        session.reset(PQconnectdbParams(keys, values, 1));
        if (PQstatus(session.get()) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(session.get()));
        // Changes current_user to vorta_user while session_user remains the buyer, so the two can
        // be told apart.
        fixtures::exec(session.get(), "SET ROLE vorta_user");
    }
    // Closes just the listener; the link or socket file goes with the temporary directory.
    ~DetourSession() {
        if (listener_ >= 0)
            ::close(listener_);
    }
    // A copy would close the same listener a second time and share the connection, so copying is
    // ruled out.
    DetourSession(const DetourSession&) = delete;
    DetourSession& operator=(const DetourSession&) = delete;

    // Nothing listens there any more.
    void closePort() { ::unlink(socket_.c_str()); }
    // Something listens there and never answers.
    void silence() {
        // bind refuses a path that exists, so the link to the real server has to go first.
        closePort();
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copies at most one byte less than the field holds; the structure was zeroed, so the path
        // ends with a null byte.
        socket_.copy(address.sun_path, sizeof address.sun_path - 1);
        // The system completes up to a few connections for a listening socket although accept is
        // not called. A client therefore connects and then waits for an answer that does not come,
        // so the login has to give up by itself.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0)
            throw std::runtime_error("cannot listen");
    }

    // Lives on after the path is removed or replaced, because an established connection no longer
    // needs the file it was opened through.
    fixtures::Connection session;

private:
    QTemporaryDir dir_;
    std::string socket_;
    int listener_ = -1;
};

// How the server is put out of reach once the session stands.
struct UnreachableCase {
    const char* name;
    void (*cut)(DetourSession&);
    friend std::ostream& operator<<(std::ostream& o, const UnreachableCase& c) { return o << c.name; }
};

class UnreachableTest : public LoginTest, public ::testing::WithParamInterface<UnreachableCase> {};

// The order matters: the session is opened through the detour, the module is switched over to it,
// and the path is cut last. The login is then refused although the password is right, with the
// same message as a wrong one.
TEST_P(UnreachableTest, AServerOutOfReachRefusesTheLoginWithoutHanging) {
    DetourSession detour(testDb);
    runtime::DBSync(nullptr, detour.session.get(), nullptr);
    // A configured server that is reachable must not be used instead.
    DataModule_Library->Database1.params().setValue("SERVER NAME", q(testDb.serverName()));
    GetParam().cut(detour);
    TF_LoginOrdemCompra dialog(runtime::Application());
    run(dialog, [&] {
        EXPECT_EQ(dialog.Edit1->text(), "COMPRADOR") << "the session itself still works";
        dialog.Edit2->setText(q(fixtures::buyer().password));
        dialog.B_Ok->click();
        dialog.B_Cancel->click();
    });
    EXPECT_EQ(messageTexts(), std::vector<QString>{Recusado});
    EXPECT_FALSE(dialog.conectou);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, UnreachableTest,
    ::testing::Values(UnreachableCase{"ClosedPort", [](DetourSession& d) { d.closePort(); }},
                      UnreachableCase{"SilentServer", [](DetourSession& d) { d.silence(); }}));

// --- The password stays secret ----------------------------------------------

TEST_F(LoginTest, ThePasswordReachesNoMessageNorTheErrorFormNorTheClipboard) {
    // The secret is searched for in every place a text could end up: the message boxes, the error
    // form, its technical part and the clipboard.
    const QString segredo = q(fixtures::buyer().password);
    // The dictionary cannot be read: the failure after a good login goes to
    // the error form.
    testDb.sql("REVOKE SELECT ON all_users FROM vorta_user");
    TF_LoginOrdemCompra dialog(runtime::Application());
    bool open = false;
    screen.seam->whileModal([&](QDialog&) {
        QApplication::setActiveWindow(&dialog);
        // A wrong password that contains the right one: a message quoting what was typed would be
        // caught by the search for the secret.
        dialog.Edit2->setText("errada-" + segredo);
        dialog.B_Ok->click();
        dialog.Edit2->setText(segredo);
        dialog.Edit2->selectAll();
        dialog.Edit2->copy();
        EXPECT_NE(QGuiApplication::clipboard()->text(), segredo) << "a password box gives nothing to copy";
        // This time the password is right and the login itself succeeds, but reading all_users
        // fails after it. The dialog stays open, unconfirmed and disconnected.
        dialog.B_Ok->click();
        open = dialog.isVisible();
        EXPECT_FALSE(dialog.conectou) << "the re-check did not finish";
        EXPECT_FALSE(dialog.Database_Login.isConnected());
        dialog.B_Cancel->click();
        return dialog.result();
    });
    QString shown, technical, copied;
    // Runs inside the second click on OK above, when the error form opens over the login dialog.
    screen.seam->whileModal([&](QDialog&) {
        shown = F_Erro->Memo1->toPlainText();
        technical = F_Erro->sMensagemTecnica;
        // Puts the technical details on the clipboard, which is then read; the check that it is
        // not empty keeps the search for the secret from passing on nothing.
        F_Erro->Copiarinformaestcnicas1Click();
        copied = QGuiApplication::clipboard()->text();
        return int(ui::mrOk);
    });
    // Called directly, because run() would queue a callback of its own behind the two already
    // waiting and the order of the dialogs would no longer match.
    ui::execModal(dialog);
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_LoginOrdemCompra", "F_Erro"}));
    EXPECT_TRUE(open);
    EXPECT_TRUE(technical.contains("all_users")) << technical.toStdString();
    EXPECT_FALSE(copied.isEmpty());
    for (const QString& text : messageTexts())
        EXPECT_FALSE(text.contains(segredo)) << text.toStdString();
    for (const QString& text : {shown, technical, copied})
        EXPECT_FALSE(text.contains(segredo)) << text.toStdString();
    EXPECT_FALSE(dialog.conectou);
}

// --- The hidden variant -----------------------------------------------------

TEST_F(LoginTest, TheHiddenDialogChecksTheSessionUserWithThePasswordAndEnter) {
    TF_LoginFaturamento dialog(runtime::Application());
    watch(dialog);
    EXPECT_TRUE(dialog.Edit2->text().isEmpty()) << "no built-in password";
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QRegion mask;
    QWidget* focus = nullptr;
    const int result = run(dialog, [&] {
        // Mask and focus are read while the dialog is up, since both belong to the shown window.
        mask = dialog.mask();
        focus = QApplication::focusWidget();
        QTest::keyClicks(dialog.Edit2, q(fixtures::buyer().password));
        QTest::keyClick(dialog.Edit2, Qt::Key_Return);
    });
    // The visible region begins at x 200 and y 182. The window must end before one of these, or
    // part of it would appear on the screen, which the next check rules out.
    EXPECT_EQ(mask, QRegion(200, 182, 199, 18));
    EXPECT_FALSE(mask.intersects(dialog.rect())) << "nothing of the window is seen";
    EXPECT_EQ(focus, dialog.Edit2);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(dialog.conectou);
    EXPECT_EQ(dialog.current_user, "COMPRADOR");
    EXPECT_EQ(backend.user, fixtures::buyer().name);
}

// Differs from the visible dialog, which reports a refusal and waits for another try: here the
// first wrong password closes the window without a message, and the caller learns of it from the
// result alone.
TEST_F(LoginTest, TheHiddenDialogClosesSilentlyOnAWrongPassword) {
    TF_LoginFaturamento dialog(runtime::Application());
    bool open = true;
    run(dialog, [&] {
        dialog.Edit2->setText("errada");
        dialog.B_Ok->click();
        open = dialog.isVisible();
    });
    EXPECT_FALSE(open);
    EXPECT_TRUE(screen.seam->messages().empty());
    EXPECT_FALSE(dialog.conectou);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// --- The e-mail password prompt ---------------------------------------------

class AutenticaSenhaTest : public LoginTest {
protected:
    // Shows the prompt as the caller does and runs the action while it is up.
    void show(TF_AutenticaSenha& prompt, const std::function<void()>& action) {
        // The caller's part: the address is given and Autenticou is cleared, so a true value
        // afterwards stems from this showing of the prompt.
        prompt.edtEmail->setText("comprador@exemplo.com.br");
        prompt.Autenticou = false;
        // The modal result says nothing in these tests; they judge by Autenticou, so mrNone is
        // enough.
        screen.seam->whileModal([&](QDialog&) {
            QApplication::setActiveWindow(&prompt);
            action();
            return int(ui::mrNone);
        });
        ui::execModal(prompt);
    }
};

TEST_F(AutenticaSenhaTest, ConfirmsFirstCancelsAfterAndStartsInThePasswordBox) {
    TF_AutenticaSenha prompt(nullptr);
    EXPECT_EQ(prompt.windowTitle(), "Autenticação da Senha de Email");
    EXPECT_EQ(prompt.B_Sair->caption(), "C&ancelar");
    EXPECT_EQ(prompt.B_Sair->hint(), "Fechar a tela cancelando o processo");
    EXPECT_EQ(prompt.B_Confirma->caption(), "&Confirmar");
    EXPECT_EQ(prompt.edtSenha->echoMode(), QLineEdit::Password);
    show(prompt, [&] {
        // Positions are checked while the prompt is shown: confirm must end no further right than
        // x 70, where cancel begins.
        EXPECT_LE(prompt.B_Confirma->geometry().right(), prompt.B_Sair->x());
        EXPECT_EQ(prompt.B_Sair->x(), 70);
        EXPECT_FALSE(prompt.edtEmail->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), prompt.edtSenha);
        prompt.B_Sair->click();
    });
    EXPECT_FALSE(prompt.Autenticou);
}

struct PasswordCase {
    const char* name;
    const char* typed;
    bool accepted;
    friend std::ostream& operator<<(std::ostream& o, const PasswordCase& c) { return o << c.name; }
};

class PasswordTest : public AutenticaSenhaTest, public ::testing::WithParamInterface<PasswordCase> {};

// An empty text and three blanks are refused with a message, after which the prompt stays open
// with the focus in the password box. ' Minha Senha ' is accepted and keeps its outer blanks, so
// the blank test must not trim the text the caller reads.
TEST_P(PasswordTest, OnlyABlankPasswordIsRefused) {
    const PasswordCase& c = GetParam();
    TF_AutenticaSenha prompt(nullptr);
    bool open = false;
    QWidget* focus = nullptr;
    show(prompt, [&] {
        prompt.cbGravaSenha->setChecked(true);
        prompt.edtSenha->setText(c.typed);
        prompt.B_Confirma->click();
        open = prompt.isVisible();
        focus = QApplication::focusWidget();
        // A confirmed prompt has closed itself; a refused one is still open and needs Escape to
        // leave, which keeps Autenticou false.
        if (open)
            QTest::keyClick(prompt.edtSenha, Qt::Key_Escape);
    });
    EXPECT_EQ(prompt.Autenticou, c.accepted);
    EXPECT_EQ(open, !c.accepted);
    EXPECT_FALSE(prompt.isVisible());
    if (c.accepted) {
        EXPECT_TRUE(screen.seam->messages().empty());
        EXPECT_EQ(prompt.edtSenha->text(), c.typed) << "the caller reads what was typed";
        EXPECT_TRUE(prompt.cbGravaSenha->isChecked());
    } else {
        ASSERT_EQ(screen.seam->messages().size(), 1u);
        EXPECT_EQ(screen.seam->messages()[0].text, "Informe a senha e confirme!");
        EXPECT_EQ(screen.seam->messages()[0].type, ui::MsgType::Information);
        EXPECT_EQ(focus, prompt.edtSenha);
    }
}

INSTANTIATE_TEST_SUITE_P(Passwords, PasswordTest,
                         ::testing::Values(PasswordCase{"Empty", "", false},
                                           PasswordCase{"Blanks", "   ", false},
                                           PasswordCase{"InnerBlanks", " Minha Senha ", true}));

} // namespace
