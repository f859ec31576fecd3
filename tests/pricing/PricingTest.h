#pragma once

#include "fixtures/LinhasGravadas.h"
#include "fixtures/Logotipo.h"
#include "fixtures/ModuleSession.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/C_Print_Form5.h"
#include "framework/Startup.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "pricing/U_PrecoOriginacao.h"
#include "pricing/U_PrecoOriginacaoCopiar.h"
#include "pricing/U_PrecoOriginacaoDetalhe.h"
#include "runtime/Modulo.h"
#include "runtime/U_Erro.h"
#include "runtime/U_VORTA.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A table of the company: validity in days from today, with its items
// (species, base price, tolerance; band prices from the base price).
struct Tabela {
    int id = 0;
    int empresa = 1;
    const char* situacao = "I";
    int encerrada = 0;
    int inicio = -10;
    int fim = 10;
    int faixas = 0; // due-day bands in use: their count; 0 none
    std::vector<int> especies = {1, 2};
};

// A buyer's host session taken over by the library, with the price table
// list of company 1 created as the export creates it (not yet shown).
class PricingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables below take their keys by hand, under the sequences' values.
        testDb.sql("ALTER SEQUENCE vorta_pec.sq_preco_originacao RESTART WITH 1001;"
                   "ALTER SEQUENCE vorta_pec.sq_preco_originacao_item RESTART WITH 100001");
        testDb.sql("INSERT INTO vorta_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) "
                   "VALUES (1, 'A')");
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        F_PrecoOriginacao = new TF_PrecoOriginacao(runtime::Application());
        lista.reset(F_PrecoOriginacao);
    }
    void TearDown() override {
        lista.reset();
        fixtures::releaseSession();
    }

    void tabela(const Tabela& t) {
        const std::string dias = t.faixas ? "1, " + std::to_string(t.faixas) : "0, null";
        std::string limites;
        for (int n = 1; n <= 5; ++n)
            limites += n < t.faixas ? ", " + std::to_string(n * 15) : n == t.faixas ? ", 9999" : ", null";
        testDb.sql(
            "INSERT INTO vorta_pec.preco_originacao (id_preco_originacao, codigo_empresa, descricao,"
            " vigencia_inicial, vigencia_final, situacao, encerrada, utiliza_preco_dias_prazo,"
            " quantidade_faixas_preco, dias_prazo_1, dias_prazo_2, dias_prazo_3, dias_prazo_4, dias_prazo_5)"
            " VALUES (" +
            std::to_string(t.id) + ", " + std::to_string(t.empresa) + ", 'Tabela " + std::to_string(t.id) +
            "', current_date + " + std::to_string(t.inicio) + ", current_date + " + std::to_string(t.fim) +
            ", '" + t.situacao + "', " + std::to_string(t.encerrada) + ", " + dias + limites + ")");
        for (int e : t.especies)
            testDb.sql(
                "INSERT INTO vorta_pec.preco_originacao_item (id_preco_originacao_item, id_preco_originacao,"
                " id_especie_gado, valor_base, valor_margem_negociacao, unidade_compra, valor_prazo_01,"
                " valor_prazo_02, valor_prazo_03, valor_prazo_04, valor_prazo_05) VALUES (" +
                std::to_string(t.id * 100 + e) + ", " + std::to_string(t.id) + ", " + std::to_string(e) +
                ", 300, 5, '@', 300, 303, 306, 309, 312)");
    }
    std::string sql(const std::string& statement) { return testDb.sql(statement); }
    // A logo for company 1, as the printed documents show it.
    void logotipo() {
        sql("UPDATE vorta_fis.empresa SET logotipo = decode('" +
            fixtures::logotipoHex(QStringLiteral("FVA"), 310, 164, 56) +
            "', 'hex') WHERE codigo_empresa = 1");
    }
    std::string coluna(const std::string& column, int id) {
        return sql("SELECT " + column +
                   " FROM vorta_pec.preco_originacao WHERE id_preco_originacao = " + std::to_string(id));
    }
    std::string anexos(int id) {
        return sql("SELECT count(*) FROM vorta_ger.workflow_anexo WHERE id_tabela_base = 27 AND chave = " +
                   std::to_string(id));
    }

    db::Query& tabelas() { return *lista->MainTable; }
    TF_PrecoOriginacaoDetalhe& detalhe() { return *F_PrecoOriginacaoDetalhe; }
    TF_PrecoOriginacaoCopiar& copia() { return *F_PrecoOriginacaoCopiar; }
    // Shows the list, as the export does, and puts it on the table.
    void abreLista(int id = 0) {
        lista->show();
        if (id) {
            ASSERT_TRUE(tabelas().locate(QStringLiteral("ID_PRECO_ORIGINACAO"), {id})) << id;
        }
    }
    // Opens the detail of the list's current table and runs the action while
    // it is on screen.
    void noDetalhe(std::function<void()> action) {
        screen.seam->whileModal([action = std::move(action)](QDialog&) {
            action();
            return ui::mrCancel;
        });
        lista->B_Altera->click();
    }
    std::vector<QString> mensagens() const { return screen.seam->messageTexts(); }
    // Every row the price screens write, whole.
    std::set<std::string> linhasDoPreco() {
        return fixtures::linhasGravadas(testDb, {"id_preco_originacao", "id_preco_originacao_item"});
    }
    // With the demonstration data: the list up to next month, where its only
    // draft (106) lies, on it.
    void abreRascunho() {
        abreLista();
        lista->cxDateEditFim->setDate(QDate::currentDate().addDays(60));
        lista->B_Localiza->click();
        abreLista(106);
    }
    // "&Imprime" of a report window, the print dialog sending it to a PDF file.
    void imprimePdf(TF_Print_Form5& relatorio, const QString& arquivo) {
        screen.seam->whileModal([arquivo](QDialog& dialogo) {
            QPrinter* impressora = dynamic_cast<QPrintDialog&>(dialogo).printer();
            impressora->setOutputFormat(QPrinter::PdfFormat);
            impressora->setOutputFileName(arquivo);
            return int(QDialog::Accepted);
        });
        relatorio.B_Imprime->click();
    }
    // What the error form showed last, in the user's words.
    QString erro() const { return F_Erro ? F_Erro->Memo1->toPlainText() : QString(); }
    int erros() const {
        return static_cast<int>(std::count(screen.seam->modalForms().begin(), screen.seam->modalForms().end(),
                                           QStringLiteral("F_Erro")));
    }

    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_PrecoOriginacao> lista;
};
