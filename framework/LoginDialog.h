#pragma once

#include "C_Login.h"

#include <cstdint>

class QKeyEvent;

namespace ui {
class MenuItem;
class PopupMenu;
} // namespace ui

namespace framework {

// How long a re-check waits for the server before it counts as refused.
inline constexpr int LoginTimeoutSeconds = 10;

// What both login re-check dialogs do: the typed user name and password are
// proven by logging in on a second connection of their own to the server and
// database of the shared session. Only the reaction to a refused attempt
// differs between them.
class LoginDialog : public TCF_Login {
    Q_OBJECT
public:
    explicit LoginDialog(QWidget* owner);

    // True only after the whole re-check succeeded; false after a refused,
    // cancelled or closed one.
    bool conectou = false;
    // The user name as typed at the successful attempt; empty otherwise.
    QString current_user;
    // That user's id in the database dictionary; 0 when it has no row for the
    // name as typed.
    std::int64_t codigo_user = 0;

    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Ok1;
    ui::MenuItem* Cancel1;

    // Shows the re-check modally over its owner; true when it succeeded. A
    // session that ended meanwhile is no refused password: the loss goes on
    // (told once, if it was not yet) and the operation ends with it.
    bool Confere();

    void FormActivate();
    // Enter clicks OK, Escape clicks Cancel; true when the key was used.
    bool FormKeyDown(const QKeyEvent& key);
    void B_OkClick();
    void B_CancelClick();

    // However the window closes, the second connection goes with it, and
    // anything but a successful re-check leaves it refused.
    void done(int result) override;

protected:
    // The server refused the attempt (or could not be reached).
    virtual void LoginRecusado() = 0;

    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool conecta(const QString& usuario, const QString& senha);

    bool ativando_ = false;
};

} // namespace framework
