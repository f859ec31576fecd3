#pragma once

#include "fixtures/ModuleSession.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/Startup.h"
#include "payables/U_Relatorio_Solicitacao_Cheque.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "runtime/Modulo.h"
#include "runtime/U_VORTA.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A title of the test: due and liquidation dates in days from today (no
// liquidation when absent), created by the buyer unless told.
struct Titulo {
    int chave = 0;
    int fornecedor = 501;
    int vencimento = 10;
    std::optional<int> baixa{};
    const char* especie = "2"; // TIT
    const char* origem = "D";
    int empresa = 1;
    const char* usuario = nullptr; // the buyer
    const char* numero = "NF-1";
    double valor = 1000;
};

// A buyer's host session taken over by the library, with the payable-title
// browser created as the purchase-order detail creates it (not shown), and a
// few suppliers.
class PayablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        sql("INSERT INTO vorta_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, situacao) "
            "VALUES"
            " (501, 'TRANSPORTADORA BOIADEIRA CERRADO LTDA', 'BOIADEIRA', 'A'),"
            " (502, 'CASA DO PECUARISTA LTDA', 'CASA DO PECUARISTA', 'A'),"
            " (503, 'POSTO ARAGUAIA LTDA', 'POSTO ARAGUAIA', 'I')");
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        F_Titulo_Pagar = new TF_Titulo_Pagar(runtime::Application());
        lista.reset(F_Titulo_Pagar);
    }
    void TearDown() override {
        lista.reset();
        fixtures::releaseSession();
    }

public:
    std::string sql(const std::string& statement) { return testDb.sql(statement); }
    // The buyer's user name as the database stores it.
    std::string usuario() const { return "upper('" + fixtures::buyer().name + "')"; }

protected:
    // Its portfolio amount as the system leaves it: an open title's whole
    // value (no modality covers any of it yet), nothing of a settled one.
    void titulo(const Titulo& t) {
        const std::string baixa = t.baixa ? "current_date + " + std::to_string(*t.baixa) : "null";
        sql("INSERT INTO vorta_fin.titulo_pagar (sequencial_titulo_pagar, codigo_fornecedor, data_emissao,"
            " data_vencimento_original, data_vencimento, data_baixa, valor, valor_pago, numero_titulo,"
            " sequencial_especie_titulo, origem, codigo_empresa, codigo_indice, codigo_empresa_local,"
            " usuario_criacao, valor_carteira) VALUES (" +
            std::to_string(t.chave) + ", " + std::to_string(t.fornecedor) +
            ", current_date - 30, current_date + " + std::to_string(t.vencimento) + ", current_date + " +
            std::to_string(t.vencimento) + ", " + baixa + ", " + std::to_string(t.valor) + ", " +
            (t.baixa ? std::to_string(t.valor) : "null") + ", '" + t.numero + "', " + t.especie + ", '" +
            t.origem + "', " + std::to_string(t.empresa) + ", 1, " + std::to_string(t.empresa) + ", " +
            (t.usuario ? "'" + std::string(t.usuario) + "'" : usuario()) + ", " +
            (t.baixa ? std::string("0") : std::to_string(t.valor)) + ")");
    }

    db::Query& titulos() { return *lista->Q_TituloPagar; }
    // The list's grid as the user selects rows on it: on screen, where it
    // is made.
    ui::DBGrid& grade() {
        if (!lista->isVisible())
            lista->show();
        return *lista->DBGrid1;
    }
    TF_Titulo_Pagar_Detalhe& detalhe() { return *F_Titulo_Pagar_Detalhe; }

    std::vector<int> chaves() {
        std::vector<int> out;
        db::Query& q = titulos();
        const int col = q.field(u"SEQUENCIAL_TITULO_PAGAR").index();
        for (int r = 0; r < q.recordCount(); ++r)
            out.push_back(static_cast<int>(q.valueAt(r, col).asInteger()));
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<QString> mensagens() const { return screen.seam->messageTexts(); }

    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_Titulo_Pagar> lista;
};
