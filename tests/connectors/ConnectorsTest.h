#pragma once

#include "fixtures/FakeHttpServer.h"
#include "fixtures/ModuleSession.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "runtime/Modulo.h"
#include "runtime/U_DataModule_Library.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>

// The library loaded by a buyer's host session (company 1), whose shared
// connection knows where the server is, so that the connectors can open
// connections of their own; and an outside service on 127.0.0.1.
class ConnectorsTest : public ::testing::Test {
protected:
    ConnectorsTest() : host(testDb.connect(fixtures::buyer())) {}

    void SetUp() override {
        fixtures::takeOverSession(host.get());
        auto& params = DataModule_Library->Database1.params();
        params.setValue(QStringLiteral("SERVER NAME"), QString::fromStdString(testDb.serverName()));
        params.setValue(QStringLiteral("USER NAME"), QString::fromStdString(fixtures::buyer().name));
        params.setValue(QStringLiteral("PASSWORD"), QString::fromStdString(fixtures::buyer().password));
    }
    void TearDown() override { fixtures::releaseSession(); }

    // Runs on the host session (inside its transaction, when one is open).
    std::string onHost(const std::string& statement) { return fixtures::exec(host.get(), statement); }
    // What another session sees: committed rows only.
    std::string committed(const std::string& statement) { return testDb.sql(statement); }

    // The monitoring service's API (id 30) at the fake server, and its
    // resources (name, path) from id 40 on.
    void cadastraApiMonitoramento(std::initializer_list<std::pair<const char*, const char*>> recursos) {
        committed(
            "insert into vorta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, dominio)"
            " values (30, 'SMGEO', '" +
            server.url() + "/api/', 'agente@frigovale', 'segredo', 'frigovale')");
        int id = 40;
        for (const auto& [nome, caminho] : recursos)
            committed("insert into vorta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api,"
                      " nome_recurso, stored_procedure) values (" +
                      std::to_string(id++) + ", 30, '" + nome + "', '" + caminho + "')");
    }

    fixtures::TestDatabase testDb;
    fixtures::Connection host;
    fixtures::SeamGuard screen;
    fixtures::FakeHttpServer server;
};
