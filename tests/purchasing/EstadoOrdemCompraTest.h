#pragma once

#include "fixtures/Screenshot.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/U_LoginOrdemCompra.h"
#include "platform/db/Error.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBPlanner.h"
#include "purchasing/U_OrdemCompra.h"

#include <QApplication>
#include <QDir>
#include <QTest>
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

// The order's card on the calendar; null when it shows none.
inline const ui::PlannerItem* cartao(TF_OrdemCompra& calendario, std::int64_t id) {
    for (const ui::PlannerItem& i : calendario.DBPeriodSource1->items())
        if (i.key.asInteger() == id)
            return &i;
    return nullptr;
}

// Drags the order's card by the mouse to `dias` days later.
inline void arrasta(TF_OrdemCompra& calendario, std::int64_t id, int dias) {
    ui::DBPlanner& planner = *calendario.DBPlanner2;
    ASSERT_NE(cartao(calendario, id), nullptr);
    planner.selectItem(*cartao(calendario, id));
    QApplication::processEvents();
    const QPoint de = planner.itemRect(*cartao(calendario, id)).center();
    const QPoint para(de.x() + dias * planner.columnWidth(), de.y());
    QTest::mousePress(planner.viewport(), Qt::LeftButton, {}, de);
    QTest::mouseMove(planner.viewport(), para);
    QTest::mouseRelease(planner.viewport(), Qt::LeftButton, {}, para);
}

// For a person to look at: set VORTA_SCREENSHOTS.
inline void foto(QWidget& tela, const QString& nome) {
    EXPECT_TRUE(fixtures::screenshot(tela, nome));
}

} // namespace estadoteste
