/*
 * Gives the purchasing tests one shared fixture: a database, a host connection on it, a scripted
 * screen and the parameter list form. A test seeds a row with parametro(), drives the form through
 * novo() or altera(), then reads the result back with coluna() or the recorded messages. Both
 * openers go through noDetalhe(), which queues the test's action before pressing the button that
 * shows the dialog.
 */
#pragma once

#include "fixtures/ModuleSession.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/Startup.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/U_Parametro.h"
#include "purchasing/U_ParametroDetalhe.h"
#include "runtime/Modulo.h"
#include "runtime/U_VORTA.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A buyer's host session taken over by the library, working in company 1,
// with the parameter list created as its export creates it (not yet shown).
class PurchasingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The session is taken over before the form is constructed, and TearDown undoes the two in
        // reverse order.
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        F_Parametro = new TF_Parametro(runtime::Application());
        lista.reset(F_Parametro);
    }
    void TearDown() override {
        lista.reset();
        fixtures::releaseSession();
    }

    std::string sql(const std::string& statement) { return testDb.sql(statement); }
    // A saved parameter row of company 2 with key 50 (plus the given columns).
    void parametro(const std::string& colunas = {}, const std::string& valores = {}) {
        // Both arguments are pasted straight after the fixed lists, so each must begin with a
        // comma, as in ", coluna" with ", 3".
        sql("INSERT INTO vorta_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, "
            "codigo_empresa, "
            "unidade_compra, sequencial_especie_titulo" +
            colunas + ") VALUES (50, 2, 'A', 1" + valores + ")");
    }
    std::string coluna(const std::string& column, int id = 50) {
        return sql("SELECT " + column +
                   " FROM vorta_pec.parametro_ordem_compra_gado"
                   " WHERE id_parametro_ordem_compra_gado = " +
                   std::to_string(id));
    }

    db::Query& parametros() { return *lista->MainTable; }
    // Runs the action while the record dialog is on screen, opened by the
    // button (new, change).
    void noDetalhe(ui::SpeedButton* botao, std::function<void(TF_ParametroDetalhe&)> action) {
        lista->show();
        screen.seam->whileModal([action = std::move(action)](QDialog&) {
            action(*F_ParametroDetalhe);
            return ui::mrCancel;
        });
        botao->click();
    }
    void novo(std::function<void(TF_ParametroDetalhe&)> action) {
        noDetalhe(lista->B_Novo, std::move(action));
    }
    void altera(std::function<void(TF_ParametroDetalhe&)> action) {
        lista->show();
        // Needs the row parametro() inserts. A failed assertion leaves only this helper, so the
        // calling test carries on without its action having run.
        ASSERT_TRUE(parametros().locate(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"), {50}));
        noDetalhe(lista->B_Altera, std::move(action));
    }
    std::vector<QString> mensagens() const { return screen.seam->messageTexts(); }
    QString ultimaMensagem() const {
        // Calling back() on an empty list is undefined, so no messages yields an empty string.
        return screen.seam->messages().empty() ? QString() : screen.seam->messages().back().text;
    }

    fixtures::TestDatabase testDb;
    // Initialised from testDb, so it must stay declared after it.
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_Parametro> lista;
};
