/*
 * Puts the title browser on the demonstration data for tests built on this fixture. SetUp changes
 * the rows through testDb first and only then connects the buyer, so the session starts with its
 * employee row in place, and screen stays in force for the whole test.
 */
#pragma once

#include "fixtures/ModuleSession.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/Startup.h"
#include "payables/U_Titulo_Pagar.h"
#include "runtime/Modulo.h"

#include <gtest/gtest.h>
#include <memory>

// The demonstration data's titles as the buyer meets them: created by the
// buyer, who is employee 15, in the open title browser.
class TituloDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        testDb.sql("UPDATE vorta_fin.titulo_pagar SET usuario_criacao = upper('" + fixtures::buyer().name +
                   "')");
        testDb.sql("UPDATE vorta_rh.funcionario SET username = upper('" + fixtures::buyer().name +
                   "') WHERE codigo_funcionario = 15");
        host = testDb.connect(fixtures::buyer());
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        F_Titulo_Pagar = new TF_Titulo_Pagar(runtime::Application());
        lista.reset(F_Titulo_Pagar);
    }
    void TearDown() override {
        // The browser goes while its session still exists; releasing the session first would leave
        // the form without one.
        lista.reset();
        fixtures::releaseSession();
    }

    fixtures::TestDatabase testDb{fixtures::Template::demo};
    fixtures::Connection host;
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_Titulo_Pagar> lista;
};
