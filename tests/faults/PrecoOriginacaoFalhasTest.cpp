#include "Falhas.h"
#include "fixtures/LinhasGravadas.h"
#include "pricing/PricingTest.h"

#include "platform/ui/CxGrid.h"
#include "platform/ui/ExceptionGuard.h"

#include <QTest>

using fixtures::exec;

namespace {

// The demo's draft price table 106 (company 1: Boi China 326,00 and Boi
// Gordo 315,00, tolerances 2,50 and 4,00) while another buyer holds its rows
// or the server ends the buyer's session.
class PrecoOriginacaoFalhasTest : public PricingTest {
protected:
    void SetUp() override {
        qputenv("VORTA_LOCK_TIMEOUT_MS", "300");
        PricingTest::SetUp();
        sql("DELETE FROM vorta_pec.parametro_ordem_compra_gado");
        testDb.loadDemo();
    }
    void TearDown() override {
        PricingTest::TearDown();
        qunsetenv("VORTA_LOCK_TIMEOUT_MS");
    }
    db::Query& itens() { return *detalhe().Q_ItemPreco; }
    // Boi Gordo's row of the draft.
    void noBoiGordo() { ASSERT_TRUE(itens().locate(QStringLiteral("ID_ESPECIE_GADO"), {1})); }
    std::string nada() { return fixtures::sessionHolds(outra.get(), host.get()); }
    void seguraItem() {
        exec(outra.get(), "BEGIN");
        exec(outra.get(), "SELECT 1 FROM vorta_pec.preco_originacao_item WHERE id_preco_originacao = 106"
                          " AND id_especie_gado = 1 FOR UPDATE");
    }
    void seguraCabecalho() {
        exec(outra.get(), "BEGIN");
        exec(outra.get(),
             "SELECT 1 FROM vorta_pec.preco_originacao WHERE id_preco_originacao = 106 FOR UPDATE");
    }
    std::string base() {
        return sql("SELECT valor_base FROM vorta_pec.preco_originacao_item WHERE id_preco_originacao = 106"
                   " AND id_especie_gado = 1");
    }
    fixtures::Connection outra = testDb.connect();
};

const char* const OutroUsuario =
    "Outro usuário está alterando este registro. Aguarde um instante e tente novamente.";

// The header's save waits only the setting's time for the row another buyer
// holds: told so, with the description still typed and nothing held while
// the message is open; saved again once the row is free.
TEST_F(PrecoOriginacaoFalhasTest, AHeldHeaderIsToldAndSavedOnceFree) {
    seguraCabecalho();
    abreRascunho();
    std::string segurando = "(no message)";
    noDetalhe([&] {
        TF_PrecoOriginacaoDetalhe& d = detalhe();
        tabelas().field(u"DESCRICAO").setText(QStringLiteral("Boi China - lote 2"));
        screen.seam->whileModal([&](QDialog&) {
            segurando = nada();
            return ui::mrOk;
        });
        d.B_Grava->click();
        EXPECT_EQ(erros(), 1);
        EXPECT_EQ(erro(), OutroUsuario);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(tabelas().field(u"DESCRICAO").asText(), "Boi China - lote 2");
        exec(outra.get(), "ROLLBACK");
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(segurando, "idle/0") << "while the message was open";
    EXPECT_EQ(coluna("descricao", 106), "Boi China - lote 2");
    EXPECT_EQ(erros(), 1);
}

// An item is stored when it is posted: held by another buyer, the post is
// told so, the price typed stays in the row being edited and nothing is
// stored; once free, the same post stores it.
TEST_F(PrecoOriginacaoFalhasTest, AHeldItemIsToldKeepsThePriceAndIsStoredOnceFree) {
    const std::set<std::string> antes = linhasDoPreco();
    seguraItem();
    abreRascunho();
    std::string segurando = "(no message)";
    noDetalhe([&] {
        TF_PrecoOriginacaoDetalhe& d = detalhe();
        noBoiGordo();
        itens().edit();
        itens().field(u"VALOR_BASE").setText(QStringLiteral("318.5"));
        screen.seam->whileModal([&](QDialog&) {
            segurando = nada();
            return ui::mrOk;
        });
        ui::guard(&d, [&] { itens().post(); });
        EXPECT_EQ(erros(), 1);
        EXPECT_EQ(erro(), OutroUsuario);
        EXPECT_EQ(itens().field(u"VALOR_BASE").asText(), "318.5");
        EXPECT_NE(itens().state(), db::Query::State::Browse) << "still being edited";
        EXPECT_EQ(base(), "315.00");
        EXPECT_EQ(fixtures::diferencas(antes, linhasDoPreco()), "") << "nothing stored while held";
        exec(outra.get(), "ROLLBACK");
        ui::guard(&d, [&] { itens().post(); });
        EXPECT_EQ(base(), "318.50");
        d.B_Sair->click();
    });
    EXPECT_EQ(segurando, "idle/0") << "while the message was open";
    EXPECT_EQ(erros(), 1);
}

// Deleting a held item is told the same way; the item comes back in the
// grid, still stored.
TEST_F(PrecoOriginacaoFalhasTest, AHeldItemThatCannotBeDeletedComesBack) {
    const std::set<std::string> antes = linhasDoPreco();
    seguraItem();
    abreRascunho();
    noDetalhe([&] {
        TF_PrecoOriginacaoDetalhe& d = detalhe();
        noBoiGordo();
        screen.seam->answer(ui::mrYes);
        d.SpeedButton6->click();
        EXPECT_EQ(erros(), 1);
        EXPECT_EQ(erro(), OutroUsuario);
        EXPECT_EQ(itens().recordCount(), 2);
        EXPECT_TRUE(itens().locate(QStringLiteral("ID_ESPECIE_GADO"), {1})) << "shown again";
        EXPECT_FALSE(itens().updatesPending());
        d.B_Sair->click();
    });
    exec(outra.get(), "ROLLBACK");
    EXPECT_EQ(fixtures::diferencas(antes, linhasDoPreco()), "");
}

// The session ends under the header's save: told once, the forms close,
// nothing stored.
TEST_F(PrecoOriginacaoFalhasTest, AHeaderSaveOnALostSessionIsToldOnceAndTheFormsClose) {
    const std::set<std::string> antes = linhasDoPreco();
    faults::EncerraSessao encerra{testDb, host.get()};
    abreRascunho();
    noDetalhe([&] {
        TF_PrecoOriginacaoDetalhe& d = detalhe();
        tabelas().field(u"DESCRICAO").setText(QStringLiteral("Boi China - lote 2"));
        encerra.agora();
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
        d.B_Grava->click();
    });
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(erros(), 1);
    EXPECT_EQ(erro(), faults::NaoGravado);
    EXPECT_EQ(mensagens(), std::vector<QString>{});
    EXPECT_EQ(fixtures::diferencas(antes, linhasDoPreco()), "");
}

// The same while an item is posted, and while the table is closed for
// approval.
TEST_F(PrecoOriginacaoFalhasTest, AnItemPostOnALostSessionIsToldOnceAndTheFormsClose) {
    const std::set<std::string> antes = linhasDoPreco();
    faults::EncerraSessao encerra{testDb, host.get()};
    abreRascunho();
    noDetalhe([&] {
        TF_PrecoOriginacaoDetalhe& d = detalhe();
        noBoiGordo();
        itens().edit();
        itens().field(u"VALOR_BASE").setText(QStringLiteral("318.5"));
        encerra.agora();
        QApplication::setActiveWindow(&d);
        d.cxGrid1DBBandedTableView2->table().setFocus();
        d.cxGrid1DBBandedTableView2->setFocusedColumn(TF_PrecoOriginacaoDetalhe::ColTolerancia);
        QTest::keyClick(&d.cxGrid1DBBandedTableView2->table(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(erros(), 1);
    EXPECT_EQ(erro(), faults::NaoGravado);
    EXPECT_EQ(mensagens(), std::vector<QString>{});
    EXPECT_EQ(fixtures::diferencas(antes, linhasDoPreco()), "");
}

TEST_F(PrecoOriginacaoFalhasTest, ClosingForApprovalOnALostSessionIsToldOnceAndStoresNothing) {
    const std::set<std::string> antes = linhasDoPreco();
    faults::EncerraSessao encerra{testDb, host.get()};
    abreRascunho();
    noDetalhe([&] {
        TF_PrecoOriginacaoDetalhe& d = detalhe();
        encerra.agora();
        d.b_Fechar->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(erros(), 1);
    EXPECT_EQ(erro(), faults::NaoGravado);
    EXPECT_EQ(mensagens(), std::vector<QString>{});
    EXPECT_EQ(fixtures::diferencas(antes, linhasDoPreco()), "");
    EXPECT_EQ(anexos(106), "0");
}

} // namespace
