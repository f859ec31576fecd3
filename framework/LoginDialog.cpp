#include "LoginDialog.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Menus.h"
#include "runtime/U_DataModule_Library.h"
#include "runtime/U_VORTA.h"

#include <QKeyEvent>
#include <libpq-fe.h>

namespace framework {

namespace {

// The user's id in the dictionary, which keeps names in upper case.
std::int64_t codigoUsuario(const QString& usuario) {
    db::Query q;
    q.sql().add(QStringLiteral("select user_id id from all_users where username = :usuario"));
    q.param(u"usuario").setText(usuario);
    q.open();
    return q.isEmpty() ? 0 : q.field(u"id").asInteger();
}

} // namespace

LoginDialog::LoginDialog(QWidget* owner)
    : TCF_Login(owner), PopupMenu1(new ui::PopupMenu(this)), Ok1(nullptr), Cancel1(nullptr) {
    setWindowTitle(QStringLiteral("Login"));
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Ok1 = PopupMenu1->addItem(QStringLiteral("Ok1"), QStringLiteral("&Ok"), QStringLiteral("Enter"),
                              [this] { B_OkClick(); });
    Cancel1 = PopupMenu1->addItem(QStringLiteral("Cancel1"), QStringLiteral("&Cancelar"),
                                  QStringLiteral("Escape"), [this] { B_CancelClick(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    ui::on(this, &QWidget::customContextMenuRequested, this,
           [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
    B_Ok->onClick = [this] { B_OkClick(); };
    B_Cancel->onClick = [this] { B_CancelClick(); };
}

bool LoginDialog::Confere() {
    ui::execModal(*this);
    if (!conectou && DataModule_Library && DataModule_Library->Database1.connectionLost())
        throw db::ConnectionLost(PQerrorMessage(DataModule_Library->Database1.handle()));
    return conectou;
}

void LoginDialog::FormActivate() {
    Edit1->setText(UsuarioAtual());
    Edit2->setFocus();
}

bool LoginDialog::FormKeyDown(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        B_Ok->click();
        return true;
    case Qt::Key_Escape:
        B_Cancel->click();
        return true;
    default:
        return false;
    }
}

bool LoginDialog::conecta(const QString& usuario, const QString& senha) {
    Database_Login.close();
    Database_Login.params().clear();
    // With no user or no password libpq would take them from the environment
    // or a password file, and nothing typed would be proven.
    if (usuario.isEmpty() || senha.isEmpty())
        return false;
    // Login role names are lower case, as unquoted names fold; the session
    // user is shown in upper case. The password is case-sensitive and goes
    // as typed, as a value of its own, never inside a connection string.
    Database_Login.params().setValue(QStringLiteral("USER NAME"), usuario.toLower());
    Database_Login.params().setValue(QStringLiteral("PASSWORD"), senha);
    try {
        pg_conn* sessao = DataModule_Library ? DataModule_Library->Database1.handle() : nullptr;
        db::ConnectOptions servidor = db::serverOf(sessao);
        servidor.emplace_back("connect_timeout", std::to_string(LoginTimeoutSeconds));
        Database_Login.open(servidor);
    } catch (const std::exception&) {
        // Any failure to connect counts as a refused password; its text is
        // not shown.
    }
    Database_Login.params().clear();
    // A server that let the user in without asking for the password proved
    // nothing.
    if (Database_Login.isConnected() && !PQconnectionUsedPassword(Database_Login.handle()))
        Database_Login.close();
    return Database_Login.isConnected();
}

void LoginDialog::B_OkClick() {
    conectou = false;
    current_user.clear();
    codigo_user = 0;
    const QString usuario = Edit1->text();
    if (!conecta(usuario, Edit2->text())) {
        LoginRecusado();
        return;
    }
    std::int64_t codigo = 0;
    try {
        codigo = codigoUsuario(usuario);
    } catch (...) {
        Database_Login.close();
        throw;
    }
    conectou = true;
    current_user = usuario;
    codigo_user = codigo;
    accept();
}

void LoginDialog::B_CancelClick() {
    Database_Login.close();
    reject();
}

void LoginDialog::done(int result) {
    Database_Login.close();
    Edit2->clear();
    if (result != QDialog::Accepted) {
        conectou = false;
        current_user.clear();
        codigo_user = 0;
    }
    QDialog::done(result);
}

void LoginDialog::changeEvent(QEvent* event) {
    TCF_Login::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isVisible() || !isActiveWindow() || ativando_)
        return;
    // The failure's message activates the window again when it closes: shown
    // once, it ends the re-check instead of coming back for ever.
    ativando_ = true;
    const bool ativou = ui::guarded(this, [this] { FormActivate(); });
    ativando_ = false;
    if (!ativou && isVisible())
        reject();
}

void LoginDialog::keyPressEvent(QKeyEvent* event) {
    bool used = false;
    ui::guard(this, [&] { used = FormKeyDown(*event); });
    if (used)
        event->accept();
    else
        TCF_Login::keyPressEvent(event);
}

} // namespace framework
