#pragma once

#include "fixtures/ModuleSession.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/Startup.h"
#include "payables/U_Banco.h"
#include "payables/U_BancoDetalhe.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "runtime/Modulo.h"
#include "runtime/U_Erro.h"
#include "runtime/U_VORTA.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A buyer's host session taken over by the library, with the bank register
// created as its caller creates it (not yet shown). The seed's banks are in
// the database; two agencies of bank 1 and one of bank 237 hold accounts.
class BancoTest : public ::testing::Test {
protected:
    void SetUp() override {
        sql("INSERT INTO vorta_fin.agencia (sequencial_agencia, codigo_banco, numero_agencia, nome) VALUES"
            " (1, 1, '1234', 'AGENCIA CENTRO'), (2, 1, '4321', 'AGENCIA NORTE'), (3, 237, '0456', 'AGENCIA "
            "SUL')");
        sql("INSERT INTO vorta_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, "
            "codigo_empresa,"
            " numero_conta, nome) VALUES (1, 1, 1, '10203', 'MOVIMENTO BB'), (2, 2, 1, '10204', "
            "'FORNECEDORES BB'),"
            " (3, 3, 1, '55001', 'MOVIMENTO BRADESCO')");
        sql("UPDATE vorta_fin.banco SET sequencial_conta_corrente = 1 WHERE codigo_banco = 1");
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        F_Banco = new TF_Banco(runtime::Application());
        registro.reset(F_Banco);
        F_BancoDetalhe->PesquisaGlobal5 = [this](const PedidoPesquisa& pedido) {
            pesquisas.push_back({pedido.sql, pedido.resultado});
            return escolha;
        };
    }
    void TearDown() override {
        registro.reset();
        fixtures::releaseSession();
    }

    std::string sql(const std::string& statement) { return testDb.sql(statement); }
    std::string coluna(const std::string& column, int banco) {
        return sql("SELECT " + column +
                   " FROM vorta_fin.banco WHERE codigo_banco = " + std::to_string(banco));
    }

    db::Query& bancos() { return *registro->MainTable; }
    TF_BancoDetalhe& detalhe() { return *F_BancoDetalhe; }
    // Shows the register and puts it on the bank.
    void abre(int banco = 0) {
        registro->show();
        if (banco) {
            ASSERT_TRUE(bancos().locate(QStringLiteral("CODIGO_BANCO"), {banco})) << banco;
        }
    }
    // Runs the action while the next modal form is on screen; it closes with
    // the action's result.
    void enquanto(std::function<void(QDialog&)> action, int result = ui::mrCancel) {
        screen.seam->whileModal([action = std::move(action), result](QDialog& f) {
            QApplication::setActiveWindow(&f);
            action(f);
            return result;
        });
    }
    std::vector<QString> mensagens() const { return screen.seam->messageTexts(); }
    QString erro() const { return F_Erro ? F_Erro->Memo1->toPlainText() : QString(); }
    int vezes(const QString& form) const {
        return static_cast<int>(
            std::count(screen.seam->modalForms().begin(), screen.seam->modalForms().end(), form));
    }

    struct Pesquisa {
        QString sql;
        int resultField;
    };
    std::vector<Pesquisa> pesquisas;
    db::Value escolha;

    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_Banco> registro;
};
