#pragma once

#include "fixtures/Screenshot.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/U_LoginOrdemCompra.h"
#include "platform/db/Error.h"
#include "platform/ui/Controls.h"

#include <QDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// What the tests of the order's state actions share.
namespace estadoteste {

// The next re-login dialog gets these credentials and OK.
inline void relogin(fixtures::ScriptedSeam& seam, const std::string& nome, const std::string& senha) {
    seam.whileModal([nome, senha](QDialog& d) {
        auto& login = static_cast<TF_LoginOrdemCompra&>(d);
        login.Edit1->setText(QString::fromStdString(nome));
        login.Edit2->setText(QString::fromStdString(senha));
        login.B_Ok->click();
        return login.result();
    });
}
inline void reloginComprador(fixtures::ScriptedSeam& seam) {
    relogin(seam, fixtures::buyer().name, fixtures::buyer().password);
}

// Runs a handler as the event loop would and returns what ended it: empty
// when nothing failed, "abort" for a silent end, else the failure's text.
inline std::string falhaDe(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const db::Abort&) {
        return "abort";
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// For a person to look at: set VORTA_SCREENSHOTS.
inline void foto(QWidget& tela, const QString& nome) {
    EXPECT_TRUE(fixtures::screenshot(tela, nome));
}

} // namespace estadoteste
